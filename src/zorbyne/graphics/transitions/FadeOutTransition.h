// Fades a solid colour in over the scene.
#pragma once

#include <memory>

#include "platform/display/Sprite.h"
#include "zorbyne/graphics/transitions/Transition.h"
#include "zorbyne/utils/motion/TweenFloat.h"

namespace zorbyne::graphics::transitions {

// The overlay starts at alpha 0 and ends opaque; it stays over the scene until cleanup() removes
// it.
class FadeOutTransition : public Transition {
  SKV_CLASS(FadeOutTransition, Transition, "com.zorbyne.graphics.transitions.FadeOutTransition")

  std::int32_t color = 0;
  SKV_FIELD(color);
  std::shared_ptr<platform::display::Shape> rect;
  // Runs from 0 to 1. It only holds a number: update() has to copy it into the overlay's alpha for
  // the fade to show.
  std::shared_ptr<utils::motion::TweenFloat> rectAlpha;

  SKV_CONSTRUCTOR(double, std::int32_t)
  explicit FadeOutTransition(double duration, std::int32_t color = static_cast<std::int32_t>(0xFF000000u));

  void start() override;
  void cleanup() override;
  void update(double elapsed) override;
};

}  // namespace zorbyne::graphics::transitions
