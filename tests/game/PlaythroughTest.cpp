// The game as a player starts it: the program's own start-up (the code `main` runs),
// a fresh data folder, key events from the window system. The first start leads to
// the first level; the hero walks into the trap and dies, the prompt comes, a key
// starts the level again; Esc pauses it and the pause menu goes on; recorded runs take the hero through the five levels
// of the first world to the hub, and the progress is saved. A second start in the same data folder goes to the hub.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "AppRun.h"
#include "platform/store/SharedObject.h"
#include "platform/store/StoreFiles.h"
#include "runtime/Convert.h"
#include "runtime/Trace.h"
#include "zorbyne/SceneContent.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/utils/Log.h"

namespace {

namespace fs = std::filesystem;
using zorbyne::behavior::Script;
using zorbyne::models::Actor;

constexpr std::int32_t HERO = 590, PROMPT = 781, PAUSE_MENU = 1071;

void key(SDL_Keycode code, SDL_Scancode scan, bool down) { testsupport::pushKey(code, scan, down); }
void right(bool down) { key(SDLK_RIGHT, SDL_SCANCODE_RIGHT, down); }
void jump(bool down) { key(SDLK_UP, SDL_SCANCODE_UP, down); }

std::vector<Actor*> live(std::int32_t type) {
  std::vector<Actor*> out;
  auto* engine = zorbyne::Engine::engine;
  if (!engine || !engine->content) return out;
  auto it = engine->content->actorsOfType.find(type);
  if (it == engine->content->actorsOfType.end()) return out;
  for (Actor* a : it->second)
    if (a && !a->dead && !a->recycled) out.push_back(a);
  return out;
}
Actor* hero() {
  auto h = live(HERO);
  return h.empty() ? nullptr : h.front();
}

std::string attribute(const std::string& name) { return runtime::toText(Script::getGameAttribute(name)); }

// Pictures that scripts attached to the HUD, listed or not.
std::size_t imagesOnTheHUD() {
  auto* engine = zorbyne::Engine::engine;
  if (!engine || !engine->hudLayer) return 0;
  std::size_t n = 0;
  for (std::int32_t i = 0; i < engine->hudLayer->numChildren(); ++i)
    if (dynamic_cast<zorbyne::graphics::BitmapWrapper*>(engine->hudLayer->getChildAt(i).get())) ++n;
  return n;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class Playthrough : public ::testing::Test {
 protected:
  fs::path oldDir, data;

  static void SetUpTestSuite() { ApplicationMain::registerClasses(); }

  void SetUp() override {
    oldDir = testsupport::beginApplicationRun(SKV_GAME_DIR);
    captureErrors();
    zorbyne::utils::Log::error("capture check");
    EXPECT_EQ(errors.size(), 1u);
    errors.clear();
    data = fs::temp_directory_path() / ("skv-play-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    platform::store::StoreFiles::setDataFolder(data);
  }

  void TearDown() override {
    platform::store::StoreFiles::setDataFolder({});
    testsupport::endApplicationRun();
    fs::current_path(oldDir);
    fs::remove_all(data);
  }

  // Errors the engine and the scripts log.
  std::vector<std::string> errors;
  void captureErrors() {
    runtime::setTraceOutput([this](const std::string& t, const runtime::CallSite& s) {
      if (zorbyne::utils::Log::getExtraInfo(s)->level == runtime::LogLevel::Error) errors.push_back(t);
    });
    zorbyne::utils::Log::level = 3;
  }

  // The program's run, headless unless a window is asked for, with `watch` called
  // after every frame; the run ends when `watch` says so or after `frames` frames.
  int play(std::int32_t frames, const std::function<bool(std::int32_t)>& watch, bool window = false) {
    // A new program: nothing of the store is held yet.
    platform::store::SharedObject::purge();
    ApplicationMain::options.headless = !window;
    ApplicationMain::options.frames = frames;
    std::int32_t frame = 0;
    bool done = false;
    ApplicationMain::frameObserver = [&] {
      if (!done && watch(++frame)) {
        done = true;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
      }
    };
    const int code = ApplicationMain::runGuarded(ApplicationMain::main);
    testsupport::endApplicationRun();
    testsupport::beginApplicationRun(SKV_GAME_DIR);
    captureErrors();
    return code;
  }
};

// A recorded run through one level: right held throughout, up held for 12 frames from
// each of the hero's x positions given.
const std::map<std::int32_t, std::vector<double>> kRuns = {
    {14, {176}}, {15, {112, 256}}, {16, {208}}, {27, {}}, {23, {321}},
};

struct Driver {
  std::vector<double> jumpsAt;
  std::size_t next = 0;
  std::int32_t jumpFrames = 0;
  bool running = false;
  void start(const std::vector<double>& run) {
    jumpsAt = run;
    next = 0;
    jumpFrames = 0;
    running = true;
    right(true);
  }
  double lastX = 0;
  void step(const Actor& h) {
    if (!running) return;
    lastX = h.getX(false);
    if (jumpFrames > 0 && --jumpFrames == 0) jump(false);
    if (next < jumpsAt.size() && h.getX(false) >= jumpsAt[next]) {
      ++next;
      jump(true);
      jumpFrames = 12;
    }
  }
  void stop() {
    right(false);
    jump(false);
    running = false;
  }
};

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(Playthrough, FirstStartThroughWorldOneToTheHubAndASecondStartInTheHub) {
  enum Phase { ToFirstLevel, IntoTheTrap, Dead, Prompted, Retried, Level, InHub } phase = ToFirstLevel;
  std::int32_t at = 0, levelScene = 14;
  Driver driver;
  std::vector<std::int32_t> scenes;
  bool promptShown = false, heroBackAfterKey = false, pausedByEsc = false, resumed = false;
  std::size_t promptImages = 0, imagesAfterRetry = 1;
  std::map<std::string, std::string> hub;
  const bool verbose = std::getenv("SKV_PLAY_VERBOSE") != nullptr;
  const int code = play(6000, [&](std::int32_t frame) {
    const std::int32_t scene = Script::getCurrentScene();
    if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
    Actor* h = hero();
    const bool settled = h && !Script::isTransitioning();
    if (verbose && frame % 10 == 0)
      std::printf("frame %d scene %d phase %d hero %s %g %g\n", frame, scene, phase, h ? "yes" : "no",
                  h ? h->getX(false) : 0.0, h ? h->getY(false) : 0.0);
    switch (phase) {
      case ToFirstLevel:  // the first start goes to the first level
        if (scene == 14 && settled) {
          phase = IntoTheTrap;
          at = frame;
        }
        break;
      case IntoTheTrap:  // walking right, the hero steps on the trap
        if (frame == at + 60) right(true);
        if (frame > at + 60 && !h) {
          right(false);
          phase = Dead;
        }
        break;
      case Dead:  // the prompt comes
        if (!live(PROMPT).empty()) {
          promptShown = true;
          promptImages = imagesOnTheHUD();
          phase = Prompted;
          at = frame;
        }
        break;
      case Prompted:  // any key starts the level again
        if (frame == at + 30) key(SDLK_x, SDL_SCANCODE_X, true);
        if (frame == at + 32) key(SDLK_x, SDL_SCANCODE_X, false);
        if (frame > at + 32 && settled && live(PROMPT).empty() && scene == 14) {
          heroBackAfterKey = true;
          imagesAfterRetry = imagesOnTheHUD();
          phase = Retried;
          at = frame;
        }
        break;
      case Retried:  // Esc pauses, Space on "continue" goes on; the recorded run
        if (frame == at + 50) key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true);
        if (frame == at + 52) key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, false);
        if (frame == at + 70) pausedByEsc = zorbyne::Engine::engine->isPaused() && !live(PAUSE_MENU).empty();
        if (frame == at + 90) key(SDLK_SPACE, SDL_SCANCODE_SPACE, true);
        if (frame == at + 92) key(SDLK_SPACE, SDL_SCANCODE_SPACE, false);
        if (frame == at + 130) resumed = !zorbyne::Engine::engine->isPaused() && live(PAUSE_MENU).empty();
        if (frame == at + 150) driver.start(kRuns.at(14));
        if (h) driver.step(*h);
        if (scene != 14) {
          driver.stop();
          phase = Level;
          levelScene = -1;
        }
        break;
      case Level:  // the other levels, one after the other
        if (scene == 49) {
          phase = InHub;
          at = frame;
          break;
        }
        if (scene != levelScene && settled) {
          levelScene = scene;
          at = frame;
          auto run = kRuns.find(scene);
          if (run == kRuns.end()) {
            ADD_FAILURE() << "no recorded run for scene " << scene;
            return true;
          }
          driver.start(run->second);
        }
        if (h && scene == levelScene) driver.step(*h);
        if (scene != levelScene && driver.running) driver.stop();
        if (!live(PROMPT).empty()) {
          ADD_FAILURE() << "the hero died in scene " << scene << " at x " << driver.lastX;
          return true;
        }
        break;
      case InHub:  // the save is made one step after the switch
        if (frame == at + 30) {
          for (const char* name : {"Recent_World", "World_Spikes", "Portal_Highlight", "Costume_B_Visible",
                                   "First_Time_Playing", "World_Pits"})
            hub[name] = attribute(name);
          return true;
        }
        break;
    }
    return false;
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(promptShown);
  EXPECT_TRUE(heroBackAfterKey);
  // The prompt's text hangs on the HUD until the level starts again, and no longer.
  EXPECT_EQ(promptImages, 1u);
  EXPECT_EQ(imagesAfterRetry, 0u);
  EXPECT_TRUE(pausedByEsc);
  EXPECT_TRUE(resumed);
  EXPECT_EQ(scenes, (std::vector<std::int32_t>{61, 14, 15, 16, 27, 23, 49}));
  // World 1's end: the next world opened and highlighted, the last world forgotten.
  EXPECT_EQ(hub["Recent_World"], "null");
  EXPECT_EQ(hub["World_Spikes"], "true");
  EXPECT_EQ(hub["Portal_Highlight"], "Spikes");
  EXPECT_EQ(hub["Costume_B_Visible"], "true");
  EXPECT_EQ(hub["First_Time_Playing"], "false");
  // Saved under the data folder as "mySave".
  std::string saved;
  for (const auto& e : fs::recursive_directory_iterator(data))
    if (e.is_regular_file() && e.path().filename().string().find("mySave") != std::string::npos)
      saved = readFile(e.path());
  ASSERT_FALSE(saved.empty()) << "no mySave in " << data;
  EXPECT_NE(saved.find("World_Spikes"), std::string::npos);

  // A second start in the same data folder lands in the hub, with the progress.
  scenes.clear();
  std::string spikes;
  EXPECT_EQ(play(600,
                 [&](std::int32_t frame) {
                   const std::int32_t scene = Script::getCurrentScene();
                   if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
                   if (scene == 49 && !Script::isTransitioning() && frame > 60) {
                     spikes = attribute("World_Spikes");
                     return true;
                   }
                   return false;
                 }),
            0);
  EXPECT_EQ(scenes, (std::vector<std::int32_t>{61, 49}));
  EXPECT_EQ(spikes, "true");
  for (const std::string& e : errors) ADD_FAILURE() << "logged at error level: " << e;
}

// One level in a real window (a virtual X server in CI): key events from the window
// system drive the recorded run to the door, and the next level follows. Like a
// player's, it is the program's one run: in a process that has had a window before,
// the pushed keys do not reach the game (ctest starts each test on its own).
TEST_F(Playthrough, TheFirstLevelInARealWindow) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  unsetenv("SDL_VIDEODRIVER");
  ApplicationMain::options.scene = 14;
  Driver driver;
  std::int32_t started = -1;
  std::vector<std::int32_t> scenes;
  const int code = play(
      600,
      [&](std::int32_t frame) {
        const std::int32_t scene = Script::getCurrentScene();
        if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
        Actor* h = hero();
        if (std::getenv("SKV_PLAY_VERBOSE") && frame % 10 == 0)
          std::printf("frame %d scene %d hero %s %g %g\n", frame, scene, h ? "yes" : "no", h ? h->getX(false) : 0.0,
                      h ? h->getY(false) : 0.0);
        if (scene == 14 && h && !Script::isTransitioning() && started < 0) started = frame;
        if (started >= 0 && frame == started + 30) driver.start(kRuns.at(14));
        if (h && scene == 14) driver.step(*h);
        if (scene == 15) {
          driver.stop();
          return true;
        }
        return false;
      },
      true);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(scenes, (std::vector<std::int32_t>{14, 15}));
  for (const std::string& e : errors) ADD_FAILURE() << "logged at error level: " << e;
}

// The shipped game logs nothing; -v keeps the log on, on standard error.
TEST_F(Playthrough, VerboseKeepsTheLogOnStandardErrorAndTheGameIsSilentWithoutIt) {
  const auto quiet = [](std::int32_t) { return false; };
  testing::internal::CaptureStderr();
  EXPECT_EQ(play(120, quiet), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  ApplicationMain::options.verbose = true;
  testing::internal::CaptureStderr();
  EXPECT_EQ(play(120, quiet), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("Switching to scene "), std::string::npos) << said.substr(0, 3000);
  EXPECT_NE(said.find("Game Width: 427"), std::string::npos) << said;
}

// A progress that cannot be written and a save that cannot be read are each told
// once on standard error, naming the file, though the log is off.
TEST_F(Playthrough, AnUnsavedProgressAndADamagedSaveAreToldOnceNamingTheFile) {
  const auto quiet = [](std::int32_t) { return false; };
  // The data folder's place is taken by a file: nothing can be saved there.
  const fs::path blocked = data / "taken";
  std::ofstream(blocked) << "not a folder";
  platform::store::StoreFiles::setDataFolder(blocked);
  testing::internal::CaptureStderr();
  EXPECT_EQ(play(400, quiet), 0);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(occurrences(said, "Progress was not saved"), 1u) << said;
  EXPECT_NE(said.find("could not be written to " + (blocked / "mySave.json").string()), std::string::npos) << said;

  platform::store::StoreFiles::setDataFolder(data);
  std::ofstream(data / "mySave.json") << "{\"format\": \"skarnveil-store\", \"vers";
  testing::internal::CaptureStderr();
  EXPECT_EQ(play(60, quiet), 0);
  said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(occurrences(said, "Saved data " + (data / "mySave.json").string() + " could not be read"), 1u) << said;
  EXPECT_NE(said.find("kept as"), std::string::npos) << said;
}

// A scene the game does not have stops the run with an error naming it.
TEST_F(Playthrough, AnUnknownSceneEndsTheRunWithAnErrorNamingIt) {
  std::string shown;
  ApplicationMain::options.scene = 9999;
  ApplicationMain::showMessageBox = [&](const std::string& title, const std::string& text) {
    shown = title + ": " + text;
  };
  testing::internal::CaptureStderr();
  const int code = play(60, [](std::int32_t) { return false; });
  testing::internal::GetCapturedStderr();
  EXPECT_NE(code, 0);
  EXPECT_NE(shown.find("Error: "), std::string::npos) << shown;
  EXPECT_NE(shown.find("no scene 9999"), std::string::npos) << shown;
}

}  // namespace
