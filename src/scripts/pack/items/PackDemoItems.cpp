// "Pack Demo Items": one step at a time, as a player would walk.
#include "scripts/pack/items/PackDemoItems.h"

namespace scripts {

using namespace pack;

void PackDemoItems::init() { addListener(engineEvents().whenUpdated, handler("_event_Updated")); }

void PackDemoItems::_customEvent_DemoHandedOver() { _controls.releaseAll(); }

// The crate's drop table runs when its health is gone; it crumbles meanwhile.
void PackDemoItems::breakCrate(Actor& player) {
  Actor* crate = firstLiveActorNamed(textOf(_CrateType));
  if (!crate || player.getX() + player.getWidth() < crate->getX() - _BreakDistance) return;
  _CrateBroken = true;
  setBehaviorField(crate, "Drop Item", "_CurrentHealth", 0.0);
  crate->setAnimation("Crumble");
}

void PackDemoItems::_event_Updated(double) {
  if (!behaviorEnabled() || demoHandedOver()) return;
  Actor* player = firstLiveActorNamed(textOf(_PlayerType));
  if (!player) return;
  if (!_CrateBroken) breakCrate(*player);
  if (_GoingRight && player->getX() >= _TurnX) _GoingRight = false;
  if (!_GoingRight && player->getX() <= _BackX) _GoingRight = true;
  _controls.hold(textOf(_GoingRight ? _LeftControl : _RightControl), false);
  _controls.hold(textOf(_GoingRight ? _RightControl : _LeftControl), true);
}

}  // namespace scripts
