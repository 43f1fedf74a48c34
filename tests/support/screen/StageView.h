// Where the game's stage (427 x 240 game pixels) shows in its window: as large as the
// window's inside lets it, in the middle of it, bars where the shapes differ.
#pragma once

#include <algorithm>

#include "support/screen/VirtualScreen.h"

namespace testsupport {

struct StageView {
  static constexpr int kWidth = 427, kHeight = 240;

  explicit StageView(const ScreenRect& inside)
      : pixel(std::min(inside.width / double(kWidth), inside.height / double(kHeight))),
        left(inside.x + (inside.width - kWidth * pixel) / 2), top(inside.y + (inside.height - kHeight * pixel) / 2) {}

  // Screen pixels to a game pixel, and the screen's place of the stage's corner.
  double pixel, left, top;

  // The middle of game pixel (x, y) on the screen.
  ScreenPoint at(double x, double y) const {
    return {static_cast<int>(left + (x + 0.5) * pixel), static_cast<int>(top + (y + 0.5) * pixel)};
  }
  // The screen's area of a rectangle of game pixels.
  ScreenRect area(double x, double y, double width, double height) const {
    const ScreenPoint from{static_cast<int>(left + x * pixel), static_cast<int>(top + y * pixel)};
    return {from.x, from.y, static_cast<int>(width * pixel), static_cast<int>(height * pixel)};
  }
  // The game's place of a screen pixel.
  double gameX(double screenX) const { return (screenX - left) / pixel; }
  double gameY(double screenY) const { return (screenY - top) / pixel; }
};

}  // namespace testsupport
