// The scenery and decoration actors: each group file registers its own classes.
#include "scripts/scenery/SceneryScripts.h"

#include "scripts/Scripts.h"

namespace scripts {

void registerSceneryScripts(runtime::Registry& registry) {
  registerRecolouredScenery(registry);
  registerDecorations(registry);
}

}  // namespace scripts
