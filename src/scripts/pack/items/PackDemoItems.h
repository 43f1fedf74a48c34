// "Pack Demo Items": the driver of the items demo. It walks the player to the right
// over coins, gems and a sword, which fill the money counter and the inventory HUD
// and equip the sword; on the way it breaks a crate, which drops coins and a gem
// that the player collects in turn. It stands while a pick-up's message shows, so
// that each message comes with its pick-up. At the end of the walk it turns back, and
// once everything is picked up and the player is back at the start, the round starts
// again: what was picked up goes back where it lay, and the purse, the bag and the
// weapon slot are emptied. At the hand-over the driver's round is taken back so: the
// user starts a round of its own from the start, with none of the driver's pick-up
// messages left on show and the purse's counter at the emptied purse at once, not
// counting down to it. From then on the walk is the user's and so is what the user
// picks up: the crate still breaks as the player comes to it, but no round starts
// again to take the things back.
#pragma once

#include <vector>

#include "scripts/pack/PackToolkit.h"

namespace scripts {

class PackDemoItems : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(PackDemoItems)
  SKV_SCRIPT_ATTRIBUTE(Text, _PlayerType, "Player Type", "Pack Items Player");
  SKV_SCRIPT_ATTRIBUTE(Text, _CrateType, "Crate Type", "Pack Items Crate");
  SKV_SCRIPT_ATTRIBUTE(Text, _RightControl, "Right Control", "P1right");
  SKV_SCRIPT_ATTRIBUTE(Text, _LeftControl, "Left Control", "P1left");
  SKV_SCRIPT_ATTRIBUTE(double, _BreakDistance, "Break Distance", 20);
  SKV_SCRIPT_ATTRIBUTE(double, _TurnX, "Turn X", 380);
  SKV_SCRIPT_ATTRIBUTE(double, _BackX, "Back X", 24);
  SKV_SCRIPT_ATTRIBUTE(bool, _GoingRight, "Going Right", true);
  SKV_SCRIPT_ATTRIBUTE(bool, _CrateBroken, "Crate Broken", false);
  // The actor types a round lays out, the items it takes back from the inventory, and
  // the equipment slot it empties.
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _RoundTypes, "Round Types", defaultRoundTypes());
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _RoundItems, "Round Items", defaultRoundItems());
  SKV_SCRIPT_ATTRIBUTE(Text, _WeaponSlot, "Weapon Slot", "Weapon");
  SKV_SCRIPT_ATTRIBUTE(double, _Rounds, "Rounds", 0);

  static runtime::ArrayRef defaultRoundTypes();
  static runtime::ArrayRef defaultRoundItems();

  void init() override;
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
  void _customEvent_DemoHandedOver();
  SKV_METHOD(_customEvent_DemoHandedOver);

 private:
  void breakCrate(Actor& player);
  void walk(Actor& player);
  // Whether a pick-up's message is on show over the player.
  bool messageShowing(Actor& player) const;
  bool roundOver(Actor& player) const;
  std::vector<Actor*> roundActors() const;
  void startAgain(Actor& player);

  pack::DemoControls _controls;
  // Where each of the round's actors lay at the start.
  struct Laid {
    Script::ActorType type;
    double x, y;
  };
  std::vector<Laid> _laid;
  // Where the player stood at the start.
  Laid _start{nullptr, 0, 0};
};

}  // namespace scripts
