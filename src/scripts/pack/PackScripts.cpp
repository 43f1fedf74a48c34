// The classes of the behaviour pack.
#include "scripts/Scripts.h"
#include "scripts/pack/Behaviors_31.h"

namespace scripts {

void registerPackScripts(runtime::Registry& registry) {
  registry.addAll<Design_692_692_PlayerControl, Design_698_698_PlayerNumber, Design_685_685_DieOverTime>();
}

}  // namespace scripts
