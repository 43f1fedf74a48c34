// Linked into every test program: it saves into a folder of its own, made when the
// program starts and removed when its tests are over and again at its end, below
// $SKARNVEIL_DATA_DIR (the build folder's test-data under ctest) or the temporary
// folder. Tests that run at once never read each other's progress, and none writes
// over the progress of whoever runs them.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

class TestDataFolder {
 public:
  TestDataFolder() {
    const char* root = std::getenv("SKARNVEIL_DATA_DIR");
    std::error_code ec;
    for (const fs::path& base : {root && *root ? fs::path(root) : fs::path(), fs::temp_directory_path(ec)}) {
      if (base.empty()) continue;
      fs::create_directories(base, ec);
      std::string pattern = (base / "run-XXXXXX").string();
      if (!mkdtemp(pattern.data())) continue;
      path_ = pattern;
      setenv("SKARNVEIL_DATA_DIR", pattern.c_str(), 1);
      return;
    }
  }
  ~TestDataFolder() { remove(); }
  void remove() const {
    // A death test's child leaves the folder to its parent.
    if (path_.empty() || getpid() != owner_) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TestDataFolder(const TestDataFolder&) = delete;
  TestDataFolder& operator=(const TestDataFolder&) = delete;

 private:
  fs::path path_;
  pid_t owner_ = getpid();
};

const TestDataFolder folder;

// A program that holds an application to its end (the GL tests' window) ends at exit
// at once, without the destructors of its statics: the folder goes once the tests are
// over all the same.
class FolderRemovedAfterTheTests : public ::testing::Environment {
  void TearDown() override { folder.remove(); }
};
const ::testing::Environment* const removal = ::testing::AddGlobalTestEnvironment(new FolderRemovedAfterTheTests);

}  // namespace
