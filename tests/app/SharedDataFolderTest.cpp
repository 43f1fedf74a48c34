// Two games on one data folder at once, as real programs: the one there first keeps
// the folder; the second is told so at its start and plays on without saving, so
// that it never overwrites what the first saves. A game killed on the folder blocks
// no later one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/StoreFiles.h"
#include "support/Processes.h"
#include "support/TempFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The program, headless, on the data folder, with its standard error in the file.
pid_t startGame(const fs::path& data, std::vector<std::string> args, const fs::path& said) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("SKARNVEIL_DATA_DIR=", 0) != 0) env.emplace_back(*e);
  env.push_back("SKARNVEIL_DATA_DIR=" + data.string());
  std::vector<char*> envp;
  for (std::string& kv : env) envp.push_back(kv.data());
  envp.push_back(nullptr);
  std::string program = SKV_PROGRAM;
  args.insert(args.begin(), {program, "--headless"});
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return failed ? 0 : pid;
}

// The game's exit code, or -1 when a signal ended it.
int endOf(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -2;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
  const std::string text = slurp(save);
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
  const pid_t first = startGame(data.path, {"--frames", "10000000"}, data.path / "first.txt");
  ASSERT_GT(first, 0);
  const fs::path lock = data.path / platform::store::StoreFiles::kLockName;
  const bool held = testsupport::waitUntil([&] { return holdsLock(first, lock) || !testsupport::runs(first); });
  ASSERT_TRUE(held && testsupport::runs(first)) << slurp(data.path / "first.txt");

  // The second dies in a level, and each death would save.
  const pid_t second = startGame(data.path, {"--frames", "1200", "--scene", "132"}, data.path / "second.txt");
  ASSERT_GT(second, 0);
  EXPECT_EQ(endOf(second), 0);
  const std::string said = slurp(data.path / "second.txt");
  EXPECT_EQ(occurrences(said, "Saved data folder " + data.path.string() +
                                  " is in use by another game running on it: this one plays on without saving"),
            1u)
      << said;
  EXPECT_EQ(occurrences(said, "Progress was not saved"), 1u) << said;
  EXPECT_EQ(deathsIn(save), "7");  // as the first keeps it

  // Killed, the first blocks no one: the next game saves its deaths.
  ASSERT_EQ(::kill(first, SIGKILL), 0);
  EXPECT_EQ(endOf(first), -1);
  EXPECT_TRUE(fs::exists(lock));
  const pid_t next = startGame(data.path, {"--frames", "1200", "--scene", "132"}, data.path / "next.txt");
  ASSERT_GT(next, 0);
  EXPECT_EQ(endOf(next), 0);
  EXPECT_EQ(slurp(data.path / "next.txt"), "");
  const std::string deaths = deathsIn(save);
  ASSERT_FALSE(deaths.empty()) << slurp(save);
  EXPECT_GT(std::stoi(deaths), 7) << slurp(save);
}

}  // namespace
