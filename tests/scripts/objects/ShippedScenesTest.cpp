// The objects on the shipped levels.
#include "scripts/objects/ObjectTestKit.h"

namespace {

using namespace objtest;

// The hero, put on the first trigger of the first level, sets off its trap once; the
// trigger is never seen.
TEST(ShippedLevels, TheFirstTriggerOfThePitsSendsItsMessageOnce) {
  auto game = Game::shipped(14);
  Actor& trigger = game->first(602);
  EXPECT_EQ(trigger.alpha, 0);
  game->step(5);
  Actor& hero = game->first(590);
  hero.setXY(trigger.getX(), trigger.getY());
  game->step(20);
  EXPECT_EQ(count(game->shouts(), "trigger_1"), 1u);
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  expectNoErrors(*game);
}

// The key of "Pits_4" counts, marks its level and is saved.
TEST(ShippedLevels, TheKeyOfPits4IsCollectedAndSaved) {
  auto game = Game::shipped(27);
  Actor& key = game->first(875);
  behaviorOf(key, "ActorEvents_875").setFieldByName("_KeyIsVisible", true);
  game->step(20);
  EXPECT_FALSE(game->actorsOfType(885).empty());
  Actor& hero = game->first(590);
  hero.setXY(key.getX(), key.getY());
  game->step(60);
  EXPECT_TRUE(game->actorsOfType(875).empty());
  EXPECT_EQ(runtime::toNumber(game->gameAttribute("Keys_Acquired")), 1);
  ASSERT_NE(game->saved(), nullptr);
  EXPECT_TRUE(runtime::toBool(game->saved()->get("Key_1_Got")));
  expectNoErrors(*game);
}

}  // namespace
