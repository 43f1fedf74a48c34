// The pack's saving behaviours and the demo's save point: each registered here, in the area's one registration
// function.
#include "runtime/Registry.h"
#include "scripts/pack/PackScripts.h"
#include "scripts/pack/saving/PackDemoSaving.h"
#include "scripts/pack/saving/SaveActors.h"
#include "scripts/pack/saving/SaveStatus.h"

namespace scripts {

void registerSavingBehaviors(runtime::Registry& registry) {
  registry.addAll<Design_669_669_SaveActors, Design_665_665_SaveStatus, PackDemoSaving>();
}

}  // namespace scripts
