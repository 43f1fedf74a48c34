// A circular window centred on the screen grows ("in") or shrinks ("out").
#pragma once

#include <memory>

#include "platform/bitmap/BitmapData.h"
#include "platform/display/Sprite.h"
#include "zorbyne/graphics/transitions/Transition.h"
#include "zorbyne/utils/motion/TweenFloat.h"

namespace zorbyne::graphics::transitions {

// The constructor settles the two radii, start() tweens between them and draw() rebuilds the shape
// from the tween's current value. Before start() and after cleanup(), draw() does nothing.
class CircleTransition : public Transition {
  SKV_CLASS(CircleTransition, Transition, "com.zorbyne.graphics.transitions.CircleTransition")

  std::int32_t color = 0;
  SKV_FIELD(color);
  std::shared_ptr<utils::motion::TweenFloat> radius;
  // Whole pixels. One radius stays 0 and the other reaches from the screen's centre to a corner,
  // so at that end no colour is left.
  std::int32_t beginRadius = 0;
  SKV_FIELD(beginRadius);
  std::int32_t endRadius = 0;
  SKV_FIELD(endRadius);
  // The scene's picture, retaken by each draw() and used as the fill of the circle.
  std::shared_ptr<platform::bitmap::BitmapData> circleImg;
  std::shared_ptr<platform::display::Shape> s;

  SKV_CONSTRUCTOR(std::string, double, std::int32_t)
  CircleTransition(const std::string& direction, double duration,
                   std::int32_t color = static_cast<std::int32_t>(0xFF000000u));

  void start() override;
  void cleanup() override;
  void draw(platform::display::Graphics* g) override;
};

}  // namespace zorbyne::graphics::transitions
