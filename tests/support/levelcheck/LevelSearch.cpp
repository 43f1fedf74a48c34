#include "support/levelcheck/LevelSearch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <unordered_map>
#include <utility>
#include <vector>

#include "scripts/support/Ids.h"
#include "support/levelcheck/Routes.h"

namespace levelcheck {

namespace {

// A place runs reached: the heroes' 8-pixel cells, the senders touched on the way and
// the 2-second span it was reached in, with the shortest route found to it and where
// the first hero stood.
struct Place {
  Route route;
  std::int32_t steps = 0;
  std::int32_t chosen = 0;
  std::vector<std::string> touched;
  double x = 0, y = 0;
  // How far the heroes were from the nearest actor that would meet a piece's goal.
  double toPiece = HUGE_VAL;
};

constexpr double CELL = 8;
constexpr std::int32_t SPAN = 200;

// A flyer's jumps: `count` taps, each held `down` steps and let go `up` steps.
struct Taps {
  std::int32_t count = 0, down = 0, up = 0;
  std::int32_t steps() const { return count * (down + up); }
  bool pressed(std::int32_t i) const { return i < steps() && i % (down + up) < down; }
};

// One step's controls after the holds so far: the same as the last hold's lengthen it.
void append(std::vector<Hold>& holds, const Keys& keys) {
  if (!holds.empty() && holds.back().keys == keys) {
    ++holds.back().steps;
  } else {
    holds.push_back({keys, 1});
  }
}

class Search {
 public:
  Search(std::int32_t scene, const std::set<std::string>& goals, const SearchOptions& options)
      : scene_(scene), goals_(goals), options_(options), random_(options.seed * 1000003u + scene) {}

  SearchResult run();

 private:
  std::string placeKey(LevelRun& run) const;
  void note(LevelRun& run, const Route& route);
  // One hold played out step by step, each step added to the route and noted.
  void play(LevelRun& run, const Hold& hold, Route& route);
  void noteGoals(LevelRun& run, const Route& route);
  void notePieces(LevelRun& run, const Route& route);
  void judgeCandidates();
  bool meets(LevelRun& run, const PieceTarget& t, Actor& a);
  const Actor* nearestPiece(LevelRun& run, const Box& from, double* distance = nullptr,
                            const PieceTarget** target = nullptr);
  double toPieces(LevelRun& run);
  Place& pick();
  static double distanceTo(const Place& p, const Box& box);
  std::vector<Hold> randomHolds(std::uint8_t& move0, std::uint8_t& move1);
  std::vector<Hold> singleMoves(std::uint8_t& move0, std::uint8_t& move1);
  std::vector<Hold> chaseHolds(LevelRun& run, std::uint8_t& move0, std::uint8_t& move1);
  void explore(Place& from);
  void exploreFrom(Route route);
  bool done() const { return result_.found.size() >= goals_.size(); }

  std::int32_t scene_;
  std::set<std::string> goals_;
  SearchOptions options_;
  std::mt19937_64 random_;
  std::unordered_map<std::string, Place> places_;
  std::vector<std::string> order_;  // the places' keys in the order found, for a stable pick
  std::map<std::string, Box> targets_;
  std::int32_t slots_ = 1;
  // The slots whose hero flies (LevelRun::flies): their jumps are taps.
  std::array<bool, 2> flies_{false, false};
  // For the run now played: whether a hit was judged already (a hero is judged where it
  // is first hit), and where the actors that would meet each piece, and the heroes,
  // stood a step before.
  bool judged_ = false;
  std::vector<std::vector<Box>> before_;
  std::vector<Box> heroesBefore_;
  // Routes that seem to meet a piece's goal, to be judged once their run is over.
  std::vector<std::pair<std::string, Route>> candidates_;
  // Whether the run's chase goes for the place of its piece's path `waitAt_` and waits
  // there, rather than for the piece.
  bool waitFor_ = false;
  std::size_t waitAt_ = 0;
  void startRun() {
    judged_ = false;
    before_.clear();
    heroesBefore_.clear();
  }
  SearchResult result_;
};

std::string Search::placeKey(LevelRun& run) const {
  std::string key;
  for (Actor* h : run.heroes()) {
    const Box b = boxOf(*h);
    key += std::to_string(static_cast<int>(std::floor(b.x / CELL))) + "," +
           std::to_string(static_cast<int>(std::floor(b.y / CELL))) + ";";
  }
  for (const auto& [message, step] : run.seen().touched) key += message + ";";
  return key + std::to_string(run.steps() / SPAN);
}

// Whether the actor is the piece (or, for a created copy, one of its type).
bool Search::meets(LevelRun& run, const PieceTarget& t, Actor& a) {
  if (a.dead || a.recycled || a.destroyed) return false;
  return a.typeID == t.type && (t.anyOfType || run.ordinal(a) == t.ordinal);
}

// The actor nearest the box that would meet a goal not met yet, and how far it is.
const Actor* Search::nearestPiece(LevelRun& run, const Box& from, double* distance, const PieceTarget** target) {
  const Actor* nearest = nullptr;
  double best = HUGE_VAL;
  Place p;
  p.x = from.x + from.w / 2;
  p.y = from.y + from.h / 2;
  for (const PieceTarget& t : options_.pieces) {
    if (result_.found.count(pieceGoal(t)) || (t.afterTouch && !run.seen().touched.count(t.message))) continue;
    for (Actor* a : run.game().actorsOfType(t.type)) {
      if (!meets(run, t, *a)) continue;
      const double d = distanceTo(p, boxOf(*a));
      if (d < best) {
        best = d;
        nearest = a;
        if (target) *target = &t;
      }
    }
  }
  if (distance) *distance = best;
  return nearest;
}

// The heroes' distance to the nearest actor that would meet a goal not met yet.
// A piece whose runs not met yet are known is as near as the nearest place those runs
// take it to that the heroes are in time for (the run not begun yet); a place too late
// for them all is far from it.
double Search::toPieces(LevelRun& run) {
  constexpr double TOO_LATE = 200;
  double nearest = HUGE_VAL;
  for (Actor* h : run.heroes()) {
    const Box b = boxOf(*h);
    double d = HUGE_VAL;
    const PieceTarget* piece = nullptr;
    nearestPiece(run, b, &d, &piece);
    if (piece && !piece->path.empty()) {
      const auto touched = run.seen().touched.find(piece->message);
      const std::int32_t began = touched == run.seen().touched.end() ? 0 : touched->second;
      Place at;
      at.x = b.x + b.w / 2;
      at.y = b.y + b.h / 2;
      double toStop = d + TOO_LATE;
      for (const PieceTarget::Stop& stop : piece->path)
        if (stop.after < 0 || run.steps() <= began + stop.after) toStop = std::min(toStop, distanceTo(at, stop.at));
      d = toStop;
    }
    nearest = std::min(nearest, d);
  }
  return nearest;
}

// A piece seems met where a hero touches it (one that is no hazard also where it
// stood); an Enemies piece in the step a hero is first hit, touching it as it stood then
// or a step before (a hazard that bursts on the hero is gone by the end of the step, as
// is a hero that bursts as it dies: it is judged where it stood a step before too); a
// solid trap's piece where its body holds a hero's off away from where it stood, or a
// hero comes into that place while it is gone from there.
void Search::notePieces(LevelRun& run, const Route& route) {
  const std::vector<Actor*> heroActors = run.heroes();
  std::vector<Box> heroes;
  for (Actor* h : heroActors) heroes.push_back(boxOf(*h));
  const bool hit = run.seen().deathStep >= 0 || run.heroesHit();
  const bool judging = hit && !judged_;
  judged_ = judged_ || hit;
  std::vector<Box> hitHeroes;
  if (judging) {
    hitHeroes = heroesBefore_;
    hitHeroes.insert(hitHeroes.end(), heroes.begin(), heroes.end());
  }
  heroesBefore_ = heroes;
  before_.resize(options_.pieces.size());
  for (std::size_t i = 0; i < options_.pieces.size(); ++i) {
    const PieceTarget& t = options_.pieces[i];
    const std::string goal = pieceGoal(t);
    std::vector<Box> now;
    std::vector<Actor*> actors;
    if (result_.found.count(goal) || (t.afterTouch && !run.seen().touched.count(t.message))) continue;
    for (Actor* a : run.game().actorsOfType(t.type))
      if (meets(run, t, *a)) {
        now.push_back(boxOf(*a));
        actors.push_back(a);
      }
    auto& nearest = result_.nearest[goal];
    for (const Actor* a : actors) {
      const Box shape = t.enemy ? drawnBox(*a) : boxOf(*a);
      for (const Box& h : heroes)
        if (const double g = gap(h, shape); g < nearest.at.gap) nearest = {{g, run.steps(), h, shape}, route};
    }
    std::vector<Box> was = std::exchange(before_[i], now);
    if (t.enemy && !judging) continue;
    if (t.enemy) now.insert(now.end(), was.begin(), was.end());
    const auto meetsNow = [&](const Box& h, double margin) {
      return std::any_of(now.begin(), now.end(), [&](const Box& box) { return h.meets(box, margin); });
    };
    const auto meeting = [&](std::size_t k) {
      const Box& h = heroes[k];
      const double dx = std::min(h.x + h.w, t.box.x + t.box.w) - std::max(h.x, t.box.x);
      const double dy = std::min(h.y + h.h, t.box.y + t.box.h) - std::max(h.y, t.box.y);
      if (dx >= MEET_DEPTH && dy >= MEET_DEPTH && !meetsNow(h, 0)) return true;
      return gap(h, t.box) >= MEET_DEPTH &&
             std::any_of(actors.begin(), actors.end(), [&](const Actor* a) { return holdOff(*heroActors[k], *a); });
    };
    bool touching = false;
    if (t.solidThreat) {
      for (std::size_t k = 0; k < heroes.size() && !touching; ++k) touching = meeting(k);
    } else {
      if (!t.enemy) now.push_back(t.box);
      const std::vector<Box>& judged = t.enemy ? hitHeroes : heroes;
      touching = std::any_of(judged.begin(), judged.end(), [&](const Box& h) { return meetsNow(h, t.enemy ? 3 : 1); });
    }
    if (!touching) continue;
    candidates_.emplace_back(goal, route);
    if (t.enemy) break;
  }
}

// The routes that seemed to meet a piece, judged once their run is gone (the judge
// plays a game of its own).
void Search::judgeCandidates() {
  const auto candidates = std::move(candidates_);
  candidates_.clear();
  for (const auto& [goal, route] : candidates) {
    if (result_.found.count(goal)) continue;
    std::set<std::string> met = {goal};
    if (options_.accept) met = options_.accept(route);
    for (const std::string& g : met)
      if (result_.found.emplace(g, route).second && options_.log)
        options_.log("scene " + std::to_string(scene_) + ": " + g + " in " + std::to_string(routeSteps(route)) +
                     " steps");
    if (met.empty() && options_.log)
      options_.log("scene " + std::to_string(scene_) + ": " + goal + " not met on replay");
  }
}

void Search::noteGoals(LevelRun& run, const Route& route) {
  if (!options_.pieces.empty()) notePieces(run, route);
  // A sender a step creates in play is a goal too.
  if (options_.pieces.empty())
    for (const auto& [message, zone] : run.seen().zones) {
      targets_.try_emplace(touchGoal(message), zone.box);
      goals_.insert(touchGoal(message));
    }
  for (const auto& [message, step] : run.seen().touched)
    if (goals_.count(touchGoal(message)) && result_.found.emplace(touchGoal(message), route).second && options_.log)
      options_.log("scene " + std::to_string(scene_) + ": " + touchGoal(message) + " in " +
                   std::to_string(routeSteps(route)) + " steps");
  if (run.seen().doorStep >= 0 && goals_.count(DOOR_GOAL) && result_.found.emplace(DOOR_GOAL, route).second &&
      options_.log)
    options_.log("scene " + std::to_string(scene_) + ": door in " + std::to_string(routeSteps(route)) + " steps");
}

void Search::note(LevelRun& run, const Route& route) {
  noteGoals(run, route);
  if (run.over()) return;
  const std::string key = placeKey(run);
  auto it = places_.find(key);
  if (it == places_.end()) {
    Place p;
    p.route = route;
    p.steps = run.steps();
    for (const auto& [message, step] : run.seen().touched) p.touched.push_back(message);
    const auto heroes = run.heroes();
    if (!heroes.empty()) {
      const Box b = boxOf(*heroes.front());
      p.x = b.x + b.w / 2;
      p.y = b.y + b.h / 2;
    }
    if (!options_.pieces.empty()) p.toPiece = toPieces(run);
    places_.emplace(key, std::move(p));
    order_.push_back(key);
  } else if (run.steps() < it->second.steps) {
    it->second.route = route;
    it->second.steps = run.steps();
  }
}

double Search::distanceTo(const Place& p, const Box& box) {
  const double dx = std::max({box.x - p.x, 0.0, p.x - (box.x + box.w)});
  const double dy = std::max({box.y - p.y, 0.0, p.y - (box.y + box.h)});
  return std::hypot(dx, dy);
}

// First a set of senders touched: half the time any set alike (a door or a sender may
// want one left alone, so touching more is no progress of itself), half the time one of
// those with the most; then among the places of that set
// half the picks go for those least tried, the other half for one goal not met yet (a
// sender or the door where it was seen), the places nearest it the likelier.
Place& Search::pick() {
  std::uniform_real_distribution<double> u(0, 1);
  std::map<std::string, std::vector<std::size_t>> layers;
  for (std::size_t i = 0; i < order_.size(); ++i) {
    std::string set;
    for (const std::string& m : places_.at(order_[i]).touched) set += m + ";";
    layers[set].push_back(i);
  }
  // Half the time among the sets with the most senders touched: a sender that a step
  // creates wants those before it.
  std::size_t most = 0;
  for (const auto& [set, places] : layers) most = std::max(most, places_.at(order_[places.front()]).touched.size());
  std::vector<const std::vector<std::size_t>*> pool;
  const bool deepest = u(random_) < 0.5;
  for (const auto& [set, places] : layers)
    if (!deepest || places_.at(order_[places.front()]).touched.size() == most) pool.push_back(&places);
  const std::vector<std::size_t>& layer =
      *pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random_)];
  std::vector<const Box*> open;
  for (const auto& [goal, box] : targets_)
    if (!result_.found.count(goal)) open.push_back(&box);
  const Box* target = nullptr;
  // With pieces to meet, a third of the picks go for the places nearest one as it
  // stood then (a piece that moves is elsewhere at each moment).
  const double r = u(random_);
  const bool nearPiece = !options_.pieces.empty() && r < 0.35;
  if (!nearPiece && !open.empty() && r < 0.65)
    target = open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(random_)];
  std::vector<double> weights;
  weights.reserve(layer.size());
  for (std::size_t i : layer) {
    const Place& p = places_.at(order_[i]);
    const double near = nearPiece ? std::exp(-p.toPiece / 24) + 1e-9
                        : target  ? std::exp(-distanceTo(p, *target) / 32) + 1e-6
                                  : 1;
    weights.push_back(near / std::sqrt(1.0 + p.chosen));
  }
  std::discrete_distribution<std::size_t> choose(weights.begin(), weights.end());
  return places_.at(order_[layer[choose(random_)]]);
}

// A random stretch of play: a direction (often the last one again), maybe a jump held
// for part or all of it, for 4 to 120 steps, or, for a hero that flies, a run of taps
// that climbs it (the stretch as long as they take); now and then a long wait (for a
// platform to carry the hero, a door to come, a trap to pass).
std::vector<Hold> Search::randomHolds(std::uint8_t& move0, std::uint8_t& move1) {
  std::uniform_real_distribution<double> u(0, 1);
  const double kind = u(random_);
  if (kind < 0.08) {
    move0 = move1 = 0;
    return {Hold{{0, 0}, std::uniform_int_distribution<std::int32_t>(50, 300)(random_)}};
  }
  if (kind < 0.33) return singleMoves(move0, move1);
  const auto direction = [&](std::uint8_t& last) {
    if (u(random_) < 0.5) return last;
    const double d = u(random_);
    last = d < 0.25 ? 0 : d < 0.625 ? LEFT : RIGHT;
    return last;
  };
  static constexpr std::int32_t kLengths[] = {4, 8, 15, 30, 60, 120};
  static constexpr std::int32_t kJumps[] = {2, 5, 10, 18, 30, 1000};
  static constexpr std::int32_t kTaps[] = {1, 2, 3, 4, 6, 8, 12};
  static constexpr std::int32_t kTapDowns[] = {1, 2, 3};
  static constexpr std::int32_t kTapUps[] = {3, 5, 8, 12, 20};
  const auto pick = [&](const auto& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, std::size(from) - 1)(random_)];
  };
  std::int32_t length = pick(kLengths);
  const std::uint8_t m0 = direction(move0), m1 = slots_ > 1 ? direction(move1) : 0;
  // For each slot, how long jump is held from the start, or the taps of a flyer.
  std::array<std::int32_t, 2> held{0, 0};
  std::array<Taps, 2> taps{};
  for (std::int32_t slot = 0; slot < slots_; ++slot) {
    if (u(random_) >= 0.4) continue;
    if (flies_[static_cast<std::size_t>(slot)]) {
      taps[static_cast<std::size_t>(slot)] = {pick(kTaps), pick(kTapDowns), pick(kTapUps)};
      length = std::max(length, taps[static_cast<std::size_t>(slot)].steps());
    } else {
      held[static_cast<std::size_t>(slot)] = pick(kJumps);
    }
  }
  const auto jumping = [&](std::size_t slot, std::int32_t i) { return i < held[slot] || taps[slot].pressed(i); };
  std::vector<Hold> out;
  for (std::int32_t i = 0; i < length; ++i)
    append(out, {static_cast<std::uint8_t>(m0 | (jumping(0, i) ? JUMP : 0)),
                 static_cast<std::uint8_t>(m1 | (jumping(1, i) ? JUMP : 0))});
  return out;
}

// A player's moves: a few short presses of a direction (mostly the last one again, now
// and then a jump), each followed by a wait to see what comes; on a carrier level each
// press moves the hero a tile.
std::vector<Hold> Search::singleMoves(std::uint8_t& move0, std::uint8_t& move1) {
  std::uniform_real_distribution<double> u(0, 1);
  static constexpr std::int32_t kMoves[] = {1, 2, 3, 4, 6, 8};
  static constexpr std::int32_t kPresses[] = {1, 2, 4, 8, 15};
  static constexpr std::int32_t kWaits[] = {10, 25, 40, 60, 100, 160, 250};
  const auto pick = [&](const auto& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, std::size(from) - 1)(random_)];
  };
  const auto direction = [&](std::uint8_t& last) -> std::uint8_t {
    if (last && u(random_) < 0.6) return last;
    last = u(random_) < 0.5 ? LEFT : RIGHT;
    return last;
  };
  std::vector<Hold> out;
  for (std::int32_t n = pick(kMoves); n > 0; --n) {
    Keys keys{0, 0};
    for (std::int32_t slot = 0; slot < slots_; ++slot) {
      std::uint8_t& last = slot == 0 ? move0 : move1;
      const bool jump = u(random_) < 0.1;
      keys[static_cast<std::size_t>(slot)] = jump ? static_cast<std::uint8_t>(JUMP) : direction(last);
    }
    const std::int32_t press = pick(kPresses);
    for (std::int32_t i = 0; i < press; ++i) append(out, keys);
    for (std::int32_t i = pick(kWaits); i > 0; --i) append(out, Keys{0, 0});
  }
  return out;
}

// A short stretch that takes each hero towards the nearest actor that would meet a
// piece's goal, or, in the runs that wait for it (`waitFor_`), towards a place its runs
// take it to, jumping at one above it (and now and then at none), a flyer by a tap: a
// hazard is met by walking or flying into it, often while it moves. There, a player
// waits for what comes.
std::vector<Hold> Search::chaseHolds(LevelRun& run, std::uint8_t& move0, std::uint8_t& move1) {
  std::uniform_real_distribution<double> u(0, 1);
  const std::vector<Actor*> heroes = run.heroes();
  Keys keys{0, 0};
  std::array<bool, 2> tap{false, false};
  bool chased = false, there = true;
  for (std::size_t slot = 0; slot < heroes.size() && slot < static_cast<std::size_t>(slots_); ++slot) {
    const Box h = boxOf(*heroes[slot]);
    const PieceTarget* piece = nullptr;
    const Actor* target = nearestPiece(run, h, nullptr, &piece);
    if (!target) continue;
    chased = true;
    const Box t = waitFor_ && !piece->path.empty() ? piece->path[waitAt_ % piece->path.size()].at : boxOf(*target);
    const double dx = (t.x + t.w / 2) - (h.x + h.w / 2);
    there = there && std::abs(dx) <= h.w / 2 && h.meets(t, h.h);
    std::uint8_t k = dx > 2 ? RIGHT : dx < -2 ? LEFT : 0;
    // A carried hero's jump is a tile up for good: only for a piece above.
    if ((t.y + t.h < h.y + 2 && u(random_) < 0.7) ||
        (!run.carried(static_cast<std::int32_t>(slot)) && u(random_) < 0.15)) {
      if (flies_[slot]) tap[slot] = true;
      else k |= JUMP;
    }
    keys[slot] = k;
  }
  if (!chased) return randomHolds(move0, move1);
  if (there && waitFor_ && u(random_) < 0.7) {
    move0 = move1 = 0;
    return {Hold{{0, 0}, std::uniform_int_distribution<std::int32_t>(20, 250)(random_)}};
  }
  move0 = keys[0] & (LEFT | RIGHT);
  move1 = keys[1] & (LEFT | RIGHT);
  // A flyer's tap: two steps down, the rest let go.
  const std::int32_t length = std::uniform_int_distribution<std::int32_t>(tap[0] || tap[1] ? 6 : 2, 12)(random_);
  std::vector<Hold> out;
  for (std::int32_t i = 0; i < length; ++i)
    append(out, {static_cast<std::uint8_t>(keys[0] | (tap[0] && i < 2 ? JUMP : 0)),
                 static_cast<std::uint8_t>(keys[1] | (tap[1] && i < 2 ? JUMP : 0))});
  return out;
}

void Search::explore(Place& from) {
  ++from.chosen;
  exploreFrom(from.route);
  judgeCandidates();
}

void Search::exploreFrom(Route route) {
  LevelRun run(scene_, {.seed = options_.gameSeed, .watchSteps = false});
  startRun();
  run.play(route);
  result_.stepsPlayed += run.steps();
  if (run.over()) return;
  std::uint8_t move0 = route.empty() ? 0 : route.back().keys[0] & (LEFT | RIGHT);
  std::uint8_t move1 = route.empty() ? 0 : route.back().keys[1] & (LEFT | RIGHT);
  const std::int32_t start = run.steps();
  // With pieces to meet, half the runs go for the nearest one, mostly.
  std::uniform_real_distribution<double> u(0, 1);
  const bool chase = !options_.pieces.empty() && u(random_) < 0.5;
  // Half the chases go for where the pieces go, and wait there.
  waitFor_ = chase && u(random_) < 0.5;
  waitAt_ = std::uniform_int_distribution<std::size_t>(0, 63)(random_);
  while (!run.over() && run.steps() - start < options_.explore && run.steps() < options_.horizon && !done() &&
         candidates_.empty()) {
    const std::vector<Hold> holds =
        chase && u(random_) < 0.8 ? chaseHolds(run, move0, move1) : randomHolds(move0, move1);
    for (const Hold& h : holds) play(run, h, route);
  }
}

void Search::play(LevelRun& run, const Hold& hold, Route& route) {
  for (std::int32_t i = 0; i < hold.steps && !run.over(); ++i) {
    run.step(hold.keys);
    ++result_.stepsPlayed;
    append(route, hold.keys);
    note(run, route);
  }
}

SearchResult Search::run() {
  for (const PieceTarget& t : options_.pieces) {
    goals_.insert(pieceGoal(t));
    targets_.emplace(pieceGoal(t), t.box);
  }
  {
    LevelRun run(scene_, {.seed = options_.gameSeed, .watchSteps = false});
    slots_ = run.heroSlots();
    for (std::int32_t slot = 0; slot < slots_ && slot < 2; ++slot)
      flies_[static_cast<std::size_t>(slot)] = run.flies(slot);
    result_.twoHeroes = slots_ > 1;
    for (Actor* a : liveActors(run.game()))
      if (a->typeID == scripts::EXIT_DOOR || a->typeID == scripts::DOOR_TO_PART_2 ||
          a->typeID == scripts::DOOR_TO_PART_3)
        targets_.try_emplace(DOOR_GOAL, boxOf(*a));
    note(run, {});
  }
  for (const Route& seed : options_.seeds) {
    {
      LevelRun run(scene_, {.seed = options_.gameSeed, .watchSteps = false});
      startRun();
      Route route;
      for (const Hold& h : seed) play(run, h, route);
    }
    judgeCandidates();
  }
  std::int64_t rounds = 0;
  const auto tell = [&] {
    options_.log("scene " + std::to_string(scene_) + ": " + std::to_string(rounds) + " runs, " +
                 std::to_string(places_.size()) + " places, " + std::to_string(result_.found.size()) + "/" +
                 std::to_string(goals_.size()) + " goals, " + std::to_string(result_.stepsPlayed) + " steps");
  };
  while (!done() && result_.stepsPlayed < options_.budget && !places_.empty()) {
    explore(pick());
    if (options_.log && ++rounds % 200 == 0) tell();
  }
  if (options_.log && rounds % 200 != 0) tell();
  result_.places = places_.size();
  for (const auto& [goal, route] : result_.found) result_.nearest.erase(goal);
  // For each message, the routes of the places reached latest after it was sent.
  std::map<std::string, std::vector<const Place*>> after;
  for (const std::string& key : order_)
    for (const std::string& m : places_.at(key).touched) after[m].push_back(&places_.at(key));
  for (auto& [m, list] : after) {
    std::stable_sort(list.begin(), list.end(), [](const Place* a, const Place* b) { return a->steps > b->steps; });
    for (std::size_t i = 0; i < list.size() && i < 6; ++i) result_.after[m].push_back(list[i]->route);
  }
  return result_;
}

}  // namespace

std::string pieceGoal(const PieceTarget& t) {
  return "meet:" + t.message + ":" + std::to_string(t.type) + "#" + std::to_string(t.ordinal) + "@" +
         std::to_string(static_cast<int>(t.box.x)) + "," + std::to_string(static_cast<int>(t.box.y));
}

SearchResult searchLevel(std::int32_t scene, const std::set<std::string>& goals, const SearchOptions& options) {
  return Search(scene, goals, options).run();
}

}  // namespace levelcheck
