// The scene manager's in-level controls: the first movement press, the extra jump
// controls, the key skip, the hidden five-click skip and the on-screen buttons.
#include <gtest/gtest.h>

#include "FlowScenes.h"
#include "scripts/flow/Design_236_236_SceneManager.h"
#include "support/gamekit/LevelSkip.h"

namespace scripts {

// Counts the presses of "P1jump" as its key-state listeners see them.
class JumpCounter : public SceneBase {
  GAME_SCENE_SCRIPT(JumpCounter)
  SKV_SCRIPT_ATTRIBUTE(double, _Presses, "Presses", 0);
  void init() override { addKeyStateListener("P1jump", handler("_event_Jump")); }
  void _event_Jump(bool pressed, bool) {
    if (pressed) _Presses = _Presses + 1;
  }
  SKV_METHOD(_event_Jump);
};

// As the boss of the second part swaps its hero for a jetpack hero at a stage: once,
// in a step after the manager's, a hero that has passed x 300 gives way to a new one
// at (200, 160).
class HeroSwapper : public SceneBase {
  GAME_SCENE_SCRIPT(HeroSwapper)
  SKV_SCRIPT_ATTRIBUTE(bool, _Swapped, "Swapped", false);
  void init() override { addListener(engineEvents().whenUpdated, handler("_event_Updating")); }
  void _event_Updating(double) {
    for (Actor& hero : liveActorsOfType(590)) {
      if (_Swapped || hero.getX() < 300) continue;
      _Swapped = true;
      Script::recycleActor(&hero);
      create(590, 200, 160, 0);
    }
  }
  SKV_METHOD(_event_Updating);
};

}  // namespace scripts

namespace {

using namespace flowtest;
using scripts::Design_236_236_SceneManager;

Design_236_236_SceneManager& manager(Game& g) { return g.sceneScript<Design_236_236_SceneManager>(); }

// A level with its hero at the left and the exit door at (380, 160).
struct DoorLevel {
  SceneBuilder s = levelScene(14, "Pits_1");
  gamekit::Placement hero;
  DoorLevel() {
    s.actorType(590).size(16, 16).group(0);
    s.place(598, 380, 160);
    hero = s.place(590, 24, 160);
  }
};

TEST(SceneManagerControls, TheFirstMovementPressStartsTheLevel) {
  auto s = levelScene(14, "Pits_1");
  auto game = Game::build(s);
  game->step();
  EXPECT_FALSE(manager(*game)._GameStarted);
  game->press("P0left");
  game->step();
  EXPECT_TRUE(manager(*game)._GameStarted);
  manager(*game)._GameStarted = false;
  game->release("P0left");
  game->step();
  EXPECT_FALSE(manager(*game)._GameStarted);
}

TEST(SceneManagerControls, P0jumpTapsP1jumpOncePerMapping) {
  runtime::Registry::global().add<scripts::JumpCounter>();
  struct Case {
    const char* scene;
    bool jetpacking;
    double taps;
  };
  for (const Case& c : {Case{"Pits_1", false, 2}, Case{"Pits_1", true, 1}, Case{"y_Jetpack_2", false, 1},
                        Case{"y_Jetpack_2", true, 0}}) {
    auto s = levelScene(100, c.scene, {{"Jetpacking", c.jetpacking}});
    s.behavior("scripts.JumpCounter");
    auto game = Game::build(s);
    game->step();
    game->press("P0jump");
    game->step();
    EXPECT_EQ(game->sceneScript<scripts::JumpCounter>()._Presses, c.taps) << c.scene << " " << c.jetpacking;
    // Each tap is released in the same step.
    EXPECT_FALSE(Script::isKeyDown("P1jump"));
    game->step(3);
    EXPECT_EQ(game->sceneScript<scripts::JumpCounter>()._Presses, c.taps);
  }
}

TEST(SceneManagerControls, EnterWithAction1HeldSkipsToTheDoorAndEndsTheSpeedrun) {
  DoorLevel level;
  auto& s = level.s;
  const auto hero = level.hero;
  s.gameAttribute("Speedrunning", true);
  s.gameAttribute("Speedrun_Timer", 30.0);
  s.gameAttribute("Speedrun_Timer_2", 5.0);
  auto game = Game::build(s);
  game->step();
  game->press("enter");
  game->step();
  game->release("enter");
  EXPECT_EQ(game->actor(hero)->getX(), 24);
  EXPECT_TRUE(truth(*game, "Speedrunning"));
  game->press("Action1");
  game->step();
  game->press("enter");
  game->step();
  EXPECT_EQ(game->actor(hero)->getX(), 380);
  EXPECT_EQ(game->actor(hero)->getY(), 160);
  EXPECT_FALSE(truth(*game, "Speedrunning"));
  EXPECT_EQ(num(*game, "Speedrun_Timer"), 0);
  EXPECT_EQ(num(*game, "Speedrun_Timer_2"), 0);
}

// A hero that rides a carrier is put back on it in every step: the skip takes the
// carrier to the door as well.
TEST(SceneManagerControls, TheSkipTakesTheCarriersToTheDoor) {
  DoorLevel level;
  level.s.actorType(861).size(16, 16).group(2).ignoreGravity();
  const auto carrier = level.s.place(861, 24, 160);
  auto game = Game::build(level.s);
  game->step();
  testsupport::pressSkipKeys(*game);
  EXPECT_EQ(game->actor(carrier)->getX(), 380);
  EXPECT_EQ(game->actor(carrier)->getY(), 160);
}

// A hero that the level puts in the place of the skipped one goes to the door in the
// next step; a level finished by then is left alone.
TEST(SceneManagerControls, AHeroThatTakesTheSkippedOnesPlaceGoesToTheDoorToo) {
  runtime::Registry::global().add<scripts::HeroSwapper>();
  for (const bool complete : {false, true}) {
    DoorLevel level;
    level.s.behavior("scripts.HeroSwapper");
    auto game = Game::build(level.s);
    game->step();
    testsupport::pressSkipKeys(*game);
    ASSERT_EQ(game->actorsOfType(590).size(), 1u);
    EXPECT_EQ(game->first(590).getX(), 200);
    manager(*game)._LevelComplete = complete;
    game->step();
    EXPECT_EQ(game->first(590).getX(), complete ? 200 : 380) << (complete ? "complete" : "going on");
  }
}

struct Clicks {
  Game& game;
  void at(double x, double y, int steps = 1) {
    game.mouseMove(x, y);
    game.step();
    game.mouseDown();
    game.step();
    game.mouseUp();
    game.step(steps);
  }
};

TEST(SceneManagerControls, FiveClicksInTheHiddenSquareWithinASecondSkip) {
  DoorLevel level;
  auto game = Game::build(level.s);
  const auto hero = level.hero;
  game->step();
  Clicks click{*game};
  // Outside the square nothing counts.
  click.at(100, 50);
  click.at(80, 96);
  click.at(64, 50);
  EXPECT_EQ(manager(*game)._ClickCounter, 0);
  for (int i = 0; i < 4; ++i) click.at(80, 50);
  EXPECT_EQ(manager(*game)._ClickCounter, 4);
  EXPECT_EQ(game->actor(hero)->getX(), 24);
  click.at(80, 50);
  EXPECT_EQ(game->actor(hero)->getX(), 380);
  EXPECT_EQ(manager(*game)._ClickCounter, 0);
  EXPECT_TRUE(manager(*game)._Clicked);
}

TEST(SceneManagerControls, TheClickWindowClosesASecondAfterItsFirstClick) {
  DoorLevel level;
  auto game = Game::build(level.s);
  const auto hero = level.hero;
  game->step();
  Clicks click{*game};
  for (int i = 0; i < 4; ++i) click.at(80, 50);
  // The first click fell in step 3; the window closes 1000 ms later.
  game->step(120 - game->steps());
  EXPECT_FALSE(manager(*game)._Clicked);
  EXPECT_EQ(manager(*game)._ClickCounter, 0);
  click.at(80, 50);
  EXPECT_EQ(manager(*game)._ClickCounter, 1);
  EXPECT_EQ(game->actor(hero)->getX(), 24);
}

// The three on-screen buttons, lit "B_Light" while pressed.
struct TouchLevel {
  SceneBuilder s = levelScene(14, "Pits_1", {}, false);
  gamekit::Placement left, right, jump;
  TouchLevel() {
    for (std::int32_t type : {1201, 1202, 1203})
      s.actorType(type).size(32, 32).group(7).physicsMode(Actor::MINIMAL_PHYSICS).animations({"A_Light", "B_Light"});
    left = s.place(1201, 20, 200);
    right = s.place(1202, 120, 200);
    jump = s.place(1203, 360, 200);
    s.behavior("scripts.Design_236_236_SceneManager", {{"Btn_Left", left}, {"Btn_Right", right}, {"Btn_Jump", jump}},
               "Scene_Manager");
  }
};

TEST(SceneManagerControls, ATouchPressesAndLightsItsButton) {
  TouchLevel level;
  auto game = Game::build(level.s);
  auto look = [&](const gamekit::Placement& p) { return game->actor(p)->getAnimation(); };
  game->step();
  game->touchBegin(1, 50, 200);
  EXPECT_TRUE(Script::isKeyDown("P1left"));
  EXPECT_EQ(manager(*game)._temp, "50");
  EXPECT_EQ(look(level.left), "B_Light");
  // Sliding right swaps the pressed button.
  game->touchMove(1, 150, 200);
  EXPECT_FALSE(Script::isKeyDown("P1left"));
  EXPECT_TRUE(Script::isKeyDown("P1right"));
  EXPECT_EQ(look(level.left), "A_Light");
  EXPECT_EQ(look(level.right), "B_Light");
  game->touchEnd(1, 150, 200);
  EXPECT_FALSE(Script::isKeyDown("P1right"));
  EXPECT_EQ(look(level.right), "A_Light");
  // The jump button covers the right half; sliding up into the upper half lets go.
  game->touchBegin(2, 300, 200);
  EXPECT_TRUE(Script::isKeyDown("P1jump"));
  EXPECT_EQ(look(level.jump), "B_Light");
  game->touchMove(2, 300, 100);
  EXPECT_FALSE(Script::isKeyDown("P1jump"));
  EXPECT_EQ(look(level.jump), "A_Light");
}

TEST(SceneManagerControls, TouchBounds) {
  TouchLevel level;
  auto game = Game::build(level.s);
  game->step();
  // Not below the middle: nothing.
  game->touchBegin(1, 50, 120);
  game->touchBegin(1, 50, 100);
  EXPECT_FALSE(Script::isKeyDown("P1left"));
  // x 100 is still the left button; x 200 neither movement button.
  game->touchBegin(1, 100, 200);
  EXPECT_TRUE(Script::isKeyDown("P1left"));
  game->touchEnd(1, 100, 200);
  game->touchBegin(1, 200, 200);
  EXPECT_FALSE(Script::isKeyDown("P1right"));
  EXPECT_FALSE(Script::isKeyDown("P1jump"));
  // A touch that ends high up releases nothing.
  game->touchBegin(1, 150, 200);
  game->touchEnd(1, 150, 60);
  EXPECT_TRUE(Script::isKeyDown("P1right"));
  game->touchEnd(1, 150, 65);
  EXPECT_FALSE(Script::isKeyDown("P1right"));
  // Without buttons the controls still work.
  auto bare = levelScene(14, "Pits_1");
  game.reset();
  game.reset();
  game = Game::build(bare);
  game->touchBegin(1, 50, 200);
  EXPECT_TRUE(Script::isKeyDown("P1left"));
  gamekit::expectNoErrors(*game);
}

}  // namespace
