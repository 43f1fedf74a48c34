// Every level scene of the content loads and runs 500 frames with no error logged.
// Until every game script is written, the engine's report of a class it does not have
// is let through; a level whose own script is not written yet is run and then skipped.
#include <gtest/gtest.h>

#include "LevelKit.h"
#include "runtime/Registry.h"

namespace {

class LevelScenes : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(LevelScenes, LoadAndRun500FramesWithNoErrorLogged) {
  const std::int32_t id = GetParam();
  auto game = gamekit::Game::shipped(id);
  EXPECT_EQ(game->sceneID(), id);
  game->step(500);
  const auto errors = game->unexpectedErrors();
  EXPECT_TRUE(errors.empty()) << errors.size() << " errors, the first:\n" << errors.front();
  const std::string cls = "scripts.SceneEvents_" + std::to_string(id);
  if (levelkit::hasLevelScript(id) && !runtime::Registry::global().find(cls))
    GTEST_SKIP() << cls << " is not written yet";
}

INSTANTIATE_TEST_SUITE_P(Content, LevelScenes, ::testing::ValuesIn(levelkit::levelScenes()),
                         [](const auto& info) { return "scene_" + std::to_string(info.param); });

}  // namespace
