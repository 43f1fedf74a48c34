#pragma once

#include "runtime/Registry.h"

namespace zorbyne::graphics {

// Makes the drawing classes known by name; called once at start-up. Also lets
// the font model build its fonts as bitmap fonts.
void registerGraphicsClasses(runtime::Registry& registry);

}  // namespace zorbyne::graphics
