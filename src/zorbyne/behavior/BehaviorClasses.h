// Start-up registration of the script framework's classes; nothing registers itself.
#pragma once

#include "runtime/Registry.h"

namespace zorbyne::behavior {

void registerBehaviorClasses(runtime::Registry& registry = runtime::Registry::global());

}  // namespace zorbyne::behavior
