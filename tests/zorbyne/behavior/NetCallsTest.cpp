// Script calls that reach outside the game, without touching the network.
#include <cstdlib>
#include <string>

#include "BehaviorFixture.h"
#include "platform/app/Application.h"
#include "platform/display/Stage.h"
#include "platform/net/Net.h"
#include "zorbyne/behavior/ScriptImages.h"

namespace behaviortest {
namespace {

class NetCallsTest : public BehaviorTest {
 protected:
  void SetUp() override {
    BehaviorTest::SetUp();
    platform::Browser::setLauncher([this](const std::vector<std::string>& argv) {
      opened.push_back(argv.back());
      return true;
    });
  }
  void TearDown() override {
    platform::Browser::setLauncher(nullptr);
    platform::Net::shutdown();
    BehaviorTest::TearDown();
  }
  std::vector<std::string> opened;
};

TEST_F(NetCallsTest, BrowserPages) {
  Script::openURLInBrowser("https://example.org/a");
  Script::simpleTweet("hi there", "http://x.y/?a=1");
  Script::openURLInBrowser("file:///etc/passwd");  // refused by the platform
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], "https://example.org/a");
  EXPECT_EQ(opened[1], "https://twitter.com/home?status=hi%20there%20http%3A%2F%2Fx.y%2F%3Fa%3D1");
}

TEST_F(NetCallsTest, RequestsThatCannotStartAreLogged) {
  Script::visitURL("ftp://example.org/", Dynamic());
  Script::postToURL("not an address", "a=1", Dynamic());
  ScriptImages::loadImageFromURL("javascript:x", [](Picture) {});
  EXPECT_EQ(logged("Cannot open URL."), 3);
}

TEST_F(NetCallsTest, APostIsClosedAfterHalfASecondOfSteps) {
  Script::postToURL("http://127.0.0.1:9/", Dynamic(), Dynamic());
  ASSERT_EQ(engine->tasks.size(), 1u);
  EXPECT_EQ(engine->tasks[0]->interval, 500);
  EXPECT_EQ(platform::Net::activeTransfers(), 1);
  for (int i = 0; i < 49; ++i) engine->step();
  EXPECT_EQ(platform::Net::activeTransfers(), 1);
  engine->step();
  EXPECT_EQ(platform::Net::activeTransfers(), 0);
  EXPECT_TRUE(engine->tasks.empty());
}

TEST_F(NetCallsTest, DefaultHandlerAndDesktopNoOps) {
  Script::defaultURLHandler("ok");
  EXPECT_EQ(logged("Visited URL: ok"), 1);
  EXPECT_EQ(Script::gameURL(), "");
  Script::vibrate(1);
  Script::showAlert("a", "b");
  Script::showKeyboard();
  Script::hideKeyboard();
  Script::setKeyboardText("x");
  Script::setIconBadgeNumber(3);
}

// Quitting stops the platform loop once the frame that asked has ended, with code 0:
// the call returns, so what is under way finishes before the program is taken down.
TEST_F(NetCallsTest, ExitGameStopsThePlatformLoopAfterItsFrame) {
  Script::exitGame();  // no platform loop runs: nothing to stop, the game goes on
  // Without a display, whatever this machine has.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const std::string kept = driver ? driver : "";
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  platform::app::Application app;
  if (driver) setenv("SDL_VIDEODRIVER", kept.c_str(), 1);
  else unsetenv("SDL_VIDEODRIVER");
  platform::app::WindowAttributes attributes;
  attributes.context.type = "null";
  platform::app::Window* window = app.createWindow(attributes);
  int frames = 0, afterTheCall = 0;
  window->stage()->addEventListener(platform::display::Event::ENTER_FRAME, [&](platform::display::Event&) {
    ++frames;
    Script::exitGame();
    ++afterTheCall;
  });
  EXPECT_EQ(app.exec(), 0);
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(afterTheCall, 1);
}

}  // namespace
}  // namespace behaviortest
