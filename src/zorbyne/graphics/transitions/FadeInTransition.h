// Starts with the screen covered by a colour and fades the colour away.
#pragma once

#include <memory>

#include "platform/display/Sprite.h"
#include "zorbyne/graphics/transitions/Transition.h"
#include "zorbyne/utils/motion/TweenFloat.h"

namespace zorbyne::graphics::transitions {

class FadeInTransition : public Transition {
  SKV_CLASS(FadeInTransition, Transition, "com.zorbyne.graphics.transitions.FadeInTransition")

  std::int32_t color = 0;
  SKV_FIELD(color);
  std::shared_ptr<platform::display::Shape> rect;
  std::shared_ptr<utils::motion::TweenFloat> rectAlpha;

  SKV_CONSTRUCTOR(double, std::int32_t)
  explicit FadeInTransition(double duration, std::int32_t color = static_cast<std::int32_t>(0xFF000000u));

  void start() override;
  void cleanup() override;
  void update(double elapsed) override;
};

// The colour overlay shared by both fades; alpha runs from `from` to `to`.
void startFade(Transition& t, std::int32_t color, double from, double to,
               std::shared_ptr<platform::display::Shape>& rect, std::shared_ptr<utils::motion::TweenFloat>& rectAlpha);

}  // namespace zorbyne::graphics::transitions
