// The classes of the scenery and decoration actors.
#include "scripts/Scripts.h"

namespace scripts {

void registerSceneryScripts(runtime::Registry& registry) { (void)registry; }

}  // namespace scripts
