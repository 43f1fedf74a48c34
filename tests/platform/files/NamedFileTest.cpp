// A file the user names (a screenshot) is written as a save is, through a temporary
// file of a new name beside it, and only in place of nothing, an empty file or an
// earlier file of its kind (a PNG picture): whatever else stands at the name, or comes
// there while it is written, or stands at the name older writers used for their
// temporary file, stays as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/files/FileError.h"
#include "platform/files/NamedFile.h"
#include "support/files/BeforeRename.h"
#include "support/files/FileText.h"
#include "support/files/TempFolder.h"
#include "support/process/ChildProcess.h"
#include "support/process/Processes.h"
#include "support/state/EnvironmentVariable.h"

namespace fs = std::filesystem;
using platform::files::FileError;
using platform::files::FileKind;
using platform::files::OpenFolder;

namespace {

using testsupport::fileText;

// A PNG picture, told by its eight first bytes.
const FileKind kPicture{"PNG picture", std::string("\x89PNG\r\n\x1a\n", 8)};
std::string picture(const std::string& rest) { return kPicture.signature + rest; }
const std::string kNotAPicture = "it is not a PNG picture: only an empty file or an earlier PNG picture is replaced";
const std::string kSave = R"({"format": "skarnveil-store", "version": 1, "data": {"Deaths_Total": 7}})";

std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

class NamedFile : public ::testing::Test {
 protected:
  // Why the file cannot be named, or "" when it can.
  static std::string namingSays(const fs::path& file) {
    try {
      platform::files::NamedFile named(file, kPicture);
    } catch (const FileError& e) {
      return e.what();
    }
    return "";
  }
  // What naming and writing the file said, or "" when it wrote.
  static std::string writeSays(const fs::path& file, const std::string& bytes) {
    try {
      platform::files::NamedFile(file, kPicture).write(bytes);
    } catch (const FileError& e) {
      return e.what();
    }
    return "";
  }
  testsupport::TempFolder folder;
  const fs::path& dir = folder.path;
};

// The file system the file is written on: this machine's, or one that lacks calls
// (renameat2's flags, hard links, permissions), which then fail as they fail there,
// through the stand-ins of support/process/FailingCalls.cpp.
struct FileSystem {
  const char* name;
  const char* failingCalls = "";
  bool lacks(const std::string& call) const { return std::string(failingCalls).find(call + "=") != std::string::npos; }
};
void PrintTo(const FileSystem& system, std::ostream* out) { *out << system.name; }

class NamedFileOn : public NamedFile, public ::testing::WithParamInterface<FileSystem> {
 protected:
  void SetUp() override {
    if (*GetParam().failingCalls == '\0') return;
    failing.emplace("SKV_FAILING_CALLS", GetParam().failingCalls);
    // The stand-ins are in force: a rename only while nothing stands fails as it would.
    if (GetParam().lacks("renameat2")) {
      errno = 0;
      EXPECT_EQ(::renameat2(AT_FDCWD, (dir / "a").c_str(), AT_FDCWD, (dir / "b").c_str(), RENAME_NOREPLACE), -1);
      EXPECT_NE(errno, ENOENT);
    }
  }
  std::optional<testsupport::EnvironmentVariable> failing;
};

// What stands at the names of the table below, laid out anew in the folder: a file of
// the user's, an earlier picture, an empty file, a save, a key file, a few bytes of a
// picture's start, a link to a file and one to nothing, a folder and a pipe.
void layOutWhatStands(const fs::path& dir) {
  for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
  std::ofstream(dir / "kept.txt") << "the player's";
  std::ofstream(dir / "old.png") << picture("an old picture");
  std::ofstream(dir / "empty.png") << "";
  std::ofstream(dir / "mySave.json") << kSave;
  std::ofstream(dir / "keys.png") << "-----BEGIN PRIVATE KEY-----";
  std::ofstream(dir / "start.png") << kPicture.signature.substr(0, 4);
  fs::create_symlink(dir / "kept.txt", dir / "link.png");
  fs::create_symlink(dir / "nowhere", dir / "dangling.png");
  fs::create_directory(dir / "shots");
  ASSERT_EQ(::mkfifo((dir / "pipe.png").c_str(), 0644), 0);
}

// Each name, and what a write of it says: "" when it is written.
struct Stands {
  fs::path file;
  std::string refusal;
};
std::vector<Stands> whatStands(const fs::path& dir) {
  return {
      {dir / "new.png", ""},
      {dir / "old.png", ""},
      {dir / "empty.png", ""},
      {dir / "mySave.json", kNotAPicture},
      {dir / "keys.png", kNotAPicture},
      {dir / "start.png", kNotAPicture},
      {dir / "kept.txt", kNotAPicture},
      {dir / "link.png", "it is a symbolic link: name the file itself"},
      {dir / "dangling.png", "it is a symbolic link: name the file itself"},
      {dir / "shots", "it is a folder"},
      {dir / "shots/", "it names a folder, not a file"},
      {dir / "pipe.png", "it is a pipe, not a regular file"},
      {dir / "gone/x.png", "there is no folder " + (dir / "gone").string() + " to write it in"},
      {dir / "kept.txt/x.png", "a part of its folder is not a folder"},
      {"", "an empty name names no file"},
  };
}

// What a write refused left as it was, and no temporary file beside.
void expectLeftAsTheyWere(const fs::path& dir) {
  EXPECT_EQ(fileText(dir / "kept.txt"), "the player's");
  EXPECT_EQ(fileText(dir / "mySave.json"), kSave);
  EXPECT_EQ(fileText(dir / "keys.png"), "-----BEGIN PRIVATE KEY-----");
  EXPECT_EQ(fileText(dir / "start.png"), kPicture.signature.substr(0, 4));
  EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.png"));
  EXPECT_FALSE(fs::exists(dir / "nowhere"));
  EXPECT_TRUE(fs::is_fifo(dir / "pipe.png"));
  EXPECT_TRUE(fs::is_empty(dir / "shots"));
  EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"dangling.png", "empty.png", "kept.txt", "keys.png", "link.png",
                                                    "mySave.json", "new.png", "old.png", "pipe.png", "shots",
                                                    "start.png"}));  // no temporary file left
}

// What stands at the name decides: nothing, an empty file or an earlier picture is
// replaced; a save, a key file or any other file (a few bytes of a picture's start
// too), a link (to a file or not), a folder, a pipe or a name without a file or folder
// is refused, told before the work as when writing, and left as it was. Alike on a
// file system that cannot rename only while nothing stands at the name, nor swap two
// names, nor link, nor keep permissions: it refuses only what the rule refuses.
TEST_P(NamedFileOn, OnlyNothingAnEmptyFileOrAnEarlierPictureIsReplaced) {
  ASSERT_NO_FATAL_FAILURE(layOutWhatStands(dir));
  for (const Stands& c : whatStands(dir)) {
    EXPECT_EQ(namingSays(c.file), c.refusal) << c.file;
    EXPECT_EQ(writeSays(c.file, picture("new")), c.refusal) << c.file;
    if (c.refusal.empty()) EXPECT_EQ(fileText(c.file), picture("new")) << c.file;
  }
  expectLeftAsTheyWere(dir);
}

// A file that came to the name after it was named is looked at as the file is written:
// a save there is refused then as before the work.
TEST_F(NamedFile, ASaveThatCameAfterTheNamingIsNotReplaced) {
  const platform::files::NamedFile file(dir / "mySave.json", kPicture);
  std::ofstream(dir / "mySave.json") << kSave;
  try {
    file.write(picture("new"));
    ADD_FAILURE() << "written";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()), kNotAPicture);
  }
  EXPECT_EQ(fileText(dir / "mySave.json"), kSave);
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"mySave.json"});
}

// A link planted at the fixed name older writers used for their temporary file is
// neither followed nor taken away; a relative name is written in the working folder.
TEST_F(NamedFile, ALinkAtTheOldTemporaryNameIsLeftAlone) {
  std::ofstream(dir / "victim") << "precious";
  fs::create_symlink(dir / "victim", dir / "shot.png.tmp");
  EXPECT_EQ(writeSays(dir / "shot.png", picture("PNG")), "");
  EXPECT_EQ(fileText(dir / "shot.png"), picture("PNG"));
  EXPECT_EQ(fileText(dir / "victim"), "precious");
  EXPECT_TRUE(fs::is_symlink(dir / "shot.png.tmp"));

  const fs::path back = fs::current_path();
  fs::current_path(dir);
  const std::string said = writeSays("here.png", picture("here"));
  fs::current_path(back);
  EXPECT_EQ(said, "");
  EXPECT_EQ(fileText(dir / "here.png"), picture("here"));
}

// A file replaced keeps the permissions it had: one kept to its owner stays so. A file
// system that keeps no permissions has none to keep, and nothing is said of them.
TEST_P(NamedFileOn, AReplacedFileKeepsItsPermissions) {
  const fs::path file = dir / "private.png";
  std::ofstream(file) << picture("old");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(writeSays(file, picture("new")), "");
  EXPECT_EQ(fileText(file), picture("new"));
  if (!GetParam().lacks("fchmod"))
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"private.png"});
}

// What comes to the name while the file is written, up to the moment of the rename
// (a game's save renamed there as it lands, or anything else), is looked at on the
// very file the rename would replace: what may not be replaced stays, the same file
// byte for byte, and the write is refused with nothing left beside it; an empty file
// or a picture is replaced. Alike whether the name held nothing or a picture before,
// and on a file system that cannot rename so, where it is looked at just before.
TEST_P(NamedFileOn, WhatComesToTheNameMeanwhileIsLookedAtAsTheRenameIsMade) {
  const fs::path file = dir / "shot.png";
  struct Case {
    const char* what;
    std::function<void()> put;  // at the name, just before the rename
    std::string refusal;        // "" when it is replaced
  } cases[] = {
      {"a save",
       [&] {
         std::ofstream(dir / "landing") << kSave;
         fs::rename(dir / "landing", file);
       },
       kNotAPicture},
      {"a key file", [&] { std::ofstream(file) << "-----BEGIN PRIVATE KEY-----"; }, kNotAPicture},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, "it is a pipe, not a regular file"},
      {"a folder", [&] { fs::create_directory(file); }, "it is a folder"},
      {"a link", [&] { fs::create_symlink(dir / "nowhere", file); }, "it is a symbolic link: name the file itself"},
      {"an empty file", [&] { std::ofstream(file) << ""; }, ""},
      {"a picture", [&] { std::ofstream(file) << picture("theirs"); }, ""},
  };
  for (const bool pictureBefore : {false, true})
    for (const Case& c : cases) {
      fs::remove_all(file);
      if (pictureBefore) std::ofstream(file) << picture("before");
      struct stat put {};
      {
        const testsupport::BeforeRename swapped([&](const fs::path&) {
          fs::remove_all(file);
          c.put();
          ASSERT_EQ(::lstat(file.c_str(), &put), 0);
        });
        EXPECT_EQ(writeSays(file, picture("new")), c.refusal) << c.what << ", a picture before: " << pictureBefore;
      }
      struct stat now {};
      ASSERT_EQ(::lstat(file.c_str(), &now), 0) << c.what;
      if (c.refusal.empty()) {
        EXPECT_EQ(fileText(file), picture("new")) << c.what;
      } else {
        EXPECT_EQ(std::make_pair(now.st_dev, now.st_ino), std::make_pair(put.st_dev, put.st_ino)) << c.what;
        if (std::string(c.what) == "a save") EXPECT_EQ(fileText(file), kSave);
      }
      EXPECT_EQ(namesIn(dir), std::vector<std::string>{"shot.png"}) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(FileSystems, NamedFileOn,
                         ::testing::Values(FileSystem{"ThisMachines"},
                                           FileSystem{"FatThroughFuse", "renameat2=EINVAL linkat=EPERM fchmod=ENOSYS"},
                                           FileSystem{"TheKernelsFat", "renameat2=EINVAL linkat=EPERM fchmod=EPERM"},
                                           FileSystem{"WithoutRenameat2", "renameat2=ENOSYS"},
                                           FileSystem{"RenamingAcross",
                                                      "renameat2=EXDEV linkat=EXDEV fchmod=EOPNOTSUPP"}),
                         [](const ::testing::TestParamInfo<FileSystem>& info) { return std::string(info.param.name); });

// The folder is the one named when the file was: one put in its place by the time the
// file is written (a link to another folder) is not written through, and the file goes
// into the folder named, wherever it is by then.
TEST_F(NamedFile, AFolderSwappedMeanwhileIsNotWrittenThrough) {
  fs::create_directories(dir / "w/dir");
  fs::create_directories(dir / "other");
  std::ofstream(dir / "other/s.png") << picture("theirs");
  const platform::files::NamedFile file(dir / "w/dir/s.png", kPicture);
  fs::rename(dir / "w/dir", dir / "w/named");
  fs::create_directory_symlink(dir / "other", dir / "w/dir");
  file.write(picture("PNG"));
  EXPECT_EQ(fileText(dir / "other/s.png"), picture("theirs"));
  EXPECT_EQ(fileText(dir / "w/named/s.png"), picture("PNG"));
  EXPECT_EQ(namesIn(dir / "other"), std::vector<std::string>{"s.png"});
}

// A legal name as long as a folder takes is written: its temporary file's name, which
// would be longer still, is cut to fit. A longer one is refused before the work.
TEST_F(NamedFile, ANameAsLongAsAFolderTakesIsWritten) {
  for (const std::size_t length : {250u, 255u}) {
    const std::string name = std::string(length - 4, 'n') + ".png";
    EXPECT_EQ(namingSays(dir / name), "") << length;
    EXPECT_EQ(writeSays(dir / name, picture("PNG")), "") << length;
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{name}) << length;
    fs::remove(dir / name);
  }
  EXPECT_EQ(namingSays(dir / (std::string(252, 'n') + ".png")), "File name too long");
}

// A write killed before its rename leaves its temporary file, which the next write of
// the name removes. One that another running write still makes stays, and so does any
// file of the user's that only looks like one (an old name's, a tag this program does
// not make, a save's temporary file), and one that holds what a write may not replace
// (what stood at the name, kept there as a swap was undone when that write was killed).
TEST_F(NamedFile, TheNextWriteRemovesWhatAKilledOneLeft) {
  // Written by a child that is killed at the rename, or that waits there to be killed;
  // killed with the test all the same, should the test end first.
  const auto leaveTemporary = [&](const fs::path& file, bool waits) -> pid_t {
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::getppid() != parent) ::_exit(1);
      const testsupport::BeforeRename killing([waits](const fs::path&) {
        if (waits) ::pause();
        ::raise(SIGKILL);
      });
      try {
        platform::files::NamedFile(file, kPicture).write(picture("part of a picture"));
      } catch (...) {
      }
      ::_exit(1);
    }
    return child;
  };
  const auto temporaries = [&](const std::string& name) {
    std::vector<std::string> out;
    for (const std::string& n : namesIn(dir))
      if (n.rfind(name + ".", 0) == 0) out.push_back(n);
    return out;
  };
  const auto killedWrite = [&](const fs::path& file) {
    testsupport::ChildProcess write(leaveTemporary(file, false));
    EXPECT_TRUE(write.waitForEnd() && write.status() && WIFSIGNALED(*write.status()))
        << "the write was not killed at its rename";
    return write.pid();
  };
  const fs::path shot = dir / "s.png";
  const pid_t killed = killedWrite(shot);
  const std::vector<std::string> left = temporaries("s.png");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].rfind("s.png.new-" + std::to_string(killed) + "-", 0), 0u) << left[0];
  EXPECT_EQ(left[0].size(), std::string("s.png.new-").size() + std::to_string(killed).size() + 9) << left[0];
  EXPECT_EQ(fileText(dir / left[0]), picture("part of a picture"));
  // What a swap undone would have left under the name of a killed write's file.
  killedWrite(dir / "t.png");
  const std::vector<std::string> kept = temporaries("t.png");
  ASSERT_EQ(kept.size(), 1u);
  std::ofstream(dir / kept[0]) << kSave;

  testsupport::ChildProcess writing(leaveTemporary(shot, true));
  ASSERT_GT(writing.pid(), 0);
  ASSERT_TRUE(testsupport::waitUntil([&] { return temporaries("s.png").size() == 2; }));
  // Look-alikes of the user's: the killed write's process, a tag it did not make; the
  // fixed name and the name a save's temporary file of the killed process would have.
  const std::vector<std::string> users = {
      "s.png.new-" + std::to_string(killed) + "-0badf00d", "s.png.tmp",
      "s.png.tmp-" + std::to_string(killed) + "-" + left[0].substr(left[0].rfind('-') + 1)};
  for (const std::string& user : users) std::ofstream(dir / user) << picture("the user's");

  EXPECT_EQ(writeSays(shot, picture("PNG")), "");
  EXPECT_EQ(fileText(shot), picture("PNG"));
  std::vector<std::string> stay = temporaries("s.png");
  ASSERT_EQ(stay.size(), 4u);
  for (const std::string& user : users) EXPECT_EQ(fileText(dir / user), picture("the user's")) << user;
  EXPECT_EQ(std::find(stay.begin(), stay.end(), left[0]), stay.end());

  // Its process gone, the waiting write's temporary file goes with the next write; what
  // a swap kept goes with none.
  const std::optional<int> ended = writing.end();
  ASSERT_TRUE(ended && WIFSIGNALED(*ended));
  EXPECT_EQ(writeSays(shot, picture("PNG again")), "");
  EXPECT_EQ(temporaries("s.png").size(), 3u);
  EXPECT_EQ(writeSays(dir / "t.png", picture("PNG")), "");
  EXPECT_EQ(fileText(dir / kept[0]), kSave);
}

// A write killed the moment its temporary file is made, before a byte of it is written,
// leaves that file empty: the next write removes it as it removes any other whose
// process is gone, at every moment a kill can come.
TEST_F(NamedFile, AWriteKilledAsItsTemporaryFileIsMadeLeavesNothingBehind) {
  const int watch = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, dir.c_str(), IN_CREATE), 0);
  const fs::path shot = dir / "s.png";
  const std::string large = picture(std::string(4 << 20, 'p'));
  for (int kill = 0; kill < 20; ++kill) {
    const pid_t forked = ::fork();
    if (forked == 0) {
      platform::files::NamedFile(shot, kPicture).write(large);
      ::_exit(0);
    }
    ASSERT_GT(forked, 0);
    testsupport::ChildProcess child(forked);
    // Killed as soon as the folder tells of the new file.
    alignas(inotify_event) char events[4096];
    ASSERT_GT(::read(watch, events, sizeof events), 0);
    ASSERT_TRUE(child.end());
  }
  EXPECT_EQ(writeSays(shot, picture("PNG")), "");
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"s.png"});
  EXPECT_EQ(fileText(shot), picture("PNG"));
  ::close(watch);
}

// The guard is asked when the file is named and again just before the rename, once
// the file is written: a folder it came to refuse meanwhile takes nothing.
TEST_F(NamedFile, TheGuardIsAskedAgainJustBeforeTheRename) {
  bool refuse = false;
  const platform::files::NamedFile file(dir / "s.png", kPicture, [&](const OpenFolder&) -> std::optional<std::string> {
    if (refuse) return "kept out";
    return std::nullopt;
  });
  {
    const testsupport::BeforeRename refused([&](const fs::path& temp) {
      EXPECT_EQ(fileText(temp), picture("PNG"));
      refuse = true;
    });
    try {
      file.write(picture("PNG"));
      ADD_FAILURE() << "written";
    } catch (const FileError& e) {
      EXPECT_EQ(std::string(e.what()), "kept out");
    }
    EXPECT_TRUE(fs::is_empty(dir));
  }
  refuse = false;
  file.write(picture("PNG"));
  EXPECT_EQ(fileText(dir / "s.png"), picture("PNG"));
}

}  // namespace
