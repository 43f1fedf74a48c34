// "Pack Demo Items": one step at a time, as a player would walk.
#include "scripts/pack/items/PackDemoItems.h"

namespace scripts {

using namespace pack;

void PackDemoItems::init() { addListener(engineEvents().whenUpdated, handler("_event_Updated")); }

// One control held at a time; switching lets the other go.
void PackDemoItems::hold(const Text& control) {
  if (_Held == control) return;
  if (!isEmptyText(_Held)) simulateKeyRelease(textOf(_Held));
  _Held = control;
  if (!isEmptyText(control)) simulateKeyPress(textOf(control));
}

// The crate's drop table runs when its health is gone; it crumbles meanwhile.
void PackDemoItems::breakCrate(Actor& player) {
  Actor* crate = firstLiveActorNamed(textOf(_CrateType));
  if (!crate || player.getX() + player.getWidth() < crate->getX() - _BreakDistance) return;
  _CrateBroken = true;
  setBehaviorField(crate, "Drop Item", "_CurrentHealth", 0.0);
  crate->setAnimation("Crumble");
}

void PackDemoItems::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  Actor* player = firstLiveActorNamed(textOf(_PlayerType));
  if (!player) return;
  if (!_CrateBroken) breakCrate(*player);
  if (_GoingRight && player->getX() >= _TurnX) _GoingRight = false;
  if (!_GoingRight && player->getX() <= _BackX) _GoingRight = true;
  hold(_GoingRight ? _RightControl : _LeftControl);
}

}  // namespace scripts
