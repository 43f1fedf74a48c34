// What the drawing object reads of an actor it draws for. The actor class
// provides these fields.
#pragma once

#include "platform/geom/Point.h"

namespace zorbyne::graphics {

struct DrawnActor {
  virtual ~DrawnActor() = default;
  // Drawn in screen coordinates: the camera is not subtracted.
  bool isHUD = false;
  bool smoothMove = false;
  // Scene units.
  double drawX = 0, drawY = 0;
  double colX = 0, colY = 0;
  double cacheWidth = 0, cacheHeight = 0;
  platform::geom::Point currOffset;
};

}  // namespace zorbyne::graphics
