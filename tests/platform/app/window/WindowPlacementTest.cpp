// Where a windowed window stands and how large it may be, as arithmetic on the work
// area, the window manager's frame and the window's inside. The frame is openbox's:
// 20 pixels of title above, 5 below, 1 at each side (a 1281 x 720 inside stands in a
// frame of 1283 x 745).
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "platform/app/window/WindowPlacement.h"

namespace {

using platform::app::WindowPlacement;
using Rect = WindowPlacement::Rect;
using Frame = WindowPlacement::Frame;

constexpr Frame kOpenbox{20, 1, 5, 1};
constexpr Frame kNone{};
// The screen the frames are told on.
constexpr Rect kScreen{0, 0, 1920, 1080};

WindowPlacement placed(const Frame& frame) {
  WindowPlacement p;
  p.noteFrame(frame, kScreen);
  return p;
}

}  // namespace

namespace platform::app {
void PrintTo(const WindowPlacement::Rect& r, std::ostream* os) {
  *os << r.width << " x " << r.height << " at (" << r.x << ", " << r.y << ")";
}
}  // namespace platform::app

namespace {

struct OpeningCase {
  const char* what;
  Rect area;
  Frame frame;
  int width, height;
  Rect opens;
};

void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.what; }

class WindowOpensAt : public ::testing::TestWithParam<OpeningCase> {};

// In the middle of the area, frame and all, never larger than the room there is:
// x = area.x + (area.width - (width + left + right)) / 2 + left, and so for y.
TEST_P(WindowOpensAt, TheMiddleOfTheRoomThereIs) {
  const OpeningCase& c = GetParam();
  EXPECT_EQ(placed(c.frame).opening(c.area, c.width, c.height), c.opens);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, WindowOpensAt,
    ::testing::Values(
        // (1920 - 1283) / 2 + 1 = 319, (1080 - 745) / 2 + 20 = 187.
        OpeningCase{"1281x720On1920x1080Framed", {0, 0, 1920, 1080}, kOpenbox, 1281, 720, {319, 187, 1281, 720}},
        // (1920 - 1281) / 2 = 319, (1080 - 720) / 2 = 180.
        OpeningCase{"1281x720On1920x1080", {0, 0, 1920, 1080}, kNone, 1281, 720, {319, 180, 1281, 720}},
        // 1278 columns of room: 0 + 1, (800 - 745) / 2 + 20 = 47.
        OpeningCase{"1281x720On1280x800Framed", {0, 0, 1280, 800}, kOpenbox, 1281, 720, {1, 47, 1278, 720}},
        OpeningCase{"1281x720On1280x720", {0, 0, 1280, 720}, kNone, 1281, 720, {0, 0, 1280, 720}},
        // 1024 - 2 columns of room: 0 + 1, (768 - 745) / 2 + 20 = 31.
        OpeningCase{"1281x720On1024x768Framed", {0, 0, 1024, 768}, kOpenbox, 1281, 720, {1, 31, 1022, 720}},
        // (1024 - 856) / 2 + 1 = 85, (768 - 505) / 2 + 20 = 151.
        OpeningCase{"854x480On1024x768Framed", {0, 0, 1024, 768}, kOpenbox, 854, 480, {85, 151, 854, 480}},
        // A panel of 30 at the top: the area starts below it, and the inside keeps 738 - 25 =
        // 713 rows. (1366 - 1283) / 2 + 1 = 42, 30 + 0 + 20 = 50.
        OpeningCase{"1281x720On1366x768BelowAPanel", {0, 30, 1366, 738}, kOpenbox, 1281, 720, {42, 50, 1281, 713}},
        // A second display to the right of the first.
        OpeningCase{"854x480OnASecondDisplay", {1920, 0, 1280, 800}, kNone, 854, 480, {2133, 160, 854, 480}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(WindowPlacement, TheRoomIsTheAreaLessTheFrame) {
  EXPECT_EQ(placed(kOpenbox).room({0, 0, 1280, 800}), (Rect{1, 20, 1278, 775}));
  EXPECT_EQ(placed(kNone).room({0, 30, 1366, 738}), (Rect{0, 30, 1366, 738}));
}

TEST(WindowPlacement, FitsFrameAndAll) {
  const WindowPlacement p = placed(kOpenbox);
  const Rect area{0, 0, 1280, 800};
  EXPECT_TRUE(p.fits(area, {1, 20, 1278, 775}));
  EXPECT_FALSE(p.fits(area, {0, 20, 1278, 775}));  // the left side off the screen
  EXPECT_FALSE(p.fits(area, {1, 19, 1278, 775}));  // the title
  EXPECT_FALSE(p.fits(area, {1, 20, 1279, 775}));  // the right side
  EXPECT_FALSE(p.fits(area, {1, 20, 1278, 776}));  // the bottom edge
}

TEST(WindowPlacement, AFrameIsNewsOnlyWhenItChanges) {
  WindowPlacement p;
  // Nothing yet, as a frame being put back after full screen reads.
  EXPECT_FALSE(p.noteFrame(kNone, kScreen));
  EXPECT_TRUE(p.noteFrame(kOpenbox, kScreen));
  EXPECT_FALSE(p.noteFrame(kOpenbox, kScreen));
  EXPECT_FALSE(p.noteFrame(kNone, kScreen));
  EXPECT_EQ(p.frame(), kOpenbox);
  EXPECT_TRUE(p.noteFrame({24, 4, 4, 4}, kScreen));
}

struct SizingCase {
  const char* what;
  Rect from;
  int width, height;
  Rect to;
};

void PrintTo(const SizingCase& c, std::ostream* os) { *os << c.what; }

class WindowSizedAnew : public ::testing::TestWithParam<SizingCase> {};

// On 1920 x 1080 under openbox: a window that fits keeps its middle; one that did not
// fit, or would not at the new size, goes to the middle of the area.
TEST_P(WindowSizedAnew, KeepsItsMiddleOrGoesToTheAreas) {
  const SizingCase& c = GetParam();
  const Rect area{0, 0, 1920, 1080};
  WindowPlacement p = placed(kOpenbox);
  EXPECT_EQ(p.sized(area, c.from, c.width, c.height), c.to);
  // Its frame known, it is in the middle frame and all already: a frame seen now (the
  // manager's for the window maximised, or back from it) leaves it where it is.
  EXPECT_FALSE(p.afterFrameSeen(area, c.to));
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowSizedAnew,
                         ::testing::Values(
                             // 319 + (1281 - 854) / 2 = 532, 187 + (720 - 480) / 2 = 307; the middle is
                             // (1920 - 856) / 2 + 1 = 533: kept where it was, not put in the middle.
                             SizingCase{"SmallerInPlace", {319, 187, 1281, 720}, 854, 480, {532, 307, 854, 480}},
                             // Opened at its corner, reaching past the area: to the middle, (533, 307).
                             SizingCase{"FromPastTheArea", {0, 0, 1281, 720}, 854, 480, {533, 307, 854, 480}},
                             // 1400 + (427 - 1281) / 2 = 973, and 973 + 1281 reaches past the right edge.
                             SizingCase{"LargerPastTheEdge", {1400, 300, 427, 240}, 1281, 720, {319, 187, 1281, 720}},
                             // The same size where it fits: stays, and is not taken for one put in the middle.
                             SizingCase{"SameSize", {100, 100, 854, 480}, 854, 480, {100, 100, 854, 480}},
                             SizingCase{"SameSizeInTheMiddle", {533, 307, 854, 480}, 854, 480, {533, 307, 854, 480}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(WindowPlacement, AFrameSeenLaterTakesAWindowReachingPastTheAreaToTheMiddle) {
  const Rect area{0, 0, 1280, 800};
  WindowPlacement p;
  // Placed while the frame was not known: at the corner, its frame then reaching past.
  EXPECT_FALSE(p.afterFrameSeen(area, {0, 0, 854, 480}));
  p.noteFrame(kOpenbox, area);
  // (1280 - 856) / 2 + 1 = 213, (800 - 505) / 2 + 20 = 167.
  EXPECT_EQ(p.afterFrameSeen(area, {0, 0, 854, 480}), (Rect{213, 167, 854, 480}));
  EXPECT_FALSE(p.afterFrameSeen(area, {213, 167, 854, 480}));
}

// Opened or sized anew in the middle of the area before its frame is known: once it is
// seen, to the middle frame and all, once.
TEST(WindowPlacement, AWindowPlacedBeforeItsFrameIsKnownGoesToTheMiddleOnceItIsSeen) {
  const Rect area{0, 0, 1280, 800};
  WindowPlacement p;
  // Opened wider than the area: to its middle, (1280 - 854) / 2 = 213, (800 - 480) / 2 = 160.
  EXPECT_EQ(p.sized(area, {0, 0, 1281, 720}, 854, 480), (Rect{213, 160, 854, 480}));
  p.noteFrame(kOpenbox, area);
  EXPECT_EQ(p.afterFrameSeen(area, {213, 160, 854, 480}), (Rect{213, 167, 854, 480}));
  EXPECT_FALSE(p.afterFrameSeen(area, {213, 167, 854, 480}));
  WindowPlacement opened;
  EXPECT_EQ(opened.opening(area, 854, 480), (Rect{213, 160, 854, 480}));
  opened.noteFrame(kOpenbox, area);
  EXPECT_EQ(opened.afterFrameSeen(area, {213, 160, 854, 480}), (Rect{213, 167, 854, 480}));
  // Opened with its frame known: in the middle frame and all already.
  EXPECT_FALSE(opened.afterFrameSeen(area, opened.opening(area, 854, 480)));
}

TEST(WindowPlacement, BackFromFullScreenItIsSizedFromWhereItStoodBefore) {
  WindowPlacement p = placed(kOpenbox);
  const Rect before{213, 167, 854, 480}, fullScreen{0, 0, 1280, 800};
  EXPECT_EQ(p.sizedFrom(fullScreen), fullScreen);
  p.enterFullScreen(before);
  EXPECT_EQ(p.sizedFrom(fullScreen), fullScreen);  // not back yet
  p.leaveFullScreen();
  EXPECT_EQ(p.sizedFrom(fullScreen), before);
  // Once only: the window is sized from where it stands from then on.
  EXPECT_EQ(p.sizedFrom(fullScreen), fullScreen);
  // Told of by the window system first: where it stands.
  p.leaveFullScreen();
  p.settled();
  EXPECT_EQ(p.sizedFrom(fullScreen), fullScreen);
}

TEST(WindowPlacement, AWindowThatPlacesItselfGoesBackWhereItStood) {
  const Rect display{0, 0, 1280, 800};
  WindowPlacement p;
  EXPECT_FALSE(p.windowedOn(display)) << "never windowed";
  p.enterFullScreen({40, 50, 854, 480});
  EXPECT_EQ(p.windowedOn(display), (Rect{40, 50, 854, 480}));
  // Partly off the display, as the player had it: there again, as a window manager puts
  // it back.
  for (const Rect partlyOff : {Rect{-300, -120, 854, 480}, Rect{-853, -479, 854, 480}, Rect{1279, 799, 854, 480}}) {
    p.enterFullScreen(partlyOff);
    EXPECT_EQ(p.windowedOn(display), partlyOff);
  }
  // Nothing of it on the display (since made smaller): its middle, (1280 - 854) / 2 =
  // 213, (800 - 480) / 2 = 160.
  for (const Rect off : {Rect{1280, 40, 854, 480}, Rect{-854, -480, 854, 480}, Rect{INT_MAX - 5, INT_MIN, 854, 480}}) {
    p.enterFullScreen(off);
    EXPECT_EQ(p.windowedOn(display), (Rect{213, 160, 854, 480}));
  }
  p.enterFullScreen({-1, -1, 0, 0});
  EXPECT_FALSE(p.windowedOn(display)) << "no size to go back to";
}

// ---- what any client of the desktop may tell ----

// A work area is taken for its part on the screen, the whole screen where none lies on
// it: one left behind for a second monitor that is gone, one far off, one of any size.
TEST(WindowPlacement, AWorkAreaCountsForItsPartOnTheScreen) {
  const Rect screen{0, 0, 1280, 800};
  EXPECT_EQ(WindowPlacement::partOn(screen, {0, 48, 1280, 752}), (Rect{0, 48, 1280, 752}));
  EXPECT_EQ(WindowPlacement::partOn(screen, {1280, 0, 1280, 800}), screen);
  EXPECT_EQ(WindowPlacement::partOn(screen, {5000, 5000, 100, 100}), screen);
  EXPECT_EQ(WindowPlacement::partOn(screen, {1200, 700, 1280, 800}), (Rect{1200, 700, 80, 100}));
  EXPECT_EQ(WindowPlacement::partOn(screen, {-100, -100, 300, 200}), (Rect{0, 0, 200, 100}));
  EXPECT_EQ(WindowPlacement::partOn(screen, {INT_MAX, INT_MAX, INT_MAX, INT_MAX}), screen);
  EXPECT_EQ(WindowPlacement::partOn(screen, {0, 0, INT_MAX, INT_MAX}), screen);
  EXPECT_EQ(WindowPlacement::partOn(screen, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}), screen);
  EXPECT_EQ(WindowPlacement::partOn(screen, {100, 100, -50, -50}), screen);
  EXPECT_EQ(WindowPlacement::partOn(screen, {100, 100, 0, 10}), screen);
  // A second display to the right of the first.
  EXPECT_EQ(WindowPlacement::partOn({1920, 0, 1280, 800}, {0, 0, 3200, 770}), (Rect{1920, 0, 1280, 770}));
}

// Sides below 0, or sides that together leave no room on the screen, are no window
// manager's frame: the one before stays.
TEST(WindowPlacement, SidesThatFrameNoWindowAreNoFrame) {
  const Rect screen{0, 0, 1280, 800};
  WindowPlacement p;
  ASSERT_TRUE(p.noteFrame(kOpenbox, screen));
  for (const Frame& f : {Frame{-100, -100, -50, -50}, Frame{20, -1, 5, 1}, Frame{INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                         Frame{400, 1, 400, 1}, Frame{20, 640, 5, 640}, Frame{INT_MIN, 0, 0, 0}}) {
    EXPECT_FALSE(p.noteFrame(f, screen)) << f.top << " " << f.left << " " << f.bottom << " " << f.right;
    EXPECT_EQ(p.frame(), kOpenbox);
  }
  EXPECT_TRUE(p.noteFrame({399, 639, 400, 640}, screen));
}

TEST(WindowPlacement, AWindowIsKeptOnTheScreenFrameAndAll) {
  const Rect screen{0, 0, 1280, 800};
  const WindowPlacement p = placed(kOpenbox);
  EXPECT_EQ(p.keptOn(screen, {213, 167, 854, 480}), (Rect{213, 167, 854, 480}));
  // Past the right and bottom edges: back, as little as it takes.
  EXPECT_EQ(p.keptOn(screen, {1201, 720, 427, 240}), (Rect{852, 555, 427, 240}));
  // Past the top and left ones, the title bar too.
  EXPECT_EQ(p.keptOn(screen, {-642, -362, 854, 480}), (Rect{1, 20, 854, 480}));
  // Larger than the screen: at its corner, frame and all.
  EXPECT_EQ(p.keptOn(screen, {500, 500, 2000, 2000}), (Rect{1, 20, 2000, 2000}));
  EXPECT_EQ(p.keptOn(screen, {INT_MAX, INT_MIN, INT_MAX, INT_MAX}), (Rect{1, 20, INT_MAX, INT_MAX}));
  // A screen that cannot be told keeps it where it is.
  EXPECT_EQ(p.keptOn({}, {-5, -5, 100, 100}), (Rect{-5, -5, 100, 100}));
}

// The sums of the placement in the bounds of any work area, frame and size the desktop
// or a program may give: none overflows (the sanitizer build's check of undefined
// behaviour holds it), and a window that opens in the part of the work area on the
// screen, kept there, lies on the screen, never larger than that part.
TEST(WindowPlacement, NoSumOverflowsWhateverTheDesktopTells) {
  const Rect screen{0, 0, 1280, 800};
  const int values[] = {INT_MIN, -100, 0, 1, 640, 1280, INT_MAX};
  const Frame frames[] = {kNone,
                          kOpenbox,
                          {-100, -100, -50, -50},
                          {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                          {INT_MIN, INT_MIN, INT_MIN, INT_MIN}};
  for (const Frame& f : frames) {
    WindowPlacement p;
    p.noteFrame(f, screen);
    for (int x : values)
      for (int size : values) {
        const Rect told{x, x, size, size};
        SCOPED_TRACE("a work area of " + std::to_string(size) + " at " + std::to_string(x) + ", a frame's top " +
                     std::to_string(f.top));
        // Whatever the area, the sums run.
        const Rect room = p.room(told);
        (void)p.fits(told, room);
        (void)p.middle(told, INT_MAX, INT_MAX);
        (void)p.sized(told, {INT_MAX, INT_MIN, INT_MAX, INT_MAX}, INT_MAX, INT_MAX);
        (void)p.afterFrameSeen(told, {INT_MIN, INT_MAX, INT_MAX, INT_MAX});
        // Opened in the part on the screen.
        const Rect area = WindowPlacement::partOn(screen, told);
        const Rect opened = p.keptOn(screen, p.opening(area, 1281, 720));
        EXPECT_GE(opened.x - p.frame().left, screen.x);
        EXPECT_GE(opened.y - p.frame().top, screen.y);
        EXPECT_LE(opened.x + opened.width + p.frame().right, screen.x + screen.width);
        EXPECT_LE(opened.y + opened.height + p.frame().bottom, screen.y + screen.height);
        EXPECT_LE(opened.width, area.width);
        EXPECT_LE(opened.height, area.height);
        EXPECT_GE(opened.width, 1);
        EXPECT_GE(opened.height, 1);
      }
  }
}

}  // namespace
