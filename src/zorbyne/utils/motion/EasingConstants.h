#pragma once

namespace zorbyne::utils::motion {

// Named numbers kept for scripts and reflection; the curves carry their own literals.
struct EasingConstants {
    static constexpr double PI = 3.141592653589793;
    static constexpr double PI_H = 1.5707963267948966;
    static constexpr double LN_2 = 0.6931471805599453;
    static constexpr double LN_2_10 = 6.931471805599453;
    static constexpr double overshoot = 1.70158;
    static constexpr double amplitude = 1.0;
    static constexpr double period = 0.0003;
};

} // namespace zorbyne::utils::motion
