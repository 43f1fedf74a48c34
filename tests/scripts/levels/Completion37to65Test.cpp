// Levels 37 to 65 on their real scenes can be finished: a run of controls (walk on,
// jump at the given steps) takes the hero through the traps to the door, and the
// game then goes on to the next level of the world, or back to the hub after its last.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "LevelKit.h"

namespace {

struct LevelRun {
  std::int32_t scene;
  // The walking control (the swapped levels walk right with "P1left"), the jump
  // control and the steps at which a jump starts (each held 18 steps).
  const char *walk, *jump;
  std::vector<std::int32_t> jumps;
  // The level is complete by this step.
  std::int32_t within;
  // The scene that follows.
  std::int32_t next;
};
void PrintTo(const LevelRun& r, std::ostream* os) { *os << "scene " << r.scene; }

class LevelCompletion : public ::testing::TestWithParam<LevelRun> {};

TEST_P(LevelCompletion, TheHeroReachesTheDoor) {
  const LevelRun& r = GetParam();
  auto game = gamekit::Game::shipped(r.scene);
  const auto said = [&](const char* message) {
    const auto shouts = game->shouts();
    return std::find(shouts.begin(), shouts.end(), message) != shouts.end();
  };
  for (std::int32_t step = 1; step <= r.within; ++step) {
    if (step == 31) game->press(r.walk);
    for (std::int32_t j : r.jumps) {
      if (step == j) game->press(r.jump);
      if (step == j + 18) game->release(r.jump);
    }
    game->step();
    ASSERT_FALSE(said("game_over")) << "the hero died in step " << step;
    if (said("level_complete")) {
      for (std::int32_t i = 0; i < 300 && game->switches().empty(); ++i) game->step();
      ASSERT_FALSE(game->switches().empty()) << "no scene follows";
      EXPECT_EQ(game->switches().front().scene, r.next);
      const auto errors = game->unexpectedErrors();
      EXPECT_TRUE(errors.empty()) << errors.front();
      return;
    }
  }
  FAIL() << "the level is not complete after " << r.within << " steps";
}

const char* const R = "P1right";
const char* const L = "P1left";
const char* const J = "P1jump";

const LevelRun kRuns[] = {
    {37, R, J, {117, 196}, 400, 39}, {38, R, J, {40}, 400, 42},        {39, R, J, {55, 260}, 400, 38},
    {40, R, J, {205}, 400, 49},      {41, R, J, {64}, 400, 40},        {42, R, J, {40}, 400, 45},
    {43, L, J, {273}, 400, 44},      {44, L, "4", {}, 400, 48},        {45, R, J, {55}, 400, 49},
    {46, R, J, {155, 222}, 400, 41}, {47, R, J, {70, 140}, 400, 50},   {48, R, J, {}, 400, 52},
    {50, R, J, {239}, 550, 49},      {52, L, J, {55, 125}, 500, 49},   {53, R, J, {}, 400, 49},
    {55, R, J, {}, 400, 59},         {56, R, J, {58}, 400, 57},        {57, R, J, {}, 400, 58},
    {58, R, J, {295}, 400, 49},      {59, R, J, {40}, 400, 56},        {60, R, J, {243}, 400, 62},
    {62, R, J, {247}, 400, 63},      {63, R, J, {}, 700, 68},          {64, R, J, {236}, 400, 65},
    {65, R, J, {40}, 200, 66},
};
INSTANTIATE_TEST_SUITE_P(Scenes37to65, LevelCompletion, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return "scene_" + std::to_string(info.param.scene); });

}  // namespace
