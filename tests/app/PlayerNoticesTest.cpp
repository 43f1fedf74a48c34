// What the game tells a player, in words of its own: a sound device it cannot open, once
// on standard error, with nothing of the sound library's own; a save that fails, on
// standard error and in the window, in the player's language, where it covers nothing
// the scene says; a game that cannot save, at its start and at the first save it skips.
// The program runs as a child process in a window on an X server of the test's own.
#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>

#include "runtime/Dynamic.h"
#include "support/files/FileText.h"
#include "support/process/FolderLocks.h"
#include "support/process/OwnFolderGame.h"
#include "support/process/Processes.h"
#include "support/screen/VirtualScreen.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Patience;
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

// The level's start, once its pause button, red, stands at the top left.
bool levelRuns(const VirtualScreen& screen) {
  const auto rgb = screen.pixel(atStage(12, 24));
  return rgb[0] >= 150 && rgb[1] <= 110 && rgb[2] <= 110;
}

// The first level, full screen, for a player of the language whose first start is
// behind: once it runs.
void startTheFirstLevel(const VirtualScreen& screen, testsupport::OwnFolderGame& run, const char* language) {
  run.writeSave(runtime::makeMap({{"Language", language}, {"First_Time_Playing", false}}));
  ASSERT_TRUE(run.start({"--scene", "14"}, screen.name()));
  ASSERT_TRUE(waitUntil([&] { return run.ended() || levelRuns(screen); }, Patience::gameToStart));
  ASSERT_FALSE(run.ended()) << run.how() << ": " << run.errors();
}

// The data folder goes while the game runs (a clean-up, a disk taken away), and the end
// of the level cannot be saved: a player who started the game from a desktop never sees
// standard error, and is told in the window, in the language of the save, over the next
// level. The game plays on, and ends as ever.
TEST(AFailedSave, IsToldInTheWindowInThePlayersLanguage) {
  VirtualScreen screen(1281, 720, false);
  ASSERT_TRUE(screen.running()) << screen.error();
  testsupport::OwnFolderGame run;
  ASSERT_NO_FATAL_FAILURE(startTheFirstLevel(screen, run, "Japanese"));
  EXPECT_FALSE(plateShows(screen)) << "a plate before anything failed";

  std::filesystem::remove_all(run.data());
  // The level's skip, as a player makes it: Z held, Enter pressed, until the notice
  // shows over the next level.
  ASSERT_TRUE(screen.chord("z", "Return", [&] { return run.ended() || plateShows(screen); }))
      << "no notice in the window";
  ASSERT_FALSE(run.ended()) << run.how() << ": " << run.errors();
  const ScreenPicture plate =
      screen.picture({atStage(kPlateLeft, kPlateTop).x, atStage(kPlateLeft, kPlateTop).y,
                      (kPlateRight - kPlateLeft) * kScale, (kPlateBottom - kPlateTop) * kScale});
  int lit = 0;
  for (std::uint32_t c : plate.pixels)
    if ((c & 0xFFFFFF) == 0xFFFFFF) ++lit;
  EXPECT_GT(lit, 15 * 20) << "the plate holds no line";

  ASSERT_TRUE(run.signal(SIGTERM));
  ASSERT_TRUE(run.waitForEnd());
  EXPECT_EQ(run.how(), "exit 0");
  EXPECT_TRUE(
      std::regex_match(run.errors(), std::regex("Saved data folder [^\n]+ which was removed while the game ran: its "
                                                "progress can no longer be saved\n"
                                                "Progress was not saved: \"mySave\" could not be written to [^\n]+\n")))
      << run.errors();
}

// ---- where the plate stands ----

// The rows of the sky of level 14 (above its ground, from row 144) across which a black
// plate stands: the sky is nowhere black.
struct Rows {
  int first = -1, last = -1;
  bool any() const { return first >= 0; }
  bool meets(int from, int to) const { return any() && first < to && from <= last; }
};

Rows plateRows(const ScreenPicture& shot) {
  Rows rows;
  for (int y = 0; y < 140; ++y) {
    int dark = 0;
    for (int x = 0; x < 427; ++x)
      if ((shot.at(x * kScale + 1, y * kScale + 1) & 0xFFFFFF) == 0) ++dark;
    if (dark < 100) continue;
    if (!rows.any()) rows.first = y;
    rows.last = y;
  }
  return rows;
}

// White letters in the rows, anywhere across the screen.
int lettersIn(const ScreenPicture& shot, int from, int to) {
  int lit = 0;
  for (int y = from; y < to; ++y)
    for (int x = 0; x < 427; ++x)
      if ((shot.at(x * kScale + 1, y * kScale + 1) & 0xFFFFFF) == 0xFFFFFF) ++lit;
  return lit;
}

// The death's prompt in its rows: "Press Any Key" (or the player's language's words),
// centred from row 52 down, its letters of the prompt font on row 60 to 68. Its letters
// show there, and no plate stands on those rows; the plate shows, with letters of its
// own, elsewhere.
bool bothRead(const ScreenPicture& shot) {
  const Rows plate = plateRows(shot);
  return plate.any() && !plate.meets(60, 69) && lettersIn(shot, 60, 69) > 40 &&
         lettersIn(shot, plate.first, plate.last + 1) > 40;
}

// The hero walks right into the level's trap and dies. The key is let go once the test
// sees the death, which on a loaded machine can be after the death's prompt came: held
// without repeats, so that it does not take the prompt away as a key pressed does.
void walkIntoTheTrap(const VirtualScreen& screen, testsupport::GameProcess& run) {
  screen.autoRepeat(false);
  screen.key("Right", true);
  waitUntil([&] { return run.ended() || lettersIn(screen.picture(), 60, 69) > 40; }, Patience::gameToAnswer);
  screen.key("Right", false);
}

// A death in the first level whose save fails (the data folder went): the plate and
// the death's prompt come in the same band, and from the frame the prompt comes the
// plate stands clear of it: the player reads both, over the plate's 6 s.
TEST(AFailedSave, AndTheDeathsPromptBothRead) {
  VirtualScreen screen(1281, 720, false);
  ASSERT_TRUE(screen.running()) << screen.error();
  testsupport::OwnFolderGame run;
  ASSERT_NO_FATAL_FAILURE(startTheFirstLevel(screen, run, "English"));
  std::filesystem::remove_all(run.data());
  walkIntoTheTrap(screen, run);
  ASSERT_TRUE(waitUntil([&] { return run.ended() || bothRead(screen.picture()); }, Patience::gameToAnswer))
      << "the plate and the prompt do not both show";
  // A watch over the plate's time, each picture checked until it has gone.
  int look = 0;
  std::string crossed;
  waitUntil(
      [&] {
        const ScreenPicture shot = screen.picture();
        const Rows plate = plateRows(shot);
        if (!plate.any()) return true;  // its 6 s are over
        ++look;
        if (!bothRead(shot))
          crossed = "look " + std::to_string(look) + ": the plate on rows " + std::to_string(plate.first) + " to " +
                    std::to_string(plate.last);
        return run.ended() || !crossed.empty();
      },
      Patience::gameToAnswer);
  EXPECT_EQ(crossed, "");
  ASSERT_TRUE(run.signal(SIGTERM));
  ASSERT_TRUE(run.waitForEnd());
  EXPECT_EQ(run.how(), "exit 0");
}

// ---- a game that cannot save ----

// Two lines of the prompt font on the plate, 17 rows each, and 3 above and below.
bool twoLines(const ScreenPicture& shot) {
  const Rows plate = plateRows(shot);
  return plate.any() && plate.last - plate.first + 1 == 2 * 17 + 6 &&
         lettersIn(shot, plate.first, plate.last + 1) > 2 * 40;
}

// The game that holds the data folder first, headless, until the test ends.
void startTheFirstGame(testsupport::GameProcess& first, const testsupport::OwnFolderGame& run) {
  ASSERT_TRUE(first.start({.arguments = {"--headless", "--frames", "10000000"}, .data = run.data()}));
  ASSERT_TRUE(waitUntil([&] { return testsupport::holdsLock(first.pid(), run.data()) || first.ended(); },
                        Patience::gameToStart));
  ASSERT_FALSE(first.ended());
}

// A player starts the game a second time (a second click on the launcher) while the
// first plays on the same data folder: the second plays on without saving, and says so
// in its window, in the player's language, at the start, two lines on the plate; and
// again at the first save it skips, a death's, clear of the death's prompt. Standard
// error has the one line it had, and the save stays byte for byte.
TEST(ASecondGame, IsToldInTheWindowThatItSavesNothing) {
  VirtualScreen screen(1281, 720, false);
  ASSERT_TRUE(screen.running()) << screen.error();
  testsupport::OwnFolderGame run;
  run.writeSave(runtime::makeMap({{"Language", "French"}, {"First_Time_Playing", false}}));
  const std::string save = testsupport::fileText(run.save());
  testsupport::GameProcess first;
  ASSERT_NO_FATAL_FAILURE(startTheFirstGame(first, run));

  ASSERT_TRUE(run.start({"--scene", "14"}, screen.name()));
  ASSERT_TRUE(waitUntil([&] { return run.ended() || twoLines(screen.picture()); }, Patience::gameToStart))
      << "nothing in the window";
  ASSERT_FALSE(run.ended()) << run.how() << ": " << run.errors();
  ASSERT_TRUE(waitUntil([&] { return run.ended() || !plateRows(screen.picture()).any(); }, Patience::gameToAnswer));
  ASSERT_TRUE(levelRuns(screen));

  walkIntoTheTrap(screen, run);
  ASSERT_TRUE(waitUntil([&] { return run.ended() || (bothRead(screen.picture()) && twoLines(screen.picture())); },
                        Patience::gameToAnswer))
      << "the skipped save is not told, or not clear of the prompt";
  ASSERT_TRUE(run.signal(SIGTERM));
  ASSERT_TRUE(run.waitForEnd());
  EXPECT_EQ(run.how(), "exit 0");
  EXPECT_EQ(run.errors(), "Saved data folder " + run.data().string() +
                              " is in use by another game running on it: this one plays on without saving, so as "
                              "not to overwrite what that one saves\n");
  ASSERT_TRUE(first.signal(SIGTERM));
  ASSERT_TRUE(first.waitForEnd());
  EXPECT_EQ(testsupport::fileText(run.save()), save);
}

// The second game's lines come as its first scene opens, while the curtain panels
// slide away from over it (in its first half second): the plate stands in front of
// them, both its lines read from the first picture that shows it and in each after.
TEST(ASecondGame, ItsLinesReadInFrontOfTheOpeningCurtain) {
  VirtualScreen screen(1281, 720, false);
  ASSERT_TRUE(screen.running()) << screen.error();
  testsupport::OwnFolderGame run;
  run.writeSave(runtime::makeMap({{"Language", "English"}, {"First_Time_Playing", false}}));
  testsupport::GameProcess first;
  ASSERT_NO_FATAL_FAILURE(startTheFirstGame(first, run));

  ASSERT_TRUE(run.start({"--scene", "14"}, screen.name()));
  std::optional<std::chrono::steady_clock::time_point> since;
  int pictures = 0, partial = 0;
  ASSERT_TRUE(waitUntil(
      [&] {
        if (run.ended()) return true;
        const ScreenPicture shot = screen.picture();
        // A plate with letters on it (the window is black before its first frame).
        const Rows plate = plateRows(shot);
        if (!since && !(plate.any() && lettersIn(shot, plate.first, plate.last + 1) > 40)) return false;
        if (!since) since = std::chrono::steady_clock::now();
        ++pictures;
        if (!twoLines(shot)) ++partial;
        return std::chrono::steady_clock::now() - *since > 1500ms;
      },
      Patience::gameToStart))
      << "nothing in the window";
  ASSERT_FALSE(run.ended()) << run.how() << ": " << run.errors();
  EXPECT_GT(pictures, 5);
  EXPECT_EQ(partial, 0) << "of " << pictures << " pictures in the first 1.5 s";
  ASSERT_TRUE(run.signal(SIGTERM));
  ASSERT_TRUE(run.waitForEnd());
  EXPECT_EQ(run.how(), "exit 0");
  ASSERT_TRUE(first.signal(SIGTERM));
  ASSERT_TRUE(first.waitForEnd());
}

}  // namespace
