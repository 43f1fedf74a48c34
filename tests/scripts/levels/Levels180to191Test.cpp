// Level scenes 180 to 191 in the kit. The delayed beat of 182, 184, 185 and 187 is one
// table; the homing bullet of 190 adds its rows to the homing table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HomingTable.h"
#include "LevelKit.h"
#include "SeriesTimeline.h"
#include "TrapTable.h"
#include "runtime/Registry.h"
#include "scripts/levels/SceneEvents_180_to_191.h"
#include "scripts/levels/kit/Jetpack.h"

namespace scripts {

// The jetpack hero's behaviours as the levels reach them by name: the three speed
// bounds, and a camera that is only switched on and off.
class LevelKitJetpack : public ActorBase {
  // No test passes values for these attributes, so a fresh hero carries the defaults 6, -10 and 8.
  // The trigger_3 test of scene 190 reads those three back to show that the levels left them
  // alone, so changing a default here means changing its expectations too.
  GAME_ACTOR_SCRIPT(LevelKitJetpack)
  SKV_SCRIPT_ATTRIBUTE(double, _MaximumRunningSpeed, "Maximum Running Speed", 6);
  // Upward speed is negative because y grows downwards in these scenes, as the rising pieces with
  // their falling y show.
  SKV_SCRIPT_ATTRIBUTE(double, _MaxUpwardSpeed, "Max_Upward_Speed", -10);
  SKV_SCRIPT_ATTRIBUTE(double, _MaxFallingSpeed, "Max_Falling_Speed", 8);
};

class LevelKitCamera : public ActorBase {
  GAME_ACTOR_SCRIPT(LevelKitCamera)
};

}  // namespace scripts

namespace {

using gamekit::Actor;
using gamekit::Game;
using gamekit::Placement;
using levelkit::Level;
using levelkit::seriesTimeline;
using scripts::Script;
using traptable::Put;
using traptable::Started;

// The jetpack hero 911 with the stand-ins of its two behaviours.
Level& withJetpack(Level& l) {
  // A function-local static runs its initialiser once per process. The helper is called again for
  // each level that needs the jetpack, and the two classes are still added to the global registry
  // a single time.
  static const bool registered = [] {
    runtime::Registry::global().addAll<scripts::LevelKitJetpack, scripts::LevelKitCamera>();
    return true;
  }();
  (void)registered;
  // The behaviours go on actor type 911 itself, with no attribute values, and both callers do this
  // before they start the game. The names must match the registered classes, and the last argument
  // is the name under which scenes and tests find the behaviour.
  l.scene()
      .actorType(911)
      .behavior("scripts.LevelKitJetpack", {}, scripts::JETPACK_MANAGER)
      .behavior("scripts.LevelKitCamera", {}, scripts::CAMERA);
  return l;
}

// Where an actor stands after `steps` steps, for tables of net moves.
struct Net {
  // The trigger is sent to the scene once, right after the start. dx and dy are the whole
  // displacement once `steps` steps of 10 ms have passed, so a row with 0, 0 proves that the
  // trigger leaves such a piece alone.
  const char* trigger;
  Put piece;
  double dx, dy;
  std::int32_t steps;
};

// Starts the scene with this one piece, sends the trigger and compares the end position exactly.
// `sounds` is the total on channel 7 by then, so the step count must be long enough for the move
// to end and short enough to stay ahead of a later cue. For example, {684, 0, 100} with dx 448 and
// 230 steps must stand at x 448 after 2300 ms with one cue heard. Rows that expect no move still
// expect that cue.
void runNet(std::int32_t scene, const Net& c, std::size_t sounds = 1) {
  // The loops run many rows through this one function, so the trace names the row that failed.
  SCOPED_TRACE(std::string(c.trigger) + " type " + std::to_string(c.piece.type) + " at " + std::to_string(c.piece.x) +
               ", " + std::to_string(c.piece.y));
  Started s(scene, {c.piece});
  s.game->sendToScene(c.trigger);
  s.game->step(c.steps);
  EXPECT_EQ(s.actors[0]->getX(), c.piece.x + c.dx);
  EXPECT_EQ(s.actors[0]->getY(), c.piece.y + c.dy);
  EXPECT_EQ(s.game->soundsOn(7).size(), sounds);
  gamekit::expectNoErrors(*s.game);
}

// ---- the delayed beat of 182, 184, 185 and 187 ----

struct Beat {
  std::int32_t scene;
};
// GoogleTest finds this by argument-dependent lookup and prints the scene number in place of the
// raw bytes of the parameter.
void PrintTo(const Beat& b, std::ostream* os) { *os << "scene " << b.scene; }

class LevelBeat : public ::testing::TestWithParam<Beat> {};

// One step is 10 ms, so step 100 is the start and step 120 the first beat. The checks at steps 99
// and 119 pin both moments to the exact step. The last 240 steps add the beats of steps 240 and
// 360, which makes three sounds and three shakes.
TEST_P(LevelBeat, StartsAfterASecondAndFirstSoundsAt1200MsThenEvery1200Ms) {
  Level l(GetParam().scene);
  l.place(scripts::HERO, 24, 100);
  l.withMovement();
  auto game = l.start();
  // The scene class differs with the parameter, so the flag is read by field name from the script
  // found under "SceneEvents_" plus the number. Each call looks it up again and so sees the
  // current value.
  auto started = [&] {
    return runtime::toBool(
        runtime::notNull(scripts::sceneBehaviorScript("SceneEvents_" + std::to_string(GetParam().scene)))
            .getFieldByName("_Started"));
  };
  game->step(99);
  EXPECT_FALSE(started());
  game->step();
  EXPECT_TRUE(started());
  game->step(19);
  EXPECT_TRUE(game->soundsOn(7).empty());
  EXPECT_TRUE(game->shakes().empty());
  game->step();
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  ASSERT_EQ(game->shakes().size(), 1u);
  EXPECT_EQ(game->shakes()[0].step, 120);
  EXPECT_EQ(game->shakes()[0].intensity, 0.0025);
  EXPECT_EQ(game->shakes()[0].ms, 200);
  game->step(240);
  EXPECT_EQ(game->soundsOn(7).size(), 3u);
  EXPECT_EQ(game->shakes().size(), 3u);
  gamekit::expectNoErrors(*game);
}

// The name generator yields names such as scene_182. GoogleTest needs these to be unique within
// the suite, so a scene may be listed once.
INSTANTIATE_TEST_SUITE_P(Scenes180to191, LevelBeat, ::testing::Values(Beat{182}, Beat{184}, Beat{185}, Beat{187}),
                         [](const auto& info) { return "scene_" + std::to_string(info.param.scene); });

// ---- scene 180 ----

TEST(Level180, TheHeroesAreSlowedTo2At510AndAgainAt1010Ms) {
  Level l(180);
  const Placement h1 = l.place(590, 24, 100), h2 = l.place(590, 60, 100), hidden = l.place(600, 200, 40);
  l.withMovement();
  auto game = l.start();
  auto cap = [&](const Placement& h) { return levelkit::movement(*game, *game->actor(h))._MaximumRunningSpeed; };
  // With two heroes in the scene the field holds the one placed later, yet the slowing below
  // reaches both.
  EXPECT_EQ(game->sceneScript<scripts::SceneEvents_180>()._Hero.get(), game->actor(h2));
  EXPECT_FALSE(game->actor(hidden)->drawActor);
  game->step(50);
  EXPECT_EQ(cap(h1), 12);
  game->step();
  EXPECT_EQ(cap(h1), 2);
  EXPECT_EQ(cap(h2), 2);
  // A value other than 2 is written by hand so that the second slowing can be told from the first.
  // Steps 51 and 101 are the 510 and 1010 ms of the test's name.
  levelkit::movement(*game, *game->actor(h1))._MaximumRunningSpeed = 9;
  game->step(50);
  EXPECT_EQ(cap(h1), 2);
  game->sendToScene("trigger_5");
  EXPECT_TRUE(game->actor(hidden)->drawActor);
  // The single cue belongs to trigger_5, so the two slowings before it were silent.
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  gamekit::expectNoErrors(*game);
}

TEST(Level180, TheHazardsSweep28TilesAndTheDoorRetreats) {
  // 28 tiles of 16 at one pixel every 5 ms: the last of 448 steps at 2235 ms.
  const Net cases[] = {
      {"trigger_1", {684, 0, 100}, 448, 0, 230},    {"trigger_1", {598, 300, 100}, -48, 0, 230},
      {"trigger_2", {684, 448, 100}, -448, 0, 230}, {"trigger_2", {598, 300, 100}, -48, 0, 230},
      {"trigger_4", {684, 448, 100}, -448, 0, 230}, {"trigger_4", {598, 300, 100}, -16, 0, 230},
      {"trigger_3", {598, 300, 100}, -64, 0, 230},
  };
  // Each row gets a freshly started scene, so no piece or pending task carries over from one
  // trigger to the next.
  for (const Net& c : cases) runNet(180, c);
  Started s(180, {{684, 0, 100}});
  s.game->sendToScene("trigger_3");
  // The arguments are the number of one-pixel moves, the moves per second, the steps to list, the
  // start and the direction. Here 176 moves at 200 a second end at 875 ms, and the hazard then
  // rests at x 176 until the second part at 1500 ms. That part adds 17 tiles of 16, or 272, which
  // gives the 448 checked at the end.
  EXPECT_EQ(levelkit::xs(*s.game, *s.actors[0], 149), seriesTimeline(176, 200, 149, 0, 1));
  s.game->step();  // 1500 ms: the cue and 17 tiles more, made in the pass
  EXPECT_EQ(s.game->soundsOn(7), (std::vector<std::int32_t>{731, 731}));
  s.game->step(140);
  EXPECT_EQ(s.actors[0]->getX(), 448);
}

// ---- scene 181 ----

TEST(Level181, InitStretchesTheBlocksAndTakesTheHazardAt80AsWarp1) {
  // The order of the list matters, since the checks go by index: 0 to 3 are the stretched blocks,
  // 4 and 5 the two candidates at x 80, and 6 a decoy at x 79. Because the decoy comes last, a
  // search that took the last 619 without looking at x would return it and fail.
  Started s(
      181,
      {{600, 40, 40}, {645, 80, 40}, {647, 120, 40}, {649, 160, 40}, {619, 80, 100}, {619, 80, 150}, {619, 79, 200}});
  Game& game = *s.game;
  // The later of the two at x 80 (one of them at 80.4) is Warp 1; 80.5 reads 81.
  game.step();
  // The scale is read after one step, not straight after the start, as in the other tests of
  // scaling at init.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(s.actors[i]->realScaleX, 1);
    EXPECT_EQ(s.actors[i]->realScaleY, 3);
  }
  EXPECT_EQ(game.sceneScript<scripts::SceneEvents_181>()._Warp1.get(), s.actors[5]);
}

// A P1 key sets the flag and a P0 key clears it. In the last part both are pressed before the same
// step, so both are handled in one update and the P0 result is the one that remains.
TEST(Level181, TheArrowKeysAreTrackedAndAPressOfBothSetsEndsWithAandD) {
  Started s(181, {});
  Game& game = *s.game;
  auto& script = game.sceneScript<scripts::SceneEvents_181>();
  game.press("P1left");
  game.step();
  EXPECT_TRUE(script._ArrowKeys);
  game.release("P1left");
  game.press("P0right");
  game.step();
  EXPECT_FALSE(script._ArrowKeys);
  game.release("P0right");
  game.press("P1right");
  game.press("P0left");
  game.step();
  EXPECT_FALSE(script._ArrowKeys);
}

// Index 1 is Warp 1 at x 80, index 2 a hazard that trigger_3 lowers from y -16 to 32, and index 3
// a block that moves with or without the hero. The first two planted triggers, 617 and 665, need a
// live hero, while 667 appears in both runs.
TEST(Level181, TheFirstThreeTriggersPushWarp1AndPlantTheWarpTriggersWhileTheHeroLives) {
  for (bool alive : {true, false}) {
    SCOPED_TRACE(alive ? "hero alive" : "hero gone");
    Started s(181, {{590, 24, 20}, {619, 80, 100}, {619, 200, -16}, {600, 40, 40}});
    Game& game = *s.game;
    // The hero is removed after the start, so the scene's init has still seen it. What is tested
    // is the check made later, when the delayed tasks run.
    if (!alive) Script::recycleActor(s.actors[0]);
    game.sendToScene("trigger_1");
    game.step(119);
    EXPECT_EQ(s.actors[3]->getX(), 24);
    game.step();
    EXPECT_EQ(game.actorsOfType(617).size(), alive ? 1u : 0u);
    game.sendToScene("trigger_2");
    game.step(120);
    EXPECT_EQ(game.actorsOfType(665).size(), alive ? 1u : 0u);
    game.sendToScene("trigger_3");
    // 3500 ms lets the task at 3000 ms run and its slide finish before the positions are read.
    game.step(350);
    ASSERT_EQ(game.actorsOfType(667).size(), 1u);
    EXPECT_EQ(game.first(667).getX(), 384);
    EXPECT_EQ(game.first(667).getY(), 32);
    EXPECT_EQ(s.actors[2]->getY(), 32);
    // Across the three triggers Warp 1 is pushed 15 tiles of 16, from 80 to 320. Without the hero
    // it never leaves 80.
    EXPECT_EQ(s.actors[1]->getX(), alive ? 80 + 15 * 16 : 80);
    if (alive) {
      EXPECT_EQ(game.first(617).getX(), 112);
      EXPECT_EQ(game.first(665).getX(), 224);
    }
    // Each of the three events' cues, their 1200 ms tasks' with the hero, and 3000 ms.
    EXPECT_EQ(game.soundsOn(7).size(), alive ? 7u : 4u);
  }
}

// The block goes from 100 to 84 in 16 moves at 100 a second, the last at 150 ms, then waits. The
// way back is a second timeline that starts at 84 and is shifted by 30 steps.
TEST(Level181, TriggerTwoSlidesTheBlocksOneTileAndBack) {
  Started s(181, {{645, 100, 40}, {645, 200, 40}});
  Game& game = *s.game;
  game.sendToScene("trigger_2");
  const auto expected = seriesTimeline(16, 100, 60, 100, -1);
  const auto back = seriesTimeline(16, 100, 60, 84, 1, 30);
  // thenFrom joins the two timelines, taking over the second one from 30 on, so the whole path is
  // compared step by step and not just its end.
  EXPECT_EQ(levelkit::xs(game, *s.actors[0], 60), levelkit::thenFrom(expected, 30, back));
  EXPECT_EQ(game.soundsOn(7), (std::vector<std::int32_t>{731, 731, 731}));
}

// A warp moves the hero at once but keeps it hidden and without its movement behaviour until at
// most 750 ms later. Movement has to be added to the level first, because the test asks whether
// that behaviour is enabled.
TEST(Level181, TheWarpTriggersPutTheLiveHeroAtTheirTargets) {
  const struct {
    const char* trigger;
    double x, y;
  } cases[] = {{"trigger_4", 176, 192}, {"trigger_5", 288, 192}, {"trigger_6", 400, 192}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trigger);
    Level l(181);
    const Placement hero = l.place(590, 24, 100);
    l.withMovement();
    auto game = l.start();
    Actor& h = *game->actor(hero);
    game->sendToScene(c.trigger);
    EXPECT_EQ(h.getX(), c.x);
    EXPECT_EQ(h.getY(), c.y);
    EXPECT_FALSE(h.drawActor);
    EXPECT_FALSE(h.isBehaviorEnabled(scripts::MOVEMENT));
    EXPECT_EQ(game->actorsOfType(716).size(), 8u);
    // These warps are silent, unlike those of scene 183, which sound a cue as they fire.
    EXPECT_TRUE(game->soundsOn(7).empty());
    game->step(75);
    EXPECT_TRUE(h.drawActor);
    EXPECT_TRUE(h.isBehaviorEnabled(scripts::MOVEMENT));
    // Sending the same trigger with the hero gone must add no further 716 actors, so the count
    // stays at the 8 of the first warp.
    Script::recycleActor(&h);
    game->sendToScene(c.trigger);
    EXPECT_EQ(game->actorsOfType(716).size(), 8u);
    gamekit::expectNoErrors(*game);
  }
}

// The cue count of one is part of each check, since runNet defaults to it.
TEST(Level181, TriggerSevenSlidesTheDoorAndTheBlocksTwoTilesLeft) {
  runNet(181, {"trigger_7", {598, 300, 100}, -32, 0, 40});
  runNet(181, {"trigger_7", {649, 300, 100}, -32, 0, 40});
}

// ---- scene 182 ----

TEST(Level182, TheBeatSwitchesACapOf8To3ThenTakesTurnsOf20And3) {
  // The new cap depends on the current one: 8 becomes 3, 3 becomes 20, 20 becomes 3, and 5 is left
  // as it is.
  Level l(182);
  const Placement hero = l.place(590, 24, 100), saw = l.place(684, 200, 40);
  l.withMovement();
  auto game = l.start();
  // This is a reference into the running behaviour, so the test both sees what the beat writes and
  // can plant values for the next beat to find.
  auto& cap = levelkit::movement(*game, *game->actor(hero))._MaximumRunningSpeed;
  cap = 8;
  game->step();
  EXPECT_DOUBLE_EQ(game->actor(saw)->realScaleX, 0.9);
  game->step(119);
  EXPECT_EQ(cap, 3);
  game->step(120);
  EXPECT_EQ(cap, 20);
  game->step(120);
  EXPECT_EQ(cap, 3);
  // The beat at step 480 still sounds, which brings the count to 4, but it does not touch a cap of
  // 5.
  cap = 5;
  game->step(120);
  EXPECT_EQ(cap, 5);
  EXPECT_EQ(game->soundsOn(7).size(), 4u);
  // With the hero gone, two beat periods pass without another sound, so in this scene the beat
  // depends on a live hero.
  Script::recycleActor(game->actor(hero));
  game->step(240);
  EXPECT_EQ(game->soundsOn(7).size(), 4u);
  gamekit::expectNoErrors(*game);
}

// The hazards rise 8 pixels in 8 steps. The velocities are still 0 at step 49 and are set at step
// 50, by the x of each hazard: 224 goes right at 7, 320 goes left at 7, and 250 matches neither
// and stays put.
TEST(Level182, TriggerOneLiftsTheHazardsAndHalfASecondLaterSetsThemPatrolling) {
  Started s(182, {{684, 224, 100}, {684, 320, 140}, {684, 250, 180}});
  Game& game = *s.game;
  game.sendToScene("trigger_1");
  EXPECT_EQ(levelkit::ys(game, *s.actors[0], 8), seriesTimeline(8, 100, 8, 100, -1));
  game.step(41);
  for (Actor* a : s.actors) EXPECT_EQ(a->getXVelocity(), 0);
  game.step();
  EXPECT_EQ(s.actors[0]->getXVelocity(), 7);
  EXPECT_EQ(s.actors[1]->getXVelocity(), -7);
  EXPECT_EQ(s.actors[2]->getXVelocity(), 0);
}

TEST(Level182, TriggerTwoSlidesTheBlocksApart) {
  runNet(182, {"trigger_2", {600, 300, 100}, -16, 0, 20});
  runNet(182, {"trigger_2", {645, 300, 100}, 16, 0, 20});
}

// ---- scene 183 ----

TEST(Level183, InitSetsItsControlsAndSpeedAndTheRowsDriftOnceTheHeroPasses337) {
  Started s(183, {{590, 330, 100}, {609, 100, 40}, {600, 300, 40}});
  Game& game = *s.game;
  auto& script = game.sceneScript<scripts::SceneEvents_183>();
  EXPECT_EQ(script._SpikeSpeed, 4);
  EXPECT_EQ(script._LeftControl, "P1left");
  EXPECT_EQ(script._RightControl, "P1right");
  game.step();
  EXPECT_EQ(s.actors[2]->realScaleX, 0.5);
  EXPECT_EQ(s.actors[2]->realScaleY, 15);
  // The hero's x is rounded before it is compared: 336.4 reads as 336 and is short of the mark,
  // while 336.5 reads as 337 and starts the drift.
  s.actors[0]->setX(336.4);
  game.step();
  EXPECT_FALSE(script._Started);
  s.actors[0]->setX(336.5);
  game.step();
  EXPECT_TRUE(script._Started);
  EXPECT_EQ(game.soundsOn(7), std::vector<std::int32_t>{731});
  EXPECT_EQ(s.actors[1]->getXVelocity(), 4);
  EXPECT_EQ(s.actors[2]->getXVelocity(), 4);
  s.actors[0]->setX(100);
  game.step();
  EXPECT_EQ(s.actors[1]->getXVelocity(), -4);
  s.actors[0]->setX(216);
  game.step();
  EXPECT_EQ(s.actors[1]->getXVelocity(), -4);
  s.actors[0]->setX(400);
  game.step();
  EXPECT_EQ(s.actors[2]->getXVelocity(), 4);
  // Going back and passing the mark a second time gives no second cue, as the start happens once.
  EXPECT_EQ(game.soundsOn(7).size(), 1u);
  Script::recycleActor(s.actors[0]);
  // The velocity is zeroed by hand. If the update still steered the rows without a hero, it would
  // write 4 or -4 again.
  s.actors[1]->setXVelocity(0);
  game.step();
  EXPECT_EQ(s.actors[1]->getXVelocity(), 0);
}

// For each warp the steps are: the hero moves and the cue sounds at once, the sender is rearmed at
// 500 ms, and at 1500 ms the triggers marked `clears` send the block 562 to x 1000, out of the
// way. The block is placed in all five cases, so the two rows with `clears` false prove that it
// stays.
TEST(Level183, TheWarpTriggersWarpRearmAndClearTheWay) {
  const struct {
    const char* trigger;
    std::int32_t sender;
    double x, y;
    bool clears;
    std::size_t sounds;
  } cases[] = {{"trigger_1", 602, 176, 176, false, 1},
               {"trigger_2", 604, 304, 48, false, 1},
               {"trigger_3", 615, 80, 64, true, 2},
               // Past x 337 the drift starts, with its cue.
               {"trigger_4", 617, 384, 32, true, 2},
               {"trigger_6", 667, 160, 32, true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trigger);
    Level l(183);
    const Placement hero = l.place(590, 24, 100), sender = l.place(c.sender, 300, 176), block = l.place(562, 144, 112);
    // The sender's type is listed here because the test reads and sets that actor's _Triggered
    // through levelkit::trigger.
    l.withMovement().withTriggers({c.sender});
    auto game = l.start();
    Actor& h = *game->actor(hero);
    // The trigger is sent to the scene directly, not by a touch, so the flag a touch would have
    // left is set by hand. Otherwise the rearming at step 50 could not be seen.
    levelkit::trigger(*game, *game->actor(sender))._Triggered = true;
    game->sendToScene(c.trigger);
    EXPECT_EQ(h.getX(), c.x);
    EXPECT_EQ(h.getY(), c.y);
    EXPECT_FALSE(h.drawActor);
    EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
    game->step(49);
    EXPECT_TRUE(levelkit::trigger(*game, *game->actor(sender))._Triggered);
    game->step();
    EXPECT_FALSE(levelkit::trigger(*game, *game->actor(sender))._Triggered);
    game->step(99);
    EXPECT_EQ(game->actor(block)->getX(), 144);
    game->step();
    EXPECT_EQ(game->actor(block)->getX(), c.clears ? 1000 : 144);
    EXPECT_EQ(game->soundsOn(7).size(), c.sounds);
    gamekit::expectNoErrors(*game);
  }
}

// The second round shows that the keys are assigned and not swapped: after two triggers the left
// control is still "P1right". Both heroes are checked, not just the one the scene might hold in a
// field.
TEST(Level183, TriggerSixReversesTheArrowsAndSlowsEveryHeroForGood) {
  Level l(183);
  const Placement h1 = l.place(590, 24, 100), h2 = l.place(590, 60, 100);
  l.withMovement();
  auto game = l.start();
  for (int i = 0; i < 2; ++i) {
    game->sendToScene("trigger_6");
    for (const Placement& h : {h1, h2}) {
      auto& m = levelkit::movement(*game, *game->actor(h));
      EXPECT_EQ(m._MaximumRunningSpeed, 3);
      EXPECT_EQ(m._LeftControl, "P1right");
      EXPECT_EQ(m._RightControl, "P1left");
    }
    game->step(80);
  }
}

// The warp needs the hero, but the cue and the rearming do not, so a trigger fired after the
// hero's death is ready again at 500 ms.
TEST(Level183, WithoutALiveHeroAWarpTriggerStillSoundsAndRearms) {
  Level l(183);
  const Placement hero = l.place(590, 24, 100), sender = l.place(602, 300, 176);
  l.withTriggers({602});
  auto game = l.start();
  Script::recycleActor(game->actor(hero));
  levelkit::trigger(*game, *game->actor(sender))._Triggered = true;
  game->sendToScene("trigger_1");
  EXPECT_TRUE(game->actorsOfType(716).empty());
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  game->step(50);
  EXPECT_FALSE(levelkit::trigger(*game, *game->actor(sender))._Triggered);
}

// The hazard is picked by its exact place, and its twin one pixel lower does not move. Its 32
// moves at 200 a second end at 155 ms, and trigger 667 is planted at 500 ms where the hazard came
// to rest, at 400 - 32 = 368.
TEST(Level183, TriggerFiveSlidesTheHazardAt400And80AndPlantsTriggerSix) {
  Started s(183, {{619, 400, 80}, {619, 400, 81}});
  Game& game = *s.game;
  game.sendToScene("trigger_5");
  EXPECT_EQ(levelkit::xs(game, *s.actors[0], 49), seriesTimeline(32, 200, 49, 400, -1));
  EXPECT_EQ(s.actors[1]->getX(), 400);
  EXPECT_TRUE(game.actorsOfType(667).empty());
  game.step();
  ASSERT_EQ(game.actorsOfType(667).size(), 1u);
  EXPECT_EQ(game.first(667).getX(), 368);
  EXPECT_EQ(game.first(667).getY(), 80);
}

// ---- scene 184 ----

TEST(Level184, TheBeatPulsesTheTwoRowsByTheirKeyHeights) {
  // The beat comes at step 120 and its slide of 16 pixels is over 15 steps later, hence the 135.
  // The pairs 96 and 112, and 160 and 176, trade heights on one beat and trade back on the next.
  // The piece at 100 is on none of these heights and stays.
  Started s(184, {{609, 100, 96}, {609, 120, 112}, {609, 140, 160}, {609, 160, 176}, {609, 180, 100}});
  Game& game = *s.game;
  game.step(135);
  const double after[] = {112, 96, 176, 160, 100};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.actors[i]->getY(), after[i]);
  game.step(120);
  const double back[] = {96, 112, 160, 176, 100};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.actors[i]->getY(), back[i]);
}

TEST(Level184, TheTriggersSlideTheSceneryAndSendTheCreepersSixSecondsLater) {
  runNet(184, {"trigger_1", {600, 100, 40}, -16, 0, 20});
  Started s(184, {{684, 400, 40}});
  Game& game = *s.game;
  game.sendToScene("trigger_2");
  game.step(599);
  EXPECT_EQ(s.actors[0]->getX(), 400);
  game.step();  // 6000 ms: the growth, the cue and the creep, made in the pass
  std::size_t now = 0;
  // The beat has already sounded at steps 120, 240, 360 and 480, so the sounds are filtered by
  // their step. Step 600 is both the fifth beat and the 6000 ms of the creepers, which gives two.
  for (const auto& sound : game.sounds()) now += sound.step == 600 && sound.channel == 7 ? 1 : 0;
  EXPECT_EQ(now, 2u);  // the beat's and the creeper's
  game.step(200);
  EXPECT_EQ(s.actors[0]->realScaleX, 4);
  game.step(280);
  EXPECT_EQ(s.actors[0]->getX(), 400 - 192);
}

// ---- scene 185 ----

TEST(Level185, TheBeatSwaysTheRowsAndAfterTriggerOneTheOtherRowTheOtherWay) {
  // The beat first flips _Shift1 and then moves the rows by 16 times the new value: from 1 to -1,
  // so 100 becomes 84. Type 647 joins once trigger_1 has set the flag, and goes against it: with
  // _Shift1 back at 1 it moves from 250 to 234.
  Started s(185, {{600, 100, 40}, {645, 150, 40}, {649, 200, 40}, {647, 250, 40}});
  Game& game = *s.game;
  auto& script = game.sceneScript<scripts::SceneEvents_185>();
  EXPECT_EQ(script._Shift1, 1);
  game.step(120);
  EXPECT_EQ(script._Shift1, -1);
  game.step(15);
  EXPECT_EQ(s.actors[0]->getX(), 84);
  EXPECT_EQ(s.actors[2]->getX(), 184);
  EXPECT_EQ(s.actors[3]->getX(), 250);
  game.sendToScene("trigger_1");
  EXPECT_TRUE(script._Trigger1);
  game.step(120);
  EXPECT_EQ(script._Shift1, 1);
  EXPECT_EQ(s.actors[0]->getX(), 100);
  EXPECT_EQ(s.actors[3]->getX(), 234);
  game.step(120);
  EXPECT_EQ(s.actors[3]->getX(), 250);
}

TEST(Level185, TheTriggersLowerSlideAndTheKeyRunsAway) {
  runNet(185, {"trigger_2", {651, 100, 40}, 0, 16, 20});
  runNet(185, {"trigger_2", {653, 100, 40}, -16, 0, 20});
  // The 72 pixels are there after a single step, so this is a jump and not a slide like the two
  // rows above.
  runNet(185, {"trigger_keys_1", {883, 100, 40}, 0, 72, 1});
  Started s(185, {{1119, 40, 40}});
  s.game->sendToScene("trigger_keys_2");
  // 560 steps at 75 a second: the last at 7453 ms.
  s.game->step(745);
  // The last of the 560 moves falls at 559 / 75 s, between the steps at 7450 and 7460 ms. So one
  // pixel is missing here and the next step adds it.
  EXPECT_EQ(s.actors[0]->getX(), 40 + 559);
  s.game->step();
  EXPECT_EQ(s.actors[0]->getX(), 40 + 560);
}

// ---- scene 186 ----

TEST(Level186, EachTriggerShiftsTheNextOneAndTheKeyedPieces) {
  // Pieces of type 661 are chosen by their x, and several rows test that key. At 79 the piece
  // moves with trigger_1, while at 80 it does not. The one at 256 is lowered by trigger_3 and
  // raised by trigger_4. The 40 steps end before the second cue that trigger_4 sounds after a
  // second.
  const Net cases[] = {
      {"trigger_1", {604, 100, 100}, 17, 0, 40},  {"trigger_1", {661, 79, 100}, 17, 0, 40},
      {"trigger_1", {661, 80, 100}, 0, 0, 40},    {"trigger_2", {615, 100, 100}, -17, 0, 40},
      {"trigger_2", {661, 433, 100}, -17, 0, 40}, {"trigger_3", {617, 100, 100}, 0, 17, 40},
      {"trigger_3", {661, 256, 100}, 0, 17, 40},  {"trigger_4", {661, 256, 100}, 0, -17, 40},
      {"trigger_4", {609, 100, 100}, 0, 17, 40},  {"trigger_5", {598, 300, 100}, -128, 0, 260},
  };
  for (const Net& c : cases) runNet(186, c);
  Started s(186, {{617, 100, 100}});
  s.game->sendToScene("trigger_3");
  s.game->step();
  EXPECT_EQ(s.actors[0]->realScaleX, 3);
}

// Both hero types are placed, and the scene's hero is the 911 at index 3, not the 590. The delayed
// part of trigger_4 starts at step 100 with a cue, and moves the 665 and the 661 at x 144 down by
// 17 pixels.
TEST(Level186, ASecondAfterTriggerFourTheLastTriggerAndThePieceAt144Sink) {
  Started s(186, {{590, 24, 100}, {665, 100, 100}, {661, 144, 100}, {911, 300, 20}});
  Game& game = *s.game;
  EXPECT_EQ(game.sceneScript<scripts::SceneEvents_186>()._Hero.get(), s.actors[3]);
  game.sendToScene("trigger_4");
  game.step(99);
  EXPECT_EQ(s.actors[1]->getY(), 100);
  game.step();
  EXPECT_EQ(game.soundsOn(7), (std::vector<std::int32_t>{731, 731}));
  game.step(40);
  EXPECT_EQ(s.actors[1]->getY(), 117);
  EXPECT_EQ(s.actors[2]->getY(), 117);
}

// ---- scene 187 ----

TEST(Level187, TheBeatCyclesTheUpperAndLowerRowsAndNotesTheUpperRowsWay) {
  // The first beat lowers the rows at 64 and 144 by 16 and the second raises them again. _SpikesUp
  // records the direction just taken, which the middle row follows once trigger_2 has fired.
  Started s(187, {{609, 100, 64}, {609, 120, 144}, {609, 140, 100}});
  Game& game = *s.game;
  auto& script = game.sceneScript<scripts::SceneEvents_187>();
  game.step(135);
  EXPECT_EQ(s.actors[0]->getY(), 80);
  EXPECT_EQ(s.actors[1]->getY(), 160);
  EXPECT_EQ(s.actors[2]->getY(), 100);
  EXPECT_FALSE(script._SpikesUp);
  game.step(120);
  EXPECT_EQ(s.actors[0]->getY(), 64);
  EXPECT_EQ(s.actors[1]->getY(), 144);
  EXPECT_TRUE(script._SpikesUp);
}

TEST(Level187, AfterTriggerTwoTheMiddleRowFollowsTheUpperRow) {
  Started s(187, {{609, 100, 64}, {609, 120, 128}, {609, 240, 160}, {609, 256, 143}, {609, 272, 160}, {645, 40, 100}});
  Game& game = *s.game;
  game.sendToScene("trigger_2");
  // The lower spikes at x 240 and 256 are sent away; the one at 272 stays.
  EXPECT_EQ(s.actors[2]->getX(), 1000);
  // This piece shares x 256 with a spike that is sent away but stands at 143, not 160, so x alone
  // does not decide.
  EXPECT_EQ(s.actors[3]->getX(), 256);
  EXPECT_EQ(s.actors[4]->getX(), 272);
  game.step(120);  // the beat: the upper row goes down, and with it the middle one
  game.step(15);
  // The middle row travels 15 pixels, from 128 to 143, and not 16. The piece that began at 143 is
  // already at the lower end and stays there on the way down, then both rise to 128 together.
  EXPECT_EQ(s.actors[1]->getY(), 143);
  EXPECT_EQ(s.actors[3]->getY(), 143);
  game.step(120);  // the upper row goes up, and the middle one with it
  EXPECT_EQ(s.actors[1]->getY(), 128);
  EXPECT_EQ(s.actors[3]->getY(), 128);
  EXPECT_EQ(s.actors[5]->getY(), 84);
}

TEST(Level187, TriggerThreeSlidesTheColumnAt400AndTheBlocks) {
  // Only the height differs between this row and the next, so the pair shows that the column at x
  // 400 is not moved as a whole.
  runNet(187, {"trigger_3", {609, 400, 144}, 16, 0, 40});
  runNet(187, {"trigger_3", {609, 400, 128}, 0, 0, 40});
  runNet(187, {"trigger_3", {647, 100, 40}, 16, 0, 40});
  runNet(187, {"trigger_1", {600, 100, 40}, -16, 0, 40});
}

// ---- scene 188 ----

struct Level188 {
  // Members are initialised in the order they are declared, so the level must stand before the
  // hero, whose initialiser places it into that level.
  Level l{188};
  Placement hero = l.place(911, 24, 100);
  std::vector<Placement> buttons, triggers;
  Level188() {
    const std::int32_t types[] = {615, 617, 665, 667, 673};
    for (int i = 0; i < 5; ++i) {
      // The five buttons share x 200 and differ in height: 32, 16, 0, -16 and -32. The scene tells
      // them apart by that height, so index i here is the scene's button i + 1.
      buttons.push_back(l.place(661, 200, 32 - 16 * i));
      // The triggers start well away from the buttons, at y 200, so finding them on the buttons
      // after a step proves that the scene moved them there.
      triggers.push_back(l.place(types[i], 40 * i, 200));
    }
  }
};

// One step is enough for each trigger to take over both the place and the scale of its button. The
// tall block and the bar are extra pieces that init scales by other factors.
TEST(Level188, InitFindsTheButtonsByHeightAndTheTriggersRideOnThem) {
  Level188 level;
  const Placement tall = level.l.place(600, 40, 40), bar = level.l.place(645, 438, 100);
  auto game = level.l.start();
  auto& script = game->sceneScript<scripts::SceneEvents_188>();
  const scripts::ActorRef fields[] = {script._Button1, script._Button2, script._Button3, script._Button4,
                                      script._Button5};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(fields[i].get(), game->actor(level.buttons[i]));
  game->step();
  EXPECT_EQ(game->actor(tall)->realScaleY, 11);
  EXPECT_EQ(game->actor(bar)->realScaleX, 0.25);
  for (int i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(game->actor(level.buttons[i])->realScaleX, 0.95);
    EXPECT_DOUBLE_EQ(game->actor(level.triggers[i])->realScaleX, 0.95);
    EXPECT_EQ(game->actor(level.triggers[i])->getX(), 200);
    EXPECT_EQ(game->actor(level.triggers[i])->getY(), 32 - 16 * i);
  }
}

// The first button slides 16 pixels left within 15 steps and gets its full scale one step later,
// and its trigger copies the scale in that same step. At step 50 the piece 647 is sent to x 1000.
// Once the first button reaches y 160 the sinking stops for the last button too, and the trigger
// of that one is still level with it.
TEST(Level188, TriggerOneSetsTheButtonsSinkingUntilTheFirstIsAt160) {
  Level188 level;
  const Placement vanishing = level.l.place(647, 300, 40);
  auto game = level.l.start();
  Actor& first = *game->actor(level.buttons[0]);
  game->sendToScene("trigger_1");
  EXPECT_EQ(first.getYVelocity(), 1);
  game->step(15);
  EXPECT_EQ(first.getX(), 184);
  EXPECT_DOUBLE_EQ(first.realScaleX, 0.95);
  game->step();
  EXPECT_EQ(first.realScaleX, 1);
  EXPECT_EQ(game->actor(level.triggers[0])->realScaleX, 1);
  game->step(34);
  EXPECT_EQ(game->actor(vanishing)->getX(), 1000);
  // At 10 pixels a second the first button takes 12.8 s from 32 to 160.
  for (int i = 0; i < 1400 && first.getYVelocity() != 0; ++i) game->step();
  // The loop leaves when the velocity drops to 0, and its limit of 1400 steps keeps a button that
  // never stops from hanging the test. The exact 160 shows that no overshoot remains.
  EXPECT_EQ(first.getY(), 160);
  EXPECT_EQ(game->actor(level.buttons[4])->getYVelocity(), 0);
  EXPECT_EQ(game->actor(level.triggers[4])->getY(), game->actor(level.buttons[4])->getY());
}

// `bar` is the x of the 645 that rises, `next` a zero-based index into the buttons, and `by` the
// slide of that button, which alternates right and left. So trigger_3 raises the bar at 438 and
// moves the second button from 200 to 216. The bar at 409 belongs to none of these triggers and
// must stay.
TEST(Level188, EachPressRaisesItsBarAndSlidesTheNextButton) {
  const struct {
    const char* trigger;
    double bar;
    int next;
    double by;
  } cases[] = {
      {"trigger_3", 438, 1, 16}, {"trigger_4", 431, 2, -16}, {"trigger_5", 424, 3, 16}, {"trigger_6", 417, 4, -16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trigger);
    Level188 level;
    const Placement bar = level.l.place(645, static_cast<std::int32_t>(c.bar), 100),
                    other = level.l.place(645, 409, 100);
    auto game = level.l.start();
    game->sendToScene(c.trigger);
    game->step(15);
    EXPECT_EQ(game->actor(bar)->getY(), 84);
    EXPECT_EQ(game->actor(other)->getY(), 100);
    EXPECT_EQ(game->actor(level.buttons[c.next])->getX(), 200 + c.by);
    game->step();
    EXPECT_EQ(game->actor(level.buttons[c.next])->realScaleX, 1);
    EXPECT_EQ(game->actor(level.triggers[c.next])->realScaleX, 1);
    EXPECT_EQ(game->actor(level.triggers[c.next])->getX(), 200 + c.by);
  }
}

// The button is first at 200 - 16 = 184. The second part begins at step 150 with its own cue,
// carries it 32 to the right to 216 and mirrors it on both axes.
TEST(Level188, TheLastButtonComesBack32AndTurnsOverAfterTriggerSix) {
  Level188 level;
  auto game = level.l.start();
  Actor& last = *game->actor(level.buttons[4]);
  game->sendToScene("trigger_6");
  game->step(149);
  EXPECT_EQ(last.getX(), 184);
  game->step();
  EXPECT_EQ(game->soundsOn(7), (std::vector<std::int32_t>{731, 731}));
  game->step(45);
  EXPECT_EQ(last.getX(), 216);
  EXPECT_EQ(last.realScaleX, -1);
  EXPECT_EQ(last.realScaleY, -1);
}

TEST(Level188, TriggersTwoAndSevenRaiseTheirPiecesAndAMissingButtonIsPassedOver) {
  runNet(188, {"trigger_2", {609, 100, 48}, 0, -16, 20});
  runNet(188, {"trigger_2", {609, 100, 47}, 0, 0, 20});
  runNet(188, {"trigger_7", {645, 410, 100}, 0, -16, 20});
  // No 661 is placed, so the scene finds no button. The triggers that would move them must raise
  // no error, and the 615 with nothing to ride on keeps its place.
  Started s(188, {{615, 40, 40}});
  s.game->sendToScene("trigger_1");
  s.game->sendToScene("trigger_3");
  s.game->step(200);
  EXPECT_EQ(s.actors[0]->getX(), 40);
  gamekit::expectNoErrors(*s.game);
}

// ---- scene 189 ----

TEST(Level189, TheHazardsTurnAndSwellAndWalkTheirPathWhileTheHeroLives) {
  // The hero is removed after trigger_1 but before the 1000 ms mark. The second cue and the first
  // 192 pixels come in both runs, so that part does not ask for the hero. The later legs do: with
  // it the hazard ends at 40 + 192 - 384 + 160 = 8 after four more cues, without it at 232.
  for (bool alive : {true, false}) {
    SCOPED_TRACE(alive ? "hero alive" : "hero gone");
    Started s(189, {{911, 24, 20}, {684, 40, 200}, {598, 300, 100}});
    Game& game = *s.game;
    Actor& hazard = *s.actors[1];
    game.step(49);
    EXPECT_NE(hazard.getAnimation(), "B");
    game.step();
    EXPECT_EQ(hazard.getAnimation(), "B");
    game.step();
    EXPECT_DOUBLE_EQ(hazard.realScaleX, 1.4);
    game.sendToScene("trigger_1");
    EXPECT_EQ(levelkit::xs(game, *s.actors[2], 43), seriesTimeline(64, 150, 43, 300, -1));
    if (!alive) Script::recycleActor(s.actors[0]);
    game.step(57);  // 1000 ms: t0
    EXPECT_EQ(game.soundsOn(7), (std::vector<std::int32_t>{731, 731}));
    game.step(200);
    EXPECT_EQ(hazard.getX(), 40 + 192);
    EXPECT_DOUBLE_EQ(hazard.realScaleX, 2.5);
    game.step(1300);  // past the last leg
    EXPECT_EQ(hazard.getX(), alive ? 40 + 192 - 384 + 160 : 232);
    EXPECT_EQ(hazard.getY(), 200);
    EXPECT_EQ(game.soundsOn(7).size(), alive ? 6u : 2u);
  }
}

// The start is at step 100, and the wait of 275 steps already counts that step's own pass, so the
// leg begins at 100 + 275 - 1 = 374. Step 373 is the last one at the old height.
TEST(Level189, TheFirstLegStartsAt2750MsAfterTheHazardsStart) {
  Started s(189, {{911, 24, 20}, {684, 40, 200}});
  Game& game = *s.game;
  game.sendToScene("trigger_1");
  game.step(100 + 273);
  EXPECT_EQ(s.actors[1]->getY(), 200);
  game.step();  // the leg's first two steps, made in its pass
  EXPECT_EQ(s.actors[1]->getY(), 198);
}

// ---- scene 190 ----

const homing::Row kHoming180to191[] = {
    {190, "at x 96 at speed 5", 911, "_Bullet", 96, 5, true, 4},
    {190, "further right", 911, "_Bullet", 300, 5, true, 4},
    {190, "one pixel short", 911, "_Bullet", 95, 5, false, 4},
    {190, "not at speed 5", 911, "_Bullet", 300, 4.5, false, 4},
    {190, "with the hero gone", 911, "_Bullet", 300, 5, false, 4, false},
};
// The LevelHoming tests themselves are not defined here; this runs them over the rows above. The
// rows fix the limits: x 96 is enough and 95 is not, and a speed of 4.5 does not count even far to
// the right.
INSTANTIATE_TEST_SUITE_P(Scenes180to191, LevelHoming, ::testing::ValuesIn(kHoming180to191), homing::rowName);

// The first four markers stand at the x values that init looks for, and the fifth at 200 is the
// control that keeps scale 1. Type 653 is put in group 11 before the start, so that its actor is
// found as a member of the group.
TEST(Level190, InitShrinksTheMarkersAndTheGroupAndSizesTheFirstTrigger) {
  Level l(190);
  l.scene().actorType(653).group(11);
  const Placement member = l.place(653, 40, 40), first = l.place(602, 80, 40);
  std::vector<Placement> markers;
  for (std::int32_t x : {192, 256, 320, 384, 200}) markers.push_back(l.place(661, x, 100));
  auto game = l.start();
  game->step(2);
  EXPECT_DOUBLE_EQ(game->actor(member)->realScaleX, 0.9);
  EXPECT_EQ(game->actor(first)->realScaleX, 1);
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(game->actor(markers[i])->realScaleX, 0.9);
  EXPECT_EQ(game->actor(markers[4])->realScaleX, 1);
}

// The pieces come in pairs of a trigger and its 661 marker, which move together. The marker also
// regains scale 1. The part of trigger_2 that lowers the 617 comes a second later, so 99 + 16
// steps cover both its slides. The two doors at the end differ by one pixel, and the one at -31
// must not move.
TEST(Level190, TheButtonsRevealTheNextAndFourPushesBringTheDoorInFromTheLeft) {
  Started s(190, {{604, 100, 100},
                  {661, 192, 100},
                  {615, 200, 60},
                  {661, 256, 60},
                  {617, 300, 100},
                  {661, 320, 100},
                  {665, 380, 100},
                  {661, 384, 100},
                  {598, -32, 100},
                  {598, -31, 150}});
  Game& game = *s.game;
  auto& script = game.sceneScript<scripts::SceneEvents_190>();
  game.step();
  game.sendToScene("trigger_1");
  EXPECT_EQ(levelkit::xs(game, *s.actors[0], 15), seriesTimeline(16, 150, 15, 100, 1));
  EXPECT_EQ(s.actors[1]->getX(), 208);
  EXPECT_EQ(s.actors[1]->realScaleX, 1);
  game.sendToScene("trigger_2");
  game.step(99);
  EXPECT_EQ(s.actors[2]->getX(), 184);
  EXPECT_EQ(s.actors[3]->getX(), 240);
  game.step(16);
  EXPECT_EQ(s.actors[4]->getY(), 116);
  EXPECT_EQ(s.actors[5]->getY(), 116);
  game.sendToScene("trigger_4");
  game.step(16);
  EXPECT_EQ(s.actors[6]->getX(), 396);
  EXPECT_EQ(s.actors[7]->getX(), 400);
  EXPECT_EQ(script._ButtonsPushed, 3);
  EXPECT_EQ(s.actors[8]->getX(), -32);
  game.sendToScene("trigger_5");
  game.step();
  // The count is taken one step after the fourth push, with the door's cue already in it, so an
  // update that sounded the cue again would raise it. The door then ends 96 pixels in, at 64.
  const std::size_t sounds = game.soundsOn(7).size();
  game.step(95);
  EXPECT_EQ(s.actors[8]->getX(), 64);
  EXPECT_EQ(s.actors[9]->getX(), -31);
  // The door's cue once: its first step leaves x -32 before the next check.
  EXPECT_EQ(game.soundsOn(7).size(), sounds);
}

// No step runs between the last two triggers, so the count goes from 3 to 5 before an update can
// look at it. The door waits for exactly 4, not for 4 or more.
TEST(Level190, APushCountThatSkipsFourLeavesTheDoorOut) {
  Started s(190, {{598, -32, 100}});
  Game& game = *s.game;
  for (const char* t : {"trigger_1", "trigger_2", "trigger_4"}) game.sendToScene(t);
  game.sendToScene("trigger_5");
  game.sendToScene("trigger_5");
  game.step(200);
  EXPECT_EQ(s.actors[0]->getX(), -32);
}

// The sequence is: cue at the trigger, volley at step 75, turret up 16 pixels, bullet at step 75 +
// 50 - 1 = 124, turret down again. The bullet leaves at speed 5, the speed the homing rows above
// require, and is kept in _Bullet, the field they name.
TEST(Level190, TheVolleyRaisesTheTurretFiresAHomingBulletAndLowersItAgain) {
  Started s(190, {{871, 40, 120}});
  Game& game = *s.game;
  auto& script = game.sceneScript<scripts::SceneEvents_190>();
  game.sendToScene("trigger_2");
  game.step(75);  // 750 ms: the volley
  EXPECT_EQ(game.soundsOn(7), (std::vector<std::int32_t>{731, 731}));
  game.step(48);
  EXPECT_EQ(s.actors[0]->getY(), 104);
  EXPECT_TRUE(game.actorsOfType(869).empty());
  game.step();  // 500 ms after the volley, counted down in its pass
  ASSERT_EQ(game.actorsOfType(869).size(), 1u);
  Actor& bullet = game.first(869);
  EXPECT_EQ(script._Bullet.get(), &bullet);
  EXPECT_EQ(bullet.getXVelocity(), 5);
  EXPECT_EQ(bullet.getY(), 104);
  EXPECT_EQ(bullet.getLayerID(), s.actors[0]->getLayerID());
  // A body can carry several fixtures, so the whole list is walked: each one must have the ID of
  // group 12, or part of the bullet would still count as another group.
  for (auto* f = bullet.getBody()->getFixtureList(); f; f = f->getNext())
    EXPECT_EQ(f->groupID, Script::getActorGroup(12)->ID);
  EXPECT_EQ(game.soundsOn(7), (std::vector<std::int32_t>{731, 731, 731, 890}));
  game.step(80);
  EXPECT_EQ(s.actors[0]->getY(), 120);
}

// The cue and one shake come either way, but the shake is twice as strong with a live hero, and
// the three jetpack bounds change only then. The count of pushed buttons stays 0, so trigger_3 is
// not one of the four pushes that bring in the door.
TEST(Level190, TriggerThreeShakesAndWithALiveHeroBrakesTheJetpack) {
  for (bool alive : {true, false}) {
    SCOPED_TRACE(alive ? "hero alive" : "hero gone");
    Level l(190);
    const Placement hero = l.place(911, 24, 100);
    withJetpack(l);
    auto game = l.start();
    // The reference is taken while the hero is alive, because the values are read after it has
    // been recycled.
    auto& jetpack = game->script<scripts::LevelKitJetpack>(*game->actor(hero));
    if (!alive) Script::recycleActor(game->actor(hero));
    game->sendToScene("trigger_3");
    game->step();
    EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
    EXPECT_EQ(game->shakes().size(), 1u);
    EXPECT_EQ(game->shakes().back().intensity, alive ? 0.005 : 0.0025);
    EXPECT_EQ(jetpack._MaximumRunningSpeed, alive ? 0.75 : 6);
    EXPECT_EQ(jetpack._MaxUpwardSpeed, alive ? 0.75 : -10);
    EXPECT_EQ(jetpack._MaxFallingSpeed, alive ? 0 : 8);
    EXPECT_EQ(game->sceneScript<scripts::SceneEvents_190>()._ButtonsPushed, 0);
    gamekit::expectNoErrors(*game);
  }
}

// ---- scene 191 ----

TEST(Level191, InitCentresTheCameraOnTheHeroThenHandsItToTheHerosCamera) {
  // The camera's x is half the scene width, 432 / 2 = 216, although the hero stands at 24, while
  // its y is the hero's own 600.
  Level l(191);
  l.scene().size(432, 832);
  const Placement hero = l.place(911, 24, 600);
  withJetpack(l);
  auto game = l.start();
  Actor& h = *game->actor(hero);
  // The behaviour is switched off by hand so that the scene's switching it on at step 100 can be
  // seen. Gravity is ignored so that the hero is still at y 600 when the camera is compared with
  // it.
  h.disableBehavior(scripts::CAMERA);
  h.setIgnoreGravity(true);
  game->step(10);
  EXPECT_DOUBLE_EQ(game->scene().camera->realX, 216);
  EXPECT_DOUBLE_EQ(game->scene().camera->realY, 600);
  game->step(89);
  EXPECT_FALSE(h.isBehaviorEnabled(scripts::CAMERA));
  game->step();
  EXPECT_TRUE(h.isBehaviorEnabled(scripts::CAMERA));
}

// The hazards are scaled by their height: 560 gives 2, 304 gives 0.9, and 200 matches neither and
// keeps 1. The last two actors are checked in screen coordinates, which do not depend on where
// they were placed.
TEST(Level191, InitScalesTheHazardsAndBlocksAndTheHudActorsKeepTheirPlaces) {
  Started s(191, {{684, 100, 560},
                  {684, 140, 304},
                  {684, 180, 200},
                  {647, 40, 40},
                  {649, 80, 40},
                  {1067, 300, 100},
                  {768, 340, 100}});
  Game& game = *s.game;
  game.step();
  EXPECT_EQ(s.actors[0]->realScaleX, 2);
  EXPECT_DOUBLE_EQ(s.actors[1]->realScaleX, 0.9);
  EXPECT_EQ(s.actors[2]->realScaleX, 1);
  EXPECT_EQ(s.actors[3]->realScaleX, 2);
  EXPECT_EQ(s.actors[4]->realScaleY, 1);
  EXPECT_EQ(s.actors[5]->getScreenX(), 12);
  EXPECT_EQ(s.actors[5]->getScreenY(), 12);
  EXPECT_EQ(s.actors[6]->getScreenY(), -1);
  // At 1100 ms the task puts 768 at 0, and the update handler of that step back at -1.
  game.step(110);
  EXPECT_EQ(s.actors[6]->getScreenY(), -1);
  EXPECT_EQ(s.actors[5]->getScreenY(), 12);
}

TEST(Level191, TheTriggersSlideAndRaiseTheirPieces) {
  const Net cases[] = {
      {"trigger_2", {609, 100, 784}, 0, -16, 20}, {"trigger_2", {609, 100, 783}, 0, 0, 20},
      {"trigger_3", {684, 100, 560}, 72, 0, 80},  {"trigger_3", {684, 300, 560}, -72, 0, 80},
      {"trigger_3", {684, 100, 561}, 0, 0, 80},   {"trigger_4", {647, 100, 100}, 33, 0, 40},
      {"trigger_4", {649, 100, 100}, -32, 0, 40}, {"trigger_4", {609, 432, 400}, 32, 0, 40},
      {"trigger_4", {609, 448, 400}, 32, 0, 40},  {"trigger_4", {609, 64, 336}, -32, 0, 40},
      {"trigger_4", {609, 80, 336}, -32, 0, 40},  {"trigger_4", {609, 80, 400}, 0, 0, 40},
      {"trigger_6", {651, 100, 100}, 16, 0, 20},  {"trigger_7", {653, 100, 100}, 16, 0, 20},
  };
  // The table pairs rows that differ in one coordinate to pin down what a trigger selects by. A
  // hazard at y 560 moves towards the middle from either side, but at 561 it stays. A 609 at x 80
  // moves left at y 336 and stays at y 400.
  for (const Net& c : cases) runNet(191, c);
}

// Index 0 is the turret of trigger_4 and index 1 that of trigger_5. The first slides from 48 to 80
// and fires at speed 12, the second from 32 to 80 and fires at speed 15, then returns to 32
// together with the block at index 2.
TEST(Level191, TheTurretsSlideOutAndFireWithDebrisAtTheirOwnTimes) {
  Started s(191, {{871, 48, 100}, {871, 32, 150}, {645, 200, 40}, {600, 300, 40}});
  Game& game = *s.game;
  game.sendToScene("trigger_4");
  game.step(150);  // 1500 ms: the second phase, made in the pass
  game.step(98);
  EXPECT_EQ(s.actors[0]->getX(), 80);
  EXPECT_EQ(s.actors[3]->getX(), 332);
  EXPECT_TRUE(game.actorsOfType(869).empty());
  game.step();  // 1000 ms on, counted down in the pass of 1500 ms: step 249
  ASSERT_EQ(game.actorsOfType(869).size(), 1u);
  EXPECT_EQ(game.first(869).getXVelocity(), 12);
  const auto debris = game.actorsOfType(873);
  ASSERT_EQ(debris.size(), 3u);
  // The debris starts at the turret's x after its slide, and its height is spread within 6 pixels
  // of the turret's, so the test checks a range and not a value.
  for (Actor* d : debris) {
    EXPECT_EQ(d->getX(), 80);
    EXPECT_GE(d->getY(), 100 - 6);
    EXPECT_LE(d->getY(), 100 + 6);
  }
  game.sendToScene("trigger_5");
  game.step(125);
  ASSERT_EQ(game.actorsOfType(869).size(), 2u);
  // The first bullet still exists, so the new one is the second of its type.
  EXPECT_EQ(game.actorsOfType(869)[1]->getXVelocity(), 15);
  EXPECT_EQ(s.actors[1]->getX(), 80);
  EXPECT_EQ(s.actors[2]->getX(), 248);
  game.step(175 + 48);
  EXPECT_EQ(s.actors[1]->getX(), 32);
  EXPECT_EQ(s.actors[2]->getX(), 200);
  EXPECT_EQ(game.soundsOn(7), (std::vector<std::int32_t>{731, 731, 890, 731, 890}));
}

// Growth reaches both hazards, but the rise is for the one at y 304, which climbs 256 pixels to
// 48. The one at 560 shows that the two effects choose their hazards separately.
TEST(Level191, ASecondAfterTriggerSixTheHazardsGrowAndTheOneAt304Rises) {
  Started s(191, {{684, 100, 304}, {684, 200, 560}});
  Game& game = *s.game;
  game.sendToScene("trigger_6");
  game.step(100);
  EXPECT_EQ(game.soundsOn(7), (std::vector<std::int32_t>{731, 731}));
  game.step(640);
  EXPECT_EQ(s.actors[0]->getY(), 304 - 256);
  EXPECT_EQ(s.actors[1]->getY(), 560);
  EXPECT_EQ(s.actors[0]->realScaleX, 4);
  EXPECT_EQ(s.actors[1]->realScaleX, 4);
}

}  // namespace
