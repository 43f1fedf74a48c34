/*
 * Declares a tween that moves one number from a start to an end value and leaves the current one
 * in value.
 */
#pragma once

#include "zorbyne/utils/motion/TweenObject.h"

namespace zorbyne::utils::motion {

// One eased number.
class TweenFloat : public TweenObject {
  SKV_CLASS_EXTERN(TweenFloat, TweenObject, "com.zorbyne.utils.motion.TweenFloat")

  double startValue = 0;
  SKV_FIELD(startValue);
  double endValue = 0;
  SKV_FIELD(endValue);
  double value = 0;
  SKV_FIELD(value);

  // A duration of 0 completes inside this call, callbacks included.
  TweenFloat* tween(double startValue, double endValue, const EasingFunction* easing, std::int32_t duration);
  SKV_METHOD(tween);
  void updateValue() override;
  SKV_METHOD(updateValue);
};

}  // namespace zorbyne::utils::motion
