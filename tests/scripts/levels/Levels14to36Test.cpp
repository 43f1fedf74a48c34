// The levels 14 to 36 in the kit, on scenes of their own: each trap fired as its
// trigger actor would, and where the pieces stand, how fast they go and what sounds
// on the trap channel at the steps the level gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>

#include "LevelKit.h"
#include "platform/steam/SteamWrap.h"
#include "platform/store/StoreFiles.h"
#include "scripts/levels/SceneEvents_14_to_30.h"
#include "scripts/levels/SceneEvents_31_to_36.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using levelkit::Level;

// One actor to place: its type number and position. Tests refer to the actor afterwards by its
// index in the list, so inserting a row shifts the indexes used in the checks.
struct Put {
  std::int32_t type, x, y;
};

// Builds the level with the actors placed in order and starts it; the placements
// come back in the same order.
struct Started {
  Level level;
  std::unique_ptr<Game> game;
  // Plain pointers to actors held by the game, index for index with the puts. A recycled actor can
  // still be read through them, which the scene 30 tests rely on.
  std::vector<Actor*> actors;
  // Setup runs after the placements and before the start, so behaviours or game attributes it adds
  // are in place when the scene's init runs. The placements are turned into actors last, because
  // the game they are looked up in is made by the start.
  Started(std::int32_t scene, const std::vector<Put>& puts, const std::function<void(Level&)>& setup = {})
      : level(scene) {
    std::vector<gamekit::Placement> placed;
    for (const Put& p : puts) placed.push_back(level.place(p.type, p.x, p.y));
    if (setup) setup(level);
    game = level.start();
    for (const auto& p : placed) actors.push_back(game->actor(p));
  }
};

// ---- init: what each level stretches and hides ----

struct Stretch {
  std::int32_t scene;
  // The two lists below are read by this list's index without a bounds check, so each needs an
  // entry for every placement.
  std::vector<Put> actors;
  // Per placement: the scale reached and whether it is still drawn.
  std::vector<std::pair<double, double>> scales;
  std::vector<bool> drawn;
};
// GoogleTest finds this by argument-dependent lookup and prints it when a row fails; without it
// the row would appear as a dump of its bytes.
void PrintTo(const Stretch& r, std::ostream* os) { *os << "scene " << r.scene; }

class LevelStretch : public ::testing::TestWithParam<Stretch> {};

// Two steps pass before the scales are read. They are compared exactly, so 6.99 or 1.3 has to
// arrive as the very same double. A piece that init leaves alone is listed with scale 1, 1 and
// drawn, such as the one at x 300 in scene 30.
TEST_P(LevelStretch, InitStretchesAndHidesThePieces) {
  const Stretch& row = GetParam();
  Started s(row.scene, row.actors);
  s.game->step(2);
  for (std::size_t i = 0; i < s.actors.size(); ++i) {
    EXPECT_EQ(s.actors[i]->realScaleX, row.scales[i].first) << "placement " << i;
    EXPECT_EQ(s.actors[i]->realScaleY, row.scales[i].second) << "placement " << i;
    EXPECT_EQ(s.actors[i]->drawActor, row.drawn[i]) << "placement " << i;
  }
  gamekit::expectNoErrors(*s.game);
}

const Stretch kStretches[] = {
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
    {33, {{600, 64, 160}, {600, 200, 100}}, {{3, 1}, {3, 1}}, {true, true}},
    {34, {{600, 64, 160}}, {{1, 2}}, {true}},
    {35, {{600, 64, 160}}, {{1.3, 1}}, {false}},
    {36, {{600, 64, 160}}, {{1, 3}}, {true}},
};
// The test name holds just the scene number, so a scene can have one row here; GoogleTest rejects
// a second row with the same name.
INSTANTIATE_TEST_SUITE_P(Levels14to36, LevelStretch, ::testing::ValuesIn(kStretches),
                         [](const auto& info) { return "scene_" + std::to_string(info.param.scene); });

// ---- pixel moves: where each piece stands at the given steps after the message ----

struct At {
  // Counted from the message, not from the check before: 62 followed by 63 means one further step.
  std::int32_t step;
  std::size_t actor;
  std::int32_t x, y;
};
struct Move {
  std::int32_t scene;
  const char* message;
  std::vector<Put> actors;
  // Compared straight after the message, before a step has run. It stays empty for the waves of
  // scenes 25 and 28, whose sounds come with the pieces.
  std::vector<std::int32_t> soundsAtOnce;
  // A check with a lower step than the one before would ask the game for a negative number of
  // steps. Equal steps are fine and look at several pieces at the same moment.
  std::vector<At> checks;  // in step order
  // The whole list on the channel after the last check, including the sounds at once: scene 26
  // starts with one 731 and ends with three, one for each leg of its path.
  std::vector<std::int32_t> soundsAtEnd;
};
void PrintTo(const Move& r, std::ostream* os) { *os << "scene " << r.scene << " " << r.message; }

class LevelMove : public ::testing::TestWithParam<Move> {};

// The two steps at the start let init finish before the trap is fired. From then on the game is
// advanced by the difference between checks, so rows at 1, 62 and 63 run 1, 61 and 1 steps.
TEST_P(LevelMove, ThePiecesMoveOnePixelAStepOnTime) {
  const Move& row = GetParam();
  Started s(row.scene, row.actors);
  s.game->step(2);
  s.game->sendToScene(row.message);
  EXPECT_EQ(s.game->soundsOn(7), row.soundsAtOnce);
  std::int32_t step = 0;
  for (const At& at : row.checks) {
    s.game->step(at.step - step);
    step = at.step;
    Actor& a = *s.actors.at(at.actor);
    EXPECT_EQ(a.getX(), at.x) << "placement " << at.actor << " after step " << at.step;
    EXPECT_EQ(a.getY(), at.y) << "placement " << at.actor << " after step " << at.step;
  }
  EXPECT_EQ(s.game->soundsOn(7), row.soundsAtEnd);
  gamekit::expectNoErrors(*s.game);
}

// A step is 10 ms, and a move's first pixel is due at 0 ms, so step 1 can show more than one
// pixel. In scene 34, trigger 2 fits a pixel every 4 ms: 0, 4 and 8 ms fall in step 1, giving 103,
// and the 176th pixel is due at 175 * 4 = 700 ms, giving 276 at step 70. In scene 31 the pixels
// are 20 ms apart, so the 16th comes at 300 ms, step 30.
const Move kMoves[] = {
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
// Scenes such as 20 and 27 have a row per trigger, so the message is part of the name to keep it
// unique. GoogleTest takes letters, digits and underscores there, which the messages keep to.
INSTANTIATE_TEST_SUITE_P(Levels14to36, LevelMove, ::testing::ValuesIn(kMoves), [](const auto& info) {
  return "scene_" + std::to_string(info.param.scene) + "_" + info.param.message;
});

// ---- speeds: a piece set going and stopped 2000 ms later ----

struct Speed {
  std::int32_t scene;
  const char* message;
  std::vector<Put> actors;
  // Index of the piece that should move; the remaining placements are there to show that they do
  // not sink with it.
  std::size_t actor;
  bool horizontal;
  double speed;
};
void PrintTo(const Speed& r, std::ostream* os) { *os << "scene " << r.scene << " " << r.message; }

class LevelSpeed : public ::testing::TestWithParam<Speed> {};

// Checks both sides of the stop: after 199 steps, 1990 ms, the piece still has its speed, and the
// 200th step takes it away. The sound is expected at once, together with the speed.
TEST_P(LevelSpeed, ThePieceGoesForTwoSeconds) {
  const Speed& row = GetParam();
  Started s(row.scene, row.actors);
  Actor& a = *s.actors.at(row.actor);
  // Keeps the body running wherever the piece goes, so a speed of 0 at the end comes from the
  // script's stop and not from the world switching the body off.
  a.makeAlwaysSimulate();
  s.game->step(2);
  s.game->sendToScene(row.message);
  // Both lambdas ask the actor again at each call, so the same expression serves before and after
  // the stop.
  auto speed = [&] { return row.horizontal ? a.getXVelocity() : a.getYVelocity(); };
  auto other = [&] { return row.horizontal ? a.getYVelocity() : a.getXVelocity(); };
  EXPECT_EQ(speed(), row.speed);
  EXPECT_EQ(other(), 0);
  EXPECT_EQ(s.game->soundsOn(7), std::vector<std::int32_t>{731});
  s.game->step(199);
  EXPECT_EQ(speed(), row.speed);
  s.game->step();
  EXPECT_EQ(speed(), 0);
  // Looked at after the stop. In the scene 30 row placement 1 is a trigger actor that the message
  // has already recycled.
  for (std::size_t i = 0; i < s.actors.size(); ++i)
    if (i != row.actor) EXPECT_EQ(s.actors[i]->getYVelocity(), 0) << "placement " << i;
  gamekit::expectNoErrors(*s.game);
}

const Speed kSpeeds[] = {
    {15, "trigger_1", {{600, 64, 100}, {645, 200, 100}}, 0, false, 10},
    {15, "trigger_2", {{600, 64, 100}, {645, 200, 100}}, 1, false, 20},
    {22, "trigger_1", {{600, 64, 100}}, 0, true, 15},
    {30, "trigger_1", {{600, 256, 100}, {602, 40, 40}}, 0, false, 20},
};
INSTANTIATE_TEST_SUITE_P(Levels14to36, LevelSpeed, ::testing::ValuesIn(kSpeeds), [](const auto& info) {
  return "scene_" + std::to_string(info.param.scene) + "_" + info.param.message;
});

// ---- the levels' own events ----

TEST(Scene15, TheStretchBlockRunsOncePerFloorAndKeepsTheLastOfEachType) {
  // The types alternate, so the last 600 is index 2 and the last 645 is index 3; keeping the first
  // of each, or the last placement overall, would fail the checks below.
  Started s(15, {{600, 64, 100}, {645, 200, 100}, {600, 120, 100}, {645, 300, 100}});
  auto& script = s.game->sceneScript<scripts::SceneEvents_15>();
  EXPECT_EQ(script._Fake1.get(), s.actors[2]);
  EXPECT_EQ(script._Fake2.get(), s.actors[3]);
  s.game->step(2);
  // Four actors are stretched though the script keeps two, so the stretch has to work on each
  // actor as it is met and not through the kept fields.
  for (Actor* a : s.actors) EXPECT_EQ(a->realScaleY, 7);
  // Only the last of each type sinks.
  s.game->sendToScene("trigger_2");
  EXPECT_EQ(s.actors[3]->getYVelocity(), 20);
  EXPECT_EQ(s.actors[1]->getYVelocity(), 0);
}

// The scene does hold a 645, but no 600. That one is left at scale 1 and is not kept either, so
// the handling of both types hangs on a 600 being there.
TEST(Scene15, WithoutFloorsNothingIsStretchedNorKept) {
  Started s(15, {{645, 200, 100}});
  s.game->step(2);
  EXPECT_EQ(s.actors[0]->realScaleY, 1);
  EXPECT_EQ(s.game->sceneScript<scripts::SceneEvents_15>()._Fake2.get(), nullptr);
}

TEST(Scene20, ThePiecesAtThreeThirtySixGoBehindTheOthersTenMillisecondsIn) {
  Started s(20, {{609, 272, 100}, {609, 336, 100}, {609, 300, 60}});
  // Read before the first step. It has to be above 0, or the 0 expected afterwards would prove
  // nothing.
  const std::int32_t first = s.actors[1]->getZIndex();
  EXPECT_GT(first, 0);
  s.game->step();
  EXPECT_EQ(s.actors[1]->getZIndex(), 0);
  // Trigger 2 moves it with the rest.
  s.game->sendToScene("trigger_2");
  // Trigger 2 moves a pixel every 20 ms, at 0 and 20 ms here, so two steps take 336 to 334 and 272
  // to 270.
  s.game->step(2);
  EXPECT_EQ(s.actors[1]->getX(), 334);
  EXPECT_EQ(s.actors[0]->getX(), 270);
}

TEST(Scene21, TheWalkControlsAreSwappedFiftyMillisecondsIn) {
  Started s(21, {{590, 64, 100}}, [](Level& l) { l.withMovement(); });
  // A reference to the live behaviour, so the reads after further steps see what the script has
  // written meanwhile.
  auto& move = levelkit::movement(*s.game, *s.actors[0]);
  // 40 ms: the controls are still as they were. The fifth step reaches 50 ms and swaps them, while
  // the jump control keeps its value.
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
  // The first hero keeps its controls because both scheduled swaps write to the hero the script
  // holds when they run, which is the later one. Exchanging the behaviour's own two values twice
  // would have brought P1left back.
  EXPECT_EQ(levelkit::movement(*s.game, *s.actors[0])._LeftControl, "P1left");
  // Swapped twice over: written from the script's own fields both times.
  EXPECT_EQ(levelkit::movement(*s.game, *s.actors[1])._LeftControl, "P1right");
}

// The two writes fail separately: an error for the left control does not keep the right one from
// being tried. Ten steps go well past the 50 ms at which they run.
TEST(Scene21, AHeroWithoutItsMovementIsOneLoggedErrorPerWrite) {
  Started s(21, {{590, 64, 100}});
  s.game->step(10);
  EXPECT_EQ(s.game->errorsContaining("_LeftControl"), 1u);
  EXPECT_EQ(s.game->errorsContaining("_RightControl"), 1u);
}

TEST(Scene22, TheFourteenthCoinEarnsTheAchievementAndSavesOnce) {
  // The list of calls is static and outlives a test, so an achievement call from another test in
  // the same process would otherwise be counted below.
  platform::SteamWrap::clearCalls();
  Started s(22, {{600, 64, 100}});
  auto& script = s.game->sceneScript<scripts::SceneEvents_22>();
  for (int i = 0; i < 13; ++i) s.game->sendToScene("count_coins");
  EXPECT_EQ(script._CoinsTotal, 13);
  // Before it is earned the attribute is null, not false.
  EXPECT_TRUE(s.game->gameAttribute("Steam_Ach_All_Coins").isNull());
  EXPECT_FALSE(s.game->saved());
  s.game->sendToScene("count_coins");
  EXPECT_TRUE(runtime::toBool(s.game->gameAttribute("Steam_Ach_All_Coins")));
  // An assertion that ends the test, because the next line dereferences the saved data.
  ASSERT_TRUE(s.game->saved());
  EXPECT_TRUE(runtime::toBool(s.game->saved()->get("Steam_Ach_All_Coins")));
  // The store is not running in the kit: the call is made once and does nothing.
  const auto& calls = platform::SteamWrap::calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), platform::SteamWrap::Call{"setAchievement", "All_Coins"}), 1);
  // Counting goes on past fourteen, and the extra coin logs no error.
  s.game->sendToScene("count_coins");
  EXPECT_EQ(script._CoinsTotal, 15);
  gamekit::expectNoErrors(*s.game);
}

TEST(Scene22, AnAchievementEarnedBeforeIsNeitherSentNorSavedAgain) {
  // The attribute is set before the start, as if loaded from earlier progress. Twenty coins are
  // enough to pass the fourteenth, so the missing save is due to the attribute and not to the
  // count.
  Started s(22, {{600, 64, 100}}, [](Level& l) { l.scene().gameAttribute("Steam_Ach_All_Coins", true); });
  for (int i = 0; i < 20; ++i) s.game->sendToScene("count_coins");
  EXPECT_FALSE(s.game->saved());
}

TEST(Scene22, AFailedSaveOfTheAchievementIsLoggedAndTheLevelGoesOn) {
  using platform::store::StoreFiles;
  Started s(22, {{600, 64, 100}});
  for (int i = 0; i < 13; ++i) s.game->sendToScene("count_coins");
  // The hook is static, so it is set just for the fourteenth coin, the one that saves, and cleared
  // straight afterwards; left in place it would make later saves in the process fail too.
  StoreFiles::beforeRename = [](const std::filesystem::path&) { throw platform::store::StoreError("disk full"); };
  s.game->sendToScene("count_coins");
  StoreFiles::beforeRename = nullptr;
  EXPECT_FALSE(s.game->saved());
  std::size_t warnings = 0;
  for (const auto& line : s.game->log())
    if (line.find("Progress was not saved") != std::string::npos) ++warnings;
  // Exactly one warning: the failed save is neither retried nor reported twice.
  EXPECT_EQ(warnings, 1u);
  // The attribute is set all the same; the trap still works.
  EXPECT_TRUE(runtime::toBool(s.game->gameAttribute("Steam_Ach_All_Coins")));
  s.game->sendToScene("trigger_1");
  EXPECT_EQ(s.actors[0]->getXVelocity(), 15);
}

TEST(Scene22, WithoutTheFloorTheTrapIsOneLoggedErrorAndTheCoinsStillCount) {
  Started s(22, {});
  s.game->sendToScene("trigger_1");
  // 2500 ms, past the 2000 ms at which the trap would stop the floor. Had a stop been scheduled
  // despite the missing floor, its error would make the count below two.
  s.game->step(250);
  EXPECT_EQ(s.game->errorsContaining("Error in _customEvent_trigger_1 for behavior: SceneEvents_22"), 1u);
  EXPECT_EQ(s.game->errors().size(), 1u);
  EXPECT_TRUE(s.game->sounds().empty());
  s.game->sendToScene("count_coins");
  // The failed trap event leaves the script running: its other event still counts.
  EXPECT_EQ(s.game->sceneScript<scripts::SceneEvents_22>()._CoinsTotal, 1);
}

TEST(Scene27, TheKeyTriggersPlaceTheSecondTriggerOpenTheWallAndRevealTheKeys) {
  Started s(27, {{877, 300, 100}, {875, 340, 100}}, [](Level& l) { l.withKeys(); });
  s.game->step(2);
  s.game->sendToScene("trigger_keys_1");
  // Must hold before the first element is taken below; the trigger actor exists as soon as the
  // message returns, with no step in between.
  ASSERT_EQ(s.game->actorsOfType(883).size(), 1u);
  Actor& second = *s.game->actorsOfType(883).at(0);
  EXPECT_EQ(second.getX(), 120);
  EXPECT_EQ(second.getY(), 128);
  EXPECT_TRUE(s.game->sounds().empty());
  s.game->sendToScene("trigger_keys_2");
  EXPECT_EQ(s.game->soundsOn(7), std::vector<std::int32_t>{731});
  s.game->step(16);
  // The wall has gone 32 pixels left, 300 - 32 = 268, within the 160 ms of these steps.
  EXPECT_EQ(s.actors[0]->getX(), 268);
  auto& key = levelkit::key(*s.game, *s.actors[1]);
  // 16 + 33 = 49 steps since the message, 490 ms, and the key is still hidden. The next step makes
  // it 500 ms and shows it.
  s.game->step(33);
  EXPECT_FALSE(key._KeyIsVisible);
  s.game->step();
  EXPECT_TRUE(key._KeyIsVisible);
  gamekit::expectNoErrors(*s.game);
}

TEST(Scene30, TriggerOneRetiresItsTriggersAndTriggerTwoDoesNothing) {
  Started s(30, {{600, 256, 100}, {602, 40, 40}, {602, 80, 40}});
  s.game->step(2);
  // Sent first, while the block and both trigger actors are untouched, so the silence is not a
  // result of trigger 1 having run.
  s.game->sendToScene("trigger_2");
  EXPECT_TRUE(s.game->sounds().empty());
  EXPECT_EQ(s.actors[0]->getYVelocity(), 0);
  s.game->sendToScene("trigger_1");
  // Both 602 actors go at once, without a step, though a single message was sent.
  EXPECT_TRUE(s.actors[1]->recycled);
  EXPECT_TRUE(s.actors[2]->recycled);
}

TEST(Scene30, WithoutTheBlockAtTwoFiftySixTheSoundPlaysAndTheSpeedsAreLoggedErrors) {
  // Six pixels off: the block is picked by its exact x, so this 600 does not stand in for it.
  Started s(30, {{600, 250, 100}});
  s.game->step(2);
  s.game->sendToScene("trigger_1");
  EXPECT_EQ(s.game->soundsOn(7), std::vector<std::int32_t>{731});
  // 2100 ms, beyond the point where the speed would be taken away again. The count of one then
  // covers the whole course of the trap, start and stop together.
  s.game->step(210);
  EXPECT_EQ(s.game->errorsContaining("SceneEvents_30"), 1u);
  EXPECT_EQ(s.actors[0]->getYVelocity(), 0);
}

TEST(Scene32, TheMiddleBlockStopsAtThreeEightyFour) {
  Started s(32, {{600, 40, 100}, {645, 360, 60}, {647, 40, 160}});
  auto& script = s.game->sceneScript<scripts::SceneEvents_32>();
  EXPECT_EQ(script._Fake2.get(), s.actors[1]);
  for (Actor* a : s.actors) a->makeAlwaysSimulate();
  // Sent without a step first, so the script must already hold its blocks when the start returns.
  s.game->sendToScene("trigger_1");
  EXPECT_EQ(s.game->soundsOn(7), std::vector<std::int32_t>{731});
  for (Actor* a : s.actors) EXPECT_EQ(a->getXVelocity(), 5);
  // 5 units a second is half a pixel a step: x reaches 384 after about 48 steps.
  s.game->step(46);
  EXPECT_EQ(s.actors[1]->getXVelocity(), 5);
  s.game->step(4);
  EXPECT_EQ(s.actors[1]->getXVelocity(), 0);
  // Compared as an exact value, so coming to rest half a pixel beyond 384 would fail.
  EXPECT_EQ(s.actors[1]->getX(false), 384);
  EXPECT_EQ(s.actors[0]->getXVelocity(), 5);
  // The two remaining blocks drop while the middle one stays at rest. Each of the three messages
  // adds one sound.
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
  // The first block is there but does not move, and nothing sounds: trigger 1 does nothing at all
  // unless its blocks are complete.
  EXPECT_EQ(s.actors[0]->getXVelocity(), 0);
  EXPECT_TRUE(s.game->sounds().empty());
  s.game->sendToScene("trigger_3");
  EXPECT_EQ(s.actors[1]->getYVelocity(), 15);
  // Gives the scene's updates a chance to run without the middle block; they must log nothing.
  s.game->step(5);
  gamekit::expectNoErrors(*s.game);
}

TEST(Scene33, TheFirstWalkPressSetsThePlatformsGoingAndTheyWrap) {
  // One left of 16 wraps in the next update, also before any press.
  Started s(33, {{600, 100, 100}, {600, 100, 160}});
  // 496 is off the screen, where the world would switch the body off.
  s.actors[1]->makeAlwaysSimulate();
  s.game->step(2);
  // Left of the edge at 16, with no key pressed so far. The wrap puts the platform at 496 and also
  // gives it the speed -5, while the other platform stays at rest.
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
  // A different walk control, after the first was released. The sound list stays at one entry
  // because the start happens once, which _Started records.
  s.game->press("P1left");
  s.game->step();
  EXPECT_EQ(s.game->soundsOn(7), std::vector<std::int32_t>{731});
  auto& script = s.game->sceneScript<scripts::SceneEvents_33>();
  EXPECT_TRUE(script._Started);
  // The nearest whole pixel left of 16, so this pins the edge itself, now with the platforms under
  // way.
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
  // Going right the wrap is mirrored: beyond 496 the platform comes back in at 16.
  s.actors[0]->setX(497);
  s.game->step();
  EXPECT_EQ(s.actors[0]->getX(), 16);
  // 1 + 1 + 98 = 100 steps since the trigger, one second, and the width is still the 3 that init
  // gave. By step 402 the shrinking is over, at half of that.
  s.game->step(98);
  EXPECT_EQ(s.actors[0]->realScaleX, 3);
  s.game->step(302);
  EXPECT_EQ(s.actors[0]->realScaleX, 1.5);
}

TEST(Scene36, TheWarpsScatterPiecesHideTheHeroAndGiveItBackLater) {
  Started s(36, {{590, 64, 160}}, [](Level& l) { l.withMovement(); });
  Actor& hero = *s.actors[0];
  s.game->step(2);
  // Taken before the warp moves the hero, because the pieces are expected around the place it
  // left, not around 240, 32.
  const double cx = hero.getXCenter(), cy = hero.getYCenter();
  s.game->sendToScene("trigger_1");
  EXPECT_EQ(hero.getX(), 240);
  EXPECT_EQ(hero.getY(), 32);
  EXPECT_FALSE(hero.drawActor);
  const auto pieces = s.game->actorsOfType(716);
  // The warp spawns its eight pieces at once, with no step between. Their spots may vary, so the
  // checks below allow 2 pixels across and 5 up or down.
  ASSERT_EQ(pieces.size(), 8u);
  for (Actor* p : pieces) {
    EXPECT_LE(std::abs(p->getX(false) - cx), 2);
    EXPECT_LE(std::abs(p->getY(false) - cy), 5);
  }
  EXPECT_FALSE(hero.isBehaviorEnabled(scripts::MOVEMENT));
  // 740 ms: still hidden. The 75th step, at 750 ms, brings back the drawing and the movement
  // together.
  s.game->step(74);
  EXPECT_FALSE(hero.drawActor);
  s.game->step();
  EXPECT_TRUE(hero.drawActor);
  EXPECT_TRUE(hero.isBehaviorEnabled(scripts::MOVEMENT));
  s.game->sendToScene("trigger_2");
  EXPECT_EQ(hero.getX(), 352);
  // Follows trigger 2 without a step, so a warp does not have to wait until the one before it has
  // run out.
  s.game->sendToScene("trigger_4");
  EXPECT_EQ(hero.getX(), 448);
  EXPECT_EQ(hero.getY(), 64);
  gamekit::expectNoErrors(*s.game);
}

TEST(Scene36, TriggerThreeDropsTheBlockAndTheSpikesAtThreeTwentyWhileTheHeroLives) {
  Started s(36, {{590, 64, 160}, {600, 200, 100}, {609, 320, 60}, {609, 340, 60}});
  auto& script = s.game->sceneScript<scripts::SceneEvents_36>();
  // The spikes are picked by x 320, not as the last of their type, which would be the ones at 340.
  EXPECT_EQ(script._Spikes1.get(), s.actors[2]);
  s.game->sendToScene("trigger_3");
  EXPECT_EQ(s.actors[1]->getYVelocity(), 30);
  EXPECT_EQ(s.actors[2]->getYVelocity(), 30);
  EXPECT_EQ(s.actors[3]->getYVelocity(), 0);

  // The same trap with the hero recycled before any message. The block must stay at rest, no
  // pieces may appear, and _WarpX stays 0, so the warp event ends before it stores a destination.
  Started dead(36, {{590, 64, 160}, {600, 200, 100}, {609, 320, 60}});
  scripts::Script::recycleActor(dead.actors[0]);
  dead.game->sendToScene("trigger_3");
  dead.game->sendToScene("trigger_1");
  EXPECT_EQ(dead.actors[1]->getYVelocity(), 0);
  EXPECT_TRUE(dead.game->actorsOfType(716).empty());
  EXPECT_EQ(dead.game->sceneScript<scripts::SceneEvents_36>()._WarpX, 0);
}

}  // namespace
