// Each level on its real scene can be finished: the run of controls of its row takes
// the hero past the traps to the door without dying, and the game goes on to the
// scene that follows (where the row names it). One table over every level range, a
// section of rows per range of src/scripts/levels.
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

namespace {

using levelkit::DoorRun;

const char* const R = "P1right";
const char* const L = "P1left";

// ---- 14 to 30 and 31 to 36: walk on, stand still for a while, jump at the given steps ----

const DoorRun kScenes14to30[] = {
    {14, R, {152}, 400},
    {15, R, {142, 221}, 400},
    {16, R, {189}, 400},
    {19, R, {160, 236}, 400},
    {20, R, {209, 273}, 400},
    {21, L, {152}, 400},
    {22, R, {85}, 400},
    {23, R, {285}, 400},
    {24, R, {}, 400},
    {25, R, {}, 400},
    {26, R, {373}, 600},
    {27, R, {}, 400},
    // Standing before the first sunk spike until the wave has passed.
    {28, R, {}, 650, -1, "P1jump", 58, 300},
    {29, R, {112, 244}, 400},
    {30, R, {107}, 400},
};
INSTANTIATE_TEST_SUITE_P(Scenes14to30, LevelDoorRun, ::testing::ValuesIn(kScenes14to30), levelkit::sceneName);

const DoorRun kScenes31to36[] = {
    {31, R, {174, 276}, 400},
    // Onto the first block, which carries it across once trigger 1 sets the blocks going.
    {32, R, {40}, 700, -1, "P1jump", 104},
    {33, R, {94, 178}, 400},
    {34, R, {40, 111}, 400},
    {35, R, {}, 400},
    {36, R, {}, 400},
};
INSTANTIATE_TEST_SUITE_P(Scenes31to36, LevelDoorRun, ::testing::ValuesIn(kScenes31to36), levelkit::sceneName);

// ---- 37 to 48 and 50 to 65: then the next level of the world, or the hub after its last ----

const DoorRun kScenes37to48[] = {
    {37, R, {117, 196}, 400, 39}, {38, R, {40}, 400, 42},       {39, R, {55, 260}, 400, 38}, {40, R, {205}, 400, 49},
    {41, R, {64}, 400, 40},       {42, R, {40}, 400, 45},       {43, L, {273}, 400, 44},     {44, L, {}, 400, 48, "4"},
    {45, R, {55}, 400, 49},       {46, R, {155, 222}, 400, 41}, {47, R, {70, 140}, 400, 50}, {48, R, {}, 400, 52},
};
INSTANTIATE_TEST_SUITE_P(Scenes37to48, LevelDoorRun, ::testing::ValuesIn(kScenes37to48), levelkit::sceneName);

const DoorRun kScenes50to65[] = {
    {50, R, {239}, 550, 49}, {52, L, {55, 125}, 500, 49}, {53, R, {}, 400, 49},    {55, R, {}, 400, 59},
    {56, R, {58}, 400, 57},  {57, R, {}, 400, 58},        {58, R, {295}, 400, 49}, {59, R, {40}, 400, 56},
    {60, R, {243}, 400, 62}, {62, R, {247}, 400, 63},     {63, R, {}, 700, 68},    {64, R, {236}, 400, 65},
    {65, R, {40}, 200, 66},
};
INSTANTIATE_TEST_SUITE_P(Scenes50to65, LevelDoorRun, ::testing::ValuesIn(kScenes50to65), levelkit::sceneName);

}  // namespace

namespace {

// ---- 142 to 153 and 154 to 167: the carrier levels (142, 148, 150, 151, 153) move a key
// move every 350 ms from 1010 ms on; the auto-jump levels (159 to 162) bounce all the way,
// against the wall behind the door; then the next level of the world where it ships ----

const DoorRun kScenes142to167[] = {
    {142, R, {}, 1200},      {144, R, {}, 1200, 146}, {145, R, {}, 1200},      {146, R, {}, 1200},
    {147, R, {}, 1200, 152}, {148, R, {}, 1200, 150}, {149, R, {}, 1200, 156}, {150, R, {}, 1200, 153},
    {151, R, {}, 1200, 148}, {152, R, {}, 1200},      {153, R, {}, 1200},      {154, R, {}, 1200, 155},
    {155, R, {}, 1200},      {156, R, {}, 1200, 157}, {157, R, {}, 1200, 164}, {158, R, {}, 1200, 167},
    {159, R, {}, 1200, 160}, {160, R, {}, 1200, 161}, {161, R, {}, 1200, 162}, {162, R, {}, 1200, 163},
    {163, R, {}, 1200},      {164, R, {}, 1200, 165}, {165, R, {}, 1200},      {166, R, {}, 1200, 49},
    {167, R, {}, 1200},
};
INSTANTIATE_TEST_SUITE_P(Scenes142to167, LevelDoorRun, ::testing::ValuesIn(kScenes142to167), levelkit::sceneName);

}  // namespace

namespace {

// ---- 226 to 237 and 239 to 246: a walk to the door; in 231, where a press of right is
// punished, the hero starts right and walks left; in 237 the hero rides the orbit to a
// door on its path ----

const DoorRun kScenes226to246[] = {
    {227, R, {}, 700}, {228, R, {}, 700}, {229, R, {}, 700}, {230, R, {}, 700}, {231, L, {}, 700},
    {232, R, {}, 700}, {235, R, {}, 700}, {237, R, {}, 700}, {239, R, {}, 700}, {242, R, {}, 700},
    {243, R, {}, 700}, {244, R, {}, 700}, {245, R, {}, 700},
};
INSTANTIATE_TEST_SUITE_P(Scenes226to246, LevelDoorRun, ::testing::ValuesIn(kScenes226to246), levelkit::sceneName);

}  // namespace
