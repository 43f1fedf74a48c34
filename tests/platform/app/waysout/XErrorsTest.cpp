// The server's refusal of a request on the game window's connection stops the platform
// loop once its frame has ended, with code 3; a refusal on another connection of the
// process (here the test's own client of the server) goes to the handler that was in
// place before, and stops nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/app/Application.h"
#include "platform/app/waysout/XErrors.h"
#include "platform/display/Stage.h"
#include "support/screen/ProcessScreen.h"

namespace {

using platform::app::Application;
using platform::app::XErrors;
using testsupport::VirtualScreen;

// No window of the server has this id: a request on it is refused.
constexpr VirtualScreen::WindowId kNoWindow = 0x1;

TEST(XErrors, ARefusalOnTheGameWindowStopsTheLoopAfterItsFrame) {
  auto onX = testsupport::ProcessScreen::onX(640, 480);
  ASSERT_TRUE(onX.ready()) << onX.error();
  VirtualScreen& screen = *onX.screen();
  int code = -1, frames = 0, destroyedAt = 0;
  bool refusedByTheTestsClient = true;
  {
    Application app;
    platform::app::WindowAttributes attributes;
    attributes.width = 320;
    attributes.height = 240;
    auto* window = app.createWindow(attributes);
    ASSERT_TRUE(window->noPicture().empty()) << window->noPicture();
    window->stage()->addEventListener(platform::display::Event::ENTER_FRAME, [&](platform::display::Event&) {
      ++frames;
      if (destroyedAt) return;
      screen.destroy(kNoWindow);
      refusedByTheTestsClient = XErrors::refused();
      if (const VirtualScreen::WindowId shown = screen.windowOf(getpid())) {
        screen.destroy(shown);
        destroyedAt = frames;
      } else if (frames > 600) {
        app.quit(0);
      }
    });
    code = app.exec();
  }
  ASSERT_GT(destroyedAt, 0) << "the window never showed";
  EXPECT_FALSE(refusedByTheTestsClient);
  EXPECT_EQ(code, 3);
  // The frame that drew on the destroyed window was the last.
  EXPECT_LE(frames, destroyedAt + 1);
}

}  // namespace
