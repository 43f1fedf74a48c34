#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::display {

class BitmapFilter {
 public:
  virtual ~BitmapFilter() = default;
  virtual std::shared_ptr<BitmapFilter> clone() const = 0;
  // Applies the filter to one straight ARGB pixel.
  virtual uint32_t applyToPixel(uint32_t argb) const = 0;
};

// 4 x 5 matrix in row order; offsets (the fifth column) are in 0..255 units.
// Applied to straight (not premultiplied) colour.
class ColorMatrixFilter : public BitmapFilter {
 public:
  ColorMatrixFilter();
  explicit ColorMatrixFilter(const std::vector<double>& matrix);
  std::shared_ptr<BitmapFilter> clone() const override;
  uint32_t applyToPixel(uint32_t argb) const override;

  const std::vector<double>& getMatrix() const { return matrix; }
  void setMatrix(const std::vector<double>& m);

  std::vector<double> matrix;
};

using FilterList = std::vector<std::shared_ptr<BitmapFilter>>;

}  // namespace platform::display
