// Registration of the game's script classes: one function per folder, all called
// from registerScripts, which start-up calls once. A behaviour whose class is not
// registered here gets the engine's "Could not init Behavior" message.
#pragma once

#include "runtime/Registry.h"

namespace scripts {

void registerScripts(runtime::Registry& registry = runtime::Registry::global());

void registerFlowScripts(runtime::Registry& registry);
void registerHeroScripts(runtime::Registry& registry);
void registerObjectScripts(runtime::Registry& registry);
void registerMenuScripts(runtime::Registry& registry);
void registerLevelScripts(runtime::Registry& registry);
void registerSceneryScripts(runtime::Registry& registry);
void registerPackScripts(runtime::Registry& registry);

}  // namespace scripts
