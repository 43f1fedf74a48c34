// What each step of a level's script changes, seen as it runs: every stretch of the
// level script's own code (its start, a message it answers, a task or a listener it
// made) is watched from its first line to its return, and the actors it changed are
// that step's pieces. A task or a listener belongs to the step whose code made it, so
// a glide's every nudge is its trigger's; what the script made at its start belongs to
// the steps "load" (its timed tasks too), "every" (its repeating tasks) and "update"
// (its per-frame listeners); a stretch that nothing names (a key or collision listener)
// is "listen". Each piece is then followed: whether it comes onto the view in front of
// the tiles or to where a hero is, for a piece of the Enemies group whether a hero
// dies touching it or it comes near one, and for each run the step sets it going
// whether it meets a hero in that run (Phase). A hero that touches an Enemies actor
// and lives is noted too.
//
// One watch at a time, made before its game (so that the script's start is seen) and
// attached once the game stands.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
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
// raise events or not), group, whether it collides, its physics and whether its body
// has fixtures to touch with. Two actors alike in all of it hit a hero alike, whatever
// their size or place.
using Harm = std::tuple<std::int32_t, std::int32_t, bool, std::int32_t, bool>;
Harm harmOf(const Actor& a);
// Whether the actor's body has a fixture: one without any (its fixtures taken away)
// touches nothing, whatever it looks like.
bool hasFixtures(const Actor& a);
// Whether the two actors' bodies hold each other off now: fixtures of each, neither a
// sensor, touch.
bool holdOff(const Actor& a, const Actor& b);

// A run of a piece the step set going (a piece the step's code moves again a while
// after it last moved it starts another, whatever moved the piece in between), and
// whether the piece threatened a hero in the run's time (from its start until the step
// sets the piece going again): a hero died touching it; it came to where a hero was, or
// a hero to where it was, within NEAR_STEPS of each other, while it was in the scene
// with its fixtures (a hazard that just misses the hero); or a hero's body met it where
// it was not before: the hero fell or stepped into the place the piece left, or the
// piece pushed it or stood in its way at least MEET_DEPTH px from where it started. A
// piece the step creates has one run, from where it was made.
// Code that runs again (a repeating task, a per-frame listener, a message sent again)
// plays the runs it set going the first time again: they are the same runs. A run that
// takes the piece back to where an earlier run of it began is its return, and one that
// keeps it out of the scene from its first move on its leaving, where it takes it out
// from where the heroes play (where a hero's body came on the route) or an earlier run
// of it was in the scene: neither needs to meet a hero. A solid piece the step reshaped
// before it left opened its place as it shrank: that run is no leaving, and is met
// where a hero comes into the place it had.
struct Phase {
  std::int32_t start = 0, last = 0;  // the game steps it began in and the step's code last moved it in
  Box from, to;                      // where the piece stood as the run began, and where it went
  std::int64_t cycle = 0;            // the code that runs again which set it going, if any
  bool killed = false, near = false, met = false;
  bool gone = false;    // wholly outside the scene at every move of the run
  bool inPlay = false;  // where it stood as the run began, a hero's body came on the route
};
// Game steps after the step's code last moved a piece after which a move of the step's
// starts another run of it (a second), how deep a hero's body must meet a solid piece,
// and how close in time a hazard and a hero must come to the same place to meet (half a
// second).
inline constexpr std::int32_t REST_STEPS = 100;
inline constexpr double MEET_DEPTH = 4;
inline constexpr std::size_t NEAR_STEPS = 50;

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
  bool near = false;     // it came to where a hero was, or a hero to where it was (Phase)
  // Whether it had a body the heroes collide with as its first run began (as it was
  // made, for one the step creates).
  bool solid = false;
  // For a piece the step reshaped: whether a hero came into the place it had as the
  // step first changed it, since (a floor that shrinks away under a hero).
  bool fellIn = false;
  std::vector<Phase> phases;
  std::int32_t run = -1;  // the run going on (its index in phases)
  // What it was, in the Enemies group, when it came near a hero, and when it was shown
  // or where a hero was.
  std::set<Harm> nearAs, metAs;
  // Whether the run is a return or a leaving (Phase).
  bool returns(std::size_t run) const;
  bool enemy() const;
  // Whether the step made it (a copy of its type, as a spawner makes them).
  bool created() const { return (effects & CREATES) != 0; }
  bool seen() const { return shown || touched || killed; }
  // Whether it is judged by the threat it poses: a piece of the Enemies group the step
  // sets going or creates (met, in each of its runs, where a hero dies touching it, or
  // where it came near a hero as an actor like one that a hero died touching,
  // `killers`), and a solid piece the step moves or creates (met where, in each of its
  // runs, it meets a hero's body: Phase). Any other is met where it is shown or where a
  // hero was, a hazard (one the step only shows, hides or reshapes) as an actor like
  // one that a hero died touching.
  bool threat() const;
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

// A hero touched an Enemies actor, with its body or, for one drawn that has nothing to
// touch with (`boxOnly`), its box meeting the actor's, and lived on.
struct Harmless {
  std::int32_t type = 0, step = 0;
  std::string typeName;
  Box box;
  bool boxOnly = false;
};

// For the checker's own tests: a change to the tasks the level's code makes, as it
// makes them (StepWatch does it): the task's delay scaled, or the task left doing
// nothing. The edit is asked of each task with the step it belongs to, whether a task
// of the step made it (rather than the step's own first code), its place among the
// tasks that stretch made (from 0) and its delay in ms.
struct TaskEdit {
  double delayTimes = 1;
  bool drop = false;
};
using TaskEditor =
    std::function<TaskEdit(const std::string& step, bool byTask, std::int32_t index, std::int32_t delay)>;
// While it lives, every watch edits the level's tasks so.
class EditedTasks {
 public:
  explicit EditedTasks(TaskEditor editor);
  ~EditedTasks();
  EditedTasks(const EditedTasks&) = delete;
  EditedTasks& operator=(const EditedTasks&) = delete;
};

// An actor's fixture touching a hero's (StepWatch.cpp).
struct HeroContact;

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
  // The code now running, for the runs it sets going: the code that runs again which
  // it belongs to, and whether this is a second or later time.
  struct Origin {
    std::int64_t cycle = 0;
    bool again = false;
  };
  Origin cycleOf(const std::string& key);
  Origin stretchOrigin();
  struct Followed {
    Incarnation who;
    // The pieces it is, in records_ (which keeps them where they are).
    std::vector<Piece*> pieces;
    Box last;  // where it was after the last game step
    // Where it was in the last NEAR_STEPS game steps, for a piece of the Enemies group;
    // how many of them, the latest back, it stood where it stood the step before; and
    // where they all lie (or more: it is made tight again as the trail is looked at).
    std::deque<Box> trail;
    std::size_t still = 0;
    Reach reach{};
  };

  static void onRunning(const runtime::Object* object, bool starting);
  bool isLevelScript(const runtime::Object* object);
  void open(const std::string& step);
  void close();
  void markForeign();
  void adoptMade(const std::string& step);
  std::string listenerStep();
  const void* dispatching() const;
  void wrapTask(const std::shared_ptr<zorbyne::behavior::TimedTask>& task, const std::string& step);
  void record(const std::string& step, Actor& actor, std::uint8_t effects, const State* before, bool starts);
  void startRun(Piece& p, const State* before, bool starts, const Box& now);
  void opened(Phase& run, const Piece& p, const Box& now);
  void resolvePending();
  void onHit();
  bool heroHit(const std::vector<Actor*>& heroes, std::unordered_set<const Actor*>& dying);
  bool cameNear(Followed& f, const Actor& a, const Box& box, const Harm& harm, const Reach& heroesReach,
                const std::vector<Box>& playing) const;
  void noteTouches(std::int32_t step, const std::vector<HeroContact>& contacts, const std::vector<Box>& playing,
                   const std::vector<Actor*>& live, const std::unordered_set<const Actor*>& dying);

  std::int32_t scene_;
  std::string levelClass_;
  const runtime::Object* level_ = nullptr;
  gamekit::Game* game_ = nullptr;
  ActorOrdinals* ordinals_ = nullptr;
  bool detached_ = false;
  std::int32_t depth_ = 0;
  std::int32_t stepNow_ = 0;
  std::string pendingMessage_;
  Origin origin_;
  bool inTask_ = false;
  std::int64_t cycles_ = 0;
  std::unordered_map<std::string, std::pair<std::int64_t, bool>> cycleKeys_;
  std::string windowStep_;
  std::unique_ptr<Snapshot> before_, spare_;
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
  // The Enemies actors a hero touches and lives on, each from the game step it began,
  // and whether only by its box.
  struct Touch {
    Incarnation who;
    std::int32_t step = 0;
    bool boxOnly = false;
  };
  std::unordered_map<const Actor*, Touch> contacts_;
  // The Enemies actors whose fixtures touched a hero, each in the last game step it
  // did: a hit is theirs within DEATH_DELAY steps.
  std::unordered_map<const Actor*, std::pair<Incarnation, std::int32_t>> touching_;
  std::vector<Harmless> harmless_;
  // The boxes of the heroes that play on (not hit) in the last NEAR_STEPS game steps,
  // and where all they had so far lie.
  std::deque<std::vector<Box>> heroTrail_;
  Reach heroesEver_{};
  std::set<Harm> killers_;
  std::unordered_map<const void*, bool> gotHit_;
  zorbyne::behavior::BehaviorManager::Observer chained_;
};

}  // namespace levelcheck
