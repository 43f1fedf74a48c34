/*
 * Limits numbers to a range and rounds doubles to 32-bit integers, keeping no state.
 */
#include "zorbyne/utils/Mathematics.h"

#include "runtime/Convert.h"

namespace zorbyne::utils {

int32_t Mathematics::clamp(int32_t value, int32_t min, int32_t max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

// NaN fails both tests and is returned as it is.
double Mathematics::fclamp(double value, double min, double max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

int32_t Mathematics::round(double value) {
  if (value > 0) return runtime::truncToInt32(value + 0.5);
  // -2.5 becomes -3.0 and gives -3.
  if (value < 0) return runtime::truncToInt32(value - 0.5);
  return 0;
}

}  // namespace zorbyne::utils
