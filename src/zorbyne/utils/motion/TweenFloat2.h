/*
 * Declares a tween for a pair of numbers that share one curve, one duration and one set of
 * callbacks, so both are up to date when onUpdate runs.
 */
#pragma once

#include "zorbyne/utils/motion/TweenObject.h"

namespace zorbyne::utils::motion {

// Two numbers eased by one shared fraction (a position, a pair of scales).
class TweenFloat2 : public TweenObject {
  SKV_CLASS_EXTERN(TweenFloat2, TweenObject, "com.zorbyne.utils.motion.TweenFloat2")

  double startValue1 = 0;
  SKV_FIELD(startValue1);
  double endValue1 = 0;
  SKV_FIELD(endValue1);
  double value1 = 0;
  SKV_FIELD(value1);
  double startValue2 = 0;
  SKV_FIELD(startValue2);
  double endValue2 = 0;
  SKV_FIELD(endValue2);
  double value2 = 0;
  SKV_FIELD(value2);

  // Arguments go pair by pair, start then end; both current values jump to their starts at once.
  TweenFloat2* tween(double startValue1, double endValue1, double startValue2, double endValue2,
                     const EasingFunction* easing, std::int32_t duration);
  SKV_METHOD(tween);
  void updateValue() override;
  SKV_METHOD(updateValue);
};

}  // namespace zorbyne::utils::motion
