// Every way out of the program ends it the same way: the program takes itself down in
// order and ends with exit code 0, says nothing on standard error, and leaves the save
// as that way out should; the error box's close ends the error path with its -1. What
// the X server does to the game ends it with a code of its own, saying what happened,
// and the save as it was. The program runs as a child process, as a player runs it: in
// a window on an X server of the test's own (openbox for a window manager), clicked
// with that server's pointer, or without a display. In the sanitizer build the program
// is the sanitizer build's: a use after free or a leak in its teardown is on its
// standard error.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/StoreCodec.h"
#include "platform/store/StoreFiles.h"
#include "runtime/Dynamic.h"
#include "support/files/FileText.h"
#include "support/files/TempFolder.h"
#include "support/process/GameProcess.h"
#include "support/process/OtherGame.h"
#include "support/process/OwnFolderGame.h"
#include "support/process/Processes.h"
#include "support/screen/UnansweredDisplay.h"
#include "support/screen/VirtualScreen.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::store::StoreCodec;
using platform::store::StoreFiles;
using runtime::Dynamic;
using testsupport::fileText;
using testsupport::Patience;
using testsupport::ScreenPoint;
using testsupport::ScreenRect;
using testsupport::VirtualScreen;
using testsupport::waitUntil;

// The game's stage is 427 × 240 game pixels: in a window or a full screen of 1281 ×
// 720 each is 3 × 3 screen pixels, whatever the fit; in one of 854 × 480, 2 × 2.
constexpr int kStageWidth = 427;
constexpr int kFitWidth = 1281, kFitHeight = 720;
// A screen with room for that window and the window manager's frame around it.
constexpr int kRoomyWidth = 1600, kRoomyHeight = 900;
// The three hubs; in each the quit button (actor type 963, 40 × 16) stands at
// (376, 16), so its middle is (396, 24) in game pixels.
constexpr std::int32_t kHubs[] = {49, 174, 241};
constexpr ScreenPoint kQuitButton{396, 24};
// The program as a child process, with a data folder of its own.
class ProgramRun : public testsupport::OwnFolderGame {
 public:
  // Whether the process has its own handler of the signal in place (/proc's SigCgt).
  bool catches(int sig) const {
    std::ifstream in("/proc/" + std::to_string(pid()) + "/status");
    for (std::string line; std::getline(in, line);)
      if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (sig - 1)) & 1;
    return false;
  }
};

// Ended within the deadline with the code, and nothing but what `fits` on standard
// error (or on standard output).
testing::AssertionResult endsAs(ProgramRun& run, int code, const std::function<bool(const std::string&)>& fits) {
  if (!run.waitForEnd()) return testing::AssertionFailure() << "the program did not end";
  std::ostringstream faults;
  if (run.how() != "exit " + std::to_string(code))
    faults << "it ended with " << run.how() << ", not exit " << code << "\n";
  if (!fits(run.errors())) faults << "its standard error:\n" << run.errors() << "\n";
  if (!run.output().empty()) faults << "its standard output:\n" << run.output() << "\n";
  if (faults.str().empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << faults.str();
}

// With exactly `errors` on standard error.
testing::AssertionResult endsWith(ProgramRun& run, int code, const std::string& errors = "") {
  return endsAs(run, code, [&](const std::string& told) { return told == errors; });
}

// With standard error all of the pattern.
testing::AssertionResult endsMatching(ProgramRun& run, int code, const std::string& pattern) {
  return endsAs(run, code, [&](const std::string& told) { return std::regex_match(told, std::regex(pattern)); });
}

// The values of the save as the program reads them; null when there is none or it
// is not a whole save.
runtime::MapRef savedValues(const ProgramRun& run) {
  const StoreFiles::ReadResult r = StoreFiles::read(run.save(), StoreCodec::kMaxBytes);
  if (r.status != StoreFiles::ReadStatus::Ok) return nullptr;
  try {
    return StoreCodec::decode(r.bytes);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// What the data folder holds besides the save (a save's unfinished temporary file).
std::vector<std::string> besideTheSave(const ProgramRun& run) {
  std::vector<std::string> out;
  for (const auto& entry : fs::directory_iterator(run.data()))
    if (entry.path() != run.save()) out.push_back(entry.path().filename().string());
  return out;
}

// A save of a player who plays in a window, or full screen.
runtime::MapRef playerSave(bool fullscreen) { return runtime::makeMap({{"Fullscreen", fullscreen}}); }

// The game's view on the screen: a point in game pixels at its place in a window of a
// whole step of the stage's size.
ScreenPoint onScreen(const ScreenRect& window, ScreenPoint game) {
  const int scale = window.width / kStageWidth;
  return {window.x + game.x * scale, window.y + game.y * scale};
}

bool isButtonRed(const std::array<int, 3>& rgb) { return rgb[0] >= 150 && rgb[1] <= 110 && rgb[2] <= 110; }

// The program in a window on the screen, once a hub runs in it: its quit button is
// drawn, red.
testing::AssertionResult runsAHub(const VirtualScreen& screen, ProgramRun& run, VirtualScreen::WindowId* window) {
  const testsupport::AwaitedWindow shown = screen.awaitWindow(
      run.pid(), "of any size", [](const ScreenRect&) { return true; }, [&] { return run.ended(); });
  if (!shown) return testing::AssertionFailure() << shown.story << " (" << run.how() << "): " << run.errors();
  *window = shown.window;
  const bool drawn =
      waitUntil([&] { return run.ended() || isButtonRed(screen.pixel(onScreen(screen.inside(*window), kQuitButton))); },
                Patience::gameToStart);
  if (!drawn || run.ended())
    return testing::AssertionFailure() << "the hub's quit button never showed (" << run.how() << "): " << run.errors();
  return testing::AssertionSuccess();
}

// One press that comes with the pointer, `rest` after its motion: whether the program
// ended of it. The quit button ends it 100 ms after the press. A press that comes in
// the same frame as the motion was taken at the pointer's place before it, and lost:
// at once after the motion (a touch screen, a tablet) always, 12 ms after it (a quick
// flick, xdotool's "mousemove X Y click 1") whenever no frame runs between the two.
bool onePressEnds(const VirtualScreen& screen, ProgramRun& run, ScreenPoint at, std::chrono::milliseconds rest) {
  screen.click(at, rest);
  return run.waitForEnd(Patience::processToEnd);
}

// The sanitizer build's tests run the sanitizer build's program, whose standard error
// tells of a use after free or a leak; the normal build's run the normal one.
TEST(ProgramOfTheBuild, IsTheOneTheTestsRun) {
  ProgramRun run;
  ASSERT_TRUE(run.start({"--headless", "--scene", "49"}, ""));
  ASSERT_TRUE(waitUntil([&] { return run.ended() || run.catches(SIGTERM); }));
  ASSERT_FALSE(run.ended()) << run.how() << ": " << run.errors();
  const bool sanitized = fileText("/proc/" + std::to_string(run.pid()) + "/maps").find("libasan") != std::string::npos;
#ifdef __SANITIZE_ADDRESS__
  EXPECT_TRUE(sanitized) << testsupport::GameProcess::program();
#else
  EXPECT_FALSE(sanitized) << testsupport::GameProcess::program();
#endif
  ASSERT_TRUE(run.signal(SIGTERM));
  EXPECT_TRUE(endsWith(run, 0));
}

// ---- the quit button ----

class QuitButton : public ::testing::TestWithParam<std::int32_t> {};

// Full screen without a window manager, as the game starts by default; the button
// saves, and the program ends 100 ms later.
TEST_P(QuitButton, EndsTheGameFromTheHub) {
  VirtualScreen screen(kFitWidth, kFitHeight, false);
  ASSERT_TRUE(screen.running()) << screen.error();
  ProgramRun run;
  ASSERT_TRUE(run.start({"--scene", std::to_string(GetParam())}, screen.name()));
  VirtualScreen::WindowId window = 0;
  ASSERT_TRUE(runsAHub(screen, run, &window));
  const ScreenRect inside = screen.inside(window);
  EXPECT_EQ(inside.width, kFitWidth);
  EXPECT_EQ(inside.height, kFitHeight);
  ASSERT_TRUE(onePressEnds(screen, run, onScreen(inside, kQuitButton), 0ms)) << "the press ended nothing";
  EXPECT_TRUE(endsWith(run, 0));
  const runtime::MapRef saved = savedValues(run);
  ASSERT_TRUE(saved) << "no whole save at " << run.save();
  EXPECT_EQ(saved->get("Fullscreen"), Dynamic(true));
  EXPECT_EQ(saved->get("Language"), Dynamic("English"));
  EXPECT_TRUE(besideTheSave(run).empty());
}

INSTANTIATE_TEST_SUITE_P(Hubs, QuitButton, ::testing::ValuesIn(kHubs),
                         [](const ::testing::TestParamInfo<std::int32_t>& info) {
                           return "Scene" + std::to_string(info.param);
                         });

// In a window of its own, framed by a window manager, on a player's save.
TEST(QuitButtonInAWindow, EndsTheGameWithAWindowManager) {
  VirtualScreen screen(kRoomyWidth, kRoomyHeight, true);
  ASSERT_TRUE(screen.running()) << screen.error();
  ProgramRun run;
  run.writeSave(playerSave(false));
  ASSERT_TRUE(run.start({"--scene", "49"}, screen.name()));
  VirtualScreen::WindowId window = 0;
  ASSERT_TRUE(runsAHub(screen, run, &window));
  ASSERT_TRUE(onePressEnds(screen, run, onScreen(screen.inside(window), kQuitButton), 12ms))
      << "the press ended nothing";
  EXPECT_TRUE(endsWith(run, 0));
  const runtime::MapRef saved = savedValues(run);
  ASSERT_TRUE(saved) << "no whole save at " << run.save();
  EXPECT_EQ(saved->get("Fullscreen"), Dynamic(false));
  EXPECT_EQ(saved->get("Language"), Dynamic("English"));
  EXPECT_TRUE(besideTheSave(run).empty());
}

// Without a window manager, a pointer already resting where the quit button comes when
// the hub opens: the window comes under it, is sized and placed, and the pointer never
// moves. On a 1280 x 720 screen, a window of 854 x 480 (2 screen pixels a stage pixel) in
// the middle has its corner at (213, 120), and the button's middle at (1005, 168).
TEST(QuitButtonInAWindow, TakesAPressOfAPointerThatNeverMoved) {
  VirtualScreen screen(1280, 720, false);
  ASSERT_TRUE(screen.running()) << screen.error();
  const ScreenRect expected{213, 120, 854, 480};
  const ScreenPoint button = onScreen(expected, kQuitButton);
  screen.movePointer(button);
  ProgramRun run;
  run.writeSave(playerSave(false));
  ASSERT_TRUE(run.start({"--scene", "49"}, screen.name()));
  const testsupport::AwaitedWindow window = screen.awaitWindow(
      run.pid(), "of 854 x 480 at (213, 120)", [&](const ScreenRect& now) { return now == expected; },
      [&] { return run.ended(); });
  ASSERT_TRUE(window) << window.story << " (" << run.how() << "): " << run.errors();
  ASSERT_TRUE(waitUntil([&] { return run.ended() || isButtonRed(screen.pixel(button)); }, Patience::gameToStart))
      << "the hub's quit button never showed in the window in the middle of the screen";
  ASSERT_FALSE(run.ended()) << run.how() << ": " << run.errors();
  screen.clickHere();
  ASSERT_TRUE(run.waitForEnd(Patience::processToEnd)) << "the press ended nothing";
  EXPECT_TRUE(endsWith(run, 0));
  ASSERT_TRUE(savedValues(run)) << "no whole save at " << run.save();
}

// ---- the window's close ----

// The ways out that save nothing leave the save as the player's earlier run left it.
void expectSaveUntouched(const ProgramRun& run, const std::string& before) {
  EXPECT_EQ(fileText(run.save()), before) << "the save changed";
  EXPECT_TRUE(besideTheSave(run).empty());
}

TEST(CloseButton, OfTheWindowManagerEndsTheGame) {
  VirtualScreen screen(kRoomyWidth, kRoomyHeight, true);
  ASSERT_TRUE(screen.running()) << screen.error();
  ProgramRun run;
  run.writeSave(playerSave(false));
  const std::string before = fileText(run.save());
  ASSERT_TRUE(run.start({"--scene", "49"}, screen.name()));
  VirtualScreen::WindowId window = 0;
  ASSERT_TRUE(runsAHub(screen, run, &window));
  // openbox's close button ends its title bar on the right, a square as high as the
  // bar, whose middle is half the bar's height in from the frame's right edge.
  const ScreenRect frame = screen.frame(window);
  const int bar = screen.inside(window).y - frame.y;
  ASSERT_GT(bar, 0) << "the window has no frame";
  screen.click({frame.x + frame.width - 1 - bar / 2, frame.y + bar / 2});
  EXPECT_TRUE(endsWith(run, 0));
  expectSaveUntouched(run, before);
}

// Without a window manager, as a window manager's close asks it, full screen.
TEST(CloseButton, AskedWithoutAWindowManagerEndsTheGame) {
  VirtualScreen screen(kFitWidth, kFitHeight, false);
  ASSERT_TRUE(screen.running()) << screen.error();
  ProgramRun run;
  run.writeSave(playerSave(true));
  const std::string before = fileText(run.save());
  ASSERT_TRUE(run.start({"--scene", "174"}, screen.name()));
  VirtualScreen::WindowId window = 0;
  ASSERT_TRUE(runsAHub(screen, run, &window));
  screen.askToClose(window);
  EXPECT_TRUE(endsWith(run, 0));
  expectSaveUntouched(run, before);
}

// ---- terminating signals ----

class StopSignal : public ::testing::TestWithParam<int> {};

// At the very start, long before the first frame, the signal ends the program at once,
// with nothing half done: no frame, so no screenshot of one, and the save as it was.
TEST_P(StopSignal, AtTheStartEndsTheGameAtOnce) {
  ProgramRun run;
  run.writeSave(playerSave(true));
  const std::string before = fileText(run.save());
  const fs::path shot = run.folder() / "last.png";
  ASSERT_TRUE(run.start({"--headless", "--scene", "49", "--screenshot", shot.string()}, ""));
  // Held still the moment it answers the signals, the signal waiting for it to go on.
  ASSERT_TRUE(waitUntil([&] { return run.ended() || (run.catches(SIGTERM) && run.catches(GetParam())); }));
  ASSERT_FALSE(run.ended()) << run.how() << ": " << run.errors();
  ASSERT_TRUE(run.signal(SIGSTOP));
  ASSERT_TRUE(run.signal(GetParam()));
  ASSERT_TRUE(run.signal(SIGCONT));
  EXPECT_TRUE(endsWith(run, 0));
  EXPECT_FALSE(fs::exists(shot)) << "a frame ran after the signal";
  expectSaveUntouched(run, before);
}

// In the game's loop, the frame under way ends, then the program takes itself down.
TEST_P(StopSignal, InAWindowEndsTheGameAfterItsFrame) {
  VirtualScreen screen(kFitWidth, kFitHeight, false);
  ASSERT_TRUE(screen.running()) << screen.error();
  ProgramRun run;
  run.writeSave(playerSave(true));
  const std::string before = fileText(run.save());
  ASSERT_TRUE(run.start({"--scene", "241"}, screen.name()));
  VirtualScreen::WindowId window = 0;
  ASSERT_TRUE(runsAHub(screen, run, &window));
  ASSERT_TRUE(run.signal(GetParam()));
  EXPECT_TRUE(endsWith(run, 0));
  expectSaveUntouched(run, before);
}

// A long start: the start-up reads a save of 300,000 values in a frame of its own, which
// takes a good part of a second. A signal that comes as it opens the save ends the
// program at once, as before the first frame: no frame ends after it, so no screenshot
// is written at the end.
TEST_P(StopSignal, DuringALongStartEndsTheGameAtOnce) {
  VirtualScreen screen(kFitWidth, kFitHeight, false);
  ASSERT_TRUE(screen.running()) << screen.error();
  ProgramRun run;
  runtime::MapRef values = playerSave(true);
  values->set("First_Time_Playing", false);
  for (int i = 0; i < 300000; ++i) values->set("note" + std::to_string(i), i);
  run.writeSave(values);
  const std::string before = fileText(run.save());
  // The program opens its save once, to read it.
  const int opened = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  ASSERT_GE(opened, 0);
  ASSERT_GE(inotify_add_watch(opened, run.save().c_str(), IN_OPEN), 0);
  const fs::path shot = run.folder() / "last.png";
  ASSERT_TRUE(run.start({"--screenshot", shot.string()}, screen.name()));
  pollfd reading{opened, POLLIN, 0};
  ASSERT_TRUE(waitUntil([&] { return run.ended() || poll(&reading, 1, 0) > 0; }, Patience::gameToStart));
  close(opened);
  ASSERT_FALSE(run.ended()) << run.how() << ": " << run.errors();
  ASSERT_TRUE(run.signal(GetParam()));
  EXPECT_TRUE(endsWith(run, 0));
  EXPECT_FALSE(fs::exists(shot)) << "a frame ended after the signal";
  expectSaveUntouched(run, before);
}

// SIGQUIT is Ctrl+\ in the terminal the game was started from: a way out as Ctrl+C is.
INSTANTIATE_TEST_SUITE_P(Signals, StopSignal, ::testing::Values(SIGTERM, SIGINT, SIGQUIT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                           switch (info.param) {
                             case SIGTERM: return std::string("Term");
                             case SIGINT: return std::string("Int");
                             case SIGQUIT: return std::string("Quit");
                             default: return std::string("Hup");
                           }
                         });

// A pipe that nobody reads any more (standard error into a pager that was left) ends
// nothing: the game plays on after SIGPIPE, which it takes before the SIGTERM sent after
// it, and that ends it as ever.
TEST(PipeSignal, LeavesTheGamePlaying) {
  ProgramRun run;
  ASSERT_TRUE(run.start({"--headless", "--scene", "49"}, ""));
  ASSERT_TRUE(waitUntil([&] { return run.ended() || run.catches(SIGTERM); }));
  ASSERT_FALSE(run.ended()) << run.how() << ": " << run.errors();
  ASSERT_TRUE(run.signal(SIGPIPE));
  ASSERT_TRUE(run.signal(SIGTERM));
  EXPECT_TRUE(endsWith(run, 0));
}

// ---- the X server fails the game ----

// What the desktop or the server does to the game under way.
enum class Fault { WindowDestroyed, ConnectionCut, ServerEnded };

struct FaultCase {
  Fault fault;
  bool windowManager;
  const char* name;
};

// The window destroyed by another program: the server refuses the game's next request
// on it, the frame ends and the program takes itself down in order, with code 3. The
// game's connection cut (xkill) or the server gone: no request can be made any more,
// the teardown's neither, and the process ends at once with code 4. Either way
// standard error says so, and the save stays as the player's earlier run left it.
constexpr int kRefusedCode = 3, kLostCode = 4;

class XServerFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(XServerFault, EndsTheGameWithItsCodeAndTheSaveWhole) {
  const FaultCase c = GetParam();
  // Full screen without a window manager, as the game starts by default; in a window
  // with one, on a player's save.
  VirtualScreen screen(c.windowManager ? kRoomyWidth : kFitWidth, c.windowManager ? kRoomyHeight : kFitHeight,
                       c.windowManager);
  ASSERT_TRUE(screen.running()) << screen.error();
  ProgramRun run;
  run.writeSave(playerSave(!c.windowManager));
  const std::string before = fileText(run.save());
  ASSERT_TRUE(run.start({"--scene", "49"}, screen.name()));
  VirtualScreen::WindowId window = 0;
  ASSERT_TRUE(runsAHub(screen, run, &window));
  const std::string display = screen.name();
  switch (c.fault) {
    case Fault::WindowDestroyed: screen.destroy(window); break;
    case Fault::ConnectionCut: screen.killClientOf(window); break;
    case Fault::ServerEnded: screen.endServer(SIGTERM); break;
  }
  if (c.fault == Fault::WindowDestroyed)
    EXPECT_TRUE(endsMatching(run, kRefusedCode,
                             "The X server refused the game's request [0-9]+\\.[0-9]+: [^\n]+\\. The game ends\\.\n"));
  else
    EXPECT_TRUE(endsWith(run, kLostCode, "The connection to the X server " + display + " was lost. The game ends.\n"));
  expectSaveUntouched(run, before);
}

INSTANTIATE_TEST_SUITE_P(Faults, XServerFault,
                         ::testing::Values(FaultCase{Fault::WindowDestroyed, false, "WindowDestroyed"},
                                           FaultCase{Fault::WindowDestroyed, true, "WindowDestroyedManaged"},
                                           FaultCase{Fault::ConnectionCut, false, "ConnectionCut"},
                                           FaultCase{Fault::ConnectionCut, true, "ConnectionCutManaged"},
                                           FaultCase{Fault::ServerEnded, false, "ServerEnded"},
                                           FaultCase{Fault::ServerEnded, true, "ServerEndedManaged"}),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// ---- the server ends during the start ----

// The X server ends at some moment of the start (the game's connection made, its window
// and its GL context being made, the first pictures), step after step over the start's
// first part, by SIGKILL or SIGTERM: the game ends as on any lost connection, at once
// with its 4 and the line that says so, or, where the server ended before the game
// reached it, as a start on a display that does not answer, with 255 and its line. Never
// by a fault (the GL driver reads answers that never came), and with no core image
// though the core limit allows one; the save as the player's earlier run left it. The
// times of a case run one after another, each on a server of its own.
//
// Thirty steps of 10 ms, the start's first 300 ms: on an idle machine the normal build's
// window is made 150 ms into it and shows at 170 ms. The sanitizer build's start takes
// three times as long, and its steps are three times as long.
#ifdef __SANITIZE_ADDRESS__
constexpr int kStartStep = 30;
#else
constexpr int kStartStep = 10;
#endif

struct StartCut {
  int signal;
  bool windowManager;
  // The first of the case's ten steps.
  int fromStep;
  const char* name;
};

void PrintTo(const StartCut& c, std::ostream* os) { *os << c.name; }

class ServerEndsDuringTheStart : public ::testing::TestWithParam<StartCut> {};

TEST_P(ServerEndsDuringTheStart, EndsTheGameAsALostConnectionWithoutACore) {
  const StartCut c = GetParam();
  int taken = 0;
  for (int step = c.fromStep; step < c.fromStep + 10; ++step) {
    const int at = step * kStartStep;
    SCOPED_TRACE("the server ended " + std::to_string(at) + " ms into the start");
    VirtualScreen screen(c.windowManager ? kRoomyWidth : kFitWidth, c.windowManager ? kRoomyHeight : kFitHeight,
                         c.windowManager, 24, testsupport::DisplayNumber::Far);
    ASSERT_TRUE(screen.running()) << screen.error();
    const std::string display = screen.name();
    ProgramRun run;
    run.writeSave(playerSave(!c.windowManager));
    const std::string before = fileText(run.save());
    ASSERT_TRUE(
        run.start({.arguments = {"--scene", "49"}, .display = display, .folder = run.folder(), .coreImages = true}));
    // When the fault comes, not a wait: the start goes on meanwhile. The display's number
    // stays the test's, so that a start that comes to it later finds nobody there, and
    // not another test's server.
    std::this_thread::sleep_until(std::chrono::steady_clock::now() + std::chrono::milliseconds(at));
    const testsupport::EndedServer ended(screen, c.signal);
    // Another test's server took the number at once, where the game may come to it: the
    // time is tried again.
    if (!ended.held() && ++taken <= 3) {
      --step;
      continue;
    }
    ASSERT_TRUE(ended.held()) << "other servers took " << display << " each time";
    ASSERT_TRUE(run.waitForEnd()) << "the game did not end";
    const int status = run.status().value_or(0);
    EXPECT_FALSE(WIFSIGNALED(status)) << run.how() << ": " << run.errors();
    EXPECT_FALSE(WIFSIGNALED(status) && WCOREDUMP(status)) << "it left a core image";
    for (const auto& entry : fs::directory_iterator(run.folder()))
      EXPECT_NE(entry.path().filename().string().rfind("core", 0), 0u) << "its folder holds " << entry.path();
    const std::string lost = "The connection to the X server " + display + " was lost. The game ends.\n";
    const std::string unanswered =
        "Error: Could not open the game's window: no X server answers on DISPLAY=" + display + "\n";
    if (run.how() == "exit 255") EXPECT_EQ(run.errors(), unanswered);
    else EXPECT_TRUE(endsWith(run, kLostCode, lost));
    expectSaveUntouched(run, before);
  }
}

// Three cases of ten steps for each signal, with and without a window manager, that run
// beside each other.
std::vector<StartCut> startCuts() {
  static const char* const names[] = {"KillFromStep0",        "KillFromStep10",        "KillFromStep20",
                                      "TermFromStep0",        "TermFromStep10",        "TermFromStep20",
                                      "KillFromStep0Managed", "KillFromStep10Managed", "KillFromStep20Managed",
                                      "TermFromStep0Managed", "TermFromStep10Managed", "TermFromStep20Managed"};
  std::vector<StartCut> cuts;
  for (bool managed : {false, true})
    for (int sig : {SIGKILL, SIGTERM})
      for (int from : {0, 10, 20}) cuts.push_back({sig, managed, from, names[cuts.size()]});
  return cuts;
}

INSTANTIATE_TEST_SUITE_P(Times, ServerEndsDuringTheStart, ::testing::ValuesIn(startCuts()),
                         [](const ::testing::TestParamInfo<StartCut>& info) { return std::string(info.param.name); });

// ---- the end of --frames ----

TEST(FrameCount, EndsAHeadlessRun) {
  ProgramRun run;
  run.writeSave(playerSave(true));
  const std::string before = fileText(run.save());
  ASSERT_TRUE(run.start({"--headless", "--scene", "49", "--frames", "60"}, ""));
  EXPECT_TRUE(endsWith(run, 0));
  expectSaveUntouched(run, before);
}

TEST(FrameCount, EndsARunInAWindow) {
  VirtualScreen screen(kFitWidth, kFitHeight, false);
  ASSERT_TRUE(screen.running()) << screen.error();
  ProgramRun run;
  run.writeSave(playerSave(true));
  const std::string before = fileText(run.save());
  ASSERT_TRUE(run.start({"--scene", "49", "--frames", "60"}, screen.name()));
  EXPECT_TRUE(endsWith(run, 0));
  expectSaveUntouched(run, before);
}

// A desktop session starts its window manager and the programs it opens together: a
// manager that takes the game's window while its own start is under way frames it
// after the window system has asked for the keyboard's focus, which the server then
// refuses. The game plays its frames all the same, start after start.
class StartedWithTheWindowManager : public ::testing::TestWithParam<testsupport::WindowManager> {};

TEST_P(StartedWithTheWindowManager, PlaysItsFrames) {
  for (int start = 0; start < 3; ++start) {
    VirtualScreen screen(kRoomyWidth, kRoomyHeight, testsupport::WindowManager::NoManager);
    ASSERT_TRUE(screen.running()) << screen.error();
    ProgramRun run;
    run.writeSave(playerSave(false));
    ASSERT_TRUE(screen.startWindowManagerAlong(GetParam())) << screen.error();
    ASSERT_TRUE(run.start({"--scene", "49", "--frames", "60"}, screen.name()));
    EXPECT_TRUE(endsWith(run, 0)) << "start " << start + 1 << " of 3";
  }
}

INSTANTIATE_TEST_SUITE_P(Managers, StartedWithTheWindowManager,
                         ::testing::Values(testsupport::WindowManager::Fluxbox, testsupport::WindowManager::Openbox),
                         [](const ::testing::TestParamInfo<testsupport::WindowManager>& info) {
                           return testsupport::nameOf(info.param);
                         });

// ---- the error box ----

// A scene the game lacks is told once, by the run's error, and nothing is saved.
TEST(AskedScene, ThatTheGameLacksIsToldOnce) {
  ProgramRun run;
  ASSERT_TRUE(run.start({"--headless", "--scene", "17"}, ""));
  EXPECT_TRUE(endsWith(run, 255, "Error: --scene 17: the game has no scene 17\n"));
  EXPECT_FALSE(fs::exists(run.save()));
}

// The program's "Error" box, once it shows, closed with its one button, OK, which
// sits in the middle of its width, 28 pixels above its bottom edge.
testing::AssertionResult closeTheErrorBox(const VirtualScreen& screen, ProgramRun& run) {
  VirtualScreen::WindowId box = 0;
  if (!waitUntil([&] { return run.ended() || (box = screen.windowTitled("Error")) != 0; }, Patience::gameToStart) ||
      run.ended())
    return testing::AssertionFailure() << "no box (" << run.how() << "): " << run.errors();
  const ScreenRect inside = screen.inside(box);
  screen.click({inside.x + inside.width / 2, inside.y + inside.height - 28});
  return testing::AssertionSuccess();
}

// The box's OK button ends the run with the error path's -1, in order all the same.
TEST(ErrorBoxClosed, EndsTheRunWithTheErrorCode) {
  VirtualScreen screen(kFitWidth, kFitHeight, false);
  ASSERT_TRUE(screen.running()) << screen.error();
  ProgramRun run;
  ASSERT_TRUE(run.start({"--scene", "999999"}, screen.name()));
  ASSERT_TRUE(closeTheErrorBox(screen, run));
  EXPECT_TRUE(endsWith(run, 255, "Error: --scene 999999: the game has no scene 999999\n"));
  EXPECT_FALSE(fs::exists(run.save()));
}

// With the box up, the game waits for it to be closed; what else can end it then. The
// box's own connection cut (xkill of the box) closes the box as its button does: -1,
// and nothing said of a lost connection, which was not the game's. The game's connection
// cut (xkill of its window) or the server gone: the game ends at once with its 4, said
// once, and the box goes with it. A signal that ends the game ends it then as that
// signal does, with no code of its own, and leaves no core image, though the core limit
// allows one (SIGQUIT's own action would leave one).
enum class BoxFault { BoxCut, GameCut, ServerEnded, Signal };

struct BoxFaultCase {
  BoxFault fault;
  bool windowManager;
  const char* name;
  int signal = 0;
};

void PrintTo(const BoxFaultCase& c, std::ostream* os) { *os << c.name; }

// Ended by the signal, without a core image: none in its wait status, nor as a file in
// its working folder (where the kernel's pattern most often puts one); with exactly
// `errors` on standard error.
testing::AssertionResult endsKilledBy(ProgramRun& run, int sig, const std::string& errors) {
  if (!run.waitForEnd()) return testing::AssertionFailure() << "the program did not end";
  std::ostringstream faults;
  const int status = run.status().value_or(0);
  if (!WIFSIGNALED(status) || WTERMSIG(status) != sig)
    faults << "it ended with " << run.how() << ", not signal " << sig << "\n";
  if (WIFSIGNALED(status) && WCOREDUMP(status)) faults << "it left a core image\n";
  for (const auto& entry : fs::directory_iterator(run.folder()))
    if (entry.path().filename().string().rfind("core", 0) == 0) faults << "its folder holds " << entry.path() << "\n";
  if (run.errors() != errors) faults << "its standard error:\n" << run.errors() << "\n";
  if (faults.str().empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << faults.str();
}

class ErrorBoxUp : public ::testing::TestWithParam<BoxFaultCase> {};

TEST_P(ErrorBoxUp, EndsAsTheFaultSays) {
  const BoxFaultCase c = GetParam();
  VirtualScreen screen(kFitWidth, kFitHeight, c.windowManager);
  ASSERT_TRUE(screen.running()) << screen.error();
  ProgramRun run;
  ASSERT_TRUE(run.start(
      {.arguments = {"--scene", "999999"}, .display = screen.name(), .folder = run.folder(), .coreImages = true}));
  VirtualScreen::WindowId box = 0;
  ASSERT_TRUE(
      waitUntil([&] { return run.ended() || (box = screen.windowTitled("Error")) != 0; }, Patience::gameToStart) &&
      !run.ended())
      << "no box (" << run.how() << "): " << run.errors();
  // The box shows from processes of its own, which are to go with it.
  testsupport::BoxProcesses boxProcesses;
  ASSERT_TRUE(waitUntil([&] { return run.ended() || (boxProcesses = testsupport::boxProcessesOf(run.pid())); },
                        Patience::anything) &&
              !run.ended())
      << "no process of the box (" << run.how() << "): " << run.errors();
  const std::string display = screen.name();
  const std::string told = "Error: --scene 999999: the game has no scene 999999\n";
  switch (c.fault) {
    case BoxFault::BoxCut: screen.killClientOf(box); break;
    // Its window has not shown yet: the error came before its first frame.
    case BoxFault::GameCut: {
      const VirtualScreen::WindowId game = screen.windowMadeBy(run.pid());
      ASSERT_NE(game, 0u) << "the game made no window";
      screen.killClientOf(game);
      break;
    }
    case BoxFault::ServerEnded: screen.endServer(SIGTERM); break;
    case BoxFault::Signal: ASSERT_TRUE(run.signal(c.signal)); break;
  }
  if (c.fault == BoxFault::BoxCut) EXPECT_TRUE(endsWith(run, 255, told));
  else if (c.fault == BoxFault::Signal) EXPECT_TRUE(endsKilledBy(run, c.signal, told));
  else
    EXPECT_TRUE(
        endsWith(run, kLostCode, told + "The connection to the X server " + display + " was lost. The game ends.\n"));
  EXPECT_TRUE(testsupport::goneWithin(boxProcesses, Patience::processToEnd))
      << "the box's processes " << boxProcesses.box << " and " << boxProcesses.drawing << " stayed";
}

INSTANTIATE_TEST_SUITE_P(Faults, ErrorBoxUp,
                         ::testing::Values(BoxFaultCase{BoxFault::BoxCut, false, "BoxCut"},
                                           BoxFaultCase{BoxFault::BoxCut, true, "BoxCutManaged"},
                                           BoxFaultCase{BoxFault::GameCut, false, "GameCut"},
                                           BoxFaultCase{BoxFault::GameCut, true, "GameCutManaged"},
                                           BoxFaultCase{BoxFault::ServerEnded, false, "ServerEnded"},
                                           BoxFaultCase{BoxFault::ServerEnded, true, "ServerEndedManaged"},
                                           BoxFaultCase{BoxFault::Signal, false, "Term", SIGTERM},
                                           BoxFaultCase{BoxFault::Signal, false, "Int", SIGINT},
                                           BoxFaultCase{BoxFault::Signal, false, "Quit", SIGQUIT},
                                           BoxFaultCase{BoxFault::Signal, true, "QuitManaged", SIGQUIT},
                                           BoxFaultCase{BoxFault::Signal, false, "Hup", SIGHUP}),
                         [](const ::testing::TestParamInfo<BoxFaultCase>& info) {
                           return std::string(info.param.name);
                         });

// The box stands in the middle of the screen's work area (the screen less the desktop's
// panels), frame and all, never wider than it, its text wrapped to fit: started on a
// scene it lacks, or from a game folder whose long path its error names, in a window or
// full screen, with a window manager and a panel of 48 rows at the top or without one.
struct BoxPlaceCase {
  int width, height;
  bool windowManager, fullScreen, longPath;
  const char* name;
};

void PrintTo(const BoxPlaceCase& c, std::ostream* os) { *os << c.name; }

class ErrorBoxPlace : public ::testing::TestWithParam<BoxPlaceCase> {};

TEST_P(ErrorBoxPlace, StandsInTheMiddleOfTheWorkAreaNoWiderThanIt) {
  const BoxPlaceCase c = GetParam();
  VirtualScreen screen(c.width, c.height, c.windowManager);
  ASSERT_TRUE(screen.running()) << screen.error();
  ScreenRect area{0, 0, c.width, c.height};
  if (c.windowManager) {
    ASSERT_TRUE(screen.addPanel(48));
    area = {0, 48, c.width, c.height - 48};
  }
  ProgramRun run;
  run.writeSave(playerSave(c.fullScreen));
  // A copy of the game's folder deep in the test's, without its assets: the start's
  // error names that folder twice.
  fs::path game = run.folder();
  for (const char* folder : {"a-folder-with-a-rather-long-name-of-its-own", "and-another-one-below-it",
                             "and-a-third-one-that-makes-it-long", "releases", "version-1.0.0", "linux-x86_64",
                             "for-the-players-own-computer", "unpacked-from-the-archive-as-it-came"})
    game /= folder;
  if (c.longPath) {
    fs::create_directories(game / "manifest");
    fs::copy_file(fs::path(SKV_GAME_DIR) / "manifest/default.json", game / "manifest/default.json");
  }
  ASSERT_TRUE(run.GameProcess::start(
      {.arguments = c.longPath ? std::vector<std::string>{} : std::vector<std::string>{"--scene", "999999"},
       .data = run.data(),
       .display = screen.name(),
       .folder = c.longPath ? game : fs::path(),
       .errors = run.folder() / "err.txt"}));
  VirtualScreen::WindowId box = 0;
  ASSERT_TRUE(
      waitUntil([&] { return run.ended() || (box = screen.windowTitled("Error")) != 0; }, Patience::gameToStart) &&
      !run.ended())
      << "no box (" << run.how() << "): " << run.errors();
  // Wider than the widest screen in one line of the box's letters, 7 pixels each.
  if (c.longPath) ASSERT_GT(run.errors().size(), 1920u / 7) << run.errors();
  // The window manager's placement, once it has framed the box.
  ScreenRect frame;
  EXPECT_TRUE(screen.awaitFrame(box, frame));
  const ScreenRect inside = screen.inside(box);
  SCOPED_TRACE("the box " + text(inside) + ", framed " + text(frame) + ", in " + text(area));
  // Its middle within 2 pixels of the area's.
  EXPECT_LE(std::abs(2 * frame.x + frame.width - (2 * area.x + area.width)), 4);
  EXPECT_LE(std::abs(2 * frame.y + frame.height - (2 * area.y + area.height)), 4);
  EXPECT_GE(frame.x, area.x) << text(frame);
  EXPECT_LE(frame.x + frame.width, area.x + area.width) << text(frame);
  EXPECT_GE(frame.y, area.y) << text(frame);
  EXPECT_LE(frame.y + frame.height, area.y + area.height) << text(frame);
  ASSERT_TRUE(closeTheErrorBox(screen, run));
  EXPECT_TRUE(run.waitForEnd());
  EXPECT_EQ(run.how(), "exit 255");
}

INSTANTIATE_TEST_SUITE_P(Screens, ErrorBoxPlace,
                         ::testing::Values(BoxPlaceCase{1920, 1080, false, false, false, "Wide"},
                                           BoxPlaceCase{1920, 1080, true, true, false, "WideFullScreenManaged"},
                                           BoxPlaceCase{1920, 1080, true, false, true, "WideLongPathManaged"},
                                           BoxPlaceCase{1280, 720, false, false, true, "SmallLongPath"},
                                           BoxPlaceCase{1280, 800, true, false, false, "SixteenTenManaged"},
                                           BoxPlaceCase{1024, 768, false, true, true, "FourThreeFullScreenLongPath"},
                                           BoxPlaceCase{1024, 768, true, false, true, "FourThreeLongPathManaged"}),
                         [](const ::testing::TestParamInfo<BoxPlaceCase>& info) {
                           return std::string(info.param.name);
                         });

// A keyboard player closes the box, with a window manager or without, the pointer resting
// away from it: Return, Escape and Space each end the run with the error path's -1.
// Without a window manager nobody gives the box the keyboard: the server's keys go to
// the window under the pointer, and, once a game window that had them has closed on that
// server, to no window at all.
struct BoxKeyCase {
  const char* key;
  bool windowManager, earlierGame;
  const char* name;
};

void PrintTo(const BoxKeyCase& c, std::ostream* os) { *os << c.name; }

class ErrorBoxKeys : public ::testing::TestWithParam<BoxKeyCase> {};

TEST_P(ErrorBoxKeys, CloseTheBoxWithThePointerAwayFromIt) {
  const BoxKeyCase c = GetParam();
  const testsupport::WindowPatience patience;
  VirtualScreen screen(kFitWidth, kFitHeight, c.windowManager);
  ASSERT_TRUE(screen.running()) << screen.error();
  // In the corner, where no window stands: the box comes up in the middle, where the
  // server starts its pointer.
  screen.movePointer({0, 0});
  if (c.earlierGame) {
    ProgramRun earlier;
    ASSERT_TRUE(earlier.start({"--scene", "49"}, screen.name()));
    VirtualScreen::WindowId window = 0;
    ASSERT_TRUE(runsAHub(screen, earlier, &window));
    screen.askToClose(window);
    ASSERT_TRUE(endsWith(earlier, 0));
  }
  ProgramRun run;
  ASSERT_TRUE(run.start({"--scene", "999999"}, screen.name()));
  VirtualScreen::WindowId box = 0;
  ASSERT_TRUE(waitUntil([&] { return run.ended() || (box = screen.windowTitled("Error")) != 0; }, patience.toShow) &&
              !run.ended())
      << "no box (" << run.how() << "): " << run.errors();
  EXPECT_TRUE(waitUntil([&] { return screen.keyboardFocus() == box; }, patience.toSettle))
      << "the box never took the keyboard; it went to " << screen.keyboardFocus();
  screen.tap(c.key, 50ms);
  ASSERT_TRUE(run.waitForEnd(patience.toSettle)) << c.key << " left the box up";
  EXPECT_TRUE(endsAs(run, 255, [](const std::string& told) {
    return told.ends_with("Error: --scene 999999: the game has no scene 999999\n");
  }));
}

INSTANTIATE_TEST_SUITE_P(Keys, ErrorBoxKeys,
                         ::testing::Values(BoxKeyCase{"Return", false, false, "Return"},
                                           BoxKeyCase{"Escape", false, false, "Escape"},
                                           BoxKeyCase{"space", false, false, "Space"},
                                           BoxKeyCase{"Return", false, true, "ReturnAfterAGame"},
                                           BoxKeyCase{"Escape", false, true, "EscapeAfterAGame"},
                                           BoxKeyCase{"space", false, true, "SpaceAfterAGame"},
                                           BoxKeyCase{"Return", true, false, "ReturnManaged"},
                                           BoxKeyCase{"Escape", true, true, "EscapeAfterAGameManaged"},
                                           BoxKeyCase{"space", true, false, "SpaceManaged"}),
                         [](const ::testing::TestParamInfo<BoxKeyCase>& info) { return std::string(info.param.name); });

// ---- no window to play in ----

// Without a display, or on one whose GL cannot draw the game, nobody would see the
// game run: the start ends with the error path's -1, saying why.
//
// So it does when there is no display (DISPLAY not set, or empty, or a value that names
// none), when the one named does not answer, which leaves SDL on a video driver of its
// own that shows nothing, when its server refuses the game (it asks for an authorization
// that XAUTHORITY does not name), when its server has as many clients as it takes, and
// when it has no screen of the number named: within a start's patience, naming the
// display, once, each as what it is, and before it takes its data folder, so that
// another start on it still saves. No box is tried where none can show: a refusal is
// told once, by the server's own line (Xlib's) and the game's, also where the game can
// start no process to ask the server again (a limit on its user's processes: it has two
// threads by then). A DISPLAY from outside is told within bounds, its control bytes
// written out. The test holds the folder meanwhile: a start that came to it would say
// that it is another's. The session's runtime folder is one of the test's own, where no
// Wayland display is, or, where none is set, nothing is said of Wayland, which the game
// did not ask for; so is the machine's own display device (/dev/dri) where it has one.
enum class Unseen {
  NoneNamed,
  Empty,
  NamesNone,
  XServerStopped,
  XNobodyListens,
  XServerRefuses,
  XServerFull,
  XNoSuchScreen,
  WaylandNobodyListens
};

struct UnseenCase {
  Unseen display;
  const char* name;
  bool runtimeFolder = true;
  // NamesNone: DISPLAY's value, and how the game is to quote it.
  std::string value{};
  std::string quoted{};
  bool windowManager = false;
  // The most processes and threads the game's user may have; 0 for no bound.
  int processLimit = 0;
};

void PrintTo(const UnseenCase& c, std::ostream* os) { *os << c.name; }

class NoDisplayToSeeTheGameOn : public ::testing::TestWithParam<UnseenCase> {};

// What the game says of a DISPLAY that names no display, of its value as quoted.
std::string namesNoDisplay(const std::string& quoted) {
  return "DISPLAY is " + quoted + ", which names no display (one is named as :0, or host:0.1)";
}

TEST_P(NoDisplayToSeeTheGameOn, TheStartSaysWhyBeforeItTakesTheFolder) {
  using testsupport::UnansweredXDisplay;
  const UnseenCase& c = GetParam();
  std::optional<UnansweredXDisplay> x11;
  std::optional<testsupport::RefusingXDisplay> refusing;
  std::optional<VirtualScreen> screen;
  std::optional<testsupport::UnansweredWaylandDisplay> wayland;
  testsupport::TempFolder runtimeFolder;
  testsupport::GameStart start{
      .environment = {"XDG_RUNTIME_DIR=" + (c.runtimeFolder ? runtimeFolder.path.string() : "")},
      .processLimit = c.processLimit};
  std::string why;
  // What the server says of a refusal, before the game's line: once.
  std::string before;
  switch (c.display) {
    case Unseen::NoneNamed: why = "no display to show a window on (DISPLAY is not set)"; break;
    case Unseen::Empty:
      start.environment.push_back("DISPLAY=");
      why = "no display to show a window on (DISPLAY is empty)";
      break;
    case Unseen::NamesNone:
      start.display = c.value;
      why = namesNoDisplay(c.quoted);
      break;
    case Unseen::XServerStopped:
    case Unseen::XNobodyListens:
      x11.emplace(c.display == Unseen::XServerStopped ? UnansweredXDisplay::Shape::ServerStopped
                                                      : UnansweredXDisplay::Shape::NobodyListens);
      ASSERT_TRUE(x11->ready()) << x11->error();
      start.display = x11->name();
      why = "no X server answers on DISPLAY=" + x11->name();
      break;
    case Unseen::XServerRefuses:
      refusing.emplace();
      ASSERT_TRUE(refusing->ready()) << refusing->error();
      start.display = refusing->name();
      start.environment.push_back("XAUTHORITY=" + refusing->noAuthority());
      before = "Authorization required, but no authorization protocol specified\n\n";
      why = "the X server on DISPLAY=" + refusing->name() +
            " refused the game's connection; start the game as the user whose desktop it is, or with XAUTHORITY "
            "naming that user's authority file";
      break;
    case Unseen::XServerFull:
      screen.emplace(64, 64, c.windowManager, 24, testsupport::DisplayNumber::First,
                     std::vector<std::string>{"-maxclients", "64"});
      ASSERT_TRUE(screen->running()) << screen->error();
      ASSERT_GT(screen->fillWithClients(), 0);
      start.display = screen->name();
      before = "Maximum number of clients reached\n";
      why = "the X server on DISPLAY=" + screen->name() +
            " has no room for another program: it has as many clients as it takes; close some of the programs on "
            "that display, then start the game again";
      break;
    case Unseen::XNoSuchScreen:
      screen.emplace(64, 64, c.windowManager);
      ASSERT_TRUE(screen->running()) << screen->error();
      start.display = screen->name() + ".3";
      why = "the X server on DISPLAY=" + screen->name() + ".3 has no screen 3";
      break;
    case Unseen::WaylandNobodyListens:
      wayland.emplace();
      ASSERT_TRUE(wayland->ready());
      start.environment = {"WAYLAND_DISPLAY=" + wayland->name(), "XDG_RUNTIME_DIR=" + wayland->runtimeFolder()};
      why = "no Wayland compositor answers on WAYLAND_DISPLAY=" + wayland->name();
      break;
  }
  testsupport::TempFolder noDevice;
  if (fs::exists("/dev/dri")) {
    ASSERT_TRUE(testsupport::GameProcess::bindsWork()) << "no mount namespace to hide /dev/dri in";
    start.binds = {{noDevice.path, "/dev/dri"}};
  }
  ProgramRun run;
  const testsupport::OtherGame other(run.data());
  ASSERT_TRUE(other.holds());
  ASSERT_TRUE(run.start(start));
  ASSERT_TRUE(run.waitForEnd(testsupport::WindowPatience{}.toShow)) << "it still runs, unseen (" << run.errors() << ")";
  EXPECT_TRUE(endsWith(run, 255, before + "Error: Could not open the game's window: " + why + "\n"));
  EXPECT_TRUE(fs::is_empty(run.data()));
}

// Values of DISPLAY that name no display, and, past the first 120 bytes, one told by
// those and its length.
const std::string kLongValue = std::string(3000, 'a');
const std::string kLongTold = '"' + std::string(120, 'a') + "\"... (3000 bytes)";
constexpr int kTwoThreads = 2;

INSTANTIATE_TEST_SUITE_P(
    Displays, NoDisplayToSeeTheGameOn,
    ::testing::Values(
        UnseenCase{Unseen::NoneNamed, "NoneNamed"}, UnseenCase{Unseen::Empty, "Empty"},
        UnseenCase{Unseen::NamesNone, "AColonAlone", true, ":", R"(":")"},
        UnseenCase{Unseen::NamesNone, "LettersForTheNumber", true, ":abc", R"(":abc")"},
        UnseenCase{Unseen::NamesNone, "LettersForTheScreen", true, ":1.x", R"(":1.x")"},
        UnseenCase{Unseen::NamesNone, "AHostWithoutANumber", true, "host:", R"("host:")"},
        UnseenCase{Unseen::NamesNone, "ANegativeNumber", true, ":-1", R"(":-1")"},
        UnseenCase{Unseen::NamesNone, "ADotWithoutAScreen", true, ":0.", R"(":0.")"},
        UnseenCase{Unseen::NamesNone, "ControlBytesAndQuotes", true, ":\x1b[2J\"\\\n", R"(":\x1B[2J\"\\\x0A")"},
        UnseenCase{Unseen::NamesNone, "VeryLong", true, kLongValue, kLongTold},
        UnseenCase{Unseen::XServerStopped, "XServerStopped"},
        UnseenCase{Unseen::XServerStopped, "XServerStoppedWithoutARuntimeFolder", false},
        UnseenCase{Unseen::XNobodyListens, "XSocketNobodyListensOn"},
        UnseenCase{Unseen::XServerRefuses, "XServerRefuses"},
        UnseenCase{Unseen::XServerRefuses, "XServerRefusesWithoutARuntimeFolder", false},
        UnseenCase{.display = Unseen::XServerRefuses,
                   .name = "XServerRefusesWhereNoProcessCanStart",
                   .processLimit = kTwoThreads},
        UnseenCase{Unseen::XServerFull, "XServerFull"},
        UnseenCase{.display = Unseen::XServerFull, .name = "XServerFullWithAWindowManager", .windowManager = true},
        UnseenCase{
            .display = Unseen::XServerFull, .name = "XServerFullWhereNoProcessCanStart", .processLimit = kTwoThreads},
        UnseenCase{Unseen::XNoSuchScreen, "XServerWithoutTheScreenNamed"},
        UnseenCase{Unseen::WaylandNobodyListens, "WaylandSocketNobodyListensOn"}),
    [](const ::testing::TestParamInfo<UnseenCase>& info) { return std::string(info.param.name); });

TEST(NoWindow, OnAScreenWithoutGLTheErrorBoxSaysSo) {
  // Eight bits a pixel: the software GL has no visual for it.
  VirtualScreen screen(kFitWidth, kFitHeight, false, 8);
  ASSERT_TRUE(screen.running()) << screen.error();
  ProgramRun run;
  ASSERT_TRUE(run.start({}, screen.name()));
  ASSERT_TRUE(closeTheErrorBox(screen, run));
  EXPECT_TRUE(endsWith(run, 255, "Error: Could not open the game's window: GLX is not supported\n"));
}

}  // namespace
