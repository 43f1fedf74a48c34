// The pack's controls menu and its scene services: each registered here, in the
// area's one registration function.
#include "runtime/Registry.h"
#include "scripts/pack/PackScripts.h"
#include "scripts/pack/controls/PackDemoControls.h"
#include "scripts/pack/controls/ResizeSceneMenuWindow.h"
#include "scripts/pack/controls/SetControls.h"

namespace scripts {

void registerControlBehaviors(runtime::Registry& registry) {
  registry.addAll<Design_684_684_ResizeSceneMenuWindow, Design_670_670_SetControls, PackDemoControls>();
}

}  // namespace scripts
