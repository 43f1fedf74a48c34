#pragma once

#include <cstdint>

#include "runtime/Object.h"

namespace zorbyne::utils {

// Integer and floating clamps and the engine's half-away-from-zero rounding.
class Mathematics {
  SKV_STATIC_CLASS(Mathematics, "com.zorbyne.utils.Mathematics")

  Mathematics() = delete;

  // The minimum test comes first, so clamp(5, 10, 0) is 10.
  static int32_t clamp(int32_t value, int32_t min, int32_t max);
  SKV_STATIC(clamp);
  static double fclamp(double value, double min, double max);
  SKV_STATIC(fclamp);
  // value +/- 0.5 truncated toward zero; NaN and 0 give 0.
  static int32_t round(double value);
  SKV_STATIC(round);
};

}  // namespace zorbyne::utils
