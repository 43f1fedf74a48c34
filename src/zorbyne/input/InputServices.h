// Start-up registration of the input classes.
#pragma once

#include "runtime/Registry.h"

namespace zorbyne {

// Makes the input classes known by name (start-up registration).
void registerInputClasses(runtime::Registry& registry);

}  // namespace zorbyne
