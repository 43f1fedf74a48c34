// The window against the room its screen has, each on a virtual screen of its own: it
// opens no larger than the work area and comes back to that size from full screen, and
// under a window manager that answers late (a loaded machine) it takes the size the
// engine gave it, in the middle, frame and all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <ostream>
#include <string>

#include "platform/app/Application.h"
#include "platform/display/Stage.h"
#include "support/screen/FramesUntil.h"
#include "support/screen/ProcessScreen.h"

namespace {

using platform::app::Application;
using platform::app::Window;
using platform::app::WindowAttributes;
using testsupport::ScreenRect;
using testsupport::VirtualScreen;

// The game's window: 1281 x 720, resizable.
WindowAttributes gameWindow(bool fullscreen) {
  WindowAttributes a;
  a.width = 1281;
  a.height = 720;
  a.title = "Skarnveil";
  a.fullscreen = fullscreen;
  a.context.vsync = false;
  return a;
}

std::string sizeOf(const Window& w) { return std::to_string(w.width()) + " x " + std::to_string(w.height()); }

struct SmallScreen {
  const char* name;
  int width, height;
  // The window asked for at 1281 x 720, no larger than the screen (its work area with no
  // desktop on it).
  int windowWidth, windowHeight;
};

void PrintTo(const SmallScreen& s, std::ostream* os) { *os << s.name; }

class WindowOnASmallScreen : public ::testing::TestWithParam<SmallScreen> {};

TEST_P(WindowOnASmallScreen, OpensNoLargerThanTheScreenAndComesBackToThatSize) {
  const SmallScreen shape = GetParam();
  testsupport::ProcessScreen screen(shape.width, shape.height);
  ASSERT_TRUE(screen.ready()) << screen.error();
  if (!screen.screen()) GTEST_SKIP() << "the environment's video driver runs";
  Application app;
  Window* w = app.createWindow(gameWindow(false));
  ASSERT_TRUE(w->sdlWindow()) << w->noPicture();
  EXPECT_EQ(w->width(), shape.windowWidth);
  EXPECT_EQ(w->height(), shape.windowHeight);
  EXPECT_EQ(w->stage()->stageWidth(), shape.windowWidth);

  w->setFullscreen(true);
  EXPECT_TRUE(testsupport::framesUntil(app, [&] { return w->width() == shape.width && w->height() == shape.height; }))
      << "full screen at " << sizeOf(*w);
  w->setFullscreen(false);
  EXPECT_TRUE(testsupport::framesUntil(
      app, [&] { return w->width() == shape.windowWidth && w->height() == shape.windowHeight; }))
      << "back from full screen at " << sizeOf(*w);
  EXPECT_EQ(w->stage()->stageWidth(), shape.windowWidth);
  EXPECT_EQ(w->stage()->stageHeight(), shape.windowHeight);
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowOnASmallScreen,
                         ::testing::Values(SmallScreen{"1280x1024", 1280, 1024, 1280, 720},
                                           SmallScreen{"1024x768", 1024, 768, 1024, 720},
                                           SmallScreen{"800x600", 800, 600, 800, 600}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LateAnswer {
  const char* name;
  int width, height;
  // Whether the window manager has made the window full screen when it is held.
  bool heldFullScreen;
  // The step of the stage the engine sizes the window to.
  int windowWidth, windowHeight;
};

void PrintTo(const LateAnswer& s, std::ostream* os) { *os << s.name; }

class WindowUnderALateWindowManager : public ::testing::TestWithParam<LateAnswer> {};

// The game opens full screen and, on a save that says so, goes to a window of a step of
// its stage at once. The window manager, held meanwhile, answers all of it late, and
// puts the frame back in its own time: the window ends at the size asked, its frame in
// the middle of the screen, whatever sizes it had on the way.
TEST_P(WindowUnderALateWindowManager, EndsAtTheSizeAskedInTheMiddle) {
  const LateAnswer shape = GetParam();
  testsupport::ProcessScreen screen(shape.width, shape.height, true);
  ASSERT_TRUE(screen.ready()) << screen.error();
  if (!screen.screen()) GTEST_SKIP() << "the environment's video driver runs";
  VirtualScreen& x = *screen.screen();
  Application app;
  Window* w = app.createWindow(gameWindow(true));
  ASSERT_TRUE(w->sdlWindow()) << w->noPicture();
  VirtualScreen::WindowId shown = 0;
  ASSERT_TRUE(testsupport::framesUntil(app, [&] { return (shown = x.windowOf(getpid())) != 0; }))
      << "the window never showed";
  if (shape.heldFullScreen)
    ASSERT_TRUE(testsupport::framesUntil(app, [&] { return w->width() == shape.width && w->height() == shape.height; }))
        << "full screen at " << sizeOf(*w);

  x.holdWindowManager(true);
  w->setFullscreen(false);
  w->resize(shape.windowWidth, shape.windowHeight);
  x.holdWindowManager(false);
  auto placed = [&] {
    const ScreenRect inside = x.inside(shown), frame = x.frame(shown);
    return inside.width == shape.windowWidth && inside.height == shape.windowHeight &&
           frame.x == (shape.width - frame.width) / 2 && frame.y == (shape.height - frame.height) / 2;
  };
  auto told = [&] { return text(x.inside(shown)) + " in a frame of " + text(x.frame(shown)); };
  ASSERT_TRUE(testsupport::framesUntil(app, placed)) << "the window stands at " << told();
  // And it stays so, once the window manager's last answers have come.
  testsupport::framesUntil(
      app, [] { return false; }, 1000);
  EXPECT_TRUE(placed()) << "the window moved on to " << told();
  EXPECT_EQ(w->width(), shape.windowWidth);
  EXPECT_EQ(w->height(), shape.windowHeight);
}

// 1024 x 768 has room for twice the stage (854 x 480), 1366 x 768 for the window's own
// 1281 x 720 with its frame.
INSTANTIATE_TEST_SUITE_P(Screens, WindowUnderALateWindowManager,
                         ::testing::Values(LateAnswer{"1024x768FullScreenFirst", 1024, 768, true, 854, 480},
                                           LateAnswer{"1366x768AtOnce", 1366, 768, false, 1281, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
