#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/store/StoreFiles.h"
#include "support/StoreFolder.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using platform::store::StoreError;
using platform::store::StoreFiles;

namespace {

class StoreFilesTest : public ::testing::Test {
 protected:
  void TearDown() override { StoreFiles::beforeRename = nullptr; }
  static std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  testsupport::StoreFolder store;
  const fs::path& dir = store.path();
};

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
  StoreFiles::beforeRename = [&](const fs::path& temp) {
    sawTemp = slurp(temp) == "new save";  // fully written and synced by now
    throw std::runtime_error("power cut");
  };
  EXPECT_THROW(StoreFiles::writeAtomic(f, "new save"), std::runtime_error);
  EXPECT_TRUE(sawTemp);
  EXPECT_EQ(StoreFiles::read(f).bytes, "old save");
}

TEST_F(StoreFilesTest, FailedWriteThrowsAndLeavesTheTarget) {
  fs::path blocker = dir / "file";
  std::ofstream(blocker) << "x";
  EXPECT_THROW(StoreFiles::writeAtomic(blocker / "s.json", "data"), StoreError);  // folder is a file

  fs::path f = dir / "s.json";
  StoreFiles::writeAtomic(f, "kept");
  StoreFiles::beforeRename = [](const fs::path&) { throw StoreError("disk full"); };
  EXPECT_THROW(StoreFiles::writeAtomic(f, "lost"), StoreError);
  EXPECT_EQ(StoreFiles::read(f).bytes, "kept");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);  // no temporary left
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
// Another running process may still be saving; other files stay.
TEST_F(StoreFilesTest, LeftoversOfUnfinishedSavesAreCleared) {
  const fs::path f = dir / "mySave.json";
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
  StoreFiles::writeAtomic(f, "whole");
  EXPECT_EQ(StoreFiles::read(f).bytes, "whole");
  for (const std::string& name : leftovers) EXPECT_FALSE(fs::exists(dir / name)) << name;
  for (const std::string& name : others) EXPECT_EQ(slurp(dir / name), "not a leftover") << name;
  EXPECT_TRUE(fs::is_directory(dir / ("mySave.json.tmp-" + gone + "-0000000f")));
}

TEST_F(StoreFilesTest, UnreadableFilesAreSetAsideUnderNewNames) {
  fs::path f = dir / "s.json";
  fs::create_directory(f);  // present but not readable as a file
  auto r = StoreFiles::read(f);
  EXPECT_EQ(r.status, StoreFiles::ReadStatus::Unreadable);
  EXPECT_FALSE(r.error.empty());

  auto moved = StoreFiles::setAside(f);
  ASSERT_TRUE(moved.has_value());
  EXPECT_FALSE(fs::exists(f));
  EXPECT_TRUE(fs::is_directory(*moved));
  EXPECT_NE(moved->filename().string().find("s.json.corrupt-"), std::string::npos);

  std::ofstream(f) << "again";
  auto second = StoreFiles::setAside(f);
  ASSERT_TRUE(second.has_value());
  EXPECT_NE(*second, *moved);
  EXPECT_EQ(slurp(*second), "again");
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
  EXPECT_THROW(StoreFiles::writeAtomic(dir / "sub" / "s.json", "x"), StoreError);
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
