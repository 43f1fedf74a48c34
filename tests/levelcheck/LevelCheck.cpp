#include "LevelCheck.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "levelcheck/Baseline.h"
#include "levelcheck/LevelGoals.h"
#include "levelcheck/LevelProof.h"
#include "levelcheck/Routes.h"

namespace levelcheck {

namespace {

// Goals the checker lets go unmet, and goals of the shipped content that a level no
// longer has, each with why. A goal listed here that play meets fails: it comes off.
struct Exception {
  std::int32_t scene;
  const char* goal;
  const char* why;
};
// Each is a piece that stays out of sight (outside the scene or the view, or behind the
// tiles) and out of the heroes' reach whenever its step moves it with the rest of its
// type. Its step is held to the baseline all the same: its pieces keep their type and
// group. (A hazard on the view that no route kills a hero with is met by one like it,
// same type, group, collisions and physics, that killed a hero in any level.)
const std::vector<Exception> kExceptions = {
    {79, "show:trigger_2",
     "Fake Floor 2 645 at (-64, 220) stays out of sight and out of reach whenever the step moves it, on every route"},
    {98, "show:trigger_4",
     "Sounding Hazard 619 at (48, 208) is outside the view and out of reach whenever the step moves it, on every "
     "route"},
    {146, "show:trigger_4",
     "Saw 684 at (55, 240) stays out of sight and out of reach whenever the step moves it, on every route"},
    {146, "show:trigger_6",
     "Saw 684 at (-80, 272) stays out of sight and out of reach whenever the step moves it, on every route"},
    {147, "show:trigger_5",
     "Push Block 852 at (432, 1353) stays out of sight and out of reach whenever the step moves it, on every route"},
    {150, "show:trigger_8",
     "Saw 684 at (176, -60) stays out of sight and out of reach whenever the step moves it, on every route"},
    {155, "show:trigger_1",
     "Spikes 609 at (160, -40), Spikes 609 at (224, -40) are outside the view and out of reach whenever the step moves "
     "them, on every route"},
    {193, "show:trigger_3",
     "Switch 661 at (1200, 96) stays out of sight and out of reach whenever the step moves it, on every route"},
    {220, "show:trigger_1",
     "Fake Floor 600 at (440, -560) stays out of sight and out of reach whenever the step moves it, on every route"},
    {220, "show:trigger_4",
     "Fake Floor 600 at (440, -560) stays out of sight and out of reach whenever the step moves it, on every route"},
    {224, "show:trigger_1",
     "Fake Floor 2 645 at (120, -250), Block 649 649 at (240, -250), Block 651 651 at (300, -250) are outside the view "
     "and out of reach whenever the step moves them, on every route"},
    {230, "show:trigger_3",
     "Spikes 609 at (128, 208) stays out of sight and out of reach whenever the step moves it, on every route"},
    {246, "show:trigger_1",
     "Scenery 846 846 at (272, 16) stays out of sight and out of reach whenever the step moves it, on every route"},
};

// The seeds a level whose runs draw random numbers is replayed under besides the first
// (routes.txt holds the routes a level needs for each).
constexpr std::uint64_t kMoreSeeds[] = {2, 3};

const char* exceptionFor(std::int32_t scene, const std::string& goal) {
  for (const Exception& e : kExceptions)
    if (e.scene == scene && goal == e.goal) return e.why;
  return nullptr;
}

// The failures of one level's check.
class Failures {
 public:
  // One failure, written as a stream; it is added when the statement ends.
  class Line {
   public:
    explicit Line(std::vector<std::string>& to) : to_(to) {}
    ~Line() { to_.push_back(text_.str()); }
    template <class T>
    Line& operator<<(const T& v) {
      text_ << v;
      return *this;
    }

   private:
    std::vector<std::string>& to_;
    std::ostringstream text_;
  };
  Line add() { return Line(lines_); }
  std::vector<std::string> take() { return std::move(lines_); }

 private:
  std::vector<std::string> lines_;
};

std::vector<std::string> routesErrors, baselineErrors;

const std::vector<Witness>& routes() {
  static const std::vector<Witness> all = readRoutes(routesFile(), &routesErrors);
  return all;
}

const Baseline& baseline() {
  static const Baseline all = readBaseline(baselineFile(), &baselineErrors);
  return all;
}

std::string searchAgain(std::int32_t scene) {
  return "; search its routes again with tools/level-routes.sh " + std::to_string(scene);
}

// The level's routes for the game's seed, and those for the first seed, replayed under
// it; each route's own listed touches and door are to be met by it under its seed.
LevelProof prove(std::int32_t scene, std::uint64_t seed, Failures& fail) {
  LevelProof proof;
  proof.killedElsewhere(killedInOtherLevels(baseline(), scene));
  for (const Witness& w : routes()) {
    if (w.scene != scene || (w.seed != seed && w.seed != 1)) continue;
    proof.add(replay(scene, w.route, seed));
    if (w.seed != seed) continue;
    for (const std::string& goal : w.goals)
      if (!isStepGoal(goal) && !proof.proven(goal) && !exceptionFor(scene, goal))
        fail.add() << "level " << scene << " (seed " << seed << "): the stored route no longer proves " << goal
                   << searchAgain(scene);
  }
  return proof;
}

// The route of a level that prove() played `index`th under the seed.
std::string routeOf(std::int32_t scene, std::uint64_t seed, std::size_t index) {
  std::size_t i = 0;
  for (const Witness& w : routes())
    if (w.scene == scene && (w.seed == seed || w.seed == 1) && i++ == index) return routeText(w.route, w.twoHeroes);
  return "?";
}

void expectHarmlessNone(std::int32_t scene, const LevelProof& proof, std::uint64_t seed, Failures& fail) {
  for (const auto& [route, h] : proof.harmless())
    fail.add() << "level " << scene << " (seed " << seed << "): a hero touched " << h.type << " \"" << h.typeName
               << "\" (Enemies) at (" << h.box.x << ", " << h.box.y << ") in step " << h.step
               << " and lived, on the route " << routeOf(scene, seed, route);
}

}  // namespace

std::vector<std::string> checkLevel(std::int32_t scene) {
  Failures fail;
  for (const std::string& e : routesErrors) fail.add() << "a line of the routes file does not read: " << e;
  for (const std::string& e : baselineErrors) fail.add() << "a line of the baseline does not read: " << e;
  const LevelGoals goals = levelGoals(scene);
  const LevelProof proof = prove(scene, 1, fail);
  // The goals the record would take of the level now: its senders (those only play
  // makes too), the door and each step that changed something (one that changes
  // nothing now is held to the baseline below); its kills are held to the baseline.
  std::set<std::string> wanted;
  for (const auto& [goal, kinds] : baselineOf(goals, proof))
    if (!isKilledGoal(goal)) wanted.insert(goal);
  const auto shipped = baseline().find(scene);
  if (shipped != baseline().end())
    for (const auto& [goal, kinds] : shipped->second)
      if (isStepGoal(goal)) wanted.insert(goal);

  for (const std::string& goal : wanted) {
    const bool met = proof.proven(goal);
    if (const char* why = exceptionFor(scene, goal)) {
      if (met)
        fail.add() << "level " << scene << ": " << goal << " is met in play, though \"" << why
                   << "\": take it off the exceptions";
      continue;
    }
    if (met) continue;
    std::string because;
    if (const auto it = proof.steps().find(goal); it != proof.steps().end())
      for (const std::string& p : it->second.why(proof.killers())) because += "\n  " + p;
    fail.add() << "level " << scene << ": no stored route proves " << goal
               << (because.empty() ? searchAgain(scene) : "; the step's pieces:" + because);
  }

  // What the shipped content had is still there.
  if (shipped != baseline().end())
    for (const auto& [goal, kinds] : shipped->second) {
      // An excepted step is still held to what it changed: its pieces stay of their
      // type and group, though no route meets them.
      if (exceptionFor(scene, goal) && !isStepGoal(goal)) continue;
      if (isKilledGoal(goal)) {
        if (!proof.proven(goal))
          fail.add() << "level " << scene << ": no hero dies touching an Enemies actor like the one that killed a hero "
                     << "on the shipped content's routes (" << goal << ")" << searchAgain(scene);
        continue;
      }
      if (!isStepGoal(goal)) {
        if (!wanted.count(goal))
          fail.add() << "level " << scene << ": the shipped content's goal " << goal
                     << " is gone; if it is meant to go, list it in the exceptions with why";
        continue;
      }
      const auto it = proof.steps().find(goal);
      std::string lacks;
      for (const std::string& l : shortfall(kinds, it == proof.steps().end() ? Kinds{} : it->second.kinds()))
        lacks += "\n  " + l;
      if (!lacks.empty())
        fail.add() << "level " << scene << ": " << goal << " changes less than in the shipped content:" << lacks
                   << "\nif it is meant to, list it in the exceptions with why";
    }

  expectHarmlessNone(scene, proof, 1, fail);

  // A level whose runs drew random numbers plays its goals under other seeds too; one
  // whose runs drew none plays alike under every seed.
  if (!proof.drewRandom()) return fail.take();
  for (std::uint64_t seed : kMoreSeeds) {
    const LevelProof other = prove(scene, seed, fail);
    for (const std::string& goal : proof.provenGoals())
      if (!other.proven(goal) && !exceptionFor(scene, goal))
        fail.add() << "level " << scene << ": under seed " << seed << " no stored route proves " << goal;
    expectHarmlessNone(scene, other, seed, fail);
  }
  return fail.take();
}

}  // namespace levelcheck
