// The town and shop demo (901, 902) alone and after a user takes it over with real
// keys: the line tells that the demo plays by itself, the town and the shop take
// turns for as long as no key is pressed, one X opens the shop's closed door and a
// second goes in, and the sun crosses the sky as the clock runs and is hidden at night.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PackDemoTakeOver.h"
#include "scripts/pack/player/PackDemoHandOver.h"
#include "scripts/pack/time/DayandNightCycle.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using packtest::DemoRun;

constexpr int TOWN = 901, SHOP = 902;
constexpr int WALKER = 9016, DOOR = 9012, SUN = 9014;
// The closed door's sound.
constexpr int CLICK = 727;
// The demo's clock: an in-game minute every 10 steps, from 6:00.
constexpr int STEPS_PER_MINUTE = 10;
constexpr int MINUTES_PER_DAY = 1440;

double dayProgress(Game& game) { return game.sceneScript<scripts::Design_677_677_DayandNightCycle>()._DayProgress; }

std::string doorState(Game& game) { return runtime::toText(game.first(DOOR).getValue("Change Scenes", "_State")); }

bool onDoor(Game& game) { return game.first(DOOR).getValue("Change Scenes", "_OnDoor") == runtime::Dynamic(true); }

class PackDemoTownAlone : public ::testing::TestWithParam<int> {};

TEST_P(PackDemoTownAlone, SaysItPlaysByItselfUntilAKeyIsPressed) {
  DemoRun run(GetParam());
  Game& game = *run.game;
  game.step(100);
  const auto& line = game.sceneScript<scripts::PackDemoHandOver>();
  EXPECT_EQ(line._TakeOver.str(), "The demo plays by itself: press any key or pad button to play");
  EXPECT_NE(line._TakeOver.str(), line._Keys.str()) << "the line gives the keys before the hand-over";
  EXPECT_FALSE(run.handedOver());
}

// 60 s alone: the walker goes into the shop and out to the town again and again.
TEST_P(PackDemoTownAlone, TheTownAndTheShopTakeTurnsForAsLongAsItIsAlone) {
  DemoRun run(GetParam());
  Game& game = *run.game;
  std::vector<int> visited{game.sceneID()};
  for (int i = 0; i < 6000; ++i) {
    game.step();
    if (game.sceneID() != visited.back()) visited.push_back(game.sceneID());
    for (Actor* a : game.actorsOfType(WALKER))
      ASSERT_TRUE(a->getX() >= 0 && a->getX() + a->getWidth() <= zorbyne::behavior::Script::getSceneWidth())
          << "the walker left scene " << game.sceneID() << " at step " << game.steps();
  }
  EXPECT_FALSE(run.handedOver());
  std::string path;
  for (int scene : visited) path += std::to_string(scene) + " ";
  EXPECT_GE(visited.size(), 4u) << "scenes in 60 s alone: " << path;
  for (std::size_t i = 1; i < visited.size(); ++i) EXPECT_EQ(visited[i], visited[i - 1] == TOWN ? SHOP : TOWN) << path;
  run.expectDataFolderUnchanged("60 s alone");
  gamekit::expectCleanLog(game);
}

INSTANTIATE_TEST_SUITE_P(PackDemos, PackDemoTownAlone, ::testing::Values(TOWN, SHOP),
                         [](const auto& info) { return "Scene" + std::to_string(info.param); });

// The walker starts in the shop's door. The shop opens at 8:00: before, X there is
// refused; from then, one X opens it and the walker is still in the town, and a second
// X goes in.
TEST(PackDemoTown, OneXOpensTheShopsDoorAndASecondGoesIn) {
  DemoRun run(TOWN);
  Game& game = *run.game;
  game.step(50);
  ASSERT_TRUE(onDoor(game)) << "the walker does not start in the door";
  ASSERT_LT(dayProgress(game), 8 * 60);
  game.tap("Action2");
  EXPECT_TRUE(run.handedOver());
  ASSERT_FALSE(game.sounds().empty());
  EXPECT_EQ(game.sounds().back().sound, CLICK) << "X in the door was not refused";
  game.step(100);
  EXPECT_EQ(doorState(game), "Closed") << "the door opened before 8:00";
  while (dayProgress(game) < 8 * 60 + 1) game.step();
  game.tap("Action2");
  game.step(100);
  EXPECT_EQ(doorState(game), "Open") << "one X did not open the door";
  EXPECT_EQ(game.sceneID(), TOWN) << "one X went in";
  game.tap("Action2");
  game.step(150);
  EXPECT_EQ(game.sceneID(), SHOP) << "the second X did not go in";
  run.expectDataFolderUnchanged("in the shop");
  gamekit::expectCleanLog(game);
}

// Where the sun's position map puts it at a minute of the day: along the sky from
// (40, 56) to (380, 56) from 6:00 to 18:00, nowhere to be seen before and after.
struct SunAt {
  bool shown;
  double x;
};

SunAt sunAt(double minute) {
  if (minute < 360 || minute > 1080) return {false, 0};
  return {true, 40 + std::floor((minute - 360) * 340 / 720 + 0.5)};
}

bool onScreen(Actor& a) { return a.alpha > 0 && a.getY() + a.getHeight() > 0; }

// A whole day in the town after a user's first key: the sun is where the hour puts
// it, within the minute and a half the town takes to make it again and the new sun
// to place itself, and hidden at night; so too at the times the sun was seen to
// stand still at (6:15, 16:57) or to be drawn though hidden (23:53, 4:44).
TEST(PackDemoTown, TheSunCrossesTheSkyAsTheHoursPassAndHidesAtNight) {
  DemoRun run(TOWN);
  Game& game = *run.game;
  game.tap("P1left");
  EXPECT_TRUE(run.handedOver());
  struct Seen {
    double minute;
    SunAt expected;
    bool passed = false;
    SunAt seen{false, 0};
  };
  std::vector<Seen> times{
      {6 * 60 + 15, {true, 47}}, {16 * 60 + 57, {true, 350}}, {23 * 60 + 53, {false, 0}}, {4 * 60 + 44, {false, 0}}};
  double last = dayProgress(game);
  int days = 0;
  for (int i = 0; i < static_cast<int>(MINUTES_PER_DAY + 30) * STEPS_PER_MINUTE; ++i) {
    game.step();
    ASSERT_EQ(game.sceneID(), TOWN);
    const double now = dayProgress(game);
    if (now < last) days += 1;
    std::vector<Actor*> suns = game.actorsOfType(SUN);
    ASSERT_EQ(suns.size(), 1u) << "suns at minute " << now;
    Actor& sun = *suns.front();
    const SunAt seen{onScreen(sun), sun.getX()};
    for (Seen& t : times)
      if (!t.passed && last < t.minute && now >= t.minute) t = {t.minute, t.expected, true, seen};
    last = now;
    const SunAt was = sunAt(now - 1.5), is = sunAt(now);
    if (was.shown != is.shown) continue;
    const std::string at = "at minute " + std::to_string(now) + " of day " + std::to_string(days);
    if (!is.shown) {
      EXPECT_FALSE(seen.shown) << at << ": the sun is drawn at (" << sun.getX() << ", " << sun.getY() << ")";
    } else {
      EXPECT_TRUE(seen.shown) << at;
      EXPECT_GE(sun.getX(), was.x) << at;
      EXPECT_LE(sun.getX(), is.x) << at;
      EXPECT_EQ(sun.getY(), 56) << at;
    }
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GE(days, 1) << "the clock did not run a whole day";
  for (const Seen& t : times) {
    const std::string at = "at minute " + std::to_string(t.minute);
    ASSERT_TRUE(t.passed) << at << " not reached";
    EXPECT_EQ(t.seen.shown, t.expected.shown) << at;
    if (t.expected.shown) EXPECT_NEAR(t.seen.x, t.expected.x, 1) << at;
  }
  run.expectDataFolderUnchanged("a day in the town");
  gamekit::expectCleanLog(game);
}

}  // namespace
