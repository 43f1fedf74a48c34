// The classes of the level scenes.
#include "scripts/Scripts.h"
#include "scripts/levels/SceneEvents_14_to_30.h"
#include "scripts/levels/SceneEvents_66_to_81.h"

namespace scripts {

void registerLevelScripts(runtime::Registry& registry) { registry.addAll<SceneEvents_14>();
  registry.addAll<SceneEvents_66, SceneEvents_67, SceneEvents_68, SceneEvents_69, SceneEvents_70, SceneEvents_71,
                   SceneEvents_72, SceneEvents_73, SceneEvents_74, SceneEvents_75, SceneEvents_76, SceneEvents_77,
                   SceneEvents_78, SceneEvents_79, SceneEvents_80, SceneEvents_81>(); }

}  // namespace scripts
