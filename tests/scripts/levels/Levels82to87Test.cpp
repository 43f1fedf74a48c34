// Level scenes 82, 83, 85, 86 and 87 in the kit: each trigger fired as its trigger
// actor would, the trap's timeline asserted step by step.
#include <gtest/gtest.h>

#include "LevelKit.h"
#include "SeriesTimeline.h"
#include "TrapTable.h"
#include "scripts/levels/SceneEvents_82_to_87.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using levelkit::Level;
using scripts::Script;

// ---- the trap table (TrapTable.h): traps that only move pieces ----

const traptable::Trap kTraps[] = {
    // Every block 645 16 pixels left, 10 ms a pixel.
    {86, "trigger_3", {{645, 100, 50, 84, 50}, {645, 300, 170, 284, 170}}, 15, {731}},
};
// gtest makes one LevelTrap test for each row of kTraps and names it through trapName, so another
// trap that only moves pieces needs just another row in the table.
INSTANTIATE_TEST_SUITE_P(Levels82to87, LevelTrap, ::testing::ValuesIn(kTraps), traptable::trapName);

// ---- scene 82 ----

struct Level82 {
  // l has to stay the first member: members are initialised in declaration order, and the
  // initialisers of the placements below call l.place().
  Level l{82};
  gamekit::Placement hero = l.place(590, 100, 100), floor = l.place(600, 200, 192), door = l.place(598, 400, 168),
                     block = l.place(645, 300, 176);
  // Starts the scene with the pieces already placed and looks their actors up from the placements.
  // The hero ignores gravity so that the speeds asserted later are the ones the scene script gives
  // it.
  std::unique_ptr<Game> start() {
    l.withMovement();
    auto game = l.start();
    for (auto p : {hero, floor, door, block}) game->actor(p)->makeAlwaysSimulate();
    game->actor(hero)->setIgnoreGravity(true);
    return game;
  }
};

// One game runs through the whole test and its state builds up: a jump is tried with the trigger
// flag down, then with it up, then once more after gravity has turned. The order of the blocks
// decides what each press means.
TEST(Level82, AJumpAfterTriggerOneStopsTheFloorsAndTurnsGravityRight) {
  Level82 level;
  auto game = level.start();
  auto& s = game->sceneScript<scripts::SceneEvents_82>();
  Actor &hero = *game->actor(level.hero), &floor = *game->actor(level.floor);
  game->step(2);
  EXPECT_EQ(floor.realScaleX, 3);
  EXPECT_EQ(floor.realScaleY, 1);
  // Before trigger 1 a jump press does nothing.
  game->tap("P1jump");
  // Three steps also cover the delayed part, since the gravity change of a press that counts
  // arrives a step after the press.
  game->step(3);
  EXPECT_FALSE(s._HorizGravityEnabled);
  EXPECT_EQ(game->engine().content->gravityX, 0);

  game->sendToScene("trigger_1");
  EXPECT_TRUE(s._Trigger1);
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  EXPECT_EQ(floor.getYVelocity(), 3);
  // The door's body is static: a speed does not move it.
  EXPECT_EQ(game->actor(level.block)->getYVelocity(), -3);
  game->step(5);
  // Both jump controls in one step: one press. The drive starts in that step, the
  // gravity turns in the next.
  game->press("P0jump");
  game->press("P1jump");
  game->step();
  EXPECT_TRUE(s._HorizGravityEnabled);
  EXPECT_EQ(floor.getYVelocity(), 0);
  EXPECT_EQ(hero.getXVelocity(), 15);
  EXPECT_EQ(game->engine().content->gravityX, 0);
  game->step();
  EXPECT_EQ(game->engine().content->gravityX, 120);
  EXPECT_EQ(game->engine().content->gravityY, 0);
  // Close to minus pi / 2 but not equal to it: pi / 2 ends in 8966 where this ends in 8502, a
  // difference of about 4.6e-14. EXPECT_DOUBLE_EQ tolerates four units in the last place, about
  // 9e-16 here, so the literal cannot be swapped for a pi / 2 constant.
  EXPECT_DOUBLE_EQ(hero.getAngle(), -1.5707963267948502);
  EXPECT_EQ(levelkit::movement(*game, hero)._MaximumRunningSpeed, 30);
  // Every later press switches again: the velocities are reset to (15, 0).
  game->release("P0jump");
  game->release("P1jump");
  game->step();
  // 2 and 7 differ from the reset pair (15, 0), so a speed that was not reset would show. The 7 is
  // still there right after the tap and goes in the step that follows.
  hero.setXVelocity(2);
  hero.setYVelocity(7);
  game->tap("P0jump");
  EXPECT_EQ(hero.getYVelocity(), 7);
  game->step();
  EXPECT_EQ(hero.getXVelocity(), 15);
  EXPECT_EQ(hero.getYVelocity(), 0);
  gamekit::expectNoErrors(*game);
}

// The cap is a lower bound on the y speed: -45 is pulled to -30 in one step, while -29 lies inside
// the range and is kept.
TEST(Level82, TheRiseIsCappedAt30WhileTheBehaviourIsEnabled) {
  Level82 level;
  auto game = level.start();
  Actor& hero = *game->actor(level.hero);
  hero.setYVelocity(-45);
  game->step();
  EXPECT_EQ(hero.getYVelocity(), -30);
  hero.setYVelocity(-29);
  game->step();
  EXPECT_EQ(hero.getYVelocity(), -29);
  // The trigger is sent before the behaviour is disabled so that its flag is already up. Otherwise
  // the ignored jump would prove nothing, as a jump before trigger 1 has no effect in a running
  // scene either.
  game->sendToScene("trigger_1");
  Script::disableBehaviorForScene("SceneEvents_82");
  hero.setYVelocity(-45);
  game->tap("P1jump");
  game->step(2);
  EXPECT_EQ(hero.getYVelocity(), -45);
  EXPECT_FALSE(game->sceneScript<scripts::SceneEvents_82>()._HorizGravityEnabled);
  EXPECT_EQ(game->engine().content->gravityX, 0);
}

// ---- scene 83 ----

TEST(Level83, TheTriggersChainSinksAndPlantTheNextSender) {
  Level l(83);
  l.place(590, 24, 160);
  auto left = l.place(698, 144, 48), right = l.place(698, 352, 48);
  auto bridge = l.place(645, 160, 192);
  auto sw = l.place(661, 256, 112);
  auto off = l.place(661, 0, 112);
  auto wall = l.place(651, 336, 176);
  auto ledge = l.place(647, 80, 112);
  auto shifted = l.place(649, 384, 176);
  auto placed615 = l.place(615, 40, 40);
  auto game = l.start();
  auto& s = game->sceneScript<scripts::SceneEvents_83>();
  // The half is set on the running actor after the start. It puts this switch one unit beside the
  // 256 at which the other one stands, and the y of 112 asserted further down shows that trigger 1
  // then leaves it behind.
  game->actor(off)->setX(256.5);  // reads 257
  EXPECT_EQ(s._GravSpikeBlock1.get(), game->actor(left));
  EXPECT_EQ(s._GravSpikeBlock2.get(), game->actor(right));
  game->step(2);
  EXPECT_EQ(game->actor(ledge)->realScaleX, 3);
  EXPECT_EQ(game->actor(wall)->realScaleX, 3);

  game->sendToScene("trigger_1");
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  // 64 pixels at 5 ms a step: three in the first update step, then two each.
  EXPECT_EQ(levelkit::ys(*game, *game->actor(bridge), 32), levelkit::seriesTimeline(64, 200, 32, 192, 1));
  EXPECT_EQ(game->actor(sw)->getY(), 176);
  EXPECT_EQ(game->actor(off)->getY(), 112);
  // The 32 recorded steps and these 17 make 49, or 490 ms after the event: the last moment without
  // a sender.
  game->step(17);
  EXPECT_TRUE(game->actorsOfType(604).empty());
  game->step();  // 500 ms: the sender of trigger 2 on the sunk switch
  ASSERT_EQ(game->actorsOfType(604).size(), 1u);
  EXPECT_EQ(game->first(604).getX(), 256);
  EXPECT_EQ(game->first(604).getY(), 176);

  game->sendToScene("trigger_2");
  ASSERT_EQ(game->actorsOfType(615).size(), 2u);
  // The piece placed at (40, 40) has the same type, so the coordinates below confirm that back()
  // is the new one.
  Actor* made = game->actorsOfType(615).back();
  EXPECT_EQ(made->getX(), 288);
  EXPECT_EQ(made->getY(), 176);
  game->step(32);
  EXPECT_EQ(game->actor(wall)->getY(), 240);
  EXPECT_EQ(made->realScaleX, 3);
  EXPECT_EQ(game->actor(placed615)->realScaleX, 3);

  game->sendToScene("trigger_3");
  // No step is made between the event and the check, so the 64 pixels are one jump in position and
  // not a series of calls. The move is relative and repeatable: 384 to 448, then to 512.
  EXPECT_EQ(game->actor(shifted)->getX(), 448);
  game->sendToScene("trigger_3");
  EXPECT_EQ(game->actor(shifted)->getX(), 512);
  // soundsOn() holds the sounds of the whole run: one each for triggers 1 and 2, and two for the
  // repeated trigger 3.
  EXPECT_EQ(game->soundsOn(7).size(), 4u);
  gamekit::expectNoErrors(*game);
}

TEST(Level83, TheRiseIsCappedAt30AndAFallIsLeftAlone) {
  Level l(83);
  auto heroAt = l.place(590, 100, 100);
  auto game = l.start();
  Actor& hero = *game->actor(heroAt);
  hero.setIgnoreGravity(true);
  hero.setYVelocity(-31);
  game->step();
  EXPECT_EQ(hero.getYVelocity(), -30);
  // Falling is left alone.
  hero.setYVelocity(12);
  game->step();
  EXPECT_EQ(hero.getYVelocity(), 12);
}

// ---- scene 85 ----

struct Level85 {
  // Declared ahead of the placements, which call it during initialisation. The two saws share type
  // 684 and y 160 and differ only in x, which lets the tests tell the one bound to _Saw1 from the
  // other.
  Level l{85};
  gamekit::Placement hero = l.place(590, 24, 160), saw = l.place(684, 496, 160), other = l.place(684, 300, 160),
                     floor = l.place(600, 100, 192), block = l.place(645, 200, 192);
};

TEST(Level85, TheSawRolls392PixelsAndDropsOnlyAfterTriggerThree) {
  // The rounds differ only in whether trigger 3 follows trigger 2. The roll is expected to be the
  // same in both, and just the final y differs: 160, or 160 + 48 = 208.
  for (bool third : {false, true}) {
    SCOPED_TRACE(third ? "with trigger 3" : "without trigger 3");
    Level85 level;
    auto game = level.l.start();
    auto& s = game->sceneScript<scripts::SceneEvents_85>();
    Actor& saw = *game->actor(level.saw);
    EXPECT_EQ(s._Saw1.get(), &saw);
    game->step(2);
    EXPECT_EQ(saw.realScaleX, 3);
    EXPECT_EQ(game->actor(level.other)->realScaleX, 1);
    game->sendToScene("trigger_2");
    if (third) game->sendToScene("trigger_3");
    // 149 steps are 1490 ms, one step short of the start of the roll.
    game->step(149);
    EXPECT_EQ(saw.getX(), 496);
    EXPECT_TRUE(game->soundsOn(10).empty());
    // 1500 ms: the sound and the roll, whose calls were made in the task pass and so
    // count down in it (0 and 6 ms run at once).
    EXPECT_EQ(levelkit::xs(*game, saw, 262), levelkit::seriesTimeline(392, 150, 262, 496, -1));
    // 4000 ms: the sound again, and the drop when trigger 3 came.
    EXPECT_EQ(game->soundsOn(10), (std::vector<std::int32_t>{741, 741}));
    game->step(200);
    EXPECT_EQ(saw.getX(), 104);
    EXPECT_EQ(saw.getY(), third ? 208 : 160);
    gamekit::expectNoErrors(*game);
  }
}

TEST(Level85, TriggersOneAndThreeSlideTheirPiecesAndTheSawStepsFollowSaw1) {
  Level85 level;
  auto game = level.l.start();
  auto& s = game->sceneScript<scripts::SceneEvents_85>();
  game->sendToScene("trigger_1");
  // The calls are 10 ms apart. The first step runs those of 0 and 10 ms, and the last, at 630 ms,
  // falls in step 63.
  EXPECT_EQ(levelkit::xs(*game, *game->actor(level.floor), 63), levelkit::seriesTimeline(64, 100, 63, 100, 1));
  EXPECT_FALSE(s._Trigger3);
  game->sendToScene("trigger_3");
  EXPECT_TRUE(s._Trigger3);
  game->step(63);
  EXPECT_EQ(game->actor(level.block)->getX(), 264);
  EXPECT_EQ(game->soundsOn(7), (std::vector<std::int32_t>{731, 731}));
  // The roll reads Saw_1 at each step: switched to the other saw, that one moves.
  game->sendToScene("trigger_2");
  game->step(150);
  s._Saw1 = game->actor(level.other);
  game->step(300);
  // The first saw has to stop short of 104, where a complete roll would have taken it.
  EXPECT_LT(game->actor(level.other)->getX(), 300);
  EXPECT_GT(game->actor(level.saw)->getX(), 104);
}

TEST(Level85, AJumpTurnsGravityOnlyWhenTheDataSetsTriggerOne) {
  for (bool trigger1 : {false, true}) {
    Level85 level;
    level.l.withMovement();
    auto game = level.l.start();
    auto& s = game->sceneScript<scripts::SceneEvents_85>();
    // As the data would set it; nothing in the class does.
    s._Trigger1 = trigger1;
    Actor& hero = *game->actor(level.hero);
    hero.setIgnoreGravity(true);
    // "P0jump" is not read.
    game->tap("P0jump");
    // In the round with _Trigger1 set, the trigger no longer holds a jump back, so the flag stays
    // false only because of the control that was tapped. In scene 82 the same control does count.
    game->step(2);
    EXPECT_FALSE(s._HorizGravityEnabled);
    game->tap("P1jump");
    EXPECT_EQ(s._HorizGravityEnabled, trigger1);
    game->step();
    EXPECT_EQ(game->engine().content->gravityX, trigger1 ? 120 : 0);
    if (trigger1) {
      EXPECT_DOUBLE_EQ(hero.getAngle(), -1.5707963267948502);
      EXPECT_EQ(hero.getXVelocity(), 15);
      EXPECT_EQ(levelkit::movement(*game, hero)._MaximumRunningSpeed, 30);
    }
    gamekit::expectNoErrors(*game);
  }
}

TEST(Level85, WithoutSaw1EachRollStepIsALoggedError) {
  Level l(85);
  l.place(590, 24, 160);
  l.place(684, 300, 160);
  auto game = l.start();
  game->sendToScene("trigger_2");
  // 160 steps reach 100 ms into the roll, enough for several failing calls. The sound at 1500 ms
  // still plays without the saw, and the one at 4000 ms lies beyond the run, hence a single 741.
  game->step(160);
  EXPECT_GT(game->errorsContaining("Null Object Reference"), 0u);
  EXPECT_EQ(game->soundsOn(10), std::vector<std::int32_t>{741});
}

// ---- scene 86 ----

TEST(Level86, FloorsStretchByTheirSpotAndTheHeroesLoseTheirSlowDownAfter100Ms) {
  Level l(86);
  auto h1 = l.place(590, 24, 100), h2 = l.place(590, 60, 100);
  // Two rows share x 256 but get 25 at y 160 and 1 at y 100, so the width depends on both
  // coordinates.
  struct Row {
    double x, y, scale;
  } rows[] = {{256, 160, 25}, {256, 100, 1}, {160, 40, 9}, {336, 0, 11}, {100, 100, 1}};
  std::vector<gamekit::Placement> floors;
  for (const Row& r : rows)
    floors.push_back(l.place(600, static_cast<std::int32_t>(r.x), static_cast<std::int32_t>(r.y)));
  l.withMovement();
  auto game = l.start();
  auto& s = game->sceneScript<scripts::SceneEvents_86>();
  // With two heroes placed, the script's reference holds the later one. The flag is still cleared
  // on both, so the clearing cannot go through _Hero alone.
  EXPECT_EQ(s._Hero.get(), game->actor(h2));
  for (auto h : {h1, h2}) levelkit::movement(*game, *game->actor(h))._SlowDownWhileInAir = true;
  game->step(9);
  EXPECT_TRUE(levelkit::movement(*game, *game->actor(h1))._SlowDownWhileInAir);
  game->step();
  for (auto h : {h1, h2}) EXPECT_FALSE(levelkit::movement(*game, *game->actor(h))._SlowDownWhileInAir);
  for (std::size_t i = 0; i < floors.size(); ++i) {
    EXPECT_EQ(game->actor(floors[i])->realScaleX, rows[i].scale) << rows[i].x << ", " << rows[i].y;
    EXPECT_EQ(game->actor(floors[i])->realScaleY, 1);
  }
  gamekit::expectNoErrors(*game);
}

TEST(Level86, EachTriggerRaisesTheSpikesAtItsSpot) {
  struct Case {
    const char* trigger;
    double x, y;
    std::int32_t sound;
  } cases[] = {{"trigger_1", 256, 160, 732},
               {"trigger_2", 288, 112, 732},
               {"trigger_4", 96, 112, 732},
               {"trigger_4", 96, 112.4, 732}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.trigger) + " at " + std::to_string(c.y));
    Level l(86);
    // The twin shares the first one's spot and has to rise with it, so the search may not end at
    // the first match. The third reads one lower and has to stay.
    auto spikes = l.place(609, 0, 0), twin = l.place(609, 0, 0), beside = l.place(609, 0, 0);
    auto game = l.start();
    game->actor(spikes)->setY(c.y);
    game->actor(spikes)->setX(c.x);
    game->actor(twin)->setX(c.x);
    game->actor(twin)->setY(c.y);
    game->actor(beside)->setX(c.x);
    game->actor(beside)->setY(c.y + 0.6);  // reads one lower
    // Rounds as the positions read: 112.4 gives floor(112.9) = 112 and matches the spot, while its
    // neighbour at 113.0 gives 113 and does not.
    const double y0 = std::floor(c.y + 0.5);
    game->sendToScene(c.trigger);
    EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{c.sound});
    // Two pixels in the first step (0 and 10 ms), then one a step.
    EXPECT_EQ(levelkit::ys(*game, *game->actor(spikes), 16),
              (std::vector<double>{y0 - 2, y0 - 3, y0 - 4, y0 - 5, y0 - 6, y0 - 7, y0 - 8, y0 - 9, y0 - 10, y0 - 11,
                                   y0 - 12, y0 - 13, y0 - 14, y0 - 15, y0 - 16, y0 - 16}));
    EXPECT_EQ(game->actor(twin)->getY(), y0 - 16);
    EXPECT_EQ(game->actor(beside)->getY(), y0 + 1);
  }
}

// ---- scene 87 ----

TEST(Level87, TriggerOneRaisesTheFloorsAndTheLowSpikes96Pixels) {
  Level l(87);
  auto floor = l.place(600, 100, 272), low = l.place(609, 200, 0), edge = l.place(609, 240, 0),
       high = l.place(609, 300, 100);
  auto game = l.start();
  // The limit applies to the rounded y: 230.5 counts as 231 and rises to 135, while 230.4 counts
  // as 230 and stays.
  game->actor(low)->setY(230.5);  // reads 231
  game->actor(edge)->setY(230.4);
  game->sendToScene("trigger_1");
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  // Calls every 4 ms: 96 pixels in 38 steps.
  EXPECT_EQ(levelkit::ys(*game, *game->actor(floor), 39), levelkit::seriesTimeline(96, 250, 39, 272, -1));
  EXPECT_EQ(game->actor(low)->getY(), 231 - 96);
  EXPECT_EQ(game->actor(edge)->getY(), 230);
  EXPECT_EQ(game->actor(high)->getY(), 100);
}

TEST(Level87, TriggerTwoSinksTheBlocksAndRaisesTheSpikesAt160) {
  Level l(87);
  auto block = l.place(645, 100, 100), at160 = l.place(609, 200, 160), other = l.place(609, 240, 161);
  auto game = l.start();
  game->sendToScene("trigger_2");
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{732});
  // Calls 40 ms apart leave most steps without movement. The last is due at 15 * 40 = 600 ms, and
  // sample 61 shows the block at rest at 116.
  EXPECT_EQ(levelkit::ys(*game, *game->actor(block), 61), levelkit::seriesTimeline(16, 25, 61, 100, 1));
  EXPECT_EQ(game->actor(at160)->getY(), 144);
  EXPECT_EQ(game->actor(other)->getY(), 161);
}

}  // namespace
