// The phase call of the level toolkit.
#include <gtest/gtest.h>

#include "LevelKit.h"
#include "scripts/levels/LevelToolkit.h"

namespace {

using gamekit::Actor;
using levelkit::Level;

Level emptyLevel() {
  Level l(900);
  l.withoutScript();
  l.scene().tiles({std::string(27, '#')}, 12);
  return l;
}

TEST(LevelToolkitPhase, TheSoundAndTheGlideStartWhenTheCallRuns) {
  Level l = emptyLevel();
  auto blockAt = l.place(645, 100, 100);
  auto game = l.start();
  Actor& block = *game->actor(blockAt);
  scripts::phaseCall(250, block, scripts::UP, 4, 100, 732, 10);
  game->step(24);
  EXPECT_TRUE(game->soundsOn(10).empty());
  EXPECT_EQ(block.getY(), 100);
  // Step 25: the sound, and the glide's steps of 0 and 10 ms made in that task pass.
  EXPECT_EQ(levelkit::ys(*game, block, 4), (std::vector<double>{98, 97, 96, 96}));
  EXPECT_EQ(game->soundsOn(10), std::vector<std::int32_t>{732});
}

}  // namespace
