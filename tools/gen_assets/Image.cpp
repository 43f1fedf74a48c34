/*
 * Holds the image operations too long for the header: nearest-neighbour scaling and writing PNG
 * files through libpng's simplified API. Both writers unpack 0xAARRGGBB pixels into R, G, B, A
 * bytes; the palette writer hands over to the RGBA one when there are too many colours.
 */
#include "Image.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace gen {

Image Image::scaled(double scale) const {
  Image out(int(width * scale), int(height * scale));
  // Each target pixel looks back to its source: at scale 0.5, column 3 reads column 6.
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) out.set(x, y, get(int(std::floor(x / scale)), int(std::floor(y / scale))));
  return out;
}

void writePng(const Image& image, const std::string& path) {
  std::vector<uint8_t> rgba(image.pixels.size() * 4);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    uint32_t c = image.pixels[i];
    rgba[i * 4 + 0] = uint8_t(c >> 16);
    rgba[i * 4 + 1] = uint8_t(c >> 8);
    rgba[i * 4 + 2] = uint8_t(c);
    rgba[i * 4 + 3] = uint8_t(c >> 24);
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = png_uint_32(image.width);
  png.height = png_uint_32(image.height);
  png.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&png, path.c_str(), 0, rgba.data(), 0, nullptr))
    throw std::runtime_error("can't write " + path + ": " + png.message);
}

void writePalettePng(const Image& image, const std::string& path) {
  std::map<uint32_t, uint8_t> index;
  std::vector<uint8_t> colours;  // RGBA, an entry a colour
  std::vector<uint8_t> pixels(image.pixels.size());
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const uint32_t c = image.pixels[i];
    auto [at, added] = index.emplace(c, uint8_t(index.size()));
    if (added) {
      // The 257th colour's index has wrapped to 0 in uint8_t, but this return comes before it is
      // used.
      if (index.size() > 256) return writePng(image, path);
      // Appended in index order, so entry n starts at byte 4n.
      colours.insert(colours.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24)});
    }
    pixels[i] = at->second;
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = png_uint_32(image.width);
  png.height = png_uint_32(image.height);
  png.format = PNG_FORMAT_RGBA_COLORMAP;
  png.colormap_entries = png_uint_32(index.size());
  // A row stride of 0 tells libpng the rows are tightly packed.
  if (!png_image_write_to_file(&png, path.c_str(), 0, pixels.data(), 0, colours.data()))
    throw std::runtime_error("can't write " + path + ": " + png.message);
}

}  // namespace gen
