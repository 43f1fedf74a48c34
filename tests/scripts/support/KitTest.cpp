// The game test kit itself: built and shipped scenes, steps, controls and records.
#include <gtest/gtest.h>

#include "GameKit.h"

namespace {

using gamekit::Game;
using gamekit::SceneBuilder;

TEST(GameKit, BuildsASceneInCode) {
  SceneBuilder s(14, "Pits_1");
  s.actorType(600).size(16, 16).body("kinematic").group(1);
  auto p = s.place(600, 208, 160);
  s.tiles({"#############.#############"}, 12);
  auto game = Game::build(s);
  ASSERT_NE(game->actor(p), nullptr);
  EXPECT_EQ(game->actor(p)->getX(), 208);
  EXPECT_EQ(game->actor(p)->getY(), 160);
  game->step(10);
  EXPECT_EQ(game->steps(), 10);
  for (auto& e : game->unexpectedErrors()) ADD_FAILURE() << e;
}

TEST(GameKit, LoadsAShippedScene) {
  auto game = Game::shipped(14);
  EXPECT_EQ(game->sceneID(), 14);
  game->step(10);
  for (auto& e : game->unexpectedErrors()) ADD_FAILURE() << e;
}

}  // namespace
