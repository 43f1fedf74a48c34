#pragma once

#include "runtime/Registry.h"

namespace zorbyne::utils::motion {

// Makes the tween and easing classes known by name; called once at start-up.
void registerMotionClasses(runtime::Registry& registry);

}  // namespace zorbyne::utils::motion
