// The scene managers, level completion and the menu scenes: each group file registers its own classes.
#include "scripts/flow/FlowScripts.h"

#include "scripts/Scripts.h"

namespace scripts {

void registerFlowScripts(runtime::Registry& registry) {
  registerSceneManager(registry);
  registerTwoPlayerSceneManager(registry);
  registerPortalsManager(registry);
  registerMenuBehaviours(registry);
  registerMenuScenes(registry);
  registerSceneEvents61(registry);
  registerVersusScenes(registry);
}

}  // namespace scripts
