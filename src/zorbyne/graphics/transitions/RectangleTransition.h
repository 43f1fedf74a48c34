// A centred window onto the scene grows ("in") or shrinks ("out") inside a colour.
#pragma once

#include <memory>

#include "platform/bitmap/BitmapData.h"
#include "platform/display/Sprite.h"
#include "zorbyne/graphics/transitions/Transition.h"
#include "zorbyne/utils/motion/TweenFloat2.h"

namespace zorbyne::graphics::transitions {

// The constructor sets the window's size at both ends, start() tweens between them and draw()
// repaints the colour and the window from the current size.
class RectangleTransition : public Transition {
  SKV_CLASS(RectangleTransition, Transition, "com.zorbyne.graphics.transitions.RectangleTransition")

  std::shared_ptr<platform::bitmap::BitmapData> rectangleImg;
  // Borrowed from rect, which owns it: set with rect in start() and nulled with it in cleanup().
  platform::display::Graphics* graphics = nullptr;
  std::int32_t color = 0;
  SKV_FIELD(color);
  // One tween for both sides, value1 the width and value2 the height, so the window keeps the
  // screen's proportions.
  std::shared_ptr<utils::motion::TweenFloat2> size;
  // The sizes at the small end keep this 0; the constructor fills in only the full-screen end.
  std::int32_t beginWidth = 0;
  SKV_FIELD(beginWidth);
  std::int32_t endWidth = 0;
  SKV_FIELD(endWidth);
  std::int32_t beginHeight = 0;
  SKV_FIELD(beginHeight);
  std::int32_t endHeight = 0;
  SKV_FIELD(endHeight);
  std::shared_ptr<platform::display::Shape> rect;

  SKV_CONSTRUCTOR(std::string, double, std::int32_t)
  RectangleTransition(const std::string& direction, double duration, std::int32_t color);

  void start() override;
  void cleanup() override;
  void draw(platform::display::Graphics* g) override;
};

}  // namespace zorbyne::graphics::transitions
