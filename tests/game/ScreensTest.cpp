// The hub and a level as the program draws them, against pictures reviewed by eye
// (SKV_UPDATE_GOLDEN=1 rewrites them; look at them before committing).
#include <gtest/gtest.h>

#include <filesystem>

#include "AppRun.h"
#include "Pixels.h"

namespace {

namespace fs = std::filesystem;

class Screens : public ::testing::TestWithParam<int> {
 protected:
  fs::path oldDir;
  static void SetUpTestSuite() { ApplicationMain::registerClasses(); }
  void SetUp() override { oldDir = testsupport::beginApplicationRun(SKV_GAME_DIR); }
  void TearDown() override {
    testsupport::endApplicationRun();
    fs::current_path(oldDir);
  }
};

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

}  // namespace
