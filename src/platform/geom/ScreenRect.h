#pragma once

namespace platform::geom {

// A rectangle of whole pixels on a screen: a display, its work area, a window's inside.
struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenRect&) const = default;
};

}  // namespace platform::geom
