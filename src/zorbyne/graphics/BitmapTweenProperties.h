// The four tweens of one image instance: position, rotation, opacity, scale.
#pragma once

#include <memory>

#include "runtime/Object.h"
#include "zorbyne/utils/motion/TweenFloat.h"
#include "zorbyne/utils/motion/TweenFloat2.h"

namespace zorbyne::graphics {

class BitmapWrapper;

// Created by BitmapWrapper on the first call of get_tweenProps, so an instance that is not tweened
// carries no tween objects.
class BitmapTweenProperties : public runtime::Object {
  SKV_CLASS(BitmapTweenProperties, runtime::Object, "com.zorbyne.graphics.BitmapTweenProperties")

  explicit BitmapTweenProperties(BitmapWrapper* bmp);

  std::shared_ptr<utils::motion::TweenFloat2> xy;
  SKV_FIELD(xy);
  std::shared_ptr<utils::motion::TweenFloat> angle;
  SKV_FIELD(angle);
  std::shared_ptr<utils::motion::TweenFloat> alpha;
  SKV_FIELD(alpha);
  std::shared_ptr<utils::motion::TweenFloat2> scaleXY;
  SKV_FIELD(scaleXY);
  // Not owned: the wrapper holds this object in a unique_ptr and so outlives it.
  BitmapWrapper* bmp;

  void onUpdateXY();
  SKV_METHOD(onUpdateXY);
  void onUpdateAngle();
  SKV_METHOD(onUpdateAngle);
  void onUpdateAlpha();
  SKV_METHOD(onUpdateAlpha);
  void onUpdateScaleXY();
  SKV_METHOD(onUpdateScaleXY);
  // Takes running tweens out without completing them.
  void cancel();
  SKV_METHOD(cancel);
  // Sets the paused flag of all four tweens, running or not, whereas cancel picks out the active
  // ones.
  void pause();
  SKV_METHOD(pause);
  void unpause();
  SKV_METHOD(unpause);
};

}  // namespace zorbyne::graphics
