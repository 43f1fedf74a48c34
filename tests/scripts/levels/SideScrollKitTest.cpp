// The level-kit idioms of the levels that scroll sideways (kit/ScrollingView,
// kit/HazardHalt) and of the boss level (kit/XStages, kit/JetpackSwap, kit/CoinGate),
// on a running game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "LevelKit.h"
#include "runtime/Registry.h"
#include "scripts/levels/kit/CoinGate.h"
#include "scripts/levels/kit/HazardHalt.h"
#include "scripts/levels/kit/JetpackSwap.h"
#include "scripts/levels/kit/ScrollingView.h"
#include "scripts/levels/kit/XStages.h"
#include "zorbyne/engine/Engine.h"

namespace scripts {

// The fields the boss idioms work on, in a level of their own.
class SideScrollLevel : public SceneBase {
  GAME_SCENE_SCRIPT(SideScrollLevel)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _CoinsPickedUp, "Coins_Picked_Up", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _FinalGateOpened, "Final_Gate_Opened", false);
  SKV_SCRIPT_ATTRIBUTE(double, _Openings, "Openings", 0);

  void init() override {
    findHero(_Hero);
    watchCoinGate(*this, 51, [this] { _Openings += 1; });
  }
};

// The scene manager's field the swap writes, under the manager's name.
class SideScrollManager : public SceneBase {
  GAME_SCENE_SCRIPT(SideScrollManager)
  SKV_SCRIPT_ATTRIBUTE(bool, _Jetpacking, "Jetpacking", false);
};

}  // namespace scripts

namespace {

using gamekit::Actor;
using gamekit::Game;
using levelkit::Level;
using scripts::SideScrollLevel;
using scripts::SideScrollManager;

class SideScrollKit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static bool registered = false;
    if (!registered) runtime::Registry::global().addAll<SideScrollLevel, SideScrollManager>();
    registered = true;
  }

  // A level 1200 pixels wide with ground, the side-scroll level as its script and,
  // unless left out, the manager stand-in.
  static Level level(bool manager = true) {
    Level l(900);
    l.withoutScript();
    l.scene().tiles({std::string(75, '#')}, 12);
    l.scene().behavior("scripts.SideScrollLevel");
    if (manager) l.scene().behavior("scripts.SideScrollManager", {}, scripts::SCENE_MANAGER);
    return l;
  }
  // The view's left edge in scene pixels.
  static double viewLeft() { return zorbyne::EngineStatics::cameraX / zorbyne::EngineStatics::SCALE; }
};

TEST_F(SideScrollKit, TheCameraFollowsTheHerosXAtTheTopAndStaysInsideTheScene) {
  Level l = level();
  auto hero = l.place(590, 600, 100);
  auto game = l.start();
  Actor& h = *game->actor(hero);
  // The view's corner is the centre less half the screen, kept between 0 and the scene's
  // width less the screen's.
  const double halfScreen = zorbyne::EngineStatics::screenWidthHalf;
  struct Case {
    double x, left;
  } cases[] = {{600, 600 - halfScreen}, {100, 0}, {1150, 1200.0 - zorbyne::EngineStatics::screenWidth}};
  for (const Case& c : cases) {
    h.setX(c.x);
    scripts::followOnX(h);
    EXPECT_DOUBLE_EQ(viewLeft(), c.left) << "hero at " << c.x;
    EXPECT_DOUBLE_EQ(zorbyne::EngineStatics::cameraY, 0);
  }
}

TEST_F(SideScrollKit, PinnedActorsStandAtTheirScreenSpotWhereverTheViewIs) {
  Level l = level();
  auto hero = l.place(590, 600, 100);
  auto toggle = l.place(1067, 0, 0), timer = l.place(768, 0, 0);
  auto game = l.start();
  scripts::followOnX(*game->actor(hero));
  const double left = viewLeft();
  scripts::pinToScreen(1067, 12, 12);
  scripts::pinToScreen(768, 76, 0);
  EXPECT_DOUBLE_EQ(game->actor(toggle)->getX(false), left + 12);
  EXPECT_DOUBLE_EQ(game->actor(toggle)->getY(false), 12);
  EXPECT_DOUBLE_EQ(game->actor(timer)->getX(false), left + 76);
  EXPECT_DOUBLE_EQ(game->actor(timer)->getY(false), 0);
  gamekit::expectNoErrors(*game);
}

TEST_F(SideScrollKit, AHazardStopsOnlyOncePastTheHerosCentreWhileMoving) {
  Level l = level();
  auto hero = l.place(590, 200, 176);
  // Hero and hazards are 16 wide here and 937 is 16 x 16: same width, so the centres
  // compare as the corners do.
  auto past = l.place(937, 201, 100), level = l.place(937, 200, 60), still = l.place(937, 300, 20),
       behind = l.place(937, 100, 140);
  auto game = l.start();
  ASSERT_EQ(game->actor(hero)->getWidth(), game->actor(past)->getWidth());
  for (auto p : {past, level, behind}) game->actor(p)->setXVelocity(3);
  scripts::haltHazardsPast(*game->actor(hero));
  EXPECT_EQ(game->actor(past)->getXVelocity(), 0);
  EXPECT_EQ(game->actor(level)->getXVelocity(), 3);   // centre equal to the hero's: not past
  EXPECT_EQ(game->actor(behind)->getXVelocity(), 3);  // left of the hero
  EXPECT_EQ(game->actor(still)->getXVelocity(), 0);
  game->step();
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});  // the one that moved
  gamekit::expectNoErrors(*game);
}

TEST_F(SideScrollKit, AStageIsReachedAtItsThresholdWithTheCounterItsTestWants) {
  Level l = level();
  auto hero = l.place(590, 527, 100);
  auto game = l.start();
  Actor& h = *game->actor(hero);
  const scripts::XStage first{528, 1, 2};
  const scripts::XStage last{2190, 5, 5, scripts::XStage::Unless};
  EXPECT_FALSE(first.reached(h, 1));  // 527
  h.setX(528);
  EXPECT_TRUE(first.reached(h, 1));
  EXPECT_FALSE(first.reached(h, 2));
  h.setX(527.6);  // rounds to 528
  EXPECT_TRUE(first.reached(h, 1));
  h.setX(2190);
  EXPECT_TRUE(last.reached(h, 1));
  EXPECT_TRUE(last.reached(h, 4));
  EXPECT_FALSE(last.reached(h, 5));
  h.setX(2189);
  EXPECT_FALSE(last.reached(h, 1));
}

TEST_F(SideScrollKit, TheSwapMakesTheJetpackHeroTheHeroTellsTheManagerAndRecyclesEveryWalker) {
  Level l = level();
  auto hero = l.place(590, 400, 100), other = l.place(590, 420, 100);
  auto game = l.start();
  auto& s = game->sceneScript<SideScrollLevel>();
  ASSERT_EQ(s._Hero.get(), game->actor(other));
  scripts::swapToJetpackHero(s._Hero, 2192, 144);
  ASSERT_TRUE(s._Hero.get());
  EXPECT_TRUE(scripts::isOfType(s._Hero, 911));
  EXPECT_EQ(s._Hero->getX(), 2192);
  EXPECT_EQ(s._Hero->getY(), 144);
  EXPECT_TRUE(game->sceneScript<SideScrollManager>()._Jetpacking);
  EXPECT_EQ(game->actor(hero), nullptr);  // both walkers gone
  EXPECT_EQ(game->actor(other), nullptr);
  game->step();
  gamekit::expectNoErrors(*game);
}

TEST_F(SideScrollKit, WithoutASceneManagerTheSwapStillHappensAndTheGameGoesOn) {
  Level l = level(false);
  l.place(590, 400, 100);
  auto game = l.start();
  auto& s = game->sceneScript<SideScrollLevel>();
  scripts::swapToJetpackHero(s._Hero, 300, 100);
  EXPECT_TRUE(scripts::isOfType(s._Hero, 911));
  EXPECT_TRUE(game->actorsOfType(590).empty());
  game->step();
  const auto& log = game->log();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
    return line.find("Cannot write _Jetpacking") != std::string::npos;
  }));
  gamekit::expectNoErrors(*game);
}

TEST_F(SideScrollKit, TheGateOpensAtTheFirstLookAfterTheCountIsExactlyItsNumberAndOnlyOnce) {
  Level l = level();
  auto game = l.start();
  auto& s = game->sceneScript<SideScrollLevel>();
  s._CoinsPickedUp = 50;
  game->step(50);  // the first look, at 500 ms
  EXPECT_FALSE(s._FinalGateOpened);
  s._CoinsPickedUp = 52;
  game->step(50);
  EXPECT_FALSE(s._FinalGateOpened);
  s._CoinsPickedUp = 51;
  game->step(49);
  EXPECT_FALSE(s._FinalGateOpened);
  game->step();  // 1500 ms
  EXPECT_TRUE(s._FinalGateOpened);
  EXPECT_EQ(s._Openings, 1);
  game->step(200);
  EXPECT_EQ(s._Openings, 1);
}

}  // namespace
