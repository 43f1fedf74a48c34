// The classes of the scene managers, level completion and the menu scenes.
#include "scripts/Scripts.h"

namespace scripts {

void registerFlowScripts(runtime::Registry& registry) { (void)registry; }

}  // namespace scripts
