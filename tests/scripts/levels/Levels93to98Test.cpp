// Level scenes 93 to 98 in the kit; 97's crushers as a timeline table and its moves
// as a table of net displacements.
#include <gtest/gtest.h>

#include "LevelKit.h"
#include "SeriesTimeline.h"
#include "scripts/levels/SceneEvents_93_to_98.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using gamekit::Placement;
using levelkit::Level;
using levelkit::seriesTimeline;
using scripts::Script;

// An actor without a body counts as having no fixtures. The body is tested first, so the fixture
// list is never asked of a null body.
bool hasFixtures(Actor& a) { return a.getBody() && a.getBody()->getFixtureList(); }

// ---- scene 93 ----

TEST(Level93, TheHeroesFallSlowlyInLowGravityAndTheBlocksAreStretched) {
  Level l(93);
  auto h1 = l.place(590, 24, 100), h2 = l.place(590, 60, 100);
  auto floor = l.place(600, 100, 100), wide = l.place(645, 140, 100), ledge = l.place(647, 180, 100),
       ghost = l.place(649, 220, 100), bar = l.place(651, 260, 100);
  // The checks through levelkit::movement read a hero's movement script, so the level is given
  // that behaviour before start makes its actors.
  l.withMovement();
  auto game = l.start();
  // With two heroes in the scene, _Hero holds the one placed second. The fall speed is checked on
  // both further down, because it must not depend on which of them the field holds.
  EXPECT_EQ(game->sceneScript<scripts::SceneEvents_93>()._Hero.get(), game->actor(h2));
  EXPECT_FALSE(hasFixtures(*game->actor(ghost)));
  EXPECT_TRUE(hasFixtures(*game->actor(bar)));
  // A step is 10 ms, and the gravity changes at 100 ms. Nine steps show that it does not come
  // early, and the tenth that it comes on time.
  game->step(9);
  EXPECT_NE(game->engine().content->gravityY, 20);
  game->step();
  EXPECT_EQ(game->engine().content->gravityX, 0);
  EXPECT_EQ(game->engine().content->gravityY, 20);
  for (auto h : {h1, h2}) EXPECT_EQ(levelkit::movement(*game, *game->actor(h))._MaxFallSpeed, 5);
  struct Scale {
    Placement p;
    double x, y;
  } scales[] = {{floor, 2, 3}, {wide, 2, 3}, {ledge, 3, 1}, {ghost, 3, 1}, {bar, 3, 1}};
  for (const Scale& s : scales) {
    EXPECT_EQ(game->actor(s.p)->realScaleX, s.x);
    EXPECT_EQ(game->actor(s.p)->realScaleY, s.y);
  }
  gamekit::expectNoErrors(*game);
}

TEST(Level93, TriggerOneRaisesThePiecesAndPlantsATallTriggerTwo) {
  Level l(93);
  auto spikes = l.place(609, 100, 200), floor = l.place(600, 140, 200), wide = l.place(645, 180, 200);
  auto game = l.start();
  game->sendToScene("trigger_1");
  // 96 pixels at 100 a second are moves at 0, 10, ... 950 ms, so the last falls in step 95 and the
  // floor then rests at 104. Recording 99 steps also shows that it stays there, and stops one step
  // short of the cue at 1000 ms.
  EXPECT_EQ(levelkit::ys(*game, *game->actor(floor), 99), seriesTimeline(96, 100, 99, 200, -1));
  EXPECT_EQ(game->actor(spikes)->getY(), 184);
  EXPECT_TRUE(game->actorsOfType(604).empty());
  // 1000 ms: the cue, the tall sender and the block's rise, made in that pass.
  EXPECT_EQ(levelkit::ys(*game, *game->actor(wide), 97), seriesTimeline(96, 100, 97, 200, -1, 1));
  EXPECT_EQ(game->soundsOn(7), (std::vector<std::int32_t>{731, 731}));
  // An ASSERT, since the lines after it use the actor found: without one, the test has to end
  // here.
  ASSERT_EQ(game->actorsOfType(604).size(), 1u);
  Actor& sender = game->first(604);
  EXPECT_EQ(sender.getX(), 240);
  EXPECT_EQ(sender.getY(), 112);
  EXPECT_EQ(sender.realScaleY, 10);
}

TEST(Level93, TriggersTwoToFourMoveInSlowStepsAndTheShrunkBarBecomesPassable) {
  Level l(93);
  auto floor = l.place(600, 100, 100), ledge = l.place(647, 140, 240), saw = l.place(684, 180, 0),
       ghost = l.place(649, 220, 340), bar = l.place(651, 260, 340);
  auto game = l.start();
  game->sendToScene("trigger_2");
  // At 30 a second, pixel i moves after floor(i * 1000 / 30) ms. The last of the 230 is i = 229,
  // at 7633 ms, which falls in step 764, the length of the recording.
  EXPECT_EQ(levelkit::ys(*game, *game->actor(ledge), 764), seriesTimeline(230, 30, 764, 240, -1));
  EXPECT_EQ(game->actor(floor)->getY(), 212);
  game->sendToScene("trigger_3");
  EXPECT_EQ(game->soundsOn(10), std::vector<std::int32_t>{741});
  // Rate 30: the steps of 33 and 66 ms come in the 4th and 7th task passes.
  EXPECT_EQ(levelkit::ys(*game, *game->actor(ghost), 8), (std::vector<double>{339, 339, 339, 338, 338, 338, 337, 337}));
  game->step(42);
  EXPECT_EQ(game->soundsOn(7).size(), 2u);  // 500 ms
  // The ghost has 332 pixels to rise, from 340 to 8, and its last move is due at floor(331 * 1000
  // / 30) = 11033 ms, in step 1104. The 8 recorded steps and the 42 after them are taken off.
  game->step(1104 - 50);
  EXPECT_EQ(game->actor(ghost)->getY(), 8);
  EXPECT_EQ(game->actor(bar)->getY(), 8);
  EXPECT_EQ(game->actor(saw)->getY(), 80);
  game->sendToScene("trigger_4");
  game->step(50);
  // The bar was stretched to 3 at the start and shrinks to 0 within a second, so halfway it is
  // near 1.5. It must still be solid here; its fixtures go when the shrinking is over.
  EXPECT_NEAR(game->actor(bar)->realScaleX, 1.5, 0.05);
  EXPECT_TRUE(hasFixtures(*game->actor(bar)));
  game->step(50);
  EXPECT_FALSE(hasFixtures(*game->actor(bar)));
  EXPECT_EQ(game->actor(bar)->realScaleX, 0);
}

// ---- scene 94 ----

TEST(Level94, TheTriggersSetTheHeroSpeedAndSendTheSawsAcross) {
  Level l(94);
  auto hero = l.place(590, 24, 100);
  // The second saw stands one pixel lower than the first, which shows that trigger 1 picks its
  // saws by the exact row 64.
  auto saw = l.place(684, 496, 64), beside = l.place(684, 496, 65), floor = l.place(600, 100, 100);
  l.withMovement();
  auto game = l.start();
  // Looks the script up again at each call, so that every check reads the speed as it is then and
  // not a copy from the start.
  auto speed = [&] { return levelkit::movement(*game, *game->actor(hero))._MaximumRunningSpeed; };
  game->step(2);
  EXPECT_EQ(game->actor(saw)->realScaleX, 2);
  game->sendToScene("trigger_1");
  EXPECT_EQ(speed(), 3);
  EXPECT_EQ(game->soundsOn(10), std::vector<std::int32_t>{741});
  // At 65 a second the last of the 600 pixels is due at floor(599 * 1000 / 65) = 9215 ms, in step
  // 922. The saw ends at -104, left of the scene.
  EXPECT_EQ(levelkit::xs(*game, *game->actor(saw), 922), seriesTimeline(600, 65, 922, 496, -1));
  EXPECT_EQ(game->actor(beside)->getX(), 496);
  EXPECT_EQ(game->actor(floor)->getX(), 84);  // from 2000 ms
  game->sendToScene("trigger_2");
  EXPECT_EQ(speed(), 20);
  // No step is made after trigger 2, so the saw is put at (496, 112) by the event itself. It comes
  // from -104, where trigger 1 had left it.
  EXPECT_EQ(game->actor(saw)->getX(), 496);
  EXPECT_EQ(game->actor(saw)->getY(), 112);
  game->sendToScene("trigger_4");
  EXPECT_EQ(speed(), 3);
  gamekit::expectNoErrors(*game);
}

TEST(Level94, TriggerThreeShootsOnlyTheSawsAt496And112) {
  // Trigger 3 looks for saws at (496, 112), the place where trigger 2 puts them. Run without
  // trigger 2, the saw is still at (300, 64) and must not be shot.
  for (bool placedFirst : {true, false}) {
    SCOPED_TRACE(placedFirst ? "after trigger 2" : "without trigger 2");
    Level l(94);
    auto saw = l.place(684, 300, 64), spikes = l.place(609, 100, 100), block = l.place(645, 140, 100);
    auto game = l.start();
    if (placedFirst) game->sendToScene("trigger_2");
    game->step(20);
    game->sendToScene("trigger_3");
    game->step(49);
    EXPECT_EQ(game->actor(block)->getX(), 124);
    EXPECT_EQ(game->actor(spikes)->getY(), placedFirst ? 100 : 116);  // up and down, or down alone
    // Read before the step of 500 ms, because the shot already moves the saw in the pass that
    // makes it. Read afterwards, the distance of 416 would come out short.
    const double x0 = game->actor(saw)->getX();
    game->step();  // 500 ms: the shot, made in the pass
    // The cue is heard in both runs, even in the one where no saw stands at the place that is shot
    // from.
    EXPECT_EQ(game->soundsOn(10), std::vector<std::int32_t>{741});
    game->step(230);
    EXPECT_EQ(game->actor(saw)->getX(), placedFirst ? x0 - 416 : 300);
  }
}

TEST(Level94, TriggerFourDropsEverySawThenRunsItRight) {
  Level l(94);
  auto a = l.place(684, 20, 20), b = l.place(684, 200, 60);
  auto game = l.start();
  game->sendToScene("trigger_4");
  game->step(99);
  EXPECT_EQ(game->actor(a)->getY(), 20);
  // 1000 ms: 48 down from the pass, 20 ms apart.
  EXPECT_EQ(levelkit::ys(*game, *game->actor(a), 95), seriesTimeline(48, 50, 95, 20, 1, 1));
  // 99, 95 and 104 steps make 298, so the recording that follows begins with step 299, the first
  // of the run to the right.
  game->step(104);
  // 3000 ms, made in the pass of 1000 ms and so counted down in it: step 299. Calls
  // 201, 203, 402 and 406 are 1 ms short and still fall in their steps.
  EXPECT_EQ(levelkit::xs(*game, *game->actor(b), 600), seriesTimeline(600, 100, 600, 200, 1, 1));
  EXPECT_EQ(game->soundsOn(10), (std::vector<std::int32_t>{741, 741}));
}

// ---- scene 95 ----

TEST(Level95, TheSawsAppearAfterASecondAndTheHeroesFloat) {
  Level l(95);
  auto h1 = l.place(590, 24, 100), h2 = l.place(590, 60, 100);
  auto saw = l.place(684, 200, 100);
  l.withMovement();
  auto game = l.start();
  game->step(2);
  EXPECT_EQ(game->actor(saw)->realScaleX, 0);
  game->step(8);
  EXPECT_EQ(game->engine().content->gravityY, 20);
  for (auto h : {h1, h2}) {
    EXPECT_EQ(levelkit::movement(*game, *game->actor(h))._MaxFallSpeed, 2);
    EXPECT_EQ(levelkit::movement(*game, *game->actor(h))._MaximumRunningSpeed, 30);
  }
  // 2, 8 and 89 steps make 99: the entrance at 1000 ms is one step away and no cue may have been
  // heard yet.
  game->step(89);
  EXPECT_TRUE(game->soundsOn(10).empty());
  game->step();
  EXPECT_EQ(game->soundsOn(10), std::vector<std::int32_t>{741});
  EXPECT_EQ(game->actor(saw)->getAnimation(), "B");
  game->step(152);
  EXPECT_EQ(game->actor(saw)->realScaleX, 4);
  gamekit::expectNoErrors(*game);
}

TEST(Level95, EachTriggerSlidesItsSwitchesAndItsSendersAndShrinksTheSaws) {
  struct Case {
    const char* trigger;
    double y;
    std::int32_t sender;
    double by;
    double scale;
    bool sound;
  } cases[] = {
      {"trigger_1", 64, 604, -1, 0, false}, {"trigger_2", 96, 615, 1, 3, true}, {"trigger_3", 128, 617, -1, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger);
    Level l(95);
    auto sw = l.place(661, 200, 0), off = l.place(661, 300, 0), sender = l.place(c.sender, 100, 20),
         saw = l.place(684, 40, 40);
    auto game = l.start();
    // Positions are compared after rounding: 64.4 reads as 64 and its switch is moved, while 64.5
    // reads as 65 and its switch is not. A placement holds whole pixels, so the fractions are set
    // after the start.
    game->actor(sw)->setY(c.y + 0.4);
    game->actor(off)->setY(c.y + 0.5);
    game->sendToScene(c.trigger);
    // Delays floor(i * 1000 / 65): 32 pixels in 476 ms.
    EXPECT_EQ(levelkit::xs(*game, *game->actor(sw), 48), seriesTimeline(32, 65, 48, 200, c.by));
    EXPECT_EQ(game->actor(off)->getX(), 300);
    EXPECT_EQ(game->actor(sender)->getX(), 100 + 32 * c.by);
    EXPECT_EQ(game->soundsOn(7).size(), c.sound ? 1u : 0u);
    // The saws' one-second change, before the entrance at 1000 ms restarts it.
    game->step(51);
    // The row of trigger 1 has scale 0, which leaves this check out for it.
    if (c.scale > 0) EXPECT_NEAR(game->actor(saw)->realScaleX, c.scale, 0.05);
  }
}

TEST(Level95, TriggerFourSendsTheSwitchAt32AndBackAndTheOneAt480Left) {
  Level l(95);
  auto there = l.place(661, 32, 160), away = l.place(661, 480, 160), sender = l.place(665, 200, 100);
  auto game = l.start();
  game->sendToScene("trigger_4");
  // 48 steps are enough for the 32 pixels. The switch at 32 has gone out by then, while the one at
  // 480 and the sender wait for the second phase at 1000 ms.
  game->step(48);
  EXPECT_EQ(game->actor(there)->getX(), 64);
  EXPECT_EQ(game->actor(away)->getX(), 480);
  EXPECT_EQ(game->actor(sender)->getX(), 200);
  game->step(52);  // 1000 ms
  EXPECT_EQ(game->soundsOn(7), (std::vector<std::int32_t>{732, 732}));
  game->step(48);
  EXPECT_EQ(game->actor(there)->getX(), 32);
  EXPECT_EQ(game->actor(away)->getX(), 448);
  EXPECT_EQ(game->actor(sender)->getX(), 168);
}

TEST(Level95, TriggerFiveShrinksTheSawsAndDropsThemASecondLater) {
  Level l(95);
  auto saw = l.place(684, 200, 100);
  auto game = l.start();
  game->sendToScene("trigger_5");
  game->step(99);
  EXPECT_EQ(game->actor(saw)->getY(), 100);
  game->step();
  // The fall is a single jump made in step 100, from 100 to 200, so the exact place can be
  // expected in that same step.
  EXPECT_EQ(game->actor(saw)->getY(), 200);
  EXPECT_NEAR(game->actor(saw)->realScaleX, 0.01, 1e-9);
}

// ---- scene 96 ----

TEST(Level96, HeavyGravityHiddenBlocksAndTheRisingBlocksStopAt32) {
  Level l(96);
  auto hidden = l.place(657, 100, 100), wide = l.place(600, 140, 100), tall = l.place(655, 180, 100);
  auto rising = l.place(649, 220, 40), stopped = l.place(649, 260, 20), falling = l.place(649, 300, 30);
  auto game = l.start();
  EXPECT_FALSE(game->actor(hidden)->drawActor);
  // The gravity of this level comes in the second step, so after one step it must not be there
  // yet.
  game->step();
  EXPECT_NE(game->engine().content->gravityY, 200);
  game->step();
  EXPECT_EQ(game->engine().content->gravityY, 200);
  EXPECT_NEAR(game->actor(wide)->realScaleX, 2.95, 1e-9);
  EXPECT_EQ(game->actor(tall)->realScaleY, 10);
  EXPECT_EQ(game->actor(rising)->realScaleX, 3);
  for (auto p : {rising, stopped, falling}) game->actor(p)->makeAlwaysSimulate();
  game->actor(falling)->setYVelocity(2);
  game->sendToScene("trigger_2");
  // The speeds are given by the event itself, so they can be read before any step is made.
  EXPECT_EQ(game->actor(wide)->getXVelocity(), -5);
  EXPECT_EQ(game->actor(tall)->getYVelocity(), 5);
  game->step();
  EXPECT_EQ(game->actor(falling)->getYVelocity(), 0);  // at 30: stopped whatever its way
  // Rising at 30 pixels a second from 40, it is stopped once it reads 32 or less.
  for (int i = 0; i < 40 && game->actor(rising)->getYVelocity() != 0; ++i) game->step();
  // The block does not land on 32 exactly: at 0.3 pixels a step it passes from 32.5, read as 33,
  // to 32.2, read as 32. That takes about 26 steps, so the limit of 40 only keeps a block that
  // never stops from hanging the test.
  EXPECT_EQ(game->actor(rising)->getY(), 32);
  game->sendToScene("trigger_1");
  EXPECT_EQ(game->engine().content->gravityY, 175);
  // 32 pixels down at once, as no step is made between the event and this check.
  EXPECT_EQ(game->actor(hidden)->getY(), 132);
}

TEST(Level96, TriggerTwoDropsTheLastBlocksAfterFiveSecondsAndTriggerThreeEndsItself) {
  Level l(96);
  auto hero = l.place(590, 24, 100);
  auto late = l.place(653, 100, 100), s1 = l.place(615, 140, 100), s2 = l.place(615, 180, 100);
  l.withMovement();
  auto game = l.start();
  game->actor(late)->makeAlwaysSimulate();
  game->sendToScene("trigger_2");
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  game->step(499);
  EXPECT_EQ(game->actor(late)->getYVelocity(), 0);
  game->step();
  EXPECT_EQ(game->actor(late)->getYVelocity(), 5);
  game->sendToScene("trigger_3");
  EXPECT_EQ(levelkit::movement(*game, *game->actor(hero))._MaxFallSpeed, 80);
  // Recycled by the event itself: looking up either placement gives null without a step in
  // between.
  EXPECT_EQ(game->actor(s1), nullptr);
  EXPECT_EQ(game->actor(s2), nullptr);
}

// ---- scene 97 ----

// Where a crusher stands after each step: 176 down at 300 a second from `down`, then
// 176 up from `up` (both made in task passes, or by the event when 0).
std::vector<double> crusher(std::int32_t n, double y0, std::int32_t down, std::int32_t up) {
  // Both series are counted from 0, so they are distances and not places: d grows to 176 while u
  // falls to -176. Added to y0 they give the place at any step, even if the two phases were to
  // overlap.
  const auto d = seriesTimeline(176, 300, n, 0, 1, down), u = seriesTimeline(176, 300, n, 0, -1, up);
  std::vector<double> out;
  for (std::int32_t k = 0; k < n; ++k) out.push_back(y0 + d[k] + u[k]);
  return out;
}

TEST(Level97, TheCrushersDropAndRiseOnTheirTimeline) {
  struct Case {
    const char* trigger;
    std::int32_t type;
    std::int32_t down, up;
  } cases[] = {{"trigger_1", 600, 0, 200}, {"trigger_4", 651, 50, 199}};
  // Trigger 4's rise is made by the drop's call, in a task pass, so it counts down in
  // that pass and comes a step before 2000 ms.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger);
    Level l(97);
    auto a = l.place(c.type, 100, -32), b = l.place(c.type, 200, -32);
    auto game = l.start();
    game->step(2);
    EXPECT_EQ(game->actor(a)->realScaleY, 5);
    game->sendToScene(c.trigger);
    const auto expected = crusher(270, -32, c.down, c.up);
    // ys makes the 270 steps as it records, so when the second crusher is checked afterwards it
    // has gone through the whole fall and rise and must be back at -32.
    EXPECT_EQ(levelkit::ys(*game, *game->actor(a), 270), expected);
    EXPECT_EQ(game->actor(b)->getY(), -32);
    // One cue at the event, then one per crusher at each phase.
    EXPECT_EQ(game->soundsOn(7).size(), c.down ? 5u : 3u);
  }
  // The table's landmarks: R = 300 gives calls at 0, 3, 6, 10 ms; the drop of trigger 1
  // ends in step 59 (583 ms) and the rise starts in step 200.
  const auto t1 = crusher(260, 0, 0, 200);
  // By the end of step 1 the calls of 0, 3, 6 and 10 ms have run, which makes 4 pixels. By step
  // 58, at 580 ms, there are 175, and the last call at 583 ms completes the 176 in step 59.
  EXPECT_EQ(t1[0], 4);
  EXPECT_EQ(t1[57], 175);
  EXPECT_EQ(t1[58], 176);
  EXPECT_EQ(t1[198], 176);
  EXPECT_LT(t1[199], 176);
  EXPECT_EQ(t1[258], 0);
}

TEST(Level97, EachTriggerLeavesItsBlocksWhereTheTableSays) {
  struct Case {
    const char* trigger;
    // count is the number of pieces placed side by side. It matters for type 647 under trigger 2:
    // a single piece comes back to its place, but with two of them both end 6 pixels to the left,
    // so each count has its own row.
    std::int32_t type, count;
    double dx, dy;
  } cases[] = {
      {"trigger_1", 600, 1, 0, 0},  {"trigger_2", 645, 1, -32, 0},  {"trigger_2", 647, 1, 0, 0},
      {"trigger_2", 647, 2, -6, 0}, {"trigger_3", 649, 1, -176, 0}, {"trigger_3", 647, 1, 0, 0},
      {"trigger_4", 653, 1, 32, 0}, {"trigger_4", 651, 1, 0, 0},    {"trigger_5", 655, 1, 0, 0},
      {"trigger_6", 657, 1, 16, 0}, {"trigger_6", 598, 1, 16, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.trigger) + " type " + std::to_string(c.type) + " x" + std::to_string(c.count));
    Level l(97);
    std::vector<Placement> placed;
    for (std::int32_t i = 0; i < c.count; ++i) placed.push_back(l.place(c.type, 100 + 50 * i, 100));
    auto game = l.start();
    game->sendToScene(c.trigger);
    game->step(300);
    for (std::int32_t i = 0; i < c.count; ++i) {
      EXPECT_EQ(game->actor(placed[i])->getX(), 100 + 50 * i + c.dx);
      EXPECT_EQ(game->actor(placed[i])->getY(), 100 + c.dy);
    }
  }
}

TEST(Level97, ThePillarJerksRightAndSnapsBack) {
  Level l(97);
  auto pillar = l.place(647, 100, 100);
  auto game = l.start();
  game->sendToScene("trigger_2");
  game->step(99);
  EXPECT_EQ(game->actor(pillar)->getX(), 100);
  // 1000 ms: 6 right at 10 ms (two at once); 1200 ms: 6 left at 0, 3, 6, 10, 13, 16 ms.
  EXPECT_EQ(levelkit::xs(*game, *game->actor(pillar), 6), (std::vector<double>{102, 103, 104, 105, 106, 106}));
  // 99, 6 and 13 steps make 118, the last step before the return. 200 ms counted from within the
  // pass of step 100 end in step 119, not 120.
  game->step(13);  // the return, made in the pass of 1000 ms, runs in step 119
  EXPECT_EQ(game->actor(pillar)->getX(), 106);
  // Going back at 300 a second, four pixels (0, 3, 6 and 10 ms) fall in the first step and the
  // last two (13 and 16 ms) in the second.
  EXPECT_EQ(levelkit::xs(*game, *game->actor(pillar), 2), (std::vector<double>{102, 100}));
  EXPECT_EQ(game->soundsOn(7).size(), 3u);
}

// ---- scene 98 ----

struct Level98 {
  // Declared before hero, whose initializer places into it: members are initialized in the order
  // they are declared, so the two must not change places.
  Level l{98};
  Placement hero = l.place(590, 24, 160);
  // The trigger script on type 665 is what levelkit::trigger reads and sets in the tests below.
  // Both behaviours are added before start is called on the level.
  Level98() { l.withMovement().withTriggers({665}); }
};

TEST(Level98, TriggerFiveWarpsThreeTimesFurtherRightAndRearmsItself) {
  Level98 level;
  auto sender = level.l.place(665, 300, 176);
  auto game = level.l.start();
  auto& s = game->sceneScript<scripts::SceneEvents_98>();
  Actor& hero = *game->actor(level.hero);
  // The 0 stands for the fourth event, which no longer warps: the hero must then keep the place it
  // had before the event.
  const double targets[] = {240, 288, 336, 0};
  for (double x : targets) {
    levelkit::trigger(*game, *game->actor(sender))._Triggered = true;
    const double x0 = hero.getX(), y0 = hero.getY();
    game->sendToScene("trigger_5");
    EXPECT_EQ(hero.getX(), x ? x : x0);
    EXPECT_EQ(hero.getY(), x ? 112 : y0);
    // The sender is armed again 250 ms after the event, in step 25, also in the round where no
    // warp is made.
    game->step(24);
    EXPECT_TRUE(levelkit::trigger(*game, *game->actor(sender))._Triggered);
    game->step();
    EXPECT_FALSE(levelkit::trigger(*game, *game->actor(sender))._Triggered);
    game->step(75);
    EXPECT_TRUE(hero.drawActor);
  }
  EXPECT_EQ(s._WarpTriggers, 4);
  // Three warps of 8 pieces each; the fourth event adds none.
  EXPECT_EQ(game->actorsOfType(716).size(), 24u);
  gamekit::expectNoErrors(*game);
}

TEST(Level98, TriggerFourWarpsFirstThenPushesTheSendersAndTheLowHazards) {
  Level98 level;
  auto sender = level.l.place(665, 300, 176), low = level.l.place(619, 48, 208), high = level.l.place(619, 80, 100);
  auto game = level.l.start();
  Actor& hero = *game->actor(level.hero);
  game->sendToScene("trigger_4");
  EXPECT_EQ(hero.getX(), 192);
  EXPECT_EQ(hero.getY(), 112);
  EXPECT_FALSE(hero.isBehaviorEnabled(scripts::MOVEMENT));
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  // 14 tiles of 16 pixels at 20 ms a pixel.
  EXPECT_EQ(levelkit::xs(*game, *game->actor(low), 450), seriesTimeline(224, 50, 450, 48, 1));
  // The last of the 224 moves is due at 223 * 20 = 4460 ms, in step 446, so after the 450 recorded
  // steps the sender too has arrived: 300 + 224.
  EXPECT_EQ(game->actor(sender)->getX(), 524);
  EXPECT_EQ(game->actor(high)->getX(), 80);
}

TEST(Level98, TriggersOneToThreeRaiseShiftAndDrop) {
  Level98 level;
  auto spring = level.l.place(621, 100, 200), floor = level.l.place(600, 140, 200),
       spikes = level.l.place(609, 180, 50), block = level.l.place(645, 220, 50), sender4 = level.l.place(617, 260, 20),
       top = level.l.place(619, 300, 0), notTop = level.l.place(619, 340, 0), hidden = level.l.place(647, 380, 50);
  auto game = level.l.start();
  EXPECT_FALSE(game->actor(hidden)->drawActor);
  game->actor(notTop)->setY(0.5);  // reads 1
  game->sendToScene("trigger_1");
  // Seven tiles up at 25 ms a pixel.
  EXPECT_EQ(levelkit::ys(*game, *game->actor(spring), 278), seriesTimeline(112, 40, 278, 200, -1));
  EXPECT_EQ(game->actor(floor)->getY(), 88);
  // Brings the count since the event to 316 steps: 200 to the second phase, 16 for its 16 pixels
  // and 100 in which nothing more may move.
  game->step(200 - 278 + 16 + 100);
  EXPECT_EQ(game->soundsOn(7), (std::vector<std::int32_t>{731, 732}));
  EXPECT_EQ(game->actor(spikes)->getY(), 66);
  game->sendToScene("trigger_2");
  // 120 a second: 0, 8, 16, 25, ... ms.
  EXPECT_EQ(levelkit::xs(*game, *game->actor(block), 13), seriesTimeline(16, 120, 13, 220, 1));
  // The sender and the hazard in row 0 go down 16, while the hazard at 0.5 reads as row 1 and
  // stays.
  game->sendToScene("trigger_3");
  game->step(16);
  EXPECT_EQ(game->actor(sender4)->getY(), 36);
  EXPECT_EQ(game->actor(top)->getY(), 16);
  EXPECT_EQ(game->actor(notTop)->getY(), 1);
}

TEST(Level98, WithoutALiveHeroTheTriggersStillCountAndRearm) {
  Level98 level;
  auto sender = level.l.place(665, 300, 176);
  auto game = level.l.start();
  // The scene found its hero at the start, so this tests a hero that is gone while the events
  // still come.
  Script::recycleActor(game->actor(level.hero));
  game->sendToScene("trigger_5");
  game->sendToScene("trigger_4");
  EXPECT_TRUE(game->actorsOfType(716).empty());
  EXPECT_EQ(game->sceneScript<scripts::SceneEvents_98>()._WarpTriggers, 1);
  // Set after both events and before their 250 ms are over, so the false read below can only come
  // from the re-arming.
  levelkit::trigger(*game, *game->actor(sender))._Triggered = true;
  game->step(25);
  EXPECT_FALSE(levelkit::trigger(*game, *game->actor(sender))._Triggered);
  gamekit::expectNoErrors(*game);
}

}  // namespace
