// Registration of the level objects: each group file registers the classes it implements,
// and registerObjectScripts (Scripts.h) calls these functions.
#pragma once

namespace runtime {
class Registry;
}

namespace scripts {

void registerTriggerZones(runtime::Registry& registry);
void registerDoorsAndHazards(runtime::Registry& registry);
void registerCollectibles(runtime::Registry& registry);
void registerBlocks(runtime::Registry& registry);
void registerShooters(runtime::Registry& registry);
void registerBossFaceAndTimer(runtime::Registry& registry);

}  // namespace scripts
