// The hero on each level's real scene, driven by simulated controls into the first
// trap: killed or moved as the level says. The rows live with each level range.
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelKit.h"

namespace {

using levelkit::FirstTrap;
using levelkit::Outcome;

// Whether the outcome has happened by now.
bool happened(gamekit::Game& game, const Outcome& outcome) {
  if (outcome.kind == Outcome::Killed) {
    const auto shouts = game.shouts();
    return std::find(shouts.begin(), shouts.end(), "game_over") != shouts.end();
  }
  for (gamekit::Actor* hero : game.actorsOfType(scripts::HERO))
    if (hero->getX() == outcome.x && hero->getY() == outcome.y) return true;
  return false;
}

}  // namespace

TEST_P(LevelFirstTrap, TheHeroMeetsTheFirstTrap) {
  const FirstTrap& row = GetParam();
  auto game = gamekit::Game::shipped(row.scene);
  for (std::int32_t step = 1; step <= row.within; ++step) {
    for (const levelkit::Hold& h : row.hold) {
      if (h.from == step) game->press(h.control);
      if (h.to == step) game->release(h.control);
    }
    game->step();
    if (happened(*game, row.outcome)) {
      if (row.outcome.check) row.outcome.check(*game);
      gamekit::expectNoErrors(*game);
      return;
    }
  }
  if (row.outcome.kind == Outcome::Killed) FAIL() << "the hero is still alive after " << row.within << " steps";
  else
    FAIL() << "the hero did not reach (" << row.outcome.x << ", " << row.outcome.y << ") in " << row.within << " steps";
}

namespace {

// Scene 14: walking right from the start, the hero reaches the pit, whose fake floor
// sinks under it, and falls out of the view.
const FirstTrap kScene14[] = {
    {14, {{"P1right", 31, 600}}, 600, levelkit::Killed()},
};
INSTANTIATE_TEST_SUITE_P(Scene14, LevelFirstTrap, ::testing::ValuesIn(kScene14), levelkit::sceneName);

}  // namespace
