// The menu, button and HUD actors: each group file registers its own classes.
#include "scripts/menus/MenuScripts.h"

#include "scripts/Scripts.h"

namespace scripts {

void registerMenuScripts(runtime::Registry& registry) {
  registerPauseMenu(registry);
  registerMenuButtons(registry);
  registerSettings(registry);
  registerHudDisplays(registry);
}

}  // namespace scripts
