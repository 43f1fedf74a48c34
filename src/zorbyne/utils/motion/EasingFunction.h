#pragma once

namespace zorbyne::utils::motion {

// Maps a tween's time fraction to its value fraction. Curves hold no state, so
// one shared instance of each serves every tween at once.
class EasingFunction {
public:
    constexpr EasingFunction() = default;
    virtual ~EasingFunction() = default;

    virtual double apply(double /*f*/) const { return 0.0; }
};

} // namespace zorbyne::utils::motion
