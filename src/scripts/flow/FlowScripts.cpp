// The classes of the scene managers, level completion and the menu scenes.
#include "scripts/Scripts.h"
#include "scripts/flow/Design_236_236_SceneManager.h"

namespace scripts {

void registerFlowScripts(runtime::Registry& registry) { registry.addAll<Design_236_236_SceneManager>(); }

}  // namespace scripts
