// What the game tells a player, in words of its own: a sound device it cannot open, once
// on standard error, with nothing of the sound library's own; a save that fails, on
// standard error and in the window, in the player's language. The program runs as a
// child process in a window on an X server of the test's own.
#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <regex>
#include <string>

#include "runtime/Dynamic.h"
#include "support/OwnFolderGame.h"
#include "support/Processes.h"
#include "support/VirtualScreen.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ScreenPicture;
using testsupport::ScreenPoint;
using testsupport::VirtualScreen;
using testsupport::waitUntil;

// ---- no sound device ----

// SDL's ALSA driver on a device that no machine has: ALSA's library fails to open it, as
// it fails to open the default one on a machine without a sound card, saying so in
// lines of its own. The game plays on without sound and ends as ever.
TEST(NoSoundDevice, IsToldInOneLineOfTheGamesOwn) {
  VirtualScreen screen(1281, 720, false);
  ASSERT_TRUE(screen.running()) << screen.error();
  testsupport::OwnFolderGame run;
  ASSERT_TRUE(run.start({"--scene", "49", "--frames", "60"}, screen.name(),
                        {"SDL_AUDIODRIVER=alsa", "AUDIODEV=skarnveil-test-no-such-device"}));
  ASSERT_TRUE(run.waitForEnd());
  EXPECT_EQ(run.how(), "exit 0");
  EXPECT_TRUE(std::regex_match(
      run.errors(), std::regex("No sound device could be opened \\([^\n]+\\): the game plays without sound\n")))
      << run.errors();
}

// ---- a save that fails ----

// Full screen on a screen of 1281 x 720: 3 screen pixels a stage pixel, no bars.
constexpr int kScale = 3;
ScreenPoint atStage(int x, int y) { return {x * kScale + 1, y * kScale + 1}; }
bool black(const std::array<int, 3>& rgb) { return rgb[0] == 0 && rgb[1] == 0 && rgb[2] == 0; }

// The line, on a black plate 3 stage pixels wider than it on each side, centred on the
// stage, from row 44 down and 17 + 6 rows high (the prompt font's line is 17). In
// Japanese the line's 15 glyphs are 16 pixels wide each: the plate is 246 wide, from
// column 90 to 335.
constexpr int kPlateLeft = 90, kPlateRight = 335, kPlateTop = 44, kPlateBottom = 66;

bool plateShows(const VirtualScreen& screen) {
  for (const ScreenPoint& corner :
       {atStage(kPlateLeft + 1, kPlateTop + 1), atStage(kPlateRight - 1, kPlateTop + 1),
        atStage(kPlateLeft + 1, kPlateBottom - 1), atStage(kPlateRight - 1, kPlateBottom - 1)})
    if (!black(screen.pixel(corner))) return false;
  return !black(screen.pixel(atStage(kPlateLeft - 2, kPlateTop + 10))) &&
         !black(screen.pixel(atStage(kPlateRight + 2, kPlateTop + 10)));
}

// The data folder goes while the game runs (a clean-up, a disk taken away), and the end
// of the level cannot be saved: a player who started the game from a desktop never sees
// standard error, and is told in the window, in the language of the save, over the next
// level. The game plays on, and ends as ever.
TEST(AFailedSave, IsToldInTheWindowInThePlayersLanguage) {
  VirtualScreen screen(1281, 720, false);
  ASSERT_TRUE(screen.running()) << screen.error();
  testsupport::OwnFolderGame run;
  run.writeSave(runtime::makeMap({{"Language", "Japanese"}, {"First_Time_Playing", false}}));
  ASSERT_TRUE(run.start({"--scene", "14"}, screen.name()));
  // The level runs once its pause button, red, stands at the top left.
  const auto red = [](const std::array<int, 3>& rgb) { return rgb[0] >= 150 && rgb[1] <= 110 && rgb[2] <= 110; };
  ASSERT_TRUE(waitUntil([&] { return run.ended() || red(screen.pixel(atStage(12, 24))); }, 90s));
  ASSERT_FALSE(run.ended()) << run.how() << ": " << run.errors();
  EXPECT_FALSE(plateShows(screen)) << "a plate before anything failed";

  std::filesystem::remove_all(run.data());
  // The level's skip, as a player makes it: Z held, Enter pressed.
  screen.chord("z", "Return");
  ASSERT_TRUE(waitUntil([&] { return run.ended() || plateShows(screen); }, 30s)) << "no notice in the window";
  ASSERT_FALSE(run.ended()) << run.how() << ": " << run.errors();
  const ScreenPicture plate =
      screen.picture({atStage(kPlateLeft, kPlateTop).x, atStage(kPlateLeft, kPlateTop).y,
                      (kPlateRight - kPlateLeft) * kScale, (kPlateBottom - kPlateTop) * kScale});
  int lit = 0;
  for (std::uint32_t c : plate.pixels)
    if ((c & 0xFFFFFF) == 0xFFFFFF) ++lit;
  EXPECT_GT(lit, 15 * 20) << "the plate holds no line";

  ASSERT_EQ(kill(run.pid(), SIGTERM), 0);
  ASSERT_TRUE(run.waitForEnd());
  EXPECT_EQ(run.how(), "exit 0");
  EXPECT_TRUE(
      std::regex_match(run.errors(), std::regex("Saved data folder [^\n]+ which was removed while the game ran: its "
                                                "progress can no longer be saved\n"
                                                "Progress was not saved: \"mySave\" could not be written to [^\n]+\n")))
      << run.errors();
}

}  // namespace
