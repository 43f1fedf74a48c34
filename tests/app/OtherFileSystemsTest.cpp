// The screenshot and the saves on a file system unlike this machine's, where a player
// puts them on a USB stick or a network folder: FAT, exFAT, NTFS and the network file
// systems lack renameat2's flags (RENAME_NOREPLACE, RENAME_EXCHANGE), hard links or
// permissions. The program as a player runs it, with those calls failed as they fail
// there, and on a real FAT mounted through FUSE where the machine can mount one: a
// screenshot replaces nothing but an empty file or an earlier picture, and is refused
// for nothing else; a save lands whole, and nothing is left beside either.
#include <gtest/gtest.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "support/files/FileText.h"
#include "support/files/TempFolder.h"
#include "support/process/ChildProcess.h"
#include "support/process/GameProcess.h"
#include "support/process/Processes.h"

namespace {

namespace fs = std::filesystem;

using testsupport::fileText;

const std::string kPng("\x89PNG\r\n\x1a\n", 8);
const std::string kSave = R"({"format": "skarnveil-store", "version": 1, "data": {"First_Time_Playing": false,
      "Deaths_Total": 7}})";
const std::string kNotAPicture = "it is not a PNG picture: only an empty file or an earlier PNG picture is replaced";

// A command run to its end: its exit code, -1 when it did not exit.
int runCommand(const std::vector<std::string>& words) {
  return testsupport::ChildProcess::exitCodeOf(words, testsupport::environmentWith({})).value_or(-1);
}

bool onPath(const std::string& program) { return runCommand({"sh", "-c", "command -v \"$0\"", program}) == 0; }

// A FAT file system of its own, as a USB stick holds, in an image file mounted through
// FUSE (fusefat) at a folder, and unmounted when the object goes. Where the machine
// cannot mount one, why.
class FatMount {
 public:
  explicit FatMount(const fs::path& folder) : image_(folder / "fat.img"), path_(folder / "fat") {
    if (!onPath("fusefat") || !onPath("mkfs.vfat") || !onPath("fusermount")) {
      why_ = "no fusefat, mkfs.vfat or fusermount here (Debian's fusefat and dosfstools)";
      return;
    }
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
      why_ = "/dev/fuse cannot be opened here";
      return;
    }
    std::ofstream(image_).close();
    fs::resize_file(image_, 64 << 20);
    fs::create_directory(path_);
    if (runCommand({"mkfs.vfat", image_.string()}) != 0) {
      why_ = "mkfs.vfat made no FAT file system";
      return;
    }
    mounted_ = runCommand({"fusefat", "-o", "rw+", image_.string(), path_.string()}) == 0;
    // FUSE's own magic number: the folder shows the file system mounted, not its own.
    struct statfs on {};
    if (!mounted_ || ::statfs(path_.c_str(), &on) != 0 || on.f_type != 0x65735546) why_ = "fusefat mounted nothing";
  }
  ~FatMount() {
    if (mounted_) runCommand({"fusermount", "-u", "-z", path_.string()});
  }
  FatMount(const FatMount&) = delete;
  FatMount& operator=(const FatMount&) = delete;

  // "" when it is mounted.
  const std::string& why() const { return why_; }
  const fs::path& path() const { return path_; }

 private:
  fs::path image_, path_;
  bool mounted_ = false;
  std::string why_;
};

// Where the files go, and how the calls fail there.
struct FileSystem {
  const char* name;
  // The calls failed as such a file system fails them (support/process/FailingCalls.cpp); on
  // this machine's own file system.
  const char* failingCalls = "";
  // On a real FAT mounted through FUSE, which fails them itself.
  bool fuseFat = false;
};
void PrintTo(const FileSystem& system, std::ostream* out) { *out << system.name; }

class OtherFileSystem : public ::testing::TestWithParam<FileSystem> {
 protected:
  void SetUp() override {
    if (GetParam().fuseFat) {
      mount.emplace(folder.path);
      if (!mount->why().empty()) GTEST_SKIP() << "no FAT can be mounted through FUSE: " << mount->why();
      root = mount->path();
    } else {
      root = folder.path / "files";
      fs::create_directories(root);
    }
  }
  // The program, headless, on the data folder, the calls failing as the file system
  // has it, with its standard error in said.txt.
  bool startGame(testsupport::GameProcess& game, const fs::path& data, const std::vector<std::string>& arguments) {
    std::vector<std::string> words{"--headless"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return game.start({.arguments = words,
                       .data = data,
                       .errors = folder.path / "said.txt",
                       .environment = {"SKV_FAILED_CALLS=" + failed.string()},
                       .failingCalls = GetParam().failingCalls});
  }
  // A short run with the screenshot named: how it ended, and what it said.
  std::pair<int, std::string> shoot(const fs::path& shot) {
    testsupport::GameProcess game;
    if (!startGame(game, folder.path / "data", {"--frames", "3", "--screenshot", shot.string()})) return {-3, ""};
    if (!game.waitForEnd()) return {-2, game.errors()};
    return {game.exitCode().value_or(-1), game.errors()};
  }
  std::set<std::string> namesIn(const fs::path& dir) const {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
  }

  // The calls failed by the stand-ins, a name a line: the program met the failures.
  std::string callsFailed() const { return fs::exists(failed) ? fileText(failed) : ""; }

  testsupport::TempFolder folder;
  std::optional<FatMount> mount;
  fs::path root;
  const fs::path failed = folder.path / "failed.txt";
};

// A new name, an empty file, an earlier picture and one kept to its owner take the
// picture, and nothing is said of a permission the file system cannot keep; a save is
// refused before the run, and stays byte for byte.
TEST_P(OtherFileSystem, AScreenshotReplacesOnlyAnEmptyFileOrAnEarlierPicture) {
  std::ofstream(root / "empty.png") << "";
  std::ofstream(root / "old.png") << kPng << "an old picture";
  std::ofstream(root / "private.png") << kPng << "a private picture";
  // A FAT file system keeps no permissions of a file.
  std::error_code unkept;
  fs::permissions(root / "private.png", fs::perms::owner_read | fs::perms::owner_write, unkept);
  std::ofstream(root / "mySave.json") << kSave;
  for (const char* name : {"new.png", "empty.png", "old.png", "private.png"}) {
    const auto [code, said] = shoot(root / name);
    EXPECT_EQ(code, 0) << name << ": " << said;
    EXPECT_EQ(said, "") << name;
    EXPECT_EQ(fileText(root / name).substr(0, 8), kPng) << name;
    EXPECT_GT(fileText(root / name).size(), 100u) << name;
  }
  const auto [code, said] = shoot(root / "mySave.json");
  EXPECT_EQ(code, 105);
  EXPECT_EQ(said, "--screenshot: " + (root / "mySave.json").string() + " cannot be written: " + kNotAPicture +
                      "\nRun with --help for more information.\n");
  EXPECT_EQ(fileText(root / "mySave.json"), kSave);
  EXPECT_EQ(namesIn(root), (std::set<std::string>{"empty.png", "mySave.json", "new.png", "old.png", "private.png"}));
  // Each call the file system lacks was made, and failed.
  std::istringstream lacking(GetParam().failingCalls);
  for (std::string call; lacking >> call;)
    EXPECT_NE(callsFailed().find(call.substr(0, call.find('=')) + "\n"), std::string::npos) << callsFailed();
}

// A save that comes to the screenshot's name while the run plays, renamed there as a
// save lands, is looked at before the picture takes the name: it is not replaced, and
// the run ends with 1, saying why.
TEST_P(OtherFileSystem, ASaveThatComesToTheNameWhileTheRunPlaysIsNotReplaced) {
  const fs::path mine = folder.path / "data", shot = root / "mySave.json";
  testsupport::GameProcess shooting;
  ASSERT_TRUE(startGame(shooting, mine, {"--frames", "10000000", "--scene", "132", "--screenshot", shot.string()}));
  // Under way, its start over, once the hero's death in the level has saved: a stop
  // then lets the frame end and the program take itself down, the picture written last.
  ASSERT_TRUE(testsupport::waitUntil([&] { return fs::exists(mine / "mySave.json") || shooting.ended(); }));
  ASSERT_FALSE(shooting.ended()) << shooting.errors();
  std::ofstream(root / "landing") << kSave;
  fs::rename(root / "landing", shot);
  ASSERT_TRUE(shooting.signal(SIGTERM));
  ASSERT_TRUE(shooting.waitForEnd());
  EXPECT_EQ(shooting.exitCode(), 1);
  EXPECT_EQ(shooting.errors(), "Could not write the screenshot " + shot.string() + ": " + kNotAPicture + "\n");
  EXPECT_EQ(fileText(shot), kSave);
  EXPECT_EQ(namesIn(root), std::set<std::string>{"mySave.json"});
}

// A data folder there takes the saves of a run in which the hero dies: the death is
// saved, nothing is said, and only the save is left in the folder.
TEST_P(OtherFileSystem, TheSavesOfARunLandWhole) {
  const fs::path data = root / "data";
  fs::create_directories(data);
  std::ofstream(data / "mySave.json") << kSave;
  testsupport::GameProcess game;
  ASSERT_TRUE(startGame(game, data, {"--frames", "1200", "--scene", "132"}));
  ASSERT_TRUE(game.waitForEnd());
  EXPECT_EQ(game.exitCode(), 0);
  EXPECT_EQ(game.errors(), "");
  EXPECT_EQ(testsupport::savedNumber(data / "mySave.json", "Deaths_Total"), "8") << fileText(data / "mySave.json");
  EXPECT_EQ(namesIn(data), std::set<std::string>{"mySave.json"});
}

INSTANTIATE_TEST_SUITE_P(
    FileSystems, OtherFileSystem,
    ::testing::Values(FileSystem{"FatThroughFuse", "renameat2=EINVAL linkat=EPERM fchmod=ENOSYS"},
                      FileSystem{"TheKernelsFat", "renameat2=EINVAL linkat=EPERM fchmod=EPERM"},
                      FileSystem{"RenamingAcross", "renameat2=EXDEV linkat=EXDEV fchmod=EOPNOTSUPP"},
                      FileSystem{"WithoutRenameat2", "renameat2=ENOSYS"}, FileSystem{"FuseFatMounted", "", true}),
    [](const ::testing::TestParamInfo<FileSystem>& info) { return std::string(info.param.name); });

}  // namespace
