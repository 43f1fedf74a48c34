// Each level on its real scene can be finished: the run of controls of its row takes
// the hero past the traps to the door without dying, and the game goes on to the
// scene that follows (where the row names it). One table over every level range, a
// section of rows per range of src/scripts/levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "LevelKit.h"

TEST_P(LevelDoorRun, TheHeroReachesTheDoor) {
  const levelkit::DoorRun& r = GetParam();
  auto game = gamekit::Game::shipped(r.scene);
  const auto said = [&](const char* message) {
    const auto shouts = game->shouts();
    return std::find(shouts.begin(), shouts.end(), message) != shouts.end();
  };
  std::string walk = r.walk ? r.walk : "";
  for (std::int32_t step = 1; step <= r.within; ++step) {
    if (!walk.empty() && (step == 31 || step == r.standTo)) game->press(walk);
    if (!walk.empty() && step == r.standFrom) game->release(walk);
    for (const levelkit::Hold& h : r.holds) {
      if (step == h.from) game->press(h.control);
      if (step == h.to) game->release(h.control);
    }
    if (!walk.empty() && step == r.turnAt) {
      game->release(walk);
      const auto side = walk.rfind("right");
      walk = side != std::string::npos ? walk.substr(0, side) + "left" : walk.substr(0, walk.rfind("left")) + "right";
      game->press(walk);
    }
    for (std::int32_t j : r.jumps) {
      if (step == j) game->press(r.jump);
      if (step == j + r.jumpHold) game->release(r.jump);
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

// ---- 99 to 124 and 126 to 141: the next level of the chain, or the hub where the
// next one is not shipped; a versus level goes on to a drawn one, and the world ends
// (131, 140, 141) and 134, which has no place in the chain, name none. In the versus
// levels the first hero runs (P0 controls); a hero knocked out comes back at its
// spawn point and runs on ----

const char* const P0R = "P0right";
const char* const P0J = "P0jump";

const DoorRun kScenes99to124[] = {
    {99, R, {}, 700, 100},
    {100, R, {}, 1350, 101},
    {105, R, {195, 418}, 850, 102},
    {106, P0R, {}, 800, -1, P0J, 470, 600},     // waits for the vanished column to come back
    {108, P0R, {385}, 800, -1, P0J, 418, 560},  // onto the ledge over the trigger, waits there
    {109, P0R, {}, 950},
    {110, P0R, {}, 600},
    {111, P0R, {370}, 700, -1, P0J},
    {112, P0R, {}, 700},
    {113, P0R, {515}, 650, -1, P0J},
    {115, P0R, {495}, 700, -1, P0J},
    {116, P0R, {}, 800, -1, P0J, 470, 530},  // the hero jumps by itself; a pause times it
    {117, R, {}, 400, 126},
    {118, R, {185}, 400, 139},
    {121, P0R, {}, 700},
    {122, P0R, {400}, 700, -1, P0J},
    {123, P0R, {}, 700},
    {124, P0R, {}, 1100},
};
INSTANTIATE_TEST_SUITE_P(Scenes99to124, LevelDoorRun, ::testing::ValuesIn(kScenes99to124), levelkit::sceneName);

const DoorRun kScenes126to141[] = {
    {126, R, {}, 400, 118},
    {127, R, {215}, 400, 129},
    {128, R, {}, 400, 130},
    {129, R, {}, 420, 128},
    {130, R, {155}, 420, 131},
    {131, R, {}, 450},
    {132, R, {440}, 560, 133, "P1jump", 32, 230},  // rides the lift up first
    {133, R, {}, 580, 201},
    {134, R, {}, 400},
    {135, R, {}, 400, 136},
    {136, R, {}, 400, 137},
    {137, R, {}, 400, 147},
    {138, R, {105, 240}, 400, 172},
    {139, R, {}, 400, 140},
    {140, R, {}, 400},
    {141, R, {}, 1250},  // the scenery pushes the hero's block to the door
};
INSTANTIATE_TEST_SUITE_P(Scenes126to141, LevelDoorRun, ::testing::ValuesIn(kScenes126to141), levelkit::sceneName);

}  // namespace

namespace {

// ---- 142 to 153 and 154 to 167: the carrier levels (142, 148, 150, 151, 153) move a key
// move every 350 ms from 1010 ms on; the auto-jump levels (159 to 162) bounce all the way,
// against the wall behind the door; then the next level of the world where it ships ----

// The carrier levels (142, 148, 150, 151, 153) move the hero 16 px a press, up with the
// jump control: their runs stand still to rise above a trap's row or to let it pass.
const DoorRun kScenes142to167[] = {
    {142, R, {560, 600}, 1200, -1, "P1jump", 550, 700},  // two rows up, over the sweeping hazard
    {144, R, {}, 1200, 146},
    {145, R, {}, 1200, 171},
    {146, R, {34}, 1200, 183},
    {147, R, {85}, 1200, 152},  // over the spinning bar
    {148, R, {120, 160}, 1200, 150, "P1jump", 110, 200},
    {149, R, {34}, 1200, 156},
    {150, R, {}, 1200, 153, "P1jump", 350, 600},     // the rising hazard goes by
    {151, R, {340}, 1200, 148, "P1jump", 330, 460},  // a row up, once the spike has dropped
    {152, R, {40}, 1200, 174},
    {153, R, {}, 1200, 141},
    {154, R, {180, 350}, 1200, 155, "P1jump", 291, 340},  // over sender 4, then the landed hazard
    {155, R, {576}, 1200, 174, "P1jump", 60, 500},        // the columns rise and the hazard drops by
    // 156: waits for bomb 3 to come to rest in its shaft, then jumps the three shafts.
    {156, R, {34, 337, 400, 465}, 1200, 157, "P1jump", 153, 330},
    {157, R, {}, 1200, 164},
    {158, R, {246, 631}, 1200, 167, "P1jump", 290, 631},  // over the volley, waits, over the turret
    {159, R, {40}, 1200, 160},
    {160, R, {}, 1200, 161, "P1jump", 110, 135},  // a pause puts the bounce over trigger 5
    {161, R, {}, 1200, 162},
    {162, R, {}, 1200, 163, "P1jump", 230, 600},  // the sinking spike goes below the path
    {163, R, {}, 1200, 174},
    {164, R, {75}, 1200, 165},  // over trigger 2
    {165, R, {}, 1200, 174},
    {166, R, {197}, 1200, 49},   // over the patroller
    {167, R, {250}, 1200, 168},  // over the fake floors as they drop
};
INSTANTIATE_TEST_SUITE_P(Scenes142to167, LevelDoorRun, ::testing::ValuesIn(kScenes142to167), levelkit::sceneName);

}  // namespace

namespace {

// ---- 168 to 179 and 180 to 191: the next level of the world where it ships; the world
// ends (170, 176, 181, 183, 191) and the levels whose next one another range ships (171,
// 187) name none. 168 and 177 turn back for the door that comes in from the left, 190
// for the one its four buttons bring in; the jetpack hero (186, 188 to 191) starts at a
// key pressed after its first half second (a tap of the jump), and 186 flies over the
// spike with the jump held; 177 to 181 are upside down, where a jump goes down ----

const DoorRun kScenes168to179[] = {
    {168, R, {245, 343}, 700, 169, "P1jump", -1, -1, 318},
    {169, R, {255}, 600, 170},                 // waits at the risen floor for the first bullet to pass
    {170, R, {}, 700},                         // the sunk triggers rise into the hero at the pillars
    {171, R, {}, 600, -1, "P1jump", 60, 125},  // stands back while the spikes rise through the path
    {172, R, {115, 188, 268}, 600, 173},
    {173, R, {}, 600, 175},
    {175, R, {}, 600, 176},
    {176, R, {165, 262}, 600},
    {177, R, {100, 178, 297, 384}, 600, 178, "P1jump", -1, -1, 275},
    {178, R, {205, 280}, 600, 179},
    {179, R, {87, 190}, 600, 180},  // up the stairs, down past the saw in the ceiling
};
INSTANTIATE_TEST_SUITE_P(Scenes168to179, LevelDoorRun, ::testing::ValuesIn(kScenes168to179), levelkit::sceneName);

const DoorRun kScenes180to191[] = {
    {180, R, {68, 392, 780}, 1000, 181},       // the slowed hero jumps each sweep of the saw
    {181, R, {}, 600, -1, "P1jump", 50, 200},  // waits for the warp trigger past Warp 1
    {182, R, {273}, 700, 185},
    {183, R, {}, 700, -1, "P1jump", 268, 410},   // the warps take it up to the shelf, back and over the door
    {184, R, {}, 700, 182, "P1jump", 100, 240},  // waits for the spikes to go up
    {185, R, {142}, 600, 187},
    {186, R, {60, 420}, 800, 188, "P1jump", -1, -1, -1, 30},
    {187, R, {}, 600, -1, "P1jump", 90, 136},
    {188, R, {60}, 800, 189, "P1jump", -1, -1, -1, 1},
    {189, R, {60}, 700, 190, "P1jump", -1, -1, -1, 1},
    {190, R, {60}, 1300, 191, "P1jump", -1, -1, 655, 1},
    {191, R, {60}, 1400, -1, "P1jump", -1, -1, -1, 1},  // falls along the wall, walks on under it
};
INSTANTIATE_TEST_SUITE_P(Scenes180to191, LevelDoorRun, ::testing::ValuesIn(kScenes180to191), levelkit::sceneName);

// ---- 192 to 204 and 208 to 225: then the next level of the world where it ships ----

const DoorRun kScenes192to204[] = {
    // The flyer starts at the first key after its entrance; a flap every 350 ms takes it
    // over trigger 1, and it drops to the ground to run into the door.
    {202, R, {80, 115, 150, 185, 220, 255, 290, 325, 360, 395, 430}, 700, 80},
    {192, R, {}, 600},
    // Over the gap the last piece leaves, then the jetpack hero lifted onto the ledge by
    // the final gate, which its 51 coins open.
    {193, R, {1585, 2080}, 2500, 199, "P1jump", -1, -1, -1, 24},
    {194, R, {}, 600},
    {195, R, {}, 600},
    {196, R, {}, 600},
    {197, R, {}, 600},
    {198, R, {}, 600},
    {199, R, {}, 1700, 241},  // slowed to a quarter of a pixel a step near the door
    {200, R, {}, 600},
    {201, R, {}, 600, 154},
    {203, R, {}, 1500, 174},
    {204, R, {}, 600, 203},
};
INSTANTIATE_TEST_SUITE_P(Scenes192to204, LevelDoorRun, ::testing::ValuesIn(kScenes192to204), levelkit::sceneName);

// 210 and 222 jump the spike their traps raise into the path.
const DoorRun kScenes208to225[] = {
    {208, R, {}, 600, 210}, {210, R, {288}, 600, 211}, {211, R, {}, 600},      {212, R, {}, 600, 213},
    {213, R, {}, 600, 214}, {214, R, {330}, 600, 215},  // jumps into the door that trigger 5 lifts
    {215, R, {}, 600, 216}, {216, R, {}, 600},         {217, R, {}, 600},      {218, R, {}, 600},
    {219, R, {}, 600},      {220, R, {}, 600, 221},    {221, R, {}, 600, 219}, {222, R, {235}, 600, 223},
    {223, R, {}, 600, 224}, {224, R, {}, 600, 225},    {225, R, {}, 600},
};
INSTANTIATE_TEST_SUITE_P(Scenes208to225, LevelDoorRun, ::testing::ValuesIn(kScenes208to225), levelkit::sceneName);

// ---- 226 to 237 and 239 to 249: a walk to the door, then the next level of the world,
// or hub 241 after a world's last; in 231, where a press of right is punished, the
// hero starts right and walks left; in 237 the hero rides the orbit to a door on its
// path. In 233 left, right and jump are each forbidden in turn: the hero goes left to
// the second sender, right past the fifth, back and up to the sixth, right to the door.
// In 234 every control is punished once its jump has touched sender 1: the hero is
// pushed off its ledge, pushed along the floor, lifted, and the door comes to it. In
// 236 the hero turns back from sender 1 and waits where the door, riding the orbit,
// comes up out of the ground. In 247 the block that drops behind the hero once right
// is forbidden pushes it on to sender 7, which gives right back. In 249 the hero runs
// past every sender, turns back over the spikes that trigger 8 set down and drops into
// the pit at x 96 where the sunk door ends ----

const DoorRun kScenes226to249[] = {
    {227, R, {}, 700, 220},
    {229, R, {}, 700, 241},
    {230, R, {}, 700, 231},
    {231, L, {236}, 700, 232},  // over the saw that rises at x 128
    {232, R, {}, 700, 233},
    {235, R, {}, 700, 239},
    {237, R, {}, 700, 241},
    {239, R, {}, 700, 236},
    {244, R, {}, 700, 245},
    {245, R, {}, 700, 246},
    {226, R, {250}, 700, 241},                      // over the spike that rises at x 320
    {228, R, {245}, 700, 229},                      // over the spike that sweeps back at it
    {242, R, {148, 265}, 700, 243},                 // over the pit and over ball 3 as it rolls in
    {243, R, {275}, 700, 244},                      // over the saw before it sweeps the path
    {240, R, {280}, 700, 237},                      // over the block that slides in from the right
    {246, R, {}, 700, 241, "P1jump", -1, -1, 130},  // back to the door, which comes back at x 64
    {233,
     nullptr,
     {},
     700,
     234,
     "P1jump",
     -1,
     -1,
     -1,
     18,
     {{"P1left", 31, 120}, {"P1right", 140, 345}, {"P1left", 400, 442}, {"P1jump", 440, 458}, {"P1right", 470, 700}}},
    {234, nullptr, {40}, 1300, 241},
    {236, R, {}, 700, 240, "P1jump", 210, -1, 178},
    {247, R, {960, 1232}, 1400, 241, "P1jump", 700, 900},  // over the saw and the spike that rise
    {249, R, {1960}, 2400, 174, "P1jump", -1, -1, 1130},
};
INSTANTIATE_TEST_SUITE_P(Scenes226to249, LevelDoorRun, ::testing::ValuesIn(kScenes226to249), levelkit::sceneName);

}  // namespace
