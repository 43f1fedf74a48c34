// What the desktop tells the game is any of its clients' to write, true or not, and what
// a window manager that ended leaves behind: the current desktop and its work area on
// the root window, the check window that says a manager runs, the frame a manager says
// it will put around a window. Whatever they say, the game's window and its error box
// open on the screen, frame and all, the box no narrower than its button, and in the
// sanitizer build nothing is reported. The program runs as
// a child process on an X server of the test's own of 1280 x 800, with and without
// openbox, another client of that server writing the properties before the start (or
// all along, every millisecond): once to its hub in a window (full screen where the
// check window is the point), once to its error box.
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/Dynamic.h"
#include "support/process/GameLog.h"
#include "support/process/OwnFolderGame.h"
#include "support/screen/OtherClient.h"
#include "support/screen/VirtualScreen.h"
#include "support/wait/Wait.h"

namespace {

using testsupport::OtherClient;
using testsupport::Patience;
using testsupport::ScreenRect;
using testsupport::VirtualScreen;
using testsupport::waitUntil;

constexpr int kWidth = 1280, kHeight = 800;
// The largest 32-bit item a client may write as a signed one.
constexpr long kHuge = 0x7FFFFFFF;
// The box is never narrower than its button and the margins beside it.
constexpr int kNarrowestBox = 80 + 2 * 12;

// What another client told the desktop before the game starts.
struct Told {
  const char* name;
  std::function<void(OtherClient&)> tell;
  bool windowManager;
  // Started full screen (no save), where what is told decides whether the game covers
  // the screen itself; in a window otherwise.
  bool fullScreen = false;
};

void PrintTo(const Told& c, std::ostream* os) { *os << c.name; }

// A work area of one desktop.
std::function<void(OtherClient&)> workArea(std::vector<long> area, const char* type = "CARDINAL", int format = 32) {
  return [=](OtherClient& c) { c.setRootProperty("_NET_WORKAREA", type, format, area); };
}

// One desktop, whose work area lies off the screen (which SDL's own reading of the work
// area, of the first desktop, cannot take), the current one told as this one.
std::function<void(OtherClient&)> currentDesktop(long desktop) {
  return [=](OtherClient& c) {
    c.setRootProperty("_NET_WORKAREA", "CARDINAL", 32, {kWidth, 0, kWidth, kHeight});
    c.setRootProperty("_NET_CURRENT_DESKTOP", "CARDINAL", 32, {desktop});
  };
}

testing::AssertionResult onTheScreen(const ScreenRect& r, const std::string& what) {
  if (r.width > 0 && r.height > 0 && r.x >= 0 && r.y >= 0 && r.x + r.width <= kWidth && r.y + r.height <= kHeight)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << what << " " << text(r) << " is not on the screen of 1280 x 800";
}

// Nothing of the sanitizers' on standard error: no report of a fault, a leak or
// undefined behaviour.
testing::AssertionResult noReport(const std::string& said) {
  for (const char* word : {"Sanitizer", "runtime error"})
    if (said.find(word) != std::string::npos) return testing::AssertionFailure() << said;
  return testing::AssertionSuccess();
}

// The game's window, where it shows and again once its hub runs (the menu cursor's first
// word), frame and all; then SIGTERM ends the game as ever.
void expectTheWindowOnTheScreen(const VirtualScreen& screen, const Told& c) {
  testsupport::OwnFolderGame run;
  if (!c.fullScreen) run.writeSave(runtime::makeMap({{"Fullscreen", false}}));
  ASSERT_TRUE(run.start({"-v", "--scene", "49"}, screen.name()));
  const testsupport::AwaitedWindow shown = screen.awaitWindow(
      run.pid(), "of any size", [](const ScreenRect&) { return true; }, [&] { return run.ended(); });
  ASSERT_TRUE(shown) << shown.story << " (" << run.how() << "): " << run.errors();
  EXPECT_TRUE(onTheScreen(screen.frame(shown.window), "the window's frame as it showed"));
  EXPECT_TRUE(onTheScreen(shown.inside, "the window as it showed"));
  testsupport::GameLog log(run);
  const testsupport::SaidLine word = testsupport::awaitCursorWord(
      log, "the hub's menu cursor", [](const testsupport::CursorWord&) { return true; }, Patience::gameToStart);
  ASSERT_TRUE(word) << word.story;
  const ScreenRect inside = screen.inside(shown.window);
  EXPECT_TRUE(onTheScreen(screen.frame(shown.window), "the window's frame"));
  EXPECT_TRUE(onTheScreen(inside, "the window"));
  if (c.fullScreen) EXPECT_EQ(inside, (ScreenRect{0, 0, kWidth, kHeight})) << text(inside);
  ASSERT_TRUE(run.signal(SIGTERM));
  ASSERT_TRUE(run.waitForEnd());
  EXPECT_EQ(run.how(), "exit 0") << run.errors();
  EXPECT_TRUE(noReport(run.errors()));
}

// The error box of a start on a scene the game lacks, once the window manager has
// framed it; then SIGTERM ends the game, box and all.
void expectTheBoxOnTheScreen(const VirtualScreen& screen) {
  testsupport::OwnFolderGame run;
  ASSERT_TRUE(run.start({"--scene", "999999"}, screen.name()));
  VirtualScreen::WindowId box = 0;
  ASSERT_TRUE(
      waitUntil([&] { return run.ended() || (box = screen.windowTitled("Error")) != 0; }, Patience::gameToStart) &&
      !run.ended())
      << "no box (" << run.how() << "): " << run.errors();
  ScreenRect frame;
  EXPECT_TRUE(screen.awaitFrame(box, frame));
  const ScreenRect inside = screen.inside(box);
  EXPECT_TRUE(onTheScreen(frame, "the box's frame"));
  EXPECT_TRUE(onTheScreen(inside, "the box"));
  EXPECT_GE(inside.width, kNarrowestBox) << text(inside);
  ASSERT_TRUE(run.signal(SIGTERM));
  ASSERT_TRUE(run.waitForEnd());
  EXPECT_EQ(run.how(), "signal " + std::to_string(SIGTERM));
  EXPECT_EQ(run.errors(), "Error: --scene 999999: the game has no scene 999999\n");
}

class WhatTheDesktopTells : public ::testing::TestWithParam<Told> {};

TEST_P(WhatTheDesktopTells, LeavesTheWindowAndTheBoxOnTheScreen) {
  const Told& c = GetParam();
  VirtualScreen screen(kWidth, kHeight, c.windowManager);
  ASSERT_TRUE(screen.running()) << screen.error();
  // Gone before the screen.
  OtherClient other(screen.name());
  ASSERT_TRUE(other.connected());
  c.tell(other);
  {
    SCOPED_TRACE("the game's window");
    expectTheWindowOnTheScreen(screen, c);
  }
  {
    SCOPED_TRACE("the error box");
    expectTheBoxOnTheScreen(screen);
  }
}

// Work areas rewritten every millisecond, as a desktop's panels come and go or a client
// plays with them: of the screen less a panel, of a monitor that is gone, huge, one pixel.
void aWorkAreaEveryMillisecond(OtherClient& c) {
  c.keepRewriting("_NET_WORKAREA", "CARDINAL",
                  {{0, 48, kWidth, kHeight - 48},
                   {kWidth, 0, kWidth, kHeight},
                   {kHuge, kHuge, kHuge, kHuge},
                   {0, 0, 1, 1},
                   {1200, 700, kWidth, kHeight},
                   {-100, -100, -50, -50}});
}

// The root named as the window manager's check window: no manager runs.
void theRootAsTheCheckWindow(OtherClient& c) {
  c.setRootProperty("_NET_SUPPORTING_WM_CHECK", "WINDOW", 32, {static_cast<long>(c.root())});
}

// Each case with and without openbox, but those that stand in for a window manager.
std::vector<Told> cases() {
  const std::vector<Told> told = {
      // Xlib hands a 32-bit 0xFFFFFFFF over as -1, and the desktop after it is the 0th.
      {"CurrentDesktopFFFFFFFF", currentDesktop(0xFFFFFFFFl), false},
      {"CurrentDesktopPastTheLast", currentDesktop(5), false},
      // Left behind for a second monitor that is gone.
      {"WorkAreaOfAMonitorGone", workArea({kWidth, 0, kWidth, kHeight}), false},
      {"WorkAreaFarOff", workArea({5000, 5000, 100, 100}), false},
      {"WorkAreaPartlyOff", workArea({1200, 700, kWidth, kHeight}), false},
      {"WorkAreaInTheCornerOfAPixel", workArea({kWidth - 1, kHeight - 1, 1, 1}), false},
      {"WorkAreaHuge", workArea({kHuge, kHuge, kHuge, kHuge}), false},
      {"WorkAreaOfAHugeSize", workArea({0, 0, kHuge, kHuge}), false},
      {"WorkAreaNegative", workArea({-100, -100, -50, -50}), false},
      {"WorkAreaOf8BitItems", workArea({10, 10, 20, 20}, "CARDINAL", 8), false},
      {"WorkAreaOf16BitItems", workArea({10, 10, 20, 20}, "CARDINAL", 16), false},
      {"WorkAreaOfAnotherType", workArea({0, 0, 10, 10}, "ATOM"), false},
      {"WorkAreaTooShort", workArea({0, 48, kWidth}), false},
      {"WorkAreaEveryMillisecond", aWorkAreaEveryMillisecond, false},
  };
  std::vector<Told> all;
  for (const Told& c : told) {
    all.push_back(c);
    Told managed = c;
    managed.windowManager = true;
    all.push_back(managed);
  }
  all.push_back({"TheRootAsTheCheckWindow", theRootAsTheCheckWindow, false, true});
  // A manager that tells frames in advance, of sides no manager puts around a window.
  all.push_back({"FrameNegative", [](OtherClient& c) { c.answerFrameRequests({-100, -100, -50, -50}); }, false});
  all.push_back({"FrameHuge", [](OtherClient& c) { c.answerFrameRequests({kHuge, kHuge, kHuge, kHuge}); }, false});
  all.push_back({"FrameWiderThanTheScreen", [](OtherClient& c) { c.answerFrameRequests({700, 700, 20, 5}); }, false});
  return all;
}

INSTANTIATE_TEST_SUITE_P(Properties, WhatTheDesktopTells, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Told>& info) {
                           return std::string(info.param.name) + (info.param.windowManager ? "Openbox" : "");
                         });

}  // namespace
