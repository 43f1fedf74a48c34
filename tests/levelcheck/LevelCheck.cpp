#include "LevelCheck.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/files/TempFolder.h"
#include "support/levelcheck/Baseline.h"
#include "support/levelcheck/Exceptions.h"
#include "support/levelcheck/LevelGoals.h"
#include "support/levelcheck/LevelProof.h"
#include "support/levelcheck/Routes.h"

namespace levelcheck {

namespace {

// A file of the checker's, read once, with the lines of it that did not read.
template <class T>
struct ReadFile {
  T records;
  std::vector<std::string> errors;
};

template <class T, class Reader>
ReadFile<T> readFile(const std::filesystem::path& file, Reader read) {
  ReadFile<T> r;
  r.records = read(file, &r.errors);
  return r;
}

// The exceptions an EditedExceptions gives, while one lives.
std::optional<ReadFile<std::vector<Exception>>> gEditedExceptions;

const ReadFile<std::vector<Exception>>& exceptionsRead() {
  if (gEditedExceptions) return *gEditedExceptions;
  static const auto all = readFile<std::vector<Exception>>(exceptionsFile(), readExceptions);
  return all;
}

const std::vector<Exception>& exceptions() { return exceptionsRead().records; }

// Why a goal may go unmet, or null.
const char* exceptionFor(std::int32_t scene, const std::string& goal) {
  for (const Exception& e : exceptions())
    if (!e.piece && e.scene == scene && goal == e.goal) return e.why.c_str();
  return nullptr;
}

const Exception* exceptionFor(std::int32_t scene, const std::string& goal, const Piece& p) {
  for (const Exception& e : exceptions())
    if (e.scene == scene && goal == e.goal && e.names(p)) return &e;
  return nullptr;
}

// Whether the routes prove the goal, the step's excepted pieces left out.
bool proves(std::int32_t scene, const LevelProof& proof, const std::string& goal) {
  if (goal.rfind("show:", 0) != 0) return proof.proven(goal);
  const auto it = proof.steps().find(goal);
  if (it == proof.steps().end()) return false;
  const std::vector<Piece> unmet = it->second.unmet(proof.killers());
  return std::all_of(unmet.begin(), unmet.end(), [&](const Piece& p) { return exceptionFor(scene, goal, p); });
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
  // One that says what a step or a hazard no longer does against the shipped content:
  // told before the others, whose advice (search the routes again, take an exception
  // off) would pass a broken level.
  Line lost() { return Line(lost_); }
  std::vector<std::string> take() {
    std::vector<std::string> out = std::move(lost_);
    out.insert(out.end(), lines_.begin(), lines_.end());
    lines_.clear();
    return out;
  }

 private:
  std::vector<std::string> lines_, lost_;
};

const ReadFile<std::vector<Witness>>& routesRead() {
  static const auto all = readFile<std::vector<Witness>>(routesFile(), readRoutes);
  return all;
}

const std::vector<Witness>& routes() { return routesRead().records; }

const ReadFile<Baseline>& baselineRead() {
  static const auto all = readFile<Baseline>(baselineFile(), readBaseline);
  return all;
}

const Baseline& baseline() { return baselineRead().records; }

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
      if (!isStepGoal(goal) && !isNearestLabel(goal) && !proof.proven(goal) && !exceptionFor(scene, goal))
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

constexpr std::string_view HARMLESS = "harmless:";
std::string harmlessGoal(std::int32_t type) { return std::string(HARMLESS) + std::to_string(type); }

// No hero touches an Enemies actor and lives, but, with its box, one without fixtures
// of a type the exceptions say the level takes them from ("harmless:<type>"), which a
// hero still does so touch.
void expectHarmlessNone(std::int32_t scene, const LevelProof& proof, std::uint64_t seed, Failures& fail) {
  std::set<std::string> touched;  // the excepted goals those touches keep
  for (const auto& [route, h] : proof.harmless()) {
    if (std::string goal = harmlessGoal(h.type); h.boxOnly && exceptionFor(scene, goal)) {
      touched.insert(std::move(goal));
      continue;
    }
    fail.add() << "level " << scene << " (seed " << seed << "): a hero touched " << h.type << " \"" << h.typeName
               << "\" (Enemies) at (" << h.box.x << ", " << h.box.y << ") in step " << h.step
               << " and lived, on the route " << routeOf(scene, seed, route);
  }
  for (const Exception& e : exceptions())
    if (!e.piece && e.scene == scene && e.goal.rfind(HARMLESS, 0) == 0 && !touched.count(e.goal))
      fail.add() << "level " << scene << " (seed " << seed << "): no hero touches a " << e.goal.substr(HARMLESS.size())
                 << " and lives, though \"" << e.why << "\": take it off the exceptions";
}

// What the exception's why says of play is what play shows of the pieces it names where
// they are not met: that they never move, where they never move and only there; that
// they stay out of sight, where no route shows them; how near the heroes came, the
// figure the stored routes give.
void expectWhyAsPlayed(std::int32_t scene, const Exception& e, const std::vector<const Piece*>& named,
                       const std::set<Harm>& killers, Failures& fail) {
  std::ostringstream name;
  name << e.goal << "'s " << e.type << " at (" << e.x << ", " << e.y << ")";
  const std::string piece = name.str();
  const bool still = std::any_of(named.begin(), named.end(), [](const Piece* p) { return p->neverMoves(); });
  if (still != e.saysNeverMoves())
    fail.add() << "level " << scene << ": " << piece
               << (still ? " is set moving, but it never moves in play, which its exception does not say: \""
                         : " moves in play, though its exception says it never moves: \"")
               << e.why << "\"";
  const bool shown = std::any_of(named.begin(), named.end(), [](const Piece* p) { return p->shown; });
  if (shown && e.why.find("out of sight") != std::string::npos)
    fail.add() << "level " << scene << ": " << piece << " comes onto the view in play, though its exception says it "
               << "stays out of sight: \"" << e.why << "\"";
  if (!e.givesNearest()) return;
  if (const std::string played = nearestText(figureOf(named, killers)); e.why.find(played) == std::string::npos)
    fail.add() << "level " << scene << ": " << piece << ": on the stored routes " << played
               << " where it is not met, which is not what its exception says: \"" << e.why << "\"";
}

// The excepted pieces are still the steps', still unmet, and their whys what play shows.
void expectExceptedPiecesUnmet(std::int32_t scene, const LevelProof& proof, Failures& fail) {
  for (const Exception& e : exceptions()) {
    if (e.scene != scene || !e.piece) continue;
    const auto it = proof.steps().find(e.goal);
    const std::vector<const Piece*> named =
        it == proof.steps().end() ? std::vector<const Piece*>{} : namedBy(e, it->second);
    if (named.empty()) {
      fail.add() << "level " << scene << ": " << e.goal << " no longer changes " << e.type << " at (" << e.x << ", "
                 << e.y << "), though \"" << e.why << "\": take it off the exceptions";
      continue;
    }
    const std::vector<Piece> unmet = it->second.unmet(proof.killers());
    if (std::none_of(unmet.begin(), unmet.end(), [&](const Piece& p) { return e.names(p); })) {
      fail.add() << "level " << scene << ": " << e.goal << "'s " << e.type << " at (" << e.x << ", " << e.y
                 << ") is met in play, though \"" << e.why << "\": take it off the exceptions";
      continue;
    }
    expectWhyAsPlayed(scene, e, named, proof.killers(), fail);
  }
}

// Every piece a step sets moving moves in play, and each move the step sets it on to its
// length, but those the exceptions name: the steps no sender starts too, which their
// pieces do not prove.
void expectPiecesMove(std::int32_t scene, const LevelProof& proof, Failures& fail) {
  for (const auto& [goal, step] : proof.steps()) {
    if (goal.rfind("run:", 0) != 0) continue;
    for (const auto& [key, p] : step.pieces())
      if (p.neverMoves() && !exceptionFor(scene, goal, p))
        fail.add() << "level " << scene << ": " << goal << " sets " << p.describe() << " moving, but it " << NEVER_MOVES
                   << " in play";
      else if (p.cutShort() && !exceptionFor(scene, goal, p))
        fail.add() << "level " << scene << ": " << goal << "'s " << p.describe() << ": " << p.verdict({});
  }
}

// What the shipped content's steps did to the pieces that stood in the scene as the
// level began, and how play met them, each step still does; its hazards as they stood
// still show where a hero may meet them. A step excepted as a whole is still held to
// what it changed.
void expectAsShipped(std::int32_t scene, const LevelProof& proof, const std::map<std::string, Kinds>& shipped,
                     Failures& fail) {
  for (const auto& [goal, kinds] : shipped) {
    if (isHazardGoal(goal)) {
      if (!proof.proven(goal) && !exceptionFor(scene, goal))
        fail.lost() << "level " << scene << ": the hazard " << goal.substr(goal.find(':') + 1)
                    << " of the shipped content no longer shows where a hero may meet it (some of its picture on the "
                       "view, seen by a player, of the Enemies group, with fixtures that meet the heroes')";
      continue;
    }
    if (!isStepGoal(goal)) continue;
    const auto it = proof.steps().find(goal);
    Kinds now;
    if (it != proof.steps().end()) {
      now = it->second.kinds();
      now.merge(it->second.pieceKinds(proof.killers()));
    }
    std::string lacks;
    for (const std::string& l : lostPieces(kinds, now)) lacks += "\n  " + l;
    for (const std::string& l : shortfall(kinds, now)) lacks += "\n  " + l;
    if (!lacks.empty())
      fail.lost() << "level " << scene << ": " << goal << " does less than in the shipped content:" << lacks
                  << "\nif it is meant to, list it in the exceptions with why";
  }
}

}  // namespace

EditedExceptions::EditedExceptions(const Edit& edit) {
  std::vector<std::string> lines;
  std::ifstream in(exceptionsFile());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  edit(lines);
  const testsupport::TempFolder folder;
  const std::filesystem::path file = folder.path / "exceptions.txt";
  {
    std::ofstream out(file);
    for (const std::string& line : lines) out << line << "\n";
  }
  gEditedExceptions = readFile<std::vector<Exception>>(file, readExceptions);
}

EditedExceptions::~EditedExceptions() { gEditedExceptions.reset(); }

std::vector<std::string> checkLevel(std::int32_t scene) {
  Failures fail;
  for (const std::string& e : routesRead().errors) fail.add() << "a line of the routes file does not read: " << e;
  for (const std::string& e : baselineRead().errors) fail.add() << "a line of the baseline does not read: " << e;
  for (const std::string& e : exceptionsRead().errors) fail.add() << "a line of the exceptions does not read: " << e;
  const LevelGoals goals = levelGoals(scene);
  const LevelProof proof = prove(scene, 1, fail);
  // The goals the record would take of the level now: its senders (those only play
  // makes too), the door and each step that changed something (one that changes
  // nothing now is held to the baseline below); its kills and hazards are held to the
  // baseline.
  std::set<std::string> wanted;
  for (const auto& [goal, kinds] : baselineOf(goals, proof))
    if (!isKilledGoal(goal) && !isHazardGoal(goal)) wanted.insert(goal);
  const auto found = baseline().find(scene);
  const std::map<std::string, Kinds> shipped =
      found == baseline().end() ? std::map<std::string, Kinds>{} : found->second;
  for (const auto& [goal, kinds] : shipped)
    if (isStepGoal(goal)) wanted.insert(goal);

  expectAsShipped(scene, proof, shipped, fail);
  expectPiecesMove(scene, proof, fail);
  expectExceptedPiecesUnmet(scene, proof, fail);

  for (const std::string& goal : wanted) {
    const bool met = proves(scene, proof, goal);
    if (const char* why = exceptionFor(scene, goal)) {
      if (met)
        fail.add() << "level " << scene << ": " << goal << " is met in play, though \"" << why
                   << "\": take it off the exceptions";
      continue;
    }
    if (met) continue;
    std::string because;
    if (const auto it = proof.steps().find(goal); it != proof.steps().end())
      for (const std::string& p : it->second.why(
               proof.killers(), [&](const Piece& piece) { return exceptionFor(scene, goal, piece) != nullptr; }))
        because += "\n  " + p;
    fail.add() << "level " << scene << ": no stored route proves " << goal
               << (because.empty() ? searchAgain(scene) : "; the step's pieces:" + because);
  }

  // The goals the shipped content had, but the steps' and the hazards' (above), are
  // still there.
  for (const auto& [goal, kinds] : shipped) {
    if (isStepGoal(goal) || isHazardGoal(goal) || exceptionFor(scene, goal)) continue;
    if (isKilledGoal(goal)) {
      if (!proof.proven(goal))
        fail.add() << "level " << scene << ": no hero dies touching an Enemies actor like the one that killed a hero "
                   << "on the shipped content's routes (" << goal << ")" << searchAgain(scene);
    } else if (!wanted.count(goal)) {
      fail.add() << "level " << scene << ": the shipped content's goal " << goal
                 << " is gone; if it is meant to go, list it in the exceptions with why";
    }
  }

  expectHarmlessNone(scene, proof, 1, fail);

  // A level whose runs drew random numbers plays its goals under other seeds too; one
  // whose runs drew none plays alike under every seed.
  if (!proof.drewRandom()) return fail.take();
  for (std::uint64_t seed : MORE_SEEDS) {
    const LevelProof other = prove(scene, seed, fail);
    std::set<std::string> met = proof.provenGoals();
    met.insert(wanted.begin(), wanted.end());
    for (const std::string& goal : met)
      if (proves(scene, proof, goal) && !proves(scene, other, goal) && !exceptionFor(scene, goal))
        fail.add() << "level " << scene << ": under seed " << seed << " no stored route proves " << goal;
    expectHarmlessNone(scene, other, seed, fail);
  }
  return fail.take();
}

}  // namespace levelcheck
