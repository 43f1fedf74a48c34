// Reading the tables of the maps (the READMEs that say where things are), so that the
// structure tests can hold them to the tree.
#pragma once

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace maps {

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The names of the folders in a folder.
inline std::set<std::string> foldersIn(const std::filesystem::path& dir) {
  std::set<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.is_directory()) out.insert(e.path().filename().string());
  return out;
}

inline std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// "`player/`" -> "player"; "`pack.json`" -> "pack.json".
inline std::string unquoted(std::string cell) {
  cell = trimmed(cell);
  if (cell.size() >= 2 && cell.front() == '`' && cell.back() == '`') cell = cell.substr(1, cell.size() - 2);
  if (!cell.empty() && cell.back() == '/') cell.pop_back();
  return cell;
}

// The cells of the body rows (a table's first row is its header) of the tables under
// the heading "## <heading>", up to the next such heading.
inline std::vector<std::vector<std::string>> tableRows(const std::string& text, const std::string& heading) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  std::string line;
  bool inside = false, inTable = false;
  while (std::getline(lines, line)) {
    if (line.rfind("## ", 0) == 0) {
      inside = line == "## " + heading;
      inTable = false;
      continue;
    }
    const bool tableLine = line.rfind('|', 0) == 0;
    const bool header = tableLine && !inTable;
    inTable = tableLine;
    if (!inside || !tableLine || header || line.rfind("|---", 0) == 0) continue;
    std::vector<std::string> cells;
    std::size_t at = 1;
    for (std::size_t bar; (bar = line.find('|', at)) != std::string::npos; at = bar + 1)
      cells.push_back(line.substr(at, bar - at));
    rows.push_back(cells);
  }
  return rows;
}

// The anchor a heading's link takes: "### Levels 14 to 36" -> "levels-14-to-36".
inline std::string anchorOf(const std::string& heading) {
  std::string out;
  const std::size_t start = heading.find_first_not_of('#');
  for (char c : trimmed(heading.substr(start == std::string::npos ? heading.size() : start))) {
    if (c >= 'A' && c <= 'Z') out += char(c - 'A' + 'a');
    else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_') out += c;
    else if (c == ' ') out += '-';
  }
  return out;
}

}  // namespace maps
