// Levels 31 to 36 in the kit, on scenes of their own: each trap fired as its trigger
// actor would, and where the pieces stand, how fast they go and what sounds on the trap
// channel at the steps the level gives. The first-trap and door-run rows of every range
// are in FirstTrapTest.cpp and DoorRunTest.cpp.
#include <gtest/gtest.h>

#include <cmath>

#include "LevelKit.h"
#include "TrapTable.h"
#include "scripts/levels/SceneEvents_31_to_36.h"

namespace {

using gamekit::Actor;
using levelkit::Level;
using traptable::Started;

// ---- the trap tables (TrapTable.h): what init stretches and hides, where the pieces
// stand at the given steps after the message ----

const traptable::Stretch kStretches[] = {
    {33, {{600, 64, 160}, {600, 200, 100}}, {{3, 1}, {3, 1}}, {true, true}},
    {34, {{600, 64, 160}}, {{1, 2}}, {true}},
    {35, {{600, 64, 160}}, {{1.3, 1}}, {false}},
    {36, {{600, 64, 160}}, {{1, 3}}, {true}},
};
INSTANTIATE_TEST_SUITE_P(Levels31to36, LevelStretch, ::testing::ValuesIn(kStretches), levelkit::sceneName);

const traptable::Move kMoves[] = {
    {31,
     "trigger_1",
     {{609, 256, 100}, {609, 352, 120}},
     {732},
     {{1, 0, 255, 100}, {29, 0, 241, 100}, {30, 0, 240, 100}, {40, 1, 352, 120}},
     {732}},
    {31,
     "trigger_2",
     {{609, 256, 100}, {609, 352, 120}},
     {732},
     {{1, 1, 353, 120}, {30, 1, 368, 120}, {40, 0, 256, 100}},
     {732}},
    // Up 16 (q 150), then 32 left from 250 ms.
    {34,
     "trigger_1",
     {{600, 200, 100}},
     {731},
     {{1, 0, 200, 98}, {10, 0, 200, 84}, {24, 0, 200, 84}, {25, 0, 197, 84}, {39, 0, 169, 84}, {40, 0, 168, 84}},
     {731, 731}},
    {34, "trigger_2", {{600, 100, 100}}, {731}, {{1, 0, 103, 100}, {69, 0, 273, 100}, {70, 0, 276, 100}}, {731}},
    // Only the coin at x 288.
    {35,
     "trigger_1",
     {{613, 288, 100}, {613, 300, 150}},
     {731},
     {{1, 0, 290, 100}, {9, 0, 302, 100}, {10, 0, 304, 100}, {20, 0, 304, 100}, {20, 1, 300, 150}},
     {731}},
};
INSTANTIATE_TEST_SUITE_P(Levels31to36, LevelMove, ::testing::ValuesIn(kMoves), traptable::trapName);

// ---- the levels' own events ----

TEST(Scene32, TheMiddleBlockStopsAtThreeEightyFour) {
  Started s(32, {{600, 40, 100}, {645, 360, 60}, {647, 40, 160}});
  auto& script = s.game->sceneScript<scripts::SceneEvents_32>();
  EXPECT_EQ(script._Fake2.get(), s.actors[1]);
  for (Actor* a : s.actors) a->makeAlwaysSimulate();
  s.game->sendToScene("trigger_1");
  EXPECT_EQ(s.game->soundsOn(7), std::vector<std::int32_t>{731});
  for (Actor* a : s.actors) EXPECT_EQ(a->getXVelocity(), 5);
  // 5 units a second is half a pixel a step: x reaches 384 after about 48 steps.
  s.game->step(46);
  EXPECT_EQ(s.actors[1]->getXVelocity(), 5);
  s.game->step(4);
  EXPECT_EQ(s.actors[1]->getXVelocity(), 0);
  EXPECT_EQ(s.actors[1]->getX(false), 384);
  EXPECT_EQ(s.actors[0]->getXVelocity(), 5);
  s.game->sendToScene("trigger_2");
  s.game->sendToScene("trigger_3");
  EXPECT_EQ(s.actors[0]->getYVelocity(), 15);
  EXPECT_EQ(s.actors[2]->getYVelocity(), 15);
  EXPECT_EQ(s.actors[1]->getYVelocity(), 0);
  EXPECT_EQ(s.game->soundsOn(7), (std::vector<std::int32_t>{731, 731, 731}));
  gamekit::expectNoErrors(*s.game);
}

TEST(Scene32, AMissingBlockSilencesTriggerOneOnly) {
  Started s(32, {{600, 40, 100}, {647, 40, 160}});
  s.game->sendToScene("trigger_1");
  EXPECT_EQ(s.actors[0]->getXVelocity(), 0);
  EXPECT_TRUE(s.game->sounds().empty());
  s.game->sendToScene("trigger_3");
  EXPECT_EQ(s.actors[1]->getYVelocity(), 15);
  s.game->step(5);
  gamekit::expectNoErrors(*s.game);
}

TEST(Scene33, TheFirstWalkPressSetsThePlatformsGoingAndTheyWrap) {
  // One left of 16 wraps in the next update, also before any press.
  Started s(33, {{600, 100, 100}, {600, 100, 160}});
  // 496 is off the screen, where the world would switch the body off.
  s.actors[1]->makeAlwaysSimulate();
  s.game->step(2);
  s.actors[1]->setX(10);
  s.game->step();
  EXPECT_EQ(s.actors[1]->getX(), 496);
  EXPECT_EQ(s.actors[1]->getXVelocity(), -5);
  EXPECT_EQ(s.actors[0]->getXVelocity(), 0);
  EXPECT_TRUE(s.game->sounds().empty());
  s.game->press("P0right");
  s.game->step();
  EXPECT_EQ(s.actors[0]->getXVelocity(), -5);
  EXPECT_EQ(s.game->soundsOn(7), std::vector<std::int32_t>{731});
  s.game->release("P0right");
  s.game->press("P1left");
  s.game->step();
  EXPECT_EQ(s.game->soundsOn(7), std::vector<std::int32_t>{731});
  auto& script = s.game->sceneScript<scripts::SceneEvents_33>();
  EXPECT_TRUE(script._Started);
  s.actors[0]->setX(15);
  s.game->step();
  EXPECT_EQ(s.actors[0]->getX(), 496);
}

TEST(Scene33, TriggerOneTurnsThemRightAndShrinksThemASecondLater) {
  Started s(33, {{600, 100, 100}});
  s.game->step(2);
  s.game->sendToScene("trigger_1");
  EXPECT_EQ(s.game->soundsOn(7), std::vector<std::int32_t>{731});
  // Before any press: the press still sets -5, and the same update turns it.
  s.game->press("P1right");
  s.game->step();
  EXPECT_EQ(s.actors[0]->getXVelocity(), 5);
  s.actors[0]->setX(497);
  s.game->step();
  EXPECT_EQ(s.actors[0]->getX(), 16);
  s.game->step(98);
  EXPECT_EQ(s.actors[0]->realScaleX, 3);
  s.game->step(302);
  EXPECT_EQ(s.actors[0]->realScaleX, 1.5);
}

TEST(Scene36, TheWarpsScatterPiecesHideTheHeroAndGiveItBackLater) {
  Started s(36, {{590, 64, 160}}, [](Level& l) { l.withMovement(); });
  Actor& hero = *s.actors[0];
  s.game->step(2);
  const double cx = hero.getXCenter(), cy = hero.getYCenter();
  s.game->sendToScene("trigger_1");
  EXPECT_EQ(hero.getX(), 240);
  EXPECT_EQ(hero.getY(), 32);
  EXPECT_FALSE(hero.drawActor);
  const auto pieces = s.game->actorsOfType(716);
  ASSERT_EQ(pieces.size(), 8u);
  for (Actor* p : pieces) {
    EXPECT_LE(std::abs(p->getX(false) - cx), 2);
    EXPECT_LE(std::abs(p->getY(false) - cy), 5);
  }
  EXPECT_FALSE(hero.isBehaviorEnabled(scripts::MOVEMENT));
  s.game->step(74);
  EXPECT_FALSE(hero.drawActor);
  s.game->step();
  EXPECT_TRUE(hero.drawActor);
  EXPECT_TRUE(hero.isBehaviorEnabled(scripts::MOVEMENT));
  s.game->sendToScene("trigger_2");
  EXPECT_EQ(hero.getX(), 352);
  s.game->sendToScene("trigger_4");
  EXPECT_EQ(hero.getX(), 448);
  EXPECT_EQ(hero.getY(), 64);
  gamekit::expectNoErrors(*s.game);
}

TEST(Scene36, TriggerThreeDropsTheBlockAndTheSpikesAtThreeTwentyWhileTheHeroLives) {
  Started s(36, {{590, 64, 160}, {600, 200, 100}, {609, 320, 60}, {609, 340, 60}});
  auto& script = s.game->sceneScript<scripts::SceneEvents_36>();
  EXPECT_EQ(script._Spikes1.get(), s.actors[2]);
  s.game->sendToScene("trigger_3");
  EXPECT_EQ(s.actors[1]->getYVelocity(), 30);
  EXPECT_EQ(s.actors[2]->getYVelocity(), 30);
  EXPECT_EQ(s.actors[3]->getYVelocity(), 0);
  s.game.reset();

  Started dead(36, {{590, 64, 160}, {600, 200, 100}, {609, 320, 60}});
  scripts::Script::recycleActor(dead.actors[0]);
  dead.game->sendToScene("trigger_3");
  dead.game->sendToScene("trigger_1");
  EXPECT_EQ(dead.actors[1]->getYVelocity(), 0);
  EXPECT_TRUE(dead.game->actorsOfType(716).empty());
  EXPECT_EQ(dead.game->sceneScript<scripts::SceneEvents_36>()._WarpX, 0);
}

}  // namespace
