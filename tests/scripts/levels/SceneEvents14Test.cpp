// Level scene 14: every fake floor stretched seven times as high when the level
// starts; trigger 1 sinks the last one at 20 units a second with the trap sound, and
// stops it 2000 ms later. On a scene built in code and on the shipped scene.
#include <gtest/gtest.h>

#include "GameKit.h"
#include "scripts/levels/SceneEvents_14_to_30.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using gamekit::Placement;
using gamekit::SceneBuilder;
using scripts::SceneEvents_14;
using zorbyne::behavior::Script;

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

}  // namespace
