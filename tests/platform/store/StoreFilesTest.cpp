#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/bitmap/PNG.h"
#include "platform/files/NamedFile.h"
#include "platform/store/StoreFiles.h"
#include "support/files/BeforeRename.h"
#include "support/files/StoreFolder.h"
#include "support/files/TempFolder.h"
#include "support/process/ChildProcess.h"
#include "support/process/FolderLocks.h"
#include "support/process/OtherGame.h"

namespace fs = std::filesystem;
using platform::files::FileError;
using platform::store::StoreError;
using platform::store::StoreFiles;
using testsupport::OtherGame;

namespace {

class StoreFilesTest : public ::testing::Test {
 protected:
  static std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  testsupport::StoreFolder store;
  const fs::path& dir = store.path();
};

// The entries of a folder.
std::set<std::string> entriesOf(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

TEST_F(StoreFilesTest, UnsafeNamesBecomeOneHarmlessComponent) {
  struct Case {
    std::string name, file;
  };
  const Case cases[] = {
      {"mySave", "mySave"},
      {"_jc-Xbox 360 Controller", "_jc-Xbox%20360%20Controller"},
      {"../../etc/passwd", "%2E%2E%2F%2E%2E%2Fetc%2Fpasswd"},
      {"..", "%2E%2E"},
      {".hidden", "%2Ehidden"},
      {"a\\b", "a%5Cb"},
      {"100%", "100%25"},
      {"", "~"},
  };
  for (const Case& c : cases) EXPECT_EQ(StoreFiles::safeFileName(c.name), c.file) << c.name;

  // Distinct names stay distinct, also when they escape to look alike.
  EXPECT_NE(StoreFiles::safeFileName("a/b"), StoreFiles::safeFileName("a_b"));
  EXPECT_NE(StoreFiles::safeFileName("a%2Fb"), StoreFiles::safeFileName("a/b"));

  // Long names are bounded and still told apart by their ends.
  std::string longA = "_jc-" + std::string(300, 'x') + "A";
  std::string longB = "_jc-" + std::string(300, 'x') + "B";
  std::string fa = StoreFiles::safeFileName(longA), fb = StoreFiles::safeFileName(longB);
  EXPECT_LE(fa.size(), StoreFiles::kMaxNameLength);
  EXPECT_NE(fa, fb);
  std::string longSlashes(200, '/');
  EXPECT_LE(StoreFiles::safeFileName(longSlashes).size(), StoreFiles::kMaxNameLength);
  EXPECT_EQ(StoreFiles::safeFileName(longSlashes).find('/'), std::string::npos);

  // Every such file lies directly in the data folder.
  for (const Case& c : cases) EXPECT_EQ(StoreFiles::pathFor(c.name).parent_path(), dir) << c.name;
  EXPECT_EQ(StoreFiles::pathFor("s", "../up").parent_path().parent_path(), dir);
}

TEST_F(StoreFilesTest, DataFolderDefaultsToXdgThenHome) {
  StoreFiles::setDataFolder({});
  const char* keepX = std::getenv("XDG_DATA_HOME");
  const char* keepS = std::getenv("SKARNVEIL_DATA_DIR");
  std::string oldX = keepX ? keepX : "", oldS = keepS ? keepS : "";
  ::unsetenv("SKARNVEIL_DATA_DIR");
  ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
  EXPECT_EQ(StoreFiles::dataFolder(), fs::path("/xdg/data/skarnveil"));
  ::unsetenv("XDG_DATA_HOME");
  if (const char* home = std::getenv("HOME")) {
    EXPECT_EQ(StoreFiles::dataFolder(), fs::path(home) / ".local/share/skarnveil");
  }
  ::setenv("SKARNVEIL_DATA_DIR", "/other", 1);
  EXPECT_EQ(StoreFiles::dataFolder(), fs::path("/other"));
  if (keepX) ::setenv("XDG_DATA_HOME", oldX.c_str(), 1);
  if (keepS) {
    ::setenv("SKARNVEIL_DATA_DIR", oldS.c_str(), 1);
  } else {
    ::unsetenv("SKARNVEIL_DATA_DIR");
  }
}

TEST_F(StoreFilesTest, AtomicWriteReplacesAndCreatesFolders) {
  fs::path f = dir / "sub" / "s.json";
  EXPECT_EQ(StoreFiles::read(f).status, StoreFiles::ReadStatus::Missing);
  StoreFiles::writeAtomic(f, "first");
  StoreFiles::writeAtomic(f, "second");
  auto r = StoreFiles::read(f);
  EXPECT_EQ(r.status, StoreFiles::ReadStatus::Ok);
  EXPECT_EQ(r.bytes, "second");
  EXPECT_FALSE(fs::exists(f.string() + ".tmp"));
}

TEST_F(StoreFilesTest, CrashBeforeRenameKeepsThePreviousFile) {
  fs::path f = dir / "s.json";
  StoreFiles::writeAtomic(f, "old save");
  bool sawTemp = false;
  const testsupport::BeforeRename powerCut([&](const fs::path& temp) {
    sawTemp = slurp(temp) == "new save";  // fully written and synced by now
    throw std::runtime_error("power cut");
  });
  EXPECT_THROW(StoreFiles::writeAtomic(f, "new save"), std::runtime_error);
  EXPECT_TRUE(sawTemp);
  EXPECT_EQ(StoreFiles::read(f).bytes, "old save");
}

TEST_F(StoreFilesTest, FailedWriteThrowsAndLeavesTheTarget) {
  fs::path blocker = dir / "file";
  std::ofstream(blocker) << "x";
  EXPECT_THROW(StoreFiles::writeAtomic(blocker / "s.json", "data"), FileError);  // folder is a file

  fs::path f = dir / "s.json";
  StoreFiles::writeAtomic(f, "kept");
  const testsupport::BeforeRename full([](const fs::path&) { throw FileError("disk full"); });
  EXPECT_THROW(StoreFiles::writeAtomic(f, "lost"), FileError);
  EXPECT_EQ(StoreFiles::read(f).bytes, "kept");
  EXPECT_EQ(entriesOf(dir), (std::set<std::string>{"file", "s.json"}));  // no temporary left
}

// A save that fails the same way fails with the same words, so that it is told once:
// they name the file, never the temporary name each save takes anew.
TEST_F(StoreFilesTest, TheSameFailureHasTheSameWords) {
  // A folder in the file's place, with a file in it: no temporary file goes over it.
  const fs::path f = dir / "s.json";
  fs::create_directory(f);
  std::ofstream(f / "inside") << "a person's file";
  std::vector<std::string> said;
  for (int i = 0; i < 2; ++i) {
    try {
      StoreFiles::writeAtomic(f, "save");
      ADD_FAILURE() << "written";
    } catch (const FileError& e) {
      said.push_back(e.what());
    }
  }
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0], said[1]);
  EXPECT_NE(said[0].find(f.string()), std::string::npos) << said[0];
  EXPECT_EQ(said[0].find(".tmp-"), std::string::npos) << said[0];
  EXPECT_EQ(entriesOf(dir), (std::set<std::string>{"s.json"}));  // no temporary left
}

// A file of the longest name a folder takes is saved: its temporary file's name, longer
// still, is cut to fit and tagged with a hash of the whole, and goes with the save.
TEST_F(StoreFilesTest, AFileOfTheLongestNameIsSaved) {
  for (const std::size_t length : {231u, 232u, 250u, 255u}) {
    const std::string name = std::string(length - 5, 's') + ".json";
    StoreFiles::writeAtomic(dir / name, "save");
    EXPECT_EQ(StoreFiles::read(dir / name).bytes, "save") << length;
    EXPECT_EQ(entriesOf(dir), (std::set<std::string>{name})) << length;
    fs::remove(dir / name);
  }
}

// Whatever stands at the temporary name older saves used, or at names like ours,
// cannot block a save; a folder there is not the store's and is left alone.
TEST_F(StoreFilesTest, NothingLeftAtATemporaryNameBlocksASave) {
  const fs::path f = dir / "mySave.json";
  fs::create_directory(f.string() + ".tmp");
  std::ofstream(fs::path(f.string() + ".tmp") / "inside") << "a person's file";
  for (int i = 0; i < 3; ++i) {
    StoreFiles::writeAtomic(f, "save " + std::to_string(i));
    EXPECT_EQ(StoreFiles::read(f).bytes, "save " + std::to_string(i));
  }
  EXPECT_EQ(slurp(fs::path(f.string() + ".tmp") / "inside"), "a person's file");
}

// The temporary files of saves that did not finish go with the next save: those of
// this process and of processes that are gone, and the one name older saves used.
// Another running process may still be saving, and so may one whose number no process
// here has (in another pid namespace) while it holds its file's lock; other files stay.
TEST_F(StoreFilesTest, LeftoversOfUnfinishedSavesAreCleared) {
  const fs::path f = dir / "mySave.json";
  ASSERT_FALSE(StoreFiles::heldElsewhere());  // the folder is this game's from now on
  long pidMax = 0;
  std::ifstream("/proc/sys/kernel/pid_max") >> pidMax;
  ASSERT_GT(pidMax, 0);
  const std::string gone = std::to_string(pidMax);  // never a process's id
  const std::string self = std::to_string(::getpid()), running = std::to_string(::getppid());
  const std::vector<std::string> leftovers = {"mySave.json.tmp", "mySave.json.tmp-" + gone + "-0badf00d",
                                              "mySave.json.tmp-" + self + "-00000001"};
  const std::vector<std::string> others = {"mySave.json.tmp-" + running + "-00000002",
                                           "other.json.tmp-" + gone + "-0badf00d", "mySave.json.tmp-x-1",
                                           "mySave.json.tmpfile", "mySave.json.corrupt-20240101-000000"};
  for (const std::string& name : leftovers) std::ofstream(dir / name) << "part of a save";
  for (const std::string& name : others) std::ofstream(dir / name) << "not a leftover";
  fs::create_directory(dir / ("mySave.json.tmp-" + gone + "-0000000f"));
  const fs::path heldElsewhere = dir / ("mySave.json.tmp-" + gone + "-0000000e");
  std::ofstream(heldElsewhere) << "part of a save under way";
  const testsupport::FlockHolder writer(heldElsewhere);
  ASSERT_TRUE(writer.holds());
  StoreFiles::writeAtomic(f, "whole");
  EXPECT_EQ(slurp(heldElsewhere), "part of a save under way");
  EXPECT_EQ(StoreFiles::read(f).bytes, "whole");
  for (const std::string& name : leftovers) EXPECT_FALSE(fs::exists(dir / name)) << name;
  for (const std::string& name : others) EXPECT_EQ(slurp(dir / name), "not a leftover") << name;
  EXPECT_TRUE(fs::is_directory(dir / ("mySave.json.tmp-" + gone + "-0000000f")));
}

// A game that takes the data folder finds the temporary files of saves that never
// finished (a game killed while it saved): those that no running process writes go
// before its first read, in the folder, in a folder in it (a local path's) and of the
// copies kept of damaged saves. One a running process still writes stays: a game
// whose data folder lies inside this one saves there, told by its process or, for one
// whose number no process here has (in another pid namespace), by the lock it holds of
// the file. Other files stay.
TEST_F(StoreFilesTest, TheLeftoversOfGoneGamesGoWhenTheFolderIsTaken) {
  long pidMax = 0;
  std::ifstream("/proc/sys/kernel/pid_max") >> pidMax;
  ASSERT_GT(pidMax, 0);
  const std::string gone = std::to_string(pidMax), running = std::to_string(::getppid());
  fs::create_directory(dir / "local");
  fs::create_directory(dir / "inner");
  const std::vector<fs::path> leftovers = {dir / ("mySave.json.tmp-" + gone + "-00000002"), dir / "other.json.tmp",
                                           dir / ("mySave.json.damaged-0123456789abcdef.tmp-" + gone + "-0000000a"),
                                           dir / "local" / ("mySave.json.tmp-" + gone + "-0badf00d")};
  const std::vector<fs::path> others = {dir / ("notes.tmp-" + gone + "-00000001"),
                                        dir / "mySave.json.tmpfile",
                                        dir / "mySave.json.tmp-x-1",
                                        dir / "local" / "mySave.json",
                                        dir / "inner" / ("mySave.json.tmp-" + running + "-0badf00d"),
                                        dir / "inner" / ("mySave.json.tmp-" + gone + "-0badf00e")};
  for (const fs::path& p : leftovers) std::ofstream(p) << "part of a save";
  for (const fs::path& p : others) std::ofstream(p) << "not a leftover";
  fs::create_directory(dir / ("mySave.json.tmp-" + gone + "-0000000f"));
  const testsupport::FlockHolder writer(others.back());
  ASSERT_TRUE(writer.holds());
  EXPECT_EQ(StoreFiles::read(dir / "mySave.json").status, StoreFiles::ReadStatus::Missing);
  for (const fs::path& p : leftovers) EXPECT_FALSE(fs::exists(p)) << p;
  for (const fs::path& p : others) EXPECT_EQ(slurp(p), "not a leftover") << p;
  EXPECT_TRUE(fs::is_directory(dir / ("mySave.json.tmp-" + gone + "-0000000f")));
}

// A second game on a data folder another game holds reads what is there and writes
// nothing for the rest of its run, even once the other has ended: its progress is
// older than what the other saved. The next run takes the folder.
TEST_F(StoreFilesTest, AFolderAnotherGameHoldsIsReadAndNeverWritten) {
  const fs::path f = dir / "mySave.json";
  std::ofstream(f) << "their save";
  {
    OtherGame other(dir);
    ASSERT_TRUE(other.holds());
    EXPECT_TRUE(StoreFiles::heldElsewhere());
    EXPECT_EQ(StoreFiles::read(f).bytes, "their save");
    try {
      StoreFiles::writeAtomic(f, "my save");
      ADD_FAILURE() << "written";
    } catch (const StoreError& e) {
      EXPECT_EQ(std::string(e.what()), "another game running on " + dir.string() + " saves there");
    }
    EXPECT_FALSE(StoreFiles::setAside(f));
    EXPECT_FALSE(StoreFiles::keepCopy(f, "their save"));
  }
  EXPECT_TRUE(StoreFiles::heldElsewhere());
  EXPECT_THROW(StoreFiles::writeAtomic(f, "my save"), StoreError);
  EXPECT_EQ(entriesOf(dir), (std::set<std::string>{"mySave.json"}));
  EXPECT_EQ(slurp(f), "their save");
  StoreFiles::setDataFolder(dir);  // the next run
  EXPECT_FALSE(StoreFiles::heldElsewhere());
  StoreFiles::writeAtomic(f, "my save");
  EXPECT_EQ(slurp(f), "my save");
  // Held, the folder is this game's: another cannot take it.
  OtherGame later(dir);
  EXPECT_FALSE(later.holds());
}

// What a game holds is the data folder itself: nothing that stands at a name in it
// (at the lock file's of older builds, a folder, a link to nowhere or to a file, a pipe,
// a file no one may open) lets a second game take it too, nor does taking it away.
TEST_F(StoreFilesTest, NoFileInTheFolderLetsASecondGameTakeIt) {
  const auto plantFolder = [](const fs::path& p) { fs::create_directory(p); };
  const auto plantDangling = [](const fs::path& p) { fs::create_symlink(p.parent_path() / "nowhere", p); };
  const auto plantLink = [](const fs::path& p) {
    std::ofstream(p.parent_path() / "target") << "x";
    fs::create_symlink(p.parent_path() / "target", p);
  };
  const auto plantPipe = [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); };
  const auto plantClosed = [](const fs::path& p) {
    std::ofstream(p) << "";
    fs::permissions(p, fs::perms::none);
  };
  const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> cases = {
      {"a folder", plantFolder}, {"a dangling link", plantDangling}, {"a link to a file", plantLink},
      {"a pipe", plantPipe},     {"a closed file", plantClosed},
  };
  for (const auto& [what, plant] : cases) {
    const fs::path data = dir / ("data " + what);
    fs::create_directory(data);
    plant(data / "skarnveil.lock");
    OtherGame first(data);
    ASSERT_TRUE(first.holds()) << what;
    StoreFiles::setDataFolder(data);
    EXPECT_TRUE(StoreFiles::heldElsewhere()) << what;
    EXPECT_THROW(StoreFiles::writeAtomic(data / "mySave.json", "second"), StoreError) << what;
    fs::remove(data / "skarnveil.lock");
    StoreFiles::setDataFolder(data);  // a third game, once it is gone
    EXPECT_TRUE(StoreFiles::heldElsewhere()) << what;
    EXPECT_THROW(StoreFiles::writeAtomic(data / "mySave.json", "third"), StoreError) << what;
    EXPECT_FALSE(fs::exists(data / "mySave.json")) << what;
  }
}

// The folder held is the one written, from its own descriptor: moved away and another
// put at its path (which another game takes), it is still this game's, and the other
// game's folder is never written. Where it is is told while the path names another,
// not once a link at the path names it again, and removed, it is nowhere.
TEST_F(StoreFilesTest, TheFolderHeldIsTheOneWrittenWhateverItsPathNamesLater) {
  const fs::path data = dir / "data", moved = dir / "moved";
  fs::create_directory(data);
  StoreFiles::setDataFolder(data);
  StoreFiles::writeAtomic(data / "mySave.json", "first");
  EXPECT_FALSE(StoreFiles::heldFolderMoved());
  fs::rename(data, moved);
  fs::create_directory(data);
  OtherGame other(data);
  ASSERT_TRUE(other.holds());
  StoreFiles::writeAtomic(data / "mySave.json", "second");
  EXPECT_EQ(StoreFiles::read(data / "mySave.json").bytes, "second");
  EXPECT_EQ(slurp(moved / "mySave.json"), "second");
  EXPECT_TRUE(fs::is_empty(data));
  ASSERT_TRUE(StoreFiles::heldFolderMoved());
  EXPECT_FALSE(StoreFiles::heldFolderMoved()->removed);
  EXPECT_EQ(StoreFiles::heldFolderMoved()->now, moved);

  fs::remove(data);
  fs::create_directory_symlink(moved, data);
  EXPECT_FALSE(StoreFiles::heldFolderMoved());
  fs::remove(data);
  fs::remove_all(moved);
  ASSERT_TRUE(StoreFiles::heldFolderMoved());
  EXPECT_TRUE(StoreFiles::heldFolderMoved()->removed);
  EXPECT_THROW(StoreFiles::writeAtomic(data / "mySave.json", "third"), FileError);
}

// A file the user names goes nowhere in the data folder, before this game holds it and
// once it does, by whatever path it is named; the folder held, moved, is kept out as
// well as the one its path names by then. Beside them it may go.
TEST_F(StoreFilesTest, NoFileTheUserNamesGoesIntoTheDataFolder) {
  const auto whyNotWritable = [](const fs::path& file) -> std::optional<std::string> {
    try {
      platform::files::NamedFile(file, platform::bitmap::pngFile(), StoreFiles::whyNotWritableIn);
    } catch (const FileError& e) {
      return e.what();
    }
    return std::nullopt;
  };
  const fs::path data = dir / "data", moved = dir / "moved";
  fs::create_directories(data / "shots");
  fs::create_directory_symlink(data, dir / "link");
  StoreFiles::setDataFolder(data);
  const std::string kept =
      "it is in the saved data folder " + data.string() + ": nothing but the game's saves is written there";
  for (const bool held : {false, true}) {
    if (held) StoreFiles::writeAtomic(data / "mySave.json", "save");  // taken by the first save
    for (const fs::path& file : {data / "mySave.json", data / "shots" / "s.png", dir / "link" / "s.png"})
      EXPECT_EQ(whyNotWritable(file).value_or(""), kept) << file;
    EXPECT_EQ(whyNotWritable(dir / "s.png").value_or(""), "");
  }
  fs::rename(data, moved);
  fs::create_directories(data);
  for (const fs::path& file : {data / "s.png", moved / "shots" / "s.png"})
    EXPECT_EQ(whyNotWritable(file).value_or(""), kept) << file;
  EXPECT_EQ(slurp(moved / "mySave.json"), "save");
}

// A store file named elsewhere than below the data folder's path is written by its
// path, but never in a folder kept out: the data folder reached through a link, a
// folder another game holds, or one to be made in either. Beside them it is written.
TEST_F(StoreFilesTest, AFileElsewhereIsNeverWrittenInAFolderKeptOut) {
  const fs::path data = dir / "data", theirs = dir / "theirs";
  fs::create_directories(data);
  fs::create_directories(theirs);
  fs::create_directory_symlink(data, dir / "link");
  StoreFiles::setDataFolder(data);
  StoreFiles::writeAtomic(data / "mySave.json", "mine");
  OtherGame other(theirs);
  ASSERT_TRUE(other.holds());
  for (const fs::path& file : {dir / "link" / "mySave.json", theirs / "mySave.json", theirs / "new" / "s.json"})
    EXPECT_THROW(StoreFiles::writeAtomic(file, "written"), StoreError) << file;
  EXPECT_EQ(slurp(data / "mySave.json"), "mine");
  EXPECT_TRUE(fs::is_empty(theirs));
  StoreFiles::writeAtomic(dir / "beside" / "s.json", "written");
  EXPECT_EQ(slurp(dir / "beside" / "s.json"), "written");
}

// The lock goes with its game however the game ends: one killed while it held the
// folder blocks nothing.
TEST_F(StoreFilesTest, AKilledGameLeavesTheFolderFree) {
  int toParent[2], toChild[2];
  ASSERT_EQ(::pipe(toParent), 0);
  ASSERT_EQ(::pipe(toChild), 0);
  const pid_t forked = ::fork();
  ASSERT_GE(forked, 0);
  if (forked == 0) {
    char c = StoreFiles::heldElsewhere() ? 'n' : 'y';
    if (::write(toParent[1], &c, 1) != 1 || ::read(toChild[0], &c, 1) != 1) ::_exit(1);
    ::raise(SIGKILL);
  }
  testsupport::ChildProcess game(forked);
  char held = 0;
  ASSERT_EQ(::read(toParent[0], &held, 1), 1);
  EXPECT_EQ(held, 'y');
  EXPECT_TRUE(StoreFiles::heldElsewhere());
  ASSERT_EQ(::write(toChild[1], "k", 1), 1);
  ASSERT_TRUE(game.waitForEnd());
  const std::optional<int> status = game.status();
  EXPECT_TRUE(status && WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL);
  for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) ::close(fd);
  StoreFiles::setDataFolder(dir);  // the next run
  EXPECT_FALSE(StoreFiles::heldElsewhere());
  StoreFiles::writeAtomic(dir / "mySave.json", "saved");
  EXPECT_EQ(slurp(dir / "mySave.json"), "saved");
}

TEST_F(StoreFilesTest, UnreadableFilesAreSetAsideUnderNewNames) {
  fs::path f = dir / "s.json";
  fs::create_directory(f);  // present but not readable as a file
  std::ofstream(f / "inside") << "x";
  auto r = StoreFiles::read(f);
  EXPECT_EQ(r.status, StoreFiles::ReadStatus::Unreadable);
  EXPECT_FALSE(r.error.empty());

  auto moved = StoreFiles::setAside(f);
  ASSERT_TRUE(moved.has_value());
  EXPECT_FALSE(fs::exists(f));
  EXPECT_TRUE(fs::is_directory(moved->path));
  EXPECT_NE(moved->path.filename().string().find("s.json.corrupt-"), std::string::npos);

  std::ofstream(f) << "again";
  auto second = StoreFiles::setAside(f);
  ASSERT_TRUE(second.has_value());
  EXPECT_NE(second->path, moved->path);
  EXPECT_EQ(slurp(second->path), "again");
}

// Links placed in the store's folder are never followed: not to write through,
// not to read from, not as a sub-folder.
TEST_F(StoreFilesTest, LinksInTheStoreAreNeverFollowed) {
  testsupport::TempFolder elsewhere;
  const fs::path outside = elsewhere.path;
  const fs::path victim = outside / "victim";
  std::ofstream(victim) << "precious";

  const fs::path f = dir / "s.json";
  fs::create_symlink(victim, f.string() + ".tmp");
  StoreFiles::writeAtomic(f, "save");
  EXPECT_EQ(slurp(victim), "precious");
  EXPECT_EQ(StoreFiles::read(f).bytes, "save");
  EXPECT_FALSE(fs::exists(fs::symlink_status(f.string() + ".tmp")));

  const fs::path g = dir / "t.json";
  fs::create_symlink(victim, g);
  auto r = StoreFiles::read(g);
  EXPECT_EQ(r.status, StoreFiles::ReadStatus::Unreadable);
  EXPECT_TRUE(r.bytes.empty());
  StoreFiles::writeAtomic(g, "mine");  // replaces the link itself
  EXPECT_FALSE(fs::is_symlink(g));
  EXPECT_EQ(slurp(g), "mine");
  EXPECT_EQ(slurp(victim), "precious");

  fs::create_directory_symlink(outside, dir / "sub");
  EXPECT_THROW(StoreFiles::writeAtomic(dir / "sub" / "s.json", "x"), FileError);
  EXPECT_FALSE(fs::exists(outside / "s.json"));
  EXPECT_EQ(StoreFiles::read(dir / "sub" / "victim").status, StoreFiles::ReadStatus::Unreadable);
  EXPECT_FALSE(StoreFiles::setAside(dir / "sub" / "victim").has_value());
  EXPECT_TRUE(fs::exists(victim));
}

TEST_F(StoreFilesTest, AStaleTemporaryFileFromAKilledSaveIsReplaced) {
  const fs::path f = dir / "s.json";
  std::ofstream(f.string() + ".tmp") << "the longer start of a save that was killed";
  StoreFiles::writeAtomic(f, "whole");
  EXPECT_EQ(StoreFiles::read(f).bytes, "whole");
  EXPECT_FALSE(fs::exists(f.string() + ".tmp"));
}

}  // namespace
