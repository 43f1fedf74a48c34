#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/bitmap/BitmapFilter.h"

namespace platform::display {

// A box blur run `quality` times; blurX and blurY are the box sizes in pixels.
// Pixels beyond the picture count as transparent.
class BlurFilter : public BitmapFilter {
 public:
  BlurFilter(double blurX = 4, double blurY = 4, int quality = 1) : blurX(blurX), blurY(blurY), quality(quality) {}
  std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<BlurFilter>(*this); }
  bool perPixel() const override { return false; }
  int marginX() const override;
  int marginY() const override;
  void applyToBitmap(bitmap::BitmapData& picture) const override;

  double blurX;
  double blurY;
  int quality;
};

// 4 x 5 matrix in row order; offsets (the fifth column) are in 0..255 units.
// Applied to straight (not premultiplied) colour.
class ColorMatrixFilter : public BitmapFilter {
 public:
  ColorMatrixFilter();
  explicit ColorMatrixFilter(const std::vector<double>& matrix);
  // Keeps the list itself: later writes into it change what the filter does,
  // and every filter made over one list shares it.
  explicit ColorMatrixFilter(std::shared_ptr<std::vector<double>> sharedList);
  std::shared_ptr<BitmapFilter> clone() const override;
  uint32_t applyToPixel(uint32_t argb) const override;

  // The 20 values in force: from the shared list when there is one (padded
  // from the identity when short), else `matrix`.
  std::vector<double> current() const;
  const std::vector<double>& getMatrix() const { return matrix; }
  void setMatrix(const std::vector<double>& m);
  const std::shared_ptr<std::vector<double>>& sharedList() const { return shared; }

  std::vector<double> matrix;

 private:
  std::shared_ptr<std::vector<double>> shared;
};

using FilterList = std::vector<std::shared_ptr<BitmapFilter>>;

}  // namespace platform::display
