// What a folder held open lies in, whatever path reached it: the folders above it, by
// what they are, not by how they are named.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "platform/files/OpenFolder.h"
#include "support/files/TempFolder.h"

namespace fs = std::filesystem;
using platform::files::OpenFolder;

namespace {

OpenFolder::Identity identityOf(const fs::path& folder) {
  struct stat st {};
  EXPECT_EQ(::stat(folder.c_str(), &st), 0) << folder;
  return {st.st_dev, st.st_ino};
}

// A folder lies in itself and in every folder above it, reached by a link or by a path
// that goes up and down again; it lies in none beside it, and in one that it was moved
// out of no more.
TEST(OpenFolder, LiesInTheFoldersAboveItHoweverItWasReached) {
  testsupport::TempFolder temp;
  const fs::path top = temp.path / "top", inside = top / "a" / "b", beside = temp.path / "beside";
  fs::create_directories(inside);
  fs::create_directories(beside);
  fs::create_directory_symlink(top / "a", temp.path / "link");
  const std::set<OpenFolder::Identity> topOnly{identityOf(top)};
  for (const fs::path& reached : {inside, temp.path / "link" / "b", beside / ".." / "top" / "a" / "b", top})
    EXPECT_EQ(OpenFolder::open(reached).liesIn(topOnly), identityOf(top)) << reached;
  EXPECT_EQ(OpenFolder::open(beside).liesIn(topOnly), std::nullopt);
  // The first of those it lies in, from the folder up.
  EXPECT_EQ(OpenFolder::open(inside).liesIn({identityOf(top), identityOf(top / "a")}), identityOf(top / "a"));

  const OpenFolder held = OpenFolder::open(inside);
  fs::rename(inside, beside / "b");
  EXPECT_EQ(held.liesIn(topOnly), std::nullopt);
  EXPECT_EQ(held.liesIn({identityOf(beside)}), identityOf(beside));
}

}  // namespace
