// "Pack Demo Players": the driver of the player control demo. It plays both players
// with their own controls, as simulated presses: the runner runs right over the pits
// with a jump and an air jump at each, turns at the far end and walks back; the buddy
// follows on the controls its player number gives it, falls behind and off the
// screen (its icon then points to it from the edge), and is switched to the other
// player's number for a while, when it moves with the runner's controls. Crates drop
// ahead of the runner and die over time. At the hand-over both players are the user's,
// each on its own player number, and no more crates come.
#pragma once

#include <optional>
#include <string>

#include "scripts/pack/PackToolkit.h"

namespace scripts {

class PackDemoPlayers : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(PackDemoPlayers)
  SKV_SCRIPT_ATTRIBUTE(Text, _RunnerType, "Runner Type", "Pack Runner");
  SKV_SCRIPT_ATTRIBUTE(Text, _BuddyType, "Buddy Type", "Pack Buddy");
  SKV_SCRIPT_ATTRIBUTE(Text, _CrateType, "Crate Type", "Pack Crate");
  SKV_SCRIPT_ATTRIBUTE(Text, _RunControl, "Run Control", "Action1");
  // The pits, "from,to" in scene pixels: a player on the ground jumps at their edge.
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _Gaps, "Gaps", defaultGaps());
  // The ground's top: a player on the ground below it is in a pit and jumps out.
  SKV_SCRIPT_ATTRIBUTE(double, _GroundY, "Ground Y", 192);
  SKV_SCRIPT_ATTRIBUTE(double, _LeftEnd, "Left End", 24);
  SKV_SCRIPT_ATTRIBUTE(double, _RightEnd, "Right End", 820);
  // Steps between two crates, and between two switches of the buddy's player number.
  SKV_SCRIPT_ATTRIBUTE(double, _CrateEvery, "Crate Every", 250);
  SKV_SCRIPT_ATTRIBUTE(double, _SwitchAt, "Switch At", 350);
  SKV_SCRIPT_ATTRIBUTE(double, _SwitchFor, "Switch For", 300);
  SKV_SCRIPT_ATTRIBUTE(double, _SwitchEvery, "Switch Every", 900);
  SKV_SCRIPT_ATTRIBUTE(double, _Steps, "Steps", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _GoingRight, "Going Right", true);

  static runtime::ArrayRef defaultGaps();

  void init() override;
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
  void _customEvent_DemoHandedOver();
  SKV_METHOD(_customEvent_DemoHandedOver);

 private:
  // What a player's Player Control reads, and where its jump stands.
  struct Player {
    Actor* actor = nullptr;
    std::string right, left, jump;
    bool onGround = false;
    double jumpSteps = 0;  // how long the jump is still held, then -1 until the air jump
  };
  Player player(const Text& typeName);
  void playRunner(Player& runner);
  void followRunner(Player& buddy, const Player& runner);
  void steer(Player& p, int direction, bool run);
  bool atGapEdge(const Actor& a, int direction) const;
  void jump(Player& p);
  void dropCrate(const Actor& runner);
  void switchBuddy();

  pack::DemoControls _controls;
  double _runnerJump = 0, _buddyJump = 0;
  // The buddy's own player number while the driver has it switched to the other.
  std::optional<double> _buddyNumber;
};

}  // namespace scripts
