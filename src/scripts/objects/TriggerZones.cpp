#include "scripts/objects/TriggerZones.h"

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

}  // namespace scripts
