#pragma once

#include <cstdint>

namespace zorbyne::utils {

// Integer and floating clamps and the engine's half-away-from-zero rounding.
class Mathematics {
public:
    Mathematics() = delete;

    // The minimum test comes first, so clamp(5, 10, 0) is 10.
    static int32_t clamp(int32_t value, int32_t min, int32_t max);
    static double fclamp(double value, double min, double max);
    // value +/- 0.5 truncated toward zero; NaN and 0 give 0.
    static int32_t round(double value);
};

// Truncates toward zero and wraps into 32 bits; NaN and infinities give 0.
int32_t truncToInt32(double value);

} // namespace zorbyne::utils
