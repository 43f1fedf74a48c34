// A save of the player's progress that fails is told in the game's window: from the
// step after it, over the scenes that follow in the next 600 steps, once a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files/OpenFolder.h"
#include "platform/store/StoreFiles.h"
#include "scripts/support/SaveNotice.h"
#include "support/GameKit.h"

namespace {

using gamekit::Game;
using platform::files::OpenFolder;
using platform::store::StoreError;
using scripts::SaveNotice;

struct SavesFail {
  SavesFail() {
    OpenFolder::beforeRename = [](const std::filesystem::path&) { throw StoreError("disk full"); };
  }
  ~SavesFail() { OpenFolder::beforeRename = nullptr; }
};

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
  const SavesFail fail;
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

}  // namespace
