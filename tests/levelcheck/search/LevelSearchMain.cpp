// The level checker's route search: for each level given (every level unless some are
// named), searches the hero's controls for a route to each goal (LevelSearch.h), keeps
// the routes that prove something (RouteProver.h), and writes them into the routes file
// in place of the level's old ones; for each step it also keeps a route that stops at
// the step's sender and waits, so that the step plays out before the door ends the run,
// and for each trap's piece no route meets a route on which it threatens a hero (a
// hazard kills one or just misses it, a solid piece meets its body: StepWatch.h), or,
// failing that, the route on which the heroes came nearest it, whose figure an
// exception of it gives (Exceptions.h); the excepted pieces (exceptions.txt) are not
// looked for, and it says which. It starts from the level's hints (hints.txt) and its
// routes so far, which are candidates too, so searching again loses nothing they meet.
// What the routes met is added to the baseline (Baseline.h), which keeps what it had.
// Last, the routes of the levels written that prove nothing the others do not are
// taken off (RoutePruner.h): each one is replayed at every run of the checker.
// Several levels are searched at once, each in a process of its own. `level_search
// --help` says what each mode writes.
#include "support/levelcheck/LevelSearch.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "RouteProver.h"
#include "RoutePruner.h"
#include "support/levelcheck/Baseline.h"
#include "support/levelcheck/Exceptions.h"
#include "support/levelcheck/LevelGoals.h"
#include "support/levelcheck/Routes.h"

namespace fs = std::filesystem;
using namespace levelcheck;

namespace {

// The wait added after a route for the pieces that come slowly (a key drifting down).
constexpr std::int32_t LONG_WAIT = 1500;

struct Args {
  std::int32_t jobs = 1;
  SearchOptions search;
  // The routes file and the baseline written, and those read (the same, once they exist).
  fs::path file = routesFile(), baseline = baselineFile();
  fs::path routesIn() const { return fs::exists(file) ? file : routesFile(); }
  fs::path baselineIn() const { return fs::exists(baseline) ? baseline : baselineFile(); }
  std::vector<std::int32_t> scenes;
  bool notePieces = false;
  bool baselineOnly = false;
  bool meetOnly = false;
  bool pruneOnly = false;
  // The pieces --meet is aimed at (none: every piece not excepted), or all the excepted
  // ones of the levels.
  std::vector<Exception> aimed;
  bool aimExcepted = false;
  // The types whose actors a trace follows.
  std::vector<std::int32_t> follow;
};

bool isPrefix(const Route& a, const Route& b) {
  const std::int32_t n = routeSteps(a);
  if (n > routeSteps(b)) return false;
  const Route p = routePrefix(b, n);
  if (p.size() != a.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (p[i].keys != a[i].keys || p[i].steps != a[i].steps) return false;
  return true;
}

void longestFirst(std::vector<Route>& routes) {
  std::stable_sort(routes.begin(), routes.end(),
                   [](const Route& a, const Route& b) { return routeSteps(a) > routeSteps(b); });
}

// The routes to offer, longest first: of the search's own the longest only (one that
// another begins with proves nothing more on its way), and the hints and the routes so
// far each whole, but for copies. A replay waits after its route, so a stored route that
// another begins with may prove what the longer one does not: a step that plays out
// while the hero stands.
std::vector<Route> candidatesOf(std::vector<Route> found, const std::vector<Route>& given) {
  longestFirst(found);
  std::vector<Route> kept;
  for (const Route& route : found)
    if (std::none_of(kept.begin(), kept.end(), [&](const Route& k) { return isPrefix(route, k); }))
      kept.push_back(route);
  for (const Route& route : given)
    if (std::none_of(kept.begin(), kept.end(),
                     [&](const Route& k) { return isPrefix(route, k) && isPrefix(k, route); }))
      kept.push_back(route);
  longestFirst(kept);
  return kept;
}

// The route with a wait of `steps` put in after its first `at` steps.
Route waitingAt(const Route& route, std::int32_t at, std::int32_t steps) {
  Route out = routePrefix(route, at);
  out.push_back(Hold{{0, 0}, steps});
  std::int32_t skip = at;
  for (const Hold& h : route) {
    const std::int32_t left = h.steps - std::min(skip, h.steps);
    skip -= h.steps - left;
    if (left > 0) out.push_back(Hold{h.keys, left});
  }
  return out;
}

// For each message a route touched: the route up to the touch, then a long wait, so
// that the step plays out before the door or a later step ends the run; and, as a
// player waits before a sender to let what goes on end, the route with a wait just
// before the touch, so that a step's moves are not cut short by an earlier step's.
void letStepsPlayOut(std::int32_t scene, const std::vector<Route>& kept, RouteProver& prover, bool waitBefore) {
  constexpr std::int32_t BEFORE = 4, PAUSE = 300;
  std::set<std::pair<std::string, std::int32_t>> offered;
  for (const Route& route : kept) {
    Seen seen;
    {
      LevelRun run(scene, {.seed = prover.seed(), .watchSteps = false});
      run.play(route);
      seen = run.seen();
    }
    for (const auto& [message, step] : seen.touched) {
      if (!offered.insert({message, step}).second) continue;
      Route waiting = routePrefix(route, step);
      waiting.push_back(Hold{{0, 0}, LONG_WAIT});
      prover.offer(waiting);
      if (waitBefore && step > BEFORE) prover.offer(waitingAt(route, step - BEFORE, PAUSE));
    }
  }
}

// The exception that names the piece of the level's step, or null.
const Exception* exceptionOf(std::int32_t scene, const std::string& goal, const Piece& p,
                             const std::vector<Exception>& among) {
  const auto it = std::find_if(among.begin(), among.end(),
                               [&](const Exception& e) { return e.scene == scene && e.goal == goal && e.names(p); });
  return it == among.end() ? nullptr : &*it;
}

const std::vector<Exception>& excepted() {
  static const std::vector<Exception> all = readExceptions(exceptionsFile());
  return all;
}

// The pieces judged by their threat (a hazard, a solid piece the step moves) that the
// level's stored routes leave unmet, by the goal of their sender's step: those `aimed`
// at, or with none, all but the excepted ones.
std::map<std::string, std::vector<Piece>> unmetThreats(const RouteProver& prover, const std::vector<Exception>& aimed) {
  std::map<std::string, std::vector<Piece>> out;
  for (const auto& [goal, pieces] : prover.unmet())
    if (goal.rfind("show:", 0) == 0)
      for (const Piece& p : pieces)
        if (p.threat() && !p.neverMoves() &&
            (aimed.empty() ? !exceptionOf(prover.scene(), goal, p, excepted())
                           : exceptionOf(prover.scene(), goal, p, aimed) != nullptr))
          out[goal].push_back(p);
  return out;
}

// Says which of the trap's pieces the stored routes leave unmet a search does not look
// for (excepted, and not aimed at), and which it looks for though excepted.
void tellExcepted(const RouteProver& prover, const std::vector<Exception>& aimed) {
  for (const auto& [goal, pieces] : prover.unmet())
    for (const Piece& p : pieces) {
      const Exception* e = p.threat() ? exceptionOf(prover.scene(), goal, p, excepted()) : nullptr;
      if (!e) continue;
      const bool looked = exceptionOf(prover.scene(), goal, p, aimed) != nullptr;
      std::cerr << "scene " << prover.scene() << ": " << goal << ": " << p.describe() << " is excepted (\"" << e->why
                << "\"): " << (looked ? "looked for all the same" : "not looked for; aim --aim at it to") << "\n";
    }
  for (const Exception& a : aimed) {
    bool unmet = false;
    for (const auto& [goal, pieces] : prover.unmet())
      unmet = unmet || std::any_of(pieces.begin(), pieces.end(),
                                   [&](const Piece& p) { return goal == a.goal && a.names(p) && p.threat(); });
    if (!unmet)
      std::cerr << "scene " << a.scene << ": " << a.goal << ": no trap's piece " << a.type << " at (" << a.x << ", "
                << a.y << ") that the stored routes leave unmet\n";
  }
}

// What a search for the goal's piece looks for, and where its runs not met yet (or, all
// met, all its runs) took it.
PieceTarget targetOf(const std::string& goal, const Piece& p) {
  PieceTarget t{goal.substr(goal.find(':') + 1),
                goal.rfind("show:", 0) == 0,
                p.enemy(),
                p.type,
                p.ordinal,
                p.box,
                p.created(),
                p.threat() && !p.enemy(),
                {}};
  for (const Phase& run : p.phases)
    if (!(p.enemy() ? run.killed : run.met())) t.path.push_back({run.to, run.start - p.step});
  if (t.path.empty())
    for (const Phase& run : p.phases) t.path.push_back({run.to, run.start - p.step});
  return t;
}

// Whether the piece of the goal's step is still to meet.
template <class P>
bool isUnmet(const RouteProver& prover, const std::string& goal, const P& piece) {
  const auto it = prover.proof().steps().find(goal);
  if (it == prover.proof().steps().end()) return true;
  for (const Piece& p : it->second.unmet(prover.proof().killers()))
    if (p.type == piece.type && p.ordinal == piece.ordinal) return true;
  return false;
}

// The runs of the pieces still to meet (a piece not set going counts one).
std::size_t unmetCount(const RouteProver& prover, const std::vector<Exception>& aimed) {
  std::size_t n = 0;
  for (const auto& [goal, pieces] : unmetThreats(prover, aimed))
    for (const Piece& p : pieces) {
      std::size_t runs = 0;
      for (const Phase& run : p.phases) runs += p.enemy() ? !run.killed : !run.met();
      n += std::max<std::size_t>(runs, 1);
    }
  return n;
}

using Nearest = std::map<std::string, SearchResult::NearestRoute>;

// For each piece judged by its threat still unmet, a search from the places the routes
// given reach for a route on which it meets a hero (a hazard kills one, a solid piece
// meets its body) in each of its runs; each route that brings one nearer is offered to
// the prover. What it gives back is how near the heroes came to the pieces it did not
// meet, and on which route.
Nearest searchThreats(std::int32_t scene, const SearchOptions& options, RouteProver& prover,
                      const std::vector<Exception>& aimed) {
  Nearest nearest;
  for (const auto& [goal, pieces] : unmetThreats(prover, aimed)) {
    SearchOptions o = options;
    for (const Piece& p : pieces)
      if (isUnmet(prover, goal, p)) o.pieces.push_back(targetOf(goal, p));
    if (o.pieces.empty()) continue;
    // A route is kept when it meets a run of a piece still unmet, of this step or another.
    o.accept = [&, goal = goal](const Route& route) {
      std::set<std::string> met;
      RouteProver trial = prover;
      trial.offer(route);
      for (const PieceTarget& t : o.pieces)
        if (!isUnmet(trial, goal, t)) met.insert(pieceGoal(t));
      if (!met.empty() || unmetCount(trial, aimed) < unmetCount(prover, aimed)) prover.offer(route);
      return met;
    };
    for (const auto& [piece, n] : searchLevel(scene, {}, o).nearest) nearest[piece] = n;
  }
  return nearest;
}

// Keeps, for each piece judged by its threat still unmet, the route on which the search
// brought the heroes nearest it.
void keepNearest(RouteProver& prover, const Nearest& nearest, const std::vector<Exception>& aimed) {
  for (const auto& [goal, pieces] : unmetThreats(prover, aimed))
    for (const Piece& p : pieces)
      if (const auto it = nearest.find(pieceGoal(targetOf(goal, p))); it != nearest.end())
        prover.keep(it->second.route, nearestLabel(goal));
}

// Notes how near the heroes come to each piece judged by its threat still unmet on the
// routes kept, in the words the checker holds an exception's figure to.
void noteNearest(std::int32_t scene, const RouteProver& prover, const std::vector<Exception>& aimed,
                 std::ostream& file) {
  // The figure each exception aimed at is to give, as the checker holds it.
  for (const Exception& a : aimed)
    if (const auto it = prover.proof().steps().find(a.goal); it != prover.proof().steps().end())
      file << "# figure " << a.scene << " " << a.goal << " " << a.type << " " << a.x << " " << a.y << " : "
           << nearestText(figureOf(namedBy(a, it->second), prover.proof().killers())) << "\n";
  for (const auto& [goal, pieces] : unmetThreats(prover, aimed))
    for (const Piece& p : pieces)
      file << "# note " << scene << ": " << goal << ": " << p.describe() << ": "
           << nearestText(p.nearestUnmet(prover.proof().killers())) << "\n";
}

// For the steps whose pieces are not all met: the routes that lived longest after the
// step, a long wait after each route kept, then a search for routes on which a hero
// touches the pieces, and for the pieces judged by their threat one from the places
// the kept routes reach on which they meet a hero.
Nearest meetPieces(std::int32_t scene, const SearchResult& r, const std::vector<Route>& kept,
                   const SearchOptions& options, RouteProver& prover) {
  for (const auto& [message, candidates] : r.after)
    for (const Route& route : candidates) {
      if (prover.proven(showGoal(message))) break;
      prover.offer(route);
    }
  for (const Route& route : kept) {
    if (prover.unmet().empty()) break;
    Route waiting = route;
    waiting.push_back(Hold{{0, 0}, LONG_WAIT});
    prover.offer(waiting);
  }
  for (const auto& [goal, pieces] : prover.unmet()) {
    SearchOptions o = options;
    o.seeds.clear();
    o.budget = options.budget / 8;
    for (const Piece& p : pieces)
      if (!p.threat()) o.pieces.push_back(targetOf(goal, p));
    if (o.pieces.empty()) continue;
    for (const auto& [found, route] : searchLevel(scene, {}, o).found) {
      if (prover.proven(goal)) break;
      prover.offer(route);
    }
  }
  SearchOptions o = options;
  o.seeds.insert(o.seeds.end(), kept.begin(), kept.end());
  o.budget = options.budget / 8;
  tellExcepted(prover, {});
  return searchThreats(scene, o, prover, {});
}

// The goals a level is to meet, those the search and the routes met on the way included.
std::set<std::string> goalsOf(const LevelGoals& g, const SearchResult& r, const LevelProof& proof) {
  std::set<std::string> goals;
  for (const std::string& m : g.senders) goals.insert(touchGoal(m));
  if (g.door) goals.insert(DOOR_GOAL);
  for (const auto& [goal, route] : r.found) goals.insert(goal);
  for (const auto& [goal, step] : proof.steps()) goals.insert(goal);
  return goals;
}

fs::path baselinePart(const fs::path& out) { return fs::path(out).replace_extension(".base"); }

void writeBaselinePart(std::int32_t scene, const LevelGoals& g, const LevelProof& proof, const fs::path& out) {
  Baseline b;
  b[scene] = baselineOf(g, proof);
  writeBaseline(baselinePart(out), b);
}

// Searches one level and writes the routes kept, then "# missing" and "# note" lines,
// and what its routes met for the baseline.
void searchScene(std::int32_t scene, const Args& args, const fs::path& out) {
  const LevelGoals g = levelGoals(scene);
  std::set<std::string> goals;
  for (const std::string& m : g.senders) goals.insert(touchGoal(m));
  if (g.door) goals.insert(DOOR_GOAL);
  SearchOptions options = args.search;
  // A hint is a candidate as the routes so far are: a route looked at by hand, kept
  // where it proves something.
  std::vector<Route> given;
  for (const Witness& hint : readRoutes(hintsFile()))
    if (hint.scene == scene) given.push_back(hint.route);
  for (const Witness& w : readRoutes(args.routesIn()))
    if (w.scene == scene && (w.seed == 1 || w.seed == options.gameSeed)) given.push_back(w.route);
  options.seeds.insert(options.seeds.end(), given.begin(), given.end());
  options.log = [](const std::string& line) { std::cerr << line << std::endl; };
  const SearchResult r = searchLevel(scene, goals, options);
  std::vector<Route> found;
  for (const auto& [goal, route] : r.found) found.push_back(route);
  const std::vector<Route> kept = candidatesOf(std::move(found), given);
  RouteProver prover(scene, r.twoHeroes, args.notePieces, options.gameSeed);
  for (const Route& route : kept) prover.offer(route);
  letStepsPlayOut(scene, kept, prover, false);
  keepNearest(prover, meetPieces(scene, r, kept, options, prover), {});

  std::ofstream file(out);
  for (const Witness& w : prover.kept()) file << witnessLine(w) << "\n";
  std::string missing;
  for (const std::string& goal : goalsOf(g, r, prover.proof()))
    if (!prover.proven(goal)) missing += " " + goal;
  if (!missing.empty()) file << "# missing " << scene << ":" << missing << "\n";
  for (const std::string& n : prover.notes()) file << "# note " << scene << ": " << n << "\n";
  noteNearest(scene, prover, {}, file);
  if (options.gameSeed == 1) writeBaselinePart(scene, g, prover.proof(), out);
  std::cerr << "scene " << scene << ": " << r.stepsPlayed << " steps, " << r.places << " places"
            << (missing.empty() ? ", every goal" : ", missing" + missing) << std::endl;
}

// Keeps the level's stored routes as they are and searches, for each piece judged by
// its threat that they leave unmet (those aimed at, or all not excepted), a route on
// which it meets a hero, from the places the stored routes reach; the routes that meet
// one are added.
void meetScene(std::int32_t scene, const Args& args, const fs::path& out) {
  const std::uint64_t seed = args.search.gameSeed;
  std::vector<Exception> aimed;
  for (const Exception& a : args.aimExcepted ? excepted() : args.aimed)
    if (a.scene == scene && a.piece) aimed.push_back(a);
  if (args.aimExcepted && aimed.empty()) return;
  std::vector<Witness> stored;
  bool twoHeroes = false;
  for (const Witness& w : readRoutes(args.routesIn()))
    if (w.scene == scene && (w.seed == 1 || w.seed == seed)) {
      stored.push_back(w);
      twoHeroes = twoHeroes || w.twoHeroes;
    }
  RouteProver prover(scene, twoHeroes, args.notePieces, seed);
  for (const Witness& w : stored) prover.offer(w.route);
  const std::size_t before = prover.kept().size();
  // The steps left unmet first get the stored routes' waits, which meet many moves cut
  // short by another step's.
  if (!prover.unmet().empty()) {
    std::vector<Route> routes;
    for (const Witness& w : stored) routes.push_back(w.route);
    letStepsPlayOut(scene, routes, prover, true);
  }
  SearchOptions options = args.search;
  options.log = [](const std::string& line) { std::cerr << line << std::endl; };
  for (const Witness& w : readRoutes(hintsFile()))
    if (w.scene == scene) options.seeds.push_back(w.route);
  for (const Witness& w : stored) options.seeds.push_back(w.route);
  tellExcepted(prover, aimed);
  keepNearest(prover, searchThreats(scene, options, prover, aimed), aimed);
  std::ofstream file(out);
  for (const Witness& w : stored)
    if (w.seed == seed) file << witnessLine(w) << "\n";
  for (std::size_t i = before; i < prover.kept().size(); ++i) file << witnessLine(prover.kept()[i]) << "\n";
  std::string missing;
  for (const auto& [goal, pieces] : unmetThreats(prover, aimed)) missing += " " + goal;
  if (!missing.empty()) file << "# missing " << scene << ":" << missing << "\n";
  for (const std::string& n : prover.notes()) file << "# note " << scene << ": " << n << "\n";
  noteNearest(scene, prover, aimed, file);
  if (seed == 1) writeBaselinePart(scene, levelGoals(scene), prover.proof(), out);
  std::cerr << "scene " << scene << ": " << prover.kept().size() - before << " routes added"
            << (missing.empty() ? "" : ", missing" + missing) << std::endl;
}

// What the level's stored routes meet, for the baseline alone.
void baselineScene(std::int32_t scene, const Args& args, const fs::path& out) {
  LevelProof proof;
  for (const Witness& w : readRoutes(args.routesIn()))
    if (w.scene == scene && w.seed == 1) proof.add(replay(scene, w.route));
  writeBaselinePart(scene, levelGoals(scene), proof, out);
}

// The level's stored routes, every seed's, but those that prove nothing the others do
// not (RoutePruner.h); and how many were kept.
void pruneScene(std::int32_t scene, const Args& args, const fs::path& out) {
  const std::vector<Witness> all = readRoutes(args.routesIn());
  const std::vector<Witness> kept = withoutRedundant(scene, all, readBaseline(args.baselineIn()));
  std::ofstream file(out);
  for (const Witness& w : kept) file << witnessLine(w) << "\n";
  const auto stored = std::count_if(all.begin(), all.end(), [&](const Witness& w) { return w.scene == scene; });
  std::cerr << "scene " << scene << ": " << kept.size() << " of " << stored
            << " routes kept, the others proving nothing they do not" << std::endl;
}

// Plays a route on a level and prints where the heroes are every 10 steps, what the
// run met and what each step's pieces did, for looking into a level by hand.
void printTrace(std::int32_t scene, const Route& route, const std::vector<std::int32_t>& follow) {
  Seen seen;
  {
    LevelRun run(scene);
    std::size_t touched = 0;
    for (const Hold& h : route)
      for (std::int32_t i = 0; i < h.steps && !run.over(); ++i) {
        run.step(h.keys);
        if (run.steps() % 10 != 0 && run.seen().touched.size() == touched) continue;
        touched = run.seen().touched.size();
        std::cout << run.steps();
        for (Actor* a : run.heroes()) std::cout << " (" << a->getX(false) << ", " << a->getY(false) << ")";
        for (const auto& [m, step] : run.seen().touched) std::cout << " " << m;
        for (std::int32_t type : follow)
          for (Actor* a : run.game().actorsOfType(type)) {
            const Box b = boxOf(*a);
            std::cout << " " << type << "#" << run.ordinal(*a) << "(" << b.x << ", " << b.y << ")";
          }
        std::cout << "\n";
      }
    seen = run.seen();
  }
  std::cout << "door " << seen.doorStep << ", death " << seen.deathStep << ", switch " << seen.switchStep << "\n";
  for (const auto& [m, z] : seen.zones)
    std::cout << "sender " << m << ": " << z.type << " at (" << z.box.x << ", " << z.box.y << ") " << z.box.w << " x "
              << z.box.h << "\n";
  const RouteResult r = replay(scene, route);
  for (const auto& [step, record] : r.steps) {
    std::cout << "step " << step << " (from step " << record.firstStep << ")";
    for (const std::string& o : record.others) std::cout << " " << o;
    std::cout << "\n";
    for (const auto& [key, p] : record.pieces)
      std::cout << "  " << p.describe() << ": " << p.verdict(r.killers) << "\n";
  }
  for (const Harmless& h : r.harmless)
    std::cout << "a hero touched " << h.type << " \"" << h.typeName << "\" in step " << h.step << " and lived\n";
  std::cout << (r.drewRandom ? "the run drew random numbers\n" : "the run drew no random number\n");
}

// For each trap step of the levels (a sender's step that changes a hazard or moves a
// solid piece): whether the stored routes prove it by its own pieces, whether its
// pieces left unmet are all excepted (or the step as a whole), or neither, and by what
// on its own pieces: a death, a hazard coming near a hero, a solid piece meeting a
// hero's body; then how many of each there are.
void printThreats(const std::vector<std::int32_t>& scenes, const Args& args) {
  const std::vector<Witness> routes = readRoutes(args.routesIn());
  const Baseline baseline = readBaseline(args.baselineIn());
  std::map<std::string, std::int32_t> count;
  for (std::int32_t scene : scenes) {
    LevelProof proof;
    proof.killedElsewhere(killedInOtherLevels(baseline, scene));
    for (const Witness& w : routes)
      if (w.scene == scene && w.seed == 1) proof.add(replay(scene, w.route));
    for (const auto& [goal, step] : proof.steps()) {
      if (goal.rfind("show:", 0) != 0) continue;
      bool trap = false, death = false, near = false, meeting = false;
      for (const auto& [key, p] : step.pieces()) {
        if (!p.threat() || p.effects == REMOVES) continue;
        trap = true;
        death = death || p.killed;
        near = near || (p.enemy() && p.near);
        for (const Phase& run : p.phases) meeting = meeting || run.met();
      }
      if (!trap) continue;
      const std::vector<Piece> unmet = step.unmet(proof.killers());
      const bool wholly = std::any_of(excepted().begin(), excepted().end(), [&](const Exception& e) {
        return !e.piece && e.scene == scene && e.goal == goal;
      });
      const std::string verdict =
          unmet.empty() ? "proven"
          : wholly || std::all_of(unmet.begin(), unmet.end(),
                                  [&](const Piece& p) { return exceptionOf(scene, goal, p, excepted()) != nullptr; })
              ? "excepted"
              : "unproven";
      ++count[verdict];
      std::cout << scene << " " << goal << " " << verdict << (death ? " death" : "") << (near ? " near" : "")
                << (meeting ? " meeting" : "") << "\n";
    }
  }
  std::cout << count["proven"] + count["excepted"] + count["unproven"] << " trap steps: " << count["proven"]
            << " proven, " << count["excepted"] << " excepted, " << count["unproven"] << " unproven\n";
}

void printGoals(const std::vector<std::int32_t>& scenes) {
  for (std::int32_t scene : scenes) {
    const LevelGoals g = levelGoals(scene);
    std::cout << scene << (g.door ? " door" : "");
    for (const std::string& m : g.senders) std::cout << " " << m;
    std::cout << "\n";
  }
}

// What the command line asks: a mode that prints and ends (`printed`), or the levels to
// search.
struct Command {
  Args args;
  std::function<void()> printed;
};

// A whole number of `least` or more, in decimal digits: the option reader alone would
// take "010" for octal, and tell a number out of range in a double's figures.
CLI::Validator wholeNumber(std::int64_t least) {
  return CLI::Validator(
      [least](std::string& value) -> std::string {
        const std::string range =
            std::to_string(least) + " to " + std::to_string(std::numeric_limits<std::int32_t>::max());
        std::int64_t n = 0;
        const char* end = value.data() + value.size();
        const auto [ptr, ec] = std::from_chars(value.data(), end, n);
        if (value.empty() || ec == std::errc::invalid_argument || ptr != end || value[0] == '-' || value[0] == '+')
          return "\"" + value + "\" is not a whole number: write one of " + range + " in decimal digits";
        if (ec == std::errc::result_out_of_range || n < least || n > std::numeric_limits<std::int32_t>::max())
          return value + " is not in the range " + range;
        value = std::to_string(n);
        return {};
      },
      "");
}

// A route, as the routes file writes it.
std::string routeCheck(const std::string& text) {
  return parseRoute(text) ? "" : "no route in \"" + text + "\" (holds such as \"r:120 rj:18 -:5\")";
}

// The command line, read by the option reader the game uses; what it refuses (an option
// it does not know, a number that does not read, a mode mixed with another) it tells,
// and the program ends with the reader's code.
Command parse(int argc, char** argv) {
  Command c;
  Args& a = c.args;
  CLI::App app(
      "The level checker's route search (tests/levelcheck/search). By default it searches routes for every goal of "
      "the levels named (all levels unless some are), and writes them into the routes file in place of the levels' "
      "old ones, adding what they meet to the baseline; its notes (goals missing, pieces unmet and how near the "
      "heroes came to them) go to the standard output.",
      "level_search");
  app.add_option("scenes", a.scenes, "The levels (all of 14 to 249 but the flow scenes unless some are named)")
      ->type_name("SCENE")
      ->transform(wholeNumber(0));
  // The last one given holds: tools/level-routes.sh gives a default before the caller's.
  app.add_option("--jobs", a.jobs, "Levels searched at once, each in a process of its own (the last one given)")
      ->type_name("N")
      ->transform(wholeNumber(1))
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_option("--budget", a.search.budget, "Game steps each search may play (replays included)")
      ->type_name("STEPS")
      ->transform(wholeNumber(1));
  app.add_option("--seed", a.search.seed, "The search's own seed")->type_name("S")->transform(wholeNumber(0));
  app.add_option("--game-seed", a.search.gameSeed,
                 "Search routes for the game seeded G (a level whose play draws random numbers); they replace that "
                 "seed's routes only")
      ->type_name("G")
      ->transform(wholeNumber(1));
  app.add_option("--write", a.file, "The routes file written (and read, once it exists) in place of the checkout's")
      ->type_name("FILE");
  app.add_option("--write-baseline", a.baseline,
                 "The baseline written (and read, once it exists) in place of the checkout's")
      ->type_name("FILE");
  std::vector<std::string> from;
  app.add_option("--from", from, "Start the searches from this route too")->type_name("ROUTE")->check(routeCheck);
  app.add_flag("--note-pieces", a.notePieces, "Note every piece of every step, met or not");
  auto* meet = app.add_flag("--meet", a.meetOnly,
                            "Keep the levels' routes and add to the routes file routes for the trap's pieces they "
                            "leave unmet, but the excepted ones, and the route on which the heroes came nearest each "
                            "piece still unmet; note how near, in the words its exception is to give; add what the "
                            "routes meet to the baseline");
  std::vector<std::string> aims;
  auto* aim = app.add_option("--aim", aims,
                             "--meet for this piece alone, named as an exception's line names it, excepted or not "
                             "(its level is searched); writes as --meet does")
                  ->type_name("\"SCENE GOAL TYPE X Y\"")
                  ->check([](const std::string& text) {
                    return parsePiece(text) ? "" : "no piece in \"" + text + "\" (SCENE GOAL TYPE X Y)";
                  });
  auto* aimExcepted = app.add_flag("--aim-excepted", a.aimExcepted,
                                   "--meet for every excepted piece of the levels (to check or renew the exceptions' "
                                   "figures); writes as --meet does");
  auto* baselineOnly = app.add_flag("--baseline", a.baselineOnly,
                                    "Write nothing but the baseline: add what the stored routes meet to it");
  auto* prune = app.add_flag("--prune", a.pruneOnly,
                             "Only take off the levels' stored routes, of every seed, those that prove nothing the "
                             "others do not (under each seed the checker plays: the same proof without them); every "
                             "search does so too for the levels it writes");
  std::string traced;
  auto* trace = app.add_option("--trace", traced,
                               "Write nothing: print where the route takes the heroes of the one level named (and "
                               "the actors of the types followed), what its steps change and how each piece is met")
                    ->type_name("ROUTE")
                    ->check(routeCheck);
  app.add_option("--follow", a.follow, "With --trace, print where the actors of the type are too")
      ->type_name("TYPE")
      ->transform(wholeNumber(0))
      ->needs(trace);
  bool goals = false, threats = false;
  auto* goalsFlag = app.add_flag("--goals", goals, "Write nothing: print the goals the running scenes give");
  auto* threatsFlag = app.add_flag("--threats", threats,
                                   "Write nothing: print the trap steps and whether the stored routes prove each, "
                                   "its unmet pieces are all excepted, or neither, and by what on its own pieces");
  const std::vector<CLI::Option*> modes = {meet, aim, aimExcepted, baselineOnly, prune, trace, goalsFlag, threatsFlag};
  for (CLI::Option* m : modes)
    for (CLI::Option* other : modes)
      if (m != other && !((m == aim && other == meet) || (m == meet && other == aim))) m->excludes(other);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    std::exit(app.exit(e));
  }
  for (const std::string& text : from) a.search.seeds.push_back(*parseRoute(text));
  for (const std::string& text : aims) {
    const Exception piece = *parsePiece(text);
    a.aimed.push_back(piece);
    if (std::find(a.scenes.begin(), a.scenes.end(), piece.scene) == a.scenes.end()) a.scenes.push_back(piece.scene);
  }
  a.meetOnly = a.meetOnly || !aims.empty() || a.aimExcepted;
  const std::vector<std::int32_t> levels = shippedLevels();
  for (std::int32_t scene : a.scenes)
    if (std::find(levels.begin(), levels.end(), scene) == levels.end()) {
      std::cerr << "level_search: " << scene << " is no level (the levels are the scenes of 14 to 249 but the flow "
                << "scenes)\n";
      std::exit(static_cast<int>(CLI::ExitCodes::ValidationError));
    }
  if (trace->count() && a.scenes.size() != 1) {
    std::cerr << "level_search: --trace plays one level: name one\n";
    std::exit(static_cast<int>(CLI::ExitCodes::ValidationError));
  }
  if (a.scenes.empty()) a.scenes = levels;
  if (trace->count()) c.printed = [a, traced] { printTrace(a.scenes.front(), *parseRoute(traced), a.follow); };
  if (goals) c.printed = [a] { printGoals(a.scenes); };
  if (threats) c.printed = [a] { printThreats(a.scenes, a); };
  return c;
}

// Searches the levels, `jobs` processes at a time, each writing its lines to a file of
// its own in `work`; false if a search failed.
bool searchAll(const Args& args, const fs::path& work) {
  std::map<pid_t, std::int32_t> running;
  std::size_t next = 0;
  bool ok = true;
  while (next < args.scenes.size() || !running.empty()) {
    if (next < args.scenes.size() && static_cast<std::int32_t>(running.size()) < args.jobs) {
      const std::int32_t scene = args.scenes[next++];
      const pid_t pid = fork();
      if (pid == 0) {
        const fs::path out = work / (std::to_string(scene) + ".txt");
        if (args.baselineOnly) baselineScene(scene, args, out);
        else if (args.pruneOnly) pruneScene(scene, args, out);
        else if (args.meetOnly) meetScene(scene, args, out);
        else searchScene(scene, args, out);
        std::cout.flush();
        std::cerr.flush();
        _exit(0);
      }
      running[pid] = scene;
      continue;
    }
    int status = 0;
    const pid_t done = wait(&status);
    if (done < 0) break;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::cerr << "scene " << running[done] << ": the search failed\n";
      ok = false;
    }
    running.erase(done);
  }
  return ok;
}

// The file with the searched levels' lines replaced; their notes go to the output.
void merge(const Args& args, const fs::path& work) {
  const std::set<std::int32_t> searched(args.scenes.begin(), args.scenes.end());
  std::vector<Witness> all;
  // A search for one seed of the game replaces that seed's routes.
  const std::uint64_t seed = args.search.gameSeed;
  for (Witness& w : readRoutes(args.routesIn()))
    if (!searched.count(w.scene) || w.seed != seed) all.push_back(std::move(w));
  for (std::int32_t scene : args.scenes) {
    const fs::path f = work / (std::to_string(scene) + ".txt");
    if (!fs::exists(f)) {
      for (Witness& w : readRoutes(args.routesIn()))
        if (w.scene == scene && w.seed == seed) all.push_back(std::move(w));
      continue;
    }
    for (Witness& w : readRoutes(f)) all.push_back(std::move(w));
    std::ifstream in(f);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("# ", 0) == 0) std::cout << line.substr(2) << "\n";
  }
  std::stable_sort(all.begin(), all.end(), [](const Witness& a, const Witness& b) { return a.scene < b.scene; });
  writeRoutes(args.file, all);
  Baseline baseline = readBaseline(args.baselineIn());
  for (std::int32_t scene : args.scenes)
    if (const fs::path f = baselinePart(work / (std::to_string(scene) + ".txt")); fs::exists(f))
      mergeBaseline(baseline, readBaseline(f));
  writeBaseline(args.baseline, baseline);
}

// The file with the pruned levels' routes, of every seed, replaced by those kept.
void mergePruned(const Args& args, const fs::path& work) {
  const std::set<std::int32_t> pruned(args.scenes.begin(), args.scenes.end());
  std::vector<Witness> all;
  for (Witness& w : readRoutes(args.routesIn()))
    if (!pruned.count(w.scene) || !fs::exists(work / (std::to_string(w.scene) + ".txt"))) all.push_back(std::move(w));
  for (std::int32_t scene : args.scenes)
    if (const fs::path f = work / (std::to_string(scene) + ".txt"); fs::exists(f))
      for (Witness& w : readRoutes(f)) all.push_back(std::move(w));
  std::stable_sort(all.begin(), all.end(), [](const Witness& a, const Witness& b) { return a.scene < b.scene; });
  writeRoutes(args.file, all);
}

}  // namespace

int main(int argc, char** argv) {
  const Command command = parse(argc, argv);
  if (command.printed) {
    command.printed();
    return 0;
  }
  const Args& args = command.args;
  const fs::path work = fs::temp_directory_path() / ("skv-level-search-" + std::to_string(getpid()));
  fs::create_directories(work);
  bool ok = true;
  if (!args.pruneOnly) {
    ok = searchAll(args, work);
    merge(args, work);
    fs::remove_all(work);
    fs::create_directories(work);
  }
  // What the levels' routes prove, with fewer routes to replay.
  if (!args.baselineOnly) {
    Args pruning = args;
    pruning.pruneOnly = true;
    pruning.meetOnly = false;
    ok = searchAll(pruning, work) && ok;
    mergePruned(pruning, work);
  }
  fs::remove_all(work);
  return ok ? 0 : 1;
}
