// The pack's player behaviours, the player demo's driver and the demos' hand-over: each registered
// here, in the area's one registration function.
#include "runtime/Registry.h"
#include "scripts/pack/PackScripts.h"
#include "scripts/pack/player/DieOverTime.h"
#include "scripts/pack/player/PackDemoHandOver.h"
#include "scripts/pack/player/PackDemoPlayers.h"
#include "scripts/pack/player/PlayerControl.h"
#include "scripts/pack/player/PlayerNumber.h"

namespace scripts {

void registerPlayerBehaviors(runtime::Registry& registry) {
  registry.addAll<Design_692_692_PlayerControl, Design_698_698_PlayerNumber, Design_685_685_DieOverTime,
                  PackDemoPlayers, PackDemoHandOver>();
}

}  // namespace scripts
