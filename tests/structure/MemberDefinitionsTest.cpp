// Members of the game's script classes are defined under the class's own name, so
// that grepping a class name finds all its members. A file of src/scripts that names
// a script class by an alias (`using Menu = Design_670_670_SetControls;`) and defines
// members through it (`void Menu::open() {`) is refused; an alias that only names
// members inside a function body (a table of member pointers) is not a definition.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "MapTables.h"

namespace {

namespace fs = std::filesystem;
using maps::readFile;

const fs::path kRoot = SKV_SOURCE_DIR;

// The lines of a source text with the comments blanked out.
std::vector<std::string> codeLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  bool inComment = false;
  while (std::getline(in, line)) {
    std::string code;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (inComment) {
        if (line.compare(i, 2, "*/") == 0) inComment = false, ++i;
        continue;
      }
      if (line.compare(i, 2, "//") == 0) break;
      if (line.compare(i, 2, "/*") == 0) {
        inComment = true, ++i;
        continue;
      }
      code += line[i];
    }
    lines.push_back(code);
  }
  return lines;
}

bool isSource(const fs::path& p) { return p.extension() == ".h" || p.extension() == ".cpp"; }

// Every class and struct name that src/scripts declares.
std::set<std::string> scriptClasses() {
  std::set<std::string> names;
  static const std::regex declared(R"(\b(?:class|struct)\s+(\w+))");
  for (const auto& e : fs::recursive_directory_iterator(kRoot / "src/scripts")) {
    if (!e.is_regular_file() || !isSource(e.path())) continue;
    for (const std::string& line : codeLines(readFile(e.path())))
      for (std::sregex_iterator m(line.begin(), line.end(), declared), end; m != end; ++m) names.insert((*m)[1]);
  }
  return names;
}

// The lines of `text` that define a member of one of `classes` through an alias of
// it: a definition starts at the line's first column, inside a function it does not.
std::vector<std::string> definitionsThroughAliases(const std::string& text, const std::set<std::string>& classes) {
  static const std::regex alias(R"(^\s*using\s+(\w+)\s*=\s*(?:::)?(?:\w+::)*(\w+)\s*;)");
  static const std::regex typedefAlias(R"(^\s*typedef\s+(?:::)?(?:\w+::)*(\w+)\s+(\w+)\s*;)");
  const std::vector<std::string> lines = codeLines(text);
  std::set<std::string> aliases;
  std::smatch m;
  for (const std::string& line : lines) {
    if (std::regex_search(line, m, alias) && classes.count(m[2]) && m[1] != m[2]) aliases.insert(m[1]);
    if (std::regex_search(line, m, typedefAlias) && classes.count(m[1]) && m[1] != m[2]) aliases.insert(m[2]);
  }
  std::vector<std::string> found;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty() || std::isspace(static_cast<unsigned char>(line[0])) || line[0] == '#') continue;
    for (const std::string& a : aliases)
      if (std::regex_search(line, std::regex("(^|[^\\w:])" + a + "::~?\\w+")))
        found.push_back("line " + std::to_string(i + 1) + ": " + line);
  }
  return found;
}

TEST(MemberDefinitions, AnAliasThatDefinesMembersIsFoundAndOneThatOnlyNamesThemIsNot) {
  const std::set<std::string> classes{"Design_1_1_Menu", "Placing"};
  struct Case {
    const char* text;
    std::size_t found;
  };
  const Case cases[] = {
      {"using Menu = Design_1_1_Menu;\nvoid Menu::open() {}\n", 1},
      {"using Menu = scripts::Design_1_1_Menu;\nconst Menu::Table& Menu::table() {\n  return t;\n}\n", 1},
      {"typedef Design_1_1_Menu Menu;\nMenu::Menu() {}\n", 1},
      {"void Design_1_1_Menu::open() {\n  using M = Design_1_1_Menu;\n  call(&M::close);\n}\n", 0},
      {"using Menu = Design_1_1_Menu;\n// Menu::open is the first step\n/* Menu::close\nMenu::close */\n", 0},
      {"using Other = Design_9_9_NotOurs;\nvoid Other::open() {}\n", 0},
      {"using At = Placing::At;\nAt Design_1_1_Menu::where() {}\n", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(definitionsThroughAliases(c.text, classes).size(), c.found) << c.text;
}

TEST(MemberDefinitions, ScriptClassesDefineTheirMembersUnderTheirOwnNames) {
  const std::set<std::string> classes = scriptClasses();
  ASSERT_TRUE(classes.count("Design_670_670_SetControls"));
  for (const auto& e : fs::recursive_directory_iterator(kRoot / "src/scripts")) {
    if (!e.is_regular_file() || !isSource(e.path())) continue;
    for (const std::string& line : definitionsThroughAliases(readFile(e.path()), classes))
      ADD_FAILURE() << fs::relative(e.path(), kRoot).string() << " " << line
                    << ": define the member under the class's own name";
  }
}

}  // namespace
