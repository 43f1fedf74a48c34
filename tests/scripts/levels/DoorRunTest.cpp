// Each level on its real scene can be finished: the run of controls of its row takes
// the hero past the traps to the door without dying, and the game goes on to the
// scene that follows. The rows live with each level range.
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelKit.h"

TEST_P(LevelDoorRun, TheHeroReachesTheDoor) {
  const levelkit::DoorRun& r = GetParam();
  auto game = gamekit::Game::shipped(r.scene);
  const auto said = [&](const char* message) {
    const auto shouts = game->shouts();
    return std::find(shouts.begin(), shouts.end(), message) != shouts.end();
  };
  for (std::int32_t step = 1; step <= r.within; ++step) {
    if (step == 31 || step == r.standTo) game->press(r.walk);
    if (step == r.standFrom) game->release(r.walk);
    for (std::int32_t j : r.jumps) {
      if (step == j) game->press(r.jump);
      if (step == j + 18) game->release(r.jump);
    }
    game->step();
    ASSERT_FALSE(said("game_over")) << "the hero died in step " << step;
    if (said("level_complete")) {
      if (r.next >= 0) {
        for (std::int32_t i = 0; i < 300 && game->switches().empty(); ++i) game->step();
        ASSERT_FALSE(game->switches().empty()) << "no scene follows";
        EXPECT_EQ(game->switches().front().scene, r.next);
      }
      gamekit::expectNoErrors(*game);
      return;
    }
  }
  FAIL() << "the level is not complete after " << r.within << " steps";
}
