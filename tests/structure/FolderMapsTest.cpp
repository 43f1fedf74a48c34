// The maps of the platform layer (src/platform/README.md) and of the test kit
// (tests/support/README.md) against the tree: each folders table lists every folder
// there is and no other, and the kit's names every file of its folder, so that a file
// added or moved is found on the map.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "MapTables.h"

namespace {

namespace fs = std::filesystem;
using maps::foldersIn;
using maps::readFile;
using maps::tableRows;
using maps::unquoted;

const fs::path kRoot = SKV_SOURCE_DIR;

// The folder column of a folders table.
std::set<std::string> listed(const fs::path& map, const std::string& heading, std::size_t column) {
  std::set<std::string> out;
  for (const auto& cells : tableRows(readFile(map), heading))
    if (cells.size() > column) out.insert(unquoted(cells[column]));
  return out;
}

TEST(FolderMaps, ThePlatformsTablesListEveryFolder) {
  const fs::path map = kRoot / "src/platform/README.md";
  EXPECT_EQ(listed(map, "Folders", 1), foldersIn(kRoot / "src/platform"));
  EXPECT_EQ(listed(map, "The application's folders", 0), foldersIn(kRoot / "src/platform/app"));
}

TEST(FolderMaps, TheKitsTableListsEveryFolderAndNamesEachFile) {
  const fs::path kit = kRoot / "tests/support";
  const auto rows = tableRows(readFile(kit / "README.md"), "Folders");
  std::set<std::string> folders;
  for (const auto& cells : rows) {
    ASSERT_EQ(cells.size(), 3u) << cells[0];
    const std::string folder = unquoted(cells[0]);
    folders.insert(folder);
    if (!fs::is_directory(kit / folder)) continue;  // the folders' comparison names it
    for (const auto& e : fs::directory_iterator(kit / folder)) {
      if (!e.is_regular_file() || e.path().filename() == "CMakeLists.txt") continue;
      // A class of a header and a source may be named once, without its extension.
      const std::string file = e.path().filename().string(), stem = e.path().stem().string();
      EXPECT_TRUE(cells[2].find("`" + file + "`") != std::string::npos ||
                  cells[2].find("`" + stem + "`") != std::string::npos)
          << folder << "/" << file << " is not on the kit's map";
    }
  }
  EXPECT_EQ(folders, foldersIn(kit));
  for (const auto& e : fs::directory_iterator(kit))
    if (e.is_regular_file())
      EXPECT_TRUE(e.path().filename() == "README.md" || e.path().filename() == "CMakeLists.txt")
          << e.path().filename() << " lies loose beside the kit's folders";
}

}  // namespace
