// The level checker: every shipped level plays as it is laid out, proven by the hero's
// own controls on the real scene. For each level: every sender it holds or its steps
// create is touched by a hero (the steps before fired as play fires them); every piece
// a step moves, shows or creates is, from its step on, on the view in front of the
// tiles or where a hero is, and every spike, saw or hazard among them can kill
// (StepPieces.h); and the door is reached. The goals are read from the running scene
// (LevelGoals.h), so a new level or sender is checked without a word here. The routes
// that prove them are found offline by the route search (search/, run by
// tools/level-routes.sh) and kept in routes.txt; each run replays them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "levelcheck/LevelGoals.h"
#include "levelcheck/LevelRun.h"
#include "levelcheck/Routes.h"
#include "levelcheck/StepPieces.h"

namespace {

using namespace levelcheck;

// Goals no play can meet on any terrain, as the level's own design has it.
struct Exception {
  std::int32_t scene;
  const char* goal;
  const char* why;
};
const std::vector<Exception> kExceptions = {
    // 144's trap pieces are plain scenery: a type's group decides whether it kills,
    // and no placement or script puts these in the Enemies group.
    {144, "show:trigger_1", "its hidden spikes are type 600, a scenery type, which cannot kill"},
    {144, "show:trigger_2", "its dropped spike 600 and its travelling spike 824 are scenery types, which cannot kill"},
    // 140's hidden pieces are the terrain blocks every level stands on, and a ball that
    // falls to the ground collides with terrain: held on its ball, each piece pushes it.
    {140, "show:trigger_1",
     "each ball's hidden piece (600 to 651) is terrain, which the ball collides with, so from the first step "
     "the pieces push their balls off the view, ball 5 and the block at x 332 with them"},
};

// A goal known to fail, and why the test lets it.
struct Known {
  std::int32_t scene;
  const char* goal;
};

// KNOWN FAILURES, OPEN: goals that no mend here meets yet, each level with what its
// failing step leaves unmet. None now.
const std::vector<Known> kOpen = {};

const char* exceptionFor(std::int32_t scene, const std::string& goal) {
  for (const Exception& e : kExceptions)
    if (e.scene == scene && goal == e.goal) return e.why;
  return nullptr;
}

bool knownFailure(std::int32_t scene, const std::string& goal) {
  const auto is = [&](const Known& k) { return k.scene == scene && goal == k.goal; };
  return std::any_of(std::begin(kOpen), std::end(kOpen), is);
}

const std::vector<Witness>& routes() {
  static const std::vector<Witness> all = [] {
    std::vector<std::string> errors;
    auto w = readRoutes(routesFile(), &errors);
    for (const std::string& e : errors) ADD_FAILURE() << "a line of the routes file does not read: " << e;
    return w;
  }();
  return all;
}

std::string searchAgain(std::int32_t scene) {
  return "; search its routes again with tools/level-routes.sh " + std::to_string(scene);
}

// What the routes of a level prove on replay: the senders touched and the door, and
// for each step whether its pieces are met on the routes that say they meet them (each
// piece on one of them at least; to tell why not, on every route that sends it).
struct Proof {
  std::set<std::string> proven, zones;
  std::map<std::string, PiecesOverRoutes> pieces;
};

Proof prove(std::int32_t scene, const std::set<std::string>& wanted) {
  Proof out;
  std::vector<std::tuple<const Witness*, std::string, std::int32_t>> sent;
  for (const Witness& w : routes()) {
    if (w.scene != scene) continue;
    Seen seen;
    {
      LevelRun run(w.scene);
      run.play(w.route);
      seen = run.seen();
    }
    for (const auto& [message, zone] : seen.zones) out.zones.insert(message);
    std::set<std::string> got;
    if (seen.doorStep >= 0) got.insert(DOOR_GOAL);
    for (const auto& [message, step] : seen.touched) {
      got.insert(touchGoal(message));
      sent.emplace_back(&w, message, step);
      const std::string show = showGoal(message);
      if (out.proven.count(show) || std::find(w.goals.begin(), w.goals.end(), show) == w.goals.end()) continue;
      PiecesOverRoutes& p = out.pieces[show];
      p.add(stepPieces(w.scene, w.route, message, step, SHOW_TAIL, designHazards(w.scene)));
      if (p.met()) out.proven.insert(show);
    }
    for (const std::string& goal : w.goals)
      if (goal.rfind("show:", 0) != 0 && !got.count(goal) && !out.proven.count(goal) && !knownFailure(scene, goal))
        ADD_FAILURE() << "level " << scene << ": the stored route no longer proves " << goal << searchAgain(scene);
    out.proven.insert(got.begin(), got.end());
  }
  for (const auto& [w, message, step] : sent) {
    const std::string show = showGoal(message);
    if (out.proven.count(show) || !wanted.count(show) || knownFailure(scene, show)) continue;
    const bool listed = std::find(w->goals.begin(), w->goals.end(), show) != w->goals.end();
    if (!listed) out.pieces[show].add(stepPieces(scene, w->route, message, step, SHOW_TAIL, designHazards(scene)));
    if (out.pieces[show].met()) out.proven.insert(show);
  }
  return out;
}

class LevelCheck : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(LevelCheck, EverySenderPieceAndDoorIsMetInPlay) {
  const std::int32_t scene = GetParam();
  const LevelGoals goals = levelGoals(scene);
  std::set<std::string> wanted;
  const auto want = [&](const std::string& m) {
    wanted.insert(touchGoal(m));
    wanted.insert(showGoal(m));
  };
  for (const std::string& m : goals.senders) want(m);
  if (goals.door) wanted.insert(DOOR_GOAL);
  Proof proof = prove(scene, wanted);
  // Senders that only play makes (a step's condition no message raises) count too.
  for (const std::string& m : proof.zones) want(m);
  for (const std::string& goal : wanted) {
    const bool met = proof.proven.count(goal) > 0;
    if (const char* why = exceptionFor(scene, goal)) {
      EXPECT_FALSE(met) << "level " << scene << ": " << goal << " is met in play, though \"" << why
                        << "\": take it off the exceptions";
      continue;
    }
    if (met && knownFailure(scene, goal))
      std::cout << "level " << scene << ": " << goal << " is met now: take it off the known failures\n";
    if (met || knownFailure(scene, goal)) continue;
    std::string because;
    if (proof.pieces.count(goal))
      for (const std::string& p : proof.pieces[goal].why()) because += "\n  " + p;
    ADD_FAILURE() << "level " << scene << ": no stored route proves " << goal
                  << (because.empty() ? searchAgain(scene) : "; the step's pieces:" + because);
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelCheck, ::testing::ValuesIn(shippedLevels()),
                         [](const auto& info) { return "Scene" + std::to_string(info.param); });

}  // namespace
