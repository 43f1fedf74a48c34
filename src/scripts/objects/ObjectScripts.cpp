// The classes of the level objects: triggers, hazards, keys, coins, doors, springs.
#include "scripts/Scripts.h"

namespace scripts {

void registerObjectScripts(runtime::Registry& registry) { (void)registry; }

}  // namespace scripts
