// The pack's second demo as it ships: the town and the shop behind its door. The
// day runs on, the sky and the tint follow the hour, the shop opens at eight, the music
// crossfades through the door, the game timer and the clock carry over, and a save
// is loaded back in the scene it was made in; the shop by itself ends its sale, changes
// its music and sends the walker back to the town.
#include <gtest/gtest.h>

#include "runtime/Convert.h"
#include "scripts/pack/PackToolkit.h"
#include "scripts/pack/effects/TintScreen.h"
#include "scripts/pack/scenes/ChangeScenes.h"
#include "scripts/pack/time/DayandNightCycle.h"
#include "scripts/pack/time/TimeCount.h"
#include "support/gamekit/GameKit.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using runtime::Dynamic;
using Cycle = scripts::Design_677_677_DayandNightCycle;
using Timers = scripts::Design_666_666_TimeCount;
using Door = scripts::Design_674_674_ChangeScenes;

constexpr int TOWN = 901, SHOP = 902;
constexpr int WALKER = 9016, SHOP_DOOR = 9012, SUN = 9014;
constexpr int CLICK = 727, ENTRANCE = 736, TITLE = 1075, GAMEPLAY = 1077;

// The walker starts in the shop's door; it stands there while the town sets itself
// up (the sun comes up, the title track starts).
void standInTheDoor(Game& game) {
  game.step(60);
  ASSERT_TRUE(game.script<Door>(game.first(SHOP_DOOR))._OnDoor) << "the walker does not start in the door";
}

void pressEnter(Game& game) {
  game.press("Action2");
  game.step();
  game.release("Action2");
  game.step();
}

TEST(PackTown, TheShopOpensAtEightAndTheMusicCrossfadesThroughItsDoor) {
  auto game = Game::shipped(TOWN);
  game->step(2);
  auto& clock = game->sceneScript<Cycle>();
  EXPECT_EQ(clock._CurrentHour, 6);
  EXPECT_EQ(clock._CurrentDay, "Monday");
  // The day's name comes from the shipped text file, and the night's tint from the
  // clock's "Tint" effect: at six it is fading from 50 % towards 40 %.
  auto& tint = game->sceneScript<scripts::Design_682_682_TintScreen>();
  auto night = scripts::pack::instanceOf(scripts::pack::elementAt(tint._ImageInstancesList, 0));
  ASSERT_NE(night, nullptr);
  EXPECT_EQ(night->blendMode, platform::display::BlendMode::MULTIPLY);
  EXPECT_GT(night->alpha, 0.4);
  EXPECT_LE(night->alpha, 0.5);
  standInTheDoor(*game);
  auto& door = game->script<Door>(game->first(SHOP_DOOR));
  ASSERT_TRUE(door._OnDoor);
  // Before eight the door stays shut with a click.
  pressEnter(*game);
  EXPECT_EQ(door._State, "Closed");
  EXPECT_EQ(game->sounds().back().sound, CLICK);
  // The sun has come up over the town and the title track plays on channel 31.
  EXPECT_EQ(game->soundsOn(31), std::vector<int>{TITLE});
  EXPECT_EQ(game->first(SUN).getY(), 56);
  // At eight it opens; a second press goes in.
  clock._customBlock_MoveInGameTimeTo(true, 8, 0);
  game->step(2);
  pressEnter(*game);
  EXPECT_EQ(door._State, "Open");
  EXPECT_EQ(game->sounds().back().sound, ENTRANCE);
  EXPECT_EQ(runtime::toText(game->gameAttribute("Door")), "{0 => Open}");
  const double timer = scripts::Script::asNumber(game->sceneScript<Timers>()._TimersMap->get("GameTime"));
  pressEnter(*game);
  game->step(100);
  ASSERT_EQ(game->sceneID(), SHOP);
  // The clock and the game timer went on; the gameplay track came in on the other channel.
  EXPECT_GE(game->sceneScript<Cycle>()._CurrentHour, 8);
  EXPECT_GT(scripts::Script::asNumber(game->sceneScript<Timers>()._TimersMap->get("GameTime")), timer);
  game->step(100);
  EXPECT_EQ(game->soundsOn(30), std::vector<int>{GAMEPLAY});
  gamekit::expectNoErrors(*game);
}

// The demo saves under a name of its own and leaves the player's saved game alone.
TEST(PackTown, ASaveIsLoadedBackInTheSceneItWasMadeIn) {
  auto game = Game::shipped(TOWN);
  game->step(2);
  game->sceneScript<Cycle>()._customBlock_MoveInGameTimeTo(true, 9, 0);
  standInTheDoor(*game);
  pressEnter(*game);
  pressEnter(*game);
  game->step(100);
  ASSERT_EQ(game->sceneID(), SHOP);
  // Walk into the shop, then save.
  Actor& walker = game->first(WALKER);
  game->press("P1right");
  game->step(40);
  game->release("P1right");
  game->step(30);
  const double savedX = walker.getX();
  const double savedHour = game->sceneScript<Cycle>()._CurrentHour;
  game->press("2");
  game->step();
  game->release("2");
  ASSERT_TRUE(game->saved("packDemoSave"));
  EXPECT_FALSE(game->saved());
  // Back to the town through the street door, then load.
  game->press("P1left");
  game->step(80);
  game->release("P1left");
  game->step(20);
  pressEnter(*game);
  game->step(100);
  ASSERT_EQ(game->sceneID(), TOWN);
  game->press("3");
  game->step();
  game->release("3");
  game->step(20);
  ASSERT_EQ(game->sceneID(), SHOP);
  EXPECT_NEAR(game->first(WALKER).getX(), savedX, 1);
  EXPECT_NEAR(game->sceneScript<Cycle>()._CurrentHour, savedHour, 1);
  gamekit::expectNoErrors(*game);
}

// The shop by itself: its sale runs three seconds on the countdown shown only while it
// runs; then the timer stops, the sale is over, the gameplay track fades out over its
// second and is stopped, and five steps later the soundtrack chooses the title track,
// which starts a second after that. The walker has gone to the counter and back to
// the street door meanwhile, and goes through it to the town, where it comes out by
// the shop's door.
TEST(PackTown, TheShopsSaleEndsTheMusicChangesAndTheWalkerLeavesByItself) {
  auto game = Game::shipped(SHOP);
  auto& timers = game->sceneScript<Timers>();
  Actor& walker = game->first(WALKER);
  const double start = walker.getX();
  game->step();
  EXPECT_EQ(runtime::toText(game->gameAttribute("Shop Music")), "Sale");
  EXPECT_TRUE(scripts::pack::listContains(timers._TimersOn, Dynamic("Sale")));
  double farthest = start;
  int over = 0;
  for (int step = 2; step <= 500 && over == 0; ++step) {
    game->step();
    farthest = std::max(farthest, walker.getX());
    if (runtime::toText(game->gameAttribute("Shop Music")) == "Sale Over") over = step;
  }
  // 3 s of 0.01 less rounding: the countdown is out in its 300th or 301st step.
  EXPECT_NEAR(over, 301, 1);
  EXPECT_FALSE(scripts::pack::listContains(timers._TimersOn, Dynamic("Sale")));
  for (int step = 0; step < 100 + 5 + 100; ++step) {
    game->step();
    farthest = std::max(farthest, walker.getX());
  }
  EXPECT_EQ(game->soundsOn(31).back(), TITLE);
  EXPECT_EQ(scripts::Script::asNumber(game->gameAttribute("Soundtrack").getMap()->get("Channel")), 31);
  for (int step = 0; step < 1500 && game->sceneID() == SHOP; ++step) {
    farthest = std::max(farthest, walker.getX());
    game->step();
  }
  ASSERT_EQ(game->sceneID(), TOWN);
  EXPECT_GE(farthest, 300);
  // It comes out by the shop's door (at 392), not at the town's far end.
  game->step(5);
  EXPECT_GT(game->first(WALKER).getX(), 340);
  gamekit::expectNoErrors(*game);
}

TEST(PackTown, BothScenesRunAMinuteWithoutErrors) {
  for (int scene : {TOWN, SHOP}) {
    auto game = Game::shipped(scene);
    game->step(6000);
    gamekit::expectNoErrors(*game, "scene " + std::to_string(scene));
  }
}

}  // namespace
