// Every key of the game's first and second part is taken in play: on the key level as
// shipped, the hero, driven by its controls from the level's start, reaches the key,
// whose flag is set and whose count grows by one.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/gamekit/GameKit.h"
#include "support/gamekit/KeyRuns.h"

namespace {

using keyruns::KeyRun;

class KeyLevel : public ::testing::TestWithParam<KeyRun> {};

TEST_P(KeyLevel, TheHeroIsDrivenFromTheStartToTheKey) {
  const KeyRun& run = GetParam();
  auto game = gamekit::Game::shipped(run.scene);
  std::string why;
  EXPECT_TRUE(keyruns::takeKey(*game, run, why)) << why;
  gamekit::expectNoErrors(*game);
}

std::vector<KeyRun> allRuns() {
  std::vector<KeyRun> all = keyruns::partOneRuns();
  for (const KeyRun& r : keyruns::partTwoRuns()) all.push_back(r);
  return all;
}

}  // namespace

namespace keyruns {
void PrintTo(const KeyRun& r, std::ostream* os) { *os << "scene " << r.scene << " " << r.flag; }
}  // namespace keyruns

INSTANTIATE_TEST_SUITE_P(EveryKey, KeyLevel, ::testing::ValuesIn(allRuns()),
                         [](const auto& info) { return "scene_" + std::to_string(info.param.scene); });
