/*
 * Turns the checker's line records into witnesses and back. Reading goes through one line filter
 * that skips comments and numbers what it cannot parse, and the parser passed to it builds the
 * witness. Writing puts out the same form, so a written file can be read again.
 */
#include "support/levelcheck/Routes.h"

#include <fstream>
#include <sstream>

namespace levelcheck {

std::filesystem::path routesFile() { return std::filesystem::path(SKV_SOURCE_DIR) / "tests/levelcheck/routes.txt"; }

std::filesystem::path hintsFile() { return std::filesystem::path(SKV_SOURCE_DIR) / "tests/levelcheck/hints.txt"; }

// A file that cannot be opened gives no lines and no error. Blank and comment lines are counted
// too, so a reported number is the line's place in the file.
void readRecordLines(const std::filesystem::path& file, std::vector<std::string>* errors,
                     const std::function<bool(const std::string&)>& read) {
  std::ifstream in(file);
  std::string line;
  for (std::int32_t number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#' || read(line)) continue;
    if (errors) errors->push_back(file.filename().string() + ":" + std::to_string(number) + ": " + line);
  }
}

std::vector<Witness> readRoutes(const std::filesystem::path& file, std::vector<std::string>* errors) {
  std::vector<Witness> out;
  readRecordLines(file, errors, [&](const std::string& line) {
    const auto colon = line.find(" : ");
    std::istringstream head(line.substr(0, colon));
    Witness w;
    std::string goal;
    const bool parsed = colon != std::string::npos && (head >> w.scene);
    bool seeded = true;
    while (parsed && head >> goal) {
      if (goal.rfind("seed=", 0) != 0) {
        w.goals.push_back(goal);
        continue;
      }
      const std::string n = goal.substr(5);
      // At most nine digits, so std::stoull can neither throw nor overflow; an empty "seed="
      // refuses the whole line.
      seeded = !n.empty() && n.size() < 10 && n.find_first_not_of("0123456789") == std::string::npos;
      if (seeded) w.seed = std::stoull(n);
    }
    // Skips the three characters of " : ": in "96 door : r:120" it is found at 7, so the route
    // starts at 10.
    const auto route = parsed ? parseRoute(line.substr(colon + 3)) : std::nullopt;
    if (!route || w.goals.empty() || !seeded) return false;
    w.route = *route;
    // Looked for only from the colon on, as a goal's name may hold a slash too.
    w.twoHeroes = line.find('/', colon) != std::string::npos;
    out.push_back(std::move(w));
    return true;
  });
  return out;
}

std::string witnessLine(const Witness& w) {
  std::string line = std::to_string(w.scene);
  if (w.seed != 1) line += " seed=" + std::to_string(w.seed);
  for (const std::string& g : w.goals) line += " " + g;
  return line + " : " + routeText(w.route, w.twoHeroes);
}

// Replaces the file's whole content, so `witnesses` must hold every route to be kept.
void writeRoutes(const std::filesystem::path& file, const std::vector<Witness>& witnesses) {
  std::ofstream out(file);
  out << "# The level checker's routes (tests/levelcheck/LevelCheckTest.cpp): for each level, runs of\n"
         "# the hero's controls and the goals each proves. Written by the route search:\n"
         "#   tools/level-routes.sh [scene ...]\n"
         "# <scene> [seed=<n>] <goal> ... : <holds>; a hold is the controls held (l, r, j or - for\n"
         "# none; first hero/second hero in the two-player levels) and for how many 10 ms steps;\n"
         "# a route for the game seeded n (1 unless given).\n";
  for (const Witness& w : witnesses) out << witnessLine(w) << "\n";
}

}  // namespace levelcheck
