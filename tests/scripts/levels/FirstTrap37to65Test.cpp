// Levels 37 to 65 on their real scenes: the hero, walking right from the start (the
// controls' levels: trying to), meets the level's first trap and is killed or moved.
#include <gtest/gtest.h>

#include "LevelKit.h"

namespace {

using levelkit::FirstTrap;
using levelkit::Killed;
using levelkit::MovedTo;

const levelkit::Hold kWalk{"P1right", 31, 900};

// The hero's drawn and bodily size after a trap that changes it.
std::function<void(gamekit::Game&)> heroScale(bool wider, bool taller, bool smaller) {
  return [=](gamekit::Game& game) {
    gamekit::Actor& hero = game.first(590);
    if (wider) EXPECT_GT(hero.realScaleX, 1);
    if (taller) EXPECT_GT(hero.realScaleY, 1);
    if (smaller) EXPECT_LT(hero.realScaleX, 1);
  };
}

// Both coins of scene 53 are still there, ahead of the hero.
void coinsAhead(gamekit::Game& game) {
  const auto coins = game.actorsOfType(659);
  ASSERT_EQ(coins.size(), 2u);
  for (gamekit::Actor* coin : coins) {
    EXPECT_TRUE(scripts::isLive(coin));
    EXPECT_GT(coin->getX(), game.first(590).getX() + 16);
  }
}

const FirstTrap kRows[] = {
    // The spikes of the first pit rise under the hero's feet.
    {37, {kWalk}, 300, Killed()},
    // The fake floor slides away and the hero drops into the pit it filled.
    {38, {kWalk}, 300, MovedTo(163, 192)},
    {39, {kWalk}, 300, MovedTo(131, 192)},
    // The bridge of blocks falls, or vanishes, under the hero.
    {40, {kWalk}, 300, Killed()},
    {41, {kWalk}, 300, Killed()},
    // The spring filling the pit slides left and the hero drops in.
    {42, {kWalk}, 300, MovedTo(99, 192)},
    // The controls swap after 50 ms: holding "right" walks the hero into the left wall.
    {43, {kWalk}, 200, MovedTo(13, 176)},
    {44, {kWalk}, 200, MovedTo(13, 176)},
    {45, {kWalk}, 300, MovedTo(147, 192)},
    {46, {kWalk}, 300, Killed()},
    {47, {kWalk}, 300, MovedTo(163, 192)},
    // The first jump, with a jump force of 100, throws the hero out of the top.
    {48, {kWalk, {"P1jump", 60, 68}}, 150, Killed()},
    // The wide block slides left and pushes the hero out of the view.
    {50, {kWalk}, 450, Killed()},
    {52, {kWalk}, 200, MovedTo(13, 176)},
    // The coins are pushed away as the hero comes: it walks on past their places and
    // has picked up none.
    {53, {kWalk}, 300, MovedTo(300, 176, coinsAhead)},
    // The hero grows taller, wider or smaller as it walks on.
    {55, {kWalk}, 200, MovedTo(107, 173, heroScale(false, true, false))},
    {56, {kWalk}, 250, Killed()},
    {57, {kWalk}, 250, MovedTo(227, 176, heroScale(true, false, false))},
    {58, {kWalk}, 200, MovedTo(107, 177, heroScale(false, false, true))},
    {59, {kWalk}, 250, Killed()},
    // The warps.
    {60, {kWalk}, 150, MovedTo(240, 32)},
    {62, {kWalk}, 150, MovedTo(296, 32)},
    {63, {kWalk}, 150, MovedTo(72, 96)},
    // A spike is left where the door stood.
    {64, {kWalk}, 350, Killed()},
    // The floor piece and door at x 96 rise into a step the hero walks against.
    {65, {kWalk}, 200, MovedTo(81, 176)},
};
INSTANTIATE_TEST_SUITE_P(Scenes37to65, LevelFirstTrap, ::testing::ValuesIn(kRows), levelkit::sceneName);

}  // namespace
