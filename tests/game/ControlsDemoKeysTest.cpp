// The controls demo (905) on the real program, taken over and played with real keys
// (XTest) on an X server of the test's own: Up pressed right after Space chose
// "Default", Space still held, moves the menu's pointer once, to "Set All", and the next
// Down takes it on from there. Each step waits for the menu's word on the program's log
// (-v), which it says as it opens, as the pointer moves and as it chooses Default.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "support/process/GameLog.h"
#include "support/process/OwnFolderGame.h"
#include "support/screen/VirtualScreen.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ScreenRect;

constexpr int kWidth = 1281, kHeight = 720;

// A hand's tap of a key: held a moment, and let go a moment before the next press (the
// window system takes a release and a press of one key within 2 ms of each other for the
// repeat of a key held down).
void tap(const testsupport::VirtualScreen& screen, const std::string& key) { screen.tap(key, 30ms, 30ms); }

// The option the menu says its pointer is on next; none when it says none in time, and
// `story` then tells what it said.
std::optional<std::string> nextOption(testsupport::GameLog& log, std::string& story) {
  static const std::string head = "Set Controls on \"";
  const auto ofTheMenu = [](const std::string& line) { return line.find(head) != std::string::npos; };
  const testsupport::SaidLine said = log.await("the controls menu's word of its pointer", ofTheMenu, ofTheMenu);
  story = said.story;
  if (!said) return std::nullopt;
  const std::size_t from = said.line->find(head) + head.size();
  return said.line->substr(from, said.line->find('"', from) - from);
}

// Waits for the menu's word that its pointer is on that option.
void expectOn(testsupport::GameLog& log, const std::string& option, const std::string& what) {
  std::string story;
  const std::optional<std::string> on = nextOption(log, story);
  ASSERT_TRUE(on) << what << ": " << story;
  EXPECT_EQ(*on, option) << what;
}

// Waits for the game's next line that says `text`.
testsupport::SaidLine awaitSaying(testsupport::GameLog& log, const std::string& text, const std::string& what) {
  return log.await(what, [text](const std::string& line) { return line.find(text) != std::string::npos; });
}

TEST(ControlsDemoKeys, UpRightAfterSpaceChoseDefaultMovesTheMenuOnce) {
  testsupport::VirtualScreen screen(kWidth, kHeight, false);
  ASSERT_TRUE(screen.running()) << screen.error();
  testsupport::OwnFolderGame program;
  ASSERT_TRUE(program.start({"--scene", "905", "-v"}, screen.name()));
  const testsupport::AwaitedWindow window = screen.awaitWindow(
      program.pid(), "of " + std::to_string(kWidth) + " x " + std::to_string(kHeight),
      [](const ScreenRect& r) { return r.width == kWidth && r.height == kHeight; }, [&] { return program.ended(); });
  ASSERT_TRUE(window) << window.story << " (" << program.how() << ")";
  testsupport::GameLog log(program);
  // The driver's menu opens on "Set Control" and its first Down takes it on; the user's
  // key then takes the demo over, and the scene is entered again for the user.
  expectOn(log, "Set Control", "the driver's menu opening");
  expectOn(log, "Set All", "the driver's first Down");
  tap(screen, "q");
  const testsupport::SaidLine again =
      awaitSaying(log, "Switching to scene 905", "the scene entered again for the user");
  ASSERT_TRUE(again) << again.story;
  expectOn(log, "Set Control", "the user's menu opening");
  tap(screen, "Down");
  expectOn(log, "Set All", "the user's first Down");
  tap(screen, "Down");
  expectOn(log, "Default", "the user's second Down");
  // Space chooses Default, and Up comes as soon as the menu says so, within its wait
  // after the choice; both stay held, without the server's repeats, until the menu
  // says where Up took it.
  screen.autoRepeat(false);
  screen.key("space", true);
  const testsupport::SaidLine chose =
      awaitSaying(log, "Set Controls chose \"Default\"", "the controls menu's word that Space chose Default");
  ASSERT_TRUE(chose) << chose.story;
  screen.key("Up", true);
  expectOn(log, "Set All", "Up after Default");
  screen.key("Up", false);
  screen.key("space", false);
  tap(screen, "Down");
  expectOn(log, "Default", "the Down after, where Up moved the menu once (not twice, onto \"Set Control\")");
  program.stop();
}

}  // namespace
