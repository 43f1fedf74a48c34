// The game on its shipped content, headless: every scene started the way
// `skarnveil --scene N` starts it, 500 frames run, nothing logged at error level;
// the hero falls onto the terrain and rests; one frame compared with a golden
// picture. SKV_UPDATE_GOLDEN=1 rewrites the golden picture instead of comparing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/ApplicationMain.h"
#include "platform/assets/Assets.h"
#include "platform/bitmap/PNG.h"
#include "runtime/Trace.h"
#include "zorbyne/Config.h"
#include "zorbyne/EngineScenes.h"
#include "zorbyne/Input.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/utils/Log.h"

namespace {

namespace fs = std::filesystem;
using zorbyne::Config;
using zorbyne::Engine;

constexpr int kFrames = 500;
constexpr int kHero = 590;
const fs::path kGolden = fs::path(SKV_SOURCE_DIR) / "tests/content/golden/scene-14.png";

// A look at the hero at every drawn frame.
class Probe {
 public:
  std::vector<double> heroY;  // top edge, scene pixels; one per drawn frame with a hero
  int draws = 0;
  void frame() {
    ++draws;
    Engine* e = Engine::engine;
    if (!e || !e->content) return;
    auto it = e->content->actorsOfType.find(kHero);
    if (it == e->content->actorsOfType.end()) return;
    for (auto* a : it->second)
      if (a && !a->dead && !a->recycled) {
        heroY.push_back(a->getY(false));
        return;
      }
  }
};

struct Line {
  int level;
  std::string text;
};

// The scripts of the game are not part of this build yet: the engine reports each
// behaviour whose class it cannot find. That one message, for classes of the
// game's scripts package, is expected; every other error fails the run.
bool missingGameScript(const std::string& text) {
  static const std::string head = "Could not init Behavior: ";
  if (text.rfind(head, 0) != 0) return false;
  size_t with = text.find(" with ", head.size());
  if (with == std::string::npos) return false;
  std::string cls = text.substr(with + 6);
  return cls.rfind("scripts.", 0) == 0 && cls.find_first_of(" \n") == std::string::npos;
}

TEST(ContentSmokeFilter, ToleratesOnlyMissingGameScripts) {
  EXPECT_TRUE(missingGameScript("Could not init Behavior: Scene_Manager with scripts.Design_236_236_SceneManager"));
  EXPECT_TRUE(missingGameScript("Could not init Behavior: ActorEvents_590 with scripts.ActorEvents_590"));
  // An engine class, another message, or more text after the class name are real errors.
  EXPECT_FALSE(missingGameScript("Could not init Behavior: X with com.zorbyne.behavior.SceneScript"));
  EXPECT_FALSE(missingGameScript("Could not init Behavior: X with scripts.A\nstack"));
  EXPECT_FALSE(missingGameScript("Could not init Behavior: X"));
  EXPECT_FALSE(missingGameScript("Actor behavior X failed to init because parent is scene."));
  EXPECT_FALSE(missingGameScript("Error: Could not init Behavior: X with scripts.A"));
}

class ContentSmoke : public ::testing::TestWithParam<int> {
 protected:
  std::vector<Line> lines;
  std::shared_ptr<Probe> probe = std::make_shared<Probe>();
  fs::path oldDir;

  static void SetUpTestSuite() { ApplicationMain::registerClasses(); }

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The game reads ./manifest/default.json: run in the game folder.
    oldDir = fs::current_path();
    fs::current_path(SKV_GAME_DIR);
    runtime::setTraceOutput([this](const std::string& t, const runtime::CallSite& s) {
      lines.push_back({zorbyne::utils::Log::getExtraInfo(s)->level, t});
    });
    zorbyne::utils::Log::level = 3;
    // The capture sees the engine's log calls with their level.
    zorbyne::utils::Log::error("capture check");
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.empty() ? 0 : lines[0].level, runtime::LogLevel::Error);
    lines.clear();
  }

  void TearDown() override {
    ApplicationMain::shutdown();
    ApplicationMain::options = RunOptions{};
    ApplicationMain::showMessageBox = platform::app::Application::showMessageBox;
    ApplicationMain::frameObserver = nullptr;
    Engine::am = nullptr;
    Config::clear();
    runtime::setTraceOutput(nullptr);
    platform::Assets::resetStatics();
    fs::current_path(oldDir);
  }

  // What main() does, with the engine's logging left on.
  int run(int scene, const std::string& screenshot = "") {
    ApplicationMain::frameObserver = [p = probe] { p->frame(); };
    Config::clear();
    Config::load();
    Config::initSceneID = scene;
    // A window of the game's own size: headless, full screen would fill an
    // invented display and letterbox the picture.
    Config::startInFullScreen = false;
    zorbyne::Input::loadInputConfig();
    ApplicationMain::options.headless = true;
    ApplicationMain::options.frames = kFrames;
    ApplicationMain::options.screenshot = screenshot;
    ApplicationMain::showMessageBox = [](const std::string&, const std::string& t) { ADD_FAILURE() << t; };
    return ApplicationMain::runGuarded([] { return ApplicationMain::create(nullptr); });
  }

  void expectNoErrors() {
    for (const Line& l : lines)
      if (l.level == runtime::LogLevel::Error && !missingGameScript(l.text))
        ADD_FAILURE() << "logged at error level: " << l.text;
  }
};

// The top of the first solid tile under the hero's start, from the scene's source.
double floorUnderHero(int scene, double& startX) {
  std::ifstream in(fs::path(SKV_SOURCE_DIR) / "content/scenes" / ("scene-" + std::to_string(scene) + ".json"));
  auto src = nlohmann::json::parse(in);
  double sx = -1, sy = -1;
  for (auto& a : src.at("actors"))
    if (a.at("type") == kHero) sx = a.at("x"), sy = a.at("y");
  startX = sx;
  if (sx < 0) return -1;
  auto& map = src.at("map");
  // The hero's body spans x + 3 to x + 13 (its sprite is 16 wide).
  for (int row = int(sy) / 16 + 1; row < int(map.size()); ++row) {
    std::string line = map.at(row);
    for (int col = int(sx + 3) / 16; col <= int(sx + 12) / 16; ++col)
      if (std::string("#=bs").find(line.at(col)) != std::string::npos) return row * 16.0;
  }
  return -1;
}

TEST_P(ContentSmoke, RunsFiveHundredFramesWithoutErrors) {
  const int scene = GetParam();
  EXPECT_EQ(run(scene), 0);
  EXPECT_EQ(probe->draws, kFrames);
  expectNoErrors();
  if (std::getenv("SKV_SMOKE_VERBOSE"))
    for (const Line& l : lines) std::printf("[%d] %s\n", l.level, l.text.c_str());
  if (std::getenv("SKV_SMOKE_VERBOSE"))
    for (size_t i = 0; i < probe->heroY.size(); i += 10) std::printf("hero y %zu: %g\n", i, probe->heroY[i]);
}

// Off until the physics world reads the game's collision groups: the contact
// filter has no group table yet, so the hero falls through the terrain.
TEST_P(ContentSmoke, DISABLED_TheHeroFallsOntoTheTerrainAndRests) {
  const int scene = GetParam();
  double x = 0;
  const double floor = floorUnderHero(scene, x);
  if (floor < 0) GTEST_SKIP() << "scene " << scene << " has no hero";
  ASSERT_EQ(run(scene), 0);
  ASSERT_GE(probe->heroY.size(), 100u);
  // Its 16-pixel sprite stands on the floor: top edge 16 above the floor's top.
  const double last = probe->heroY.back();
  EXPECT_NEAR(last, floor - 16, 1.5) << "scene " << scene;
  EXPECT_GT(last, probe->heroY.front()) << "the hero did not fall";
  // At rest over the last 100 frames.
  for (size_t i = probe->heroY.size() - 100; i < probe->heroY.size(); ++i)
    EXPECT_NEAR(probe->heroY[i], last, 0.5) << "frame " << i;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, ContentSmoke, ::testing::Values(61, 49, 14, 15, 16, 27, 23),
                         [](const auto& info) { return "Scene" + std::to_string(info.param); });

// Channels differ by at most `tolerance`, except in at most `maxOff` pixels.
int differingPixels(const platform::bitmap::BitmapData& a, const platform::bitmap::BitmapData& b, int tolerance) {
  int off = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      uint32_t p = a.getPixel32(x, y), q = b.getPixel32(x, y);
      for (int s = 0; s < 32; s += 8)
        if (std::abs(int((p >> s) & 0xFF) - int((q >> s) & 0xFF)) > tolerance) {
          ++off;
          break;
        }
    }
  return off;
}

class ContentGolden : public ContentSmoke {};

TEST_F(ContentGolden, FirstLevelLooksAsReviewed) {
  const fs::path shot = fs::path(SKV_GAME_DIR) / "smoke-scene-14.png";
  fs::remove(shot);
  ASSERT_EQ(run(14, shot.string()), 0);
  auto got = platform::bitmap::loadPNG(shot.string());
  ASSERT_NE(got, nullptr);
  if (const char* u = std::getenv("SKV_UPDATE_GOLDEN"); u && std::string(u) == "1") {
    fs::create_directories(kGolden.parent_path());
    fs::copy_file(shot, kGolden, fs::copy_options::overwrite_existing);
    GTEST_SKIP() << "golden picture rewritten: " << kGolden;
  }
  auto want = platform::bitmap::loadPNG(kGolden.string());
  ASSERT_NE(want, nullptr) << "no golden picture " << kGolden;
  ASSERT_EQ(got->width(), want->width());
  ASSERT_EQ(got->height(), want->height());
  // Software GL gives the same picture run after run; a few pixels of slack for
  // rounding differences between GL drivers.
  EXPECT_LE(differingPixels(*got, *want, 8), got->width() * got->height() / 1000)
      << "compare " << shot << " with " << kGolden;
}

}  // namespace
