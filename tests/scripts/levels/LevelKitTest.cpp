// The level-test harness itself: a shipped level rebuilt in the kit with only its
// script running, and its faults.
#include <gtest/gtest.h>

#include "LevelKit.h"
#include "scripts/levels/SceneEvents_14_to_30.h"

namespace {

using levelkit::Level;

TEST(LevelKit, AShippedLevelIsRebuiltWithOnlyItsScriptRunning) {
  Level level = Level::shipped(14);
  auto game = level.start();
  EXPECT_EQ(game->sceneID(), 14);
  EXPECT_EQ(scripts::Script::getCurrentSceneName(), "Pits_1");
  EXPECT_EQ(scripts::Script::getSceneWidth(), 432);
  // The placements of scene 14, in its order.
  ASSERT_EQ(level.placed(600).size(), 1u);
  EXPECT_EQ(game->actor(level.placed(600)[0])->getX(), 208);
  EXPECT_EQ(game->actor(level.placed(600)[0])->getY(), 192);
  gamekit::Actor& hero = *game->actor(level.placed(590).at(0));
  EXPECT_EQ(game->sceneScript<scripts::SceneEvents_14>()._Hero.get(), &hero);
  // No hero script: no entrance hides it; no scene manager: no curtain.
  EXPECT_TRUE(hero.drawActor);
  EXPECT_TRUE(game->actorsOfType(710).empty());
  // The map is the shipped one: the hero lands on the ground row at y = 144.
  game->step(100);
  EXPECT_EQ(hero.getY() + hero.getHeight(), 144);
  // The trap, fired as trigger actor 602 would.
  gamekit::Actor& floor = *game->actor(level.placed(600)[0]);
  game->sendToScene("trigger_1");
  EXPECT_EQ(floor.getYVelocity(), 20);
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  gamekit::expectNoErrors(*game);
}

TEST(LevelKit, FaultsAreReportedAtOnce) {
  EXPECT_THROW(Level::shipped(9999), std::runtime_error);
  Level level(14);
  EXPECT_THROW(level.place(123456, 0, 0), std::runtime_error);
  auto game = level.start();
  EXPECT_THROW(level.start(), std::logic_error);
}

}  // namespace
