// A save of the player's progress that fails is told in the game's window: from the
// step after it, over the scenes that follow in the next 600 steps, once a run. So is
// a game that cannot save at all, at its start and at the first save it skips. The
// plate stands clear of what the scene shows over its world, as the scene changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "platform/store/StoreFiles.h"
#include "scripts/menus/PauseMenu.h"
#include "scripts/support/Ids.h"
#include "scripts/support/SaveNotice.h"
#include "scripts/support/ShownAreas.h"
#include "support/files/BeforeRename.h"
#include "support/files/TempFolder.h"
#include "support/gamekit/GameKit.h"
#include "support/process/FolderLocks.h"
#include "support/process/OtherGame.h"

namespace {

namespace fs = std::filesystem;
using gamekit::Game;
using platform::store::StoreFiles;
using scripts::SaveNotice;
using scripts::ShownAreas;
using Area = ShownAreas::Area;

bool toldOnTheLog(const Game& game) {
  for (const auto& line : game.log())
    if (line.find("Progress was not saved") != std::string::npos) return true;
  return false;
}

// The end of the first level is saved 2010 ms after it, behind the shut curtain, and
// cannot be; the game goes on to the second level, which shows the line until its time
// is up. Later saves that fail, a death's, tell no more in the window.
TEST(SaveNotice, AFailedSaveIsToldInTheWindowOverTheNextSceneOnceARun) {
  auto game = Game::shipped(14);
  game->step();
  const auto fail = testsupport::BeforeRename::savesFail("disk full");
  game->sendToScene("level_complete");
  int steps = 0;
  for (; steps < 300 && !toldOnTheLog(*game); ++steps) {
    EXPECT_FALSE(SaveNotice::showing());
    game->step();
  }
  ASSERT_TRUE(toldOnTheLog(*game));
  EXPECT_GE(steps, 201);
  EXPECT_FALSE(game->saved());
  // From the step of the failed save on.
  EXPECT_TRUE(SaveNotice::showing());
  int shown = 1;
  bool inTheNextScene = false;
  for (game->step(); SaveNotice::showing() && shown < 2 * SaveNotice::kSteps; game->step()) {
    ++shown;
    inTheNextScene = inTheNextScene || game->sceneID() == 15;
  }
  EXPECT_EQ(shown, SaveNotice::kSteps);
  EXPECT_TRUE(inTheNextScene) << "the next scene did not show the line";

  game->sendToScene("game_over");
  game->step(50);
  EXPECT_FALSE(SaveNotice::showing());
  EXPECT_FALSE(game->saved());
}

// ---- where the plate stands ----

bool overlap(const Area& a, const Area& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// An English plate, "Progress was not saved" on a screen of 427 x 240: 138 x 23, from
// column 144; its own row is 44, so it spans rows 44 to 66.
constexpr ShownAreas::Plate kPlate{144, 138, 23};
// "Press Any Key" after a death, as it shows: its ink from row 60 to 68.
constexpr Area kPrompt{174, 60, 251, 69};

struct Placing {
  const char* name;
  ShownAreas::Shown shown;
  std::optional<std::int32_t> current;
  std::int32_t top;
  std::int32_t screenHeight = 240;
};

TEST(ShownAreas, ThePlateStandsClearOfTheTextsShownNearestItsOwnRow) {
  const Placing cases[] = {
      {"nothing shown", {}, std::nullopt, 44},
      {"a text 2 rows below its own place", {{{150, 69, 200, 80}}, {}}, std::nullopt, 44},
      {"a text in other columns", {{{10, 40, 100, 70}}, {}}, std::nullopt, 44},
      // Clear above from row 35 (the prompt's top, 60, less 23 and 2), below from 71.
      {"the death's prompt", {{kPrompt}, {}}, std::nullopt, 35},
      {"the prompt, the rows above it taken", {{{0, 0, 427, 40}, kPrompt}, {}}, std::nullopt, 71},
      // 19 is 25 rows up, 69 is 25 rows down.
      {"as near above as below", {{{150, 44, 200, 67}}, {}}, std::nullopt, 19},
      // Nowhere clear: out of the prompt's rows, the nearest (60 - 23).
      {"a tint over the whole screen and the prompt", {{{0, 0, 427, 240}, kPrompt}, {}}, std::nullopt, 37},
      // Of the rows clear of the texts, one that covers no actor: the button ends at 50.
      {"a button where it would stand", {{}, {{150, 30, 200, 50}}}, std::nullopt, 50},
      // Clear of the prompt above it (35) the button is covered less than below it.
      {"the prompt and a button below it", {{kPrompt}, {{150, 71, 200, 100}}}, std::nullopt, 35},
      {"a text covered, no actor", {{kPrompt}, {{150, 10, 200, 40}}}, std::nullopt, 71},
      {"where it stands while nothing is shown there", {}, 100, 100},
      {"where it stands while only an actor passes it", {{}, {{150, 100, 200, 120}}}, 100, 100},
      {"where it went while the prompt has gone", {}, 35, 35},
      {"away from the prompt that came where it stands", {{kPrompt}, {}}, 44, 35},
      {"back on the screen", {}, 300, 44},
      {"a screen lower than the plate", {}, std::nullopt, 0, 20},
  };
  for (const Placing& c : cases)
    EXPECT_EQ(ShownAreas::topFor(c.shown, kPlate, c.screenHeight, SaveNotice::kTop, c.current), c.top) << c.name;
}

// Whether the plate covers a letter of the picture placed at (x, y): a pixel of it
// that is not wholly transparent (the kit draws at scale 1, a pixel a stage pixel).
bool coversInk(const Area& plate, const platform::bitmap::BitmapData& picture, double x, double y) {
  for (int py = 0; py < picture.height(); ++py)
    for (int px = 0; px < picture.width(); ++px)
      if ((picture.getPixel32(px, py) >> 24) != 0 && overlap(plate, {x + px, y + py, x + px + 1, y + py + 1}))
        return true;
  return false;
}

// A death whose save fails: the plate comes in its own place, rows 44 to 66, in the
// step of the save. Half a second later the death's prompt comes in that band: "Press
// Any Key", centred, from the prompt actor's row less 64 (the 8 x 8 actor stands in the
// middle of the 240 rows: 116 - 64 = 52). From the frame it comes, the plate covers
// none of its letters and stands wholly on the screen, for the rest of its 6 s.
TEST(SaveNotice, StandsClearOfTheDeathsPromptFromTheFrameItComes) {
  auto game = Game::shipped(14);
  game->step(100);
  const auto fail = testsupport::BeforeRename::savesFail("disk full");
  game->sendToScene("game_over");
  game->step();
  ASSERT_TRUE(SaveNotice::showing());
  EXPECT_EQ(SaveNotice::shownAt()->top, SaveNotice::kTop);
  int withThePrompt = 0;
  while (SaveNotice::showing()) {
    const Area plate = *SaveNotice::shownAt();
    EXPECT_GE(plate.top, 0);
    EXPECT_LE(plate.bottom, 240);
    if (const auto prompts = game->actorsOfType(781); !prompts.empty()) {
      ++withThePrompt;
      const auto& text = game->script<scripts::ActorEvents_781>(*prompts.front())._TextImageInstance;
      ASSERT_TRUE(text && text->img && text->img->bitmapData);
      ASSERT_EQ(text->get_imgY(), 52);
      ASSERT_FALSE(coversInk(plate, *text->img->bitmapData, text->get_imgX(), text->get_imgY()))
          << "the plate covers the prompt in its frame " << withThePrompt << ": rows " << plate.top << " to "
          << plate.bottom;
    }
    game->step();
  }
  EXPECT_GT(withThePrompt, SaveNotice::kSteps - 60);
}

// ---- a game that cannot save ----

// Why a game cannot hold its data folder, and how a test makes it so.
struct NotHeld {
  const char* name;
  const char* why;
  // Done before the game's first step, with the game's data folder; what it gives
  // lives until the test ends.
  std::function<std::shared_ptr<void>(const fs::path&)> make;
};

void PrintTo(const NotHeld& c, std::ostream* os) { *os << c.name; }

// A child that holds the lock of the folder, as a shell's flock does.
std::shared_ptr<void> lockedByFlock(const fs::path& data) {
  auto flock = std::make_shared<testsupport::FlockHolder>(data);
  EXPECT_TRUE(flock->holds()) << "flock took no lock of " << data;
  return flock;
}

class NotSaving : public ::testing::TestWithParam<NotHeld> {};

// A player's game on a data folder it cannot hold (the first start: no save yet). Once
// the save is read it says so in its window, why over "Progress will not be saved",
// for its 6 s: the first level's start saves, and cannot, which those lines tell
// already. The next save skipped, a death's, tells it again: why over "Progress was not
// saved"; later ones say no more in the window, as a failed save. Nothing is written in
// the folder.
TEST_P(NotSaving, IsToldInTheWindowAtTheStartAndAgainAtASaveSkipped) {
  const NotHeld& c = GetParam();
  auto game = Game::shipped(61);
  const std::shared_ptr<void> held = c.make(StoreFiles::dataFolder());
  int steps = 0;
  for (; steps < 100 && !SaveNotice::showing(); ++steps) game->step();
  ASSERT_TRUE(SaveNotice::showing()) << "nothing in the window";
  const std::vector<std::string> atStart{c.why, "Progress will not be saved"};
  EXPECT_EQ(SaveNotice::shownLines(), atStart);
  for (steps = 0; steps < SaveNotice::kSteps && SaveNotice::showing(); ++steps) {
    ASSERT_EQ(SaveNotice::shownLines(), atStart) << "step " << steps;
    game->step();
  }
  EXPECT_GE(steps, SaveNotice::kSteps - 2);
  ASSERT_EQ(game->sceneID(), 14);
  for (int death = 0; death < 2; ++death) {
    game->sendToScene("game_over");
    for (steps = 0; steps < 100 && !SaveNotice::showing(); ++steps) game->step();
    if (death == 0) {
      ASSERT_TRUE(SaveNotice::showing()) << "the death's save skipped is not told";
      EXPECT_EQ(SaveNotice::shownLines(), (std::vector<std::string>{c.why, "Progress was not saved"}));
      game->step(SaveNotice::kSteps);
      // The prompt's key starts the level again.
      game->type("q");
      game->step(100);
      ASSERT_TRUE(!game->switches().empty() && game->switches().back().reload) << "the level did not start again";
    } else {
      EXPECT_FALSE(SaveNotice::showing()) << "a second death's save told again";
    }
  }
  EXPECT_FALSE(game->saved());
  if (fs::is_directory(StoreFiles::dataFolder())) EXPECT_TRUE(fs::is_empty(StoreFiles::dataFolder()));
}

INSTANTIATE_TEST_SUITE_P(SaveNotice, NotSaving,
                         ::testing::Values(
                             // This test's own process runs the program the game runs.
                             NotHeld{"AnotherGame", "Another game is using the same saves",
                                     [](const fs::path& data) {
                                       auto other = std::make_shared<testsupport::OtherGame>(data);
                                       EXPECT_TRUE(other->holds());
                                       return std::shared_ptr<void>(other);
                                     }},
                             NotHeld{"AnotherProgram", "Another program holds the save folder", lockedByFlock},
                             // A file stands where the folder would be.
                             NotHeld{"NoLockToHave", "The save folder cannot be locked",
                                     [](const fs::path& data) {
                                       auto folder = std::make_shared<testsupport::TempFolder>();
                                       std::ofstream(folder->path / "data") << "the player's";
                                       StoreFiles::setDataFolder(folder->path / "data");
                                       return std::shared_ptr<void>(
                                           nullptr, [data, folder](void*) { StoreFiles::setDataFolder(data); });
                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
