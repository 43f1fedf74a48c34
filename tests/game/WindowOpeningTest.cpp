// The program as a player starts it, on X servers of its own at 16:9, 16:10 and 4:3,
// with and without a window manager, in a window or full screen as the save holds it.
// Its window shows once, at the size and place it keeps: covering the screen, or the
// largest step of the stage's size there is room for in the middle of the screen, frame
// and all; it never shows at another size or place first. The pointer stays where the
// player has it: at the start, with the pointer at rest over where the window comes,
// and through each switch of the options' full-screen button, with the pointer on the
// button that was pressed. The button taken by the keys keeps the menu cursor through its
// switch, under a pointer at rest that the switch shows elsewhere in the game: each of its
// steps waits for the menu cursor's word of it on the program's log (-v). The hand's
// first move takes the cursor, from a pointer at rest outside the window or inside it,
// also as a slow start hears of the move only after its window showed, and at each
// moment from a tenth to half a second after the window shows as the game runs on. Watched
// every millisecond from before the start until the program has ended, the pointer never
// moves: through runs ended each way a player ends them, and through switches after a
// window manager moved, sized or maximised the window, the window coming back from full
// screen where and as large as it stood. Watched from before the window shows, each of its
// first pictures, and each through a switch of the full-screen button, is the game's at
// the window's scale, never the desktop, the start's notice on the first.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/Dynamic.h"
#include "support/process/GameLog.h"
#include "support/process/OtherGame.h"
#include "support/process/OwnFolderGame.h"
#include "support/process/Processes.h"
#include "support/screen/Pixels.h"
#include "support/screen/PointerWatch.h"
#include "support/screen/StageView.h"
#include "support/screen/VirtualScreen.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ScreenPicture;
using testsupport::ScreenPoint;
using testsupport::ScreenRect;
using testsupport::VirtualScreen;

constexpr int kStageWidth = testsupport::StageView::kWidth, kStageHeight = testsupport::StageView::kHeight;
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
  // The manager fluxbox rather than openbox: one that tells no frame before it frames a
  // window.
  bool fluxbox = false;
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
    using testsupport::WindowManager;
    screen_.emplace(o.width, o.height,
                    !o.manager  ? WindowManager::NoManager
                    : o.fluxbox ? WindowManager::Fluxbox
                                : WindowManager::Openbox);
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

  // Where the pointer stays, once the window has: where the player has it (a failure
  // tells the places seen).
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
    const ScreenRect want = expectedInside(fullScreen);
    EXPECT_EQ(l.inside.width, want.width) << text(l.inside);
    EXPECT_EQ(l.inside.height, want.height) << text(l.inside);
    if (fullScreen) {
      EXPECT_EQ(l.inside, want) << "does not cover the screen: " << text(l.inside);
      return;
    }
    // In the middle of the work area, frame and all.
    const ScreenRect area = screen_->workArea();
    EXPECT_EQ(l.frame.x, area.x + (area.width - l.frame.width) / 2)
        << "frame " << text(l.frame) << " in " << text(area);
    EXPECT_EQ(l.frame.y, area.y + (area.height - l.frame.height) / 2)
        << "frame " << text(l.frame) << " in " << text(area);
  }

  // The screen pixel of a stage point in the window as it stands: the window's inside has
  // the stage's shape; full screen fits the stage whole in the middle.
  ScreenPoint onScreen(const Look& l, double x, double y) const { return testsupport::StageView(l.inside).at(x, y); }

  testsupport::OwnFolderGame program;
  std::vector<Look> seen;
  std::vector<ScreenPoint> movedTo;
  ScreenPoint pointerAtEnd;
  bool drawn = false;

 private:
  std::optional<VirtualScreen> screen_;
};

// Asked to size the window to a pixel, as a corner dragged all the way or another program
// of the desktop does, the window manager gives it the smallest size the game tells it:
// the stage whole at its own size, the options drawn in it where a press takes them.
class SmallestWindow : public WindowOpening {};

TEST_P(SmallestWindow, ShowsTheStageWholeAtItsOwnSize) {
  program.writeSave(runtime::makeMap({{"Fullscreen", false}, {"First_Time_Playing", false}}));
  ASSERT_TRUE(program.start({"--scene", std::to_string(kOptions)}, screen().name()));
  watch({0, 0}, 500ms);
  ASSERT_TRUE(drawn) << whyNotDrawn();
  const VirtualScreen::WindowId window = screen().windowOf(program.pid());
  const Look before = seen.back();
  screen().askToPlace(window, {before.frame.x, before.frame.y, 1, 1});
  const testsupport::AwaitedWindow smallest = screen().awaitWindow(
      program.pid(), "of the stage's own size",
      [](const ScreenRect& r) { return r.width == kStageWidth && r.height == kStageHeight; },
      [&] { return program.ended(); });
  ASSERT_TRUE(smallest) << smallest.story << "; " << why();
  seen.clear();
  watch({0, 0}, 300ms);
  ASSERT_TRUE(drawn) << whyNotDrawn();
  program.stop();
}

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

using testsupport::CursorWord;

// The full-screen button as the menu cursor's word names it.
constexpr const char* kButtonName = "Full Screen Button";

// The cursor's word that it is on the full-screen button, held by the pointer or the keys.
std::function<bool(const CursorWord&)> onTheButton(bool byPointer) {
  return [byPointer](const CursorWord& w) { return w.item == kButtonName && w.pointerHolds == byPointer; };
}

bool covers(const ScreenRect& r, ScreenPoint p) {
  return p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height;
}

// The cursor's word of the pointer that `what` gave another place in the game, as the
// cursor says it (`kept`): the keys keep it on the button.
void expectKeysKeepIt(testsupport::GameLog& log, const std::string& what, CursorWord::Why kept) {
  const testsupport::SaidLine said =
      awaitCursorWord(log, "the menu cursor's word of " + what,
                      [kept](const CursorWord& w) { return w.pointerHolds || w.why == kept; });
  ASSERT_TRUE(said) << said.story;
  const CursorWord word = *CursorWord::of(*said.line);
  EXPECT_FALSE(word.pointerHolds) << what << " took the cursor: " << *said.line;
  EXPECT_EQ(word.item, kButtonName) << *said.line;
}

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
  ASSERT_TRUE(program.start({"--scene", std::to_string(kOptions), "-v"}, screen().name()));
  watch(corner, 1500ms);
  ASSERT_TRUE(drawn) << whyNotDrawn();
  const std::optional<Look> first = look();
  ASSERT_TRUE(first) << "no window showed: " << why();
  testsupport::GameLog log(program);
  const ScreenPoint button = onScreen(*first, kButtonX, kButtonY);
  screen().movePointer(button);
  const testsupport::SaidLine followed =
      awaitCursorWord(log, "the menu cursor's word that it followed the pointer onto the button", onTheButton(true));
  ASSERT_TRUE(followed) << followed.story;
  screen().tap("Up", 30ms, 0ms);
  const testsupport::SaidLine keys =
      awaitCursorWord(log, "the menu cursor's word that Up gave it on the button to the keys", onTheButton(false));
  ASSERT_TRUE(keys) << keys.story;
  const ScreenPoint foot{button.x, o.height - 3};
  screen().movePointer(foot);
  expectKeysKeepIt(log, "the hand's move along one axis", CursorWord::Why::KeptAsTheHandMoved);
  bool full = o.fullScreen;
  for (int press = 1; press <= 2; ++press) {
    SCOPED_TRACE("Space " + std::to_string(press));
    screen().tap("space", 30ms, 0ms);
    full = !full;
    const testsupport::AwaitedWindow switched = awaitSwitchTo(full);
    ASSERT_TRUE(switched) << "Space did not switch: " << switched.story << "; " << why();
    // Where the window now covers the pointer, the game shows it at another place: the
    // cursor stays with the keys. (A window that comes above the pointer gives it no
    // place in the game.)
    if (covers(switched.inside, foot))
      expectKeysKeepIt(log, "the switch under the pointer at rest", CursorWord::Why::KeptAsThePointerShowedElsewhere);
    // Where SDL's warp would pass the screen's edge (a window that comes above the
    // pointer), the pointer stays too.
    EXPECT_TRUE(same(screen().pointer(), foot)) << "the switch moved the pointer to " << text(screen().pointer());
  }
  program.stop();
}

// The hand's first move takes the menu cursor as every later one does: one move onto the
// full-screen button, from a pointer at rest outside the window, or inside it as the game
// starts. The game is held still from the moment its window shows until the hand has
// moved, as a loaded machine's slow start holds it, so that it hears of the move only
// after; the cursor's word then tells that it took it.
class HandsFirstMove : public WindowOpening {
 protected:
  void moveOntoTheButtonFrom(ScreenPoint rest) { moveOntoTheButton(program, rest, std::nullopt); }

  // The game started with the pointer at rest there, and one move onto the button: at
  // once, the game held still from its window's showing until the hand has moved, or
  // `after` that long after the window shows, the game running on meanwhile.
  void moveOntoTheButton(testsupport::OwnFolderGame& game, ScreenPoint rest,
                         std::optional<std::chrono::milliseconds> after) {
    const Opening& o = GetParam();
    game.writeSave(runtime::makeMap({{"Fullscreen", o.fullScreen}, {"First_Time_Playing", false}}));
    screen().movePointer(rest);
    ASSERT_TRUE(game.start({"--scene", std::to_string(kOptions), "-v"}, screen().name()));
    testsupport::GameLog log(game);
    const ScreenRect want = expectedInside(o.fullScreen);
    const testsupport::AwaitedWindow shown = screen().awaitWindow(
        game.pid(), "of its mode's size",
        [&](const ScreenRect& r) {
          return r.width == want.width && r.height == want.height && (after || game.signal(SIGSTOP));
        },
        [&] { return game.ended(); });
    const auto shownAt = std::chrono::steady_clock::now();
    ASSERT_TRUE(shown) << "the window did not show: " << shown.story << "; " << game.how() << ": " << game.errors();
    // The hand's own time, which waits for nothing of the game.
    if (after) std::this_thread::sleep_until(shownAt + *after);
    screen().jumpPointer(onScreen(Look{shown.inside, shown.inside}, kButtonX, kButtonY));
    if (!after) game.signal(SIGCONT);
    const testsupport::SaidLine taken = awaitCursorWord(
        log, "the menu cursor's word that it took the hand's first move onto the button", onTheButton(true));
    EXPECT_TRUE(taken) << "the cursor did not take the hand's first move: " << taken.story;
    game.stop();
  }
};

class HandsFirstMoveFromOutside : public HandsFirstMove {};

TEST_P(HandsFirstMoveFromOutside, OneMoveOntoAButtonTakesTheMenuCursor) { moveOntoTheButtonFrom({2, 2}); }

class HandsFirstMoveFromInside : public HandsFirstMove {};

TEST_P(HandsFirstMoveFromInside, TheFirstMoveAfterTheStartTakesTheMenuCursor) {
  const Opening& o = GetParam();
  moveOntoTheButtonFrom({o.width / 2 + 97, o.height / 2 - 61});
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

// Under fluxbox, a second window manager, which tells no frame before it frames a window.
const Opening kUnderFluxbox[] = {
    Opening{"16x9WindowFluxbox", 1920, 1080, true, false, 3, true},
    Opening{"16x9FullScreenFluxbox", 1920, 1080, true, true, 3, true},
    Opening{"16x10WindowFluxbox", 1280, 800, true, false, 2, true},
    Opening{"16x10FullScreenFluxbox", 1280, 800, true, true, 2, true},
    Opening{"4x3WindowFluxbox", 1024, 768, true, false, 2, true},
    Opening{"4x3FullScreenFluxbox", 1024, 768, true, true, 2, true},
};
const Opening kWindowsUnderOpenbox[] = {Opening{"16x9WindowOpenbox", 1920, 1080, true, false, 3},
                                        Opening{"16x10WindowOpenbox", 1280, 800, true, false, 2},
                                        Opening{"4x3WindowOpenbox", 1024, 768, true, false, 2}};

INSTANTIATE_TEST_SUITE_P(Fluxbox, WindowOpening, ::testing::ValuesIn(kUnderFluxbox),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Shapes, SmallestWindow, ::testing::ValuesIn(kWindowsUnderOpenbox),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Shapes, WindowOpening, ::testing::ValuesIn(kEveryShape),
                         [](const auto& info) { return std::string(info.param.name); });

// A pointer at rest outside the window has room only beside a window that is not full
// screen.
std::vector<Opening> inAWindow() {
  std::vector<Opening> shapes;
  std::copy_if(std::begin(kEveryShape), std::end(kEveryShape), std::back_inserter(shapes),
               [](const Opening& o) { return !o.fullScreen; });
  return shapes;
}

INSTANTIATE_TEST_SUITE_P(Shapes, HandsFirstMoveFromOutside, ::testing::ValuesIn(inAWindow()),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Shapes, HandsFirstMoveFromInside, ::testing::ValuesIn(kEveryShape),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the hand's first move as the game runs on ----

// The hand's first move takes the menu cursor whenever it comes as the scene starts: one
// move onto the full-screen button at each of these times after the window shows, each
// on a game of its own, from a pointer at rest outside the window or inside it. The game
// runs on all the while, its first picture and steps still to come at the first times
// (later on a busy machine); the hand moves at its own time, and the cursor's word that
// it took the move is waited for.
constexpr std::chrono::milliseconds kHandMovesAfter[] = {100ms, 200ms, 300ms, 400ms, 500ms};

class HandsFirstMoveAsTheGameRuns : public HandsFirstMove {
 protected:
  void moveOntoTheButtonAtEachMomentFrom(ScreenPoint rest) {
    for (const std::chrono::milliseconds after : kHandMovesAfter) {
      SCOPED_TRACE(std::to_string(after.count()) + " ms after the window showed");
      testsupport::OwnFolderGame game;
      moveOntoTheButton(game, rest, after);
      if (HasFatalFailure()) return;
    }
  }
};

class HandsFirstMoveFromOutsideAsTheGameRuns : public HandsFirstMoveAsTheGameRuns {};

TEST_P(HandsFirstMoveFromOutsideAsTheGameRuns, EachMomentsMoveOntoAButtonTakesTheMenuCursor) {
  moveOntoTheButtonAtEachMomentFrom({2, 2});
}

class HandsFirstMoveFromInsideAsTheGameRuns : public HandsFirstMoveAsTheGameRuns {};

TEST_P(HandsFirstMoveFromInsideAsTheGameRuns, EachMomentsMoveOntoAButtonTakesTheMenuCursor) {
  const Opening& o = GetParam();
  moveOntoTheButtonAtEachMomentFrom({o.width / 2 + 97, o.height / 2 - 61});
}

// A window with room beside it for a pointer at rest, with and without a window manager.
const Opening kFourByThreeWindows[] = {Opening{"4x3Window", 1024, 768, false, false, 2},
                                       Opening{"4x3WindowOpenbox", 1024, 768, true, false, 2}};

INSTANTIATE_TEST_SUITE_P(Shapes, HandsFirstMoveFromOutsideAsTheGameRuns, ::testing::ValuesIn(kFourByThreeWindows),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Shapes, HandsFirstMoveFromInsideAsTheGameRuns, ::testing::ValuesIn(kFourByThreeWindows),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the pointer through a whole run ----

// The hub, and the middle of its power sign there (stage pixels), which ends the game.
constexpr int kHub = 49;
constexpr double kPowerX = 396, kPowerY = 24;

// How a player ends a run: asked by the system (SIGTERM: a desktop's log-out), by the
// hub's power sign, or by the window's close (a window manager's close button).
enum class End { Signal, PowerSign, Close };

// What a window manager does to the window at the player's word (its keys, a taskbar):
// the pointer stays where it is.
enum class Manager { Move, MovePartlyOff, Size, Maximise, Unmaximise };

bool isButtonRed(const std::array<int, 3>& rgb) { return rgb[0] >= 150 && rgb[1] <= 110 && rgb[2] <= 110; }
// A button turns yellow while the menu cursor is on it (the pointer resting over it).
bool isButtonYellow(const std::array<int, 3>& rgb) { return rgb[0] >= 200 && rgb[1] >= 170 && rgb[2] <= 120; }
std::array<int, 3> rgbOf(std::uint32_t pixel) {
  return {static_cast<int>(pixel >> 16 & 0xFF), static_cast<int>(pixel >> 8 & 0xFF), static_cast<int>(pixel & 0xFF)};
}

// The curtain's colour: a scene opens behind two panels that slide off the stage's top and
// bottom, and shows its buttons whole, where a press takes them, once they are gone.
constexpr std::uint32_t kCurtain = 0x6D1102;

// A piece of a grid's cells that a test takes, joined side by side, and the box around it.
struct Piece {
  int left = 0, top = 0, right = 0, bottom = 0, cells = 0;
};

// The piece that holds the cell, each of its cells marked as seen.
Piece pieceAt(int column, int row, int columns, int rows, std::vector<bool>& seen,
              const std::function<bool(int, int)>& taken) {
  Piece piece{column, row, column, row, 0};
  std::vector<std::pair<int, int>> open{{column, row}};
  seen[static_cast<std::size_t>(row) * columns + column] = true;
  while (!open.empty()) {
    const auto [c, r] = open.back();
    open.pop_back();
    ++piece.cells;
    piece.left = std::min(piece.left, c), piece.right = std::max(piece.right, c);
    piece.top = std::min(piece.top, r), piece.bottom = std::max(piece.bottom, r);
    for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const int nc = c + dc, nr = r + dr;
      if (nc < 0 || nr < 0 || nc >= columns || nr >= rows) continue;
      const std::size_t at = static_cast<std::size_t>(nr) * columns + nc;
      if (seen[at] || !taken(nc, nr)) continue;
      seen[at] = true;
      open.push_back({nc, nr});
    }
  }
  return piece;
}

// The middle of the options' full-screen button where the game draws it in the window's
// inside, whatever its scale and place there: the rightmost of the buttons of its shape
// (two and a half times as wide as high; the options' others of that shape stand left of
// it), red or yellow, every other pixel looked at; none while none shows.
std::optional<ScreenPoint> fullScreenButtonIn(const ScreenPicture& shot, const ScreenRect& inside) {
  const int left = std::max(inside.x, 0), top = std::max(inside.y, 0);
  const int columns = (std::min(inside.x + inside.width, shot.width) - left) / 2;
  const int rows = (std::min(inside.y + inside.height, shot.height) - top) / 2;
  if (columns <= 0 || rows <= 0) return std::nullopt;
  const auto ofAButton = [&](int c, int r) {
    const std::array<int, 3> p = rgbOf(shot.at(left + 2 * c, top + 2 * r));
    return isButtonRed(p) || isButtonYellow(p);
  };
  std::vector<bool> seen(static_cast<std::size_t>(columns) * rows);
  std::optional<ScreenPoint> button;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      if (seen[static_cast<std::size_t>(r) * columns + c] || !ofAButton(c, r)) continue;
      const Piece p = pieceAt(c, r, columns, rows, seen, ofAButton);
      const double w = p.right - p.left + 1, h = p.bottom - p.top + 1, shape = w / h;
      if (h < 6 || shape < 2.2 || shape > 2.8 || p.cells < 0.7 * w * h) continue;
      const ScreenPoint middle{left + p.left + p.right, top + p.top + p.bottom};
      if (!button || middle.x > button->x) button = middle;
    }
  return button;
}

// A run watched from before its start until after its end, the server's pointer looked
// at about every millisecond: it is wherever the hand left it at each look, from the
// pointer at rest over where the window comes to the process gone. A place seen for a
// millisecond and left again is a move.
class PointerThroughTheRun : public WindowOpening {
 protected:
  // The pointer at rest over where the window comes, off its middle, watched from now on,
  // and the program started on the scene, full screen or in a window as the shape has it;
  // it returns once the window stands in that mode.
  void startWatched(int scene) {
    const Opening& o = GetParam();
    program.writeSave(runtime::makeMap({{"Fullscreen", o.fullScreen}, {"First_Time_Playing", false}}));
    const ScreenPoint rest{o.width / 2 + 97, o.height / 2 - 61};
    screen().movePointer(rest);
    pointer.emplace(screen().name(), rest);
    ASSERT_TRUE(pointer->watching());
    ASSERT_TRUE(program.start({"--scene", std::to_string(scene)}, screen().name()));
    ASSERT_NO_FATAL_FAILURE(awaitMode(o.fullScreen));
  }

  // Waits for the window to stand full screen, or in a window (one that does not cover the
  // screen: a window manager may have sized it), and to stand still there.
  void awaitMode(bool fullScreen) {
    const Opening& o = GetParam();
    const ScreenRect whole{0, 0, o.width, o.height};
    const testsupport::AwaitedWindow in = screen().awaitWindow(
        program.pid(), fullScreen ? "covering the screen" : "in a window",
        [&](const ScreenRect& r) { return fullScreen == (r == whole); }, [&] { return program.ended(); });
    ASSERT_TRUE(in) << in.story << "; " << why();
    window = in.window;
    ASSERT_NO_FATAL_FAILURE(awaitStill());
  }

  // Waits for the window to stand still, and the game to have drawn it there since: the
  // game and a window manager may place it a few times as it comes back from full screen.
  void awaitStill() {
    using Clock = std::chrono::steady_clock;
    std::optional<Look> last = look();
    auto since = Clock::now();
    const auto giveUp = since + testsupport::WindowPatience{}.toSettle;
    for (; Clock::now() < giveUp && !program.ended(); std::this_thread::sleep_for(10ms)) {
      if (const std::optional<Look> now = look(); now != last) {
        last = now;
        since = Clock::now();
      } else if (Clock::now() - since > 500ms) {
        return;
      }
    }
    FAIL() << "the window did not stand still: " << why();
  }

  // Whether the scene's curtain has gone from the picture: from the stage's top and bottom
  // rows, which its panels leave last.
  bool curtainGone(const ScreenPicture& shot, const Look& l) const {
    for (const int y : {1, kStageHeight - 2})
      for (int x = 0; x < kStageWidth; x += 3) {
        const ScreenPoint at = onScreen(l, x, y);
        if (at.x >= 0 && at.y >= 0 && at.x < shot.width && at.y < shot.height &&
            (shot.at(at.x, at.y) & 0xFFFFFF) == kCurtain)
          return false;
      }
    return true;
  }

  // The hand presses the options' full-screen button where the game draws it, and the
  // window switches.
  void switchTo(bool fullScreen) {
    std::optional<ScreenPoint> button;
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
          const std::optional<Look> now = look();
          if (program.ended() || !now) return program.ended();
          const ScreenPicture shot = screen().picture();
          return curtainGone(shot, *now) && (button = fullScreenButtonIn(shot, now->inside)).has_value();
        },
        testsupport::WindowPatience{}.toShow))
        << "no full-screen button showed";
    ASSERT_TRUE(button) << why();
    pointer->handMoves(*button, [&] { screen().click(*button); });
    ASSERT_NO_FATAL_FAILURE(awaitMode(fullScreen));
  }

  // The window manager does that to the window at the player's word, or, where none runs,
  // another program of the desktop moves or sizes it; the window takes it.
  void managerDoes(Manager what) {
    const std::optional<Look> before = look();
    ASSERT_TRUE(before) << why();
    const ScreenRect f = before->frame, in = before->inside;
    const ScreenRect moved{in.x - 37, in.y + 23, in.width, in.height};
    const ScreenRect partlyOff{-300, -120, in.width, in.height};
    const ScreenRect sized{in.x + 29, in.y + 17, in.width - 61, in.height - 35};
    const ScreenRect to = what == Manager::Move ? moved : what == Manager::MovePartlyOff ? partlyOff : sized;
    std::function<bool(const ScreenRect&)> taken = [&](const ScreenRect& r) { return r == to; };
    if (what == Manager::Maximise) {
      unmaximised = in;
      screen().askToMaximize(window);
      taken = [&](const ScreenRect& r) { return r.width > in.width && r.height > in.height; };
    } else if (what == Manager::Unmaximise) {
      // Back at the size and place it had before it was maximised.
      screen().askToUnmaximize(window);
      taken = [&](const ScreenRect& r) { return r == unmaximised; };
    } else if (GetParam().manager) {
      screen().askToPlace(window, {f.x + to.x - in.x, f.y + to.y - in.y, to.width, to.height});
    } else {
      screen().placeWindow(window, to);
    }
    const testsupport::AwaitedWindow done =
        screen().awaitWindow(program.pid(), "moved or sized", taken, [&] { return program.ended(); });
    ASSERT_TRUE(done) << done.story << "; " << why();
    ASSERT_NO_FATAL_FAILURE(awaitStill());
  }

  // The window's inside as it stood before it was maximised.
  ScreenRect unmaximised;

  // The player ends the run, which ends as ever; the watch goes on until the process is
  // gone.
  void endBy(End how) {
    if (how == End::Signal) {
      ASSERT_TRUE(program.signal(SIGTERM));
    } else if (how == End::Close) {
      screen().askToClose(window);
    } else {
      // The power sign's red, once the hub is drawn.
      ScreenPoint sign{};
      ASSERT_TRUE(testsupport::waitUntil(
          [&] {
            const std::optional<Look> now = look();
            if (program.ended() || !now) return program.ended();
            sign = onScreen(*now, kPowerX, kPowerY);
            const ScreenPicture shot = screen().picture();
            return curtainGone(shot, *now) && isButtonRed(rgbOf(shot.at(sign.x, sign.y)));
          },
          testsupport::WindowPatience{}.toShow))
          << "no power sign showed";
      pointer->handMoves(sign, [&] { screen().click(sign); });
    }
    ASSERT_TRUE(program.waitForEnd()) << "the run did not end";
    EXPECT_EQ(program.how(), "exit 0") << program.errors();
  }

  void expectNeverMoved() {
    const int looks = pointer->looks();
    const std::vector<testsupport::PointerStray> strays = pointer->stop();
    EXPECT_TRUE(strays.empty()) << "the pointer moved to " << text(strays) << " (resting at "
                                << text(strays.front().rest) << "; " << looks << " looks)";
  }

  // The run from the hub to its end the player's way.
  void hubRunEndedBy(End how) {
    ASSERT_NO_FATAL_FAILURE(startWatched(kHub));
    ASSERT_NO_FATAL_FAILURE(endBy(how));
    expectNeverMoved();
  }

  std::optional<testsupport::PointerWatch> pointer;
  VirtualScreen::WindowId window = 0;
};

TEST_P(PointerThroughTheRun, StaysAsTheSystemEndsTheGame) { hubRunEndedBy(End::Signal); }
TEST_P(PointerThroughTheRun, StaysAsThePowerSignEndsTheGame) { hubRunEndedBy(End::PowerSign); }
TEST_P(PointerThroughTheRun, StaysAsTheWindowsCloseEndsTheGame) { hubRunEndedBy(End::Close); }

// The full-screen button pressed twice after each thing the player has a window manager
// do to the window (another program of the desktop where none runs): the window comes
// back from full screen where and as large as it stood, partly off the screen and
// maximised if it was, back from maximised at the size it had before, and the pointer
// never moves.
TEST_P(PointerThroughTheRun, StaysThroughSwitchesAfterTheWindowManagersMovesAndTheWindowComesBackAsItStood) {
  const Opening& o = GetParam();
  ASSERT_NO_FATAL_FAILURE(startWatched(kOptions));
  if (o.fullScreen) ASSERT_NO_FATAL_FAILURE(switchTo(false));
  std::vector<Manager> moves{Manager::Move, Manager::Size};
  if (o.manager) moves.insert(moves.end(), {Manager::Maximise, Manager::Unmaximise});
  moves.push_back(Manager::MovePartlyOff);
  for (const Manager what : moves) {
    static const std::map<Manager, const char*> kDone{{Manager::Move, "moved"},
                                                      {Manager::MovePartlyOff, "moved partly off the screen"},
                                                      {Manager::Size, "sized"},
                                                      {Manager::Maximise, "maximised"},
                                                      {Manager::Unmaximise, "back from maximised"}};
    SCOPED_TRACE(kDone.at(what));
    ASSERT_NO_FATAL_FAILURE(managerDoes(what));
    const std::optional<Look> stood = look();
    ASSERT_TRUE(stood) << why();
    const bool maximised = screen().maximized(window);
    ASSERT_EQ(maximised, what == Manager::Maximise);
    ASSERT_NO_FATAL_FAILURE(switchTo(true));
    ASSERT_NO_FATAL_FAILURE(switchTo(false));
    const std::optional<Look> back = look();
    ASSERT_TRUE(back) << why();
    EXPECT_EQ(back->inside, stood->inside) << "back at " << text(back->inside) << ", not " << text(stood->inside);
    EXPECT_EQ(back->frame, stood->frame) << "back in a frame of " << text(back->frame) << ", not "
                                         << text(stood->frame);
    EXPECT_EQ(screen().maximized(window), maximised);
  }
  ASSERT_NO_FATAL_FAILURE(endBy(End::Signal));
  expectNeverMoved();
}

INSTANTIATE_TEST_SUITE_P(Fluxbox, PointerThroughTheRun, ::testing::ValuesIn(kUnderFluxbox),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Shapes, PointerThroughTheRun, ::testing::ValuesIn(kEveryShape),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the first pictures ----

// The desktop behind the window, in a colour the game never draws.
constexpr std::uint32_t kDesktop = 0xFF00FF;
// The plate of the notice of a game that cannot save, which stands in the middle of the
// stage's width, clear of what the scene shows (stage pixels): black, two white lines on
// it.
constexpr int kPlateLeft = 100, kPlateRight = 327, kPlateHeight = 40;

// What a look at the screen found: the window where it stood and the screen's picture,
// taken while it stood there, and when.
struct Shown {
  Look at;
  ScreenPicture shot;
  std::chrono::milliseconds since;
};

// The pixels of the desktop that show in the window's inside, every other one looked at.
int desktopIn(const ScreenPicture& shot, const ScreenRect& inside) {
  int desktop = 0;
  for (int y = std::max(inside.y, 0); y < std::min(inside.y + inside.height, shot.height); y += 2)
    for (int x = std::max(inside.x, 0); x < std::min(inside.x + inside.width, shot.width); x += 2)
      desktop += (shot.at(x, y) & 0xFFFFFF) == kDesktop;
  return desktop;
}

// The screen watched from before the window shows, as a player sees it, on a desktop of a
// colour the game never draws: the server keeps no picture the game drew in a window not
// yet shown, and shows a window with what the screen had where it comes until the game's
// picture reaches it.
class FirstPictures : public WindowOpening {
 protected:
  void SetUp() override {
    WindowOpening::SetUp();
    if (HasFatalFailure()) return;
    screen().paintDesktop(kDesktop);
  }

  // What the screen shows now, where the window stands; none while none shows, or when
  // it moved meanwhile.
  std::optional<Shown> shown(std::chrono::steady_clock::time_point since) {
    const std::optional<Look> before = look();
    if (!before) return std::nullopt;
    Shown now{*before, screen().picture(), {}};
    now.since = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since);
    if (now.shot.pixels.empty() || look() != before) return std::nullopt;
    return now;
  }

  // Every look from now until `enough` says the watch is over (given the first look and
  // the last), or the program ended, or no window showed within the patience.
  std::vector<Shown> watchPictures(const std::function<bool(const Shown& first, const Shown& last)>& enough) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const Clock::time_point giveUp = start + testsupport::WindowPatience{}.toShow;
    std::vector<Shown> looks;
    while (Clock::now() < giveUp && !program.ended() && (looks.empty() || !enough(looks.front(), looks.back())))
      if (std::optional<Shown> now = shown(start)) looks.push_back(std::move(*now));
    return looks;
  }

  // Whether the notice's plate stands on the picture, at the window's scale, at any height
  // of the stage: its stage pixels mostly dark, with the letters' light among them. (As
  // the start goes on to the hub, the two scenes' pictures fade one into the other, their
  // notices and all.)
  bool noticeOn(const Shown& s) const {
    const auto pixel = [&](double x, double y) -> std::optional<std::array<int, 3>> {
      const ScreenPoint at = onScreen(s.at, x, y);
      if (at.x < 0 || at.y < 0 || at.x >= s.shot.width || at.y >= s.shot.height) return std::nullopt;
      return rgbOf(s.shot.at(at.x, at.y));
    };
    const auto dark = [](const std::array<int, 3>& c) { return std::max({c[0], c[1], c[2]}) <= 0x40; };
    const auto light = [](const std::array<int, 3>& c) { return std::min({c[0], c[1], c[2]}) >= 0x70; };
    for (int top = 0; top + kPlateHeight <= kStageHeight; ++top) {
      if (const auto corner = pixel(kPlateLeft, top); !corner || !dark(*corner)) continue;
      int plate = 0, letters = 0;
      for (int y = top; y < top + kPlateHeight; ++y)
        for (int x = kPlateLeft; x < kPlateRight; x += 2)
          if (const auto c = pixel(x, y)) plate += dark(*c), letters += light(*c);
      const int all = (kPlateRight - kPlateLeft) / 2 * kPlateHeight;
      if (plate > all * 3 / 5 && letters > all / 50) return true;
    }
    return false;
  }

  static std::string when(const Shown& s) { return "at " + std::to_string(s.since.count()) + " ms"; }

  static std::string told(const std::vector<std::string>& faults, std::size_t looks) {
    std::string out = std::to_string(faults.size()) + " of " + std::to_string(looks) + " looks:";
    for (std::size_t i = 0; i < faults.size() && i < 6; ++i) out += "\n  " + faults[i];
    return out;
  }
};

// Another game holds the data folder, so the game starts with its notice, full screen or
// in a window as the save has it, and goes on from its start to the hub. From the
// window's first moment on the screen, each picture of the first second is the game's at
// the window's scale, the desktop nowhere showing through, with the notice on it.
TEST_P(FirstPictures, AreTheGamesWithItsNoticeFromTheWindowsFirstMoment) {
  const Opening& o = GetParam();
  const testsupport::OtherGame other(program.data());
  ASSERT_TRUE(other.holds());
  program.writeSave(runtime::makeMap({{"Fullscreen", o.fullScreen}, {"First_Time_Playing", false}}));
  ASSERT_TRUE(program.start({}, screen().name()));
  const std::vector<Shown> looks =
      watchPictures([](const Shown& first, const Shown& last) { return last.since - first.since > 1s; });
  ASSERT_FALSE(looks.empty()) << "no window showed: " << why();
  std::vector<std::string> faults;
  for (const Shown& s : looks) {
    if (const int desktop = desktopIn(s.shot, s.at.inside); desktop > 0)
      faults.push_back(when(s) + " the desktop shows in " + std::to_string(desktop * 4) + " pixels of " +
                       text(s.at.inside));
    else if (!noticeOn(s)) faults.push_back(when(s) + " no notice");
    else continue;
    testsupport::keepPicture(s.shot, std::string("first-") + o.name + "-" + std::to_string(s.since.count()));
  }
  EXPECT_TRUE(faults.empty()) << told(faults, looks.size());
  program.stop();
}

// The full-screen button pressed twice, out of the mode the game started in and back: each
// picture of the window from the press until it has stood a moment at its new size is the
// game's, the desktop nowhere showing through it (as it would around the window's old
// picture, full screen), and the options' full-screen button on it.
class PicturesThroughTheSwitch : public FirstPictures {};

TEST_P(PicturesThroughTheSwitch, AreTheGamesAndNeverTheDesktop) {
  const Opening& o = GetParam();
  program.writeSave(runtime::makeMap({{"Fullscreen", o.fullScreen}, {"First_Time_Playing", false}}));
  ASSERT_TRUE(program.start({"--scene", std::to_string(kOptions)}, screen().name()));
  watch({0, 0}, 500ms);
  ASSERT_TRUE(drawn) << whyNotDrawn();
  bool full = o.fullScreen;
  for (int press = 1; press <= 2; ++press) {
    SCOPED_TRACE("press " + std::to_string(press));
    const std::optional<Look> before = look();
    ASSERT_TRUE(before) << why();
    screen().click(onScreen(*before, kButtonX, kButtonY));
    full = !full;
    const ScreenRect want = expectedInside(full);
    // Until the window has stood a third of a second at the new mode's size.
    std::optional<std::chrono::milliseconds> arrived;
    const std::vector<Shown> looks = watchPictures([&](const Shown&, const Shown& last) {
      if (last.at.inside.width != want.width || last.at.inside.height != want.height) arrived.reset();
      else if (!arrived) arrived = last.since;
      return arrived && last.since - *arrived > 330ms;
    });
    ASSERT_FALSE(looks.empty()) << why();
    std::vector<std::string> faults;
    for (const Shown& s : looks) {
      if (const int desktop = desktopIn(s.shot, s.at.inside); desktop > 0)
        faults.push_back(when(s) + " the desktop shows in " + std::to_string(desktop * 4) + " pixels of " +
                         text(s.at.inside));
      else if (!fullScreenButtonIn(s.shot, s.at.inside))
        faults.push_back(when(s) + " no full-screen button in " + text(s.at.inside));
    }
    EXPECT_TRUE(faults.empty()) << told(faults, looks.size());
    const ScreenRect at = looks.back().at.inside;
    ASSERT_TRUE(at.width == want.width && at.height == want.height)
        << "the button did not switch: the window stands at " << text(at) << "; " << why();
  }
  program.stop();
}

INSTANTIATE_TEST_SUITE_P(Shapes, PicturesThroughTheSwitch, ::testing::ValuesIn(kEveryShape),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Shapes, FirstPictures, ::testing::ValuesIn(kEveryShape),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
