#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/app/Application.h"
#include "platform/display/Stage.h"
#include "support/screen/ProcessScreen.h"
#include "support/state/EnvironmentVariable.h"
#include "support/wait/Patience.h"

using namespace platform::app;
using platform::display::Event;
using platform::display::StageDisplayState;

namespace {
// Pumps events until the condition holds or the time runs out; a bare X
// server without a window manager may never send some events.
bool waitFor(Application& app, const std::function<bool()>& cond,
             std::chrono::seconds bound = testsupport::Patience::windowToSettle) {
  uint32_t end = SDL_GetTicks() + static_cast<uint32_t>(testsupport::Patience::forPoll(bound));
  while (!cond()) {
    if (SDL_GetTicks() > end) return false;
    app.pollEvents();
    SDL_Delay(5);
  }
  return true;
}

WindowAttributes gameWindow() {
  WindowAttributes a;
  a.frameRate = 65;
  a.width = 1281;
  a.height = 720;
  a.resizable = true;
  a.title = "Skarnveil";
  a.context.vsync = true;
  a.context.depth = true;
  a.context.stencil = true;
  a.context.antialiasing = 0;
  return a;
}
}  // namespace

// Depth without stencil is 16 bits: packed with a stencil it would take twice the
// memory. Run on the driver of headless runs, whatever display the tests have
// (GLX visuals here all have 24 or more).
TEST(OffscreenWindow, DepthWithoutStencilTakesSixteenBits) {
  const testsupport::EnvironmentVariable driver("SDL_VIDEODRIVER", "offscreen");
  int stencil = -1, depth = 0;
  bool opened = false;
  {
    Application app;
    WindowAttributes a = gameWindow();
    a.context.stencil = false;
    Window* w = app.createWindow(a);
    ASSERT_NE(w, nullptr);
    opened = app.videoAvailable() && w->sdlWindow();
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
  }
  ASSERT_TRUE(opened) << "no offscreen window";
  EXPECT_EQ(stencil, 0);
  EXPECT_EQ(depth, 16);
}

// On a screen of its own with room for the game's window (a user's display may have
// less: the window never opens larger than the work area).
TEST(Window, OpensResizesGoesFullScreenAndBackAndCloses) {
  testsupport::ProcessScreen screen(1920, 1080);
  ASSERT_TRUE(screen.ready()) << screen.error();
  Application app;
  Window* w = app.createWindow(gameWindow());
  ASSERT_NE(w, nullptr);
  if (!app.videoAvailable() || !w->sdlWindow()) GTEST_SKIP() << "no video driver";
  EXPECT_EQ(w->width(), 1281);
  EXPECT_EQ(w->height(), 720);
  EXPECT_EQ(w->stage()->stageWidth(), 1281);
  EXPECT_EQ(w->frameRate(), 65);
  EXPECT_EQ(w->contextType(), "opengl");
  EXPECT_TRUE(SDL_GetWindowFlags(w->sdlWindow()) & SDL_WINDOW_RESIZABLE);
  int stencil = 0, depth = 0;
  SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
  SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
  EXPECT_GE(stencil, 8);
  EXPECT_GE(depth, 16);

  int resizes = 0;
  w->stage()->addEventListener(Event::RESIZE, [&](Event&) { ++resizes; });
  w->resize(800, 600);
  EXPECT_TRUE(waitFor(app, [&] { return w->width() == 800 && w->height() == 600; }))
      << "resized to " << w->width() << " x " << w->height();
  EXPECT_EQ(w->stage()->stageWidth(), 800);
  EXPECT_GE(resizes, 1);

  int fullscreenEvents = 0;
  w->onFullscreen.add([&] { ++fullscreenEvents; });
  w->stage()->setDisplayState(StageDisplayState::FULL_SCREEN_INTERACTIVE);
  EXPECT_TRUE(w->fullscreen());
  EXPECT_EQ(w->stage()->displayState(), StageDisplayState::FULL_SCREEN_INTERACTIVE);
  EXPECT_EQ(fullscreenEvents, 1);
  waitFor(
      app, [&] { return w->width() == w->displayWidth(); }, testsupport::Patience::unconfirmedAnswer);
  w->stage()->setDisplayState(StageDisplayState::NORMAL);
  EXPECT_FALSE(w->fullscreen());
  EXPECT_EQ(w->stage()->displayState(), StageDisplayState::NORMAL);
  // The offscreen driver keeps the full-screen size; a real X server restores.
  if (std::string(SDL_GetCurrentVideoDriver()) != "offscreen") {
    EXPECT_TRUE(waitFor(app, [&] { return w->width() == 800; })) << "back at " << w->width() << " x " << w->height();
  }

  // Maximize and restore may never be confirmed without a window manager.
  w->maximize();
  waitFor(
      app, [&] { return w->_maximized; }, testsupport::Patience::unconfirmedAnswer);
  w->restore();
  waitFor(
      app, [&] { return !w->_maximized; }, testsupport::Patience::unconfirmedAnswer);

  bool closed = false;
  w->onClose.add([&] { closed = true; });
  w->close();
  EXPECT_TRUE(closed);
  EXPECT_TRUE(app.quitting());
  EXPECT_EQ(app.exec(), 0);
}

TEST(Application, LoopRunsFramesUntilQuit) {
  Application app;
  WindowAttributes a = gameWindow();
  a.width = 64;
  a.height = 64;
  a.frameRate = 200;
  a.context.vsync = false;
  Window* w = app.createWindow(a);
  int frames = 0;
  w->stage()->addEventListener(Event::ENTER_FRAME, [&](Event&) {
    if (++frames == 3) app.quit(7);
  });
  EXPECT_EQ(app.exec(), 7);
  EXPECT_EQ(frames, 3);
  app.meta["name"] = "Skarnveil";
  EXPECT_EQ(app.meta.at("name"), "Skarnveil");
}

TEST(Window, NullRendererActsAtOnce) {
  Application app;
  WindowAttributes a = gameWindow();
  a.context.type = "null";
  Window* w = app.createWindow(a);
  EXPECT_EQ(w->contextType(), "");
  EXPECT_EQ(w->renderer(), nullptr);
  EXPECT_EQ(w->captureFrame(), nullptr);
  std::string log;
  w->onResize.add([&](int x, int y) { log += "r" + std::to_string(x) + "x" + std::to_string(y); });
  w->onMaximize.add([&] { log += "M"; });
  w->onRestore.add([&] { log += "R"; });
  w->onFullscreen.add([&] { log += "F"; });
  w->resize(427, 240);
  w->maximize();
  w->restore();
  w->setFullscreen(true);
  EXPECT_EQ(log, "r427x240MRF");
  EXPECT_EQ(w->stage()->displayState(), StageDisplayState::FULL_SCREEN_INTERACTIVE);
  app.frame();  // logic still runs
}

TEST(ApplicationDeathTest, FatalErrorShowsTheTextAndExitsWithMinusOne) {
  // The box goes through the seam, so no window system box can wait for a click
  // whatever display the machine has.
  EXPECT_EXIT(
      {
        Application::setMessageBox([](const std::string& title, const std::string& text) {
          std::fprintf(stderr, "[box] %s / %s\n", title.c_str(), text.c_str());
        });
        Application::fatalError("Bad configuration");
      },
      ::testing::ExitedWithCode(255), "Error: Bad configuration\n\\[box\\] Error / Bad configuration");
  EXPECT_EXIT(
      {
        Application::setMessageBox(nullptr);
        Application::fatalError("Bad configuration");
      },
      ::testing::ExitedWithCode(255), "^Error: Bad configuration\n$");
}
