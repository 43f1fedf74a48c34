#pragma once

#include "zorbyne/utils/motion/TweenObject.h"

namespace zorbyne::utils::motion {

// Time and callbacks only: a delay that ends in onComplete.
class TweenTimer : public TweenObject {
  SKV_CLASS_EXTERN(TweenTimer, TweenObject, "com.zorbyne.utils.motion.TweenTimer")

  TweenTimer* tween(std::int32_t duration);
  SKV_METHOD(tween);
  void updateValue() override {}
  SKV_METHOD(updateValue);
};

}  // namespace zorbyne::utils::motion
