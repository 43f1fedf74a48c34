#include "zorbyne/utils/Mathematics.h"

#include <cmath>

namespace zorbyne::utils {

int32_t truncToInt32(double value) {
    if (!std::isfinite(value)) return 0;
    double t = std::trunc(value);
    if (t >= -2147483648.0 && t <= 2147483647.0) return static_cast<int32_t>(t);
    // Out of range: wrap modulo 2^32 instead of the undefined cast.
    double m = std::fmod(t, 4294967296.0);
    if (m < 0) m += 4294967296.0;
    return static_cast<int32_t>(static_cast<uint32_t>(m));
}

int32_t Mathematics::clamp(int32_t value, int32_t min, int32_t max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

double Mathematics::fclamp(double value, double min, double max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int32_t Mathematics::round(double value) {
    if (value > 0) return truncToInt32(value + 0.5);
    if (value < 0) return truncToInt32(value - 0.5);
    return 0;
}

} // namespace zorbyne::utils
