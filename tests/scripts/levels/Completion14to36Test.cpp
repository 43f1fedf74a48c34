// Levels 14 to 36 on their shipped scenes can be finished: a run of controls (walk
// on, stand still for a while, jump at the given steps) takes the hero past the
// traps to the door.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "LevelKit.h"

namespace {

struct DoorRun {
  std::int32_t scene;
  // The walking control (the swapped level walks right with "P1left"), held from step
  // 31 on except from `standFrom` to `standTo`; a jump starts at each of `jumps` and is
  // held 18 steps.
  const char* walk;
  std::vector<std::int32_t> jumps;
  std::int32_t within;
  std::int32_t standFrom = -1, standTo = -1;
};
void PrintTo(const DoorRun& r, std::ostream* os) { *os << "scene " << r.scene; }

class LevelDoorRun : public ::testing::TestWithParam<DoorRun> {};

TEST_P(LevelDoorRun, TheHeroReachesTheDoor) {
  const DoorRun& r = GetParam();
  auto game = gamekit::Game::shipped(r.scene);
  const auto said = [&](const char* message) {
    const auto shouts = game->shouts();
    return std::find(shouts.begin(), shouts.end(), message) != shouts.end();
  };
  for (std::int32_t step = 1; step <= r.within; ++step) {
    if (step == 31 || step == r.standTo) game->press(r.walk);
    if (step == r.standFrom) game->release(r.walk);
    for (std::int32_t j : r.jumps) {
      if (step == j) game->press("P1jump");
      if (step == j + 18) game->release("P1jump");
    }
    game->step();
    ASSERT_FALSE(said("game_over")) << "the hero died in step " << step;
    if (said("level_complete")) {
      const auto errors = game->unexpectedErrors();
      EXPECT_TRUE(errors.empty()) << errors.front();
      return;
    }
  }
  FAIL() << "the level is not complete after " << r.within << " steps";
}

const char* const R = "P1right";

const DoorRun kRuns[] = {
    {14, R, {152}, 400},       {15, R, {142, 221}, 400}, {16, R, {189}, 400},
    {19, R, {160, 236}, 400},  {20, R, {209, 273}, 400}, {21, "P1left", {152}, 400},
    {22, R, {85}, 400},        {23, R, {285}, 400},      {24, R, {}, 400},
    {25, R, {}, 400},          {26, R, {373}, 600},      {27, R, {}, 400},
    // Standing before the first sunk spike until the wave has passed.
    {28, R, {}, 650, 58, 300},
    {29, R, {112, 244}, 400},  {30, R, {107}, 400},      {31, R, {174, 276}, 400},
    // Onto the first block, which carries it across once trigger 1 sets the blocks going.
    {32, R, {40}, 700, 104},
    {33, R, {94, 178}, 400},   {34, R, {40, 111}, 400},  {35, R, {}, 400},
    {36, R, {}, 400},
};
INSTANTIATE_TEST_SUITE_P(Scenes14to36, LevelDoorRun, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return "scene_" + std::to_string(info.param.scene); });

}  // namespace
