// The first-trap rows of levels 82 to 98, on their shipped scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "LevelKit.h"

namespace {

using levelkit::FirstTrap;

// The trap's own trigger sent its event before the outcome.
std::function<void(gamekit::Game&)> fired(std::string trigger) {
  return [trigger](gamekit::Game& game) {
    const auto shouts = game.shouts();
    EXPECT_NE(std::find(shouts.begin(), shouts.end(), trigger), shouts.end()) << trigger;
  };
}

// Walking right from the start (the entrance keeps the hero still for 30 steps) into
// the first trigger and its trap; scene 90's path runs to the left, and scene 95's
// trap is the saw that appears after a second. Scene 97 has no row: its crushers are
// solid blocks, which stop the hero rather than kill it.
const FirstTrap kScenes82to98[] = {
    {82, {{"P1right", 31, 600}}, 600, levelkit::Killed(fired("trigger_1"))},
    {83, {{"P1right", 31, 600}}, 600, levelkit::Killed(fired("trigger_1"))},
    {85, {{"P1right", 31, 800}}, 800, levelkit::Killed(fired("trigger_2"))},
    {86, {{"P1right", 31, 600}}, 600, levelkit::Killed(fired("trigger_1"))},
    {87, {{"P1right", 31, 600}}, 600, levelkit::Killed(fired("trigger_1"))},
    {88, {{"P1right", 31, 600}}, 600, levelkit::Killed(fired("trigger_1"))},
    {89, {{"P1right", 31, 600}}, 600, levelkit::Killed(fired("trigger_1"))},
    {90, {{"P1left", 31, 600}}, 600, levelkit::Killed(fired("trigger_2"))},
    {91, {{"P1right", 31, 600}}, 600, levelkit::Killed(fired("trigger_1"))},
    {92, {{"P1right", 31, 600}}, 600, levelkit::MovedTo(80, 112, fired("trigger_3"))},
    {93, {{"P1right", 31, 600}}, 600, levelkit::Killed(fired("trigger_1"))},
    {94, {{"P1right", 31, 600}}, 600, levelkit::Killed(fired("trigger_2"))},
    {95, {{"P1right", 31, 800}}, 800, levelkit::Killed()},
    {96, {{"P1right", 31, 600}}, 600, levelkit::Killed(fired("trigger_1"))},
    {98, {{"P1right", 31, 600}}, 600, levelkit::MovedTo(192, 112, fired("trigger_4"))},
};
INSTANTIATE_TEST_SUITE_P(Scenes82to98, LevelFirstTrap, ::testing::ValuesIn(kScenes82to98), levelkit::sceneName);

}  // namespace
