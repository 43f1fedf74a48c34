// The level checker's routes file: for each level, routes of the hero's controls
// (found by the route search, tests/levelcheck/search) and the goals each one proves.
//
//   # a comment
//   96 door touch:trigger_1 show:trigger_1 : r:120 rj:18 r:40
//   121 seed=2 door : r:300        a route for the game seeded 2 (1 unless given)
//
// Goals: "touch:<message>" (a hero touches a sender of the message), "show:<message>"
// and "run:<step>" (each piece the step changes is then met: see LevelProof.h) and
// "door" (a hero reaches the door); "nearest:<step goal>" is why a route is kept that
// meets no goal of its own (nearestLabel).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/levelcheck/LevelRun.h"

namespace levelcheck {

struct Witness {
  std::int32_t scene = 0;
  std::vector<std::string> goals;
  Route route;
  bool twoHeroes = false;
  // The game's seed the route is for.
  std::uint64_t seed = 1;
};

// Each line of one of the checker's record files (the routes, the baseline, the
// exceptions) that is neither empty nor a comment ("# ..."), to `read`; a line it does
// not read (it returns false) is told in `errors` as "<file name>:<number>: <line>".
void readRecordLines(const std::filesystem::path& file, std::vector<std::string>* errors,
                     const std::function<bool(const std::string&)>& read);

// The routes file the checker reads: tests/levelcheck/routes.txt.
std::filesystem::path routesFile();
// Routes the search starts from, for the levels it alone is slow at, in the same form
// (goal "hint"): tests/levelcheck/hints.txt.
std::filesystem::path hintsFile();
// The witnesses of a file; a line that does not parse is reported in `errors`.
std::vector<Witness> readRoutes(const std::filesystem::path& file, std::vector<std::string>* errors = nullptr);
void writeRoutes(const std::filesystem::path& file, const std::vector<Witness>& witnesses);
std::string witnessLine(const Witness& w);

// The steps the checker plays on with nothing held after a route, for the pieces of its
// steps to come into play.
inline constexpr std::int32_t SHOW_TAIL = 600;

// The seeds a level whose runs draw random numbers is replayed under besides the first
// (the routes file holds the routes a level needs for each).
inline constexpr std::uint64_t MORE_SEEDS[] = {2, 3};

inline std::string touchGoal(const std::string& message) { return "touch:" + message; }
// Not a goal: why a route on which the heroes came nearest a piece of the step that no
// route meets is kept (its exception's figure is that route's).
inline std::string nearestLabel(const std::string& stepGoal) { return "nearest:" + stepGoal; }
inline bool isNearestLabel(const std::string& goal) { return goal.rfind("nearest:", 0) == 0; }
inline std::string showGoal(const std::string& message) { return "show:" + message; }
inline const std::string DOOR_GOAL = "door";

}  // namespace levelcheck
