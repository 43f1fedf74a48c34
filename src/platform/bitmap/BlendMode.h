#pragma once
// The display tree's blend modes, named as the tree names them. They sit with the
// pictures because pictures blend by them without the tree.
#include <string>

namespace platform::display {

// Numeric values are fixed: data and scripts store them.
enum class BlendMode : int {
  ADD = 0,
  ALPHA = 1,
  DARKEN = 2,
  DIFFERENCE = 3,
  ERASE = 4,
  HARDLIGHT = 5,
  INVERT = 6,
  LAYER = 7,
  LIGHTEN = 8,
  MULTIPLY = 9,
  NORMAL = 10,
  OVERLAY = 11,
  SCREEN = 12,
  SHADER = 13,
  SUBTRACT = 14,
};

const char* blendModeName(BlendMode m);

}  // namespace platform::display
