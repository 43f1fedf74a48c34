/*
 * Fills the registry folder by folder, then adds the game-wide class itself; the registry passed
 * in receives them all.
 */
#include "scripts/Scripts.h"

#include "scripts/MyScripts.h"

namespace scripts {

void registerScripts(runtime::Registry& registry) {
  registerFlowScripts(registry);
  registerHeroScripts(registry);
  registerObjectScripts(registry);
  registerMenuScripts(registry);
  registerLevelScripts(registry);
  registerSceneryScripts(registry);
  registerPackScripts(registry);
  registry.add<MyScripts>();
}

}  // namespace scripts
