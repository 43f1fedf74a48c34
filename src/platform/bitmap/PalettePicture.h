// A palette picture as its PNG file holds it: an index a pixel, packed at the file's
// own bits (1, 2, 4 or 8), and the straight ARGB colour of every index. Straight ARGB
// pixels are made only of an area asked for: a page of a font's glyphs in two colours
// holds a 32nd of the bytes its pixels take.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/bitmap/BitmapData.h"

namespace platform::bitmap {

class PalettePicture {
 public:
  // Null unless the parts agree: `bits` 1, 2, 4 or 8, a colour in `palette` for each
  // of the 2^bits indices, and `rows` the `height` rows of (width * bits + 7) / 8
  // bytes each, top row first, the leftmost pixel in the highest bits of its byte.
  static std::shared_ptr<PalettePicture> make(int width, int height, int bits, std::vector<uint32_t> palette,
                                              std::vector<uint8_t> rows);

  int width() const { return width_; }
  int height() const { return height_; }
  int bits() const { return bits_; }
  // The bytes it holds, its indices and its palette.
  std::size_t heldBytes() const { return rows_.size() + palette_.size() * sizeof(uint32_t); }

  // 0xAARRGGBB; 0 outside the picture.
  uint32_t getPixel32(int x, int y) const;
  // The pixels of the area, cut to the picture, as a bitmap of their own; null when
  // none is left.
  std::shared_ptr<BitmapData> copyArea(const PixelRect& area) const;

 private:
  PalettePicture(int width, int height, int bits, std::vector<uint32_t> palette, std::vector<uint8_t> rows);
  uint32_t index(int x, int y) const {
    const std::size_t bit = static_cast<std::size_t>(x) * bits_;
    const uint8_t byte = rows_[static_cast<std::size_t>(y) * stride_ + bit / 8];
    return (byte >> (8 - bits_ - bit % 8)) & ((1u << bits_) - 1);
  }

  int width_, height_, bits_;
  std::size_t stride_;
  std::vector<uint32_t> palette_;
  std::vector<uint8_t> rows_;
};

// A picture in the form it is held in: a palette picture's indices, or straight ARGB
// pixels; neither for none.
struct HeldPicture {
  std::shared_ptr<const PalettePicture> palette;
  std::shared_ptr<BitmapData> pixels;
  explicit operator bool() const { return palette || pixels; }
  int width() const { return palette ? palette->width() : pixels ? pixels->width() : 0; }
  int height() const { return palette ? palette->height() : pixels ? pixels->height() : 0; }
};

}  // namespace platform::bitmap
