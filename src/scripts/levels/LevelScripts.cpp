// The classes of the level scenes.
#include "scripts/Scripts.h"
#include "scripts/levels/SceneEvents_14_to_30.h"

namespace scripts {

void registerLevelScripts(runtime::Registry& registry) { registry.addAll<SceneEvents_14>(); }

}  // namespace scripts
