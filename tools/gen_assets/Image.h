#pragma once
// A small straight-alpha ARGB image for the asset generators.
#include <cstdint>
#include <string>
#include <vector>

namespace gen {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, row by row

  Image() = default;
  Image(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}

  uint32_t get(int x, int y) const {
    return (x < 0 || y < 0 || x >= width || y >= height) ? 0 : pixels[size_t(y) * width + x];
  }
  void set(int x, int y, uint32_t c) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[size_t(y) * width + x] = c;
  }
  void fillRect(int x, int y, int w, int h, uint32_t c) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) set(i, j, c);
  }
  // Copies `src` with its top-left corner at (x, y), skipping transparent pixels.
  void blit(const Image& src, int x, int y) {
    for (int j = 0; j < src.height; ++j)
      for (int i = 0; i < src.width; ++i)
        if (src.get(i, j) >> 24) set(x + i, y + j, src.get(i, j));
  }
  // Nearest-neighbour copy at `scale`; the size is cut to whole pixels.
  Image scaled(double scale) const;
};

// Writes an 8-bit RGBA PNG; throws std::runtime_error naming the file on failure.
void writePng(const Image& image, const std::string& path);
// The same as a PNG of its palette where the image has at most 256 colours, as a font's
// page has (its colour and the clear): the same pixels, read back in a good part of the
// time a large page takes as RGBA.
void writePalettePng(const Image& image, const std::string& path);

}  // namespace gen
