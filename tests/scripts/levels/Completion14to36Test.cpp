// Levels 14 to 36 on their shipped scenes can be finished: a run of controls (walk
// on, stand still for a while, jump at the given steps) takes the hero past the
// traps to the door.
#include <gtest/gtest.h>

#include "LevelKit.h"

namespace {

const char* const R = "P1right";

const levelkit::DoorRun kRuns[] = {
    {14, R, {152}, 400},
    {15, R, {142, 221}, 400},
    {16, R, {189}, 400},
    {19, R, {160, 236}, 400},
    {20, R, {209, 273}, 400},
    {21, "P1left", {152}, 400},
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
    {31, R, {174, 276}, 400},
    // Onto the first block, which carries it across once trigger 1 sets the blocks going.
    {32, R, {40}, 700, -1, "P1jump", 104},
    {33, R, {94, 178}, 400},
    {34, R, {40, 111}, 400},
    {35, R, {}, 400},
    {36, R, {}, 400},
};
INSTANTIATE_TEST_SUITE_P(Scenes14to36, LevelDoorRun, ::testing::ValuesIn(kRuns), levelkit::sceneName);

}  // namespace
