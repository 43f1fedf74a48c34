// The game as the program runs it, headless, from the start-up scene: a first start
// goes on into the first level, a later one through the title into the world-select
// hub, and neither logs an error; a start straight into a level keeps the progress. The
// saved data lives in a folder of the test's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/store/SharedObject.h"
#include "platform/store/StoreCodec.h"
#include "support/gamekit/AppRun.h"
#include "support/gamekit/GameKit.h"
#include "zorbyne/config/Config.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/SoundChannel.h"
#include "zorbyne/utils/Log.h"
#include "zorbyne/utils/Utils.h"

namespace {

namespace fs = std::filesystem;
using zorbyne::Config;
using zorbyne::Engine;

struct Line {
  int level;
  std::string text;
};

class ProgramStart : public ::testing::Test {
 protected:
  std::vector<Line> lines;
  fs::path oldDir;
  fs::path dataDir;
  std::string keptDataDir;  // the folder the program saved to before
  // At the last frame: the scene, the music channel's volume and the master volume.
  std::int32_t lastScene = -1;
  double musicVolume = -1, masterVolume = -1;

  static void SetUpTestSuite() { ApplicationMain::registerClasses(); }

  void SetUp() override {
    if (const char* kept = std::getenv("SKARNVEIL_DATA_DIR")) keptDataDir = kept;
    dataDir = fs::temp_directory_path() / ("skv-program-start-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    setenv("SKARNVEIL_DATA_DIR", dataDir.c_str(), 1);
    oldDir = testsupport::beginApplicationRun(SKV_GAME_DIR);
    captureLog();
  }

  // The engine's log, every level.
  void captureLog() {
    runtime::setTraceOutput([this](const std::string& t, const runtime::CallSite& s) {
      lines.push_back({zorbyne::utils::Log::getExtraInfo(s)->level, t});
    });
    zorbyne::utils::Log::level = 3;
  }

  // The program ends; the next run is a new program on the same saved data.
  void restart() {
    testsupport::endApplicationRun();
    captureLog();
    lines.clear();
    lastScene = -1;
  }

  void TearDown() override {
    testsupport::endApplicationRun();
    fs::current_path(oldDir);
    platform::store::SharedObject::purge();
    if (keptDataDir.empty()) unsetenv("SKARNVEIL_DATA_DIR");
    else setenv("SKARNVEIL_DATA_DIR", keptDataDir.c_str(), 1);
    fs::remove_all(dataDir);
    zorbyne::models::SoundChannel::masterVolume = 1;
  }

  void writeSave(const std::string& data) {
    std::ofstream(dataDir / "mySave.json") << R"({"format": "skarnveil-store", "version": 1, "data": )" << data << "}";
  }

  // What main() does from the configured start-up scene, with the engine's logging on.
  int run(int frames) {
    // A new program: nothing of the store is held yet.
    platform::store::SharedObject::purge();
    platform::Assets::setBuiltinTextSource(
        [](std::string_view name) { return zorbyne::utils::Utils::getConfigText(std::string(name)); });
    Config::clear();
    Config::load();
    Config::startInFullScreen = false;
    zorbyne::Input::loadInputConfig();
    ApplicationMain::options.headless = true;
    ApplicationMain::options.frames = frames;
    ApplicationMain::showMessageBox = [](const std::string&, const std::string& t) { ADD_FAILURE() << t; };
    ApplicationMain::frameObserver = [this] {
      if (!Engine::engine) return;
      if (Engine::engine->scene) lastScene = Engine::engine->scene->ID;
      if (Engine::engine->channels.size() > 15) musicVolume = Engine::engine->channels[15]->volume;
      masterVolume = zorbyne::models::SoundChannel::masterVolume;
    };
    return ApplicationMain::runGuarded([] { return ApplicationMain::create(nullptr); });
  }

  std::vector<std::string> switches() const {
    std::vector<std::string> out;
    for (const Line& l : lines)
      if (l.text.rfind("Switching to scene ", 0) == 0) out.push_back(l.text.substr(19));
    return out;
  }

  void expectNoErrors() {
    for (const Line& l : lines)
      if (l.level == runtime::LogLevel::Error && !gamekit::isMissingGameScript(l.text))
        ADD_FAILURE() << "logged at error level: " << l.text;
  }
};

TEST_F(ProgramStart, AFirstStartGoesIntoTheFirstLevelAndTheNextOneThroughTheTitleIntoTheHub) {
  ASSERT_EQ(run(400), 0);
  expectNoErrors();
  EXPECT_EQ(switches(), std::vector<std::string>{"14"});
  EXPECT_EQ(lastScene, 14);
  // The first start saved the starting attributes, volumes among them.
  std::ifstream saved(dataDir / "mySave.json");
  const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"Volume\": 100"), std::string::npos) << text;
  EXPECT_NE(text.find("\"Volume_Music\": 25"), std::string::npos) << text;

  // The next start reads that save back without a complaint and goes to the hub.
  restart();
  ASSERT_EQ(run(400), 0);
  expectNoErrors();
  for (const Line& l : lines) EXPECT_EQ(l.text.find("Saved data"), std::string::npos) << l.text;
  EXPECT_EQ(switches(), std::vector<std::string>{"49"});
  EXPECT_EQ(lastScene, 49);
  // The title track fades in to the saved music volume, at the full sound volume.
  EXPECT_NEAR(musicVolume, 0.25, 1e-9);
  EXPECT_EQ(masterVolume, 1);
}

TEST_F(ProgramStart, TheSavedVolumesAreHeardInTheHub) {
  writeSave(R"({"First_Time_Playing": false, "Deaths_Total": 2, "Volume": 0, "Volume_Music": 9,
                "World_Spikes": true, "Portal_Highlight": "Spikes"})");
  ASSERT_EQ(run(400), 0);
  expectNoErrors();
  EXPECT_EQ(switches(), std::vector<std::string>{"49"});
  EXPECT_EQ(lastScene, 49);
  EXPECT_NEAR(musicVolume, 0.09, 1e-9);
  EXPECT_EQ(masterVolume, 0);
}

// A run asked to start at a level (--scene) begins on the saved progress as a start
// through the start-up scene does. Level 132's hero dies without input and the death
// saves: every value of the player's save is still there, the counts one higher.
TEST_F(ProgramStart, AStartAtALevelKeepsTheSavedProgress) {
  writeSave(R"({"First_Time_Playing": false, "Deaths_Total": 777, "Attempts": 1234, "Keys_Acquired": 2,
                "Volume": 80, "Volume_Music": 9, "World_Spikes": true, "Portal_Highlight": "Spikes",
                "Language": "German"})");
  ApplicationMain::options.scene = 132;
  ASSERT_EQ(run(600), 0);
  expectNoErrors();
  EXPECT_EQ(lastScene, 132);
  EXPECT_EQ(masterVolume, 0.8);

  std::ifstream in(dataDir / "mySave.json");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const runtime::MapRef saved = platform::store::StoreCodec::decode(text);
  auto number = [&](const char* name) { return runtime::toNumber(saved->get(name)); };
  EXPECT_EQ(number("Deaths_Total"), 778);
  EXPECT_EQ(number("Attempts"), 1235);
  EXPECT_EQ(number("Keys_Acquired"), 2);
  EXPECT_EQ(number("Volume"), 80);
  EXPECT_EQ(number("Volume_Music"), 9);
  EXPECT_EQ(saved->get("First_Time_Playing"), runtime::Dynamic(false));
  EXPECT_EQ(saved->get("World_Spikes"), runtime::Dynamic(true));
  EXPECT_EQ(saved->get("Portal_Highlight"), runtime::Dynamic("Spikes"));
  EXPECT_EQ(saved->get("Language"), runtime::Dynamic("German"));
}

}  // namespace
