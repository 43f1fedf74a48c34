// Levels 126 to 141 in the kit: each trigger fired as its trigger actor would, and what
// the level does at the steps it does it. The pure moves are rows of the trap table
// (TrapTable.h); the key reveals of the second part's levels are one table.
#include <gtest/gtest.h>

#include <ostream>

#include "LevelKit.h"
#include "SeriesTimeline.h"
#include "TrapTable.h"
#include "scripts/levels/SceneEvents_126_to_141.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using levelkit::Level;
using scripts::Script;
using traptable::Piece;
using traptable::Trap;

std::pair<int, int> fixtures(Actor& a) {
  int n = 0, sensors = 0;
  scripts::forEachFixture(a, [&](box2D::dynamics::B2Fixture& f) { ++n, sensors += f.isSensor() ? 1 : 0; });
  return {n, sensors};
}

// The pieces stand where the trap leaves them, the cue on channel 7 once per piece or
// event as the level plays it.
const Trap kTraps[] = {
    {118, "trigger_1", {{600, 100, 50, 116, 50}, {600, 300, 100, 316, 100}}, 15, {731}},
    // Up 24, then 50 left made by the task of 750 ms (8 ms apart, its last 392 ms in:
    // step 114), then 24 down made by the task of 1500 ms (its last in step 172); the
    // 645 pieces step 16 left and back.
    {129, "trigger_1", {{600, 100, 100, 50, 100}, {645, 200, 50, 200, 50}}, 172, {731, 731, 731}},
    // From x 288: up 24, 65 right from 750 ms, one back and 24 down from 1750 ms.
    {129, "trigger_2", {{600, 100, 100, 352, 100}}, 197, {731, 731, 731}},
    {130, "trigger_1", {{609, 100, 100, 100, 84}, {609, 200, 150, 200, 134}}, 15, {}},
    {138, "trigger_1", {{600, 300, 100, 284, 100}, {881, 352, 176, 352, 160}}, 15, {731}},
    // The spikes of the left half but the one at 96, and of the right half (the
    // screen's half is 213.5).
    {138, "trigger_2", {{609, 100, 100, 100, 84}, {609, 96, 100, 96, 100}, {609, 214, 100, 214, 100}}, 15, {731}},
    {138, "trigger_3", {{609, 214, 100, 214, 84}, {609, 213, 100, 213, 100}}, 15, {731}},
    // Six steps 40 ms apart.
    {138, "trigger_4", {{609, 106, 100, 112, 100}, {609, 107, 100, 107, 100}}, 20, {731}},
    {141, "trigger_2", {{661, 176, 100, 160, 100}, {661, 177, 100, 177, 100}}, 30, {}},
};
INSTANTIATE_TEST_SUITE_P(Levels126to141, LevelTrap, ::testing::ValuesIn(kTraps), traptable::trapName);

// ---- the key reveals ----

struct Reveal {
  std::int32_t scene;
  const char* message;
  // Steps until the last one-pixel step, the key's start and end.
  std::int32_t at, x, y, toX, toY;
  // Steps until the key is marked visible.
  std::int32_t visibleAt;
};
void PrintTo(const Reveal& r, std::ostream* os) { *os << "scene " << r.scene; }
class KeyReveal : public ::testing::TestWithParam<Reveal> {};

TEST_P(KeyReveal, TheKeyGlintsAndSlidesItsTilesAtItsRate) {
  const Reveal& r = GetParam();
  Level l(r.scene);
  l.withKeys(1119);
  auto key = l.place(1119, r.x, r.y);
  auto game = l.start();
  Actor& k = *game->actor(key);
  game->sendToScene(r.message);
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  if (r.visibleAt > 0) {
    game->step(r.visibleAt - 1);
    EXPECT_FALSE(levelkit::key(*game, k)._KeyIsVisible);
    game->step();
  }
  EXPECT_TRUE(levelkit::key(*game, k)._KeyIsVisible);
  game->step(r.at - std::max(r.visibleAt, 0) - 1);
  EXPECT_FALSE(k.getX() == r.toX && k.getY() == r.toY);
  game->step();
  EXPECT_EQ(k.getX(), r.toX);
  EXPECT_EQ(k.getY(), r.toY);
  gamekit::expectNoErrors(*game);
}

// With 16-pixel tiles. Runs made by a task of 500 ms are counted down in its pass.
INSTANTIATE_TEST_SUITE_P(Levels, KeyReveal,
                         ::testing::Values(
                             // 37 tiles left at 150 a second: the last step 3940 ms into the run.
                             Reveal{128, "trigger_keys_1", 50 + 393, 700, 100, 700 - 592, 100, 50},
                             // 35 tiles down at 200 a second: 2795 ms in.
                             Reveal{131, "trigger_keys_1", 50 + 279, 100, -500, 100, 60, 50},
                             // 24 tiles left, then 14 more from 3350 ms into the stage (its task made in the
                             // stage's pass): 384 + 224 pixels.
                             Reveal{137, "trigger_keys_1", 384 + 148, 700, 100, 700 - 608, 100, 50},
                             // 29 tiles down at 37 a second, from the event: 12513 ms.
                             Reveal{138, "trigger_keys_1", 1252, 100, -400, 100, 64, 0},
                             // 36 tiles right at 150 a second: 3833 ms.
                             Reveal{140, "trigger_keys_1", 384, -500, 100, 76, 100, 0}),
                         [](const auto& info) { return "scene_" + std::to_string(info.param.scene); });

// ---- scene 126 ----

TEST(Level126, TheBlocksAreHeldAboveTheSceneUntilTriggerOneAndAtXTwoHundredAlways) {
  Level l(126);
  auto ball = l.place(850, 100, 50);
  auto game = l.start();
  Actor& b = *game->actor(ball);
  b.setIgnoreGravity(false);
  game->step();
  EXPECT_TRUE(b.ignoreGravity);
  EXPECT_EQ(b.getX(), 200);
  EXPECT_EQ(b.getY(), -260);
  game->step(48);
  EXPECT_EQ(b.realScaleX, 1);
  game->step(2);  // 500 ms
  EXPECT_EQ(b.realScaleX, 3);
  EXPECT_EQ(b.getAnimation(), "Big");
  // Within half a pixel of 200 it is left where it is.
  b.setX(200.4);
  game->step();
  EXPECT_DOUBLE_EQ(b.getX(false), 200.4);
  b.setX(200.6);
  game->step();
  EXPECT_EQ(b.getX(false), 200);
  game->sendToScene("trigger_1");
  EXPECT_TRUE(game->sceneScript<scripts::SceneEvents_126>()._LetBallFall);
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  b.setX(150);
  b.setY(50);
  game->step();
  EXPECT_EQ(b.getY(), 50);
  EXPECT_EQ(b.getX(), 200);
  gamekit::expectNoErrors(*game);
}

// ---- scene 127 ----

TEST(Level127, TriggerOneSinksTheSceneryForTwoSeconds) {
  Level l(127);
  auto piece = l.place(600, 100, 100), block = l.place(852, 300, 50);
  auto game = l.start();
  game->step(2);
  EXPECT_EQ(game->actor(piece)->realScaleX, 6);
  EXPECT_EQ(game->actor(block)->realScaleX, 2);
  game->sendToScene("trigger_1");
  EXPECT_EQ(game->actor(piece)->getYVelocity(), 1);
  game->step(199);
  EXPECT_EQ(game->actor(piece)->getYVelocity(), 1);
  game->step();
  EXPECT_EQ(game->actor(piece)->getYVelocity(), 0);
  // 2 s at 1 (10 pixels) a second.
  EXPECT_EQ(game->actor(piece)->getY(), 120);
  EXPECT_TRUE(game->sounds().empty());
}

// ---- scene 128 ----

TEST(Level128, TheBlocksShrinkAwayAndFiveSecondsLaterTheFloorWithTheHeroAlive) {
  for (bool heroAlive : {true, false}) {
    SCOPED_TRACE(heroAlive ? "hero" : "no hero");
    Level l(128);
    auto heroAt = l.place(590, 100, 100), block = l.place(852, 200, 50), floor = l.place(600, 300, 100),
         wall = l.place(877, 350, 100);
    auto game = l.start();
    Actor& f = *game->actor(floor);
    game->actor(heroAt)->setIgnoreGravity(true);
    game->step(2);
    EXPECT_EQ(game->actor(block)->realScaleX, 4);
    EXPECT_EQ(game->actor(wall)->realScaleX, 4);
    game->sendToScene("trigger_1");
    EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
    if (!heroAlive) Script::recycleActor(game->actor(heroAt));
    game->step(500);
    EXPECT_NEAR(game->actor(block)->realScaleX, 4.0 / 6, 0.01);
    game->step(198);  // the floor's recycling, made by the task of 5000 ms
    EXPECT_TRUE(scripts::isLive(&f));
    // With the hero there the floor is 1.98 s into its 2-s shrink when it goes.
    EXPECT_NEAR(f.realScaleX, heroAlive ? 0.01 : 1, 1e-9);
    game->step();
    EXPECT_EQ(scripts::isLive(&f), !heroAlive);
  }
}

// ---- scene 129 ----

TEST(Level129, APushBlockAtThreeFiftyTwoPlantsTheSecondTriggerOnce) {
  Level l(129);
  auto block = l.place(852, 100, 100), other = l.place(852, 200, 50);
  auto game = l.start();
  Actor &b = *game->actor(block), &o = *game->actor(other);
  for (Actor* a : {&b, &o}) a->setIgnoreGravity(true);
  game->step(2);
  EXPECT_DOUBLE_EQ(b.realScaleX, 2.9);
  b.setX(351.4);
  game->step();
  EXPECT_TRUE(game->actorsOfType(604).empty());
  b.setX(351.5);  // reads 352
  o.setX(400);
  game->step();
  ASSERT_EQ(game->actorsOfType(604).size(), 1u);
  EXPECT_EQ(game->first(604).getX(), 344);
  EXPECT_EQ(game->first(604).getY(), 88);
  EXPECT_TRUE(game->sceneScript<scripts::SceneEvents_129>()._SpawnedTrigger2);
  game->step(10);
  EXPECT_EQ(game->actorsOfType(604).size(), 1u);
}

TEST(Level129, TheSceneryMovesInThreePhasesEachWithACuePerPiece) {
  Level l(129);
  auto a = l.place(600, 100, 100), b = l.place(600, 200, 100), c = l.place(645, 300, 50);
  auto game = l.start();
  game->sendToScene("trigger_1");
  EXPECT_EQ(game->soundsOn(7).size(), 2u);
  game->step(23);  // up 24, 10 ms apart
  EXPECT_EQ(game->actor(a)->getY(), 76);
  game->step(52);  // 750 ms
  EXPECT_EQ(game->soundsOn(7).size(), 4u);
  game->step(14);  // the 645 piece's 16 steps left, made in that pass
  EXPECT_EQ(game->actor(c)->getX(), 284);
  game->step(25);
  EXPECT_EQ(game->actor(a)->getX(), 50);
  EXPECT_EQ(game->actor(b)->getX(), 150);
  game->step(36);  // 1500 ms
  EXPECT_EQ(game->soundsOn(7).size(), 6u);
  game->step(22);
  EXPECT_EQ(game->actor(a)->getY(), 100);
  EXPECT_EQ(game->actor(c)->getX(), 300);
}

// ---- scene 130 ----

TEST(Level130, TheCratesNarrowAreRememberedByTheirPlaceAndTheLowOnesWiden) {
  Level l(130);
  auto c1 = l.place(852, 152, 100), c2 = l.place(852, 232, 100), c3 = l.place(852, 312, 100),
       low = l.place(852, 100, 170), edge = l.place(852, 50, 200), piece = l.place(600, 400, 20);
  auto game = l.start();
  auto& s = game->sceneScript<scripts::SceneEvents_130>();
  for (auto p : {c1, c2, c3, low, edge}) game->actor(p)->setIgnoreGravity(true);
  EXPECT_EQ(s._Crate1.get(), game->actor(c1));
  EXPECT_EQ(s._Crate2.get(), game->actor(c2));
  EXPECT_EQ(s._Crate3.get(), game->actor(c3));
  game->step(2);
  EXPECT_DOUBLE_EQ(game->actor(c1)->realScaleX, 0.8);
  EXPECT_EQ(game->actor(piece)->realScaleX, 3);
  game->actor(edge)->setY(160.4);  // reads 160: not low
  game->sendToScene("trigger_1");
  game->step(50);
  EXPECT_EQ(game->actor(low)->realScaleX, 4);
  EXPECT_DOUBLE_EQ(game->actor(edge)->realScaleX, 0.8);
  EXPECT_DOUBLE_EQ(game->actor(c1)->realScaleX, 0.8);
}

TEST(Level130, TriggerTwoMovesTheDoorToFourSixteenSlidesTheSceneryAndFlattensTheLowCrates) {
  Level l(130);
  auto door = l.place(598, 300, 100), piece = l.place(600, 200, 20), low = l.place(852, 100, 170);
  auto game = l.start();
  game->actor(low)->setIgnoreGravity(true);
  game->step(2);
  game->sendToScene("trigger_2");
  game->step(24);
  EXPECT_EQ(game->actor(door)->getX(), 300);
  game->step();  // 250 ms
  EXPECT_EQ(game->actor(door)->realScaleX, 0);
  EXPECT_EQ(game->actor(door)->getX(), 416);
  game->step(25);
  EXPECT_EQ(game->actor(door)->realScaleX, 1);
  EXPECT_EQ(game->actor(low)->realScaleX, 4);
  // 48 left, 20 ms apart, made by the task of 1000 ms: the last in step 193.
  game->step(142);
  EXPECT_EQ(game->actor(piece)->getX(), 153);
  game->step();
  EXPECT_EQ(game->actor(piece)->getX(), 152);
  // Flattened over 4 s from 1500 ms.
  game->step(357);
  EXPECT_EQ(game->actor(low)->realScaleY, 0);
  EXPECT_EQ(game->actor(low)->realScaleX, 4);
  EXPECT_TRUE(game->sounds().empty());
}

// ---- scene 131 ----

TEST(Level131, TheStartsScalesAndTheFirstTwoTriggers) {
  Level l(131);
  auto crate = l.place(852, 50, 50), saw = l.place(684, 100, 50), hazard = l.place(619, 200, 50),
       hidden = l.place(645, 250, 50), wall = l.place(877, 300, 50);
  auto game = l.start();
  game->actor(crate)->setIgnoreGravity(true);
  game->step(2);
  EXPECT_DOUBLE_EQ(game->actor(crate)->realScaleX, 0.9);
  EXPECT_EQ(game->actor(saw)->realScaleX, 3);
  EXPECT_DOUBLE_EQ(game->actor(hazard)->realScaleY, 0.9);
  EXPECT_FALSE(game->actor(hidden)->drawActor);
  EXPECT_EQ(game->actor(wall)->realScaleY, 9);
  game->sendToScene("trigger_1");
  EXPECT_EQ(game->actor(saw)->getXVelocity(), 1);
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  game->sendToScene("trigger_2");
  game->step(15);
  EXPECT_EQ(game->actor(hazard)->realScaleX, 1);
  EXPECT_EQ(game->actor(hazard)->getY(), 66);
  game->sendToScene("trigger_4");
  game->step(25);
  EXPECT_DOUBLE_EQ(game->actor(crate)->realScaleX, 1.3);
  EXPECT_EQ(game->actor(crate)->realScaleY, 1);
}

TEST(Level131, TriggerThreeWarpsTheHeroAtOnceAndLaterSpeedsTheSawsAndMovesTheHazards) {
  Level l(131);
  l.withMovement();
  l.scene().size(480, 240);
  auto heroAt = l.place(590, 100, 160), saw = l.place(684, 100, 50), hazard = l.place(619, 200, 50);
  auto game = l.start();
  auto& s = game->sceneScript<scripts::SceneEvents_131>();
  Actor& hero = *game->actor(heroAt);
  game->press("P0right");
  game->step(5);
  game->sendToScene("trigger_3");
  EXPECT_EQ(s._WarpX, 432);
  EXPECT_EQ(s._WarpY, 16);
  EXPECT_EQ(hero.getX(), 432);
  EXPECT_EQ(hero.getY(), 16);
  EXPECT_FALSE(hero.drawActor);
  EXPECT_EQ(game->actorsOfType(scripts::WARP_PIECE).size(), 8u);
  // The held control is released and pressed again.
  EXPECT_TRUE(Script::isKeyPressed("P0right"));
  game->step(75);
  EXPECT_TRUE(hero.drawActor);
  EXPECT_TRUE(hero.isBehaviorEnabled(scripts::MOVEMENT));
  game->step(25);  // 1000 ms
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  EXPECT_EQ(game->actor(saw)->getXVelocity(), 3);
  game->step(25);
  EXPECT_EQ(game->actor(saw)->realScaleX, 4);
  game->step(74);
  EXPECT_EQ(game->actor(hazard)->getX(), 200);
  game->step();  // 2000 ms
  EXPECT_EQ(game->actor(hazard)->getX(), 248);
  EXPECT_EQ(game->actor(hazard)->getY(), 34);
  gamekit::expectNoErrors(*game);
}

TEST(Level131, WithoutALiveHeroTriggerThreeStillSetsTheTargetAndItsLaterSteps) {
  Level l(131);
  auto heroAt = l.place(590, 100, 160), hazard = l.place(619, 200, 50);
  auto game = l.start();
  Script::recycleActor(game->actor(heroAt));
  game->sendToScene("trigger_3");
  EXPECT_EQ(game->sceneScript<scripts::SceneEvents_131>()._WarpX, 432);
  EXPECT_TRUE(game->actorsOfType(scripts::WARP_PIECE).empty());
  game->step(200);
  EXPECT_EQ(game->actor(hazard)->getX(), 248);
  gamekit::expectNoErrors(*game);
}

TEST(Level131, TheKeyTriggerSlidesTheWallsLeft) {
  Level l(131);
  auto wall = l.place(877, 300, 50);
  auto game = l.start();
  game->sendToScene("trigger_keys_1");
  EXPECT_EQ(levelkit::xs(*game, *game->actor(wall), 15), levelkit::seriesTimeline(16, 100, 15, 300, -1));
}

// ---- scene 132 ----

TEST(Level132, TriggerOneLiftsThePieceTwiceThenSlidesItRightEachStageWithItsCue) {
  Level l(132);
  auto piece = l.place(600, 50, 150), other = l.place(645, 300, 20);
  auto game = l.start();
  Actor& p = *game->actor(piece);
  game->step(2);
  EXPECT_EQ(p.realScaleX, 3);
  EXPECT_EQ(p.realScaleY, 2);
  EXPECT_EQ(game->actor(other)->realScaleY, 4);
  game->sendToScene("trigger_1");
  EXPECT_EQ(game->soundsOn(7).size(), 1u);
  // 32 up at 30 a second: the last after 1033 ms.
  game->step(104);
  EXPECT_EQ(p.getY(), 118);
  game->step(26);  // 1300 ms
  EXPECT_EQ(game->soundsOn(7).size(), 2u);
  game->step(61);
  EXPECT_EQ(p.getY(), 86);
  // The third stage, made by the second 1000 ms later, runs 2290 ms after the event.
  game->step(37);
  EXPECT_EQ(game->soundsOn(7).size(), 2u);
  game->step();
  EXPECT_EQ(game->soundsOn(7).size(), 3u);
  // 288 right, 4 ms apart: the last 1148 ms into the stage.
  game->step(114);
  EXPECT_EQ(p.getX(), 338);
  EXPECT_EQ(p.getY(), 86);
}

TEST(Level132, TriggersTwoAndThreeDropTheOtherPieces) {
  Level l(132);
  auto piece = l.place(645, 100, -200);
  auto game = l.start();
  game->sendToScene("trigger_2");
  EXPECT_EQ(game->soundsOn(7).size(), 1u);
  game->step(190);  // 96 down, 20 ms apart
  EXPECT_EQ(game->actor(piece)->getY(), -104);
  game->sendToScene("trigger_3");
  game->step(50);  // 500 ms: the cue, and the drop of 288, 4 ms apart
  EXPECT_EQ(game->soundsOn(7).size(), 2u);
  game->step(114);
  EXPECT_EQ(game->actor(piece)->getY(), 184);
}

// ---- scene 133 ----

TEST(Level133, ALaunchedPieceRisesFasterEachPeriodAndIsRecycledThreeSecondsLater) {
  struct Case {
    const char* message;
    std::int32_t type;
    std::int32_t period;  // steps
    std::size_t cues;
  } cases[] = {
      {"trigger_1", 600, 10, 1}, {"trigger_2", 645, 10, 2}, {"trigger_3", 647, 4, 2}, {"trigger_5", 651, 10, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Level l(133);
    auto piece = l.place(c.type, 100, 100);
    auto game = l.start();
    game->step(2);
    game->sendToScene(c.message);
    EXPECT_EQ(game->soundsOn(7).size(), c.cues);
    Actor& p = *game->actor(piece);
    game->step(c.period - 1);
    EXPECT_EQ(p.getYVelocity(), 0);
    game->step();
    EXPECT_EQ(p.getYVelocity(), -1);
    game->step(c.period);
    EXPECT_EQ(p.getYVelocity(), -2);
    game->step(299 - 2 * c.period);
    EXPECT_TRUE(scripts::isLive(&p));
    game->step();
    EXPECT_FALSE(scripts::isLive(&p));
  }
}

TEST(Level133, TheRiseOfTheSixFiftyFivePiecesAndTheSlideOfTheSixFiftyThree) {
  Level l(133);
  auto rising = l.place(655, 100, 100), sliding = l.place(653, 300, 50);
  auto game = l.start();
  game->step(2);
  EXPECT_EQ(game->actor(rising)->realScaleY, 4);
  EXPECT_EQ(game->actor(sliding)->realScaleX, 4);
  game->sendToScene("trigger_1");
  EXPECT_TRUE(game->sounds().empty());  // no 600 piece to launch
  game->step(25);                       // 250 ms
  EXPECT_EQ(game->soundsOn(7).size(), 1u);
  game->step(23);  // 48 up, 5 ms apart
  EXPECT_EQ(game->actor(rising)->getY(), 52);
  game->step(126);  // 1500 ms later, made in the pass of 250 ms
  EXPECT_EQ(game->soundsOn(7).size(), 2u);
  game->step(23);
  EXPECT_EQ(game->actor(rising)->getY(), 100);
  game->sendToScene("trigger_4");  // nothing
  game->sendToScene("trigger_3");
  EXPECT_EQ(game->soundsOn(7).size(), 3u);
  game->step(200);  // 2000 ms: a cue for the 653 piece, and 64 left 20 ms apart
  EXPECT_EQ(game->soundsOn(7).size(), 4u);
  game->step(125);
  EXPECT_EQ(game->actor(sliding)->getX(), 236);
}

// ---- scene 134 ----

TEST(Level134, TriggerOneStartsTwoStreamsFromTheLeftAndTriggerTwoSetsTheSceneryGoing) {
  Level l(134);
  auto piece = l.place(600, 100, 50);
  auto game = l.start();
  game->step(2);
  EXPECT_EQ(game->actor(piece)->realScaleX, 25);
  game->sendToScene("trigger_1");
  EXPECT_EQ(game->soundsOn(7).size(), 1u);
  game->step(129);
  EXPECT_TRUE(game->actorsOfType(645).empty());
  game->step();  // 1300 ms
  ASSERT_EQ(game->actorsOfType(645).size(), 1u);
  Actor& first = game->first(645);
  EXPECT_EQ(first.getXVelocity(), 8);
  scripts::forEachFixture(first, [](box2D::dynamics::B2Fixture& f) { EXPECT_EQ(f.getFriction(), 0); });
  EXPECT_EQ(first.getZIndex(), 0);
  // The second stream's task is made by the task of 2000 ms: its first at 2990 ms.
  game->step(168);
  EXPECT_TRUE(game->actorsOfType(647).empty());
  game->step();
  ASSERT_EQ(game->actorsOfType(647).size(), 1u);
  EXPECT_EQ(game->first(647).getXVelocity(), 11);
  game->step(91);  // 3900 ms
  EXPECT_EQ(game->actorsOfType(645).size(), 3u);
  game->step(9);  // 3990 ms
  EXPECT_EQ(game->actorsOfType(647).size(), 2u);
  game->sendToScene("trigger_2");
  EXPECT_EQ(game->soundsOn(7).size(), 2u);
  EXPECT_EQ(game->actor(piece)->getXVelocity(), -4);
  EXPECT_EQ(game->first(645).getXVelocity(), 8);
}

// ---- scenes 135 and 136: scenery that turns ----

TEST(Level135, TheTallSceneryTurnsAndThePieceAtThreeEightyFourLosesItsShapesAtTheStart) {
  Level l(135);
  auto tall = l.place(600, 100, 50), near = l.place(859, 200, 100), kept = l.place(859, 383, 100),
       taken = l.place(859, 384, 100);
  auto game = l.start();
  game->actor(near);
  EXPECT_EQ(fixtures(*game->actor(taken)).first, 0);
  EXPECT_EQ(fixtures(*game->actor(kept)).first, 1);
  EXPECT_EQ(game->actor(taken)->getZIndex(), 0);
  game->step(2);
  EXPECT_EQ(game->actor(tall)->realScaleX, 7);
  EXPECT_EQ(game->actor(tall)->realScaleY, 55);
  game->sendToScene("trigger_1");
  EXPECT_EQ(game->soundsOn(7).size(), 1u);
  EXPECT_DOUBLE_EQ(game->actor(tall)->getAngularVelocity(), 0.43633231299856945);
}

TEST(Level136, EachTriggerTurnsItsKindOfScenery) {
  Level l(136);
  auto a = l.place(600, 50, 50), b = l.place(645, 150, 50), c = l.place(647, 250, 50);
  auto game = l.start();
  game->step(2);
  for (auto p : {a, b, c}) EXPECT_EQ(game->actor(p)->realScaleX, 7);
  struct Case {
    const char* message;
    double a, b, c;
  } cases[] = {{"trigger_1", -0.17453292519942779, 0, 0},
               {"trigger_2", -0.17453292519942779, 0.20943951023931334, 0},
               {"trigger_3", -0.17453292519942779, 0.20943951023931334, -0.34906585039885557},
               {"trigger_4", -0.17453292519942779, 0.20943951023931334, 0.8726646259971389}};
  std::size_t cues = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.message);
    game->sendToScene(k.message);
    EXPECT_EQ(game->soundsOn(7).size(), ++cues);
    EXPECT_DOUBLE_EQ(game->actor(a)->getAngularVelocity(), k.a);
    EXPECT_DOUBLE_EQ(game->actor(b)->getAngularVelocity(), k.b);
    EXPECT_DOUBLE_EQ(game->actor(c)->getAngularVelocity(), k.c);
  }
}

// ---- scene 137 ----

TEST(Level137, TriggerOneTurnsTheBarsForASecondAndAHalfThenSlidesThemThreeHundredLeft) {
  Level l(137);
  auto bar = l.place(645, 400, 50), hidden = l.place(651, 100, 100);
  auto game = l.start();
  game->step(2);
  EXPECT_EQ(game->actor(bar)->realScaleX, 15);
  EXPECT_EQ(game->actor(bar)->realScaleY, 0.5);
  EXPECT_FALSE(game->actor(hidden)->drawActor);
  game->sendToScene("trigger_1");
  EXPECT_DOUBLE_EQ(game->actor(bar)->getAngularVelocity(), -0.34906585039885557);
  game->step(150);
  EXPECT_EQ(game->actor(bar)->getAngularVelocity(), 0);
  game->step(150);  // 3000 ms
  EXPECT_EQ(game->soundsOn(7).size(), 2u);
  // 300 left, 20 ms apart (5980 ms for the last), made in that pass.
  game->step(597);
  EXPECT_EQ(game->actor(bar)->getX(), 100);
}

TEST(Level137, TriggerTwoTurnsTheBlocksEachStageTheOtherWayAndFasterAndSlidesTheBarsSlowly) {
  Level l(137);
  auto block = l.place(600, 100, 50), bar = l.place(649, 300, 150);
  auto game = l.start();
  game->sendToScene("trigger_2");
  Actor& b = *game->actor(block);
  EXPECT_DOUBLE_EQ(b.getAngularVelocity(), -0.34906585039885557);
  const std::pair<std::int32_t, double> stages[] = {{300, 0.43633231299856945}, {450, -0.5235987755982834},
                                                    {600, 0.6108652381979972},  {750, -0.6981317007977111},
                                                    {900, 0.7853981633974251},  {1100, -0.9599310885968528}};
  std::int32_t now = 0;
  for (const auto& [step, turn] : stages) {
    game->step(step - now - 1);
    EXPECT_NE(b.getAngularVelocity(), turn);
    game->step();
    now = step;
    EXPECT_DOUBLE_EQ(b.getAngularVelocity(), turn);
  }
  // The cue once, then at the bars' stage and at each of the six.
  EXPECT_EQ(game->soundsOn(7).size(), 8u);
  // 64 left at 5 a second from 3000 ms: the last 12600 ms in.
  game->step(1559 - now - 1);
  EXPECT_EQ(game->actor(bar)->getX(), 237);
  game->step();
  EXPECT_EQ(game->actor(bar)->getX(), 236);
}

TEST(Level137, TheKeyTriggerShowsTheHiddenSceneryAndLiftsTheWalls) {
  Level l(137);
  auto hidden = l.place(651, 100, 100), wall = l.place(877, 200, 100);
  auto game = l.start();
  game->step(2);
  EXPECT_EQ(game->actor(wall)->realScaleX, 6);
  game->sendToScene("trigger_keys_1");
  EXPECT_TRUE(game->actor(hidden)->drawActor);
  EXPECT_EQ(levelkit::ys(*game, *game->actor(wall), 15), levelkit::seriesTimeline(16, 100, 15, 100, -1));
}

// ---- scene 138 ----

TEST(Level138, TriggerOneMakesTheTwoFiguresPassableInNormalPhysicsOnly) {
  Level l(138);
  l.scene().actorType(562).physicsMode(0);
  auto a = l.place(562, 144, 128), b = l.place(562, 160, 128), moved = l.place(562, 161, 128);
  auto game = l.start();
  for (auto p : {a, b, moved}) EXPECT_EQ(fixtures(*game->actor(p)), std::make_pair(1, 0));
  game->sendToScene("trigger_1");
  EXPECT_EQ(fixtures(*game->actor(a)), std::make_pair(1, 1));
  EXPECT_EQ(fixtures(*game->actor(b)), std::make_pair(1, 1));
  EXPECT_EQ(fixtures(*game->actor(moved)), std::make_pair(1, 0));
}

// ---- scene 139 ----

TEST(Level139, ThePlacedBallsGetAPushAtOneSecondAndTheDoorRidesTheTriggersBall) {
  Level l(139);
  l.withFallingBlocks();
  // The door is the last exit door of the list.
  auto placed = l.place(850, 100, 50), other = l.place(598, 380, 100), door = l.place(598, 400, 100),
       scenery = l.place(824, 200, 100);
  auto game = l.start();
  auto& s = game->sceneScript<scripts::SceneEvents_139>();
  EXPECT_EQ(s._Door.get(), game->actor(door));
  game->step(99);
  EXPECT_EQ(game->actor(placed)->getXVelocity(), 0);
  game->step();
  EXPECT_NEAR(game->actor(placed)->getXVelocity(), 5, 1e-9);
  game->sendToScene("trigger_1");
  EXPECT_EQ(game->soundsOn(7).size(), 1u);
  Actor& ball = *s._BallToFollow;
  EXPECT_EQ(ball.getX(), 312);
  EXPECT_EQ(ball.getY(), 48);
  EXPECT_FALSE(ball.drawActor);
  EXPECT_TRUE(levelkit::fallingBlock(*game, ball)._Activate);
  game->step(10);
  EXPECT_EQ(ball.getAnimation(), "Tiles_Only_Safe_Group");
  EXPECT_EQ(game->actor(scenery)->getY(), 89);  // two steps in the first update step
  game->step(114);
  EXPECT_FALSE(s._DoorBouncing);
  EXPECT_EQ(game->actor(door)->getX(), 400);
  game->step();  // 1250 ms
  EXPECT_TRUE(s._DoorBouncing);
  EXPECT_EQ(game->actor(door)->getX(), ball.getX() + 8);
  EXPECT_EQ(game->actor(door)->getY(), ball.getY() + 16);
  EXPECT_EQ(game->actor(other)->getX(), 380);
  gamekit::expectNoErrors(*game);
}

// ---- scene 140 ----

TEST(Level140, TheBallsAreKickedOncePerBallAndCarryTheirHiddenPieces) {
  Level l(140);
  std::vector<gamekit::Placement> balls;
  for (std::int32_t x : {172, 212, 252, 292, 332}) balls.push_back(l.place(850, x, 100));
  std::vector<gamekit::Placement> pieces;
  for (std::int32_t type : {600, 645, 647, 649, 651}) pieces.push_back(l.place(type, 20, 20));
  auto hidden = l.place(653, 50, 50), key = l.place(1119, 60, 60);
  auto game = l.start();
  // Kept from pushing the balls they sit on, so that only the level moves them.
  for (auto p : pieces) scripts::makeSensor(*game->actor(p));
  auto& s = game->sceneScript<scripts::SceneEvents_140>();
  EXPECT_EQ(s._Ball3.get(), game->actor(balls[2]));
  EXPECT_FALSE(game->actor(hidden)->drawActor);
  EXPECT_FALSE(game->actor(key)->drawActor);
  for (auto b : balls) EXPECT_EQ(game->actor(b)->getBody()->getMass(), 2);
  game->step(2);
  // Each piece is centred on its ball in every step: it goes where the ball goes.
  std::vector<std::pair<double, double>> was;
  for (std::size_t i = 0; i < 5; ++i) {
    Actor& p = *game->actor(pieces[i]);
    EXPECT_EQ(p.realScaleX, 2);
    EXPECT_FALSE(p.drawActor);
    was.emplace_back(p.getX(), p.getY());
    game->actor(balls[i])->setX(game->actor(balls[i])->getX() + 10 * static_cast<double>(i + 1));
    game->actor(balls[i])->setY(game->actor(balls[i])->getY() - 5);
  }
  game->step();
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(game->actor(pieces[i])->getX(), was[i].first + 10 * static_cast<double>(i + 1));
    EXPECT_EQ(game->actor(pieces[i])->getY(), was[i].second - 5);
  }
  for (std::size_t i = 0; i < 5; ++i) {
    game->actor(balls[i])->setX(game->actor(balls[i])->getX() - 10 * static_cast<double>(i + 1));
    game->actor(balls[i])->setY(game->actor(balls[i])->getY() + 5);
  }
  game->step(47);
  EXPECT_EQ(game->actor(balls[0])->getAnimation(), "Tiles_Only_Safe_Group");
  game->step(5);  // 550 ms: five kick tasks, each kicking all five
  // Up: 5 impulses of 4.5 on a mass of 2. Down: 5 pushes of 20 for one step of 0.01 s.
  EXPECT_NEAR(game->actor(balls[0])->getYVelocity(), -11.25, 1e-6);
  EXPECT_NEAR(game->actor(balls[2])->getYVelocity(), -11.25, 1e-6);
  EXPECT_NEAR(game->actor(balls[1])->getYVelocity(), 0.5, 1e-6);
}

TEST(Level140, TriggerOnePullsTheLastBallDownEveryStepAndRemovesTheBlockAtThreeThirtyTwo) {
  Level l(140);
  std::vector<gamekit::Placement> balls;
  for (std::int32_t x : {172, 212, 252, 292, 332}) balls.push_back(l.place(850, x, 100));
  auto game = l.start();
  auto& s = game->sceneScript<scripts::SceneEvents_140>();
  game->step(60);
  for (auto b : balls) game->actor(b)->setYVelocity(0);
  game->sendToScene("trigger_1");
  game->step(74);
  EXPECT_FALSE(s._OnLastBall);
  game->step();  // 750 ms
  EXPECT_TRUE(s._OnLastBall);
  EXPECT_EQ(game->soundsOn(7).size(), 1u);
  // 0.8 a step on a mass of 2, from this step's listener on.
  EXPECT_NEAR(game->actor(balls[4])->getYVelocity(), 0.4, 1e-6);
  game->step();
  EXPECT_NEAR(game->actor(balls[4])->getYVelocity(), 0.8, 1e-6);
  EXPECT_EQ(game->actor(balls[3])->getYVelocity(), 0);
  Actor& last = *game->actor(balls[4]);
  game->step(97);  // recycled 1000 ms after the shrink began, made in its pass
  EXPECT_TRUE(scripts::isLive(&last));
  game->step();
  EXPECT_FALSE(scripts::isLive(&last));
}

// ---- scene 141 ----

TEST(Level141, TheHeroIsPinnedToAHiddenBlockAndItsMovementStaysOff) {
  Level l(141);
  l.withMovement();
  auto heroAt = l.place(590, 100, 100);
  auto game = l.start();
  Actor& hero = *game->actor(heroAt);
  hero.setIgnoreGravity(true);
  scripts::makeSensor(hero);  // so that the block made where it stands does not push it
  game->step();
  EXPECT_FALSE(hero.isBehaviorEnabled(scripts::MOVEMENT));
  hero.enableBehavior(scripts::MOVEMENT);
  game->step();
  EXPECT_FALSE(hero.isBehaviorEnabled(scripts::MOVEMENT));
  game->step(98);
  EXPECT_TRUE(game->actorsOfType(861).empty());
  game->step();  // 1010 ms
  ASSERT_EQ(game->actorsOfType(861).size(), 1u);
  Actor& block = game->first(861);
  EXPECT_EQ(block.getX(), 100);
  EXPECT_EQ(block.getY(), 100);
  EXPECT_FALSE(block.drawActor);
  scripts::forEachFixture(block, [](box2D::dynamics::B2Fixture& f) { EXPECT_EQ(f.getFriction(), 0); });
  block.setIgnoreGravity(true);
  block.setX(150);
  block.setY(60);
  game->step();
  EXPECT_EQ(hero.getX(), 150);
  EXPECT_EQ(hero.getY(), 60);
}

TEST(Level141, HeldControlsShiftTheSceneryEveryHalfSecondRightBeforeLeftBeforeJump) {
  Level l(141);
  auto piece = l.place(600, 100, 50), other = l.place(645, 200, 80), switched = l.place(661, 300, 100);
  auto game = l.start();
  auto& s = game->sceneScript<scripts::SceneEvents_141>();
  game->press("P0right");
  game->press("P1left");
  game->step();
  EXPECT_TRUE(s._Shifting);
  // 16 right, 20 ms apart, made by the listener: the last 30 steps later.
  game->step(30);
  EXPECT_EQ(game->actor(piece)->getX(), 116);
  EXPECT_EQ(game->actor(other)->getX(), 216);
  EXPECT_EQ(game->actor(switched)->getX(), 300);
  // The lock ends in the task pass of 500 ms and the next shift starts in that step.
  game->step(19);
  EXPECT_EQ(game->actor(piece)->getX(), 116);
  game->step(31);
  EXPECT_EQ(game->actor(piece)->getX(), 132);
  game->release("P0right");
  game->release("P1left");
  game->press("P1jump");
  game->step(50);
  EXPECT_EQ(game->actor(piece)->getY(), 34);
  EXPECT_EQ(game->actor(piece)->getX(), 132);
}

TEST(Level141, TriggerOneGrowsANewPieceIntoView) {
  Level l(141);
  auto game = l.start();
  game->sendToScene("trigger_1");
  ASSERT_EQ(game->actorsOfType(600).size(), 1u);
  Actor& made = game->first(600);
  EXPECT_EQ(made.getX(), 224);
  EXPECT_EQ(made.getY(), 32);
  game->step();
  EXPECT_EQ(made.realScaleX, 0);
  game->step(40);
  EXPECT_EQ(made.realScaleX, 1);
  EXPECT_EQ(made.realScaleY, 1);
}

}  // namespace
