// The pack's cutscene behaviours: the events manager, Go to Point and the interaction
// display, each registered here, in the area's one registration function.
#include "runtime/Registry.h"
#include "scripts/pack/PackScripts.h"
#include "scripts/pack/events/EventsManager.h"
#include "scripts/pack/events/GotoPoint.h"
#include "scripts/pack/events/InteractDisplay.h"
#include "scripts/pack/events/PackDemoEvents.h"

namespace scripts {

void registerEventsBehaviors(runtime::Registry& registry) {
  registry
      .addAll<Design_656_656_EventsManager, Design_660_660_GotoPoint, Design_679_679_InteractDisplay, PackDemoEvents>();
}

}  // namespace scripts
