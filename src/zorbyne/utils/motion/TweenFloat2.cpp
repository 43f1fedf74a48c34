/*
 * Eases two numbers together, evaluating the curve once per advance.
 */
#include "zorbyne/utils/motion/TweenFloat2.h"

namespace zorbyne::utils::motion {

SKV_CLASS_DEFINE(TweenFloat2)

TweenFloat2* TweenFloat2::tween(double startValue1, double endValue1, double startValue2, double endValue2,
                                const EasingFunction* easing, std::int32_t duration) {
  this->startValue1 = startValue1;
  this->endValue1 = endValue1;
  this->startValue2 = startValue2;
  this->endValue2 = endValue2;
  value1 = startValue1;
  value2 = startValue2;
  // Has to come after the values are stored: a duration of 0 runs updateValue before _tween
  // returns.
  _tween(easing, duration);
  return this;
}

void TweenFloat2::updateValue() {
  const double e = curve().apply(fraction());
  // With e = 0.25, a run from 10 to 20 gives 7.5 + 5 = 12.5.
  value1 = (1 - e) * startValue1 + e * endValue1;
  value2 = (1 - e) * startValue2 + e * endValue2;
}

}  // namespace zorbyne::utils::motion
