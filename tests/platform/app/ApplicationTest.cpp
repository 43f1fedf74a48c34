// An exit() from inside a frame (a library's own fatal path) ends the program at once
// with its code: no exit handler frees the game under the frame that still runs in it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/app/Application.h"
#include "platform/display/Stage.h"

namespace {

using platform::app::Application;

// Says so on standard error when its destructor runs at exit.
struct Freed {
  ~Freed() { (void)!write(2, "freed at exit\n", 14); }
};

TEST(ApplicationDeathTest, AnExitFromInsideAFrameEndsTheProgramAtOnce) {
  // A child of its own, started afresh: no earlier application of the test program
  // has set up what an exit does.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // What a program holds in a static for its run, as the game holds its engine.
        static Freed held;
        Application app;
        platform::app::WindowAttributes attributes;
        attributes.context.type = "null";
        app.createWindow(attributes)
            ->stage()
            ->addEventListener(platform::display::Event::ENTER_FRAME, [](platform::display::Event&) { std::exit(7); });
        app.exec();
        std::_Exit(3);
      },
      ::testing::ExitedWithCode(7), "^$");
}

}  // namespace
