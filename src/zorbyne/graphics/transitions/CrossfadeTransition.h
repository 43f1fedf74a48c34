// Takes a picture of a display object when it starts and fades the picture away.
#pragma once

#include <memory>

#include "platform/bitmap/BitmapData.h"
#include "platform/display/Sprite.h"
#include "zorbyne/graphics/transitions/Transition.h"
#include "zorbyne/utils/motion/TweenFloat.h"

namespace zorbyne::graphics::transitions {

class CrossfadeTransition : public Transition {
  SKV_CLASS(CrossfadeTransition, Transition, "com.zorbyne.graphics.transitions.CrossfadeTransition")

  std::shared_ptr<platform::display::DisplayObject> oldImg;
  std::shared_ptr<platform::bitmap::BitmapData> bitmap;
  // The old scene's picture over the new one, fading out.
  std::shared_ptr<platform::display::Bitmap> rect;
  std::shared_ptr<utils::motion::TweenFloat> rectAlpha;

  CrossfadeTransition(std::shared_ptr<platform::display::DisplayObject> oldImg, double duration);

  void prepare() override;
  void start() override;
  void cleanup() override;
  void update(double elapsed) override;
  void draw(platform::display::Graphics* g) override { (void)g; }

 private:
  void takePicture();
};

}  // namespace zorbyne::graphics::transitions
