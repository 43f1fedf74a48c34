// The classes of the level scenes.
#include "scripts/Scripts.h"
#include "scripts/levels/SceneEvents_14_to_30.h"
#include "scripts/levels/SceneEvents_82_to_87.h"

namespace scripts {

void registerLevelScripts(runtime::Registry& registry) {
  registry.addAll<SceneEvents_14>();
  registry.addAll<SceneEvents_82, SceneEvents_83, SceneEvents_85, SceneEvents_86, SceneEvents_87>();
}

}  // namespace scripts
