// The map of the game scripts (src/scripts/README.md) against the tree: its tables of
// folders and of pack areas list every folder there is and no other, each area's
// registration and behaviour files exist, and every pack behaviour's entry sits in the
// file the map gives its area.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "MapTables.h"

namespace {

namespace fs = std::filesystem;
using maps::foldersIn;
using maps::readFile;
using maps::tableRows;
using maps::unquoted;

// Checks the README's tables against the source tree and the behaviour files. Two tests compare
// the names a table lists with the folders on disk, as sets, so a missing row and a stale one both
// fail. The third joins three sources: a behaviour entry gives a class, the headers give that
// class's area, and the area's row gives the file the entry must sit in.
const fs::path kRoot = SKV_SOURCE_DIR;

struct Area {
  std::string registration, entries;
};

// Keyed by area name, from the first cell; the third and fourth cells give the files. A row
// without exactly four cells fails the calling test and is left out, so the cells are never
// indexed past their end.
std::map<std::string, Area> packAreas() {
  std::map<std::string, Area> areas;
  for (const auto& cells : tableRows(readFile(kRoot / "src/scripts/README.md"), "Pack areas")) {
    EXPECT_EQ(cells.size(), 4u) << cells[0];
    if (cells.size() == 4) areas[unquoted(cells[0])] = {unquoted(cells[2]), unquoted(cells[3])};
  }
  return areas;
}

// The area whose folder declares each pack class.
std::map<std::string, std::string> areaOfEachClass() {
  std::map<std::string, std::string> out;
  const std::regex declared(R"(\bclass (\w+)\b)");
  for (const std::string& area : foldersIn(kRoot / "src/scripts/pack"))
    for (const auto& e : fs::directory_iterator(kRoot / "src/scripts/pack" / area)) {
      if (e.path().extension() != ".h") continue;
      const std::string text = readFile(e.path());
      // The iterator and its matches point into the text, which therefore has to be a named string
      // that outlives the loop.
      for (std::sregex_iterator m(text.begin(), text.end(), declared), end; m != end; ++m) out[(*m)[1]] = area;
    }
  return out;
}

TEST(ScriptsMap, TheFoldersTableListsEveryFolder) {
  std::set<std::string> listed;
  for (const auto& cells : tableRows(readFile(kRoot / "src/scripts/README.md"), "Folders and their names"))
    listed.insert(unquoted(cells[0]));
  EXPECT_EQ(listed, foldersIn(kRoot / "src/scripts"));
}

TEST(ScriptsMap, ThePackAreasTableListsEveryAreaAndItsFiles) {
  const auto areas = packAreas();
  std::set<std::string> listed;
  for (const auto& [name, area] : areas) {
    listed.insert(name);
    // The registration file is relative to the area's own folder, the entries file to the shared
    // behaviours folder.
    EXPECT_TRUE(fs::is_regular_file(kRoot / "src/scripts/pack" / name / area.registration))
        << name << ": " << area.registration;
    EXPECT_TRUE(fs::is_regular_file(kRoot / "content/behaviors" / area.entries)) << name << ": " << area.entries;
  }
  EXPECT_EQ(listed, foldersIn(kRoot / "src/scripts/pack"));
}

TEST(ScriptsMap, EveryPackBehaviourEntrySitsInItsAreasFile) {
  const auto areas = packAreas();
  const auto areaOf = areaOfEachClass();
  std::set<std::string> named;
  for (const auto& [name, area] : areas) named.insert(area.entries);
  // The pattern itself contains )", which would end a plain raw string, hence the re delimiter.
  const std::regex entryClass(R"re("class": "(\w+)")re");
  std::size_t entries = 0;
  for (const auto& e : fs::directory_iterator(kRoot / "content/behaviors")) {
    const std::string file = e.path().filename().string();
    // Searching back from position 0 can match only there, so this is a prefix test.
    if (file.rfind("pack", 0) != 0) continue;
    EXPECT_TRUE(named.count(file)) << file << " is named by no pack area";
    const std::string text = readFile(e.path());
    for (std::sregex_iterator m(text.begin(), text.end(), entryClass), end; m != end; ++m, ++entries) {
      const std::string cls = (*m)[1];
      const auto found = areaOf.find(cls);
      if (found == areaOf.end()) {
        ADD_FAILURE() << cls << " (" << file << ") is declared in no pack area";
        continue;
      }
      const auto area = areas.find(found->second);
      if (area == areas.end()) continue;  // the areas test names it
      EXPECT_EQ(area->second.entries, file) << cls << " of " << found->second << "/";
    }
  }
  // Without a floor, a pattern that no longer matched would let the loop pass having checked
  // nothing. Entries of undeclared classes count too, since the loop header does the counting.
  EXPECT_GT(entries, 40u);
}

}  // namespace
