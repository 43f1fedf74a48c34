// Every test program saves into an empty folder of its own below the build folder,
// never into the player's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(TestPrograms, SaveIntoAnEmptyFolderOfTheirOwn) {
  const char* dir = std::getenv("SKARNVEIL_DATA_DIR");
  ASSERT_NE(dir, nullptr);
  const std::filesystem::path path(dir);
  EXPECT_EQ(path.filename().string().rfind("run-", 0), 0u) << path;
  EXPECT_TRUE(std::filesystem::is_directory(path)) << path;
  EXPECT_TRUE(std::filesystem::is_empty(path)) << path;
  if (const char* home = std::getenv("HOME"))
    EXPECT_NE(path.string().rfind((std::filesystem::path(home) / ".local/share").string(), 0), 0u) << path;
}

}  // namespace
