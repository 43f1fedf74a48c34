#pragma once

#include "runtime/Object.h"

namespace zorbyne::utils::motion {

// Named numbers kept for scripts and reflection; the curves carry their own literals.
class EasingConstants {
  SKV_STATIC_CLASS(EasingConstants, "com.zorbyne.utils.motion.EasingConstants")

  EasingConstants() = delete;

  static constexpr double PI = 3.141592653589793;
  SKV_STATIC(PI);
  static constexpr double PI_H = 1.5707963267948966;
  SKV_STATIC(PI_H);
  static constexpr double LN_2 = 0.6931471805599453;
  SKV_STATIC(LN_2);
  static constexpr double LN_2_10 = 6.931471805599453;
  SKV_STATIC(LN_2_10);
  static constexpr double overshoot = 1.70158;
  SKV_STATIC(overshoot);
  static constexpr double amplitude = 1.0;
  SKV_STATIC(amplitude);
  static constexpr double period = 0.0003;
  SKV_STATIC(period);
};

}  // namespace zorbyne::utils::motion
