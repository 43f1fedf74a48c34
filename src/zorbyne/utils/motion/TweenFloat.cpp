#include "zorbyne/utils/motion/TweenFloat.h"

namespace zorbyne::utils::motion {

SKV_CLASS_DEFINE(TweenFloat)

TweenFloat* TweenFloat::tween(double startValue, double endValue, const EasingFunction* easing, std::int32_t duration) {
  this->startValue = startValue;
  this->endValue = endValue;
  value = startValue;
  _tween(easing, duration);
  return this;
}

void TweenFloat::updateValue() {
  const double e = curve().apply(fraction());
  // Two products and a sum, so e = 0 and e = 1 give the ends exactly.
  value = (1 - e) * startValue + e * endValue;
}

}  // namespace zorbyne::utils::motion
