// A screen of the test's own for its own windows names itself in the environment only
// while it lives: the next test finds the display and the video driver it had.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/screen/ProcessScreen.h"
#include "support/state/EnvironmentVariable.h"

namespace {

// An unset variable comes back as nullopt and one set to nothing as an empty string, so the tests
// can tell a removed variable from a blank one.
std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(ProcessScreen, OnXPutsTheDisplayAndTheDriverBackAsTheyWere) {
  const testsupport::EnvironmentVariable display("DISPLAY", ":4242"), driver("SDL_VIDEODRIVER", "offscreen");
  {
    // The inner block ends the screen's life while the two outer variables still hold their
    // made-up values, so the checks after it see what the screen put back.
    auto screen = testsupport::ProcessScreen::onX(320, 240);
    // These two must stop the test on failure, since the name is read through the pointer next.
    ASSERT_TRUE(screen.ready()) << screen.error();
    ASSERT_NE(screen.screen(), nullptr);
    EXPECT_EQ(variable("DISPLAY"), screen.screen()->name());
    EXPECT_EQ(variable("SDL_VIDEODRIVER"), "x11");
  }
  EXPECT_EQ(variable("DISPLAY"), ":4242");
  EXPECT_EQ(variable("SDL_VIDEODRIVER"), "offscreen");
}

TEST(ProcessScreen, LeavesTheEnvironmentsDriverToRunAndPutsBackAnUnsetDisplay) {
  const testsupport::EnvironmentVariable display("DISPLAY", std::nullopt);
  {
    const testsupport::EnvironmentVariable driver("SDL_VIDEODRIVER", "offscreen");
    testsupport::ProcessScreen screen(320, 240);
    EXPECT_TRUE(screen.ready());
    EXPECT_EQ(screen.screen(), nullptr);
    EXPECT_EQ(variable("DISPLAY"), std::nullopt);
  }
  {
    // Declared before the screen and so destroyed after it: the screen goes while the driver is
    // still unset.
    const testsupport::EnvironmentVariable driver("SDL_VIDEODRIVER", std::nullopt);
    testsupport::ProcessScreen screen(320, 240);
    ASSERT_TRUE(screen.ready()) << screen.error();
    ASSERT_NE(screen.screen(), nullptr);
    EXPECT_EQ(variable("DISPLAY"), screen.screen()->name());
  }
  EXPECT_EQ(variable("DISPLAY"), std::nullopt);
}

}  // namespace
