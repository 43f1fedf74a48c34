// Levels 14 to 30 in the kit, on scenes of their own: each trap fired as its trigger
// actor would, and where the pieces stand, how fast they go and what sounds on the trap
// channel at the steps the level gives; scene 14 also on a scene built in code and on
// the shipped scene. The first-trap and door-run rows of every range are in
// FirstTrapTest.cpp and DoorRunTest.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "LevelKit.h"
#include "TrapTable.h"
#include "platform/steam/SteamWrap.h"
#include "scripts/levels/SceneEvents_14_to_30.h"
#include "support/files/BeforeRename.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using gamekit::Placement;
using gamekit::SceneBuilder;
using levelkit::Level;
using scripts::SceneEvents_14;
using traptable::Started;
using zorbyne::behavior::Script;

// ---- the trap tables (TrapTable.h): what init stretches and hides, where the pieces
// stand at the given steps after the message, and the speeds ----

const traptable::Stretch kStretches[] = {
    {15, {{600, 64, 160}, {645, 200, 160}}, {{1, 7}, {1, 7}}, {true, true}},
    {16, {{600, 64, 160}, {645, 300, 100}}, {{7, 7}, {7, 7}}, {true, true}},
    {22, {{600, 64, 160}}, {{2, 3}}, {true}},
    {23, {{600, 64, 160}, {645, 300, 100}}, {{15, 7}, {5, 6.99}}, {true, true}},
    {24, {{600, 64, 160}, {600, 200, 160}}, {{7, 1}, {7, 1}}, {false, false}},
    {26, {{600, 64, 160}}, {{1, 2}}, {true}},
    {27, {{600, 64, 160}, {877, 300, 100}}, {{13, 7}, {2, 4}}, {true, true}},
    {29, {{600, 64, 160}, {645, 300, 100}}, {{1, 2}, {2, 7}}, {true, true}},
    // Only the pieces at x 256 and 272 are touched.
    {30, {{600, 256, 160}, {600, 272, 100}, {600, 300, 60}}, {{15, 3}, {0.5, 0.5}, {1, 1}}, {true, false, true}},
};
INSTANTIATE_TEST_SUITE_P(Levels14to30, LevelStretch, ::testing::ValuesIn(kStretches), levelkit::sceneName);

const traptable::Move kMoves[] = {
    // 64 pixels left at 10 ms: the steps at 0 and 10 ms come together, the last at 630.
    {16,
     "trigger_1",
     {{600, 96, 48}, {645, 300, 160}},
     {731},
     {{1, 0, 94, 48},
      {1, 1, 298, 160},
      {62, 0, 33, 48},
      {62, 1, 237, 160},
      {63, 0, 32, 48},
      {63, 1, 236, 160},
      {80, 0, 32, 48}},
     {731}},
    // Only the spikes at x 240, 16 pixels.
    {19,
     "trigger_1",
     {{609, 240, 100}, {609, 256, 100}},
     {732},
     {{1, 0, 238, 100}, {1, 1, 256, 100}, {14, 0, 225, 100}, {15, 0, 224, 100}, {30, 0, 224, 100}, {30, 1, 256, 100}},
     {732}},
    {20,
     "trigger_1",
     {{609, 272, 100}, {609, 336, 100}},
     {732},
     {{1, 0, 270, 100}, {30, 0, 241, 100}, {31, 0, 240, 100}, {40, 1, 336, 100}},
     {732}},
    // Every spike, 400 pixels at 20 ms: the last step at 7980 ms.
    {20,
     "trigger_2",
     {{609, 420, 100}, {609, 430, 150}},
     {732},
     {{1, 0, 419, 100},
      {1, 1, 429, 150},
      {2, 0, 418, 100},
      {797, 0, 21, 100},
      {798, 0, 20, 100},
      {798, 1, 30, 150},
      {820, 0, 20, 100}},
     {732}},
    // The glide at 115 steps a second (0, 8, 17, 26 ... ms); at 2000 ms its step, then the
    // jump to 500, which sends trigger 2 (the tall piece glides, three steps at once);
    // the nine steps after 2000 ms carry the block on to 509.
    {23,
     "trigger_1",
     {{600, 0, 100}, {645, 300, 40}},
     {731},
     {{1, 0, 2, 100},
      {199, 0, 229, 100},
      {199, 1, 300, 40},
      {200, 0, 500, 100},
      {200, 1, 297, 40},
      {207, 1, 284, 40},
      {207, 0, 508, 100},
      {208, 0, 509, 100},
      {230, 0, 509, 100}},
     {731, 731}},
    {23, "trigger_2", {{645, 300, 40}}, {731}, {{1, 0, 297, 40}, {7, 0, 285, 40}, {8, 0, 284, 40}}, {731}},
    // A wave at 120 pixels a second: x 0 at once, x 100 after 833 ms, x 240 after 2000.
    {25,
     "trigger_1",
     {{609, 100, 100}, {609, 240, 120}, {609, 0, 140}},
     {},
     {{1, 2, 0, 124}, {1, 0, 100, 100}, {83, 0, 100, 100}, {84, 0, 100, 84}, {199, 1, 240, 120}, {200, 1, 240, 104}},
     {732, 732, 732}},
    // Rise 32 (q 125: 0, 8, 16 ... 248 ms), slide 32 left from 1000 ms, drop 32 from 1500.
    {26,
     "trigger_1",
     {{600, 200, 100}},
     {731},
     {{1, 0, 200, 98},
      {24, 0, 200, 69},
      {25, 0, 200, 68},
      {99, 0, 200, 68},
      {100, 0, 198, 68},
      {129, 0, 169, 68},
      {130, 0, 168, 68},
      {149, 0, 168, 68},
      {150, 0, 168, 70},
      {180, 0, 168, 100},
      {200, 0, 168, 100}},
     {731, 731, 731}},
    {27, "trigger_1", {{600, 100, 100}}, {731}, {{1, 0, 103, 100}, {7, 0, 115, 100}, {8, 0, 116, 100}}, {731}},
    {27,
     "trigger_2",
     {{600, 100, 100}},
     {731},
     {{1, 0, 102, 100}, {159, 0, 291, 100}, {160, 0, 292, 100}, {170, 0, 292, 100}},
     {731}},
    // Up at once at x 0, back 400 ms later; x 150 up after 1000 ms.
    {28,
     "trigger_1",
     {{609, 0, 100}, {609, 150, 120}},
     {},
     {{1, 0, 0, 84},
      {39, 0, 0, 84},
      {40, 0, 0, 100},
      {99, 1, 150, 120},
      {100, 1, 150, 104},
      {138, 1, 150, 104},
      {139, 1, 150, 120}},
     {732, 732}},
    // From the right edge (432) at 250 pixels a second; the pieces stay up.
    {28,
     "trigger_2",
     {{609, 432, 100}, {609, 182, 120}},
     {},
     {{1, 0, 432, 84}, {99, 1, 182, 120}, {100, 1, 182, 104}, {150, 0, 432, 84}, {150, 1, 182, 104}},
     {732, 732}},
    {29, "trigger_1", {{645, 300, 40}}, {731}, {{1, 0, 303, 40}, {15, 0, 331, 40}, {16, 0, 332, 40}}, {731}},
    // Up 17 (q 150), right 32 from 250 ms, down 32 from 500: 32 right, 15 lower.
    {29,
     "trigger_2",
     {{600, 100, 100}},
     {731},
     {{1, 0, 100, 98},
      {10, 0, 100, 84},
      {11, 0, 100, 83},
      {25, 0, 103, 83},
      {39, 0, 131, 83},
      {40, 0, 132, 83},
      {50, 0, 132, 86},
      {65, 0, 132, 115},
      {80, 0, 132, 115}},
     {731, 731, 731}},
};
INSTANTIATE_TEST_SUITE_P(Levels14to30, LevelMove, ::testing::ValuesIn(kMoves), traptable::trapName);

const traptable::Speed kSpeeds[] = {
    {15, "trigger_1", {{600, 64, 100}, {645, 200, 100}}, 0, false, 10},
    {15, "trigger_2", {{600, 64, 100}, {645, 200, 100}}, 1, false, 20},
    {22, "trigger_1", {{600, 64, 100}}, 0, true, 15},
    {30, "trigger_1", {{600, 256, 100}, {602, 40, 40}}, 0, false, 20},
};
INSTANTIATE_TEST_SUITE_P(Levels14to30, LevelSpeed, ::testing::ValuesIn(kSpeeds), traptable::trapName);

// ---- scene 14 ----

// The layout of the shipped level: ground with a one-tile pit at column 13, the fake
// floor below the pit, the hero on the left.
struct Level14 {
  SceneBuilder s{14, "Pits_1"};
  Placement hero, floor;
  Level14() {
    s.tiles({"#############.#############", "=============.=============", "=============.============="}, 12);
    s.actorType(590).size(16, 16).group(0);
    s.actorType(600).size(16, 16).body("kinematic").group(1);
    s.sounds({731});
    hero = s.place(590, 24, 160);
    floor = s.place(600, 208, 240);
    s.behavior("scripts.SceneEvents_14");
  }
};

TEST(SceneEvents14, TheFakeFloorsAreStretchedAndTheLastOneIsKept) {
  Level14 level;
  auto other = level.s.place(600, 48, 240);
  auto secondHero = level.s.place(590, 60, 160);
  auto game = Game::build(level.s);
  auto& script = game->sceneScript<SceneEvents_14>();
  // The last live actor of each type in list order.
  EXPECT_EQ(script._Hero.get(), game->actor(secondHero));
  EXPECT_EQ(script._Fake1.get(), game->actor(other));
  game->step(2);
  for (Actor* p : game->actorsOfType(600)) {
    EXPECT_EQ(p->realScaleX, 1);
    EXPECT_EQ(p->realScaleY, 7);
  }
  EXPECT_EQ(game->actor(level.floor)->realScaleY, 7);
  gamekit::expectNoErrors(*game);
}

TEST(SceneEvents14, TriggerOneSinksTheFloorForTwoSecondsWithTheTrapSound) {
  Level14 level;
  auto game = Game::build(level.s);
  Actor* floor = game->actor(level.floor);
  // Off the screen the world would switch the body off; here only the script's timing
  // is looked at.
  floor->makeAlwaysSimulate();
  game->step(5);
  const double y0 = floor->getY(false);
  game->sendToScene("trigger_1");
  EXPECT_EQ(floor->getYVelocity(), 20);
  EXPECT_EQ(floor->getXVelocity(), 0);
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  game->step(199);
  EXPECT_EQ(floor->getYVelocity(), 20);
  // The stop runs in the task phase of the 200th step, before that step's physics:
  // 199 steps of 0.01 s at 20 units a second, 10 pixels a unit.
  game->step();
  EXPECT_EQ(floor->getYVelocity(), 0);
  EXPECT_NEAR(floor->getY(false) - y0, 199 * 0.01 * 20 * 10, 1e-6);
  game->step(10);
  EXPECT_NEAR(floor->getY(false) - y0, 398, 1e-6);
  gamekit::expectNoErrors(*game);
}

TEST(SceneEvents14, TheTrapIgnoresTheHeroAndRunsOncePerTrigger) {
  Level14 level;
  auto game = Game::build(level.s);
  Actor* floor = game->actor(level.floor);
  floor->makeAlwaysSimulate();
  // No hero guard: the floor sinks after the hero is gone.
  Script::recycleActor(game->actor(level.hero));
  game->sendToScene("trigger_1");
  game->step(100);
  // A second trigger actor of the type sends again: sound again, a second stop.
  game->sendToScene("trigger_1");
  EXPECT_EQ(game->soundsOn(7), (std::vector<std::int32_t>{731, 731}));
  game->step(100);
  EXPECT_EQ(floor->getYVelocity(), 0);
  floor->setYVelocity(5);
  game->step(99);
  EXPECT_EQ(floor->getYVelocity(), 5);
  game->step();
  EXPECT_EQ(floor->getYVelocity(), 0);
}

TEST(SceneEvents14, WithoutAFakeFloorEachTriggerIsOneLoggedError) {
  SceneBuilder s(14, "Pits_1");
  s.actorType(590).size(16, 16).group(0);
  s.actorType(600).size(16, 16).body("kinematic").group(1);
  s.place(590, 24, 160);
  s.sounds({731});
  s.behavior("scripts.SceneEvents_14");
  auto game = Game::build(s);
  game->sendToScene("trigger_1");
  game->step(3);
  game->sendToScene("trigger_1");
  game->step(3);
  EXPECT_EQ(game->errorsContaining("Error in _customEvent_trigger_1 for behavior: SceneEvents_14"), 2u);
  EXPECT_EQ(game->errors().size(), 2u);
  // The event ended at the floor: no sound, no stop scheduled.
  EXPECT_TRUE(game->sounds().empty());
  game->step(300);
  EXPECT_EQ(game->errors().size(), 2u);
}

TEST(SceneEvents14, OnTheShippedScene) {
  auto game = Game::shipped(14);
  auto& script = game->sceneScript<SceneEvents_14>();
  EXPECT_EQ(script._Hero.get(), &game->first(590));
  Actor& floor = game->first(600);
  EXPECT_EQ(script._Fake1.get(), &floor);
  game->step(3);
  EXPECT_EQ(floor.realScaleY, 7);
  // Stretched about its centre, the floor closes the pit with its top on the ground.
  EXPECT_EQ(floor.getYCenter() - 7 * floor.getHeight() / 2, 144);
  game->sendToScene("trigger_1");
  EXPECT_EQ(floor.getYVelocity(), 20);
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  // Its body stays switched on while it sinks into view: two pixels a step.
  game->step(20);
  EXPECT_EQ(floor.getY(), 192 + 40);
  game->step(180);
  EXPECT_EQ(floor.getYVelocity(), 0);
  gamekit::expectNoErrors(*game);
}

// ---- the levels' own events ----

TEST(Scene15, TheStretchBlockRunsOncePerFloorAndKeepsTheLastOfEachType) {
  Started s(15, {{600, 64, 100}, {645, 200, 100}, {600, 120, 100}, {645, 300, 100}});
  auto& script = s.game->sceneScript<scripts::SceneEvents_15>();
  EXPECT_EQ(script._Fake1.get(), s.actors[2]);
  EXPECT_EQ(script._Fake2.get(), s.actors[3]);
  s.game->step(2);
  for (Actor* a : s.actors) EXPECT_EQ(a->realScaleY, 7);
  // Only the last of each type sinks.
  s.game->sendToScene("trigger_2");
  EXPECT_EQ(s.actors[3]->getYVelocity(), 20);
  EXPECT_EQ(s.actors[1]->getYVelocity(), 0);
}

TEST(Scene15, WithoutFloorsNothingIsStretchedNorKept) {
  Started s(15, {{645, 200, 100}});
  s.game->step(2);
  EXPECT_EQ(s.actors[0]->realScaleY, 1);
  EXPECT_EQ(s.game->sceneScript<scripts::SceneEvents_15>()._Fake2.get(), nullptr);
}

TEST(Scene20, ThePiecesAtThreeThirtySixGoBehindTheOthersTenMillisecondsIn) {
  Started s(20, {{609, 272, 100}, {609, 336, 100}, {609, 300, 60}});
  const std::int32_t first = s.actors[1]->getZIndex();
  EXPECT_GT(first, 0);
  s.game->step();
  EXPECT_EQ(s.actors[1]->getZIndex(), 0);
  // Trigger 2 moves it with the rest.
  s.game->sendToScene("trigger_2");
  s.game->step(2);
  EXPECT_EQ(s.actors[1]->getX(), 334);
  EXPECT_EQ(s.actors[0]->getX(), 270);
}

TEST(Scene21, TheWalkControlsAreSwappedFiftyMillisecondsIn) {
  Started s(21, {{590, 64, 100}}, [](Level& l) { l.withMovement(); });
  auto& move = levelkit::movement(*s.game, *s.actors[0]);
  s.game->step(4);
  EXPECT_EQ(move._LeftControl, "P1left");
  EXPECT_EQ(move._RightControl, "P1right");
  s.game->step();
  EXPECT_EQ(move._LeftControl, "P1right");
  EXPECT_EQ(move._RightControl, "P1left");
  EXPECT_EQ(move._JumpControl, "P1jump");
  gamekit::expectNoErrors(*s.game);
}

TEST(Scene21, TwoHeroesBothScheduleTheSwapIntoTheLaterOne) {
  Started s(21, {{590, 64, 100}, {590, 200, 100}}, [](Level& l) { l.withMovement(); });
  s.game->step(5);
  EXPECT_EQ(levelkit::movement(*s.game, *s.actors[0])._LeftControl, "P1left");
  // Swapped twice over: written from the script's own fields both times.
  EXPECT_EQ(levelkit::movement(*s.game, *s.actors[1])._LeftControl, "P1right");
}

TEST(Scene21, AHeroWithoutItsMovementIsOneLoggedErrorPerWrite) {
  Started s(21, {{590, 64, 100}});
  s.game->step(10);
  EXPECT_EQ(s.game->errorsContaining("_LeftControl"), 1u);
  EXPECT_EQ(s.game->errorsContaining("_RightControl"), 1u);
}

TEST(Scene22, TheFourteenthCoinEarnsTheAchievementAndSavesOnce) {
  platform::SteamWrap::clearCalls();
  Started s(22, {{600, 64, 100}});
  auto& script = s.game->sceneScript<scripts::SceneEvents_22>();
  for (int i = 0; i < 13; ++i) s.game->sendToScene("count_coins");
  EXPECT_EQ(script._CoinsTotal, 13);
  EXPECT_TRUE(s.game->gameAttribute("Steam_Ach_All_Coins").isNull());
  EXPECT_FALSE(s.game->saved());
  s.game->sendToScene("count_coins");
  EXPECT_TRUE(runtime::toBool(s.game->gameAttribute("Steam_Ach_All_Coins")));
  ASSERT_TRUE(s.game->saved());
  EXPECT_TRUE(runtime::toBool(s.game->saved()->get("Steam_Ach_All_Coins")));
  // The store is not running in the kit: the call is made once and does nothing.
  const auto& calls = platform::SteamWrap::calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), platform::SteamWrap::Call{"setAchievement", "All_Coins"}), 1);
  s.game->sendToScene("count_coins");
  EXPECT_EQ(script._CoinsTotal, 15);
  gamekit::expectNoErrors(*s.game);
}

TEST(Scene22, AnAchievementEarnedBeforeIsNeitherSentNorSavedAgain) {
  Started s(22, {{600, 64, 100}}, [](Level& l) { l.scene().gameAttribute("Steam_Ach_All_Coins", true); });
  for (int i = 0; i < 20; ++i) s.game->sendToScene("count_coins");
  EXPECT_FALSE(s.game->saved());
}

TEST(Scene22, AFailedSaveOfTheAchievementIsLoggedAndTheLevelGoesOn) {
  Started s(22, {{600, 64, 100}});
  for (int i = 0; i < 13; ++i) s.game->sendToScene("count_coins");
  {
    const auto full = testsupport::BeforeRename::savesFail("disk full");
    s.game->sendToScene("count_coins");
  }
  EXPECT_FALSE(s.game->saved());
  std::size_t warnings = 0;
  for (const auto& line : s.game->log())
    if (line.find("Progress was not saved") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1u);
  // The attribute is set all the same; the trap still works.
  EXPECT_TRUE(runtime::toBool(s.game->gameAttribute("Steam_Ach_All_Coins")));
  s.game->sendToScene("trigger_1");
  EXPECT_EQ(s.actors[0]->getXVelocity(), 15);
}

TEST(Scene22, WithoutTheFloorTheTrapIsOneLoggedErrorAndTheCoinsStillCount) {
  Started s(22, {});
  s.game->sendToScene("trigger_1");
  s.game->step(250);
  EXPECT_EQ(s.game->errorsContaining("Error in _customEvent_trigger_1 for behavior: SceneEvents_22"), 1u);
  EXPECT_EQ(s.game->errors().size(), 1u);
  EXPECT_TRUE(s.game->sounds().empty());
  s.game->sendToScene("count_coins");
  EXPECT_EQ(s.game->sceneScript<scripts::SceneEvents_22>()._CoinsTotal, 1);
}

TEST(Scene27, TheKeyTriggersPlaceTheSecondTriggerOpenTheWallAndRevealTheKeys) {
  Started s(27, {{877, 300, 100}, {875, 340, 100}}, [](Level& l) { l.withKeys(); });
  s.game->step(2);
  s.game->sendToScene("trigger_keys_1");
  ASSERT_EQ(s.game->actorsOfType(883).size(), 1u);
  Actor& second = *s.game->actorsOfType(883).at(0);
  EXPECT_EQ(second.getX(), 120);
  EXPECT_EQ(second.getY(), 128);
  EXPECT_TRUE(s.game->sounds().empty());
  s.game->sendToScene("trigger_keys_2");
  EXPECT_EQ(s.game->soundsOn(7), std::vector<std::int32_t>{731});
  s.game->step(16);
  EXPECT_EQ(s.actors[0]->getX(), 268);
  auto& key = levelkit::key(*s.game, *s.actors[1]);
  s.game->step(33);
  EXPECT_FALSE(key._KeyIsVisible);
  s.game->step();
  EXPECT_TRUE(key._KeyIsVisible);
  gamekit::expectNoErrors(*s.game);
}

TEST(Scene30, TriggerOneRetiresItsTriggersAndTriggerTwoDoesNothing) {
  Started s(30, {{600, 256, 100}, {602, 40, 40}, {602, 80, 40}});
  s.game->step(2);
  s.game->sendToScene("trigger_2");
  EXPECT_TRUE(s.game->sounds().empty());
  EXPECT_EQ(s.actors[0]->getYVelocity(), 0);
  s.game->sendToScene("trigger_1");
  EXPECT_TRUE(s.actors[1]->recycled);
  EXPECT_TRUE(s.actors[2]->recycled);
}

TEST(Scene30, WithoutTheBlockAtTwoFiftySixTheSoundPlaysAndTheSpeedsAreLoggedErrors) {
  Started s(30, {{600, 250, 100}});
  s.game->step(2);
  s.game->sendToScene("trigger_1");
  EXPECT_EQ(s.game->soundsOn(7), std::vector<std::int32_t>{731});
  s.game->step(210);
  EXPECT_EQ(s.game->errorsContaining("SceneEvents_30"), 1u);
  EXPECT_EQ(s.actors[0]->getYVelocity(), 0);
}

}  // namespace
