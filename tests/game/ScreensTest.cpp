// The hub and a level as the program draws them, against pictures reviewed by eye
// (SKV_UPDATE_GOLDEN=1 rewrites them; look at them before committing), and what every
// level shows of its hero.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "support/gamekit/AppRun.h"
#include "support/gamekit/GameKit.h"
#include "support/screen/Pixels.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/models/GameModel.h"

namespace {

namespace fs = std::filesystem;

using Screens = testsupport::ApplicationRunTest<::testing::TestWithParam<int>>;

// Two seconds in, when the curtain is open and the portals have their looks.
TEST_P(Screens, LookAsReviewed) {
  const int scene = GetParam();
  const fs::path shot = fs::path(SKV_GAME_DIR) / ("screen-" + std::to_string(scene) + ".png");
  fs::remove(shot);
  ApplicationMain::options.headless = true;
  ApplicationMain::options.scene = scene;
  ApplicationMain::options.frames = 130;
  ApplicationMain::options.screenshot = shot.string();
  ASSERT_EQ(ApplicationMain::runGuarded(ApplicationMain::main), 0);
  auto got = platform::bitmap::loadPNG(shot.string());
  ASSERT_NE(got, nullptr);
  EXPECT_TRUE(testsupport::matchesGolden(
      *got, (fs::path(SKV_SOURCE_DIR) / "tests/game/golden" / ("scene-" + std::to_string(scene) + ".png")).string()));
}

// The hub and the second level of the first world.
INSTANTIATE_TEST_SUITE_P(HubAndLevel, Screens, ::testing::Values(49, 15),
                         [](const auto& info) { return "Scene" + std::to_string(info.param); });

// In every level of the first part the hero, where it stands a second after the start,
// shows whole, with at least 4 pixels of what it stands on below its feet.
TEST(LevelScreens, EveryHeroStandsInViewOnGroundThatShows) {
  std::vector<std::int32_t> levels;
  {
    auto probe = gamekit::Game::shipped(14);
    for (const auto& [id, scene] : zorbyne::models::GameModel::get()->scenes)
      if (id >= 14 && id <= 98 && id != 49 && id != 61) levels.push_back(id);
  }
  ASSERT_GT(levels.size(), 50u);
  std::size_t seen = 0;
  for (std::int32_t level : levels) {
    auto game = gamekit::Game::shipped(level);
    game->run(1000);
    const auto heroes = game->actorsOfType(590);
    if (heroes.empty()) continue;
    ++seen;
    const gamekit::Actor& hero = *heroes.front();
    EXPECT_GE(hero.getScreenY(), 0) << "scene " << level;
    EXPECT_LE(hero.getScreenY() + hero.getHeight(), zorbyne::behavior::Script::getScreenHeight() - 4)
        << "scene " << level << ": the hero's feet are at the screen's edge";
  }
  EXPECT_GT(seen, 50u);
}

}  // namespace
