// Every message a shipped level's script answers has a sender in that level: a trigger
// zone placed in the scene, or one the script creates once the triggers before it have
// fired. The few messages that come from elsewhere are listed with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/levelcheck/LevelGoals.h"

namespace {

// Messages a level answers that no trigger of its scene sends (scene 0: any level).
struct Elsewhere {
  std::int32_t scene;
  const char* message;
  const char* why;
};
constexpr Elsewhere kElsewhere[] = {
    {0, "warp", "the level's warp triggers run the hero warp themselves"},
    {22, "count_coins", "each coin sends it when taken"},
    {30, "trigger_2", "it does nothing: the level has one trigger"},
    {113, "reverse", "the script raises it every 4 s"},
    {129, "trigger_2", "the script makes its zone once the push block reaches x 352"},
    {153, "trigger_spikes", "the script raises it a second after its own trigger"},
    {167, "drop_fake_1", "the shots that pass the fake floors raise it"},
    {167, "drop_fake_2", "the shots that pass the fake floors raise it"},
    {167, "drop_fake_3", "the shots that pass the fake floors raise it"},
    {167, "drop_fake_4", "the shots that pass the fake floors raise it"},
    {167, "button_reset", "the shot watcher raises it with the last floor"},
    {225, "trigger_2", "the script raises it as its row reaches a station"},
    {225, "trigger_3", "the script raises it as its row reaches a station"},
    {225, "trigger_4", "the script raises it as its row reaches a station"},
    {225, "trigger_5", "the script raises it as its row reaches a station"},
    {225, "trigger_6", "the script raises it as its row reaches a station"},
};

bool fromElsewhere(std::int32_t scene, const std::string& message) {
  return std::any_of(std::begin(kElsewhere), std::end(kElsewhere),
                     [&](const Elsewhere& e) { return (e.scene == 0 || e.scene == scene) && message == e.message; });
}

class LevelSenders : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(LevelSenders, EveryMessageTheLevelAnswersHasASender) {
  const std::int32_t scene = GetParam();
  const levelcheck::LevelGoals goals = levelcheck::levelGoals(scene);
  for (const std::string& m : goals.answered)
    EXPECT_TRUE(goals.senders.count(m) || fromElsewhere(scene, m)) << "no sender of \"" << m << "\" in scene " << scene;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelSenders, ::testing::ValuesIn(levelcheck::shippedLevels()),
                         [](const auto& info) { return "Scene" + std::to_string(info.param); });

}  // namespace
