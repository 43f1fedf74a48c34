// The pack's cutscene behaviours: the events manager, Go to Point and the interaction
// display, each registered here, in the area's one registration function.
#include "runtime/Registry.h"
#include "scripts/pack/PackScripts.h"
#include "scripts/pack/events/EventsManager.h"

namespace scripts {

void registerEventsBehaviors(runtime::Registry& registry) { registry.addAll<Design_656_656_EventsManager>(); }

}  // namespace scripts
