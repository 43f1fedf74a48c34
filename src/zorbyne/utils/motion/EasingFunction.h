#pragma once

#include "runtime/Object.h"

namespace zorbyne::utils::motion {

// Maps a tween's time fraction to its value fraction. Curves hold no state, so
// one shared instance of each serves every tween at once.
class EasingFunction : public runtime::Object {
  SKV_CLASS_EXTERN(EasingFunction, runtime::Object, "com.zorbyne.utils.motion.EasingFunction")

  constexpr EasingFunction() = default;

  virtual double apply(double /*f*/) const { return 0.0; }
  SKV_METHOD(apply);
};

}  // namespace zorbyne::utils::motion
