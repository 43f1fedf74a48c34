// Two games on one data folder at once, as real programs: the one there first keeps
// the folder; the second is told so at its start and plays on without saving, so
// that it never overwrites what the first saves, and writes nothing there. No
// screenshot goes into a data folder, the game's own or another's, and none replaces
// anything but an earlier picture, wherever it lies, whatever the run can see of other
// processes and whenever the file comes to its name. A game killed on the folder
// blocks no later one, and a game that can take no lock of its folder saves nothing
// there either.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "support/files/FileText.h"
#include "support/files/TempFolder.h"
#include "support/process/ChildProcess.h"
#include "support/process/FolderLocks.h"
#include "support/process/GameProcess.h"
#include "support/process/Processes.h"
#include "support/screen/VirtualScreen.h"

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
  ASSERT_TRUE(first.signal(SIGKILL));
  EXPECT_EQ(endOf(first), -1);
  ASSERT_TRUE(startGame(next, data, {"--frames", "1200", "--scene", "132"}, folder.path / "next.txt"));
  EXPECT_EQ(endOf(next), 0);
  EXPECT_EQ(next.errors(), "");
  const std::string deaths = deathsIn(save);
  ASSERT_FALSE(deaths.empty()) << fileText(save);
  EXPECT_GT(std::stoi(deaths), 7) << fileText(save);
}

// Why a screenshot is not written in a data folder: this game's own, or one a running
// game holds.
std::string inOwnFolder(const fs::path& data) {
  return "it is in the saved data folder " + data.string() + ": nothing but the game's saves is written there";
}
std::string inHeldFolder(const testsupport::GameProcess& holder) {
  return "it is in the saved data folder of another game running on it (process " + std::to_string(holder.pid()) +
         "): nothing is written there";
}

// How a screenshot named in a data folder is refused before the run.
std::string refusedBeforeTheRun(const fs::path& shot, const std::string& why) {
  return "--screenshot: " + shot.string() + " cannot be written: " + why + "\nRun with --help for more information.\n";
}
// Why a run with an empty /proc is not tried.
constexpr const char* kNoEmptyProc =
    "the program cannot run with an empty /proc here: the machine gives a test no mount namespace (needs root or "
    "user namespaces), or the build's sanitizers need /proc";
// Why a screenshot does not take the place of a save, or of any file but a picture.
const std::string kNotAPicture = "it is not a PNG picture: only an empty file or an earlier PNG picture is replaced";

// A screenshot named anywhere in a data folder is refused before the run, however the
// name reaches it: in this game's own, held or not (a picture in place of the save
// would lose the progress), and in one another game holds. The saves stay byte for
// byte, and nothing is written in the folders.
TEST_F(SharedDataFolder, NoScreenshotIsWrittenInASavedDataFolder) {
  fs::create_directories(data / "shots");
  fs::create_directory_symlink(data, folder.path / "link");
  const fs::path elsewhere = folder.path / "elsewhere";
  struct Case {
    fs::path data, shot;
  };
  const auto refuses = [&](const Case& c, const std::string& why) {
    testsupport::GameProcess second;
    ASSERT_TRUE(startGame(second, c.data, {"--scene", "14", "--frames", "30", "--screenshot", c.shot.string()},
                          folder.path / "second.txt"));
    EXPECT_EQ(endOf(second), 105) << c.shot;
    EXPECT_EQ(second.errors(), refusedBeforeTheRun(c.shot, why));
  };
  for (const Case& c :
       {Case{data, save}, Case{data, data / "shots" / "s.png"}, Case{data, folder.path / "link" / "mySave.json"}})
    refuses(c, inOwnFolder(data));
  EXPECT_EQ(fileText(save), kSave);

  testsupport::GameProcess first;
  ASSERT_TRUE(startHolder(first, data)) << first.errors();
  refuses({data, save}, inOwnFolder(data));
  for (const Case& c : {Case{elsewhere, save}, Case{elsewhere, folder.path / "link" / "shots" / "s.png"}})
    refuses(c, inHeldFolder(first));
  EXPECT_EQ(fileText(save), kSave);
  EXPECT_TRUE(fs::is_empty(data / "shots"));
  EXPECT_TRUE(testsupport::holdsLock(first.pid(), data));
}

// A bind mount shows a folder of a data folder at a place of its own, from which ".."
// leads elsewhere: the folder is kept out all the same, in another game's data folder
// and in this game's own.
TEST_F(SharedDataFolder, AFolderOfADataFolderBoundElsewhereIsKeptOutToo) {
  if (!testsupport::GameProcess::bindsWork()) GTEST_SKIP() << "this machine gives a test no mount namespace";
  const fs::path elsewhere = folder.path / "elsewhere", theirs = folder.path / "theirs", mine = folder.path / "mine";
  for (const fs::path& f : {data / "shots", elsewhere / "shots", theirs, mine}) fs::create_directories(f);
  testsupport::GameProcess first;
  ASSERT_TRUE(startHolder(first, data)) << first.errors();
  const struct {
    fs::path shot;
    std::string why;
  } cases[] = {{theirs / "s.png", inHeldFolder(first)}, {mine / "s.png", inOwnFolder(elsewhere)}};
  for (const auto& c : cases) {
    testsupport::GameProcess second;
    ASSERT_TRUE(second.start({.arguments = {"--headless", "--frames", "3", "--screenshot", c.shot.string()},
                              .data = elsewhere,
                              .errors = folder.path / "second.txt",
                              .binds = {{data / "shots", theirs}, {elsewhere / "shots", mine}}}));
    EXPECT_EQ(endOf(second), 105) << c.shot;
    EXPECT_EQ(second.errors(), refusedBeforeTheRun(c.shot, c.why));
  }
  EXPECT_EQ(fileText(save), kSave);
  EXPECT_TRUE(fs::is_empty(data / "shots"));
  EXPECT_TRUE(fs::is_empty(elsewhere / "shots"));
}

// What the screenshot's folder lies in is asked again when the picture is written, at
// the end of the run: a folder that another game took as its data folder meanwhile, or
// that was moved into this game's own, takes no picture. The run ends with 1, saying
// why, and the save there stays byte for byte.
TEST_F(SharedDataFolder, AScreenshotsFolderThatCameToLieInADataFolderIsNotWritten) {
  const fs::path theirs = folder.path / "theirs", mine = folder.path / "mine", shots = folder.path / "shots";
  for (const fs::path& f : {theirs, mine, shots}) fs::create_directories(f);
  std::ofstream(theirs / "mySave.json") << kSave;
  std::ofstream(mine / "mySave.json") << kSave;
  // Under way, its start over, once the hero's death in the level has saved: a stop
  // then lets the frame end and the program take itself down, the picture written last.
  const auto startShooting = [&](testsupport::GameProcess& game, const fs::path& data, const fs::path& shot) {
    const int saved = ::inotify_init1(IN_CLOEXEC);
    const bool watched = saved >= 0 && ::inotify_add_watch(saved, data.c_str(), IN_MOVED_TO) >= 0;
    const bool started =
        watched && startGame(game, data, {"--frames", "10000000", "--scene", "132", "--screenshot", shot.string()},
                             folder.path / "said.txt");
    pollfd death{saved, POLLIN, 0};
    const bool dead = started &&
                      ::poll(&death, 1, testsupport::Patience::forPoll(testsupport::Patience::fileToBeWritten)) > 0 &&
                      !game.ended();
    if (saved >= 0) ::close(saved);
    return dead;
  };
  const auto refusedAtTheEnd = [&](testsupport::GameProcess& game, const fs::path& shot, const std::string& why) {
    ASSERT_TRUE(game.signal(SIGTERM));
    EXPECT_EQ(endOf(game), 1);
    EXPECT_EQ(game.errors(), "Could not write the screenshot " + shot.string() + ": " + why + "\n");
  };

  // Taken by another game, with its save beside the picture's name.
  testsupport::GameProcess shooting, taking;
  ASSERT_TRUE(startShooting(shooting, mine, theirs / "s.png")) << shooting.errors();
  ASSERT_TRUE(startHolder(taking, theirs)) << taking.errors();
  refusedAtTheEnd(shooting, theirs / "s.png", inHeldFolder(taking));
  EXPECT_EQ(fileText(theirs / "mySave.json"), kSave);
  EXPECT_FALSE(fs::exists(theirs / "s.png"));

  // Moved into this game's own data folder: its save stays as the death left it.
  testsupport::GameProcess moved;
  ASSERT_TRUE(startShooting(moved, data, shots / "s.png")) << moved.errors();
  const std::string died = fileText(save);
  EXPECT_EQ(deathsIn(save), "8") << died;
  fs::rename(shots, data / "shots");
  refusedAtTheEnd(moved, shots / "s.png", inOwnFolder(data));
  EXPECT_EQ(fileText(save), died);
  EXPECT_TRUE(fs::is_empty(data / "shots"));
}

// How the screenshot's run sees the machine: as it was started, in a pid namespace of
// its own (as sandboxes and containers run a program: it sees no other process, nor
// what they hold), or with an empty /proc.
struct View {
  const char* name;
  bool ownPids = false, noProc = false;
};
void PrintTo(const View& view, std::ostream* out) { *out << view.name; }

class ScreenshotView : public SharedDataFolder, public ::testing::WithParamInterface<View> {
 protected:
  void SetUp() override {
    SharedDataFolder::SetUp();
    if (GetParam().ownPids && !testsupport::GameProcess::ownPidsWork())
      GTEST_SKIP() << "this machine gives a test no pid namespace (needs root or user namespaces)";
    if (GetParam().noProc && !testsupport::GameProcess::runsWithoutProc(SKV_GAME_DIR)) GTEST_SKIP() << kNoEmptyProc;
  }
  // The program, headless, as the view has it, its screenshot named and its standard
  // error in said.txt; in the game's folder, where it finds its data without /proc.
  bool startShooting(testsupport::GameProcess& game, const fs::path& own, const fs::path& shot,
                     const std::string& frames, const std::vector<std::string>& environment = {}) {
    return game.start({.arguments = {"--headless", "--frames", frames, "--screenshot", shot.string()},
                       .data = own,
                       .folder = SKV_GAME_DIR,
                       .errors = folder.path / "said.txt",
                       .environment = environment,
                       .ownPids = GetParam().ownPids,
                       .noProc = GetParam().noProc});
  }
  // A short run with the screenshot named: how it ended, and what it said.
  std::pair<int, std::string> shoot(const fs::path& own, const fs::path& shot,
                                    const std::vector<std::string>& environment = {}) {
    testsupport::GameProcess game;
    if (!startShooting(game, own, shot, "3", environment)) return {-3, ""};
    return {endOf(game), game.errors()};
  }
  bool seesLocks() const { return !GetParam().ownPids && !GetParam().noProc; }
};

// The player's save, in the data folder of the user's home, while the run's own data
// folder is elsewhere (SKARNVEIL_DATA_DIR or XDG_DATA_HOME names another): no data
// folder the run knows of holds it, and the screenshot is refused all the same, before
// the run, as it is not a picture. The save stays byte for byte, and the next plain
// start reads it and says nothing.
TEST_P(ScreenshotView, NoScreenshotReplacesThePlayersSaveWhereverItLies) {
  const fs::path home = folder.path / "home", theirs = home / ".local/share/skarnveil",
                 players = theirs / "mySave.json";
  fs::create_directories(theirs);
  std::ofstream(players) << kSave;
  const std::string atHome = "HOME=" + home.string();
  const struct {
    const char* how;
    std::vector<std::string> environment;
  } cases[] = {
      {"SKARNVEIL_DATA_DIR elsewhere", {atHome}},
      {"XDG_DATA_HOME elsewhere", {atHome, "SKARNVEIL_DATA_DIR=", "XDG_DATA_HOME=" + (folder.path / "xdg").string()}},
  };
  for (const auto& c : cases) {
    const auto [code, said] = shoot(data, players, c.environment);
    EXPECT_EQ(code, 105) << c.how;
    EXPECT_EQ(said, refusedBeforeTheRun(players, kNotAPicture)) << c.how;
    EXPECT_EQ(fileText(players), kSave) << c.how;
  }
  const testsupport::GameRun plain =
      testsupport::GameProcess::runToEnd({.arguments = {"--headless", "--frames", "30"},
                                          .errors = folder.path / "plain.txt",
                                          .environment = {atHome, "SKARNVEIL_DATA_DIR=", "XDG_DATA_HOME="}});
  EXPECT_EQ(plain.exitCode, 0);
  EXPECT_EQ(plain.said, "");
  EXPECT_EQ(fileText(players), kSave);
}

// A game that runs holds its data folder: a screenshot named at its save is refused
// before the run in every view, as not a picture where the run cannot see the lock. One
// named beside the save is refused where the run sees the lock; where it cannot, the
// picture goes there, beside the save, which stays byte for byte.
TEST_P(ScreenshotView, NoScreenshotReplacesTheSaveOfARunningGame) {
  testsupport::GameProcess first;
  ASSERT_TRUE(startHolder(first, data)) << first.errors();
  const fs::path mine = folder.path / "mine", beside = data / "s.png";
  auto [code, said] = shoot(mine, save);
  EXPECT_EQ(code, 105);
  EXPECT_EQ(said, refusedBeforeTheRun(save, seesLocks() ? inHeldFolder(first) : kNotAPicture));
  std::tie(code, said) = shoot(mine, beside);
  if (seesLocks()) {
    EXPECT_EQ(code, 105);
    EXPECT_EQ(said, refusedBeforeTheRun(beside, inHeldFolder(first)));
    EXPECT_FALSE(fs::exists(beside));
  } else {
    EXPECT_EQ(code, 0) << said;
    EXPECT_EQ(fileText(beside).substr(0, 4), "\x89PNG");
  }
  EXPECT_EQ(fileText(save), kSave);
  EXPECT_TRUE(testsupport::holdsLock(first.pid(), data));
}

// A save that lands at the screenshot's name while the run plays (another game's first
// save, in a folder that held nothing at the start) is looked at as the picture's file
// takes the name: it is not replaced, and the run ends with 1, saying why; the save
// stays byte for byte as that game left it.
TEST_P(ScreenshotView, ASaveThatLandsWhileTheRunPlaysIsNotReplaced) {
  const fs::path mine = folder.path / "mine", theirs = folder.path / "theirs", shot = theirs / "mySave.json";
  fs::create_directories(theirs);
  testsupport::GameProcess shooting, taking;
  ASSERT_TRUE(startShooting(shooting, mine, shot, "10000000"));
  // Under way once it holds its own data folder, long after it read its command line.
  ASSERT_TRUE(
      testsupport::waitUntil([&] { return testsupport::holdsLock(shooting.programPid(), mine) || shooting.ended(); }));
  ASSERT_FALSE(shooting.ended()) << shooting.errors();
  // The other game dies in a level, which saves.
  ASSERT_TRUE(startGame(taking, theirs, {"--frames", "1200", "--scene", "132"}, folder.path / "taking.txt"));
  EXPECT_EQ(endOf(taking), 0) << taking.errors();
  const std::string landed = fileText(shot);
  ASSERT_EQ(deathsIn(shot), "1") << landed;
  const pid_t program = shooting.programPid();
  ASSERT_GT(program, 0) << shooting.how() << ": " << shooting.errors();
  ASSERT_EQ(::kill(program, SIGTERM), 0);
  EXPECT_EQ(endOf(shooting), 1);
  EXPECT_EQ(shooting.errors(), "Could not write the screenshot " + shot.string() + ": " + kNotAPicture + "\n");
  EXPECT_EQ(fileText(shot), landed);
  EXPECT_EQ(std::distance(fs::directory_iterator(theirs), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(Views, ScreenshotView,
                         ::testing::Values(View{"AsStarted"}, View{"OwnPidNamespace", true, false},
                                           View{"EmptyProc", false, true}),
                         [](const ::testing::TestParamInfo<View>& info) { return std::string(info.param.name); });

// A lock that a program holds of a folder that holds no game's saves (a shell's flock
// of a folder above, as of the root) keeps no screenshot out: it is no data folder.
TEST_F(SharedDataFolder, ALockOfAFolderWithoutSavesKeepsNoScreenshotOut) {
  const fs::path shots = folder.path / "shots", shot = shots / "s.png";
  fs::create_directories(shots);
  const testsupport::FlockHolder flock(folder.path);
  ASSERT_TRUE(flock.holds());
  testsupport::GameProcess shooting;
  ASSERT_TRUE(startGame(shooting, folder.path / "mine", {"--frames", "3", "--screenshot", shot.string()},
                        folder.path / "shooting.txt"));
  EXPECT_EQ(endOf(shooting), 0);
  EXPECT_EQ(shooting.errors(), "");
  EXPECT_EQ(fileText(shot).substr(0, 4), "\x89PNG");
  EXPECT_EQ(fileText(save), kSave);
}

// A headless run in the level where the hero dies, which saves, long before its end.
const std::vector<std::string> kDyingRun{"--headless", "--frames", "300", "--scene", "132"};

// The game started as `how` says, held still as it opens its save, long before the
// death in the level saves, and let go on once `meanwhile` has been done (its data
// folder moved away).
void movedWhileHeldStill(testsupport::GameProcess& game, const testsupport::GameStart& how, const fs::path& save,
                         const std::function<void()>& meanwhile) {
  const int opened = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(opened, 0);
  const std::shared_ptr<void> closing(nullptr, [opened](void*) { ::close(opened); });
  ASSERT_GE(::inotify_add_watch(opened, save.c_str(), IN_OPEN), 0);
  ASSERT_TRUE(game.start(how));
  pollfd reading{opened, POLLIN, 0};
  ASSERT_GT(::poll(&reading, 1, testsupport::Patience::forPoll(testsupport::Patience::gameToStart)), 0)
      << game.how() << ": " << game.errors();
  ASSERT_TRUE(game.signal(SIGSTOP));
  meanwhile();
  ASSERT_TRUE(game.signal(SIGCONT));
}

// A data folder moved away while the game runs, and a new folder or a link to another
// put at its path (where a game started now would save), goes on taking the game's
// saves: the next save says so once, with where the progress goes, and what the path
// names now stays byte for byte. A link to the folder itself changes nothing.
TEST_F(SharedDataFolder, ADataFolderReplacedWhileTheGameRunsIsToldAtTheNextSave) {
  const fs::path moved = folder.path / "moved", other = folder.path / "other";
  const std::string theirs = R"({"format": "skarnveil-store", "version": 1, "data": {"Deaths_Total": 3}})";
  const std::string told = "Saved data folder " + data.string() +
                           " no longer names the folder this game saves in (it was moved or replaced while the "
                           "game ran): its progress goes on being saved in that folder, now at " +
                           moved.string() + "\n";
  struct Case {
    const char* what;
    std::function<void()> replace;
    std::string said;
    fs::path untouched;  // what the path names now, with another's save
  } cases[] = {
      {"a new folder", [&] { fs::create_directory(data); }, told, data / "mySave.json"},
      {"a link to another", [&] { fs::create_directory_symlink(other, data); }, told, other / "mySave.json"},
      {"a link to it", [&] { fs::create_directory_symlink(moved, data); }, "", fs::path()},
  };
  for (const Case& c : cases) {
    fs::remove_all(moved);
    fs::remove_all(other);
    fs::remove_all(data);  // a link, not what it names
    fs::create_directories(data);
    fs::create_directories(other);
    std::ofstream(save) << kSave;
    std::ofstream(other / "mySave.json") << theirs;
    const auto replace = [&] {
      fs::rename(data, moved);
      c.replace();
      if (!c.untouched.empty()) std::ofstream(c.untouched) << theirs;
    };
    testsupport::GameProcess game;
    ASSERT_NO_FATAL_FAILURE(movedWhileHeldStill(
        game, {.arguments = kDyingRun, .data = data, .errors = folder.path / "said.txt"}, save, replace))
        << c.what;
    EXPECT_EQ(endOf(game), 0) << c.what;
    EXPECT_EQ(game.errors(), c.said) << c.what;
    EXPECT_EQ(deathsIn(moved / "mySave.json"), "8") << c.what << ": " << fileText(moved / "mySave.json");
    if (!c.untouched.empty()) EXPECT_EQ(fileText(c.untouched), theirs) << c.what;
  }
}

// Where /proc cannot be read, a data folder moved away while the game runs is found
// going up from it a name at a time: the next save says where the progress goes, as it
// does with /proc. Where a folder above it cannot be read either (the game runs with a
// player's rights), it says what is known: the progress goes on being saved in that
// folder, wherever it is. Never that it was removed: its saves land in it.
TEST_F(SharedDataFolder, WithoutProcAMovedDataFolderIsToldAsFarAsItIsKnown) {
  if (!testsupport::GameProcess::runsWithoutProc(SKV_GAME_DIR)) GTEST_SKIP() << kNoEmptyProc;
  const std::string lead = "Saved data folder " + data.string() +
                           " no longer names the folder this game saves in (it was moved or replaced while the "
                           "game ran): its progress goes on being saved in that folder, ";
  struct Case {
    fs::path moved;
    std::string said;
  };
  std::vector<Case> cases{{folder.path / "moved", lead + "now at " + (folder.path / "moved").string() + "\n"}};
  // A folder that can be gone through, not read, is closed to a player only where the
  // test can take a player's rights from the game: as root. Otherwise the game runs in
  // a user namespace of its own, as the root of the test's files, and reads it.
  const bool asRoot = ::geteuid() == 0;
  const fs::path shut = folder.path / "shut";
  const std::shared_ptr<void> reopening(nullptr, [shut](void*) {
    std::error_code ignored;
    fs::permissions(shut, fs::perms::owner_all, ignored);
  });
  if (asRoot) {
    fs::create_directories(shut);
    fs::permissions(shut,
                    fs::perms::owner_write | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
    cases.push_back({shut / "moved", lead + "wherever it is now, which cannot be told\n"});
  }
  for (const Case& c : cases) {
    fs::remove_all(data);
    fs::create_directories(data);
    std::ofstream(save) << kSave;
    const testsupport::GameStart start{.arguments = kDyingRun,
                                       .data = data,
                                       .folder = SKV_GAME_DIR,
                                       .errors = folder.path / "said.txt",
                                       .playerRights = true,
                                       .noProc = true};
    testsupport::GameProcess game;
    ASSERT_NO_FATAL_FAILURE(movedWhileHeldStill(game, start, save, [&] { fs::rename(data, c.moved); })) << c.moved;
    EXPECT_EQ(endOf(game), 0) << c.moved;
    EXPECT_EQ(game.errors(), c.said) << c.moved;
    EXPECT_EQ(deathsIn(c.moved / "mySave.json"), "8") << c.moved << ": " << fileText(c.moved / "mySave.json");
  }
  if (!asRoot)
    GTEST_SKIP() << "the case of a folder above that cannot be read needs root, to run the game with a player's "
                    "rights: the folder moved into a readable one was told";
}

// A game whose data folder lies inside another's saves on while the other starts: that
// one removes, of the temporary files of saves it finds below its folder, only those no
// running process writes (a save under way, here one that a process of its name holds
// open). The save the first makes meanwhile lands whole, and nothing says it was not
// saved; what a gone game left goes, and so does the save under way once its process
// is gone.
TEST_F(SharedDataFolder, AGameStartedOnAFolderAboveAnothersLeavesTheSaveItMakes) {
  long pidMax = 0;
  std::ifstream("/proc/sys/kernel/pid_max") >> pidMax;
  ASSERT_GT(pidMax, 0);
  const fs::path inner = data / "inner", innerSave = inner / "mySave.json";
  // A save's temporary file is "<save>.tmp-<process>-<tag>": of no process that can run.
  const fs::path goneLeft = inner / ("mySave.json.tmp-" + std::to_string(pidMax) + "-0badf00d");
  fs::create_directories(inner);
  // A save of some megabytes, which takes a while to write.
  std::string text =
      R"({"format": "skarnveil-store", "version": 1, "data": {"First_Time_Playing": false, "Deaths_Total": 7)";
  for (int i = 0; i < 4000; ++i) text += ", \"t" + std::to_string(i) + "\": \"" + std::string(1000, 'v') + "\"";
  text += "}}";
  std::ofstream(innerSave) << text;
  std::ofstream(goneLeft) << "part of a save";
  // Of a process that runs and writes it, as a game's save under way is.
  testsupport::ChildProcess writer(testsupport::startProcess(
      {"sh", "-c", "exec 3>>\"$1.tmp-$$-5afe0c0d\" && printf 'part of a save' >&3 && exec sleep 120", "sh",
       innerSave.string()},
      testsupport::environmentWith({})));
  ASSERT_GT(writer.pid(), 0);
  const fs::path underWay = inner / ("mySave.json.tmp-" + std::to_string(writer.pid()) + "-5afe0c0d");
  ASSERT_TRUE(testsupport::waitUntil(
      [&] { return fileText(underWay) == "part of a save" || !testsupport::runs(writer.pid()); }));
  ASSERT_TRUE(testsupport::runs(writer.pid()));
  const auto startAbove = [&](testsupport::GameProcess& above) {
    return startGame(above, data, {"--frames", "30"}, folder.path / "above.txt");
  };

  testsupport::GameProcess above;
  ASSERT_TRUE(startAbove(above));
  EXPECT_EQ(endOf(above), 0);
  EXPECT_EQ(above.errors(), "");
  EXPECT_EQ(fileText(underWay), "part of a save");
  EXPECT_FALSE(fs::exists(goneLeft));

  // The first game's death saves while the other starts above it.
  testsupport::GameProcess saving, aboveAgain;
  ASSERT_TRUE(startGame(saving, inner, {"--frames", "1200", "--scene", "132"}, folder.path / "saving.txt"));
  ASSERT_TRUE(testsupport::waitUntil([&] { return testsupport::holdsLock(saving.pid(), inner) || saving.ended(); }));
  ASSERT_TRUE(startAbove(aboveAgain));
  EXPECT_EQ(endOf(aboveAgain), 0);
  EXPECT_EQ(aboveAgain.errors(), "");
  EXPECT_EQ(endOf(saving), 0);
  EXPECT_EQ(saving.errors(), "");
  EXPECT_EQ(deathsIn(innerSave), "8");
  EXPECT_NE(fileText(innerSave).find("\"t3999\": \"" + std::string(1000, 'v') + "\""), std::string::npos);
  EXPECT_EQ(fileText(underWay), "part of a save");

  writer.end();
  testsupport::GameProcess afterTheWriter;
  ASSERT_TRUE(startAbove(afterTheWriter));
  EXPECT_EQ(endOf(afterTheWriter), 0);
  EXPECT_FALSE(fs::exists(underWay));
  EXPECT_EQ(std::distance(fs::directory_iterator(inner), fs::directory_iterator()), 1);
}

// The same in a pid namespace of its own, as a sandbox starts a program: it sees none
// of the processes outside it, so a process number cannot tell it whether the writer of
// a temporary file is gone. A save under way, a real game's held still while its
// temporary file is written, stays, and lands whole once that game goes on; what its
// writer left goes.
TEST_F(SharedDataFolder, AGameInAPidNamespaceOfItsOwnLeavesTheSaveAnotherMakesBelowIt) {
  if (!testsupport::GameProcess::ownPidsWork())
    GTEST_SKIP() << "this machine gives a test no pid namespace (needs root or user namespaces)";
  long pidMax = 0;
  std::ifstream("/proc/sys/kernel/pid_max") >> pidMax;
  ASSERT_GT(pidMax, 0);
  const fs::path inner = data / "inner", innerSave = inner / "mySave.json";
  // What a gone writer left in another game's folder.
  const fs::path goneLeft = data / "other" / ("mySave.json.tmp-" + std::to_string(pidMax) + "-0badf00d");
  fs::create_directories(inner);
  fs::create_directories(goneLeft.parent_path());
  // A save of some megabytes, which takes a while to write.
  std::string text =
      R"({"format": "skarnveil-store", "version": 1, "data": {"First_Time_Playing": false, "Deaths_Total": 7)";
  for (int i = 0; i < 4000; ++i) text += ", \"t" + std::to_string(i) + "\": \"" + std::string(1000, 'v') + "\"";
  text += "}}";
  std::ofstream(goneLeft) << "part of a save";
  const auto underWay = [&] {
    for (const auto& e : fs::directory_iterator(inner))
      if (e.path().filename().string().rfind("mySave.json.tmp-", 0) == 0) return e.path();
    return fs::path();
  };

  // The inner game dies in the level, which saves; it is held still once its save has
  // begun to be written, before the rename (tried again should it rename first).
  std::optional<testsupport::GameProcess> saving;
  fs::path writing;
  for (int run = 0; run < 5 && writing.empty(); ++run) {
    saving.emplace();
    std::ofstream(innerSave) << text;
    const int made = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(made, 0);
    const std::shared_ptr<void> closing(nullptr, [made](void*) { ::close(made); });
    ASSERT_GE(::inotify_add_watch(made, inner.c_str(), IN_CREATE), 0);
    ASSERT_TRUE(startGame(*saving, inner, {"--frames", "1200", "--scene", "132"}, folder.path / "saving.txt"));
    pollfd created{made, POLLIN, 0};
    ASSERT_GT(::poll(&created, 1, testsupport::Patience::forPoll(testsupport::Patience::fileToBeWritten)), 0)
        << saving->how() << ": " << saving->errors();
    std::error_code ec;
    for (const auto end = std::chrono::steady_clock::now() + testsupport::Patience::fileToBeWritten;
         std::chrono::steady_clock::now() < end && !saving->ended();
         std::this_thread::sleep_for(std::chrono::microseconds(100)))
      if (const fs::path at = underWay(); !at.empty() && fs::file_size(at, ec) > 0 && !ec) break;
    if (saving->ended() || !saving->signal(SIGSTOP)) continue;  // it saved and ended first
    writing = underWay();
  }
  ASSERT_FALSE(writing.empty()) << "no save was caught under way";
  const std::string partOf = fileText(writing);

  testsupport::GameProcess above;
  ASSERT_TRUE(above.start({.arguments = {"--headless", "--frames", "30"},
                           .data = data,
                           .errors = folder.path / "above.txt",
                           .ownPids = true}));
  EXPECT_EQ(endOf(above), 0);
  EXPECT_EQ(above.errors(), "");
  EXPECT_TRUE(fs::exists(writing) && fileText(writing) == partOf) << writing << " is not as its writer left it";
  EXPECT_FALSE(fs::exists(goneLeft));

  ASSERT_TRUE(saving->signal(SIGCONT));
  EXPECT_EQ(endOf(*saving), 0);
  EXPECT_EQ(saving->errors(), "");
  EXPECT_EQ(deathsIn(innerSave), "8");
  EXPECT_NE(fileText(innerSave).find("\"t3999\": \"" + std::string(1000, 'v') + "\""), std::string::npos);
  EXPECT_EQ(std::distance(fs::directory_iterator(inner), fs::directory_iterator()), 1);
}

// A data folder another program holds a lock of (a shell's flock), not known to be a
// game, is told as that program's: the game plays on without saving, and no screenshot
// goes there. The save stays byte for byte.
TEST_F(SharedDataFolder, AFolderAnotherProgramLocksIsToldAsThatProgramsOwn) {
  // The lock is flock's own: its command, which it waits for, holds none.
  const testsupport::FlockHolder flock(data);
  ASSERT_TRUE(flock.holds());
  const std::string program = "another program (process " + std::to_string(flock.pid()) + ")";
  testsupport::GameProcess game;
  ASSERT_TRUE(startGame(game, data, {"--frames", "300", "--scene", "132"}, folder.path / "said.txt"));
  EXPECT_EQ(endOf(game), 0);
  EXPECT_EQ(game.errors(), "Saved data folder " + data.string() + " is locked by " + program +
                               ": this game plays on without saving, so as not to overwrite what may be written "
                               "there\n");
  testsupport::GameProcess shooting;
  const fs::path shot = data / "s.png";
  ASSERT_TRUE(startGame(shooting, folder.path / "mine", {"--frames", "3", "--screenshot", shot.string()},
                        folder.path / "shooting.txt"));
  EXPECT_EQ(endOf(shooting), 105);
  EXPECT_EQ(shooting.errors(),
            refusedBeforeTheRun(shot, "it is in a folder locked by " + program + ": nothing is written there"));
  EXPECT_EQ(fileText(save), kSave);
  EXPECT_FALSE(fs::exists(shot));
}

// A data folder that cannot be opened (mode 000, for a player) is told as such, saying
// why; the game plays on without saving, and the save stays byte for byte.
TEST_F(SharedDataFolder, AFolderThatCannotBeOpenedIsToldSoSayingWhy) {
  fs::permissions(data, fs::perms::none);
  testsupport::GameProcess game;
  ASSERT_TRUE(game.start({.arguments = {"--headless", "--frames", "300", "--scene", "132"},
                          .data = data,
                          .errors = folder.path / "said.txt",
                          .playerRights = true}));
  EXPECT_EQ(endOf(game), 0);
  fs::permissions(data, fs::perms::owner_all);
  EXPECT_EQ(game.errors(), "Saved data folder " + data.string() +
                               " cannot be locked (it cannot be opened: Permission denied): this game plays on "
                               "without saving, so as not to overwrite what another game may save there\n");
  EXPECT_EQ(fileText(save), kSave);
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

// A game that cannot play on holds no save while its error box waits. On a screen whose
// X server has no GL (no GLX) it says so before it takes its data folder, so that it
// reads, writes and removes nothing there, not even what a gone game's save left; where
// its run meets an error (a scene it lacks) once it holds the folder, it lets go of it as
// its box shows, having written nothing. Either way another game started while the box
// waits holds the folder and is told nothing. In a window and full screen (as the save
// has it), with and without a window manager.
struct CannotPlay {
  bool noGL, windowManager, fullScreen;
  const char* name;
};

void PrintTo(const CannotPlay& c, std::ostream* os) { *os << c.name; }

class GameThatCannotPlay : public SharedDataFolder, public ::testing::WithParamInterface<CannotPlay> {};

// What the folder holds, by name.
std::map<std::string, std::string> held(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) files[entry.path().filename().string()] = fileText(entry);
  return files;
}

TEST_P(GameThatCannotPlay, HoldsNoSaveWhileItsErrorBoxWaits) {
  const CannotPlay& c = GetParam();
  std::ofstream(save) << R"({"format": "skarnveil-store", "version": 1, "data": {"First_Time_Playing": false, )"
                      << R"("Deaths_Total": 7, "Fullscreen": )" << (c.fullScreen ? "true" : "false") << "}}";
  long pidMax = 0;
  std::ifstream("/proc/sys/kernel/pid_max") >> pidMax;
  ASSERT_GT(pidMax, 0);
  // A save's temporary file of no process that can run, which a game that takes the
  // folder removes.
  std::ofstream(data / ("mySave.json.tmp-" + std::to_string(pidMax) + "-0badf00d")) << "part of a save";
  const std::map<std::string, std::string> before = held(data);
  const std::string savedBefore = fileText(save);
  testsupport::VirtualScreen screen(
      1280, 800, c.windowManager, 24, testsupport::DisplayNumber::First,
      c.noGL ? std::vector<std::string>{"-extension", "GLX"} : std::vector<std::string>{});
  ASSERT_TRUE(screen.running()) << screen.error();
  testsupport::GameProcess first;
  ASSERT_TRUE(
      first.start({.arguments = c.noGL ? std::vector<std::string>{} : std::vector<std::string>{"--scene", "999999"},
                   .data = data,
                   .display = screen.name(),
                   .errors = folder.path / "first.txt"}));
  testsupport::VirtualScreen::WindowId box = 0;
  ASSERT_TRUE(testsupport::waitUntil([&] { return first.ended() || (box = screen.windowTitled("Error")) != 0; },
                                     testsupport::Patience::gameToStart) &&
              box != 0)
      << "no box (" << first.how() << "): " << first.errors();
  if (c.noGL) EXPECT_EQ(held(data), before);
  EXPECT_EQ(fileText(save), savedBefore);

  testsupport::GameProcess second;
  ASSERT_TRUE(startGame(second, data, {"--frames", "10000000"}, folder.path / "second.txt"));
  EXPECT_TRUE(testsupport::waitUntil([&] { return testsupport::holdsLock(second.pid(), data) || second.ended(); }) &&
              testsupport::holdsLock(second.pid(), data))
      << "the second game does not hold the folder (" << second.how() << "): " << second.errors();
  ASSERT_TRUE(second.signal(SIGTERM));
  EXPECT_EQ(endOf(second), 0);
  EXPECT_EQ(second.errors(), "");

  screen.askToClose(box);
  EXPECT_EQ(endOf(first), 255);
  EXPECT_EQ(first.errors(), c.noGL ? "Error: Could not open the game's window: GLX is not supported\n"
                                   : "Error: --scene 999999: the game has no scene 999999\n");
}

INSTANTIATE_TEST_SUITE_P(Starts, GameThatCannotPlay,
                         ::testing::Values(CannotPlay{true, false, false, "NoGLInAWindow"},
                                           CannotPlay{true, false, true, "NoGLFullScreen"},
                                           CannotPlay{true, true, false, "NoGLInAWindowWithAWindowManager"},
                                           CannotPlay{true, true, true, "NoGLFullScreenWithAWindowManager"},
                                           CannotPlay{false, false, false, "AnErrorInAWindow"},
                                           CannotPlay{false, false, true, "AnErrorFullScreen"},
                                           CannotPlay{false, true, false, "AnErrorInAWindowWithAWindowManager"},
                                           CannotPlay{false, true, true, "AnErrorFullScreenWithAWindowManager"}),
                         [](const ::testing::TestParamInfo<CannotPlay>& info) { return std::string(info.param.name); });

}  // namespace
