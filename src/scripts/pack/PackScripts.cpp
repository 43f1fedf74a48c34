// The classes of the behaviour pack.
#include "scripts/Scripts.h"

namespace scripts {

void registerPackScripts(runtime::Registry& registry) { (void)registry; }

}  // namespace scripts
