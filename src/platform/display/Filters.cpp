#include "platform/display/Filters.h"

#include <algorithm>
#include <cmath>

#include "platform/display/BlendMode.h"

namespace platform::display {

const char* blendModeName(BlendMode m) {
  switch (m) {
    case BlendMode::ADD: return "add";
    case BlendMode::ALPHA: return "alpha";
    case BlendMode::DARKEN: return "darken";
    case BlendMode::DIFFERENCE: return "difference";
    case BlendMode::ERASE: return "erase";
    case BlendMode::HARDLIGHT: return "hardlight";
    case BlendMode::INVERT: return "invert";
    case BlendMode::LAYER: return "layer";
    case BlendMode::LIGHTEN: return "lighten";
    case BlendMode::MULTIPLY: return "multiply";
    case BlendMode::NORMAL: return "normal";
    case BlendMode::OVERLAY: return "overlay";
    case BlendMode::SCREEN: return "screen";
    case BlendMode::SHADER: return "shader";
    case BlendMode::SUBTRACT: return "subtract";
  }
  return "normal";
}

namespace {
std::vector<double> identityMatrix() {
  return {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
}
}  // namespace

ColorMatrixFilter::ColorMatrixFilter() : matrix(identityMatrix()) {}

ColorMatrixFilter::ColorMatrixFilter(const std::vector<double>& m) { setMatrix(m); }

void ColorMatrixFilter::setMatrix(const std::vector<double>& m) {
  // Short lists are padded from the identity, long ones cut to 20.
  matrix = identityMatrix();
  for (size_t i = 0; i < m.size() && i < 20; ++i) matrix[i] = m[i];
}

std::shared_ptr<BitmapFilter> ColorMatrixFilter::clone() const {
  return std::make_shared<ColorMatrixFilter>(matrix);
}

uint32_t ColorMatrixFilter::applyToPixel(uint32_t argb) const {
  double a = (argb >> 24) & 0xFF, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  auto row = [&](int i) {
    const double* m = &matrix[static_cast<size_t>(i) * 5];
    double v = m[0] * r + m[1] * g + m[2] * b + m[3] * a + m[4];
    v = std::floor(v + 0.5);
    return static_cast<uint32_t>(std::clamp(v, 0.0, 255.0));
  };
  uint32_t nr = row(0), ng = row(1), nb = row(2), na = row(3);
  return (na << 24) | (nr << 16) | (ng << 8) | nb;
}

}  // namespace platform::display
