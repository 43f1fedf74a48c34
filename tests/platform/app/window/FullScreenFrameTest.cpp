#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/Application.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "support/screen/ProcessScreen.h"

using namespace platform::app;
using platform::bitmap::BitmapData;
using platform::display::Event;
using platform::display::StageDisplayState;

namespace {

constexpr uint32_t kBackground = 0xFF336699;
constexpr uint32_t kMarker = 0xFFFF0000;

void settle(Application& app) {
  for (int i = 0; i < 20; ++i) {
    app.pollEvents();
    SDL_Delay(5);
  }
}

// The whole picture is cleared to the background; the marker sits in the
// stage's bottom-right corner, so it only shows when the stage is drawn at
// the picture's size (the offscreen driver's buffer keeps its first size).
void expectWholeFrame(const BitmapData& shot, const std::string& what, bool stageFits) {
  const int W = shot.width(), H = shot.height();
  EXPECT_EQ(shot.getPixel32(0, 0), kBackground) << what << " top left";
  EXPECT_EQ(shot.getPixel32(W - 1, 0), kBackground) << what << " top right";
  EXPECT_EQ(shot.getPixel32(0, H - 1), kBackground) << what << " bottom left";
  EXPECT_EQ(shot.getPixel32(W / 2, H / 2), kBackground) << what << " middle";
  if (stageFits) {
    EXPECT_EQ(shot.getPixel32(W - 1, H - 1), kMarker) << what << " bottom right";
  }
}

// On a screen of its own, larger than the window (a user's display may have no room for
// it: the window never opens larger than the work area).
TEST(FullScreenFrame, ClearedAndDrawnAtTheWindowsRealSize) {
  testsupport::ProcessScreen screen(1920, 1080);
  ASSERT_TRUE(screen.ready()) << screen.error();
  Application app;
  WindowAttributes a;
  a.width = 1281;
  a.height = 720;
  a.title = "Skarnveil";
  a.context.background = kBackground & 0xFFFFFF;
  a.context.vsync = false;
  Window* w = app.createWindow(a);
  if (!app.videoAvailable() || !w->sdlWindow() || !w->renderer()) GTEST_SKIP() << "no GL window";
  const bool x11 = std::string(SDL_GetCurrentVideoDriver()) == "x11";
  // The offscreen driver's fixed buffer is its whole display.
  const bool fills = x11 || std::string(SDL_GetCurrentVideoDriver()) == "offscreen";

  auto marker = std::make_shared<platform::display::Bitmap>(std::make_shared<BitmapData>(8, 8, false, kMarker));
  w->stage()->addChild(marker);
  auto placeMarker = [&] {
    marker->x = w->stage()->stageWidth() - 8;
    marker->y = w->stage()->stageHeight() - 8;
  };
  int resizes = 0;
  w->stage()->addEventListener(Event::RESIZE, [&](Event&) {
    ++resizes;
    placeMarker();
  });
  placeMarker();

  app.frame();
  w->stage()->setDisplayState(StageDisplayState::FULL_SCREEN_INTERACTIVE);
  settle(app);
  app.frame();
  ASSERT_TRUE(w->fullscreen());
  // A display of the window's own size (the offscreen driver's) changes nothing.
  if (w->displayWidth() != 1281 || w->displayHeight() != 720) {
    EXPECT_GE(resizes, 1);
  }
  EXPECT_EQ(w->stage()->stageWidth(), w->displayWidth());
  EXPECT_EQ(w->stage()->stageHeight(), w->displayHeight());
  auto shot = w->captureFrame();
  ASSERT_NE(shot, nullptr);
  if (fills) {
    EXPECT_EQ(shot->width(), w->displayWidth());
    EXPECT_EQ(shot->height(), w->displayHeight());
  }
  expectWholeFrame(*shot, "full screen", fills);

  // And back to the window's own size.
  w->stage()->setDisplayState(StageDisplayState::NORMAL);
  settle(app);
  app.frame();
  shot = w->captureFrame();
  ASSERT_NE(shot, nullptr);
  if (x11) {
    EXPECT_EQ(w->stage()->stageWidth(), 1281);
    EXPECT_EQ(w->stage()->stageHeight(), 720);
    EXPECT_EQ(shot->width(), 1281);
    EXPECT_EQ(shot->height(), 720);
    expectWholeFrame(*shot, "windowed", true);
  }
}

}  // namespace
