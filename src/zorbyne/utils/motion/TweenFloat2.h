#pragma once

#include "zorbyne/utils/motion/TweenObject.h"

namespace zorbyne::utils::motion {

// Two numbers eased by one shared fraction (a position, a pair of scales).
class TweenFloat2 : public TweenObject {
public:
    double startValue1 = 0;
    double endValue1 = 0;
    double value1 = 0;
    double startValue2 = 0;
    double endValue2 = 0;
    double value2 = 0;

    TweenFloat2& tween(double startValue1, double endValue1, double startValue2,
                       double endValue2, const EasingFunction* easing, std::int32_t duration);
    void updateValue() override;
};

} // namespace zorbyne::utils::motion
