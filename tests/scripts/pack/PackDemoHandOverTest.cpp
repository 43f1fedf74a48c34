// The pack's demo scenes as an engine user meets them: each plays by itself, then the
// first key a user presses takes it over, and from then on it holds up: the user's
// character stays in the scene, the player's saved game is the user's or untouched,
// and the log stays clean.
#include <gtest/gtest.h>

#include <string>

#include "GameKit.h"
#include "PackDemoTakeOver.h"
#include "runtime/Convert.h"
#include "runtime/Dynamic.h"
#include "scripts/pack/controls/SetControls.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/input/Key.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using runtime::Dynamic;

using packtest::HANDED_OVER;
using packtest::playersSave;
using packtest::savedText;
using packtest::withPlayersSave;
constexpr const char* SAVE = packtest::PLAYERS_SAVE;

// The character a user plays in each demo, none in the menus.
struct Demo {
  int scene;
  int character;  // its actor type, 0 for none
};

std::string demoName(const ::testing::TestParamInfo<Demo>& info) { return "Scene" + std::to_string(info.param.scene); }

// Whether the actor's box lies within the scene.
bool inScene(Actor& a, const Game& game, std::string* where) {
  const double w = zorbyne::behavior::Script::getSceneWidth(), h = zorbyne::behavior::Script::getSceneHeight();
  *where = "at (" + std::to_string(a.getX()) + ", " + std::to_string(a.getY()) + ") in scene " +
           std::to_string(game.sceneID()) + " of " + std::to_string(w) + " x " + std::to_string(h);
  return a.getX() >= 0 && a.getX() + a.getWidth() <= w && a.getY() >= 0 && a.getY() + a.getHeight() <= h;
}

class PackDemoHandOver : public ::testing::TestWithParam<Demo> {};

// 3,000 frames by itself, then each direction held for 10 s in turn; the first press
// hands the demo over.
TEST_P(PackDemoHandOver, HoldsUpWhenAUserTakesOverAndHoldsEachDirection) {
  const Demo demo = GetParam();
  auto game = Game::shipped(demo.scene, withPlayersSave());
  game->step(3000);
  EXPECT_NE(game->gameAttribute(HANDED_OVER), Dynamic(true)) << "handed over with no key pressed";
  bool seen = false;
  for (const char* direction : {"left", "right", "up", "down"}) {
    game->press(direction);
    for (int step = 0; step < 1000; ++step) {
      game->step();
      if (!demo.character) continue;
      for (Actor* a : game->actorsOfType(demo.character)) {
        seen = true;
        std::string where;
        ASSERT_TRUE(inScene(*a, *game, &where)) << "holding " << direction << ", step " << step << ": " << where;
      }
    }
    game->release(direction);
    EXPECT_EQ(game->gameAttribute(HANDED_OVER), Dynamic(true)) << direction;
  }
  game->step(100);
  if (demo.character) {
    EXPECT_TRUE(seen);
    EXPECT_FALSE(game->actorsOfType(demo.character).empty()) << "the character is gone";
  }
  EXPECT_EQ(savedText(game->saved(SAVE)), savedText(playersSave())) << "the player's saved game was written";
  gamekit::expectCleanLog(*game);
}

// A pad's button takes a demo over as a key does, and the driver's presses go with
// it: the runner, which the driver ran to the right, comes to a stop.
TEST(PackDemoHandOverByPad, APadButtonTakesTheDemoOver) {
  auto game = Game::shipped(900, withPlayersSave());
  game->step(300);
  Actor& runner = game->first(9000);
  game->buttonDown(3);
  game->step();
  game->buttonUp(3);
  EXPECT_EQ(game->gameAttribute(HANDED_OVER), Dynamic(true));
  game->step(150);
  const double x = runner.getX();
  game->step(100);
  EXPECT_NEAR(runner.getX(), x, 1);
  gamekit::expectCleanLog(*game);
}

INSTANTIATE_TEST_SUITE_P(PackDemos, PackDemoHandOver,
                         ::testing::Values(Demo{900, 9000}, Demo{901, 9016}, Demo{902, 9016}, Demo{903, 9024},
                                           Demo{904, 9020}, Demo{905, 0}, Demo{906, 0}, Demo{907, 9070},
                                           Demo{908, 9120}, Demo{909, 9090}),
                         demoName);

}  // namespace
