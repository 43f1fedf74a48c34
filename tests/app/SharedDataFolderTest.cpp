// Two games on one data folder at once, as real programs: the one there first keeps
// the folder; the second is told so at its start and plays on without saving, so
// that it never overwrites what the first saves. A game killed on the folder blocks
// no later one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/StoreFiles.h"
#include "support/FileText.h"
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

// Whether the process holds a lock of the file, as /proc/locks tells ("1: FLOCK
// ADVISORY WRITE <pid> <major>:<minor>:<inode> 0 EOF").
bool holdsLock(pid_t pid, const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return false;
  std::ifstream in("/proc/locks");
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string place, kind, advisory, mode, device;
    long holder = 0;
    fields >> place >> kind >> advisory >> mode >> holder >> device;
    if (kind == "FLOCK" && holder == pid && device.ends_with(":" + std::to_string(st.st_ino))) return true;
  }
  return false;
}

// The deaths a save holds: the number after "Deaths_Total".
std::string deathsIn(const fs::path& save) {
  const std::string text = fileText(save);
  const auto at = text.find("\"Deaths_Total\": ");
  if (at == std::string::npos) return "";
  const auto from = at + 16;
  return text.substr(from, text.find_first_not_of("0123456789", from) - from);
}

TEST(SharedDataFolder, TheSecondGameIsToldAndNeverOverwritesTheFirstsSave) {
  testsupport::TempFolder data;
  const fs::path save = data.path / "mySave.json";
  std::ofstream(save) << R"({"format": "skarnveil-store", "version": 1, "data": {"First_Time_Playing": false,
      "Deaths_Total": 7}})";
  // The first plays in the hub, where no one dies, for as long as the test needs it.
  testsupport::GameProcess first, second, next;
  ASSERT_TRUE(startGame(first, data.path, {"--frames", "10000000"}, data.path / "first.txt"));
  const fs::path lock = data.path / platform::store::StoreFiles::kLockName;
  const bool held =
      testsupport::waitUntil([&] { return holdsLock(first.pid(), lock) || !testsupport::runs(first.pid()); });
  ASSERT_TRUE(held && testsupport::runs(first.pid())) << first.errors();

  // The second dies in a level, and each death would save.
  ASSERT_TRUE(startGame(second, data.path, {"--frames", "1200", "--scene", "132"}, data.path / "second.txt"));
  EXPECT_EQ(endOf(second), 0);
  const std::string said = second.errors();
  EXPECT_EQ(occurrences(said, "Saved data folder " + data.path.string() +
                                  " is in use by another game running on it: this one plays on without saving"),
            1u)
      << said;
  EXPECT_EQ(occurrences(said, "Progress was not saved"), 1u) << said;
  EXPECT_EQ(deathsIn(save), "7");  // as the first keeps it

  // Killed, the first blocks no one: the next game saves its deaths.
  ASSERT_EQ(::kill(first.pid(), SIGKILL), 0);
  EXPECT_EQ(endOf(first), -1);
  EXPECT_TRUE(fs::exists(lock));
  ASSERT_TRUE(startGame(next, data.path, {"--frames", "1200", "--scene", "132"}, data.path / "next.txt"));
  EXPECT_EQ(endOf(next), 0);
  EXPECT_EQ(next.errors(), "");
  const std::string deaths = deathsIn(save);
  ASSERT_FALSE(deaths.empty()) << fileText(save);
  EXPECT_GT(std::stoi(deaths), 7) << fileText(save);
}

}  // namespace
