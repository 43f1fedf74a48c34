// The pack's dialog and message behaviours: each registered here, in the area's one
// registration function.
#include "runtime/Registry.h"
#include "scripts/pack/PackScripts.h"
#include "scripts/pack/dialogs/DialogInterface.h"
#include "scripts/pack/dialogs/DisplayOptionsActor.h"
#include "scripts/pack/dialogs/FontbyName.h"
#include "scripts/pack/dialogs/PackDemoDialogs.h"
#include "scripts/pack/dialogs/ResizeMenuWindow.h"
#include "scripts/pack/dialogs/ScreenMessage.h"

namespace scripts {

void registerDialogBehaviors(runtime::Registry& registry) {
  registry.addAll<Design_676_676_DialogInterface, Design_671_671_FontbyName, Design_681_681_ResizeMenuWindow,
                  Design_667_667_ScreenMessage, PackDemoDialogs, Design_658_658_DisplayOptionsActor>();
}

}  // namespace scripts
