// Level scenes 88 to 92 in the kit, and the wrap-around of scenes 87 to 91 as a
// table over the levels.
#include <gtest/gtest.h>

#include "LevelKit.h"
#include "SeriesTimeline.h"
#include "scripts/levels/SceneEvents_82_to_87.h"
#include "scripts/levels/SceneEvents_88_to_92.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using levelkit::Level;
using scripts::Script;

// ---- the wrap-around levels ----

class WrapAround : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(WrapAround, TheHeroWrapsAtTheEdgesAndTheMarkersWhileTheLevelIsOn) {
  Level l(GetParam());
  auto heroAt = l.place(590, 100, 100);
  // With the marker at y 200, 193 is the last y expected to stay and 194 the first to wrap to -8.
  // Moving the marker means working out those rows again.
  l.place(794, 0, 200);
  auto game = l.start();
  Actor& hero = *game->actor(heroAt);
  hero.setIgnoreGravity(true);
  // The view stands at the scene's origin: screen and scene positions agree.
  struct Case {
    double x, y, wrappedX, wrappedY;
  } cases[] = {{-7, 100, 418, 100}, {-6, 100, -6, 100},  {420, 100, -5, 100}, {419, 100, 419, 100},
               {100, 235, 100, -8}, {100, 194, 100, -8}, {100, 193, 100, 193}};
  // Each row sets both coordinates, so no wrap carries over into the next. The rows sit on either
  // side of a limit: -7 wraps to 418 but -6 stays, and 420 wraps to -5 but 419 stays.
  for (const Case& c : cases) {
    hero.setX(c.x);
    hero.setY(c.y);
    game->step();
    EXPECT_EQ(hero.getX(), c.wrappedX) << c.x << ", " << c.y;
    EXPECT_EQ(hero.getY(), c.wrappedY) << c.x << ", " << c.y;
  }
  // The behaviour is addressed by a name built from the parameter, such as "SceneEvents_87". While
  // it is off, -7 stays, though the first row shows that a running scene would move the hero to
  // 418.
  Script::disableBehaviorForScene("SceneEvents_" + std::to_string(GetParam()));
  hero.setX(-7);
  game->step();
  EXPECT_EQ(hero.getX(), -7);
  Script::enableBehaviorForScene("SceneEvents_" + std::to_string(GetParam()));
  // The hero still stands at -7, so the flag has to be set before the next step: the scene is
  // enabled again and would wrap a living hero at once.
  hero.dying = true;
  game->step();
  EXPECT_EQ(hero.getX(), -7);
  gamekit::expectNoErrors(*game);
}

// The lambda gives names such as scene_87; gtest wants letters, digits and underscores there, and
// a different name for each value. Scene 87 is why the header of the earlier scenes is included
// here too.
INSTANTIATE_TEST_SUITE_P(Levels, WrapAround, ::testing::Values(87, 88, 89, 90, 91),
                         [](const auto& info) { return "scene_" + std::to_string(info.param); });

// ---- scene 88 ----

TEST(Level88, TriggerOneRaisesTheSawsAndSpikesAndTriggerTwoRollsTheSawsRight) {
  Level l(88);
  auto saw = l.place(684, 320, 256), spikes = l.place(609, 224, 176);
  auto game = l.start();
  game->sendToScene("trigger_1");
  EXPECT_EQ(game->soundsOn(10), std::vector<std::int32_t>{741});
  // The first step takes two pixels, at 0 and 10 ms, so the last of the 96 calls falls in step 95
  // and the saw rests at 160. The spikes need only 16 pixels and are long done when they are read.
  EXPECT_EQ(levelkit::ys(*game, *game->actor(saw), 96), levelkit::seriesTimeline(96, 100, 96, 256, -1));
  EXPECT_EQ(game->actor(spikes)->getY(), 160);
  game->sendToScene("trigger_2");
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  // Calls 20 ms apart: the last is due at 31 * 20 = 620 ms, in step 62, and the extra sample shows
  // the saw at rest at 352.
  EXPECT_EQ(levelkit::xs(*game, *game->actor(saw), 63), levelkit::seriesTimeline(32, 50, 63, 320, 1));
  // A second trigger 1 raises them again.
  game->sendToScene("trigger_1");
  game->step(96);
  // The second rise starts from where the first one ended: 256 - 96 = 160, then 160 - 96 = 64.
  EXPECT_EQ(game->actor(saw)->getY(), 64);
  gamekit::expectNoErrors(*game);
}

// ---- scene 89 ----

TEST(Level89, TriggerOneShiftsTheDoorAndRaisesTheSpikes) {
  Level l(89);
  auto door = l.place(598, 368, 152), spikes = l.place(609, 200, 176);
  auto game = l.start();
  game->sendToScene("trigger_1");
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  // 32 calls 10 ms apart are over in step 31, with the door at 400. The spikes, up from 176 to
  // 160, are checked after the same 32 steps.
  EXPECT_EQ(levelkit::xs(*game, *game->actor(door), 32), levelkit::seriesTimeline(32, 100, 32, 368, 1));
  EXPECT_EQ(game->actor(spikes)->getY(), 160);
  gamekit::expectNoErrors(*game);
}

// ---- scene 90 ----

TEST(Level90, TheBlocksAreTallAndEachTriggerRaisesItsType) {
  Level l(90);
  auto saw = l.place(684, 200, 80);
  std::vector<gamekit::Placement> blocks;
  // The order of the types matters: the block at index i is the one that the trigger at index i
  // raises in the loop below.
  for (std::int32_t type : {600, 645, 647, 649}) blocks.push_back(l.place(type, 100, 200));
  auto game = l.start();
  game->step(2);
  EXPECT_EQ(game->actor(saw)->realScaleX, 2);
  EXPECT_EQ(game->actor(saw)->realScaleY, 2);
  for (auto b : blocks) EXPECT_EQ(game->actor(b)->realScaleY, 3);
  const char* triggers[] = {"trigger_1", "trigger_2", "trigger_3", "trigger_4"};
  for (std::size_t i = 0; i < 4; ++i) {
    game->sendToScene(triggers[i]);
    EXPECT_EQ(levelkit::ys(*game, *game->actor(blocks[i]), 48), levelkit::seriesTimeline(48, 100, 48, 200, -1))
        << triggers[i];
    // Only the blocks after i are checked, as the earlier ones have already risen to 152 under
    // their own triggers.
    for (std::size_t j = i + 1; j < 4; ++j) EXPECT_EQ(game->actor(blocks[j])->getY(), 200);
  }
  EXPECT_EQ(game->soundsOn(7).size(), 4u);
  // Trigger 4 narrows its block 500 ms after the event; trigger 2's saw cue at 500 ms.
  game->step(3);
  EXPECT_EQ(game->actor(blocks[3])->realScaleX, 0.95);
  EXPECT_EQ(game->actor(blocks[3])->realScaleY, 3);
  EXPECT_EQ(game->soundsOn(10), std::vector<std::int32_t>{741});
  // Trigger 5 nudges the saw at y 80 left.
  game->sendToScene("trigger_5");
  game->step(20);
  // 200 - 20 = 180 also shows that trigger 2 did not roll this saw, which stands at y 80 and not
  // at 232.
  EXPECT_EQ(game->actor(saw)->getX(), 180);
  gamekit::expectNoErrors(*game);
}

TEST(Level90, TriggerTwoRollsTheSawAt232The432PixelsRight) {
  Level l(90);
  auto low = l.place(684, -40, 232), above = l.place(684, 0, 0), below = l.place(684, 0, 0);
  auto game = l.start();
  // The half pixels go on after the start and mark out the rounding: 231.5 counts as 232 and rolls
  // along, while 232.5 counts as 233 and stays at x 0.
  game->actor(above)->setY(231.5);  // reads 232
  game->actor(below)->setY(232.5);  // reads 233
  game->sendToScene("trigger_2");
  // Call 323 is due at 8074 ms, in the same step as 8075 would be.
  EXPECT_EQ(levelkit::xs(*game, *game->actor(low), 1080), levelkit::seriesTimeline(432, 40, 1080, -40, 1));
  EXPECT_EQ(game->actor(above)->getX(), 432);
  EXPECT_EQ(game->actor(below)->getX(), 0);
}

// ---- scene 91 ----

struct Level91 {
  Level l{91};
  gamekit::Placement hero = l.place(590, 100, 100);
};

TEST(Level91, TheSawAt144PopsUpChasesTheHeroAndIsParkedLeft) {
  struct Case {
    double heroX;
    bool heroDead;
    double speed;
  } cases[] = {{100, false, -9}, {300, false, 9}, {200, false, 9}, {100, true, 0}};
  // The saw stands at x 200, so the rows put the hero left of it, right of it and level with it;
  // the tie goes right, at 9. With the hero recycled the saw still pops up and is parked, but gets
  // no speed.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.heroX) + (c.heroDead ? " dead" : ""));
    Level91 level;
    auto saw = level.l.place(684, 200, 144), other = level.l.place(684, 200, 145);
    auto game = level.l.start();
    Actor& hero = *game->actor(level.hero);
    hero.setIgnoreGravity(true);
    hero.setX(c.heroX);
    game->step(2);
    EXPECT_NEAR(game->actor(saw)->realScaleX, 0.9, 1e-9);
    // The hero is recycled only after the scene has started with him in it, and the reference is
    // not used again in this round.
    if (c.heroDead) Script::recycleActor(&hero);
    game->sendToScene("trigger_2");
    EXPECT_EQ(game->soundsOn(10), std::vector<std::int32_t>{741});
    // 490 ms in, the saw has risen from 144 to 136 but has no speed yet; the next step reaches 500
    // ms and starts the chase.
    game->step(49);
    EXPECT_EQ(game->actor(saw)->getY(), 136);
    EXPECT_EQ(game->actor(saw)->getXVelocity(), 0);
    game->step();
    EXPECT_EQ(game->actor(saw)->getXVelocity(), c.speed);
    EXPECT_EQ(game->actor(other)->getY(), 145);
    // This brings the clock to 500 steps, 5000 ms after the event, when the saw is put at x -1000
    // with its speed cleared.
    game->step(450);
    EXPECT_EQ(game->actor(saw)->getX(), -1000);
    EXPECT_EQ(game->actor(saw)->getXVelocity(), 0);
  }
}

TEST(Level91, TriggerThreeCuesOncePerSawAndBobsTheSawAt112) {
  Level91 level;
  auto a = level.l.place(684, 40, 112), b = level.l.place(684, 80, 20), c = level.l.place(684, 120, 30);
  auto game = level.l.start();
  game->sendToScene("trigger_3");
  // There is one cue for each of the three saws, although only the one at y 112 moves. The cue at
  // 250 ms comes once, which makes four.
  EXPECT_EQ(game->soundsOn(7), (std::vector<std::int32_t>{732, 732, 732}));
  game->step(8);
  EXPECT_EQ(game->actor(a)->getY(), 104);
  game->step(17);  // 250 ms: a cue and the drop back
  EXPECT_EQ(game->soundsOn(7).size(), 4u);
  game->step(10);
  EXPECT_EQ(game->actor(a)->getY(), 112);
  EXPECT_EQ(game->actor(b)->getY(), 20);
  EXPECT_EQ(game->actor(c)->getY(), 30);
}

TEST(Level91, TriggerFiveDoesNothingOnceTriggerFourHasRun) {
  // Both orders are run because the block works one way only: after trigger 4 the other trigger
  // changes neither speed nor sound, while trigger 4 still acts after trigger 5. The sound counts,
  // one against two, tell the cases apart.
  for (bool fourFirst : {true, false}) {
    SCOPED_TRACE(fourFirst ? "4 then 5" : "5 then 4");
    Level91 level;
    auto saw = level.l.place(684, 0, 96);
    auto game = level.l.start();
    auto& s = game->sceneScript<scripts::SceneEvents_91>();
    Actor& sawActor = *game->actor(saw);
    // The saw travels far out of the view before it is parked at x 1000, so it is set to simulate
    // there too.
    sawActor.makeAlwaysSimulate();
    game->sendToScene(fourFirst ? "trigger_4" : "trigger_5");
    EXPECT_EQ(sawActor.getXVelocity(), fourFirst ? 11 : 20);
    game->sendToScene(fourFirst ? "trigger_5" : "trigger_4");
    EXPECT_TRUE(s._Trigger4);
    EXPECT_EQ(game->soundsOn(10).size(), fourFirst ? 1u : 2u);
    // The speed is compared only while the saw reads y 96.
    if (sawActor.getY() == 96) EXPECT_EQ(sawActor.getXVelocity(), 11);
    game->step(500);
    EXPECT_EQ(sawActor.getX(), 1000);
  }
}

TEST(Level91, TriggerSixRunsTheSawAt432And80AcrossAndTheOneAtMinus16Later) {
  Level91 level;
  auto runner = level.l.place(684, 432, 80), late = level.l.place(684, -16, 64);
  auto game = level.l.start();
  Actor &r = *game->actor(runner), &lt = *game->actor(late);
  r.makeAlwaysSimulate();
  lt.makeAlwaysSimulate();
  game->sendToScene("trigger_6");
  EXPECT_EQ(game->soundsOn(10), std::vector<std::int32_t>{741});
  // The steps below add up on one clock: 15, 194, 200, 350, 1000 and 1199 steps after the event.
  // Changing one count shifts each later check.
  game->step(15);
  EXPECT_EQ(r.getY(), 64);
  game->step(5 + 174);  // 200 ms, then 176 calls of 10 ms, two in the first step
  EXPECT_EQ(r.getX(), 432 - 176);
  game->step(6);  // 2000 ms
  EXPECT_EQ(lt.getXVelocity(), 10);
  EXPECT_EQ(game->soundsOn(10).size(), 2u);
  game->step(150);  // 3500 ms
  EXPECT_EQ(r.getXVelocity(), 9);
  game->step(650);  // 10000 ms
  EXPECT_EQ(r.getX(), 1000);
  EXPECT_EQ(r.getXVelocity(), 0);
  game->step(199);  // 12000 ms: made in a task pass, so counted down in it
  EXPECT_EQ(lt.getX(), 1000);
}

TEST(Level91, TriggerSevenGrowsTheSawAboveTheViewAndShootsIt) {
  Level91 level;
  // Both saws have x -72, so the y of -8 alone decides which one is grown and shot.
  auto saw = level.l.place(684, -72, -8), other = level.l.place(684, -72, 0);
  auto game = level.l.start();
  game->actor(saw)->makeAlwaysSimulate();
  game->sendToScene("trigger_7");
  EXPECT_EQ(game->actor(saw)->getXVelocity(), 16);
  EXPECT_EQ(game->actor(other)->getXVelocity(), 0);
  game->step(2);
  EXPECT_EQ(game->actor(saw)->realScaleX, 6);
  // 2 + 498 steps make 5000 ms, when the saw is parked at x 1000.
  game->step(498);
  EXPECT_EQ(game->actor(saw)->getX(), 1000);
}

TEST(Level91, TheKeyTriggersPlantTheSecondAndOpenTheKeyWalls) {
  Level91 level;
  level.l.withKeys();
  auto key = level.l.place(875, 352, 8), wall = level.l.place(877, 336, 16);
  auto game = level.l.start();
  game->sendToScene("trigger_keys_1");
  ASSERT_EQ(game->actorsOfType(883).size(), 1u);
  EXPECT_EQ(game->first(883).getX(), 352);
  EXPECT_EQ(game->first(883).getY(), 24);
  EXPECT_TRUE(game->sounds().empty());
  game->sendToScene("trigger_keys_2");
  EXPECT_EQ(game->soundsOn(10), std::vector<std::int32_t>{741});
  // 29 steps are 290 ms: the wall has already moved its 16 pixels, but the key appears only with
  // the step that reaches 300 ms.
  game->step(29);
  EXPECT_EQ(game->actor(wall)->getY(), 32);
  EXPECT_FALSE(levelkit::key(*game, *game->actor(key))._KeyIsVisible);
  game->step();
  EXPECT_TRUE(levelkit::key(*game, *game->actor(key))._KeyIsVisible);
  gamekit::expectNoErrors(*game);
}

// ---- scene 92 ----

TEST(Level92, WithSixteenPixelTilesTheSawCircuitCloses) {
  Level l(92);
  auto a = l.place(684, 32, 112), b = l.place(684, 416, 128), tall = l.place(600, 352, 80);
  auto game = l.start();
  // The distances below assume this width: 256 pixels are 16 tiles, and a rise or drop of one tile
  // is 16. ASSERT ends the test here, as with another width the later numbers would mean nothing.
  ASSERT_EQ(Script::getTileWidth(), 16);
  Actor &sa = *game->actor(a), &sb = *game->actor(b);
  game->step(2);
  EXPECT_EQ(game->actor(tall)->realScaleY, 9);
  game->sendToScene("trigger_1");
  EXPECT_EQ(game->soundsOn(10), (std::vector<std::int32_t>{741, 741}));
  // 256 steps right at 90 a second, the last after 2833 ms.
  EXPECT_EQ(levelkit::xs(*game, sa, 284), levelkit::seriesTimeline(256, 90, 284, 32, 1));
  EXPECT_EQ(sb.getY(), 112);  // risen a tile from 2250 ms
  EXPECT_EQ(game->soundsOn(7), (std::vector<std::int32_t>{732, 732}));
  game->step(41 + 98);  // 4230 ms: dropped a tile from 3250 ms
  EXPECT_EQ(sa.getX(), 288);
  EXPECT_EQ(sa.getY(), 128);
  game->step();  // the reset, made in the pass of 3250 ms and counted down in it
  EXPECT_EQ(sa.getX(), 32);
  EXPECT_EQ(sa.getY(), 112);
  // 284 + 41 + 98 + 1 + 401 = 825 steps. By then the second saw has gone from x 416 to 128, which
  // is 18 tiles.
  game->step(401);  // 8250 ms
  EXPECT_EQ(sb.getX(), 128);
  EXPECT_EQ(game->actorsOfType(604).size(), 1u);
  game->step(50);
  EXPECT_EQ(sa.getX(), 32);
  EXPECT_EQ(sb.getY(), 128);
  EXPECT_EQ(game->first(604).getX(), 256);
  EXPECT_EQ(game->first(604).getY(), 112);
  EXPECT_EQ(game->soundsOn(10).size(), 8u);
  gamekit::expectNoErrors(*game);
}

TEST(Level92, TriggerTwoLowersTheSpikesByTheirXAndLaterLiftsTheHazards) {
  Level l(92);
  // The delay grows with x: the spikes at 100 start at once, while those at 262 lie 150 pixels
  // right of 112 and wait 1000 ms.
  auto near = l.place(609, 100, 50), far = l.place(609, 262, 50), hazard = l.place(619, 200, 100),
       sender = l.place(615, 300, 100);
  auto game = l.start();
  game->sendToScene("trigger_2");
  game->step();
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{732});
  EXPECT_EQ(game->actor(near)->getY(), 51);
  // One step and these 98 make 990 ms, so the far spikes are still at 50.
  game->step(98);
  EXPECT_EQ(game->actor(far)->getY(), 50);
  game->step();  // 1000 ms for 150 pixels right of 112
  EXPECT_EQ(game->soundsOn(7).size(), 2u);
  EXPECT_EQ(game->actor(far)->getY(), 51);
  game->step(100);
  EXPECT_EQ(game->actor(far)->getY(), 66);
  game->step(50);
  // 250 steps, or 2500 ms, after the event the lift is announced on channel 8. Types 619 and 615
  // then both rise 16 pixels, from 100 to 84.
  EXPECT_EQ(game->soundsOn(8), std::vector<std::int32_t>{731});
  game->step(15);
  EXPECT_EQ(game->actor(hazard)->getY(), 84);
  EXPECT_EQ(game->actor(sender)->getY(), 84);
}

TEST(Level92, TriggerThreeWarpsTheHeroAndHalfASecondLaterMovesThePieces) {
  for (bool heroAlive : {true, false}) {
    SCOPED_TRACE(heroAlive ? "hero" : "no hero");
    Level l(92);
    l.withMovement();
    auto heroAt = l.place(590, 300, 160);
    auto spikes = l.place(609, 100, 100), hazard = l.place(619, 200, 100);
    auto game = l.start();
    Actor& hero = *game->actor(heroAt);
    // The control is held for a step before the warp, so that a release or a fresh press caused by
    // the trigger would show in the two key checks below.
    game->press("P0right");
    game->step();
    // Without a hero the warp and its eight pieces are skipped, but the sound, the planted piece
    // and the moves half a second later still have to come. The hero is read only in the branches
    // for heroAlive, since here his actor is recycled.
    if (!heroAlive) Script::recycleActor(&hero);
    game->sendToScene("trigger_3");
    if (heroAlive) {
      EXPECT_EQ(game->actorsOfType(716).size(), 8u);
      EXPECT_EQ(hero.getX(), 80);
      EXPECT_EQ(hero.getY(), 112);
      EXPECT_FALSE(hero.drawActor);
      EXPECT_TRUE(hero.ignoreGravity);
      EXPECT_FALSE(hero.isBehaviorEnabled(scripts::MOVEMENT));
      // No control is touched.
      EXPECT_TRUE(Script::isKeyDown("P0right"));
      EXPECT_FALSE(Script::isKeyPressed("P0right"));
    } else {
      EXPECT_TRUE(game->actorsOfType(716).empty());
    }
    game->step(50);
    EXPECT_EQ(game->soundsOn(10), std::vector<std::int32_t>{732});
    ASSERT_EQ(game->actorsOfType(617).size(), 1u);
    EXPECT_EQ(game->first(617).getX(), 400);
    EXPECT_EQ(game->first(617).getY(), 112);
    // 35 more steps, 850 ms after the event: the spikes have risen by 16, the hazard has dropped
    // by 17, and the hero is drawn, falls and moves again.
    game->step(35);
    EXPECT_EQ(game->actor(spikes)->getY(), 84);
    EXPECT_EQ(game->actor(hazard)->getY(), 117);
    if (heroAlive) {
      EXPECT_TRUE(hero.drawActor);
      EXPECT_FALSE(hero.ignoreGravity);
      EXPECT_TRUE(hero.isBehaviorEnabled(scripts::MOVEMENT));
    }
    gamekit::expectNoErrors(*game);
  }
}

TEST(Level92, TriggerFourMovesEachDoorTwiceAndPlantsTriggerFive) {
  Level l(92);
  auto d1 = l.place(598, 200, 100), d2 = l.place(598, 300, 100), tall = l.place(600, 352, 80);
  auto game = l.start();
  game->sendToScene("trigger_4");
  EXPECT_EQ(game->soundsOn(7), (std::vector<std::int32_t>{732, 732}));
  game->step(32);
  // The first move is 48 pixels right, 200 to 248, and is over within 32 steps.
  EXPECT_EQ(game->actor(d1)->getX(), 248);
  game->step(18);  // 500 ms
  EXPECT_EQ(game->actorsOfType(665).size(), 2u);
  game->step(32);
  // The doors started 100 pixels apart and both end at x 80, so the second move leads to a fixed
  // place and not over a fixed distance.
  EXPECT_EQ(game->actor(d1)->getX(), 80);
  EXPECT_EQ(game->actor(d2)->getX(), 80);
  EXPECT_EQ(game->first(665).getX(), 102);
  game->sendToScene("trigger_5");
  game->step(16);
  // Trigger 5 takes 16 pixels off both: the door goes from 80 to 64 and the tall floor from 352 to
  // 336.
  EXPECT_EQ(game->actor(d1)->getX(), 64);
  EXPECT_EQ(game->actor(tall)->getX(), 336);
}

}  // namespace
