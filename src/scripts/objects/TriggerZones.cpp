#include "scripts/objects/TriggerZones.h"

#include "runtime/Registry.h"
#include "scripts/objects/ObjectScripts.h"

namespace scripts {

void TriggerZone::init() {
  self().makeAlwaysSimulate();
  self().alpha = 0;
  addListener(self().whenCollided, handler("_event_HitsPlayerGroup"));
}

// Spent before the message goes out, so a handler that re-arms the zone while the
// message is delivered leaves it armed.
void TriggerZone::_event_HitsPlayerGroup(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  if (!isInGroup(event->otherActor, PLAYERS)) return;
  if (_Triggered) return;
  _Triggered = true;
  sendToScene(message_);
}

void registerTriggerZones(runtime::Registry& registry) {
  registry.addAll<ActorEvents_602, ActorEvents_604, ActorEvents_615, ActorEvents_617, ActorEvents_665, ActorEvents_667,
                  ActorEvents_673, ActorEvents_675, ActorEvents_939, ActorEvents_941, ActorEvents_943, ActorEvents_945,
                  ActorEvents_947, ActorEvents_949, ActorEvents_951, ActorEvents_953, ActorEvents_881, ActorEvents_883,
                  ActorEvents_677>();
}

}  // namespace scripts
