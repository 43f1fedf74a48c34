// Levels 15 to 36 on their shipped scenes: the hero, walking right from its start,
// meets the first trap. Levels 24, 27 and 35 let a hero that walks straight on through,
// and 34's lifted floor only stands in its way, so they have no row here.
#include <gtest/gtest.h>

#include "LevelKit.h"

namespace {

using levelkit::FirstTrap;
using levelkit::Killed;
using levelkit::MovedTo;

// The hero's entrance holds it for its first 30 steps.
const FirstTrap kRows[] = {
    {15, {{"P1right", 31, 400}}, 400, Killed()},  // the first fake floor sinks under it
    {16, {{"P1right", 31, 400}}, 400, Killed()},  // the wide floor slides left off the pit
    {19, {{"P1right", 31, 300}}, 300, Killed()},  // the spike slides into its way
    {20, {{"P1right", 31, 300}}, 300, Killed()},
    // The walk controls are swapped: right walks it left, to the brick stub.
    {21, {{"P1right", 31, 200}}, 200, MovedTo(13, 128)},
    {22, {{"P1right", 31, 300}}, 300, Killed()},  // the floor slides off before it gets there
    {23, {{"P1right", 31, 500}}, 500, Killed()},
    // Stopping just past the trigger, the wave lifts the sunk spike under it.
    {25, {{"P1right", 31, 60}}, 200, Killed()},
    {26, {{"P1right", 31, 600}}, 600, Killed()},
    {28, {{"P1right", 31, 300}}, 300, Killed()},
    {29, {{"P1right", 31, 300}}, 300, Killed()},
    {30, {{"P1right", 31, 300}}, 300, Killed()},  // the long floor drops
    {31, {{"P1right", 31, 300}}, 300, Killed()},
    {32, {{"P1right", 31, 200}}, 200, Killed()},
    {33, {{"P1right", 31, 250}}, 250, Killed()},
    // The first warp: hidden at the target until it gets its movement back.
    {36,
     {{"P1right", 31, 150}},
     150,
     MovedTo(240, 32, [](gamekit::Game& g) { EXPECT_FALSE(g.first(scripts::HERO).drawActor); })},
};
INSTANTIATE_TEST_SUITE_P(Scenes15to36, LevelFirstTrap, ::testing::ValuesIn(kRows), levelkit::sceneName);

}  // namespace
