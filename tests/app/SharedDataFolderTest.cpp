// Two games on one data folder at once, as real programs: the one there first keeps
// the folder; the second is told so at its start and plays on without saving, so
// that it never overwrites what the first saves, and writes nothing there, its
// screenshot included. A game killed on the folder blocks no later one, and a game
// that can take no lock of its folder saves nothing there either.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/FileText.h"
#include "support/FolderLocks.h"
#include "support/GameProcess.h"
#include "support/Processes.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using testsupport::fileText;

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The program, headless, on the data folder, with its standard error in the file.
bool startGame(testsupport::GameProcess& game, const fs::path& data, std::vector<std::string> args,
               const fs::path& said) {
  args.insert(args.begin(), "--headless");
  return game.start({.arguments = args, .data = data, .errors = said});
}

// The game's exit code, -1 when a signal ended it, -2 when it did not end.
int endOf(testsupport::GameProcess& game) {
  if (!game.waitForEnd()) return -2;
  return game.exitCode().value_or(-1);
}

// The first game: it plays in the hub, where no one dies, for as long as the test
// needs it, and holds the folder once it has read its save.
bool startHolder(testsupport::GameProcess& first, const fs::path& data) {
  if (!startGame(first, data, {"--frames", "10000000"}, data.parent_path() / "first.txt")) return false;
  const bool held = testsupport::waitUntil(
      [&] { return testsupport::holdsLock(first.pid(), data) || !testsupport::runs(first.pid()); });
  return held && testsupport::runs(first.pid());
}

// The deaths a save holds: the number after "Deaths_Total".
std::string deathsIn(const fs::path& save) { return testsupport::savedNumber(save, "Deaths_Total"); }

const std::string kSave = R"({"format": "skarnveil-store", "version": 1, "data": {"First_Time_Playing": false,
      "Deaths_Total": 7}})";

class SharedDataFolder : public ::testing::Test {
 protected:
  testsupport::TempFolder folder;
  const fs::path data = folder.path / "data";
  const fs::path save = data / "mySave.json";
  void SetUp() override {
    fs::create_directories(data);
    std::ofstream(save) << kSave;
  }
};

TEST_F(SharedDataFolder, TheSecondGameIsToldAndNeverOverwritesTheFirstsSave) {
  // What stood at the lock file's name in older builds, taken away once the first game
  // holds the folder: neither lets the second take it too.
  fs::create_symlink(data / "nowhere", data / "skarnveil.lock");
  testsupport::GameProcess first, second, next;
  ASSERT_TRUE(startHolder(first, data)) << first.errors();
  fs::remove(data / "skarnveil.lock");

  // The second dies in a level, and each death would save.
  ASSERT_TRUE(startGame(second, data, {"--frames", "1200", "--scene", "132"}, folder.path / "second.txt"));
  EXPECT_EQ(endOf(second), 0);
  const std::string said = second.errors();
  EXPECT_EQ(said, "Saved data folder " + data.string() +
                      " is in use by another game running on it: this one plays on without saving, so as not to "
                      "overwrite what that one saves\n");
  EXPECT_EQ(occurrences(said, "Progress was not saved"), 0u) << said;  // told once is enough
  EXPECT_EQ(deathsIn(save), "7");                                      // as the first keeps it
  EXPECT_FALSE(fs::exists(fs::symlink_status(data / "skarnveil.lock")));

  // Killed, the first blocks no one: the next game saves its deaths.
  ASSERT_EQ(::kill(first.pid(), SIGKILL), 0);
  EXPECT_EQ(endOf(first), -1);
  ASSERT_TRUE(startGame(next, data, {"--frames", "1200", "--scene", "132"}, folder.path / "next.txt"));
  EXPECT_EQ(endOf(next), 0);
  EXPECT_EQ(next.errors(), "");
  const std::string deaths = deathsIn(save);
  ASSERT_FALSE(deaths.empty()) << fileText(save);
  EXPECT_GT(std::stoi(deaths), 7) << fileText(save);
}

// A screenshot aimed into a folder another game holds, from a game on that folder or on
// another, is refused before the run: the first game's save and lock stay as they were.
TEST_F(SharedDataFolder, NoScreenshotIsWrittenIntoAFolderAnotherGameHolds) {
  testsupport::GameProcess first;
  ASSERT_TRUE(startHolder(first, data)) << first.errors();
  fs::create_directories(data / "shots");
  const fs::path elsewhere = folder.path / "elsewhere";
  const std::string held = ", which another game running on it holds: nothing is written there";
  const std::string holder = "it is in a folder that process " + std::to_string(first.pid()) +
                             " holds, as a running game holds its saved data folder: nothing is written there";
  struct Case {
    fs::path data, shot;
    std::string why;
  } cases[] = {
      {data, save, "it is in the saved data folder " + data.string() + held},
      {data, data / "skarnveil.lock", "it is in the saved data folder " + data.string() + held},
      {data, data / "shots" / "s.png", "it is in the saved data folder " + data.string() + held},
      {elsewhere, save, holder},
      {elsewhere, data / "shots" / "s.png", holder},
  };
  for (const Case& c : cases) {
    testsupport::GameProcess second;
    ASSERT_TRUE(
        startGame(second, c.data, {"--frames", "3", "--screenshot", c.shot.string()}, folder.path / "second.txt"));
    EXPECT_NE(endOf(second), 0) << c.shot;
    EXPECT_EQ(second.errors(), "--screenshot: " + c.shot.string() + " cannot be written: " + c.why +
                                   "\nRun with --help for more "
                                   "information.\n");
  }
  EXPECT_EQ(fileText(save), kSave);
  EXPECT_FALSE(fs::exists(data / "skarnveil.lock"));
  EXPECT_TRUE(fs::is_empty(data / "shots"));
  EXPECT_TRUE(testsupport::holdsLock(first.pid(), data));
}

// A data folder no lock can be had of (here a file stands in its place) is told once,
// at the start, and never written: the deaths of the run, each of which would save, say
// nothing more.
TEST_F(SharedDataFolder, AFolderNoLockCanBeHadOfIsToldOnceAndNeverWritten) {
  const fs::path file = folder.path / "a file";
  std::ofstream(file) << "the player's";
  testsupport::GameProcess game;
  ASSERT_TRUE(startGame(game, file, {"--frames", "1200", "--scene", "132"}, folder.path / "said.txt"));
  EXPECT_EQ(endOf(game), 0);
  EXPECT_EQ(game.errors(), "Saved data folder " + file.string() +
                               " cannot be locked (it is not a folder): this game plays on without saving, so as "
                               "not to overwrite what another game may save there\n");
  EXPECT_EQ(fileText(file), "the player's");
}

}  // namespace
