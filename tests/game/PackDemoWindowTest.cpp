// The pack's demos as a user meets them on the real program: on an X server of the
// test's own, full screen without a window manager as the game starts by default, or
// in a window under openbox for a player who plays in one; left alone until its line
// offers the hand-over, then taken over and played with real keys (XTest). The line at the foot (900's at
// the top) keeps clear of the screen's edges before the hand-over and after, the
// program ends with exit 0 and says nothing on standard error, and the player's save
// stays byte for byte.
// Each run leaves what the demo showed alone and after the keys in the build folder
// (pack-demo-<scene>-<screen>-alone.png and -played.png), to be looked at.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "runtime/Dynamic.h"
#include "support/files/FileText.h"
#include "support/process/OwnFolderGame.h"
#include "support/process/Processes.h"
#include "support/screen/Pixels.h"
#include "support/screen/VirtualScreen.h"
#include "support/wait/Wait.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::ScreenRect;
using testsupport::VirtualScreen;

// The stage of 427 × 240 game pixels at three screen pixels each; a roomier screen for
// a window and its frame.
constexpr int kFitWidth = 1281, kFitHeight = 720, kStageScale = 3;
constexpr int kRoomyWidth = 1600, kRoomyHeight = 900;
// The line keeps 8 game pixels free at either end; each of its lines takes 16 game
// pixels, its plate 2 more.
constexpr int kMargin = 8 * kStageScale, kLineHeight = 16 * kStageScale, kPlateRim = 2 * kStageScale;

// A key held for so long and let go, then a pause of `after` before the next.
struct Press {
  const char* key;
  std::chrono::milliseconds held = 80ms, after = 150ms;
};

// A demo, and the keys a user plays it with after the first (a key of no control of
// the demo's), which takes it over. None leaves the controls menu, whose leaving saves.
// The line that gives the demo's keys takes so many lines; it stands at the foot of the
// screen, or at the top where the foot is the demo's play (900's pits).
struct WindowDemo {
  int scene;
  std::vector<Press> keys;
  int keysLines = 1;
  bool lineAtTop = false;
};

void PrintTo(const WindowDemo& d, std::ostream* os) { *os << d.scene; }

struct Screen {
  const char* name;
  bool windowManager;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

// The player's progress, playing full screen or in a window.
runtime::MapRef progress(bool fullscreen) {
  return runtime::makeMap({{"Deaths_Total", runtime::Dynamic(7.0)},
                           {"Level_Reached", runtime::Dynamic(12.0)},
                           {"Fullscreen", runtime::Dynamic(fullscreen)}});
}

// The line's light letters in its band, at the foot or the top: how many there are, and
// how many stand within the margin of either edge.
struct LineInk {
  int letters = 0, inMargin = 0;
};

LineInk lineInk(const platform::bitmap::BitmapData& picture, int lines, bool atTop) {
  LineInk ink;
  const int band = lines * kLineHeight + kPlateRim;
  const int from = atTop ? 0 : picture.height() - band;
  for (int y = from; y < from + band; ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const std::uint32_t c = picture.getPixel32(x, y);
      // White, or as light under a demo's tint of the whole screen.
      if (((c >> 16) & 0xFF) < 150 || ((c >> 8) & 0xFF) < 150 || (c & 0xFF) < 150) continue;
      ink.letters += 1;
      ink.inMargin += x < kMargin || x >= picture.width() - kMargin;
    }
  return ink;
}

// What the window shows once its line of so many lines is drawn (a slow start, or a
// scene entered again, may not have drawn it yet) and, after the hand-over, is no longer
// the line of `before`'s letters (-1 for none): written into the build folder and its
// line checked. The letters of its last line, for the next look.
int look(const VirtualScreen& screen, const ScreenRect& inside, const std::string& name, int lines, bool atTop,
         int before = -1) {
  std::shared_ptr<platform::bitmap::BitmapData> picture;
  const testsupport::Awaited drawn = testsupport::awaitThat(
      before < 0 ? "the line that offers the hand-over" : "the line of the demo's keys",
      [&] {
        picture = testsupport::bitmapOf(screen.picture(inside));
        return picture && lineInk(*picture, lines, atTop).letters > 0 &&
               (before < 0 || lineInk(*picture, 1, atTop).letters != before);
      },
      testsupport::Patience::gameToAnswer);
  EXPECT_TRUE(drawn) << name << ": " << drawn.story;
  if (!picture) {
    ADD_FAILURE() << name << ": the screen could not be read";
    return -1;
  }
  EXPECT_TRUE(testsupport::savePicture(*picture, (fs::path(SKV_GAME_DIR) / (name + ".png")).string())) << name;
  const LineInk ink = lineInk(*picture, lines, atTop);
  EXPECT_GT(ink.letters, 0) << name << ": no line " << (atTop ? "at the top" : "at the foot");
  EXPECT_EQ(ink.inMargin, 0) << name << ": the line runs into the margin at the screen's edges";
  return lineInk(*picture, 1, atTop).letters;
}

class PackDemoWindow : public ::testing::TestWithParam<std::tuple<Screen, WindowDemo>> {};

TEST_P(PackDemoWindow, IsTakenOverWithRealKeysAndLeavesTheSaveAlone) {
  const auto& [shape, demo] = GetParam();
  VirtualScreen screen(shape.windowManager ? kRoomyWidth : kFitWidth, shape.windowManager ? kRoomyHeight : kFitHeight,
                       shape.windowManager);
  ASSERT_TRUE(screen.running()) << screen.error();
  testsupport::OwnFolderGame program;
  program.writeSave(progress(!shape.windowManager));
  const std::string before = testsupport::fileText(program.save());
  ASSERT_TRUE(program.start({"--scene", std::to_string(demo.scene)}, screen.name()));
  // A start opens full screen until the save, read in the first scene, says a window.
  const testsupport::AwaitedWindow window = screen.awaitWindow(
      program.pid(), "of " + std::to_string(kFitWidth) + " x " + std::to_string(kFitHeight),
      [](const ScreenRect& r) { return r.width == kFitWidth && r.height == kFitHeight; },
      [&] { return program.ended(); });
  ASSERT_TRUE(window) << window.story << " (" << program.how() << "): " << program.errors();
  // Alone, the driver plays and the line offers the hand-over. The window is looked at
  // where it stands then (its first look may have come before it went full screen and
  // back).
  const std::string name = "pack-demo-" + std::to_string(demo.scene) + "-" + shape.name;
  const int offer = look(screen, screen.inside(window.window), name + "-alone", 1, demo.lineAtTop);
  // The keys go to the program's window, as a person's do once it has the focus, at a
  // player's pace; the first takes the demo over, and the line then gives its keys.
  for (const Press& p : demo.keys) screen.tap(p.key, p.held, p.after);
  look(screen, screen.inside(window.window), name + "-played", demo.keysLines, demo.lineAtTop, offer);
  ASSERT_FALSE(program.ended()) << program.how() << ": " << program.errors();
  ASSERT_TRUE(program.signal(SIGTERM));
  ASSERT_TRUE(program.waitForEnd());
  EXPECT_EQ(program.how(), "exit 0");
  EXPECT_EQ(program.errors(), "");
  EXPECT_TRUE(testsupport::fileText(program.save()) == before) << "the player's save changed";
}

const Press kTakeOver{"q"};

INSTANTIATE_TEST_SUITE_P(
    PackDemos, PackDemoWindow,
    ::testing::Combine(::testing::Values(Screen{"fullscreen", false}, Screen{"window", true}),
                       ::testing::Values(WindowDemo{900, {kTakeOver, {"d", 1500ms}, {"Right", 1200ms}}, 2, true},
                                         WindowDemo{901, {kTakeOver, {"Left", 1500ms}, {"x"}}},
                                         WindowDemo{902, {kTakeOver, {"Right", 1500ms}}},
                                         WindowDemo{903, {kTakeOver, {"Left", 1500ms}}},
                                         WindowDemo{904, {kTakeOver, {"x"}, {"x"}}},
                                         WindowDemo{905, {kTakeOver, {"Down"}, {"Down"}}, 2},
                                         WindowDemo{906, {kTakeOver, {"A"}, {"n"}, {"n"}, {"e"}, {"Return"}}},
                                         WindowDemo{907, {kTakeOver, {"Right", 3000ms}}},
                                         WindowDemo{908, {kTakeOver, {"z"}}},
                                         WindowDemo{909, {kTakeOver, {"x"}, {"z"}}})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "Scene" + std::to_string(std::get<1>(info.param).scene);
    });

}  // namespace
