// The pack's scene behaviours and the town and shop demo's drivers: each registered here, in the area's one
// registration function.
#include "runtime/Registry.h"
#include "scripts/pack/PackScripts.h"
#include "scripts/pack/scenes/ChangeScenes.h"
#include "scripts/pack/scenes/PackDemoShop.h"
#include "scripts/pack/scenes/PackDemoTown.h"
#include "scripts/pack/scenes/SceneSoundtrack.h"
#include "scripts/pack/scenes/SlideCamera.h"

namespace scripts {

void registerSceneBehaviors(runtime::Registry& registry) {
  registry.addAll<Design_674_674_ChangeScenes, Design_672_672_SceneSoundtrack, Design_659_659_SlideCamera, PackDemoShop,
                  PackDemoTown>();
}

}  // namespace scripts
