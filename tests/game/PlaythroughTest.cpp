// The game as a player starts it: the program's own start-up (the code `main` runs),
// a fresh data folder, key events from the window system. The first start leads to
// the first level; the hero walks into the trap and dies, the prompt comes, a key
// starts the level again; Esc pauses it and the pause menu goes on; recorded runs take the hero through the five levels
// of the first world to the hub, and the progress is saved. A second start in the same data folder goes to the hub.
// The first world of the second part is played the same way from its hub 174.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/bitmap/PNG.h"
#include "platform/store/SharedObject.h"
#include "platform/store/StoreCodec.h"
#include "platform/store/StoreFiles.h"
#include "runtime/Convert.h"
#include "runtime/Trace.h"
#include "support/gamekit/AppRun.h"
#include "zorbyne/behavior/BehaviorManager.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/scenecontent/SceneContent.h"
#include "zorbyne/utils/Log.h"

namespace {

namespace fs = std::filesystem;
using zorbyne::behavior::Script;
using zorbyne::models::Actor;

constexpr std::int32_t HERO = 590, PROMPT = 781, PAUSE_MENU = 1071;

void key(SDL_Keycode code, SDL_Scancode scan, bool down) { testsupport::pushKey(code, scan, down); }
// The arrows, or for the first hero of two D, A and W.
void right(bool down, bool firstOfTwo = false) {
  firstOfTwo ? key(SDLK_d, SDL_SCANCODE_D, down) : key(SDLK_RIGHT, SDL_SCANCODE_RIGHT, down);
}
void left(bool down, bool firstOfTwo = false) {
  firstOfTwo ? key(SDLK_a, SDL_SCANCODE_A, down) : key(SDLK_LEFT, SDL_SCANCODE_LEFT, down);
}
void jump(bool down, bool firstOfTwo = false) {
  firstOfTwo ? key(SDLK_w, SDL_SCANCODE_W, down) : key(SDLK_UP, SDL_SCANCODE_UP, down);
}

std::vector<Actor*> live(std::int32_t type) { return testsupport::liveActors(type); }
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

// The first world of a part once the part before is finished.
struct FirstWorld {
  std::int32_t hub;
  const char* finished;  // the part before's flag, set as a finished part sets it
  const char* world;     // the portal taken
  const char* next;      // the world the first one's end opens
  std::vector<std::int32_t> levels;
};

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
    data = testsupport::useOwnDataFolder("skv-play");
  }

  void TearDown() override {
    testsupport::endApplicationRun();
    fs::current_path(oldDir);
    testsupport::dropDataFolder(data);
  }

  // Errors the engine and the scripts log, in the test and in the program's runs
  // (unless a test looks at the shipped game's silence).
  std::vector<std::string> errors;
  bool watchRuns = true;
  void captureErrors() {
    runtime::TraceOutput capture = [this](const std::string& t, const runtime::CallSite& s) {
      if (zorbyne::utils::Log::getExtraInfo(s)->level == runtime::LogLevel::Error) errors.push_back(t);
    };
    runtime::setTraceOutput(capture);
    ApplicationMain::logObserver = watchRuns ? capture : nullptr;
    zorbyne::utils::Log::level = 3;
  }
  void hearTheShippedGame() {
    watchRuns = false;
    ApplicationMain::logObserver = nullptr;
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

  // The first world of a part from its hub back to the hub, and a second start.
  void playTheFirstWorld(const FirstWorld& world);
};

// A recorded run through one level: right held, up held for 12 frames from each of
// the hero's x positions given; where `backFrom` is given, the hero turns there and
// walks left until x `waitAt`, where it waits (for a door that comes to it).
struct Run {
  std::vector<double> jumpsAt;
  double backFrom = -1, waitAt = -1;
};
const std::map<std::int32_t, Run> kRuns = {
    {14, {{176}}}, {15, {{112, 256}}}, {16, {{208}}}, {27, {}}, {23, {{321}}},
};

struct Driver {
  Run run;
  std::size_t next = 0;
  std::int32_t jumpFrames = 0;
  bool running = false, firstOfTwo = false;
  enum { Right, Left, Waiting } way = Right;
  void start(const Run& r, bool firstHeroOfTwo = false) {
    run = r;
    next = 0;
    jumpFrames = 0;
    running = true;
    firstOfTwo = firstHeroOfTwo;
    way = Right;
    right(true, firstOfTwo);
  }
  double lastX = 0;
  void step(const Actor& h) {
    if (!running) return;
    lastX = h.getX(false);
    if (jumpFrames > 0 && --jumpFrames == 0) jump(false, firstOfTwo);
    if (next < run.jumpsAt.size() && lastX >= run.jumpsAt[next]) {
      ++next;
      jump(true, firstOfTwo);
      jumpFrames = 12;
    }
    if (way == Right && run.backFrom >= 0 && lastX >= run.backFrom) {
      right(false, firstOfTwo);
      left(true, firstOfTwo);
      way = Left;
    } else if (way == Left && lastX <= run.waitAt) {
      left(false, firstOfTwo);
      way = Waiting;
    }
  }
  void stop() {
    right(false, firstOfTwo);
    left(false, firstOfTwo);
    jump(false, firstOfTwo);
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
    if (frame == 1) zorbyne::utils::Log::error("logged in the run");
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
  // What the run logs reaches the error checks.
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.front(), "logged in the run");
  errors.erase(errors.begin());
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
  hearTheShippedGame();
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
  hearTheShippedGame();
  const auto quiet = [](std::int32_t) { return false; };
  // The data folder's place is taken by a file: nothing can be saved there, which the
  // start tells, naming it, and no save says again.
  const fs::path blocked = data / "taken";
  std::ofstream(blocked) << "not a folder";
  platform::store::StoreFiles::setDataFolder(blocked);
  testing::internal::CaptureStderr();
  EXPECT_EQ(play(400, quiet), 0);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(occurrences(said, "Saved data folder " + blocked.string() +
                                  " cannot be locked (it is not a folder): this game plays on without saving"),
            1u)
      << said;
  EXPECT_EQ(occurrences(said, "Progress was not saved"), 0u) << said;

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

// ---- the README's controls, as a player presses them ----

struct Key {
  SDL_Keycode code;
  SDL_Scancode scan;
  double dx, dy;  // the way an arrow-like key moves a cursor
};

// The keys a README cell names, in its words.
std::vector<Key> keysIn(const std::string& cell) {
  static const std::map<std::string, std::vector<Key>> words = {
      {"←", {{SDLK_LEFT, SDL_SCANCODE_LEFT, -1, 0}}},
      {"→", {{SDLK_RIGHT, SDL_SCANCODE_RIGHT, 1, 0}}},
      {"↑", {{SDLK_UP, SDL_SCANCODE_UP, 0, -1}}},
      {"arrows",
       {{SDLK_LEFT, SDL_SCANCODE_LEFT, -1, 0},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 1, 0},
        {SDLK_UP, SDL_SCANCODE_UP, 0, -1},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 0, 1}}},
      {"W", {{SDLK_w, SDL_SCANCODE_W, 0, -1}}},
      {"A", {{SDLK_a, SDL_SCANCODE_A, -1, 0}}},
      {"S", {{SDLK_s, SDL_SCANCODE_S, 0, 1}}},
      {"D", {{SDLK_d, SDL_SCANCODE_D, 1, 0}}},
      {"Space", {{SDLK_SPACE, SDL_SCANCODE_SPACE, 0, 0}}},
      {"Esc", {{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, 0}}},
      {"R", {{SDLK_r, SDL_SCANCODE_R, 0, 0}}},
      {"Z", {{SDLK_z, SDL_SCANCODE_Z, 0, 0}}},
      {"2", {{SDLK_2, SDL_SCANCODE_2, 0, 0}}},
      {"Enter", {{SDLK_RETURN, SDL_SCANCODE_RETURN, 0, 0}}},
  };
  std::vector<Key> out;
  std::string clean;
  for (char c : cell) clean += (c == ',' || c == ';') ? ' ' : c;
  std::istringstream words_(clean);
  for (std::string w; words_ >> w;) {
    auto it = words.find(w);
    if (it != words.end()) out.insert(out.end(), it->second.begin(), it->second.end());
  }
  return out;
}

// The rows of the controls table in README.md: the action and its keyboard cell.
std::vector<std::pair<std::string, std::string>> readmeControls() {
  std::ifstream in(fs::path(SKV_SOURCE_DIR) / "README.md");
  std::vector<std::pair<std::string, std::string>> rows;
  bool inTable = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("| | keyboard |", 0) == 0) {
      inTable = true;
      continue;
    }
    if (!inTable) continue;
    if (line.empty() || line[0] != '|') break;
    if (line.rfind("|---", 0) == 0) continue;
    std::vector<std::string> cells;
    std::string cell;
    for (std::size_t i = 1; i < line.size(); ++i) {
      if (line[i] == '|') {
        cells.push_back(cell);
        cell.clear();
      } else {
        cell += line[i];
      }
    }
    auto trim = [](std::string t) {
      t.erase(0, t.find_first_not_of(' '));
      t.erase(t.find_last_not_of(' ') + 1);
      return t;
    };
    if (cells.size() >= 2) rows.emplace_back(trim(cells[0]), trim(cells[1]));
  }
  return rows;
}

Actor* first(std::int32_t type) {
  auto a = live(type);
  return a.empty() ? nullptr : a.front();
}

bool overlaps(const Actor& a, const Actor& b) {
  return a.getX(false) < b.getX(false) + b.getWidth() && b.getX(false) < a.getX(false) + a.getWidth() &&
         a.getY(false) < b.getY(false) + b.getHeight() && b.getY(false) < a.getY(false) + a.getHeight();
}

// The arrows held toward `target` until the cursor is over it; true once it is.
bool steer(const Actor& cursor, const Actor& target) {
  const bool on = overlaps(cursor, target);
  const double dx = target.getX(false) + target.getWidth() / 2 - (cursor.getX(false) + cursor.getWidth() / 2);
  const double dy = target.getY(false) + target.getHeight() / 2 - (cursor.getY(false) + cursor.getHeight() / 2);
  key(SDLK_RIGHT, SDL_SCANCODE_RIGHT, !on && dx > 2);
  key(SDLK_LEFT, SDL_SCANCODE_LEFT, !on && dx < -2);
  key(SDLK_DOWN, SDL_SCANCODE_DOWN, !on && dy > 2);
  key(SDLK_UP, SDL_SCANCODE_UP, !on && dy < -2);
  return on;
}

// A key held from one frame to another, as the window system sends it.
void hold(const Key& k, std::int32_t frame, std::int32_t from, std::int32_t to) {
  if (frame == from) key(k.code, k.scan, true);
  if (frame == to) key(k.code, k.scan, false);
}

// The arrows take the cursor onto `target`; on it a moment, so that it is the cursor's
// target, Space presses it. `pressedAt` keeps the frame of the press (-1 while the cursor
// is still on its way). True once Space is let go.
bool steerAndPress(const Actor& cursor, const Actor& target, std::int32_t frame, std::int32_t& pressedAt) {
  if (!steer(cursor, target)) {
    pressedAt = -1;
    return false;
  }
  if (pressedAt < 0) pressedAt = frame + 10;
  hold({SDLK_SPACE, SDL_SCANCODE_SPACE, 0, 0}, frame, pressedAt, pressedAt + 2);
  return frame >= pressedAt + 2;
}

// One key's trial: the scene it starts in, what it presses frame by frame (true when
// done; frame 0 is a second after the scene settled) and what it then expects.
struct Trial {
  std::string row;
  std::int32_t scene;
  std::function<bool(std::int32_t)> drive;
  std::function<void()> check;
};

// Each row of the README's controls table is pressed through key events from the
// window system in one run of the program, and does what the row says.
TEST_F(Playthrough, EveryRowOfTheReadmesControlsDoesWhatItSays) {
  const auto rows = readmeControls();
  ASSERT_GE(rows.size(), 8u) << "the controls table was not found in README.md";
  constexpr std::int32_t LEVEL = 14, HUB = 49, OPTIONS = 102, CURSOR = 749, SELECTOR = 1108, FULL_SCREEN = 957,
                         TRIGGER = 602, VERSUS = 106;
  const Key right{SDLK_RIGHT, SDL_SCANCODE_RIGHT, 1, 0}, escape{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, 0};
  auto heroX = [] { return hero() ? hero()->getX(false) : 0.0; };
  std::vector<Trial> trials;
  for (const auto& [action, cell] : rows) {
    const std::string row = action + " | " + cell;
    const std::vector<Key> keys = keysIn(cell);
    if (keys.empty()) {
      ADD_FAILURE() << row << ": no key named";
      continue;
    }
    auto add = [&](std::int32_t scene, std::function<bool(std::int32_t)> drive, std::function<void()> check) {
      trials.push_back({row, scene, std::move(drive), std::move(check)});
    };
    if (action == "run") {
      for (const Key& k : keys) {
        auto x = std::make_shared<std::pair<double, double>>();
        add(
            LEVEL,
            [=](std::int32_t f) {
              if (f == 0) x->first = x->second = heroX();
              hold(k, f, 1, 20);
              if (hero()) x->second = heroX();
              return f == 21;
            },
            [=] { EXPECT_GT((x->second - x->first) * k.dx, 10) << SDL_GetKeyName(k.code); });
      }
    } else if (action == "jump") {
      for (const Key& k : keys) {
        auto y = std::make_shared<std::pair<double, double>>(0, 1e9);
        add(
            LEVEL,
            [=](std::int32_t f) {
              if (f == 0) y->first = hero()->getY(false);
              hold(k, f, 1, 15);
              if (hero()) y->second = std::min(y->second, hero()->getY(false));
              return f == 40;
            },
            [=] { EXPECT_LT(y->second, y->first - 8) << SDL_GetKeyName(k.code); });
      }
    } else if (action == "pause") {
      auto paused = std::make_shared<bool>(false);
      add(
          LEVEL,
          [=](std::int32_t f) {
            hold(keys.front(), f, 1, 3);
            *paused = zorbyne::Engine::engine->isPaused() && !live(PAUSE_MENU).empty();
            return f == 30;
          },
          [=] { EXPECT_TRUE(*paused); });
    } else if (action.rfind("pause menu", 0) == 0) {
      // Every stepping key moves the selector; Space presses the button it is on, "go on".
      for (const Key& k : keys) {
        auto seen = std::make_shared<std::array<double, 3>>();  // paused, selector x before, after
        auto resumed = std::make_shared<bool>(false);
        add(
            LEVEL,
            [=](std::int32_t f) {
              hold(escape, f, 1, 3);
              Actor* sel = first(SELECTOR);
              if (f == 40) (*seen)[0] = zorbyne::Engine::engine->isPaused();
              // From the left end, so that a step to the right has room.
              if (k.dx > 0) hold({SDLK_LEFT, SDL_SCANCODE_LEFT, -1, 0}, f, 41, 43);
              if (f == 55) (*seen)[1] = sel ? sel->getX(false) : 0;
              hold(k, f, 56, 58);
              if (f == 100) (*seen)[2] = sel ? sel->getX(false) : 0, *resumed = !zorbyne::Engine::engine->isPaused();
              return f == 100;
            },
            [=] {
              EXPECT_EQ((*seen)[0], 1) << "not paused";
              if (k.dx != 0) EXPECT_NE((*seen)[2], (*seen)[1]) << SDL_GetKeyName(k.code);
              if (k.code == SDLK_SPACE) EXPECT_TRUE(*resumed);
            });
      }
    } else if (action == "restart the level") {
      auto x = std::make_shared<std::pair<double, double>>();
      add(
          LEVEL,
          [=](std::int32_t f) {
            hold(right, f, 1, 15);
            if (f == 25) x->first = heroX();
            hold(keys.front(), f, 26, 28);
            if (f == 110) x->second = heroX();
            return f == 110;
          },
          [=] {
            EXPECT_GT(x->first, 40);
            EXPECT_LT(x->second, x->first - 20);
          });
    } else if (action == "show the traps") {
      auto shown = std::make_shared<std::pair<double, bool>>(0, false);
      add(
          LEVEL,
          [=](std::int32_t f) {
            hold(keys.front(), f, 1, 20);  // held throughout
            hold(keys.back(), f, 5, 8);    // pressed and let go
            if (f == 25 && first(TRIGGER)) *shown = {first(TRIGGER)->alpha, first(TRIGGER)->drawActor};
            return f == 25;
          },
          [=] {
            EXPECT_EQ(shown->first, 0.5);
            EXPECT_TRUE(shown->second);
          });
    } else if (action == "skip the level") {
      auto reached = std::make_shared<std::int32_t>(-1);
      add(
          LEVEL,
          [=](std::int32_t f) {
            hold(keys.front(), f, 1, 20);
            hold(keys.back(), f, 5, 8);
            *reached = Script::getCurrentScene();
            return *reached != LEVEL || f == 300;
          },
          [=] { EXPECT_EQ(*reached, 15); });
    } else if (action == "in the versus mode: give the round to the blue player") {
      // The blue player's points light the blue pips: the second player's.
      auto points = std::make_shared<std::pair<double, double>>(-1, -1);
      add(
          VERSUS,
          [=](std::int32_t f) {
            if (f == 0) {
              Script::setGameAttribute("2P_Score_P1", 0);
              Script::setGameAttribute("2P_Score_P2", 0);
            }
            hold(keys.front(), f, 1, 20);
            hold(keys.back(), f, 5, 8);
            *points = {runtime::toNumber(Script::getGameAttribute("2P_Score_P1")),
                       runtime::toNumber(Script::getGameAttribute("2P_Score_P2"))};
            return points->second != 0 || f == 300;
          },
          [=] {
            EXPECT_EQ(points->first, 0);
            EXPECT_EQ(points->second, 1);
          });
    } else if (action == "menus: move the cursor, choose") {
      for (const Key& k : keys) {
        auto at = std::make_shared<std::array<double, 5>>();  // x, y before; x, y after; scene
        add(
            HUB,
            [=](std::int32_t f) {
              Actor* c = first(CURSOR);
              if (f == 0 && c) (*at)[0] = c->getX(false), (*at)[1] = c->getY(false);
              hold(k, f, 1, 10);
              if (f == 10 && c) (*at)[2] = c->getX(false), (*at)[3] = c->getY(false);
              (*at)[4] = Script::getCurrentScene();
              return f == 150 || (*at)[4] != HUB;
            },
            [=] {
              if (k.dx == 0 && k.dy == 0)  // the cursor rests on the first world's portal: a level of Pits
                EXPECT_TRUE((*at)[4] == LEVEL || (*at)[4] == 15) << (*at)[4];
              else EXPECT_GT(((*at)[2] - (*at)[0]) * k.dx + ((*at)[3] - (*at)[1]) * k.dy, 2) << SDL_GetKeyName(k.code);
            });
      }
    } else if (action == "menus: back") {
      auto scene = std::make_shared<std::int32_t>(OPTIONS);
      add(
          OPTIONS,
          [=](std::int32_t f) {
            hold(keys.front(), f, 10, 12);
            *scene = Script::getCurrentScene();
            return f == 200 || *scene == HUB;
          },
          [=] { EXPECT_EQ(*scene, HUB); });
    } else if (action == "full screen") {
      auto mode = std::make_shared<std::array<int, 3>>();  // before, after, pressed
      add(
          OPTIONS,
          [=](std::int32_t f) {
            if (f == 0) (*mode)[0] = zorbyne::Engine::engine->isInFullScreen();
            Actor* c = first(CURSOR);
            Actor* button = first(FULL_SCREEN);
            if (!c || !button) return f > 300;
            // Steered onto the button with the arrows, on it a moment, so that it is the
            // cursor's target, then the key of the row.
            const bool on = steer(*c, *button);
            if (on && !(*mode)[2]) (*mode)[2] = f + 10;
            if ((*mode)[2] && f == (*mode)[2]) key(keys.front().code, keys.front().scan, true);
            if ((*mode)[2] && f == (*mode)[2] + 2) key(keys.front().code, keys.front().scan, false);
            (*mode)[1] = zorbyne::Engine::engine->isInFullScreen();
            return f > 600 || ((*mode)[2] && (*mode)[1] != (*mode)[0]);
          },
          [=] {
            EXPECT_NE((*mode)[2], 0) << "the cursor did not reach the button";
            EXPECT_NE((*mode)[1], (*mode)[0]);
          });
    } else {
      ADD_FAILURE() << row << ": no check for this row; the test and the README disagree";
    }
  }

  // One run: each trial switches to its scene, waits a second after it settled, presses.
  std::size_t next = 0;
  std::int32_t settled = -1;
  bool asked = false;
  play(static_cast<std::int32_t>(trials.size()) * 900, [&](std::int32_t frame) {
    if (next >= trials.size()) return true;
    Trial& t = trials[next];
    if (!asked) {
      if (zorbyne::Engine::engine->isPaused()) zorbyne::Engine::engine->unpause();
      if (Script::isTransitioning() || frame < 30) return false;
      Script::switchScene(t.scene);
      asked = true;
      settled = -1;
      return false;
    }
    if (settled < 0) {
      if (Script::getCurrentScene() == t.scene && !Script::isTransitioning() && (hero() || t.scene != LEVEL))
        settled = frame;
      return false;
    }
    if (frame < settled + 65 || !t.drive(frame - settled - 65)) return false;
    {
      SCOPED_TRACE(t.row);
      t.check();
    }
    ++next;
    asked = false;
    return next >= trials.size();
  });
  EXPECT_EQ(next, trials.size()) << "the run ended before every row was tried";
  for (const std::string& e : errors) ADD_FAILURE() << "logged at error level: " << e;
}

}  // namespace

namespace {

// The recorded runs of the first worlds of the second and third parts, as kRuns.
const std::map<std::int32_t, Run> kLaterRuns = {
    {117, {}}, {126, {}}, {118, {{196}}},        {139, {}},      {140, {}},
    {235, {}}, {239, {}}, {236, {{}, 214, 154}}, {240, {{322}}}, {237, {}},
};

// Plays the levels of `runs` one after the other, each from the moment it settled,
// until the scene is `until`; a level without a run or a death fails.
struct LevelRunner {
  const std::map<std::int32_t, Run>& runs;
  std::int32_t levelScene = -1;
  Driver driver;
  std::vector<std::int32_t> played;
  // False while it plays; true once back in `until` after a level, or after a failure.
  bool step(std::int32_t scene, std::int32_t until) {
    Actor* h = hero();
    if (scene == until && !played.empty()) {
      driver.stop();
      return true;
    }
    if (scene != levelScene && scene != until && h && !Script::isTransitioning()) {
      levelScene = scene;
      played.push_back(scene);
      auto run = runs.find(scene);
      if (run == runs.end()) {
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
    return false;
  }
};

// The portal 680 of a world in the hub that shows.
Actor* portalOf(const std::string& world) {
  for (Actor* p : live(680)) {
    auto* b = p->behaviors ? p->behaviors->getBehavior("Portals_Manager") : nullptr;
    if (b && runtime::toText(b->getFieldByName("_World")) == world) return p;
  }
  return nullptr;
}

}  // namespace

// In the hub the arrows take the cursor to the world's portal and Space goes in,
// recorded runs take the hero through its five levels and back to the hub, the next
// world opens and is saved, and a second start finds it open.
void Playthrough::playTheFirstWorld(const FirstWorld& w) {
  constexpr std::int32_t CURSOR = 749;
  const std::string next = std::string("World_") + w.next;
  enum Phase { Starting, ToHub, Steering, Levels, InHub } phase = Starting;
  std::int32_t at = 0;
  LevelRunner runner{kLaterRuns, -1, {}, {}};
  std::vector<std::int32_t> scenes;
  std::string opened, portalLook;
  const bool verbose = std::getenv("SKV_PLAY_VERBOSE") != nullptr;
  const int code = play(9000, [&](std::int32_t frame) {
    const std::int32_t scene = Script::getCurrentScene();
    if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
    const bool settled = !Script::isTransitioning();
    if (verbose && frame % 10 == 0 && hero())
      std::printf("frame %d scene %d phase %d hero %g %g\n", frame, scene, phase, hero()->getX(false),
                  hero()->getY(false));
    switch (phase) {
      case Starting:  // the first start leads to the first level; the part before counts as finished
        if (scene == 14 && settled && hero()) {
          Script::setGameAttribute(w.finished, true);
          Script::switchScene(w.hub);
          phase = ToHub;
        }
        break;
      case ToHub:
        if (scene == w.hub && settled) {
          phase = Steering;
          at = frame;
        }
        break;
      case Steering: {  // the portals open 650 ms in
        Actor* cursor = first(CURSOR);
        Actor* portal = portalOf(w.world);
        if (frame < at + 60 || !cursor || !portal) return frame > at + 600;
        if (!steer(*cursor, *portal)) return frame > at + 1200;
        key(SDLK_SPACE, SDL_SCANCODE_SPACE, true);
        key(SDLK_SPACE, SDL_SCANCODE_SPACE, false);
        phase = Levels;
        break;
      }
      case Levels:
        if (runner.step(scene, w.hub)) {
          if (scene != w.hub) return true;
          phase = InHub;
          at = frame;
        }
        break;
      case InHub:  // the save is made one step after the switch; the portals take their looks
        if (frame == at + 90) {
          opened = attribute(next);
          if (Actor* p = portalOf(w.next)) portalLook = p->getAnimation();
          return true;
        }
        break;
    }
    return false;
  });
  EXPECT_EQ(code, 0);
  std::vector<std::int32_t> expected{61, 14, w.hub};
  expected.insert(expected.end(), w.levels.begin(), w.levels.end());
  expected.push_back(w.hub);
  EXPECT_EQ(scenes, expected);
  EXPECT_EQ(opened, "true");
  EXPECT_EQ(portalLook, w.next);
  std::string saved;
  for (const auto& e : fs::recursive_directory_iterator(data))
    if (e.is_regular_file() && e.path().filename().string().find("mySave") != std::string::npos)
      saved = readFile(e.path());
  EXPECT_NE(saved.find(next), std::string::npos);

  // A second start in the same data folder: the hub, and in the part's hub the world still open.
  scenes.clear();
  opened.clear();
  portalLook.clear();
  at = -1;
  EXPECT_EQ(play(900,
                 [&](std::int32_t frame) {
                   const std::int32_t scene = Script::getCurrentScene();
                   if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
                   if (Script::isTransitioning()) return false;
                   if (scene == 49 && at < 0) {
                     opened = attribute(next);
                     Script::switchScene(w.hub);
                     at = 0;
                   }
                   if (scene == w.hub && at == 0) at = frame;
                   if (scene == w.hub && at > 0 && frame == at + 90) {
                     if (Actor* p = portalOf(w.next)) portalLook = p->getAnimation();
                     return true;
                   }
                   return false;
                 }),
            0);
  EXPECT_EQ(scenes, (std::vector<std::int32_t>{61, 49, w.hub}));
  EXPECT_EQ(opened, "true");
  EXPECT_EQ(portalLook, w.next);
  for (const std::string& e : errors) ADD_FAILURE() << "logged at error level: " << e;
}

TEST_F(Playthrough, TheFirstWorldOfPartTwoFromItsHubBackToTheHubAndFoundAgain) {
  playTheFirstWorld({174, "Game_Conquered", "Balls", "Crates", {117, 126, 118, 139, 140}});
}

// In 236 the hero passes the sender and walks back to wait for the door that the spike
// carries round.
TEST_F(Playthrough, TheFirstWorldOfPartThreeFromItsHubBackToTheHubAndFoundAgain) {
  playTheFirstWorld({241, "Game_Part_2_Conquered", "Revolve", "Gaps", {235, 239, 236, 240, 237}});
}

// The recorded runs of the first hero in versus levels (D held, W at the given x), as
// kRuns; 124's hero, knocked back to its start, runs on.
const std::map<std::int32_t, Run> kVersusRuns = {
    {109, {}}, {110, {}}, {112, {}}, {115, {{258}}}, {121, {}}, {123, {}}, {124, {}},
};

// A versus match as players start it: from the hub the arrows take the cursor to the
// two-player button and Space starts the match; in each race the first hero runs to the
// door with D and W where the level has a recorded run, and is put on the door after
// the 3 s hold where it has none, and scores; the fifth point leads to the winner scene
// 114, and a key there goes back to a new match on a drawn versus level with the scores at 0.
TEST_F(Playthrough, AVersusMatchFromTheHubToTheWinnerAndBack) {
  constexpr std::int32_t HUB = 49, WINNER = 114, CURSOR = 749, TWO_PLAYERS = 842, FIRST_HERO = 800, DOOR = 598;
  enum Phase { Starting, ToHub, Steering, Racing, Winner, Back } phase = Starting;
  std::int32_t at = 0, raceScene = -1, pressedAt = -1;
  std::vector<std::int32_t> scenes, scores, run;
  Driver driver;
  std::string backIn, backScore;
  const auto versus = [] { return Script::getCurrentSceneName().rfind("2P", 0) == 0; };
  const int code = play(9000, [&](std::int32_t frame) {
    const std::int32_t scene = Script::getCurrentScene();
    if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
    const bool settled = !Script::isTransitioning();
    switch (phase) {
      case Starting:  // the first start leads to the first level; the player goes to the hub
        if (scene == 14 && settled && hero()) {
          Script::switchScene(HUB);
          phase = ToHub;
        }
        break;
      case ToHub:
        if (scene == HUB && settled) {
          phase = Steering;
          at = frame;
        }
        break;
      case Steering: {
        Actor* cursor = first(CURSOR);
        Actor* button = first(TWO_PLAYERS);
        if (frame < at + 60 || !cursor || !button) return frame > at + 600;
        if (steerAndPress(*cursor, *button, frame, pressedAt)) phase = Racing;
        return frame > at + 1200;
      }
      case Racing:  // the heroes are held for the first 3 s of a race
        if (scene == WINNER) {
          phase = Winner;
          at = frame;
          break;
        }
        if (!versus() || !settled) break;
        if (scene != raceScene) {
          driver.stop();
          raceScene = scene;
          at = frame;
          scores.push_back(static_cast<std::int32_t>(runtime::toNumber(Script::getGameAttribute("2P_Score_P1"))));
        }
        // Half a second in, once the level's start has let go of the controls.
        if (frame == at + 30 && kVersusRuns.count(scene)) {
          run.push_back(scene);
          driver.start(kVersusRuns.at(scene), true);
        }
        if (Actor* h = first(FIRST_HERO); h && driver.running) {
          driver.step(*h);
        } else if (h && frame > at + 240) {
          if (Actor* door = first(DOOR)) {
            h->setX(door->getX(false));
            h->setY(door->getY(false));
          }
        }
        return frame > at + 1200;  // a race that does not end
      case Winner:                 // the prompt comes 7 s in; any key then goes back
        driver.stop();
        if (pressedAt < at && imagesOnTheHUD() > 0) pressedAt = frame + 10;
        hold({SDLK_x, SDL_SCANCODE_X, 0, 0}, frame, pressedAt, pressedAt + 2);
        if (pressedAt > at && frame > pressedAt + 2 && scene != WINNER && settled && versus()) {
          phase = Back;
          at = frame;
        }
        return frame > at + 1500;
      case Back:
        if (frame == at + 30) {
          backIn = Script::getCurrentSceneName();
          backScore = attribute("2P_Score_P1") + " " + attribute("2P_Score_P2");
          return true;
        }
        break;
    }
    return false;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(phase, Back) << "stopped in scene " << scenes.back();
  // Five races (a level drawn twice in a row shows as one), each started with the points before it.
  EXPECT_EQ(scores, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
  // The draw is seeded: of its levels, 110, 112, 115 and 124 are run with the keys.
  EXPECT_EQ(run.size(), 4u);
  ASSERT_GE(scenes.size(), 3u);
  EXPECT_EQ(scenes[scenes.size() - 2], WINNER);
  EXPECT_EQ(backIn.rfind("2P", 0), 0u) << backIn;
  EXPECT_EQ(backScore, "0 0");
  for (const std::string& e : errors) ADD_FAILURE() << "logged at error level: " << e;
}

namespace {

// The picture of the frame drawn now.
void snap(const fs::path& shot) { ASSERT_TRUE(testsupport::saveScreen(shot)); }

// The pixels of a picture of the screen inside a rectangle of screen pixels.
std::vector<std::uint32_t> pixelsIn(const fs::path& shot, double x, double y, double w, double h) {
  auto img = platform::bitmap::loadPNG(shot.string());
  std::vector<std::uint32_t> out;
  if (!img) return out;
  const double s = img->width() / 427.0;
  for (int py = int(y * s); py < int((y + h) * s); ++py)
    for (int px = int(x * s); px < int((x + w) * s); ++px) out.push_back(img->getPixel32(px, py));
  return out;
}

// The last exit door of the scene, where the skip puts the players.
Actor* exitDoor() {
  auto doors = live(598);
  return doors.empty() ? nullptr : doors.back();
}

// The players (group 0) on the exit door, as the skip puts them there but without
// ending a speedrun.
void playersOnTheDoor() {
  Actor* door = exitDoor();
  if (!door) return;
  for (Actor* a : testsupport::liveActors()) {
    if (a->getGroupID() != 0) continue;
    a->setX(door->getX(false));
    a->setY(door->getY(false));
  }
}

}  // namespace

// The first part finished by the skip key, world after world from the first level, the
// hub's cursor on the world that opened: the speedrun button of the first part's hub
// shows. The mouse starts a speedrun there; the first two levels are played by their
// recorded runs with the timer drawn over them, the rest of the run goes through the
// chain's speedrun edges with the hero put on each door (the skip would end the run), and
// at its end, in the ending scene, the run's time is the best time, saved and shown.
// Back in the hub the arrows and Space start a speedrun again.
TEST_F(Playthrough, ThePartFinishedBySkipsOffersASpeedrunStartedByTheMouseAndByTheCursor) {
  constexpr std::int32_t HUB = 49, ENDING = 101, CURSOR = 749, SPEEDRUN = 961, BEST_TIME = 751, TIMER_Y = 38,
                         PICTURED = 80;
  enum Phase { Skipping, EndingOne, ByMouse, Played, Running, EndingTwo, ByCursor, Started, Done } phase = Skipping;
  const Key z{SDLK_z, SDL_SCANCODE_Z, 0, 0}, enter{SDLK_RETURN, SDL_SCANCODE_RETURN, 0, 0},
      space{SDLK_SPACE, SDL_SCANCODE_SPACE, 0, 0}, escape{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, 0},
      leftKey{SDLK_LEFT, SDL_SCANCODE_LEFT, -1, 0}, x{SDLK_x, SDL_SCANCODE_X, 0, 0};
  const fs::path plain = fs::path(SKV_GAME_DIR) / "speedrun-level-15-plain.png",
                 timed = fs::path(SKV_GAME_DIR) / "speedrun-level-15-timed.png",
                 ending = fs::path(SKV_GAME_DIR) / "speedrun-ending.png";
  std::int32_t at = -1, sceneNow = -1, pressedAt = -1;
  std::vector<std::int32_t> skipped, played, ran;
  Driver driver;
  bool offered = false, speedrunning = false, died = false;
  double timerIn15 = 0, runTime = 0, best = 0, secondStart = 0;
  std::string bestShown;
  const bool verbose = std::getenv("SKV_PLAY_VERBOSE") != nullptr;
  // Pictures are taken in the run: the headless program draws for them.
  ApplicationMain::options.screenshot = (fs::path(SKV_GAME_DIR) / "speedrun-last.png").string();
  // The way out of the ending scene: Esc, two steps left to the leave button, Space.
  auto leaveByThePauseMenu = [&](std::int32_t f) {
    hold(escape, f, at + 60, at + 62);
    hold(leftKey, f, at + 110, at + 112);
    hold(leftKey, f, at + 150, at + 152);
    hold(space, f, at + 190, at + 192);
  };
  const int code = play(80000, [&](std::int32_t frame) {
    const std::int32_t scene = Script::getCurrentScene();
    const bool settled = !Script::isTransitioning();
    if (scene != sceneNow && settled) {
      sceneNow = scene;
      at = frame;
      if (verbose) std::printf("frame %d scene %d phase %d\n", frame, scene, phase);
    }
    if (scene != sceneNow || frame < at) return false;
    switch (phase) {
      case Skipping:  // Z held and Enter in each level; Space in the hub enters the world that opened
        if (scene == ENDING) {
          phase = EndingOne;
          offered = runtime::toBool(Script::getGameAttribute("Speedrun_Unlocked"));
          break;
        }
        if (scene == HUB) {
          hold(space, frame, at + 60, at + 62);
          return frame > at + 600;
        }
        if (!live(PROMPT).empty()) {  // a trap was quicker than the skip: any key tries again
          hold(x, frame, frame, frame + 2);
          at = frame + 100;
          return false;
        }
        if (!exitDoor()) return frame > at + 300;
        if (frame == at + 5 && (skipped.empty() || skipped.back() != scene)) skipped.push_back(scene);
        // Level 15 is pictured with the curtains open, before it is skipped.
        if (scene == 15 && frame == at + PICTURED) snap(plain);
        if (const std::int32_t from = at + (scene == 15 ? PICTURED : 0); frame >= from) {
          hold(z, frame, from + 10, from + 20);
          hold(enter, frame, from + 13, from + 15);
        }
        if (frame > at + 300) at = frame;  // not skipped yet: again
        return skipped.size() > 200;
      case EndingOne:
        leaveByThePauseMenu(frame);
        if (scene == HUB) phase = ByMouse;
        return frame > at + 600;
      case ByMouse:  // the speedrun button of the finished part, pressed with the mouse
        if (scene != HUB) {
          speedrunning = runtime::toBool(Script::getGameAttribute("Speedrunning"));
          phase = Played;
          break;
        }
        if (frame == at + 100) {
          Actor* button = first(SPEEDRUN);
          if (!button) return true;
          testsupport::pushPointer(button->getScreenX() + 20, button->getScreenY() + 8);
        }
        if (Actor* button = first(SPEEDRUN); button && (frame == at + 110 || frame == at + 112))
          testsupport::pushPointer(button->getScreenX() + 20, button->getScreenY() + 8,
                                   frame == at + 110 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP);
        return frame > at + 600;
      case Played:  // the first two levels by their recorded runs
        if (!live(PROMPT).empty()) {
          died = true;
          return true;
        }
        if (frame == at + 1) {
          driver.stop();
          if (played.size() == 2) {
            phase = Running;
            break;
          }
        }
        if (frame == at + 2) {  // from a fresh press: the level's start lets go of the controls
          played.push_back(scene);
          driver.start(kRuns.at(scene));
        }
        if (scene == 15 && frame == at + PICTURED) {
          snap(timed);
          timerIn15 = runtime::toNumber(Script::getGameAttribute("Speedrun_Timer"));
        }
        if (Actor* h = hero()) driver.step(*h);
        return frame > at + 1500;
      case Running:  // the rest of the run, through the speedrun edges to the ending
        if (scene == ENDING) {
          phase = EndingTwo;
          break;
        }
        if (scene == HUB) return true;
        if (ran.empty() || ran.back() != scene) ran.push_back(scene);
        if (frame > at + 30) playersOnTheDoor();
        return frame > at + 1500 || ran.size() > 200;
      case EndingTwo:
        if (frame == at + 30) {
          runTime = runtime::toNumber(Script::getGameAttribute("Speedrun_Timer"));
          best = runtime::toNumber(Script::getGameAttribute("Speedrun_Best"));
          if (Actor* shown = first(BEST_TIME)) {
            auto* b = shown->behaviors->getBehavior("ActorEvents_751");
            if (b)
              bestShown = runtime::toText(b->getFieldByName("_BestWordLoc")) +
                          runtime::toText(b->getFieldByName("_SpeedrunBestText"));
          }
          snap(ending);
        }
        leaveByThePauseMenu(frame);
        if (scene == HUB) phase = ByCursor;
        return frame > at + 600;
      case ByCursor: {  // the arrows take the cursor to the button, Space presses it
        if (scene != HUB) {
          phase = Started;
          break;
        }
        Actor* cursor = first(CURSOR);
        Actor* button = first(SPEEDRUN);
        if (frame < at + 70 || !cursor || !button) return frame > at + 600;
        steerAndPress(*cursor, *button, frame, pressedAt);
        return frame > at + 1200;
      }
      case Started:
        if (frame == at + 150) {
          secondStart = runtime::toNumber(Script::getGameAttribute("Speedrun_Timer"));
          phase = Done;
          return true;
        }
        break;
      case Done: return true;
    }
    return false;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(phase, Done) << "stopped in scene " << sceneNow << " (phase " << phase << ")";
  // Every level of the first part's chain, the last the boss world's fifth.
  EXPECT_GE(skipped.size(), 80u);
  ASSERT_FALSE(skipped.empty());
  EXPECT_EQ(skipped.front(), 14);
  EXPECT_EQ(skipped.back(), 100);
  EXPECT_TRUE(offered) << "finishing the first part did not unlock the speedrun";
  EXPECT_TRUE(speedrunning);
  EXPECT_EQ(played, (std::vector<std::int32_t>{14, 15}));
  EXPECT_FALSE(died);
  EXPECT_GT(timerIn15, 2);
  // The timer is drawn in the band at y 38 across the middle of the screen; the sky
  // below its left end is the same in both pictures.
  const auto before = pixelsIn(plain, 160, TIMER_Y, 107, 16), during = pixelsIn(timed, 160, TIMER_Y, 107, 16);
  ASSERT_FALSE(before.empty());
  EXPECT_NE(before, during) << "no timer drawn in level 15";
  EXPECT_EQ(pixelsIn(plain, 0, 60, 100, 30), pixelsIn(timed, 0, 60, 100, 30)) << "the pictures are of other moments";
  // Through the speedrun edges, no hub between the worlds: the chain the skips took.
  ASSERT_GE(skipped.size(), 2u);
  EXPECT_EQ(ran, std::vector<std::int32_t>(skipped.begin() + 2, skipped.end()));
  EXPECT_GT(runTime, timerIn15);
  EXPECT_EQ(best, runTime);
  EXPECT_NE(bestShown.find("Best Time "), std::string::npos) << bestShown;
  runtime::MapRef saved;
  for (const auto& e : fs::recursive_directory_iterator(data))
    if (e.is_regular_file() && e.path().filename().string() == "mySave.json")
      saved = platform::store::StoreCodec::decode(readFile(e.path()));
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(runtime::toNumber(saved->get("Speedrun_Best")), best);
  EXPECT_GT(secondStart, 1);
  for (const std::string& e : errors) ADD_FAILURE() << "logged at error level: " << e;
}
