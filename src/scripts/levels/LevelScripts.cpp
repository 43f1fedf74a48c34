// The classes of the level scenes.
#include "scripts/Scripts.h"
#include "scripts/levels/SceneEvents_14_to_30.h"
#include "scripts/levels/SceneEvents_31_to_36.h"

namespace scripts {

void registerLevelScripts(runtime::Registry& registry) {
  registry.addAll<SceneEvents_14, SceneEvents_15, SceneEvents_16, SceneEvents_19, SceneEvents_20, SceneEvents_21,
                  SceneEvents_22, SceneEvents_23, SceneEvents_24, SceneEvents_25, SceneEvents_26, SceneEvents_27,
                  SceneEvents_28, SceneEvents_29, SceneEvents_30>();
  registry.addAll<SceneEvents_31, SceneEvents_32, SceneEvents_33, SceneEvents_34, SceneEvents_35, SceneEvents_36>();
}

}  // namespace scripts
