// A file the user names (a screenshot) is written as a save is, through a temporary
// file of a new name beside it, and only in place of nothing or of a regular file:
// whatever else stands at the name, or at the name older writers used for their
// temporary file, stays as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/store/StoreFiles.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using platform::store::StoreError;
using platform::store::StoreFiles;

namespace {

using testsupport::fileText;

std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

class NamedFile : public ::testing::Test {
 protected:
  void TearDown() override { StoreFiles::beforeRename = nullptr; }
  // What writeNamed said, or "" when it wrote.
  static std::string writeSays(const fs::path& file, const std::string& bytes) {
    try {
      StoreFiles::writeNamed(file, bytes);
    } catch (const StoreError& e) {
      return e.what();
    }
    return "";
  }
  testsupport::TempFolder folder;
  const fs::path& dir = folder.path;
};

// What stands at the name decides: nothing or a regular file is written; a link (to a
// file or not), a folder, a pipe or a name without a file or folder is refused, told
// before the work as when writing, and left as it was.
TEST_F(NamedFile, OnlyNothingOrARegularFileIsWritten) {
  std::ofstream(dir / "kept.txt") << "the player's";
  std::ofstream(dir / "old.png") << "an old picture";
  fs::create_symlink(dir / "kept.txt", dir / "link.png");
  fs::create_symlink(dir / "nowhere", dir / "dangling.png");
  fs::create_directory(dir / "shots");
  ASSERT_EQ(::mkfifo((dir / "pipe.png").c_str(), 0644), 0);
  struct Case {
    fs::path file;
    std::string refusal;  // "" when it is written
  } cases[] = {
      {dir / "new.png", ""},
      {dir / "old.png", ""},
      {dir / "link.png", "it is a symbolic link: name the file itself"},
      {dir / "dangling.png", "it is a symbolic link: name the file itself"},
      {dir / "shots", "it is a folder"},
      {dir / "shots/", "it names a folder, not a file"},
      {dir / "pipe.png", "it is a pipe, not a regular file"},
      {dir / "gone/x.png", "there is no folder " + (dir / "gone").string() + " to write it in"},
      {dir / "kept.txt/x.png", "a part of its folder is not a folder"},
      {"", "an empty name names no file"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StoreFiles::whyNotWritable(c.file).value_or(""), c.refusal) << c.file;
    EXPECT_EQ(writeSays(c.file, "PNG"), c.refusal) << c.file;
    if (c.refusal.empty()) EXPECT_EQ(fileText(c.file), "PNG") << c.file;
  }
  EXPECT_EQ(fileText(dir / "kept.txt"), "the player's");
  EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.png"));
  EXPECT_FALSE(fs::exists(dir / "nowhere"));
  EXPECT_TRUE(fs::is_fifo(dir / "pipe.png"));
  EXPECT_TRUE(fs::is_empty(dir / "shots"));
  EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"dangling.png", "kept.txt", "link.png", "new.png", "old.png",
                                                    "pipe.png", "shots"}));  // no temporary file left
}

// A link planted at the fixed name older writers used for their temporary file is
// neither followed nor taken away; a relative name is written in the working folder.
TEST_F(NamedFile, ALinkAtTheOldTemporaryNameIsLeftAlone) {
  std::ofstream(dir / "victim") << "precious";
  fs::create_symlink(dir / "victim", dir / "shot.png.tmp");
  EXPECT_EQ(writeSays(dir / "shot.png", "PNG"), "");
  EXPECT_EQ(fileText(dir / "shot.png"), "PNG");
  EXPECT_EQ(fileText(dir / "victim"), "precious");
  EXPECT_TRUE(fs::is_symlink(dir / "shot.png.tmp"));

  const fs::path back = fs::current_path();
  fs::current_path(dir);
  const std::string said = writeSays("here.png", "here");
  fs::current_path(back);
  EXPECT_EQ(said, "");
  EXPECT_EQ(fileText(dir / "here.png"), "here");
}

// A file replaced keeps the permissions it had: one kept to its owner stays so.
TEST_F(NamedFile, AReplacedFileKeepsItsPermissions) {
  const fs::path file = dir / "private.png";
  std::ofstream(file) << "old";
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(writeSays(file, "new"), "");
  EXPECT_EQ(fileText(file), "new");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// Something put in the file's place while it was written is not replaced: the write
// is refused then and its temporary file goes.
TEST_F(NamedFile, WhatTakesTheNameMeanwhileStays) {
  const fs::path file = dir / "shot.png";
  StoreFiles::beforeRename = [&](const fs::path&) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); };
  EXPECT_EQ(writeSays(file, "PNG"), "it is a pipe, not a regular file");
  EXPECT_TRUE(fs::is_fifo(file));
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"shot.png"});
}

}  // namespace
