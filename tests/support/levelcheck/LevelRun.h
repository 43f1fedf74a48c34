// A shipped level played by the hero's own controls, a step at a time, with what the
// level checker needs seen after each step: which senders a hero touched, whether the
// door was reached, whether a hero died, and what each step of the level's script
// changed (StepWatch.h). The controls are given as run left, run right
// and jump for each hero, and pressed as the names the hero's movement reads at that
// step (a level that swaps or renames them gets the keys it listens to). The level
// checker (tests/levelcheck) and its route search share it.
//
//   levelcheck::LevelRun run(96);
//   run.play(*levelcheck::parseRoute("r:120 rj:18 r:40"));
//   if (run.seen().doorStep >= 0) ...
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "support/gamekit/GameKit.h"

namespace scripts {
class TriggerZone;
}
namespace runtime {
class Object;
}

namespace levelcheck {

class StepWatch;

// The games the checker plays: seeded (1, as every test's, unless another seed is
// given), without the per-step camera record, which a long route does not need, and
// with their sounds unmixed.
inline gamekit::Options playOptions(std::uint64_t seed = 1) {
  gamekit::Options o;
  o.seed = seed;
  o.recordSteps = false;
  o.mixSound = false;
  return o;
}

using gamekit::Actor;

// The controls held for each hero: run left, run right and jump.
enum Control : std::uint8_t { LEFT = 1, RIGHT = 2, JUMP = 4 };
using Keys = std::array<std::uint8_t, 2>;  // one set per hero; the second for two-player levels

// Controls held for a number of steps.
struct Hold {
  Keys keys{0, 0};
  std::int32_t steps = 0;
};
using Route = std::vector<Hold>;

// "r:120 rj:18 -:5" (one hero) or "r/l:30" (two heroes: the first's, then the second's
// controls); l, r and j, or - for none.
std::string routeText(const Route& route, bool twoHeroes);
std::optional<Route> parseRoute(std::string_view text);
std::int32_t routeSteps(const Route& route);
// The first `steps` steps of a route.
Route routePrefix(const Route& route, std::int32_t steps);

// A box in scene pixels.
struct Box {
  double x = 0, y = 0, w = 0, h = 0;
  bool meets(const Box& o, double margin = 0) const {
    return x - margin < o.x + o.w && o.x - margin < x + w && y - margin < o.y + o.h && o.y - margin < y + h;
  }
  bool operator==(const Box&) const = default;
};
// Where some boxes lie, all of them: a box that does not meet it meets none of them.
struct Reach {
  double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
  void add(const Box& b) {
    x0 = std::min(x0, b.x);
    y0 = std::min(y0, b.y);
    x1 = std::max(x1, b.x + b.w);
    y1 = std::max(y1, b.y + b.h);
  }
  // Whether one of the boxes may meet `b` (Box::meets).
  bool mayMeet(const Box& b) const { return x0 < b.x + b.w && b.x < x1 && y0 < b.y + b.h && b.y < y1; }
};
// How far apart two boxes are (0 where they meet).
double gap(const Box& a, const Box& b);
// The box an actor covers as it is drawn (its size scaled about its centre).
Box boxOf(const Actor& a);

// The actors of the players' group: the heroes.
bool isHero(const Actor& a);
// Whether a behaviour's script has a hit flag ("_GotHit"), and whether it is on: the
// field looked up once per class, as it is asked after every game step.
struct HitFlag {
  bool has = false, on = false;
};
HitFlag hitFlagOf(const runtime::Object& script);
// The sender script of an actor, or null.
scripts::TriggerZone* zoneOf(const Actor& a);
// Every live actor of the scene, in type order then list order.
std::vector<Actor*> liveActors(gamekit::Game& game);

// The order in which the actors of each type first turned up in a run: placed ones in
// their placement order, made ones as they came. Runs that play alike up to a moment
// give an actor the same ordinal, so it tells the same piece apart in two runs.
class ActorOrdinals {
 public:
  std::int32_t of(const Actor& a) {
    const auto incarnation = std::make_pair(a.ID, a.createTime);
    auto it = ordinals_.find(incarnation);
    if (it == ordinals_.end()) it = ordinals_.emplace(incarnation, counts_[a.typeID]++).first;
    return it->second;
  }

 private:
  std::map<std::pair<std::int32_t, double>, std::int32_t> ordinals_;
  std::map<std::int32_t, std::int32_t> counts_;
};

// What a run saw.
struct Seen {
  // The step in which a hero first touched a sender of each message.
  std::map<std::string, std::int32_t> touched;
  // Each message's sender as first seen: its type and box.
  struct Zone {
    std::int32_t type = 0;
    Box box;
  };
  std::map<std::string, Zone> zones;
  std::int32_t doorStep = -1, deathStep = -1, switchStep = -1;
};

class LevelRun {
 public:
  struct Options {
    std::uint64_t seed = 1;
    // Whether the level's steps are watched (StepWatch.h); a search runs faster without.
    bool watchSteps = true;
  };
  explicit LevelRun(std::int32_t scene) : LevelRun(scene, Options{}) {}
  LevelRun(std::int32_t scene, Options options);
  ~LevelRun();
  LevelRun(const LevelRun&) = delete;
  LevelRun& operator=(const LevelRun&) = delete;

  // One step with these controls held.
  void step(const Keys& keys);
  // The holds of the route, in turn; stops early once the run is over.
  void play(const Route& route);
  // Steps with nothing held, until the run is over or `steps` have gone by.
  void idle(std::int32_t steps);

  std::int32_t scene() const { return scene_; }
  std::int32_t steps() const { return steps_; }
  // Whether a hero is hit now (its "_GotHit", or its manager's, is on): a hero of the
  // two-player levels is hit and comes back, without the game ending.
  bool heroesHit();
  // A hero died, the door was reached or the scene changed.
  bool over() const { return seen_.doorStep >= 0 || seen_.deathStep >= 0 || seen_.switchStep >= 0; }
  const Seen& seen() const { return seen_; }
  // How many heroes the controls drive (2 in the two-player levels).
  std::int32_t heroSlots() const { return static_cast<std::int32_t>(defaults_.size()); }
  // Whether the slot's hero flies: it flaps once at each press of jump, however long
  // jump is held, so it climbs by taps.
  bool flies(std::int32_t slot) const;
  // Whether the slot's hero is carried (the carrier levels): it ignores gravity and its
  // movement is off, so that each press moves what carries it a tile, and a press of
  // jump a tile up, for good.
  bool carried(std::int32_t slot);
  gamekit::Game& game() { return *game_; }
  // The live heroes, the one of each control slot first.
  std::vector<Actor*> heroes();
  // Every live actor (liveActors), looked up once a game step.
  const std::vector<Actor*>& live();
  // Each actor's ordinal in its type, kept up in every step for every live actor.
  std::int32_t ordinal(const Actor& a) { return ordinals_.of(a); }
  // What the level's steps changed so far (null when they are not watched).
  const StepWatch* watch() const { return watch_.get(); }
  // Whether the run drew a random number (the scripts' or the engine's): a run that
  // drew none plays alike under every seed. Asked once, at the end of the run.
  bool drewRandom();

 private:
  struct Names {
    std::string left, right, jump;
  };
  Names namesOf(Actor& hero) const;
  void press(const Keys& keys);
  void observe();

  std::int32_t scene_;
  Options options_;
  ActorOrdinals ordinals_;
  // Made before the game, so that the script's start is watched too.
  std::unique_ptr<StepWatch> watch_;
  std::unique_ptr<gamekit::Game> game_;
  std::int32_t steps_ = 0;
  Seen seen_;
  std::vector<Names> defaults_;
  std::vector<std::int32_t> slotTypes_;
  std::set<std::string> down_;
  std::size_t messagesRead_ = 0;
  std::size_t switchesAtStart_ = 0;
  struct ZoneState {
    std::string message;
    Box box;
    bool triggered = false;
  };
  std::map<const scripts::TriggerZone*, ZoneState> zones_;
  struct Known {
    std::int32_t id = -1;
    double createTime = -1;
    scripts::TriggerZone* zone = nullptr;
  };
  std::unordered_map<const Actor*, Known> known_;
  std::optional<bool> drew_;
  std::vector<Actor*> live_;
  std::int32_t liveStep_ = -1;
};

}  // namespace levelcheck
