// "Pack Demo Items": one step at a time, as a player would walk.
#include "scripts/pack/items/PackDemoItems.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

runtime::ArrayRef PackDemoItems::defaultRoundTypes() {
  return runtime::makeArray({"Pack Items Coin", "Pack Items Gem", "Pack Items Sword", "Pack Items Crate"});
}

runtime::ArrayRef PackDemoItems::defaultRoundItems() { return runtime::makeArray({"Gem", "Sword"}); }

// The live actors of the round's types.
std::vector<Actor*> PackDemoItems::roundActors() const {
  std::vector<Actor*> live;
  for (std::size_t i = 0; i < sizeOf(_RoundTypes); ++i)
    if (const Script::ActorType type = actorTypeNamed(textOf(elementAt(_RoundTypes, i))))
      for (Actor* a : Script::getActorsOfType(type))
        if (isLive(a)) live.push_back(a);
  return live;
}

void PackDemoItems::init() {
  for (Actor* a : roundActors()) _laid.push_back({a->getType(), a->getX(), a->getY()});
  if (Actor* player = firstLiveActorNamed(textOf(_PlayerType)))
    _start = {player->getType(), player->getX(), player->getY()};
  addListener(engineEvents().whenUpdated, handler("_event_Updated"));
}

// What the driver's round picked up goes back, and the user starts a round of its own
// where the player started, with everything laid out again (also after a round the
// driver had picked clean, which would otherwise leave nothing to walk over). The
// messages of the driver's pick-ups go with them, and the counter shows the emptied
// purse at once: it tells of nothing the user has.
void PackDemoItems::_customEvent_DemoHandedOver() {
  Actor* player = firstLiveActorNamed(textOf(_PlayerType));
  if (!player) return;
  for (Actor* a : roundActors()) recycleActor(a);
  player->setXY(_start.x, _start.y, true);
  startAgain(*player);
  sayEvent(*player, "Screen Message", "StopDisplay");
  player->setValue("Money", "_DisplayMoney", attributeOf(*player, "Money", "_CurrentMoney"));
}

// The crate's drop table runs when its health is gone; it crumbles meanwhile.
void PackDemoItems::breakCrate(Actor& player) {
  Actor* crate = firstLiveActorNamed(textOf(_CrateType));
  if (!crate || player.getX() + player.getWidth() < crate->getX() - _BreakDistance) return;
  _CrateBroken = true;
  setBehaviorField(crate, "Drop Item", "_CurrentHealth", 0.0);
  crate->setAnimation("Crumble");
}

bool PackDemoItems::messageShowing(Actor& player) const {
  return sizeOf(listOf(attributeOf(player, "Screen Message", "_MessageImages"))) > 0;
}

// Nothing of the round left to pick up, and the player back at the start.
bool PackDemoItems::roundOver(Actor& player) const {
  if (player.getX() > _BackX + 8) return false;
  for (std::size_t i = 0; i < sizeOf(_RoundTypes); ++i)
    if (firstLiveActorNamed(textOf(elementAt(_RoundTypes, i)))) return false;
  return true;
}

void PackDemoItems::startAgain(Actor& player) {
  for (std::size_t i = 0; i < sizeOf(_RoundItems); ++i)
    sayBlock(player, "Inventory", "EraseItem", runtime::makeArray({elementAt(_RoundItems, i)}));
  sayBlock(player, "Equipment", "SetEquipment", runtime::makeArray({_WeaponSlot.toDynamic(), Dynamic("-")}));
  const double money = asNumber(attributeOf(player, "Money", "_CurrentMoney"));
  if (money > 0) sayBlock(player, "Money", "ModifyMoney", runtime::makeArray({Dynamic(-money)}));
  for (const Laid& l : _laid) createRecycledActor(l.type, l.x, l.y, FRONT);
  _CrateBroken = false;
  _GoingRight = true;
  _Rounds += 1;
}

// Right to the turn and back, standing while a message shows.
void PackDemoItems::walk(Actor& player) {
  if (_GoingRight && player.getX() >= _TurnX) _GoingRight = false;
  if (!_GoingRight && player.getX() <= _BackX) _GoingRight = true;
  const bool stand = messageShowing(player);
  _controls.hold(textOf(_GoingRight ? _LeftControl : _RightControl), false);
  _controls.hold(textOf(_GoingRight ? _RightControl : _LeftControl), !stand);
}

void PackDemoItems::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  _controls.nextStep();
  Actor* player = firstLiveActorNamed(textOf(_PlayerType));
  if (!player) return;
  if (!_CrateBroken) breakCrate(*player);
  if (demoHandedOver()) return;
  if (roundOver(*player)) startAgain(*player);
  walk(*player);
}

}  // namespace scripts
