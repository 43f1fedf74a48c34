/*
 * Turns the bytes of a PNG held in memory into 32-bit pixels through libpng's simplified
 * interface: signature, header, size check, then pixels. Each refusal goes through one helper,
 * which fills the error text when the caller wants it.
 */
#include "platform/assets/ImageDecoder.h"

#include <png.h>

#include <bit>
#include <cstring>

namespace platform {

std::optional<DecodedImage> decodeImage(const std::vector<uint8_t>& bytes, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<DecodedImage> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return fail("not a PNG image");
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    return fail(std::string("bad PNG image: ") + image.message);
  // Only the header has been read here, so the size it claims is judged before any pixel memory is
  // taken. At the limit, 16384 x 16384 pixels take 1 GiB.
  if (image.width == 0 || image.height == 0 || image.width > kMaxImageSide ||
      image.height > kMaxImageSide) {
    png_image_free(&image);
    return fail("PNG image size out of range");
  }
  // The byte order that reads back as 0xAARRGGBB words on this machine.
  image.format = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  DecodedImage out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  // A row stride of 0 means rows packed without gaps, which matches the size of the vector.
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
    std::string why = std::string("bad PNG image: ") + image.message;
    png_image_free(&image);
    return fail(why);
  }
  return out;
}

}  // namespace platform
