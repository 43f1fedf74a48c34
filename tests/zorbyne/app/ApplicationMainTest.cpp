// Process start: command line, window attributes, manifest paths, start-up errors
// and a whole headless run of the game on its empty first scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/ApplicationMain.h"
#include "zorbyne/models/Scene.h"
#include "app/ManifestResources.h"
#include "platform/assets/Assets.h"
#include "platform/bitmap/PNG.h"
#include "runtime/Convert.h"
#include "runtime/Trace.h"
#include "zorbyne/Config.h"
#include "zorbyne/EngineClock.h"
#include "zorbyne/utils/Log.h"

namespace {

using runtime::Dynamic;
using zorbyne::Config;
using zorbyne::Engine;

// Application start keeps its state in statics on ApplicationMain, Engine, Config and Log. SetUp
// therefore loads the configuration afresh and TearDown puts back each static it lists, so that no
// test sees what another one changed.
class StartUp : public ::testing::Test {
 protected:
  // Holds each trace as "method: text", so a test can ask which method spoke as well as what it
  // said.
  std::vector<std::string> logged;
  void SetUp() override {
    // The sink captures the fixture itself. TearDown has to take it out again, or a later trace
    // would write into a destroyed object.
    runtime::setTraceOutput([this](const std::string& t, const runtime::CallSite& s) {
      logged.push_back(s.methodName + ": " + t);
    });
    zorbyne::utils::Log::level = 3;
    Config::clear();
    Config::load();
  }
  void TearDown() override {
    // Shutdown comes first, while the trace sink is still in place, so anything it traces still
    // lands in logged.
    ApplicationMain::shutdown();
    ApplicationMain::options = RunOptions{};
    // Tests put in lambdas that hold references to their own locals. The message box and the frame
    // observer must both be replaced before anything can call them after the test body has ended.
    ApplicationMain::showMessageBox = platform::app::Application::showMessageBox;
    ApplicationMain::extensions.clear();
    ApplicationMain::frameObserver = nullptr;
    Engine::traceSilenced = false;
    Engine::am = nullptr;
    Config::clear();
    runtime::setTraceOutput(nullptr);
    zorbyne::utils::Log::level = 3;
    platform::Assets::resetStatics();
  }
};

TEST_F(StartUp, CommandLine) {
  const char* argv[] = {"skarnveil", "-v", "--headless", "--frames", "12", "--screenshot", "out.png"};
  RunOptions o = ApplicationMain::parseOptions(7, argv);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 12);
  EXPECT_EQ(o.screenshot, "out.png");
  // Here "--frames" is the last argument and has no number after it. The parser must not read past
  // argc; frames stays at -1, the value that means no count was given.
  const char* plain[] = {"skarnveil", "--frames"};
  RunOptions p = ApplicationMain::parseOptions(2, plain);
  EXPECT_FALSE(p.headless);
  EXPECT_EQ(p.frames, -1);
  EXPECT_TRUE(p.screenshot.empty());
}

TEST_F(StartUp, WindowOfTheShippedConfiguration) {
  auto a = ApplicationMain::windowAttributes(nullptr);
  EXPECT_EQ(a.width, 1281);
  EXPECT_EQ(a.height, 720);
  EXPECT_EQ(a.frameRate, 65);
  EXPECT_TRUE(a.resizable);
  EXPECT_FALSE(a.fullscreen);  // full screen comes with the root's screen set-up
  EXPECT_EQ(a.title, "Skarnveil");
  EXPECT_FALSE(a.x.has_value());
  EXPECT_TRUE(a.context.vsync);
  EXPECT_EQ(a.context.colorDepth, 32);
  EXPECT_TRUE(a.context.depth);
  EXPECT_TRUE(a.context.stencil);
  EXPECT_TRUE(a.context.hardware);
  EXPECT_EQ(a.context.antialiasing, 0);
  // The attributes are worked out from Config at each call, so the change shows in the next call:
  // antialiasing goes from 0 to 2.
  Config::antialias = true;
  EXPECT_EQ(ApplicationMain::windowAttributes(nullptr).context.antialiasing, 2);

  // Entries of the map win over Config one by one. Width becomes 800 and vsync goes off, the
  // absent height keeps 720, and the unknown key "foo" is passed over without an error.
  auto b = ApplicationMain::windowAttributes(
      runtime::makeMap({{"width", 800}, {"vsync", false}, {"foo", 1}}));
  EXPECT_EQ(b.width, 800);
  EXPECT_EQ(b.height, 720);
  EXPECT_FALSE(b.context.vsync);
}

TEST_F(StartUp, ManifestPaths) {
  struct Case {
    runtime::MapRef config;
    const char* root;
  };
  // A slash is added only where it is missing, so "data" and "data/" both give "data/". A map
  // without rootPath and a null map both fall back to "./".
  const Case cases[] = {{runtime::makeMap({{"rootPath", "data"}}), "data/"},
                        {runtime::makeMap({{"rootPath", "data/"}}), "data/"},
                        {runtime::makeMap({{"other", 1}}), "./"},
                        {nullptr, "./"}};
  for (const auto& c : cases) {
    // init runs four times here with no reset in between. The names must still equal a single
    // "default" each time, so init has to replace its lists and not append to them.
    ManifestResources::init(c.config);
    EXPECT_EQ(runtime::toText(ManifestResources::rootPath), c.root);
    EXPECT_EQ(platform::Assets::libraryPaths["default"], std::string(c.root) + "manifest/default.json");
    EXPECT_EQ(ManifestResources::preloadLibraryNames, (std::vector<std::string>{"default"}));
    EXPECT_TRUE(ManifestResources::preloadLibraries.empty());
  }
}

TEST_F(StartUp, ErrorEscapingStartUpShowsTheErrorBoxAndGivesMinusOne) {
  std::string title, text;
  ApplicationMain::showMessageBox = [&](const std::string& t, const std::string& x) {
    title = t;
    text = x;
  };
  // The broken JSON throws inside the guarded call. runGuarded turns that into the box and the
  // code -1, while a normal result such as the 7 below passes through unchanged.
  int code = ApplicationMain::runGuarded([]() -> int {
    Config::loadFromString("{ not json");
    return 0;
  });
  EXPECT_EQ(code, -1);
  EXPECT_EQ(title, "Error");
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(ApplicationMain::runGuarded([] { return 7; }), 7);
}

class FailingScenes : public zorbyne::Extension {
 public:
  // An extension hook that throws is a simple way to make an error come up out of the engine's
  // construction.
  void loadScene(zorbyne::models::Scene*) override { throw runtime::InvalidCast(); }
};

TEST_F(StartUp, EngineConstructionErrorReachesTheHandlerOnlyOutsideReleaseMode) {
  // Window and root are built by hand, so preloaderComplete can be called directly, without the
  // frame loop. The window is a local, which is why the test takes the root and the window pointer
  // away again at its end.
  zorbyne::HeadlessWindow window(1281, 720);
  zorbyne::Universal::initWindow(&window);
  ApplicationMain::universal = std::make_shared<zorbyne::Universal>();
  window.stage().addChild(ApplicationMain::universal);
  ApplicationMain::extensions = {std::make_shared<FailingScenes>()};

  Config::releaseMode = true;
  logged.clear();
  EXPECT_THROW(ApplicationMain::preloaderComplete(), runtime::InvalidCast);
  // The error leaves preloaderComplete in both modes. What differs is the handler: in release mode
  // no trace may carry its name.
  for (const auto& l : logged) EXPECT_EQ(l.find("uncaughtErrorHandler"), std::string::npos) << l;
  // The failed construction may leave engine statics half set, so they are reset before the second
  // attempt.
  Engine::resetStatics();

  Config::releaseMode = false;
  logged.clear();
  EXPECT_THROW(ApplicationMain::preloaderComplete(), runtime::InvalidCast);
  bool handled = false;
  // rfind with position 0 is a "starts with" test, and |= keeps the result true once one line has
  // matched.
  for (const auto& l : logged) handled |= l.rfind("uncaughtErrorHandler: Invalid Cast", 0) == 0;
  EXPECT_TRUE(handled);
  Engine::resetStatics();
  ApplicationMain::universal.reset();
  zorbyne::Universal::initWindow(nullptr);
}

TEST_F(StartUp, ConfigureTracingSilencesEverything) {
  ApplicationMain::configureTracing();
  zorbyne::utils::Log::level = 1;
  zorbyne::utils::Log::error("hidden");
  EXPECT_TRUE(logged.empty());
  EXPECT_TRUE(Engine::traceSilenced);
}

// The whole road: window, root, preloader, engine, frames on the empty first
// scene, a screenshot of the last one and a clean exit.
TEST_F(StartUp, HeadlessRunOfSomeFramesWithAScreenshot) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto shot = std::filesystem::temp_directory_path() / "skarnveil-app-test.png";
  // A picture left by an earlier run would satisfy the exists check below, so it is removed first.
  std::filesystem::remove(shot);
  ApplicationMain::options.frames = 5;
  ApplicationMain::options.screenshot = shot.string();
  ApplicationMain::showMessageBox = [](const std::string&, const std::string& t) { FAIL() << t; };
  Config::startInFullScreen = false;
  std::vector<std::int32_t> scenes;  // the scene of every frame
  ApplicationMain::frameObserver = [&scenes] {
    // The value -1 marks a frame that ran without an engine or a scene, so such a frame shows up
    // in the comparison and does not crash the observer.
    scenes.push_back(Engine::engine && Engine::engine->scene ? Engine::engine->scene->ID : -1);
  };
  int code = ApplicationMain::runGuarded([] { return ApplicationMain::create(nullptr); });
  EXPECT_EQ(code, 0);
  // Round brackets matter here: (5, 61) is five entries of 61, one for each frame asked for, while
  // braces would make a list of the two numbers 5 and 61.
  EXPECT_EQ(scenes, (std::vector<std::int32_t>(5, 61)));
  EXPECT_EQ(Engine::engine, nullptr);  // shut down cleanly
  ASSERT_TRUE(std::filesystem::exists(shot));
  auto png = platform::bitmap::loadPNG(shot.string());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->width(), 1281);
  EXPECT_EQ(png->height(), 720);
  std::filesystem::remove(shot);
}

// Headless: each frame stands for 1000 / 65 ms on a clock that starts at 0 and
// does not wait for the real one; without a picture to take there is no GL at
// all; the random sources start from one seed. Two runs see the same.
TEST_F(StartUp, HeadlessRunsOnAFrameClockWithoutGLTheSameEachTime) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ApplicationMain::options.headless = true;
  ApplicationMain::options.frames = 130;
  ApplicationMain::showMessageBox = [](const std::string&, const std::string& t) { FAIL() << t; };
  Config::startInFullScreen = false;
  struct Seen {
    std::vector<std::int64_t> times;
    std::vector<double> draws;
    bool gl = false;
  };
  // Each call is a complete start, run and shutdown in the same process. The observer refers to
  // the local result, so it is cleared before that result is returned.
  auto run = [] {
    Seen seen;
    ApplicationMain::frameObserver = [&seen] {
      seen.times.push_back(zorbyne::EngineClock::now());
      seen.gl = seen.gl || ApplicationMain::app->window()->renderer() != nullptr;
      // Numbers are drawn in the first frame only, as the list is not empty after that. The braces
      // fix the order of the two draws.
      if (seen.draws.empty()) seen.draws = {Engine::random(), Engine::random()};
    };
    EXPECT_EQ(ApplicationMain::runGuarded([] { return ApplicationMain::create(nullptr); }), 0);
    ApplicationMain::frameObserver = nullptr;
    return seen;
  };
  Seen first = run();
  ASSERT_EQ(first.times.size(), 130u);
  EXPECT_EQ(first.times[0], 15);     // 1000 / 65 = 15.38
  EXPECT_EQ(first.times[1], 30);     // 30.77
  // The time is cut from the exact product and not added up from cut steps: 65 steps of 15 would
  // give only 975.
  EXPECT_EQ(first.times[64], 1000);  // 65 frames: one second
  EXPECT_EQ(first.times[129], 2000);
  EXPECT_FALSE(first.gl);
  Seen second = run();
  EXPECT_EQ(second.times, first.times);
  EXPECT_EQ(second.draws, first.draws);
}

}  // namespace

namespace {

TEST_F(StartUp, GameReloadBuildsANewRootAndEngine) {
  zorbyne::HeadlessWindow window(1281, 720);
  zorbyne::Universal::initWindow(&window);
  ApplicationMain::current = std::make_shared<platform::display::Sprite>();
  window.stage().addChild(ApplicationMain::current);
  ApplicationMain::universal = std::make_shared<zorbyne::Universal>();
  ApplicationMain::current->addChild(ApplicationMain::universal);
  Engine::am = &ApplicationMain::staticClass();
  // The listener list is shared, so leftovers are cleared to keep the count below to this test's
  // own listener.
  ApplicationMain::reloadListeners->clear();

  ApplicationMain::preloaderComplete();
  Engine* first = Engine::engine;
  ASSERT_NE(first, nullptr);
  // Holding the old root keeps it alive, so the new root cannot get the same address and the
  // comparison after the reload means something.
  auto firstRoot = ApplicationMain::universal;
  int heard = 0;
  Engine::addReloadListener(runtime::makeFunction([&](const runtime::Args&) {
    ++heard;
    EXPECT_EQ(Engine::engine, first);  // before any static is reset
    return Dynamic();
  }));
  // Set on the first engine only, to show that game attributes do not survive a reload.
  first->setGameAttribute("X", 1);

  Engine::reloadGame();
  EXPECT_EQ(heard, 1);
  ASSERT_NE(Engine::engine, nullptr);
  EXPECT_NE(Engine::engine, first);
  EXPECT_NE(ApplicationMain::universal, firstRoot);
  // One child means the old root was taken out of its parent and the new one was not simply added
  // beside it.
  ASSERT_EQ(ApplicationMain::current->numChildren(), 1);
  EXPECT_EQ(ApplicationMain::current->getChildAt(0), ApplicationMain::universal);
  EXPECT_TRUE(Engine::engine->getGameAttribute("X").isNull());
  EXPECT_EQ(ApplicationMain::universal->numChildren(), 7);
  // The listener refers to locals of this test, so it must not stay in the shared list.
  ApplicationMain::reloadListeners->clear();
  ApplicationMain::shutdown();  // while the window still exists
}

}  // namespace
