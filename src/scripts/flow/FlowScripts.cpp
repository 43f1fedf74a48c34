// The classes of the scene managers, level completion and the menu scenes.
#include "scripts/Scripts.h"
#include "scripts/flow/Design_236_236_SceneManager.h"
#include "scripts/flow/Design_387_387_PortalsManager.h"
#include "scripts/flow/Design_471_471_2PSceneManager.h"
#include "scripts/flow/MenuBehaviours.h"
#include "scripts/flow/SceneEvents_114_101.h"
#include "scripts/flow/SceneEvents_61.h"
#include "scripts/flow/SceneEvents_Menus.h"

namespace scripts {

void registerFlowScripts(runtime::Registry& registry) {
  registry.addAll<Design_236_236_SceneManager, Design_471_471_2PSceneManager, Design_387_387_PortalsManager,
                  Design_653_653_CursorManager, Design_711_711_CursorLevelsManager, Design_450_450_BtnCostumesManager,
                  Design_458_458_HTML5Resize, SceneEvents_61, SceneEvents_49, SceneEvents_174, SceneEvents_241,
                  SceneEvents_102, SceneEvents_248, SceneEvents_103, SceneEvents_125, SceneEvents_205, SceneEvents_107,
                  SceneEvents_54, SceneEvents_104, SceneEvents_114, SceneEvents_101>();
}

}  // namespace scripts
