// The classes of the level scenes.
#include "scripts/Scripts.h"
#include "scripts/levels/SceneEvents_14_to_30.h"
#include "scripts/levels/SceneEvents_37_to_48.h"
#include "scripts/levels/SceneEvents_50_to_65.h"

namespace scripts {

void registerLevelScripts(runtime::Registry& registry) {
  registry.addAll<SceneEvents_14>();
  registry.addAll<SceneEvents_37, SceneEvents_38, SceneEvents_39, SceneEvents_40, SceneEvents_41, SceneEvents_42,
                  SceneEvents_43, SceneEvents_44, SceneEvents_45, SceneEvents_46, SceneEvents_47, SceneEvents_48>();
  registry.addAll<SceneEvents_50, SceneEvents_52, SceneEvents_53, SceneEvents_55, SceneEvents_56, SceneEvents_57,
                  SceneEvents_58, SceneEvents_59, SceneEvents_60, SceneEvents_62, SceneEvents_63, SceneEvents_64,
                  SceneEvents_65>();
}

}  // namespace scripts
