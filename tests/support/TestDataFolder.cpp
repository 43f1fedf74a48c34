// Linked into every test program: it saves into a folder of its own, made when the
// program starts and removed when it ends, below $SKARNVEIL_DATA_DIR (the build
// folder's test-data under ctest) or the temporary folder. Tests that run at once
// never read each other's progress, and none writes over the progress of whoever
// runs them.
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
  ~TestDataFolder() {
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

}  // namespace
