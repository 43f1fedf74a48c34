#pragma once

#include "zorbyne/utils/motion/TweenObject.h"

namespace zorbyne::utils::motion {

// One eased number.
class TweenFloat : public TweenObject {
public:
    double startValue = 0;
    double endValue = 0;
    double value = 0;

    TweenFloat& tween(double startValue, double endValue, const EasingFunction* easing,
                      std::int32_t duration);
    void updateValue() override;
};

} // namespace zorbyne::utils::motion
