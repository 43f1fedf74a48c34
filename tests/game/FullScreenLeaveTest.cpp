// Leaving full screen through the options' full-screen button on an X server with no
// window manager running (a virtual one of the test's own): none was ever started, one
// was killed before the game started and left its mark on the root window, or one was
// ended while the game was in full screen and put the window back to its windowed size
// on its way out. In full screen the window covers the display; once out, it comes back
// at 1281 x 720, or, on a display with no room for that, at the largest whole step of
// the stage's shape that fits (854 x 480 on 1280 x 800), and the game's picture fills
// it; a click where the button is drawn reaches the button each time.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <memory>
#include <ostream>
#include <string>

#include "platform/bitmap/BitmapData.h"
#include "support/gamekit/AppRun.h"
#include "support/screen/ProcessScreen.h"
#include "zorbyne/behavior/Script.h"

namespace {

using testsupport::liveActors;
using zorbyne::EngineStatics;

constexpr int kFullScreenButton = 957;
constexpr int kOptionsScene = 102;

// The left button down or up at a pixel of the window.
void button(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

// A click as a hand makes it, over a few frames: the X server's own pointer goes to
// the pixel (so the window system reports the move, as it does for a hand on the mouse),
// and the game, which reads where the pointer is once a step, sees it come to rest
// before the button goes down.
struct Click {
  int x = 0, y = 0, at = -1;
  void start(SDL_Window* window, int px, int py, int frame) {
    x = px;
    y = py;
    at = frame;
    SDL_WarpMouseInWindow(window, x, y);
  }
  void onFrame(int frame) {
    if (at < 0) return;
    if (frame == at + 5) button(SDL_MOUSEBUTTONDOWN, x, y);
    if (frame == at + 8) {
      button(SDL_MOUSEBUTTONUP, x, y);
      at = -1;
    }
  }
};

// What became of a window manager on the server before or while the game ran.
enum class Manager { Never, KilledBeforeStart, EndedInFullScreen };

struct Display {
  const char* name;
  int width, height;
  // The window out of full screen: the stage (427 x 240) at 3, or at the largest whole
  // step whose window fits the display.
  int windowWidth, windowHeight;
  Manager manager = Manager::Never;
};

void PrintTo(const Display& d, std::ostream* os) { *os << d.name; }

class FullScreenLeave : public testsupport::ApplicationRunTest<::testing::TestWithParam<Display>> {};

TEST_P(FullScreenLeave, TheWindowComesBackWholeAndTheButtonIsWhereItIsDrawn) {
  const Display& d = GetParam();
  auto screen = testsupport::ProcessScreen::onX(d.width, d.height, d.manager != Manager::Never);
  ASSERT_TRUE(screen.ready()) << screen.error();
  testsupport::VirtualScreen& x = *screen.screen();
  // Killed, it leaves its mark on the root window as it stood.
  if (d.manager == Manager::KilledBeforeStart) x.endWindowManager(SIGKILL);
  ApplicationMain::options.scene = kOptionsScene;
  ApplicationMain::options.frames = 100000;

  // The button's centre on the game's screen (427 x 240 once windowed), in game pixels.
  auto buttonCentre = [](double& sx, double& sy) {
    auto buttons = liveActors(kFullScreenButton);
    if (buttons.empty()) return false;
    const zorbyne::models::Actor& b = *buttons.front();
    sx = b.getScreenX() + b.getWidth() * 0.5;
    sy = b.getScreenY() + b.getHeight() * 0.5;
    return true;
  };
  auto fullScreen = [] { return zorbyne::Engine::engine && zorbyne::Engine::engine->isInFullScreen(); };

  int frame = 0, phase = 0, waited = 0, framesOut = 0;
  bool startedFull = false, left = false, back = false, managerEnded = d.manager != Manager::EndedInFullScreen;
  int fullW = 0, fullH = 0, windowW = 0, windowH = 0, backW = 0, backH = 0;
  // The window covers the display, as full screen has it.
  auto covers = [&](const platform::app::Window& w) { return w.width() == d.width && w.height() == d.height; };
  std::shared_ptr<platform::bitmap::BitmapData> picture;
  Click click;
  ApplicationMain::frameObserver = [&] {
    ++frame;
    click.onFrame(frame);
    platform::app::Window* w = ApplicationMain::app->window();
    double bx = 0, by = 0;
    switch (phase) {
      case 0:  // the options scene is up, in full screen as the game starts
        if (frame < 60 || !buttonCentre(bx, by)) return;
        if (!managerEnded) {
          // Only once the manager has made the window cover the display.
          if (!covers(*w) && ++waited < 600) return;
          x.endWindowManager(SIGTERM);
          managerEnded = true;
          waited = 0;
          return;
        }
        // The window may take a few frames to cover the display again.
        if (!covers(*w) && ++waited < 300) return;
        waited = 0;
        startedFull = fullScreen();
        fullW = w->width();
        fullH = w->height();
        // Where the game draws it: its pixels scaled and placed on the window's.
        click.start(
            w->sdlWindow(),
            static_cast<int>(bx * EngineStatics::SCALE * EngineStatics::screenScaleX + EngineStatics::screenOffsetX),
            static_cast<int>(by * EngineStatics::SCALE * EngineStatics::screenScaleY + EngineStatics::screenOffsetY),
            frame);
        phase = 1;
        return;
      case 1:  // out of full screen, and a few frames drawn at the new size
        if (fullScreen()) {
          if (++waited > 600) ApplicationMain::app->quit(0);
          return;
        }
        if (++framesOut < 30) return;
        left = true;
        windowW = w->width();
        windowH = w->height();
        // Where the button is drawn in the window, which has the stage's shape: so many
        // window pixels a game pixel (3 at 1281 x 720, 2 at 854 x 480). The pointer goes
        // there first, so that the menu cursor that follows it is not left where the
        // pointer stood on the full screen.
        if (buttonCentre(bx, by))
          click.start(w->sdlWindow(), static_cast<int>(bx * d.windowWidth / 427),
                      static_cast<int>(by * d.windowHeight / 240), frame);
        phase = 2;
        waited = 0;
        return;
      case 2:  // the pointer on the button, not yet pressed: the window's picture
        if (frame < click.at + 3) return;
        picture = w->captureFrame();
        phase = 3;
        return;
      default:  // back in full screen, covering the display again
        if ((fullScreen() && covers(*w)) || ++waited > 300) {
          back = fullScreen();
          backW = w->width();
          backH = w->height();
          ApplicationMain::app->quit(0);
        }
    }
  };
  ASSERT_EQ(ApplicationMain::runGuarded(ApplicationMain::main), 0);
  EXPECT_TRUE(startedFull);
  EXPECT_EQ(fullW, d.width) << "the full-screen window does not cover the display";
  EXPECT_EQ(fullH, d.height) << "the full-screen window does not cover the display";
  ASSERT_TRUE(left) << "the button did not leave full screen";
  EXPECT_EQ(windowW, d.windowWidth);
  EXPECT_EQ(windowH, d.windowHeight);
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->width(), d.windowWidth);
  ASSERT_EQ(picture->height(), d.windowHeight);
  // The scene covers the whole window: no pixel of the right quarter or the bottom row
  // is the window's black (nor a bar's).
  int black = 0;
  for (int y = 0; y < d.windowHeight; y += 7)
    for (int px = d.windowWidth * 3 / 4; px < d.windowWidth; px += 5)
      if ((picture->getPixel32(px, y) & 0xFFFFFF) == 0) ++black;
  for (int px = 0; px < d.windowWidth; px += 3)
    if ((picture->getPixel32(px, d.windowHeight - 1) & 0xFFFFFF) == 0) ++black;
  EXPECT_EQ(black, 0) << "the picture does not fill the window";
  EXPECT_TRUE(back) << "a click on the drawn button missed it";
  EXPECT_EQ(backW, d.width) << "full screen again does not cover the display";
  EXPECT_EQ(backH, d.height) << "full screen again does not cover the display";
}

INSTANTIATE_TEST_SUITE_P(
    NoWindowManager, FullScreenLeave,
    ::testing::Values(Display{"16x9", 1920, 1080, 1281, 720},
                      // 1281 columns do not fit 1280: the window is the stage at 2.
                      Display{"16x10", 1280, 800, 854, 480},
                      // 4:3 shows most plainly a full-screen picture in a windowed window.
                      Display{"4x3ManagerKilledBeforeStart", 1600, 1200, 1281, 720, Manager::KilledBeforeStart},
                      Display{"16x9ManagerKilledBeforeStart", 1920, 1080, 1281, 720, Manager::KilledBeforeStart},
                      Display{"4x3ManagerEndedInFullScreen", 1600, 1200, 1281, 720, Manager::EndedInFullScreen}),
    [](const auto& info) { return std::string("Display") + info.param.name; });

}  // namespace
