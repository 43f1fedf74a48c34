/*
 * Keeps a picture as packed palette indices and turns them into ARGB only when asked. make checks
 * that the sizes agree before the private constructor runs, and getPixel32 and copyArea rely on
 * that, since index() reads rows and palette without bounds checks.
 */
#include "platform/bitmap/PalettePicture.h"

namespace platform::bitmap {

PalettePicture::PalettePicture(int width, int height, int bits, std::vector<uint32_t> palette,
                               std::vector<uint8_t> rows)
    : width_(width), height_(height), bits_(bits),
      stride_((static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 7) / 8), palette_(std::move(palette)),
      rows_(std::move(rows)) {}

std::shared_ptr<PalettePicture> PalettePicture::make(int width, int height, int bits, std::vector<uint32_t> palette,
                                                     std::vector<uint8_t> rows) {
  if (width <= 0 || height <= 0 || (bits != 1 && bits != 2 && bits != 4 && bits != 8)) return nullptr;
  // A full palette gives a colour to whatever index the rows hold: 4 bits can spell 0..15, so 16
  // entries are required.
  if (palette.size() != std::size_t{1} << bits) return nullptr;
  const std::size_t stride = (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 7) / 8;
  // Dividing avoids a stride times height product that could overflow. Width 10 at 1 bit takes 2
  // bytes a row, so height 3 needs exactly 6.
  if (rows.size() / stride != static_cast<std::size_t>(height) || rows.size() % stride != 0) return nullptr;
  return std::shared_ptr<PalettePicture>(new PalettePicture(width, height, bits, std::move(palette), std::move(rows)));
}

uint32_t PalettePicture::getPixel32(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return palette_[index(x, y)];
}

std::shared_ptr<BitmapData> PalettePicture::copyArea(const PixelRect& area) const {
  const PixelRect cut = intersection(area, {0, 0, width_, height_});
  if (cut.empty()) return nullptr;
  const int w = cut.x1 - cut.x0;
  auto out = std::make_shared<BitmapData>(w, cut.y1 - cut.y0, true, 0);
  auto& px = out->mutableData();
  for (int y = cut.y0; y < cut.y1; ++y) {
    uint32_t* row = px.data() + static_cast<std::size_t>(y - cut.y0) * w;
    for (int x = cut.x0; x < cut.x1; ++x) row[x - cut.x0] = palette_[index(x, y)];
  }
  return out;
}

}  // namespace platform::bitmap
