// Where a touch is on the game's screen, for the scripts that read the touch pads.
#pragma once

#include "runtime/Dynamic.h"

namespace scripts {

// A point in game pixels.
struct Point {
  double x = 0, y = 0;
};
// A touch event's stage position in game pixels: the screen's offset taken off, then
// divided by the screen's scale times the game's scale. A value that is no touch
// event raises "Null Object Reference" or "Invalid Cast".
Point touchPosition(const runtime::Dynamic& event);

}  // namespace scripts
