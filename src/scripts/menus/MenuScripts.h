// Registration of the menu, button and HUD actors: each group file registers the classes it implements,
// and registerMenuScripts (Scripts.h) calls these functions.
#pragma once

namespace runtime {
class Registry;
}

namespace scripts {

void registerPauseMenu(runtime::Registry& registry);
void registerMenuButtons(runtime::Registry& registry);
void registerSettings(runtime::Registry& registry);
void registerHudDisplays(runtime::Registry& registry);

}  // namespace scripts
