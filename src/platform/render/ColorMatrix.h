#pragma once
#include <array>
#include <vector>

#include "platform/geom/ColorTransform.h"

namespace platform::render {

// An affine colour map on straight colour: four rows of four multipliers and
// an offset (0..255 units), as a colour-matrix filter writes them.
using ColorMatrix = std::array<double, 20>;

inline ColorMatrix colorMatrixOf(const geom::ColorTransform& ct) {
  return {ct.redMultiplier,
          0,
          0,
          0,
          ct.redOffset,
          0,
          ct.greenMultiplier,
          0,
          0,
          ct.greenOffset,
          0,
          0,
          ct.blueMultiplier,
          0,
          ct.blueOffset,
          0,
          0,
          0,
          ct.alphaMultiplier,
          ct.alphaOffset};
}

inline ColorMatrix colorMatrixOf(const std::vector<double>& m) {
  ColorMatrix r{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
  for (size_t i = 0; i < m.size() && i < 20; ++i) r[i] = m[i];
  return r;
}

// a after b.
inline ColorMatrix compose(const ColorMatrix& a, const ColorMatrix& b) {
  ColorMatrix r{};
  for (int row = 0; row < 4; ++row) {
    for (int c = 0; c < 4; ++c) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += a[row * 5 + k] * b[k * 5 + c];
      r[row * 5 + c] = s;
    }
    double o = a[row * 5 + 4];
    for (int k = 0; k < 4; ++k) o += a[row * 5 + k] * b[k * 5 + 4];
    r[row * 5 + 4] = o;
  }
  return r;
}

}  // namespace platform::render
