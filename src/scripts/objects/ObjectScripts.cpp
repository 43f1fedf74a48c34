// The classes of the level objects: triggers, hazards, keys, coins, doors, springs.
#include "scripts/Scripts.h"
#include "scripts/objects/Blocks.h"
#include "scripts/objects/BossFaceAndTimer.h"
#include "scripts/objects/Collectibles.h"
#include "scripts/objects/DoorsAndHazards.h"
#include "scripts/objects/Shooters.h"
#include "scripts/objects/TriggerZones.h"

namespace scripts {

void registerObjectScripts(runtime::Registry& registry) {
  registry
      .addAll<ActorEvents_602, ActorEvents_604, ActorEvents_615, ActorEvents_617, ActorEvents_665, ActorEvents_667,
              ActorEvents_673, ActorEvents_675, ActorEvents_939, ActorEvents_941, ActorEvents_943, ActorEvents_945,
              ActorEvents_947, ActorEvents_949, ActorEvents_951, ActorEvents_953, ActorEvents_881, ActorEvents_883>();
  registry.addAll<ActorEvents_598, ActorEvents_728, ActorEvents_619, ActorEvents_684, ActorEvents_937>();
  registry.addAll<ActorEvents_613, ActorEvents_659, ActorEvents_875, ActorEvents_1119>();
  registry.addAll<ActorEvents_661, ActorEvents_850, ActorEvents_852, ActorEvents_861, ActorEvents_696, ActorEvents_698,
                  ActorEvents_621>();
  registry.addAll<ActorEvents_863, ActorEvents_869, ActorEvents_871, ActorEvents_704, ActorEvents_702, ActorEvents_832,
                  ActorEvents_541>();
}

}  // namespace scripts
