// Bubbles at random places in a grid grow: "out" bubbles are colour covering
// the scene, "in" bubbles are holes in the colour through which the scene shows.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"
#include "zorbyne/graphics/transitions/Transition.h"
#include "zorbyne/utils/motion/TweenFloat.h"

namespace zorbyne::graphics::transitions {

class BubblesTransition : public Transition {
  SKV_CLASS(BubblesTransition, Transition, "com.zorbyne.graphics.transitions.BubblesTransition")

  std::int32_t color = 0;
  SKV_FIELD(color);
  std::int32_t numBubbles = 50;
  SKV_FIELD(numBubbles);
  std::shared_ptr<utils::motion::TweenFloat> radius;
  double beginRadius = 0;
  SKV_FIELD(beginRadius);
  double endRadius = 0;
  SKV_FIELD(endRadius);
  std::shared_ptr<platform::display::Shape> rect;
  platform::display::Graphics* graphics = nullptr;
  std::shared_ptr<platform::bitmap::BitmapData> drawBitmap;
  std::vector<platform::geom::Point> bubblePositions;
  std::int32_t screenWidth = 0;
  SKV_FIELD(screenWidth);
  std::int32_t screenHeight = 0;
  SKV_FIELD(screenHeight);

  static ::runtime::ObjectRef skvCreate(const ::runtime::Args& a);
  using SkvCreateOwner = BubblesTransition;
  BubblesTransition(const std::string& direction, double duration, std::int32_t numBubbles = 50,
                    std::int32_t color = static_cast<std::int32_t>(0xFF000000u));

  void start() override;
  void cleanup() override;
  void draw(platform::display::Graphics* g) override;

  // The uniform fraction in [0, 1) behind the bubble offsets; replaceable for tests.
  static std::function<double()> random;
};

}  // namespace zorbyne::graphics::transitions
