// The game on its shipped content, headless:
// - every scene started the way `skarnveil --headless --scene N` starts it (its
//   configuration, window, preloader, engine; no GL without a screenshot), 500
//   frames run on the frame clock, nothing logged at error level;
// - the pack's demo scenes 900 to 909 the same way for 1,000 frames, nothing logged
//   at warning or error level;
// - the hero falls onto the terrain and rests, on an engine driven frame by frame
//   with a fixed clock (no GL), where its position can be read after every frame;
// - one frame of the first level compared with a golden picture.
// SKV_UPDATE_GOLDEN=1 rewrites the golden picture instead of comparing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "Sources.h"
#include "app/ApplicationMain.h"
#include "platform/assets/Assets.h"
#include "platform/bitmap/PNG.h"
#include "runtime/Trace.h"
#include "support/files/StoreFolder.h"
#include "support/gamekit/AppRun.h"
#include "support/gamekit/GameKit.h"
#include "support/screen/Pixels.h"
#include "zorbyne/config/Config.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/loader/Data.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/scenecontent/SceneContent.h"
#include "zorbyne/statics/EngineClock.h"
#include "zorbyne/utils/Log.h"
#include "zorbyne/utils/Utils.h"
#include "zorbyne/utils/motion/TweenManager.h"
#include "zorbyne/window/UniversalWindow.h"

namespace {

namespace fs = std::filesystem;
using zorbyne::Config;
using zorbyne::Engine;

constexpr int kFrames = 500;
constexpr int kHero = 590;
// A floor of scenery (solid, 432 by 8 pixels) that a level may lay over its tiles.
constexpr int kFloorStrip = 1220, kFloorStripWidth = 432;
const fs::path kGolden = fs::path(SKV_SOURCE_DIR) / "tests/content/golden/scene-14.png";

struct Line {
  int level;
  std::string text;
};

// The game kit's scene tests let through the engine's report of a game script class
// it does not have; the shipped content must name none, so this test does not.
using gamekit::isMissingGameScript;

TEST(ContentSmokeFilter, ToleratesOnlyMissingGameScripts) {
  EXPECT_TRUE(isMissingGameScript("Could not init Behavior: Scene_Manager with scripts.Design_236_236_SceneManager"));
  EXPECT_TRUE(isMissingGameScript("Could not init Behavior: ActorEvents_590 with scripts.ActorEvents_590"));
  // An engine class, another message, or more text after the class name are real errors.
  EXPECT_FALSE(isMissingGameScript("Could not init Behavior: X with com.zorbyne.behavior.SceneScript"));
  EXPECT_FALSE(isMissingGameScript("Could not init Behavior: X with scripts.A\nstack"));
  EXPECT_FALSE(isMissingGameScript("Could not init Behavior: X"));
  EXPECT_FALSE(isMissingGameScript("Actor behavior X failed to init because parent is scene."));
  EXPECT_FALSE(isMissingGameScript("Error: Could not init Behavior: X with scripts.A"));
}

class ContentSmoke : public ::testing::TestWithParam<int> {
 protected:
  std::vector<Line> lines;
  fs::path oldDir;
  // A scene started by itself begins on the saved progress: none here.
  testsupport::StoreFolder store;

  static void SetUpTestSuite() {
    ApplicationMain::registerClasses();
    // As main() does: the platform's reports reach the log with their level.
    zorbyne::utils::Log::install();
  }

  void SetUp() override {
    oldDir = testsupport::beginApplicationRun(SKV_GAME_DIR);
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
    testsupport::endApplicationRun();
    fs::current_path(oldDir);
  }

  void loadConfig(int scene) {
    platform::Assets::setBuiltinTextSource(
        [](std::string_view name) { return zorbyne::utils::Utils::getConfigText(std::string(name)); });
    Config::clear();
    Config::load();
    Config::initSceneID = scene;
    // A window of the game's own size: headless, full screen would fill an
    // invented display and letterbox the picture.
    Config::startInFullScreen = false;
  }

  // What main() does, with the engine's logging left on.
  int run(int scene, const std::string& screenshot = "") {
    loadConfig(scene);
    zorbyne::Input::loadInputConfig();
    ApplicationMain::options.headless = true;
    ApplicationMain::options.frames = kFrames;
    ApplicationMain::options.screenshot = screenshot;
    ApplicationMain::showMessageBox = [](const std::string&, const std::string& t) { ADD_FAILURE() << t; };
    return ApplicationMain::runGuarded([] { return ApplicationMain::create(nullptr); });
  }

  // What `skarnveil --headless -v --scene N` does, from the command line on: its
  // own configuration, the game folder and the preload list.
  int runAsProgram(int scene, int frames = kFrames, const std::string& screenshot = "") {
    ApplicationMain::options.headless = true;
    ApplicationMain::options.frames = frames;
    ApplicationMain::options.screenshot = screenshot;
    ApplicationMain::options.scene = scene;
    ApplicationMain::logObserver = [this](const std::string& t, const runtime::CallSite& s) {
      lines.push_back({zorbyne::utils::Log::getExtraInfo(s)->level, t});
    };
    ApplicationMain::showMessageBox = [](const std::string&, const std::string& t) { ADD_FAILURE() << t; };
    return ApplicationMain::runGuarded(ApplicationMain::main);
  }

  void expectNoErrors() {
    for (const Line& l : lines)
      if (l.level == runtime::LogLevel::Error) ADD_FAILURE() << "logged at error level: " << l.text;
  }
};

// The top of the first solid tile under the hero's start, from the scene's source.
double floorUnderHero(int scene) {
  std::ifstream in(fs::path(SKV_SOURCE_DIR) / "content/scenes" / ("scene-" + std::to_string(scene) + ".json"));
  auto src = nlohmann::json::parse(in);
  double sx = -1, sy = -1;
  for (auto& a : src.at("actors"))
    if (a.at("type") == kHero) sx = a.at("x"), sy = a.at("y");
  if (sx < 0) return -1;
  auto& map = src.at("map");
  // The hero's body spans x + 3 to x + 13 (its sprite is 16 wide).
  double floor = -1;
  for (int row = int(sy) / 16 + 1; row < int(map.size()) && floor < 0; ++row) {
    std::string line = map.at(row);
    for (int col = int(sx + 3) / 16; col <= int(sx + 12) / 16; ++col)
      if (std::string("#=bs").find(line.at(col)) != std::string::npos) floor = row * 16.0;
  }
  for (auto& a : src.at("actors")) {
    const double x = a.at("x"), y = a.at("y");
    if (a.at("type") == kFloorStrip && x <= sx + 3 && sx + 13 <= x + kFloorStripWidth && y >= sy + 16 &&
        (floor < 0 || y < floor))
      floor = y;
  }
  return floor;
}

TEST_P(ContentSmoke, RunsFiveHundredFramesWithoutErrors) {
  EXPECT_EQ(runAsProgram(GetParam()), 0);
  expectNoErrors();
}

// The hero's top edge after each of 500 frames of 1/60 s on a headless engine
// started at the configured first scene; `floating` tells whether the level has switched
// its gravity off (the carrier levels hold the hero where it was placed; scene 237 from
// its first half second on), and `floatingFrom` the first frame without it.
std::vector<double> heroFall(bool* floating = nullptr, std::size_t* floatingFrom = nullptr) {
  std::int64_t now = 1000;
  zorbyne::EngineClock::setSource([&now] { return now; });
  zorbyne::HeadlessWindow window(1281, 720);
  zorbyne::Universal::initWindow(&window);
  auto current = std::make_shared<platform::display::Sprite>();
  window.stage().addChild(current);
  auto root = std::make_shared<zorbyne::Universal>();
  current->addChild(root);
  platform::Assets::registerLibrary("default", platform::AssetLibrary::fromFolder(SKV_GAME_DIR));
  std::vector<double> ys;
  {
    auto engine = std::make_unique<Engine>(root, std::vector<std::shared_ptr<zorbyne::Extension>>{});
    for (int f = 0; f < kFrames; ++f) {
      now += f % 3 == 2 ? 16 : 17;  // 60 frames a second
      window.stage().dispatchEnterFrame();
      if (!engine->content) continue;
      auto it = engine->content->actorsOfType.find(kHero);
      if (it == engine->content->actorsOfType.end()) continue;
      for (auto* a : it->second)
        if (a && !a->dead && !a->recycled) {
          ys.push_back(a->getY(false));
          if (floatingFrom && a->ignoreGravity && !*floating) *floatingFrom = ys.size() - 1;
          if (floating) *floating = a->ignoreGravity;
          break;
        }
    }
    Engine::resetStatics();
  }
  zorbyne::Universal::initWindow(nullptr);
  return ys;
}

// In the upside-down levels ("y_Invert_..."), where gravity pulls up, the bottom of the
// first solid tile over the hero's start; -1 in every other level.
double ceilingOverHero(int scene) {
  std::ifstream in(fs::path(SKV_SOURCE_DIR) / "content/scenes" / ("scene-" + std::to_string(scene) + ".json"));
  auto src = nlohmann::json::parse(in);
  if (src.at("name").get<std::string>().rfind("y_Invert", 0) != 0) return -1;
  for (auto& a : src.at("actors")) {
    if (a.at("type") != kHero) continue;
    const double sx = a.at("x"), sy = a.at("y");
    auto& map = src.at("map");
    for (int row = int(sy) / 16; row >= 0; --row) {
      std::string line = map.at(row);
      for (int col = int(sx + 3) / 16; col <= int(sx + 12) / 16; ++col)
        if (std::string("#=bs").find(line.at(col)) != std::string::npos) return (row + 1) * 16.0;
    }
  }
  return -1;
}

class ContentHeroFall : public ContentSmoke {};

TEST_P(ContentHeroFall, TheHeroFallsOntoTheTerrainAndRests) {
  const int scene = GetParam();
  // Upside down, the hero falls up and rests with its body's top (2 below its sprite's)
  // against the ceiling.
  if (const double ceiling = ceilingOverHero(scene); ceiling >= 0) {
    loadConfig(scene);
    const std::vector<double> ys = heroFall();
    expectNoErrors();
    ASSERT_GE(ys.size(), 100u);
    EXPECT_NEAR(ys.back(), ceiling - 2, 1.0) << "scene " << scene;
    EXPECT_LT(ys.back(), ys.front()) << "the hero did not fall up";
    for (size_t i = ys.size() - 100; i < ys.size(); ++i) EXPECT_NEAR(ys[i], ys.back(), 0.25) << "frame " << i;
    return;
  }
  const double floor = floorUnderHero(scene);
  ASSERT_GE(floor, 0) << "scene " << scene << " has no terrain under its hero";
  loadConfig(scene);
  bool floating = false;
  std::size_t floatingFrom = 0;
  std::vector<double> ys = heroFall(&floating, &floatingFrom);
  expectNoErrors();
  ASSERT_GE(ys.size(), 100u);
  if (floating) {
    // No gravity: the hero stays where it was when gravity went off (within the
    // contact skin of the floor it may rest on).
    for (std::size_t i = floatingFrom; i < ys.size(); ++i)
      EXPECT_NEAR(ys[i], ys[floatingFrom], 0.5) << "scene " << scene;
    return;
  }
  if (std::getenv("SKV_SMOKE_VERBOSE"))
    for (size_t i = 0; i < ys.size(); i += 10) std::printf("hero y %zu: %g\n", i, ys[i]);
  // Its 16-pixel sprite stands on the floor: top edge 16 above the floor's top.
  const double last = ys.back();
  EXPECT_NEAR(last, floor - 16, 1.0) << "scene " << scene;
  EXPECT_GT(last, ys.front()) << "the hero did not fall";
  // At rest over the last 100 frames.
  for (size_t i = ys.size() - 100; i < ys.size(); ++i) EXPECT_NEAR(ys[i], last, 0.25) << "frame " << i;
}

// Every scene of the content.
std::vector<int> contentScenes() { return gen::sceneIds(fs::path(SKV_SOURCE_DIR) / "content"); }

// The scenes whose hero starts over or under terrain: menus, title and flying levels have
// no hero of that type, and in scene 132 the hero starts on a block it pushes later.
std::vector<int> heroOnTerrainScenes() {
  std::vector<int> ids;
  for (int id : contentScenes())
    if (floorUnderHero(id) >= 0 || ceilingOverHero(id) >= 0) ids.push_back(id);
  return ids;
}

std::string sceneName(const ::testing::TestParamInfo<int>& info) { return "Scene" + std::to_string(info.param); }

INSTANTIATE_TEST_SUITE_P(EveryScene, ContentSmoke, ::testing::ValuesIn(contentScenes()), sceneName);
INSTANTIATE_TEST_SUITE_P(EveryHeroScene, ContentHeroFall, ::testing::ValuesIn(heroOnTerrainScenes()), sceneName);

// The behaviour pack's demos, where an engine user first meets the pack, run as a
// user looks at them (`--frames 1000 --screenshot`, so with GL) with the log on: in
// 1,000 frames neither a warning nor an error.
class PackDemoLog : public ContentSmoke {};

TEST_P(PackDemoLog, RunsAThousandFramesWithoutAWarning) {
  const fs::path shot = fs::path(SKV_GAME_DIR) / ("demo-log-" + std::to_string(GetParam()) + ".png");
  EXPECT_EQ(runAsProgram(GetParam(), 1000, shot.string()), 0);
  fs::remove(shot);
  for (const Line& l : lines)
    if (l.level == runtime::LogLevel::Error || l.level == runtime::LogLevel::Warn)
      ADD_FAILURE() << "logged at " << (l.level == runtime::LogLevel::Error ? "error" : "warning")
                    << " level: " << l.text;
}

INSTANTIATE_TEST_SUITE_P(PackDemos, PackDemoLog, ::testing::Range(900, 910), sceneName);

class ContentGolden : public ContentSmoke {};

TEST_F(ContentGolden, FirstLevelLooksAsReviewed) {
  const fs::path shot = fs::path(SKV_GAME_DIR) / "smoke-scene-14.png";
  fs::remove(shot);
  ASSERT_EQ(run(14, shot.string()), 0);
  auto got = platform::bitmap::loadPNG(shot.string());
  ASSERT_NE(got, nullptr);
  // Software GL gives the same picture run after run; a few pixels of slack for
  // rounding differences between GL drivers.
  testsupport::GoldenSlack slack;
  slack.channel = slack.edgeChannel = 8;
  slack.pixels = got->width() * got->height() / 1000;
  EXPECT_TRUE(testsupport::matchesGolden(*got, kGolden.string(), slack)) << "compare " << shot;
}

}  // namespace
