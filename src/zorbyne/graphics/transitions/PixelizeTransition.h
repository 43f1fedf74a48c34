// Shows the running scene in square blocks whose size follows a tween: growing
// blocks dissolve a scene, shrinking ones resolve it.
#pragma once

#include <memory>

#include "platform/bitmap/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Rectangle.h"
#include "zorbyne/graphics/transitions/Transition.h"
#include "zorbyne/utils/motion/TweenFloat.h"

namespace zorbyne::graphics::transitions {

// Each draw() takes the scene into one picture, writes its blocks into a second and leaves the
// overlay to show the second. start() creates all of these, so draw() returns early before it.
class PixelizeTransition : public Transition {
  SKV_CLASS(PixelizeTransition, Transition, "com.zorbyne.graphics.transitions.PixelizeTransition")

  std::shared_ptr<utils::motion::TweenFloat> pixelSizeTween;
  // Edge lengths of a block in pixels at the two ends of the tween; draw() drops the fraction of
  // values in between.
  std::int32_t beginPixelSize = 0;
  SKV_FIELD(beginPixelSize);
  std::int32_t endPixelSize = 0;
  SKV_FIELD(endPixelSize);
  // The scene as it is, read for the block colours; displayImg receives the blocks.
  std::shared_ptr<platform::bitmap::BitmapData> srcImg;
  std::shared_ptr<platform::bitmap::BitmapData> displayImg;
  std::shared_ptr<platform::display::Bitmap> displayBitmap;
  // Columns and rows of blocks, rounded up so that the grid covers the whole screen.
  std::int32_t c = 0;
  SKV_FIELD(c);
  std::int32_t r = 0;
  SKV_FIELD(r);
  // Pixels by which the grid is wider than the screen; half of them hang over each side.
  std::int32_t xOverflow = 0;
  SKV_FIELD(xOverflow);
  std::int32_t yOverflow = 0;
  SKV_FIELD(yOverflow);
  platform::geom::Rectangle pixelRect;
  // Distance from a block's corner to the pixel that gives the block its colour.
  std::int32_t halfSize = 0;
  SKV_FIELD(halfSize);

  SKV_CONSTRUCTOR(double, std::int32_t, std::int32_t)
  PixelizeTransition(double duration, std::int32_t beginPixelSize, std::int32_t endPixelSize);

  void start() override;
  void cleanup() override;
  void draw(platform::display::Graphics* g) override;
};

}  // namespace zorbyne::graphics::transitions
