// What each step of a level's script changes, seen as it runs: every stretch of the
// level script's own code (its start, a message it answers, a task or a listener it
// made) is watched from its first line to its return, and the actors it changed are
// that step's pieces. A task or a listener belongs to the step whose code made it, so
// a glide's every nudge is its trigger's; what the script made at its start belongs to
// the steps "load" (its timed tasks too), "every" (its repeating tasks) and "update"
// (its per-frame listeners); a stretch that nothing names (a key or collision listener)
// is "listen". Each piece is then followed: whether a player sees it (Sight.h) or it
// comes to where a hero is, for a piece of the Enemies group whether a hero dies
// touching it while some of its picture shows or its picture, showing, comes near one,
// and for each run the step sets it going whether it meets a hero in that run (Phase),
// whether it moves at all, each move the step sets it on to its length (Move), and how
// near the heroes come to it. A hero that touches an Enemies actor and lives is noted
// too, and so is each hazard as the level stands: whether it shows where a hero may
// meet it (StandingHazard). What it works out of an actor after a game step it works
// out once, however often it is asked (Look).
//
// One watch at a time, made before its game (so that the script's start is seen) and
// attached once the game stands.
#pragma once

#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "support/gamekit/GameKit.h"
#include "support/levelcheck/LevelRun.h"
#include "support/levelcheck/Sight.h"

namespace runtime {
class ClassInfo;
class Object;
}
namespace box2D::dynamics {
class B2Fixture;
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
// has fixtures whose collision group meets the heroes' (HeroTouch). Two actors alike
// in all of it hit a hero alike, whatever their size or place.
using Harm = std::tuple<std::int32_t, std::int32_t, bool, std::int32_t, bool>;
// Whether an actor's fixtures are in a collision group that meets the heroes' bodies:
// one whose fixtures meet none passes through the heroes, whatever it looks like. Asked
// of the world's contact filter with the fixtures of the heroes that live now, and kept
// by the fixture's and its body's groups for the moments no hero lives.
class HeroTouch {
 public:
  // The heroes that live now; their fixtures serve until the next call.
  void heroesAre(const std::vector<Actor*>& heroes);
  bool touches(const Actor& a);
  Harm harmOf(const Actor& a);

 private:
  std::vector<const box2D::dynamics::B2Fixture*> heroes_;
  std::map<std::pair<std::int32_t, std::int32_t>, bool> known_;
};
// Whether the actor's body has a fixture: one without any (its fixtures taken away)
// touches nothing, whatever it looks like.
bool hasFixtures(const Actor& a);
// The part of the actor's box (boxOf) its picture covers now: the rows and columns of
// its frame that hold a pixel one can see (an empty box for a picture without any; the
// whole box for an actor drawn without one).
Box drawnBox(const Actor& a);
// Whether the actor is drawn on the view but wholly hidden by the tiles drawn in front
// of it: not a pixel of its picture shows past them (what else is drawn over it, and its
// alpha, aside: Sight.h tells what a player sees of it).
bool hiddenBehindTiles(const Actor& a);

// How near the heroes that play on came to a piece: the gap between a hero's box and
// the piece's, in which game step, and where both stood then.
struct Nearest {
  double gap = HUGE_VAL;
  std::int32_t step = 0;
  Box hero, piece;
  void note(double g, std::int32_t at, const Box& h, const Box& p) {
    if (g < gap) *this = {g, at, h, p};
  }
  void take(const Nearest& o) {
    if (o.gap < gap) *this = o;
  }
};
// Whether the two actors' bodies hold each other off now: fixtures of each, neither a
// sensor, touch.
bool holdOff(const Actor& a, const Actor& b);

// A run of a piece the step set going (a piece the step's code moves again a while
// after it last moved it starts another, whatever moved the piece in between), and
// whether the piece threatened a hero in the run's time (from its start until the step
// sets the piece going again): a hero died touching it while some of its picture
// showed; it came to where a hero was within NEAR_STEPS of it, while it was in the
// scene with fixtures that meet the heroes' and its picture showed (a hazard that just
// misses the hero: a hero that comes to where a hazard was is one it left behind); or a
// hero's body met it where it was not before: the hero fell or stepped into the place
// the piece left (it opened), or the piece pushed it or stood in its way at least
// MEET_DEPTH px from where it started (it pushed). A piece the step creates has one
// run, from where it was made. How near the heroes came to it in the run is noted too.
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
  bool killed = false, near = false;
  bool opened = false, pushed = false;  // a hero came into the place it left; it pushed or stopped a hero
  bool gone = false;    // wholly outside the scene at every move of the run
  bool inPlay = false;  // where it stood as the run began, a hero's body came on the route
  Nearest nearest;
  bool met() const { return opened || pushed; }
};
// The words of the verdict on a piece that neverMoves() ("set moving, but it never moves
// in play"), which an exception of such a piece must say, and no other.
inline constexpr const char* NEVER_MOVES = "never moves";

// A move the step's code sets a piece on: the moves of the piece one way, along x or y,
// by one stretch of the step's code and the tasks it made (a glide's nudges); how far
// they take it together (`length`), and how far it had gone that way from where the move
// began as each of them ended (`reach`). A move that something cuts short as it goes (a
// second move that undoes it, play that holds the piece back) did not happen.
struct Move {
  enum Way : std::uint8_t { RIGHT, LEFT, DOWN, UP };
  std::int32_t start = 0, last = 0;  // the game steps of its first and last moves by the code
  std::int64_t maker = 0;            // the stretch of the level's code that made it
  Way way = RIGHT;
  Box from;
  double length = 0, reach = 0;
  bool done() const;
  // "its move of 32 px left from step 412 (it went 1 px that way in play)".
  std::string describe() const;
};
// How far short of its length a move may come in play and still be done: the code's
// moves are of whole pixels from where the piece is.
inline constexpr double MOVE_SLACK = 1;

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
  // Where it stood as the level began (its box once the scene stood), for one that was
  // there then: the piece as the record names it.
  std::optional<Box> home;
  bool shown = false;    // seen by a player (Sight.h)
  bool touched = false;  // where a hero was
  bool killed = false;   // a hero died touching it while some of its picture showed
  // A hero died touching it while none of its picture showed: a kill nobody sees.
  bool killedUnseen = false;
  bool near = false;     // it came to where a hero was (Phase)
  // Whether the step set it going (a run, or made with a speed or a glide), and whether
  // it ever moved once it had.
  bool setGoing = false, moved = false;
  // How near the heroes came to it since the step first changed it.
  Nearest nearest;
  // Whether it had a body the heroes collide with as its first run began (as it was
  // made, for one the step creates).
  bool solid = false;
  // For a piece the step reshaped: whether a hero came into the place it had as the
  // step first changed it, since (a floor that shrinks away under a hero).
  bool fellIn = false;
  std::vector<Phase> phases;
  std::int32_t run = -1;  // the run going on (its index in phases)
  // The moves the step's code set it on, in the order they began.
  std::vector<Move> moves;
  // The first of them play cut short, or null: a verdict of its own, never met.
  const Move* cutShort() const;
  // What it was, in the Enemies group, when it came near a hero, and when it was shown
  // or where a hero was.
  std::set<Harm> nearAs, metAs;
  // Whether the run is a return or a leaving (Phase).
  bool returns(std::size_t run) const;
  bool enemy() const;
  // Whether the step made it (a copy of its type, as a spawner makes them).
  bool created() const { return (effects & CREATES) != 0; }
  bool seen() const { return shown || touched || killed; }
  // Whether it came near a hero as an actor like one that killed a hero (`killers`).
  bool nearAsKiller(const std::set<Harm>& killers) const;
  // How near the heroes came to it where it is not met: in the runs that do not meet
  // (their returns aside), or, for one the step does not set going, since the step
  // first changed it.
  Nearest nearestUnmet(const std::set<Harm>& killers) const;
  // Set moving by the step, it never moved in play: the engine keeps its body switched
  // off, or nothing lets it go. A verdict of its own, never met.
  bool neverMoves() const { return setGoing && !moved; }
  // Whether each move the step set it on happened in play, to its length.
  bool movesAsSet() const { return !neverMoves() && !cutShort(); }
  // Whether it is judged by the threat it poses: a piece of the Enemies group the step
  // sets going or creates (met, in each of its runs, where a hero dies touching it, or
  // where it came near a hero as an actor like one that a hero died touching,
  // `killers`), and a solid piece the step moves or creates (met where, in each of its
  // runs, it meets a hero's body: Phase). Any other is met where it is shown or where a
  // hero was, a hazard (one the step only shows, hides or reshapes) as an actor like
  // one that a hero died touching.
  bool threat() const;
  // Met as threat() says; never one that neverMoves() or whose move play cut short.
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

// A hazard as the level stands: an Enemies actor there once the scene stood, where it
// stood then, and whether it was seen where a hero may meet it: some of its picture on
// the view, seen by a player, while it was of the Enemies group with fixtures that
// meet the heroes'.
struct StandingHazard {
  std::int32_t type = 0;
  std::string typeName;
  Box home;
  bool seen = false;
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
  // The Enemies actors a hero died touching while some of their picture showed, as what
  // they were then.
  const std::set<Harm>& killers() const { return killers_; }
  const std::vector<StandingHazard>& standing() const { return standing_; }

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
    double angle = 0;
    // The last game step in which the level's code moved it: a move that is not play's
    // but for the pieces of that code's step (movedByCode).
    std::int32_t codeMoved = -1;
    // For a piece of the Enemies group: for how many of the last NEAR_STEPS game steps
    // it was in the scene with fixtures that meet the heroes'.
    std::size_t threatening = 0;
  };
  // What the game step shows of the heroes: every hero's box, those of the heroes that
  // play on (not hit), their bodies' contacts, and where the heroes that played on stood
  // in the last NEAR_STEPS game steps.
  struct StepScene {
    const std::vector<Box>* heroes;
    const std::vector<Box>* playing;
    const std::vector<HeroContact>* contacts;
    const std::deque<std::vector<Box>>* trail;
    // Where those boxes of the last NEAR_STEPS game steps lie, worked out once it is asked.
    mutable std::optional<Reach> reach;
    const Reach& heroesReach() const {
      if (!reach) {
        reach.emplace();
        for (const std::vector<Box>& then : *trail)
          for (const Box& h : then) reach->add(h);
      }
      return *reach;
    }
  };

  // What the watch works out of an actor at a moment (after a game step, or as a stretch
  // of the level's code ends), once however often it is asked: its box, its picture's
  // box, what it is as it meets a hero, and how much of its picture a player sees
  // (looked at as far as was asked: `shownUpTo`).
  struct Look {
    std::uint64_t moment = 0;
    Box box;
    std::optional<Box> drawn;
    std::optional<Harm> harm;
    double shown = 0, shownUpTo = -1;
  };
  Look& look(const Actor& a);
  const Box& drawnNow(const Actor& a);
  const Harm& harmNow(const Actor& a);
  // Whether at least `area` px² of the actor's picture shows (Sight.h).
  bool shows(const Actor& a, double area);
  // Whether the actor is alive and is still the one it was.
  static bool stillIs(const Actor& a, const Incarnation& who);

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
  void movedByCode(const std::string& step, Actor& actor, const Box& from, const Box& to);
  void opened(Phase& run, const Piece& p, const Box& now);
  void resolvePending();
  void onHit();
  bool heroHit(const std::vector<Actor*>& heroes, std::unordered_set<const Actor*>& dying);
  bool cameNear(Followed& f, const Actor& a, const Box& box, const Harm& harm, const StepScene& now);
  void followStanding();
  void noteStanding();
  std::optional<Box> homeOf(const Actor& a) const;
  std::vector<Piece*>& follow(Actor& actor, const Incarnation& who);
  void followPieces(Actor& a, Followed& f, const StepScene& now);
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
  // The stretches of the level's code as they open, the one open now, and the one whose
  // moves it makes (the stretch that made the task it runs).
  std::int64_t stretches_ = 0, stretch_ = 0, maker_ = 0;
  std::unordered_map<std::string, std::pair<std::int64_t, bool>> cycleKeys_;
  std::string windowStep_;
  std::unique_ptr<Snapshot> before_, spare_;
  // By address, with a weak hold that tells a freed one from a new one at its address.
  std::unordered_map<const void*, std::weak_ptr<zorbyne::behavior::TimedTask>> tasksSeen_;
  std::unordered_map<const void*, std::weak_ptr<const runtime::Function>> listenersSeen_;
  bool seeTask(const std::shared_ptr<zorbyne::behavior::TimedTask>& task);
  bool seeListener(const runtime::Dynamic& listener);
  std::unordered_map<const void*, std::string> listenerSteps_;
  struct ListenerEnds {
    std::size_t count = 0;
    const void *front = nullptr, *back = nullptr;
    bool operator==(const ListenerEnds&) const = default;
  };
  ListenerEnds listenerEnds_;
  bool listenersSeenAsTheyAre(const std::vector<runtime::Dynamic>& listeners);
  std::unordered_map<const runtime::ClassInfo*, bool> levelClasses_;
  std::map<std::string, StepRecord> records_;
  std::unordered_map<const Actor*, Followed> followed_;
  // Changes seen before the actors had ordinals (the script's start).
  struct Pending {
    std::string step;
    Actor* actor;
    Incarnation who;
    std::uint8_t effects;
    Box box;
    bool seen, starts;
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
  // The Enemies actors whose fixtures touched a hero, each with the last game step it
  // did, and did while some of its picture showed: a hit is theirs within DEATH_DELAY
  // steps, one nobody saw where it did not show.
  struct Touching {
    Incarnation who;
    std::int32_t shown = 0, touched = 0;  // the last game step it touched one, and showing
  };
  std::unordered_map<const Actor*, Touching> touching_;
  std::vector<Harmless> harmless_;
  // The boxes of the heroes that play on (not hit) in the last NEAR_STEPS game steps,
  // and where all they had so far lie.
  std::deque<std::vector<Box>> heroTrail_;
  Reach heroesEver_{};
  HeroTouch heroTouch_;
  std::vector<Actor*> liveNow_;
  // Each actor's box as the scene stood, by who it is.
  std::map<std::pair<std::int32_t, double>, Box> homes_;
  std::vector<StandingHazard> standing_;
  std::vector<std::pair<Actor*, Incarnation>> standingActors_;
  std::set<Harm> killers_;
  std::unordered_map<const void*, bool> gotHit_;
  Sight sight_;
  std::uint64_t moment_ = 1;
  std::unordered_map<const Actor*, Look> looks_;
  std::vector<Box> pressing_;
  std::vector<double> gaps_;
  // The live actors as a stretch of the level's code ends, until the heroes among them
  // are told to the heroes' touch.
  const std::vector<Actor*>* closingLive_ = nullptr;
  zorbyne::behavior::BehaviorManager::Observer chained_;
};

}  // namespace levelcheck
