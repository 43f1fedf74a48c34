// The README, the pages under docs/ and the maps against the tree: every link of theirs
// leads to a file or folder that is there, and to a heading of the page it names, and
// every page under docs/ is linked from the README, so that a page moved or a heading
// renamed leaves no reader at a dead end.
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

const fs::path kRoot = fs::path(SKV_SOURCE_DIR);

// The pages under docs/.
std::vector<fs::path> docsPages() {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(kRoot / "docs"))
    if (e.path().extension() == ".md") out.push_back(e.path());
  return out;
}

// Those, the README and the maps beside the code and the content.
std::vector<fs::path> pages() {
  std::vector<fs::path> out = docsPages();
  out.push_back(kRoot / "README.md");
  for (const char* folder : {"content", "src", "tests", "tools"})
    for (const auto& e : fs::recursive_directory_iterator(kRoot / folder))
      if (e.path().filename() == "README.md") out.push_back(e.path());
  return out;
}

std::set<std::string> anchorsOf(const fs::path& page) {
  std::set<std::string> out;
  std::istringstream lines(maps::readFile(page));
  bool inCode = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("```", 0) == 0) inCode = !inCode;
    else if (!inCode && line.rfind('#', 0) == 0) out.insert(maps::anchorOf(line));
  }
  return out;
}

// The local links of a page: "docs/window.md#the-windows-size", "#playing", ...
std::vector<std::string> linksOf(const fs::path& page) {
  const std::string text = maps::readFile(page);
  const std::regex link(R"(\]\(([^)\s]+)\))");
  std::vector<std::string> out;
  for (std::sregex_iterator m(text.begin(), text.end(), link), end; m != end; ++m) {
    const std::string target = (*m)[1];
    if (target.find("://") == std::string::npos) out.push_back(target);
  }
  return out;
}

TEST(DocsLinks, EveryLinkLeadsToAFileAndAHeadingThatAreThere) {
  for (const fs::path& page : pages()) {
    const std::string name = fs::relative(page, kRoot).string();
    for (const std::string& link : linksOf(page)) {
      const std::size_t hash = link.find('#');
      const std::string path = link.substr(0, hash);
      const fs::path target = path.empty() ? page : (page.parent_path() / path).lexically_normal();
      if (!fs::exists(target)) {
        ADD_FAILURE() << name << " links to " << link << ", which is not there";
        continue;
      }
      if (hash != std::string::npos)
        EXPECT_TRUE(anchorsOf(target).count(link.substr(hash + 1)))
            << name << " links to " << link << ": no such heading in " << fs::relative(target, kRoot).string();
    }
  }
}

TEST(DocsLinks, TheReadmeLinksEveryPageUnderDocs) {
  std::set<fs::path> linked;
  for (const std::string& link : linksOf(kRoot / "README.md"))
    linked.insert((kRoot / link.substr(0, link.find('#'))).lexically_normal());
  for (const fs::path& page : docsPages())
    EXPECT_TRUE(linked.count(page.lexically_normal())) << "the README links no " << fs::relative(page, kRoot).string();
}

}  // namespace
