// The level-test harness, on the game test kit (GameKit.h).
//
// In the kit: a level's scene as shipped (map, gravity, every placed actor with its
// shipped type), with only the level's own script running, so each trigger can be
// fired as the trigger actor would and the trap's timeline asserted step by step.
//
//   auto level = levelkit::Level::shipped(27).withMovement().withKeys();
//   auto game = level.start();
//   auto& script = game->sceneScript<scripts::SceneEvents_27>();
//   gamekit::Actor& floor = *game->actor(level.placed(600).at(0));
//   game->step(2);                                   // init's stretches are done
//   game->sendToScene("trigger_1");                  // as trigger actor 602 would
//   EXPECT_EQ(levelkit::ys(*game, floor, 3), (std::vector<double>{242, 243, 244}));
//   EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
//   EXPECT_EQ(levelkit::movement(*game, *script._Hero)._JumpControl, "P0jump");
//
// A level test's own scene: `Level(27)` is an empty map of the level's id and name,
// and `place` brings each actor type from the shipped content.
//
// On the real content scene, one table over all levels: the hero, driven by simulated
// controls, walks into the level's first trap and is killed (it sends "game_over") or
// moved (it stands at a given spot). Each range adds its rows in its own section of
// FirstTrapTest.cpp:
//
//   const levelkit::FirstTrap kScenes31to36[] = {
//       {31, {{"P1right", 31, 300}}, 300, levelkit::Killed()},
//       {36, {{"P1right", 31, 150}}, 150, levelkit::MovedTo(240, 32)},
//   };
//   INSTANTIATE_TEST_SUITE_P(Scenes31to36, LevelFirstTrap, ::testing::ValuesIn(kScenes31to36), levelkit::sceneName);
//
// The hero's entrance keeps its movement off for its first 30 steps. The table skips
// itself while the hero's movement behaviour has no class yet.
//
// And every level scene of the content (LevelScenes, found in content/scenes) loads
// and runs 500 frames with no error logged; nothing to add for a new level.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "scripts/levels/LevelToolkit.h"
#include "scripts/support/Support.h"
#include "support/gamekit/GameKit.h"

namespace scripts {

// Stand-ins for the behaviours of other folders that levels write by name, attached
// under the real behaviour names, so that a level's writes can be checked whether or
// not the real classes exist. Fields and initial values as the content gives them.
class LevelKitMovement : public ActorBase {
  GAME_ACTOR_SCRIPT(LevelKitMovement)
  SKV_SCRIPT_ATTRIBUTE(Text, _LeftControl, "Left Control", "P1left");
  SKV_SCRIPT_ATTRIBUTE(Text, _RightControl, "Right Control", "P1right");
  SKV_SCRIPT_ATTRIBUTE(Text, _JumpControl, "Jump Control", "P1jump");
  SKV_SCRIPT_ATTRIBUTE(double, _JumpingForce, "Jumping Force", 25);
  SKV_SCRIPT_ATTRIBUTE(double, _MaxJumpSpeed, "Max_Jump_Speed", 30);
  SKV_SCRIPT_ATTRIBUTE(double, _MaximumRunningSpeed, "Maximum Running Speed", 12);
  SKV_SCRIPT_ATTRIBUTE(double, _MaxFallSpeed, "Max Fall Speed", 40);
  SKV_SCRIPT_ATTRIBUTE(bool, _SlowDownWhileInAir, "Slow Down While In Air", false);
};

// The self-propelled hero 692's script.
class LevelKitHero692 : public ActorBase {
  GAME_ACTOR_SCRIPT(LevelKitHero692)
  SKV_SCRIPT_ATTRIBUTE(Text, _Direction, "Direction", "Right");
  SKV_SCRIPT_ATTRIBUTE(double, _MaximumRunningSpeed, "Maximum Running Speed", 12);
  SKV_SCRIPT_ATTRIBUTE(double, _JumpingForce, "Jumping Force", 25);
};

// A key's script: whether it sparkles.
class LevelKitKey : public ActorBase {
  GAME_ACTOR_SCRIPT(LevelKitKey)
  SKV_SCRIPT_ATTRIBUTE(bool, _KeyIsVisible, "Key_Is_Visible", false);
};

// A trigger actor's script: whether it has sent its message.
class LevelKitTrigger : public ActorBase {
  GAME_ACTOR_SCRIPT(LevelKitTrigger)
  SKV_SCRIPT_ATTRIBUTE(bool, _Triggered, "Triggered", false);
};

// The two-player heroes' movement behaviour: their running-speed limit.
class LevelKitTwoPlayerMovement : public ActorBase {
  GAME_ACTOR_SCRIPT(LevelKitTwoPlayerMovement)
  SKV_SCRIPT_ATTRIBUTE(double, _MaximumRunningSpeed, "Maximum Running Speed", 12);
};

// An in-level switch's script: whether it is pressed.
class LevelKitSwitch : public ActorBase {
  GAME_ACTOR_SCRIPT(LevelKitSwitch)
  SKV_SCRIPT_ATTRIBUTE(bool, _Clicked, "Clicked", false);
};

// A falling block's script: its own pull and whether it acts.
class LevelKitFallingBlock : public ActorBase {
  GAME_ACTOR_SCRIPT(LevelKitFallingBlock)
  SKV_SCRIPT_ATTRIBUTE(bool, _Activate, "Activate", false);
  SKV_SCRIPT_ATTRIBUTE(double, _GravitationalForce, "Gravitational_Force", 0);
};

}  // namespace scripts

namespace levelkit {

using gamekit::Actor;
using gamekit::Game;
using gamekit::Placement;
using gamekit::SceneBuilder;

// Registers the stand-ins (once).
void registerStandIns();

class Level {
 public:
  // The level's shipped layout with only its script running: no actor scripts, no
  // scene manager, no trigger scripts (fire triggers with Game::sendToScene).
  static Level shipped(std::int32_t sceneID);
  // An empty 27 x 15 scene with the level's id, name and gravity, and its script.
  // Every actor type of the content is there, placed or not.
  explicit Level(std::int32_t sceneID);

  // Places an actor of a type of the content.
  Placement place(std::int32_t type, std::int32_t x, std::int32_t y, std::int32_t layer = 0);
  // The placements of a type, in placement order (the engine's list order).
  std::vector<Placement> placed(std::int32_t type) const;
  // The scene under construction, for what the rest does not cover (tiles, groups).
  SceneBuilder& scene() { return scene_; }

  // Stand-ins: the movement behaviour on the one-player hero 590 (the 692 script on
  // 692, the two-player movement on 800 and 802), the key script on keys, the trigger
  // script on trigger types, the switch script on 661, the falling block's on 850.
  Level& withMovement();
  Level& withKeys(std::int32_t keyType = 875);
  Level& withTriggers(const std::vector<std::int32_t>& triggerTypes);
  Level& withSwitches();
  Level& withFallingBlocks();
  // An attribute value of the level script, by display name, as the scene data sets it.
  Level& set(const std::string& displayName, const gamekit::Value& value);
  // Leave the level script out (to test the layout alone).
  Level& withoutScript();

  std::unique_ptr<Game> start(gamekit::Options options = {});

 private:
  void useType(std::int32_t type);
  void attachStandIns(std::int32_t type);
  std::int32_t id_;
  SceneBuilder scene_;
  std::vector<Placement> placements_;
  std::vector<std::int32_t> types_;
  std::set<std::int32_t> attached_;
  gamekit::Values values_;
  bool script_ = true;
  bool movement_ = false;
  std::int32_t keyType_ = -1;
  std::vector<std::int32_t> triggerTypes_;
  bool switches_ = false, fallingBlocks_ = false;
  bool started_ = false;
};

// The value f() gives after each of the next n steps: a trap's timeline.
template <class F>
auto timeline(Game& game, std::int32_t n, F f) {
  std::vector<decltype(f())> out;
  for (std::int32_t i = 0; i < n; ++i) {
    game.step();
    out.push_back(f());
  }
  return out;
}
// The actor's rounded x / y after each of the next n steps.
std::vector<double> xs(Game& game, Actor& actor, std::int32_t n);
std::vector<double> ys(Game& game, Actor& actor, std::int32_t n);

// The stand-ins on an actor (throws when there is none).
scripts::LevelKitMovement& movement(Game& game, Actor& hero);
scripts::LevelKitKey& key(Game& game, Actor& key);
scripts::LevelKitTrigger& trigger(Game& game, Actor& trigger);
scripts::LevelKitTwoPlayerMovement& twoPlayerMovement(Game& game, Actor& hero);
scripts::LevelKitSwitch& switchScript(Game& game, Actor& sw);
scripts::LevelKitFallingBlock& fallingBlock(Game& game, Actor& block);

// ---- the first trap, on the real content scene ----

// A control held from step `from` to step `to` (counted from the scene's start).
struct Hold {
  const char* control;
  std::int32_t from, to;
};

struct Outcome {
  enum Kind { Killed, Moved, KnockedOut } kind = Killed;
  std::int32_t x = 0, y = 0;
  // Further assertions once the outcome happened.
  std::function<void(Game&)> check;
};
// The hero dies: it sends "game_over" to the scene.
Outcome Killed(std::function<void(Game&)> check = {});
// The hero stands with its rounded top-left corner at (x, y).
Outcome MovedTo(std::int32_t x, std::int32_t y, std::function<void(Game&)> check = {});
// The first player's hero (800, on the P0 controls) is knocked out: its script's
// `_GotHit` is true (the versus levels, where a hit hero comes back at its spawn point).
Outcome KnockedOut(std::function<void(Game&)> check = {});

struct FirstTrap {
  std::int32_t scene;
  std::vector<Hold> hold;
  // The outcome must have happened by this step.
  std::int32_t within;
  Outcome outcome;
};
void PrintTo(const FirstTrap& row, std::ostream* os);
// A level row's test name: "scene_<id>" (one row per level).
inline constexpr auto sceneName = [](const auto& info) { return "scene_" + std::to_string(info.param.scene); };

// ---- the whole level, on the real content scene ----

// A run of controls that takes the hero past the traps to the door: `walk` held from
// step 31 on (let go from `standFrom` to `standTo`, the other way from `turnAt`), a
// jump started at each of `jumps` and held `jumpHold` steps (18). The level is complete by step `within`; where `next`
// is given, the game then switches to that scene. Each range adds its rows in its own section of DoorRunTest.cpp:
//
//   const levelkit::DoorRun kScenes14to30[] = {{14, "P1right", {152}, 400, 15}};
//   INSTANTIATE_TEST_SUITE_P(Scenes14to30, LevelDoorRun, ::testing::ValuesIn(kScenes14to30), levelkit::sceneName);
struct DoorRun {
  std::int32_t scene;
  const char* walk;
  std::vector<std::int32_t> jumps;
  std::int32_t within;
  std::int32_t next = -1;
  const char* jump = "P1jump";
  std::int32_t standFrom = -1, standTo = -1;
  // From this step on the other way is walked (a door that comes back in behind).
  std::int32_t turnAt = -1;
  // How long each jump is held (the jetpack hero flies while it is held).
  std::int32_t jumpHold = 18;
  // Further controls held over stated steps (a run that turns more than once); a row
  // with no walk rides its level's traps with only these.
  std::vector<Hold> holds = {};
};
void PrintTo(const DoorRun& row, std::ostream* os);

// ---- the level scenes of the content ----

// Every scene of content/scenes in the level ranges (14-249), flow scenes left out.
std::vector<std::int32_t> levelScenes();
// Whether the scene's data attaches the level script SceneEvents_<id>.
bool hasLevelScript(std::int32_t sceneID);

}  // namespace levelkit

class LevelFirstTrap : public ::testing::TestWithParam<levelkit::FirstTrap> {};
class LevelDoorRun : public ::testing::TestWithParam<levelkit::DoorRun> {};
