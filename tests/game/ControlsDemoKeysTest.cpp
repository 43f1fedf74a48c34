// The controls demo (905) on the real program, taken over and played with real keys
// (XTest) on an X server of the test's own: Up pressed right after Space chose
// "Default", Space still held, moves the menu's pointer once, to "Set All", and the next
// Down takes it on from there; "Set All" with a key held past the server's repeat delay
// takes that key for the first control alone, and the keys pressed after it for the
// others, as the save of the user's leaving holds them. Each step waits for the menu's
// word on the program's log (-v), which it says as it opens, as the pointer moves, as it
// chooses Default, as it waits for a key, takes one or passes over a repeat.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>

#include "platform/store/StoreCodec.h"
#include "runtime/Convert.h"
#include "support/files/FileText.h"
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

// A screen the game plays on: its size, a window or full screen, with or without a
// window manager (openbox).
struct Screen {
  int width, height;
  bool fullScreen, manager;
};

void PrintTo(const Screen& s, std::ostream* os) {
  *os << s.width << "x" << s.height << (s.fullScreen ? " full screen" : " in a window")
      << (s.manager ? " under openbox" : "");
}

class ControlsDemoHeldKey : public ::testing::TestWithParam<Screen> {};

// J held through "Set All" until the menu has passed over 20 of the server's repeats of
// it (the server repeats a key held 660 ms every 40 ms: a hold of about 1.5 s) is up's
// key alone; K, L, M, N and O, each pressed once the menu took the one before, are the
// other five controls'. Esc at the menu's top then saves them so.
TEST_P(ControlsDemoHeldKey, SetAllTakesAKeyHeldPastItsRepeatDelayForOneControl) {
  const Screen& c = GetParam();
  testsupport::VirtualScreen screen(c.width, c.height, c.manager);
  ASSERT_TRUE(screen.running()) << screen.error();
  testsupport::OwnFolderGame program;
  program.writeSave(runtime::makeMap({{"Fullscreen", runtime::Dynamic(c.fullScreen)},
                                      {"First_Time_Playing", runtime::Dynamic(false)},
                                      {"Deaths_Total", runtime::Dynamic(7.0)}}));
  ASSERT_TRUE(program.start({"--scene", "905", "-v"}, screen.name()));
  const testsupport::AwaitedWindow window = screen.awaitWindow(
      program.pid(), c.fullScreen ? "covering the screen" : "in a window",
      [&](const ScreenRect& r) {
        return c.fullScreen ? r.width == c.width && r.height == c.height : r.width < c.width && r.width >= 427;
      },
      [&] { return program.ended(); });
  ASSERT_TRUE(window) << window.story << " (" << program.how() << ")";
  testsupport::GameLog log(program);
  expectOn(log, "Set Control", "the driver's menu opening");
  expectOn(log, "Set All", "the driver's first Down");
  tap(screen, "q");
  // The scene entered again for the user and in: a key pressed as it is entered is held
  // through the change, and gives no repeats.
  const testsupport::SaidLine users =
      awaitSaying(log, "Pack Demo Controls: the scene is the user's", "the scene entered again and in for the user");
  ASSERT_TRUE(users) << users.story;
  tap(screen, "Down");
  expectOn(log, "Set All", "the user's Down");
  tap(screen, "space");
  const testsupport::SaidLine waits = awaitSaying(log, "Set Controls waits for a key", "Set All's wait for up's key");
  ASSERT_TRUE(waits) << waits.story;
  screen.key("j", true);
  const testsupport::SaidLine took = awaitSaying(log, "Set Controls took key 74 for \"up\"", "J taken for up");
  EXPECT_TRUE(took) << took.story;
  for (int repeat = 1; repeat <= 20; ++repeat) {
    const testsupport::SaidLine passed = awaitSaying(log, "Set Controls passes over a repeat of key 74",
                                                     "the server's repeat " + std::to_string(repeat) + " of J");
    if (!passed) {
      screen.key("j", false);
      FAIL() << passed.story;
    }
  }
  screen.key("j", false);
  const std::pair<const char*, const char*> next[] = {{"k", "75 for \"down\""},
                                                      {"l", "76 for \"left\""},
                                                      {"m", "77 for \"right\""},
                                                      {"n", "78 for \"action1\""},
                                                      {"o", "79 for \"action2\""}};
  for (const auto& [key, taken] : next) {
    tap(screen, key);
    const testsupport::SaidLine said =
        awaitSaying(log, std::string("Set Controls took key ") + taken, std::string("the key ") + key + " taken");
    ASSERT_TRUE(said) << said.story;
  }
  // The last key taken, the menu is back on its options, where Esc leaves it.
  tap(screen, "Escape");
  const testsupport::SaidLine left = awaitSaying(log, "Switching to scene 905", "the user's leaving, which saves");
  ASSERT_TRUE(left) << left.story;
  const runtime::MapRef saved = platform::store::StoreCodec::decode(testsupport::fileText(program.save()));
  ASSERT_TRUE(saved) << testsupport::fileText(program.save());
  const runtime::Dynamic keys = saved->get("KeyboardConfig");
  ASSERT_TRUE(keys.isMap()) << testsupport::fileText(program.save());
  const std::pair<const char*, int> bound[] = {{"up", 74},    {"down", 75},    {"left", 76},
                                               {"right", 77}, {"action1", 78}, {"action2", 79}};
  for (const auto& [control, code] : bound) EXPECT_EQ(runtime::toNumber(keys.getMap()->get(control)), code) << control;
  program.stop();
}

INSTANTIATE_TEST_SUITE_P(ControlsDemoKeys, ControlsDemoHeldKey,
                         ::testing::Values(Screen{1024, 768, true, false}, Screen{1280, 800, false, true},
                                           Screen{1920, 1080, true, true}, Screen{1920, 1080, false, false}),
                         [](const ::testing::TestParamInfo<Screen>& i) {
                           return std::to_string(i.param.width) + "x" + std::to_string(i.param.height) +
                                  (i.param.fullScreen ? "FullScreen" : "Window") +
                                  (i.param.manager ? "Openbox" : "Bare");
                         });

}  // namespace
