// The program as a player starts it, on X servers of its own at 16:9, 16:10 and 4:3,
// with and without a window manager, in a window or full screen as the save holds it.
// Its window shows once, at the size and place it keeps: covering the screen, or the
// largest step of the stage's size there is room for in the middle of the screen, frame
// and all; it never shows at another size or place first. The pointer stays where the
// player has it: at the start, with the pointer at rest over where the window comes,
// and through each switch of the options' full-screen button, with the pointer on the
// button that was pressed (SDL may move it for a moment, which the game undoes). The
// button taken by the keys keeps the menu cursor through its switch, under a pointer at
// rest that the switch shows elsewhere in the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "runtime/Dynamic.h"
#include "support/process/OwnFolderGame.h"
#include "support/screen/VirtualScreen.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ScreenPoint;
using testsupport::ScreenRect;
using testsupport::VirtualScreen;

constexpr int kStageWidth = 427, kStageHeight = 240;
// The options scene, and the middle of its full-screen button there (stage pixels).
constexpr int kOptions = 102;
constexpr double kButtonX = 273, kButtonY = 152;
// A pixel of the button's red left of its icon, clear of a pointer on its middle.
constexpr double kButtonRedX = 258;

struct Opening {
  const char* name;
  int width, height;
  bool manager;
  bool fullScreen;
  // The step of the stage's size the window has out of full screen: 3 (1281 x 720)
  // where there is room for it, frame and all, else 2 (854 x 480).
  double step;
};

void PrintTo(const Opening& o, std::ostream* os) { *os << o.name; }

using testsupport::text;
std::string text(const ScreenPoint& p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }
bool same(const ScreenPoint& a, const ScreenPoint& b) { return a.x == b.x && a.y == b.y; }

// What a look at the program's window found: its inside and the frame around it.
struct Look {
  ScreenRect inside, frame;
  bool operator==(const Look&) const = default;
};

class WindowOpening : public ::testing::TestWithParam<Opening> {
 protected:
  void SetUp() override {
    const Opening& o = GetParam();
    screen_.emplace(o.width, o.height, o.manager);
    ASSERT_TRUE(screen_->running()) << screen_->error();
  }

  VirtualScreen& screen() { return *screen_; }
  std::string why() { return program.how() + ": " + program.errors(); }

  // The window as it shows now; none while none shows.
  std::optional<Look> look() const {
    const VirtualScreen::WindowId w = screen_->windowOf(program.pid());
    if (!w) return std::nullopt;
    return Look{screen_->inside(w), screen_->frame(w)};
  }

  // Whether the game has drawn the options in the window as it stands: the full-screen
  // button's red at its place.
  bool drawnIn(const Look& l) const {
    const std::array<int, 3> rgb = screen_->pixel(onScreen(l, kButtonRedX, kButtonY));
    return rgb[0] >= 150 && rgb[1] <= 110 && rgb[2] <= 110;
  }

  // Every look at the window that differed from the one before, from the start until
  // the game has drawn the options in it where it stands, and then through `still`
  // more, a watch of a window that stays (until the program ended, or the window did
  // not show, or was not drawn, or did not stand still, within the patience's steps);
  // every place the pointer was seen at other than `rest`, and where it was at the end.
  // `drawn` tells whether the game drew in the window where it came to stand.
  void watch(ScreenPoint rest, std::chrono::milliseconds still, testsupport::WindowPatience patience = {}) {
    auto end = std::chrono::steady_clock::now() + patience.toShow;
    auto changed = std::chrono::steady_clock::now();
    drawn = false;
    while (std::chrono::steady_clock::now() < end && !program.ended()) {
      if (const std::optional<Look> now = look(); now && (seen.empty() || !(seen.back() == *now))) {
        if (seen.empty()) end = std::chrono::steady_clock::now() + patience.toSettle;
        seen.push_back(*now);
        changed = std::chrono::steady_clock::now();
        drawn = false;
      }
      if (!drawn && !seen.empty() && drawnIn(seen.back())) {
        drawn = true;
        changed = std::chrono::steady_clock::now();
      }
      if (const ScreenPoint p = screen_->pointer(); !same(p, rest)) movedTo.push_back(p);
      if (drawn && std::chrono::steady_clock::now() - changed > still) break;
      std::this_thread::sleep_for(1ms);
    }
    pointerAtEnd = screen_->pointer();
  }

  // Why a watch ended before the window stood still, drawn: for the test's failure.
  std::string whyNotDrawn() {
    const testsupport::WindowPatience patience;
    if (seen.empty()) return "no window showed in " + std::to_string(patience.toShow.count()) + " s: " + why();
    return "the game drew no options in its window of " + text(seen.back().inside) + " within " +
           std::to_string(patience.toSettle.count()) + " s of its showing: " + why();
  }

  // Where the pointer stays, once the window has: where the player has it. SDL puts the
  // pointer back where it last saw it in the window as it shows it or switches its mode,
  // relative to where the window stands by then (a window manager may have moved it
  // already); the game puts it back at once, and a loaded machine can show the moment
  // between, which is no fault (a failure tells the places seen).
  void expectPointerStays(ScreenPoint rest, const std::string& what) const {
    std::string between;
    for (std::size_t i = 0; i < movedTo.size() && i < 5; ++i) between += " " + text(movedTo[i]);
    EXPECT_TRUE(same(pointerAtEnd, rest)) << what << " left the pointer at " << text(pointerAtEnd) << ", not at "
                                          << text(rest) << " (seen at" << between << ")";
  }

  // The window of the mode and size the player is to see.
  ScreenRect expectedInside(bool fullScreen) const {
    const Opening& o = GetParam();
    if (fullScreen) return {0, 0, o.width, o.height};
    const int w = static_cast<int>(kStageWidth * o.step), h = static_cast<int>(kStageHeight * o.step);
    return {-1, -1, w, h};
  }

  // Waits for the window to take the size of the mode switched to.
  testsupport::AwaitedWindow awaitSwitchTo(bool fullScreen) {
    const ScreenRect want = expectedInside(fullScreen);
    return screen().awaitWindow(
        program.pid(), "of " + std::to_string(want.width) + " x " + std::to_string(want.height),
        [&](const ScreenRect& r) { return r.width == want.width && r.height == want.height; },
        [&] { return program.ended(); });
  }

  void expectShows(const Look& l, bool fullScreen) const {
    const Opening& o = GetParam();
    const ScreenRect want = expectedInside(fullScreen);
    EXPECT_EQ(l.inside.width, want.width) << text(l.inside);
    EXPECT_EQ(l.inside.height, want.height) << text(l.inside);
    if (fullScreen) {
      EXPECT_EQ(l.inside, want) << "does not cover the screen: " << text(l.inside);
      return;
    }
    // In the middle, frame and all.
    EXPECT_EQ(l.frame.x, (o.width - l.frame.width) / 2) << "frame " << text(l.frame);
    EXPECT_EQ(l.frame.y, (o.height - l.frame.height) / 2) << "frame " << text(l.frame);
  }

  // The screen pixel of a stage point in the window as it stands: the window's inside has
  // the stage's shape; full screen fits the stage whole in the middle.
  ScreenPoint onScreen(const Look& l, double x, double y) const {
    const double pixel = std::min(l.inside.width / double(kStageWidth), l.inside.height / double(kStageHeight));
    const double left = l.inside.x + (l.inside.width - kStageWidth * pixel) / 2;
    const double top = l.inside.y + (l.inside.height - kStageHeight * pixel) / 2;
    return {static_cast<int>(left + (x + 0.5) * pixel), static_cast<int>(top + (y + 0.5) * pixel)};
  }

  testsupport::OwnFolderGame program;
  std::vector<Look> seen;
  std::vector<ScreenPoint> movedTo;
  ScreenPoint pointerAtEnd;
  bool drawn = false;

 private:
  std::optional<VirtualScreen> screen_;
};

TEST_P(WindowOpening, ShowsOnceWhereItStaysAndLeavesThePointerWhereThePlayerHasIt) {
  const Opening& o = GetParam();
  program.writeSave(runtime::makeMap({{"Fullscreen", o.fullScreen}, {"First_Time_Playing", false}}));
  // At rest where the window comes, off its middle.
  const ScreenPoint rest{o.width / 2 + 97, o.height / 2 - 61};
  screen().movePointer(rest);
  ASSERT_TRUE(same(screen().pointer(), rest));
  ASSERT_TRUE(program.start({"--scene", std::to_string(kOptions)}, screen().name()));
  watch(rest, 1500ms);
  ASSERT_TRUE(drawn) << whyNotDrawn();
  std::string shown;
  for (const Look& l : seen) shown += "\n  " + text(l.inside) + ", frame " + text(l.frame);
  EXPECT_EQ(seen.size(), 1u) << "the window showed at another size or place before it stood:" << shown;
  expectPointerStays(rest, "the start");
  const std::optional<Look> first = look();
  ASSERT_TRUE(first) << why();
  expectShows(*first, o.fullScreen);

  // The full-screen button, pressed twice: out of the mode the game started in, and back.
  bool full = o.fullScreen;
  for (int press = 1; press <= 2; ++press) {
    SCOPED_TRACE("press " + std::to_string(press));
    const std::optional<Look> before = look();
    ASSERT_TRUE(before) << why();
    const ScreenPoint button = onScreen(*before, kButtonX, kButtonY);
    screen().click(button);
    full = !full;
    // The switch comes 600 ms after the press; the window then settles, and the game
    // draws in it again.
    const testsupport::AwaitedWindow switched = awaitSwitchTo(full);
    ASSERT_TRUE(switched) << "the button did not switch: " << switched.story << "; " << why();
    seen.clear();
    movedTo.clear();
    watch(button, 1000ms);
    ASSERT_TRUE(drawn) << whyNotDrawn();
    expectPointerStays(button, "the switch");
    const std::optional<Look> after = look();
    ASSERT_TRUE(after) << why();
    expectShows(*after, full);
  }
  program.stop();
}

// A hand on the mouse goes on moving as the window shows: the pointer ends where the
// hand's moves take it, none of them undone. (SDL moves it only in a window that has it,
// and one not yet shown has not.)
class WindowShownUnderAMovingHand : public WindowOpening {};

TEST_P(WindowShownUnderAMovingHand, LeavesThePointerWhereTheHandTakesIt) {
  const Opening& o = GetParam();
  program.writeSave(runtime::makeMap({{"Fullscreen", o.fullScreen}, {"First_Time_Playing", false}}));
  ScreenPoint hand{o.width / 2 + 97, o.height / 2 - 61};
  screen().movePointer(hand);
  ASSERT_TRUE(program.start({"--scene", std::to_string(kOptions)}, screen().name()));
  // Small moves to and fro, from the start until a while after the game drew in the
  // window it showed.
  std::optional<std::chrono::steady_clock::time_point> shown;
  std::vector<std::string> undone;
  const auto giveUp = std::chrono::steady_clock::now() + testsupport::WindowPatience{}.toShow;
  for (int step = 0; std::chrono::steady_clock::now() < giveUp && !program.ended(); ++step) {
    const int dx = (step / 20) % 2 == 0 ? 1 : -1;
    screen().nudgePointer(dx, 0);
    hand.x += dx;
    if (const ScreenPoint p = screen().pointer(); !same(p, hand)) {
      undone.push_back(text(p) + " for " + text(hand) + (shown ? " after the window showed" : ""));
      hand = p;
    }
    if (const std::optional<Look> l = look(); !shown && l && drawnIn(*l)) shown = std::chrono::steady_clock::now();
    if (shown && std::chrono::steady_clock::now() - *shown > 400ms) break;
    std::this_thread::sleep_for(3ms);
  }
  ASSERT_TRUE(shown) << "no window showed with the options drawn in it: " << why();
  std::string told;
  for (const std::string& u : undone) told += "\n  at " + u;
  EXPECT_TRUE(undone.empty()) << "the hand's moves were undone:" << told;
  program.stop();
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShownUnderAMovingHand,
                         ::testing::Values(Opening{"16x9WindowOpenbox", 1920, 1080, true, false, 3},
                                           Opening{"16x9FullScreenOpenbox", 1920, 1080, true, true, 3},
                                           Opening{"4x3Window", 1024, 768, false, false, 2},
                                           Opening{"4x3FullScreen", 1024, 768, false, true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The full-screen button taken by the keys: the pointer brings the menu cursor onto it,
// a tap of Up gives the cursor to the keys, the hand takes the pointer straight down to
// the screen's foot (a move along one axis leaves the cursor to the keys), and Space
// switches. The switch shows the pointer at rest at another place in the game, which
// does not take the cursor: it stays on the button, and the next Space switches back.
// The pointer stays at the foot through both switches.
class FullScreenButtonByTheKeys : public WindowOpening {};

TEST_P(FullScreenButtonByTheKeys, KeepsTheCursorOnItThroughTheSwitch) {
  const Opening& o = GetParam();
  program.writeSave(runtime::makeMap({{"Fullscreen", o.fullScreen}, {"First_Time_Playing", false}}));
  const ScreenPoint corner{2, 2};
  screen().movePointer(corner);
  ASSERT_TRUE(program.start({"--scene", std::to_string(kOptions)}, screen().name()));
  watch(corner, 1500ms);
  const std::optional<Look> first = look();
  ASSERT_TRUE(first) << "no window showed: " << why();
  const ScreenPoint button = onScreen(*first, kButtonX, kButtonY);
  screen().movePointer(button);
  // The cursor follows from the step after the move: a loaded machine takes a while.
  std::this_thread::sleep_for(1000ms);
  screen().tap("Up", 30ms, 300ms);
  const ScreenPoint foot{button.x, o.height - 3};
  screen().movePointer(foot);
  bool full = o.fullScreen;
  for (int press = 1; press <= 2; ++press) {
    SCOPED_TRACE("Space " + std::to_string(press));
    screen().tap("space", 30ms, 300ms);
    full = !full;
    const testsupport::AwaitedWindow switched = awaitSwitchTo(full);
    ASSERT_TRUE(switched) << "Space did not switch: " << switched.story << "; " << why();
    // The cursor has a step to follow the pointer, if it were to, once the window stands.
    std::this_thread::sleep_for(1000ms);
    // Where SDL's warp would pass the screen's edge (a window that comes above the
    // pointer), the pointer stays too.
    EXPECT_TRUE(same(screen().pointer(), foot)) << "the switch moved the pointer to " << text(screen().pointer());
  }
  program.stop();
}

// Every shape, with and without a window manager, in a window and full screen. 1280 x 800
// and 1024 x 768 have no room for 1281 x 720; 1920 x 1080 has, frame and all.
const Opening kEveryShape[] = {
    Opening{"16x9Window", 1920, 1080, false, false, 3},    Opening{"16x9WindowOpenbox", 1920, 1080, true, false, 3},
    Opening{"16x9FullScreen", 1920, 1080, false, true, 3}, Opening{"16x9FullScreenOpenbox", 1920, 1080, true, true, 3},
    Opening{"16x10Window", 1280, 800, false, false, 2},    Opening{"16x10WindowOpenbox", 1280, 800, true, false, 2},
    Opening{"16x10FullScreen", 1280, 800, false, true, 2}, Opening{"16x10FullScreenOpenbox", 1280, 800, true, true, 2},
    Opening{"4x3Window", 1024, 768, false, false, 2},      Opening{"4x3WindowOpenbox", 1024, 768, true, false, 2},
    Opening{"4x3FullScreen", 1024, 768, false, true, 2},   Opening{"4x3FullScreenOpenbox", 1024, 768, true, true, 2},
};

INSTANTIATE_TEST_SUITE_P(Shapes, FullScreenButtonByTheKeys, ::testing::ValuesIn(kEveryShape),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Shapes, WindowOpening, ::testing::ValuesIn(kEveryShape),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
