// What each step of a level's script changes, seen as it runs: every stretch of the
// level script's own code (its start, a message it answers, a task or a listener it
// made) is watched from its first line to its return, and the actors it changed are
// that step's pieces. A task or a listener belongs to the step whose code made it, so
// a glide's every nudge is its trigger's; what the script made at its start belongs to
// the steps "load" (its timed tasks too), "every" (its repeating tasks) and "update"
// (its per-frame listeners); a stretch that nothing names (a key or collision listener)
// is "listen". Each piece is then followed: whether it comes onto the view in front of
// the tiles or to where a hero is, and, for a piece of the Enemies group, whether a
// hero dies touching it. A hero that touches an Enemies actor and lives is noted too.
//
// One watch at a time, made before its game (so that the script's start is seen) and
// attached once the game stands.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "GameKit.h"
#include "levelcheck/LevelRun.h"

namespace runtime {
class Object;
}

namespace levelcheck {

// What a step did to a piece.
enum Effect : std::uint8_t { MOVES = 1, SHOWS = 2, HIDES = 4, CREATES = 8, REMOVES = 16, RESHAPES = 32 };
inline constexpr Effect kEffects[] = {MOVES, SHOWS, HIDES, CREATES, REMOVES, RESHAPES};
// "moves", "shows", "hides", "creates", "removes", "reshapes" (its size, shape, body or group).
const char* effectName(Effect e);

// A piece by its type and its ordinal in the type (LevelRun.h).
using PieceKey = std::pair<std::int32_t, std::int32_t>;

// What decides whether an actor hits a hero it touches: its type (whose collisions
// raise events or not), group, whether it collides and its physics. Two actors alike in
// all of it hit a hero alike, whatever their size or place.
using Harm = std::tuple<std::int32_t, std::int32_t, bool, std::int32_t>;
Harm harmOf(const Actor& a);

struct Piece {
  std::int32_t type = 0, ordinal = 0, group = 0;
  std::string typeName;
  std::uint8_t effects = 0;
  // Where it stood when the step first changed it, and in which game step.
  Box box;
  std::int32_t step = 0;
  bool shown = false;    // on the view in front of the tiles
  bool touched = false;  // where a hero was
  bool killed = false;   // a hero died touching it
  // What it was when it was shown or where a hero was, in the Enemies group.
  std::set<Harm> metAs;
  bool enemy() const;
  bool seen() const { return shown || touched || killed; }
  // A piece of the Enemies group is met when a hero dies touching it, or when it is
  // met as an actor like one that a hero died touching (`killers`); any other when it
  // is shown or where a hero was.
  bool met(const std::set<Harm>& killers) const;
  std::string describe() const;
  std::string verdict(const std::set<Harm>& killers) const;
};

// What one step did in a run: its pieces, and what else it changed ("hero": a hero's
// place, body or movement; "shake": the screen; "gravity").
struct StepRecord {
  std::int32_t firstStep = -1;
  std::map<PieceKey, Piece> pieces;
  std::set<std::string> others;
};

// A hero touched an Enemies actor and lived on.
struct Harmless {
  std::int32_t type = 0, step = 0;
  std::string typeName;
  Box box;
};

class StepWatch {
 public:
  explicit StepWatch(std::int32_t scene);
  ~StepWatch();
  StepWatch(const StepWatch&) = delete;
  StepWatch& operator=(const StepWatch&) = delete;

  // Once the game stands and every actor has its ordinal.
  void attach(gamekit::Game& game, ActorOrdinals& ordinals);
  // Stops watching (before the game goes).
  void detach();
  // After each game step: the pieces followed, the heroes' touches of Enemies actors.
  void afterStep(std::int32_t step, bool over);

  const std::map<std::string, StepRecord>& records() const { return records_; }
  const std::vector<Harmless>& harmless() const { return harmless_; }
  // The Enemies actors a hero died touching, as what they were then.
  const std::set<Harm>& killers() const { return killers_; }

 private:
  struct State;
  struct Snapshot;
  struct Incarnation {
    std::int32_t id = 0;
    double createTime = 0;
    bool operator==(const Incarnation&) const = default;
  };
  struct Followed {
    Incarnation who;
    std::vector<std::pair<std::string, PieceKey>> pieces;
  };

  static void onRunning(const runtime::Object* object, bool starting);
  bool isLevelScript(const runtime::Object* object);
  void open(const std::string& step);
  void close();
  void markForeign();
  void adoptMade(const std::string& step);
  std::string listenerStep();
  void wrapTask(const std::shared_ptr<zorbyne::behavior::TimedTask>& task, const std::string& step);
  void record(const std::string& step, Actor& actor, std::uint8_t effects, const State* before);
  void resolvePending();
  void onHit();
  bool heroHit(const std::vector<Actor*>& heroes, std::unordered_set<const Actor*>& dying);

  std::int32_t scene_;
  std::string levelClass_;
  const runtime::Object* level_ = nullptr;
  gamekit::Game* game_ = nullptr;
  ActorOrdinals* ordinals_ = nullptr;
  bool detached_ = false;
  std::int32_t depth_ = 0;
  std::int32_t stepNow_ = 0;
  std::string pendingMessage_;
  std::string windowStep_;
  std::unique_ptr<Snapshot> before_;
  // By address, with a weak hold that tells a freed one from a new one at its address.
  std::unordered_map<const void*, std::weak_ptr<zorbyne::behavior::TimedTask>> tasksSeen_;
  std::unordered_map<const void*, std::weak_ptr<const runtime::Function>> listenersSeen_;
  bool seeTask(const std::shared_ptr<zorbyne::behavior::TimedTask>& task);
  bool seeListener(const runtime::Dynamic& listener);
  std::unordered_map<const void*, std::string> listenerSteps_;
  std::map<std::string, StepRecord> records_;
  std::unordered_map<const Actor*, Followed> followed_;
  // Changes seen before the actors had ordinals (the script's start).
  struct Pending {
    std::string step;
    Actor* actor;
    Incarnation who;
    std::uint8_t effects;
    Box box;
    bool seen;
  };
  std::vector<Pending> pending_;
  std::unordered_map<const Actor*, std::pair<Incarnation, std::int32_t>> contacts_;
  std::vector<Harmless> harmless_;
  std::set<Harm> killers_;
  std::unordered_map<const void*, bool> gotHit_;
  zorbyne::behavior::BehaviorManager::Observer chained_;
};

}  // namespace levelcheck
