// The classes of the menu, button and HUD actors.
#include "scripts/Scripts.h"

namespace scripts {

void registerMenuScripts(runtime::Registry& registry) { (void)registry; }

}  // namespace scripts
