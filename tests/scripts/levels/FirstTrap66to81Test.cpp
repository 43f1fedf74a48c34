// Levels 66 to 81 on their shipped scenes: the hero walks (or the flyer flaps) into
// the first trap.
#include <gtest/gtest.h>

#include "LevelKit.h"

namespace {

using levelkit::FirstTrap;
using levelkit::Hold;

// The flyer 692 goes by itself once a key is down; a flap every half second keeps it
// low over the ground.
std::vector<Hold> flaps(std::int32_t until) {
  std::vector<Hold> out;
  for (std::int32_t s = 56; s < until; s += 50) out.push_back({"P1jump", s, s + 1});
  return out;
}

const std::vector<Hold> kWalk{{"P1right", 31, 1000}};

// 69: the hidden hero stops past the trigger; the scenery piece stands in its place
// and the door still looks like the hero.
void disguised(gamekit::Game& game) {
  gamekit::Actor& hero = *game.actorsOfType(scripts::HERO).front();
  EXPECT_FALSE(hero.drawsImage());
  ASSERT_EQ(game.actorsOfType(682).size(), 1u);
  EXPECT_NEAR(game.actorsOfType(682).front()->getX(), hero.getX(), 1);  // put there before the step's move
  EXPECT_EQ(game.actorsOfType(598).front()->getAnimation(), "Hero_Dummy");
  EXPECT_EQ(game.soundsOn(7), std::vector<std::int32_t>{731});
}

const FirstTrap kRows[] = {
    {66, kWalk, 400, levelkit::Killed()},  // spikes pop up before the creeping door
    {67, kWalk, 500, levelkit::Killed()},  // the floor under the exit drops
    {68, kWalk, 100, levelkit::MovedTo(64, 176)},
    {69, {{"P1right", 31, 150}}, 300, levelkit::MovedTo(167, 176, disguised)},
    {70, kWalk, 400, levelkit::Killed()},  // the patrolling saw
    {71, kWalk, 300, levelkit::Killed()},  // the saw flares
    {72, kWalk, 300, levelkit::Killed()},
    {73, kWalk, 400, levelkit::Killed()},
    {74, kWalk, 400, levelkit::Killed()},       // the middle saw rolls left
    {75, flaps(700), 700, levelkit::Killed()},  // the door lifts away from the spikes behind it
    {76, kWalk, 300, levelkit::Killed()},       // the fake floors sink
    {77, kWalk, 300, levelkit::Killed()},       // the bars over the gap narrow
    {78, flaps(700), 700, levelkit::Killed()},  // turned back into the spikes
    {79, flaps(700), 700, levelkit::Killed()},
    {80, flaps(700), 700, levelkit::Killed()},  // the door runs; the flyer meets the wall
    {81, flaps(950), 950, levelkit::Killed()},
};
INSTANTIATE_TEST_SUITE_P(Scenes66to81, LevelFirstTrap, ::testing::ValuesIn(kRows), levelkit::sceneName);

}  // namespace
