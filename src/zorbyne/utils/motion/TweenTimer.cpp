/*
 * Starts a timer as a linear run whose progress is seen only through callbacks.
 */
#include "zorbyne/utils/motion/TweenTimer.h"

#include "zorbyne/utils/motion/Easing.h"

namespace zorbyne::utils::motion {

SKV_CLASS_DEFINE(TweenTimer)

TweenTimer* TweenTimer::tween(std::int32_t duration) {
  _tween(Easing::linear, duration);
  return this;
}

}  // namespace zorbyne::utils::motion
