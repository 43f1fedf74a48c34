#pragma once

#include "zorbyne/utils/motion/TweenObject.h"

namespace zorbyne::utils::motion {

// Time and callbacks only: a delay that ends in onComplete.
class TweenTimer : public TweenObject {
public:
    TweenTimer& tween(std::int32_t duration);
    void updateValue() override {}
};

} // namespace zorbyne::utils::motion
