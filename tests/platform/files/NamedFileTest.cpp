// A file the user names (a screenshot) is written as a save is, through a temporary
// file of a new name beside it, and only in place of nothing or of a regular file:
// whatever else stands at the name, or at the name older writers used for their
// temporary file, stays as it was.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/FileError.h"
#include "platform/files/NamedFile.h"
#include "support/FileText.h"
#include "support/Processes.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using platform::files::FileError;
using platform::files::OpenFolder;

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
  void TearDown() override { OpenFolder::beforeRename = nullptr; }
  // Why the file cannot be named, or "" when it can.
  static std::string namingSays(const fs::path& file) {
    try {
      platform::files::NamedFile named(file);
    } catch (const FileError& e) {
      return e.what();
    }
    return "";
  }
  // What naming and writing the file said, or "" when it wrote.
  static std::string writeSays(const fs::path& file, const std::string& bytes) {
    try {
      platform::files::NamedFile(file).write(bytes);
    } catch (const FileError& e) {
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
    EXPECT_EQ(namingSays(c.file), c.refusal) << c.file;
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
  OpenFolder::beforeRename = [&](const fs::path&) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); };
  EXPECT_EQ(writeSays(file, "PNG"), "it is a pipe, not a regular file");
  EXPECT_TRUE(fs::is_fifo(file));
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"shot.png"});
}

// The folder is the one named when the file was: one put in its place by the time the
// file is written (a link to another folder) is not written through, and the file goes
// into the folder named, wherever it is by then.
TEST_F(NamedFile, AFolderSwappedMeanwhileIsNotWrittenThrough) {
  fs::create_directories(dir / "w/dir");
  fs::create_directories(dir / "other");
  std::ofstream(dir / "other/s.png") << "theirs";
  const platform::files::NamedFile file(dir / "w/dir/s.png");
  fs::rename(dir / "w/dir", dir / "w/named");
  fs::create_directory_symlink(dir / "other", dir / "w/dir");
  file.write("PNG");
  EXPECT_EQ(fileText(dir / "other/s.png"), "theirs");
  EXPECT_EQ(fileText(dir / "w/named/s.png"), "PNG");
  EXPECT_EQ(namesIn(dir / "other"), std::vector<std::string>{"s.png"});
}

// A legal name as long as a folder takes is written: its temporary file's name, which
// would be longer still, is cut to fit. A longer one is refused before the work.
TEST_F(NamedFile, ANameAsLongAsAFolderTakesIsWritten) {
  for (const std::size_t length : {250u, 255u}) {
    const std::string name = std::string(length - 4, 'n') + ".png";
    EXPECT_EQ(namingSays(dir / name), "") << length;
    EXPECT_EQ(writeSays(dir / name, "PNG"), "") << length;
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{name}) << length;
    fs::remove(dir / name);
  }
  EXPECT_EQ(namingSays(dir / (std::string(252, 'n') + ".png")), "File name too long");
}

// A write killed before its rename leaves its temporary file, which the next write of
// the name removes. One that another running write still makes stays, and so does any
// file of the user's that only looks like one (an old name's, a tag this program does
// not make).
TEST_F(NamedFile, TheNextWriteRemovesWhatAKilledOneLeft) {
  // Written by a child that is killed at the rename, or that waits there to be killed.
  const auto leaveTemporary = [&](const fs::path& file, bool waits) -> pid_t {
    const pid_t child = ::fork();
    if (child == 0) {
      OpenFolder::beforeRename = [waits](const fs::path&) {
        if (waits) ::pause();
        ::raise(SIGKILL);
      };
      try {
        platform::files::NamedFile(file).write("part of a picture");
      } catch (...) {
      }
      ::_exit(1);
    }
    return child;
  };
  const auto temporaries = [&](const std::string& name) {
    std::vector<std::string> out;
    for (const std::string& n : namesIn(dir))
      if (n.rfind(name + ".tmp-", 0) == 0) out.push_back(n);
    return out;
  };
  const fs::path shot = dir / "s.png";
  const pid_t killed = leaveTemporary(shot, false);
  int status = 0;
  ASSERT_EQ(::waitpid(killed, &status, 0), killed);
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::vector<std::string> left = temporaries("s.png");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].rfind("s.png.tmp-" + std::to_string(killed) + "-", 0), 0u) << left[0];
  EXPECT_EQ(left[0].size(), std::string("s.png.tmp-").size() + std::to_string(killed).size() + 9) << left[0];
  EXPECT_EQ(fileText(dir / left[0]), "part of a picture");

  const pid_t writing = leaveTemporary(shot, true);
  ASSERT_TRUE(testsupport::waitUntil([&] { return temporaries("s.png").size() == 2; }));
  // A look-alike of the user's: the killed write's process, a tag it did not make.
  const std::string user = "s.png.tmp-" + std::to_string(killed) + "-0badf00d";
  std::ofstream(dir / user) << "the user's";
  std::ofstream(dir / "s.png.tmp") << "the user's too";

  EXPECT_EQ(writeSays(shot, "PNG"), "");
  EXPECT_EQ(fileText(shot), "PNG");
  std::vector<std::string> stay = temporaries("s.png");
  ASSERT_EQ(stay.size(), 2u);
  EXPECT_NE(std::find(stay.begin(), stay.end(), user), stay.end());
  EXPECT_EQ(std::find(stay.begin(), stay.end(), left[0]), stay.end());
  EXPECT_EQ(fileText(dir / "s.png.tmp"), "the user's too");

  // Its process gone, the waiting write's temporary file goes with the next write.
  ASSERT_EQ(::kill(writing, SIGKILL), 0);
  ASSERT_EQ(::waitpid(writing, &status, 0), writing);
  EXPECT_EQ(writeSays(shot, "PNG again"), "");
  EXPECT_EQ(temporaries("s.png"), std::vector<std::string>{user});
}

// A write killed the moment its temporary file is made, before a byte of it is written,
// leaves that file empty: the next write removes it as it removes any other whose
// process is gone, at every moment a kill can come.
TEST_F(NamedFile, AWriteKilledAsItsTemporaryFileIsMadeLeavesNothingBehind) {
  const int watch = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, dir.c_str(), IN_CREATE), 0);
  const fs::path shot = dir / "s.png";
  const std::string picture(4 << 20, 'p');
  for (int kill = 0; kill < 20; ++kill) {
    const pid_t child = ::fork();
    if (child == 0) {
      platform::files::NamedFile(shot).write(picture);
      ::_exit(0);
    }
    // Killed as soon as the folder tells of the new file.
    alignas(inotify_event) char events[4096];
    ASSERT_GT(::read(watch, events, sizeof events), 0);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
  }
  EXPECT_EQ(writeSays(shot, "PNG"), "");
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"s.png"});
  EXPECT_EQ(fileText(shot), "PNG");
  ::close(watch);
}

// The guard is asked when the file is named and again before it is written: a folder
// it came to refuse meanwhile takes nothing.
TEST_F(NamedFile, TheGuardIsAskedAgainWhenTheFileIsWritten) {
  bool refuse = false;
  const platform::files::NamedFile file(dir / "s.png", [&](const OpenFolder&) -> std::optional<std::string> {
    if (refuse) return "kept out";
    return std::nullopt;
  });
  refuse = true;
  try {
    file.write("PNG");
    ADD_FAILURE() << "written";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()), "kept out");
  }
  EXPECT_TRUE(fs::is_empty(dir));
  refuse = false;
  file.write("PNG");
  EXPECT_EQ(fileText(dir / "s.png"), "PNG");
}

}  // namespace
