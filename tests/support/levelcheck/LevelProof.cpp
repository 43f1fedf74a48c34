/*
 * Replays routes through a level and pools what they showed into a judgement of which goals are
 * proven. One route becomes a RouteResult, which LevelProof::add merges, handing each step's
 * record to the StepOverRoutes kept under that step's goal. Pieces are joined there by key, so a
 * meeting on one route counts for the others. Goals travel as text, and the place and kill readers
 * refuse any spelling their writers would not produce. Verdicts rest on judging_, this level's
 * kills plus those given to killedElsewhere, so they can change without a new route.
 */
#include "support/levelcheck/LevelProof.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string_view>
#include <tuple>

#include "support/levelcheck/Exceptions.h"
#include "support/levelcheck/Routes.h"

namespace levelcheck {

// The tail of idle steps is played before anything is collected, so that changes near the route's
// end have time to show. An unseen piece is dropped when its step lies in the last SETTLE steps of
// the run: with 1000 steps played, one from step 801 goes and one from step 800 stays to be
// judged. A run that ends early has a smaller steps(), and the cut moves with it.
RouteResult replay(std::int32_t scene, const Route& route, std::uint64_t seed) {
  RouteResult out;
  LevelRun run(scene, {.seed = seed});
  run.play(route);
  run.idle(SHOW_TAIL);
  out.seen = run.seen();
  out.steps = run.watch()->records();
  // A piece the run changed too late to meet it is not judged on this route.
  for (auto& [step, record] : out.steps)
    std::erase_if(record.pieces,
                  [&](const auto& kv) { return !kv.second.seen() && kv.second.step > run.steps() - SETTLE; });
  out.harmless = run.watch()->harmless();
  out.killers = run.watch()->killers();
  out.standing = run.watch()->standing();
  // Asked after all play, because the check itself takes a number from each random source.
  out.drewRandom = run.drewRandom();
  return out;
}

// Rounds to the nearest pixel, halves away from zero, so x 240.4 and y 127.5 give "240,128". The
// size of the box plays no part.
std::string placeText(std::int32_t type, const Box& home) {
  return std::to_string(type) + "@" + std::to_string(std::lround(home.x)) + "," + std::to_string(std::lround(home.y));
}

// Each axis is held to the slack on its own, limits included: 7 px off in both x and y still
// matches, 8 px off in one does not.
bool PiecePlace::same(const PiecePlace& o) const {
  return type == o.type && std::abs(x - o.x) <= PLACE_SLACK && std::abs(y - o.y) <= PLACE_SLACK;
}

// The trailing %c is there to fail: "609@240,128x" fills four fields instead of three and is
// refused. Writing the place again and comparing also refuses spellings that sscanf lets through,
// such as "609@0240,128", so each place has one text. In that last case `place` has already been
// overwritten, so callers must go by the result.
bool readPlace(const std::string& text, PiecePlace& place) {
  long x = 0, y = 0;
  std::int32_t type = 0;
  char end = 0;
  if (std::sscanf(text.c_str(), "%d@%ld,%ld%c", &type, &x, &y, &end) != 3) return false;
  place = {type, static_cast<double>(x), static_cast<double>(y)};
  return placeText(type, {place.x, place.y, 0, 0}) == text;
}

namespace {
constexpr std::string_view PIECE = "piece-";
constexpr std::string_view HAZARD = "hazard:";
}  // namespace

// Splits at the first colon: "piece-moves:609@240,128" gives "moves" and the place after it.
// `what` is filled before the place is read, so it may hold text even when the result is false.
bool readPieceKind(const std::string& kind, std::string& what, PiecePlace& place) {
  const auto colon = kind.find(':');
  if (kind.rfind(PIECE, 0) != 0 || colon == std::string::npos) return false;
  what = kind.substr(PIECE.size(), colon - PIECE.size());
  return readPlace(kind.substr(colon + 1), place);
}

std::string hazardGoal(std::int32_t type, const Box& home) { return std::string(HAZARD) + placeText(type, home); }

bool isHazardGoal(const std::string& goal) { return goal.rfind(HAZARD, 0) == 0; }

// An empty result means the step has no goal, and LevelProof::add skips its record.
std::string stepGoal(const std::string& step) {
  if (step == "game_over" || step == "level_complete") return {};
  if (step == "load" || step == "every" || step == "update" || step == "listen") return "run:" + step;
  return showGoal(step);
}

bool isStepGoal(const std::string& goal) { return goal.rfind("show:", 0) == 0 || goal.rfind("run:", 0) == 0; }

// The fixtures flag is left out of the text, so two harms that differ in it alone share one goal.
std::string killedGoal(const Harm& harm) {
  const auto& [type, group, collidable, physics, fixtures] = harm;
  return "killed:" + std::to_string(type) + "@" + std::to_string(group) + ",c" + (collidable ? "1" : "0") + ",p" +
         std::to_string(physics);
}

bool isKilledGoal(const std::string& goal) { return goal.rfind("killed:", 0) == 0; }

// As in readPlace, a fifth field betrays trailing text and writing the goal again refuses other
// spellings. `harm` may be overwritten even when the result is false.
bool harmOfGoal(const std::string& goal, Harm& harm) {
  std::int32_t type = 0, group = 0, collidable = 0, physics = 0;
  char end = 0;
  if (!isKilledGoal(goal) ||
      std::sscanf(goal.c_str(), "killed:%d@%d,c%d,p%d%c", &type, &group, &collidable, &physics, &end) != 4 ||
      (collidable != 0 && collidable != 1))
    return false;
  // What killed a hero touched it with its fixtures.
  harm = {type, group, collidable == 1, physics, true};
  return killedGoal(harm) == goal;
}

// ---- a step over routes ----

bool StepOverRoutes::add(const StepRecord& record) {
  bool news = false;
  // The insert stands before the `||` so that it runs for each name, even once news is true.
  for (const std::string& o : record.others) news = others_.insert(o).second || news;
  for (const auto& [key, p] : record.pieces) {
    auto [it, fresh] = pieces_.try_emplace(key, p);
    if (fresh) {
      // One more copy of a created kind is news only when it is met.
      news = news || (p.effects & CREATES) == 0 || p.seen();
      continue;
    }
    Piece& q = it->second;
    // Kept as it was before merging, to tell at the end of the loop whether this record added
    // anything.
    const Piece was = q;
    q.effects |= p.effects;
    q.shown = q.shown || p.shown;
    q.touched = q.touched || p.touched;
    q.killed = q.killed || p.killed;
    q.killedUnseen = q.killedUnseen || p.killedUnseen;
    q.near = q.near || p.near;
    q.nearAs.insert(p.nearAs.begin(), p.nearAs.end());
    q.metAs.insert(p.metAs.begin(), p.metAs.end());
    q.solid = q.solid || p.solid;
    q.setGoing = q.setGoing || p.setGoing;
    q.moved = q.moved || p.moved;
    q.nearest.take(p.nearest);
    for (std::size_t i = 0; i < p.phases.size(); ++i) {
      // Runs are matched by their index. One beyond those known is taken over whole, and the
      // vector then grows in step with i, so a record with several more runs adds them in order.
      if (i == q.phases.size()) {
        q.phases.push_back(p.phases[i]);
        news = true;
        continue;
      }
      // Only the ways of being met and the nearest approach are merged. The start and the two
      // boxes stay those of the first route that had this run, and bodyOf later builds its key
      // from them.
      Phase& run = q.phases[i];
      const Phase& other = p.phases[i];
      news = news || (other.killed && !run.killed) || (other.near && !run.near) || (other.opened && !run.opened) ||
             (other.pushed && !run.pushed);
      run.killed = run.killed || other.killed;
      run.near = run.near || other.near;
      run.opened = run.opened || other.opened;
      run.pushed = run.pushed || other.pushed;
      run.nearest.take(other.nearest);
    }
    // The k-th move of a piece on one route is its k-th on another: done on one, done.
    for (std::size_t i = 0; i < p.moves.size(); ++i) {
      if (i == q.moves.size()) {
        q.moves.push_back(p.moves[i]);
        news = true;
      } else if (!q.moves[i].done() && (p.moves[i].done() || p.moves[i].reach > q.moves[i].reach)) {
        // An unfinished move gives way to a finished one or to one that reached further, but only
        // a finished one is news. A finished move is never replaced.
        news = news || p.moves[i].done();
        q.moves[i] = p.moves[i];
      }
    }
    // An enemy's group follows the latest route added, so the kind names built from it do too.
    if (p.enemy()) q.group = p.group;
    // A closer approach, a new group, killedUnseen or setGoing is merged above but is not news by
    // itself.
    news = news || q.effects != was.effects || q.shown != was.shown || q.touched != was.touched ||
           q.killed != was.killed || q.near != was.near || q.nearAs != was.nearAs || q.metAs != was.metAs ||
           q.solid != was.solid || q.moved != was.moved;
  }
  return news;
}

namespace {

// A piece the step only takes away needs no meeting; the pieces a step creates are
// copies of one kind each (their type), met when one of the kind is.
bool judged(const Piece& p) { return p.effects != REMOVES; }

// The group is part of the name, so pieces of one type in two groups are counted apart.
std::string kindOf(const std::string& what, const Piece& p) {
  return what + ":" + std::to_string(p.type) + "@" + std::to_string(p.group);
}

}  // namespace

// One met copy is enough to enter its type, which excuses the other created copies of that type in
// unmet.
std::set<std::int32_t> StepOverRoutes::createdKindsMet(const std::set<Harm>& killers) const {
  std::set<std::int32_t> out;
  for (const auto& [key, p] : pieces_)
    if (p.created() && p.met(killers)) out.insert(p.type);
  return out;
}

namespace {

// A run of a solid piece as one body with the pieces the step moves with it: the same
// run of each, begun in the same game step, and as far.
using Body = std::tuple<std::size_t, std::int32_t, long, long>;
// The distance is rounded to whole pixels so that small differences do not split a body: pieces
// that move 47.6 and 48.3 px sideways both give 48. The run's index and start step must agree
// exactly.
Body bodyOf(const Piece& p, std::size_t run) {
  const Phase& r = p.phases[run];
  return {run, r.start, std::lround(r.to.x - r.from.x), std::lround(r.to.y - r.from.y)};
}
// One that never moves, or whose move play cut short, is no body's part.
bool movesAsBody(const Piece& p) { return p.threat() && !p.enemy() && p.movesAsSet(); }

// Whether each run of the piece is met by it or by a piece it moves with.
bool metAsBody(const Piece& p, const std::set<Body>& met) {
  // A run passes if it was met itself, if returns() holds for it, or if a piece with the same body
  // key was met in it. One run that fails all three leaves the piece unmet.
  for (std::size_t i = 0; i < p.phases.size(); ++i)
    if (!p.phases[i].met() && !p.returns(i) && !met.count(bodyOf(p, i))) return false;
  return true;
}

}  // namespace

std::vector<Piece> StepOverRoutes::unmet(const std::set<Harm>& killers) const {
  std::vector<Piece> out;
  const std::set<std::int32_t> kinds = createdKindsMet(killers);
  // Collected from all pieces before any is judged, since a piece may be excused by one that comes
  // later in key order.
  std::set<Body> bodies;
  for (const auto& [key, p] : pieces_)
    if (movesAsBody(p))
      for (std::size_t i = 0; i < p.phases.size(); ++i)
        if (p.phases[i].met()) bodies.insert(bodyOf(p, i));
  for (const auto& [key, p] : pieces_)
    if (judged(p) && !p.met(killers) && !(p.created() && kinds.count(p.type)) &&
        !(movesAsBody(p) && metAsBody(p, bodies)))
      out.push_back(p);
  return out;
}

// A step with no piece left to judge counts as met, for instance one that only removes pieces.
bool StepOverRoutes::met(const std::set<Harm>& killers) const { return unmet(killers).empty(); }

std::vector<std::string> StepOverRoutes::why(const std::set<Harm>& killers,
                                             const std::function<bool(const Piece&)>& excepted) const {
  std::vector<std::string> out;
  // Created copies get one line for each type. Excepted copies are skipped before their type is
  // noted, so they do not silence another copy of it that is still unmet.
  std::set<std::int32_t> told;
  for (const Piece& p : unmet(killers)) {
    if (excepted && excepted(p)) continue;
    if (!p.created()) {
      out.push_back(p.describe() + ": " + p.verdict(killers));
    } else if (told.insert(p.type).second) {
      out.push_back(p.describe() + ": " + p.verdict(killers) + ", nor any other of the type the step created");
    }
  }
  return out;
}

Kinds StepOverRoutes::pieceKinds(const std::set<Harm>& killers) const {
  Kinds out;
  for (const auto& [key, p] : pieces_) {
    // Pieces without a home did not stand in the level at its start, so they have no place to be
    // named by.
    if (!p.home) continue;
    const std::string place = placeText(p.type, *p.home);
    const auto note = [&](const std::string& what) { out[std::string(PIECE) + what + ":" + place] = 1; };
    for (Effect e : kEffects)
      if (p.effects & e) note(effectName(e));
    // What the step did has been noted by now. Pieces that need no meeting, or never move, get no
    // word on how play met them.
    if (!judged(p) || p.neverMoves()) continue;
    const auto anyRun = [&](auto of) { return std::any_of(p.phases.begin(), p.phases.end(), of); };
    // The branches exclude each other, so an enemy is never noted as "opens" or "pushes", nor a
    // solid piece as "kills". One piece may still get both words of its own branch.
    if (p.threat() && p.enemy()) {
      if (p.killed) note("kills");
      if (p.nearAsKiller(killers)) note("misses");
    } else if (p.threat()) {
      if (anyRun([](const Phase& r) { return r.opened; })) note("opens");
      if (anyRun([](const Phase& r) { return r.pushed; })) note("pushes");
    } else if (p.met(killers)) {
      note("meets");
    }
  }
  return out;
}

// A piece counts once under each effect it had, so one that was both moved and removed appears in
// two kinds. A piece with three runs adds 2 to "moves-again".
Kinds StepOverRoutes::kinds() const {
  Kinds out;
  for (const auto& [key, p] : pieces_) {
    for (Effect e : kEffects)
      if (p.effects & e) ++out[kindOf(effectName(e), p)];
    if (!p.created() && p.phases.size() > 1)
      out[kindOf("moves-again", p)] += static_cast<std::int32_t>(p.phases.size() - 1);
  }
  for (const std::string& o : others_) out[o] = 1;
  return out;
}

// ---- a level ----

std::set<std::string> LevelProof::add(const RouteResult& r) {
  std::set<std::string> news;
  // Counted for each route added, whether or not it brings news, so the index kept with a harmless
  // touch is the route's place in the order of adding.
  const std::size_t index = routes_++;
  drew_ = drew_ || r.drewRandom;
  for (const auto& [message, zone] : r.seen.zones) zones_.insert(message);
  const auto meet = [&](const std::string& goal) {
    if (met_.insert(goal).second) news.insert(goal);
  };
  if (r.seen.doorStep >= 0) meet(DOOR_GOAL);
  for (const auto& [message, step] : r.seen.touched) meet(touchGoal(message));
  for (const auto& [step, record] : r.steps) {
    const std::string goal = stepGoal(step);
    if (goal.empty()) continue;
    // The entry is made even for a record without pieces. That matters to proven, which treats a
    // goal with no entry as unproven.
    if (steps_[goal].add(record)) news.insert(goal);
  }
  for (const Harmless& h : r.harmless) harmless_.emplace_back(index, h);
  for (const StandingHazard& h : r.standing) {
    // The entry is made, as false, even when the hazard was not seen, so that standing() lists
    // hazards still to be shown. Once true it stays true.
    bool& seen = standing_[hazardGoal(h.type, h.home)];
    if (h.seen && !seen) news.insert(hazardGoal(h.type, h.home));
    seen = seen || h.seen;
  }
  // A kill may meet pieces that came to where a hero was on other routes.
  for (const Harm& h : r.killers)
    if (killers_.insert(h).second) {
      meet(killedGoal(h));
      // A kill already known from another level proves its own goal here but cannot change how
      // pieces are judged. A kill new to judging_ can, so every step goal is then reported as
      // possibly nearer.
      if (judging_.insert(h).second)
        for (const auto& [goal, step] : steps_) news.insert(goal);
    }
  return news;
}

// Starts again from this level's own kills, so a second call replaces the harms of the first
// instead of adding to them. These harms enter neither met_ nor killers_: they help judge pieces
// but prove no killed goal here.
void LevelProof::killedElsewhere(const std::set<Harm>& harms) {
  judging_ = killers_;
  judging_.insert(harms.begin(), harms.end());
}

bool LevelProof::proven(const std::string& goal) const {
  if (isHazardGoal(goal)) {
    // The hazard that stands there, or within a few pixels of it.
    PiecePlace want;
    if (!readPlace(goal.substr(HAZARD.size()), want)) return false;
    return std::any_of(standing_.begin(), standing_.end(), [&](const auto& kv) {
      PiecePlace have;
      return kv.second && readPlace(kv.first.substr(HAZARD.size()), have) && have.same(want);
    });
  }
  // Touch, door and killed goals are looked up by their exact text; only hazards are matched with
  // slack.
  if (!isStepGoal(goal)) return met_.count(goal) > 0;
  const auto it = steps_.find(goal);
  if (it == steps_.end()) return false;
  // A step no sender starts is proven by what it changes (held to the baseline); a
  // sender's by its pieces met.
  if (goal.rfind("run:", 0) == 0) return !it->second.kinds().empty();
  return it->second.met(judging_);
}

std::string LevelProof::digest() const {
  std::ostringstream o;
  // Seventeen significant digits tell any two different doubles apart, so a box that shifts by the
  // smallest amount changes the digest.
  o.precision(17);
  const auto harm = [&](const std::set<Harm>& harms) {
    // The sign adds the fixtures flag, which killedGoal leaves out; without it two different harms
    // would print alike.
    for (const Harm& h : harms) o << " " << killedGoal(h) << (std::get<4>(h) ? "+" : "-");
  };
  const auto box = [&](const Box& b) { o << " (" << b.x << " " << b.y << " " << b.w << " " << b.h << ")"; };
  for (const std::string& goal : provenGoals()) o << "proven " << goal << "\n";
  for (const auto& [goal, step] : steps_) {
    o << "step " << goal << "\n";
    for (const auto& [kind, n] : step.kinds()) o << " kind " << kind << " " << n << "\n";
    for (const auto& [kind, n] : step.pieceKinds(judging_)) o << " kind " << kind << " " << n << "\n";
    for (const Piece& p : step.unmet(judging_)) o << " unmet " << p.type << "#" << p.ordinal << "\n";
    for (const auto& [key, p] : step.pieces()) {
      o << " piece " << key.first << "#" << key.second << " " << p.describe() << ": " << p.verdict(judging_) << "; "
        << nearestText(p.nearestUnmet(judging_)) << "; " << nearestText(p.nearest) << "; group " << p.group
        << (p.home ? "" : " made");
      if (p.home) box(*p.home);
      // Printed as bare digits without separators, so their order carries the meaning.
      o << " flags " << p.met(judging_) << p.neverMoves() << p.shown << p.touched << p.killed << p.near << p.setGoing
        << p.moved << p.solid << p.fellIn << p.nearAsKiller(judging_);
      harm(p.nearAs);
      o << " /";
      harm(p.metAs);
      for (std::size_t i = 0; i < p.phases.size(); ++i) {
        const Phase& r = p.phases[i];
        o << "\n  run " << r.start << " " << r.last << " " << r.cycle << " " << r.killed << r.near << r.opened
          << r.pushed << r.gone << r.inPlay << p.returns(i) << " " << nearestText(r.nearest);
        box(r.from);
        box(r.to);
      }
      o << "\n";
    }
  }
  for (const auto& [goal, seen] : standing_) o << "hazard " << goal << " " << seen << "\n";
  o << "killers";
  harm(killers_);
  o << "\njudging";
  harm(judging_);
  o << "\nsenders";
  for (const std::string& z : zones_) o << " " << z;
  o << "\n";
  for (const auto& [route, h] : harmless_) {
    o << "harmless " << h.type << " " << h.typeName << " " << h.step << " " << h.boxOnly;
    box(h.box);
    o << "\n";
  }
  o << "random " << drew_ << "\n";
  return o.str();
}

std::set<std::string> LevelProof::provenGoals() const {
  // met_ brings the killed goals along with the touches and the door.
  std::set<std::string> out = met_;
  for (const auto& [goal, seen] : standing_)
    if (seen) out.insert(goal);
  for (const auto& [goal, step] : steps_)
    if (proven(goal)) out.insert(goal);
  return out;
}

}  // namespace levelcheck
