#pragma once
// Decodes image files (PNG) to straight 8-bit ARGB pixels, the layout that
// BitmapData keeps. Used for image assets and for images loaded from an address.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct DecodedImage {
  int width = 0;
  int height = 0;
  // Row-major, 0xAARRGGBB, alpha not premultiplied.
  std::vector<uint32_t> pixels;
};

// Largest side accepted; a bigger image is refused before memory is taken for it.
inline constexpr int kMaxImageSide = 16384;

// Null (with a reason in `error`) for data that is not a readable PNG or is too large.
std::optional<DecodedImage> decodeImage(const std::vector<uint8_t>& bytes,
                                        std::string* error = nullptr);

}  // namespace platform
