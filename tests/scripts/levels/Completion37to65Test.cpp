// Levels 37 to 65 on their real scenes can be finished: a run of controls (walk on,
// jump at the given steps) takes the hero through the traps to the door, and the
// game then goes on to the next level of the world, or back to the hub after its last.
#include <gtest/gtest.h>

#include "LevelKit.h"

namespace {

const char* const R = "P1right";
const char* const L = "P1left";

const levelkit::DoorRun kRuns[] = {
    {37, R, {117, 196}, 400, 39}, {38, R, {40}, 400, 42},       {39, R, {55, 260}, 400, 38}, {40, R, {205}, 400, 49},
    {41, R, {64}, 400, 40},       {42, R, {40}, 400, 45},       {43, L, {273}, 400, 44},     {44, L, {}, 400, 48, "4"},
    {45, R, {55}, 400, 49},       {46, R, {155, 222}, 400, 41}, {47, R, {70, 140}, 400, 50}, {48, R, {}, 400, 52},
    {50, R, {239}, 550, 49},      {52, L, {55, 125}, 500, 49},  {53, R, {}, 400, 49},        {55, R, {}, 400, 59},
    {56, R, {58}, 400, 57},       {57, R, {}, 400, 58},         {58, R, {295}, 400, 49},     {59, R, {40}, 400, 56},
    {60, R, {243}, 400, 62},      {62, R, {247}, 400, 63},      {63, R, {}, 700, 68},        {64, R, {236}, 400, 65},
    {65, R, {40}, 200, 66},
};
INSTANTIATE_TEST_SUITE_P(Scenes37to65, LevelDoorRun, ::testing::ValuesIn(kRuns), levelkit::sceneName);

}  // namespace
