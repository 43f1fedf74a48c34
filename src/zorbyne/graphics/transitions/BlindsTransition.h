// Vertical bars of colour, one per equal slot of the screen width, widen until
// they cover the screen ("out") or narrow until they vanish ("in").
#pragma once

#include <memory>

#include "platform/display/Sprite.h"
#include "platform/geom/Rectangle.h"
#include "zorbyne/graphics/transitions/Transition.h"
#include "zorbyne/utils/motion/TweenFloat.h"

namespace zorbyne::graphics::transitions {

class BlindsTransition : public Transition {
  SKV_CLASS(BlindsTransition, Transition, "com.zorbyne.graphics.transitions.BlindsTransition")

  std::int32_t color = 0;
  SKV_FIELD(color);
  std::int32_t numBlinds = 10;
  SKV_FIELD(numBlinds);
  std::shared_ptr<utils::motion::TweenFloat> blindWidth;
  double beginBlindWidth = 0;
  SKV_FIELD(beginBlindWidth);
  double endBlindWidth = 0;
  SKV_FIELD(endBlindWidth);
  platform::geom::Rectangle blindRect;
  std::shared_ptr<platform::display::Shape> rect;
  platform::display::Graphics* graphics = nullptr;

  static ::runtime::ObjectRef skvCreate(const ::runtime::Args& a);
  using SkvCreateOwner = BlindsTransition;
  BlindsTransition(const std::string& direction, double duration, std::int32_t numBlinds, std::int32_t color);

  void start() override;
  void cleanup() override;
  void draw(platform::display::Graphics* g) override;
};

}  // namespace zorbyne::graphics::transitions
