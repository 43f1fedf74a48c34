// The level objects: each group file registers its own classes.
#include "scripts/objects/ObjectScripts.h"

#include "scripts/Scripts.h"

namespace scripts {

void registerObjectScripts(runtime::Registry& registry) {
  registerTriggerZones(registry);
  registerDoorsAndHazards(registry);
  registerCollectibles(registry);
  registerBlocks(registry);
  registerShooters(registry);
  registerBossFaceAndTimer(registry);
}

}  // namespace scripts
