// The map of the content (content/README.md) against the tree: its sources table
// names every entry of content/, its table of files by area says which of actors/,
// art/ and behaviors/ holds each file, and its levels table covers 14 to 249 with
// every range's behaviour file, script pairs and a section of the scenes map.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "MapTables.h"

namespace {

namespace fs = std::filesystem;
using maps::tableRows;
using maps::unquoted;

// SKV_SOURCE_DIR comes from the build, so the tests read the source tree whatever folder they are
// run from.
const fs::path kContent = fs::path(SKV_SOURCE_DIR) / "content";

std::string contentMap() { return maps::readFile(kContent / "README.md"); }

// The names in a folder, its READMEs left out.
std::set<std::string> entriesIn(const fs::path& dir) {
  std::set<std::string> out;
  // The walk does not go into subfolders: a folder counts as one entry under its own name. A
  // missing folder throws, which fails the test.
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename() != "README.md") out.insert(e.path().filename().string());
  return out;
}

// "`actors/`, `actors.json`" -> {"actors", "actors.json"}.
std::set<std::string> namesIn(const std::string& cell) {
  std::set<std::string> out;
  const std::regex quoted("`([^`]+)`");
  // The iterator keeps a pointer to the regex, so the pattern must be a named object that outlives
  // the loop. Match 0 still has its backticks, which is why it goes through unquoted.
  for (std::sregex_iterator m(cell.begin(), cell.end(), quoted), end; m != end; ++m) out.insert(unquoted((*m)[0]));
  return out;
}

// What the map lists and the tree lacks, and the other way round ("" when they agree).
std::string mismatch(const std::set<std::string>& listed, const std::set<std::string>& present) {
  // Both directions go into one text, so a failing test names every difference at once: listed {a,
  // b} against present {b, c} gives " not listed: c; listed but not there: a;".
  std::string out;
  for (const std::string& name : present)
    if (!listed.count(name)) out += " not listed: " + name + ";";
  for (const std::string& name : listed)
    if (!present.count(name)) out += " listed but not there: " + name + ";";
  return out;
}

TEST(ContentMap, TheSourcesTableNamesEveryEntryOfTheContentFolder) {
  std::set<std::string> listed;
  for (const auto& cells : tableRows(contentMap(), "Sources"))
    for (const std::string& name : namesIn(cells[0])) listed.insert(name);
  EXPECT_EQ(mismatch(listed, entriesIn(kContent)), "");
}

TEST(ContentMap, TheFilesByAreaTableSaysWhichFolderHoldsEachFile) {
  const std::vector<std::string> folders = {"actors", "art", "behaviors"};
  std::set<std::string> listed, present;
  for (const auto& cells : tableRows(contentMap(), "Files by area")) {
    // Three folders need four cells, the file's name and one per folder; a shorter row stops the
    // test before the loop reads past its end.
    ASSERT_GE(cells.size(), folders.size() + 1) << cells[0];
    // The order of folders must match the table's columns: a tick in cells[2] of the row for
    // `x.json` adds "art/x.json". Any other cell text counts as not held there.
    for (std::size_t i = 0; i < folders.size(); ++i)
      if (maps::trimmed(cells[i + 1]) == "✓") listed.insert(folders[i] + "/" + unquoted(cells[0]));
  }
  for (const std::string& folder : folders)
    for (const std::string& file : entriesIn(kContent / folder)) present.insert(folder + "/" + file);
  EXPECT_EQ(mismatch(listed, present), "");
}

// Both ends belong to the range.
struct Range {
  int first = 0, last = 0;
};

// The pattern must capture two runs of digits, the first and the last level: "14_to_30" gives {14,
// 30} with the script pattern.
std::vector<Range> rangesIn(const std::string& text, const std::regex& pattern) {
  std::vector<Range> out;
  for (std::sregex_iterator m(text.begin(), text.end(), pattern), end; m != end; ++m)
    out.push_back({std::stoi((*m)[1]), std::stoi((*m)[2])});
  return out;
}

std::set<std::string> headingAnchors(const std::string& text) {
  std::set<std::string> out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind('#', 0) == 0) out.insert(maps::anchorOf(line));
  return out;
}

TEST(ContentMap, TheLevelsTableCoversEveryRangeWithItsFilesAndDetails) {
  const auto rows = tableRows(contentMap(), "Levels");
  ASSERT_FALSE(rows.empty());
  const std::set<std::string> anchors = headingAnchors(maps::readFile(kContent / "scenes/README.md"));
  const std::regex scriptPair(R"((\d+)_to_(\d+))"), detail(R"(\(scenes/README\.md#([^)]+)\))");
  std::set<std::string> files, scripts;
  // The level the next row must start at. After a row "14 to 30" it is 31, so a gap or an overlap
  // fails at the row where it occurs; it is then set from that row's own end, so one mistake does
  // not fail all the rows after it.
  int next = 14;
  for (const auto& cells : rows) {
    ASSERT_EQ(cells.size(), 4u) << cells[0];
    const auto range = rangesIn(cells[0], std::regex(R"((\d+) to (\d+))"));
    ASSERT_EQ(range.size(), 1u) << cells[0];
    EXPECT_EQ(range[0].first, next) << cells[0] << " does not follow the range before";
    next = range[0].last + 1;
    files.insert("levels-" + std::to_string(range[0].first) + "-" + std::to_string(range[0].last) + ".json");
    for (const Range& pair : rangesIn(cells[2], scriptPair)) {
      // A pair may cover part of its row's range but not cross its ends.
      EXPECT_TRUE(pair.first >= range[0].first && pair.last <= range[0].last) << cells[2] << " outside " << cells[0];
      scripts.insert("SceneEvents_" + std::to_string(pair.first) + "_to_" + std::to_string(pair.last) + ".h");
    }
    std::smatch link;
    // The match points into cells[3], so it is used only while that row is at hand.
    ASSERT_TRUE(std::regex_search(cells[3], link, detail)) << cells[3];
    EXPECT_TRUE(anchors.count(link[1])) << "scenes/README.md has no heading for #" << link[1];
  }
  // The last row must end at 249.
  EXPECT_EQ(next, 250);

  std::set<std::string> levelFiles, levelScripts;
  for (const std::string& file : entriesIn(kContent / "behaviors"))
    if (file.rfind("levels-", 0) == 0) levelFiles.insert(file);
  // The whole name must match, so other files in the folder are left out of the comparison.
  for (const std::string& file : entriesIn(fs::path(SKV_SOURCE_DIR) / "src/scripts/levels"))
    if (std::regex_match(file, std::regex(R"(SceneEvents_\d+_to_\d+\.h)"))) levelScripts.insert(file);
  EXPECT_EQ(mismatch(files, levelFiles), "");
  EXPECT_EQ(mismatch(scripts, levelScripts), "");
}

}  // namespace
