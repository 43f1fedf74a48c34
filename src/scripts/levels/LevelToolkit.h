// The idioms the level scene scripts share, used by name in every level. One toolkit
// for every level range; where the ranges differ it offers each form and says which
// levels take it.
//
//   void SceneEvents_36::init() {
//     findHero(_Hero);                                         // hero lookup
//     for (Actor& a : liveActorsOfType(600))                   // each live actor of type T
//       if (a.getX() == 96) _Fake1 = a;                        // position key: rounded, exact
//     addListener(engineEvents().whenUpdated, handler("_event_Updating"));  // update handler
//   }
//   void SceneEvents_36::_customEvent_trigger_1() {
//     playTrapSound();                                         // the trap sound (731, channel 7)
//     playTrapSound(732);                                      // play sound n (channel 7)
//     glide(_Fake1, LEFT, 64, 100);                            // pixel glide: 64 px, q = 100
//     after(500, [] { revealKeys(); });                        // key reveal
//     setMovementField(_Hero, "_JumpControl", P0_JUMP);        // hero movement write
//     setFlyerField(_Hero, "_Direction", "Left");              // flyer write (hero 692)
//     if (isPresent(_Hero)) { _WarpX = 64; _WarpY = 176; _customEvent_warp(); }
//   }
//   void SceneEvents_36::_customEvent_warp() { heroWarp(*this); }   // hero warp
//   void SceneEvents_36::_event_Updating(double) {
//     if (!behaviorEnabled()) return;
//     trackArrowKeys(_ArrowKeys);                              // arrow-key tracking
//     capRise(_Hero);                                          // rise cap at 30
//   }
//
// Timing: every task here is a scene task (bound to no actor). A delay is cut to whole
// milliseconds when the task is made; the task runs in the first task pass in which its
// time left, less 10 per pass, is 0 or less. So a delay d scheduled from `init`, an
// event or a listener runs in step max(1, ceil(d / 10)) after; one scheduled by a
// running task is counted down in the same pass (d <= 10 runs at once). Tasks due in
// one pass run in the order they were made.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2Fixture.h"
#include "scripts/support/Ids.h"
#include "scripts/support/Support.h"

namespace scripts {

// ---- ids and names the levels share (with those of support/Ids.h) ----

// The pieces the hero warp scatters.
inline constexpr ActorTypeId WARP_PIECE = 716;
// The key whose behaviour "ActorEvents_875" the key reveal writes (scenes 142-167 use
// key type 1119).
inline constexpr ActorTypeId KEY = 875;
// The falling block, and its own script, whose fields levels write by name.
inline constexpr ActorTypeId FALLING_BLOCK = 850;
inline constexpr const char* FALLING_BLOCK_SCRIPT = "ActorEvents_850";
// The speedrun levels' timer display.
inline constexpr ActorTypeId SPEEDRUN_TIMER = 768;
// The saw levels' sound and its channel (which also plays 732 in some of them).
inline constexpr SoundId SAW_SOUND = 741;
inline constexpr ChannelId SAW_CHANNEL = 10;
// The front layer, where every actor the levels create goes unless they name another,
// and the back layer, behind the turrets and most pieces.
inline constexpr std::int32_t FRONT_LAYER = 0;
inline constexpr std::int32_t BACK_LAYER = 2;

// ---- finding actors (recycling them all: recycleAll, support/Support.h) ----

// Hero lookup: `hero` becomes each live actor of the type in list order, so the last
// one wins; with none it keeps its value. (The hero guard is isPresent(_Hero).)
void findHero(ActorRef& hero, ActorTypeId heroType = HERO);

// ---- sounds ----

// Play sound n: the sound on the trap channel; without one, the trap sound 731, which
// most steps play.
void playTrapSound(SoundId soundId = TRAP_SOUND, ChannelId channel = TRAP_CHANNEL);
// The saw levels' cue (scenes 66-124): the sound on the saw channel; without one, the
// saw sound.
void playSawSound(SoundId soundId = SAW_SOUND);

// ---- timed steps ----

// A scene task after `ms`, for code outside a script's own methods (scripts use their
// `after`/`every`, which are the same thing). `f` takes nothing or the task.
template <class F>
TaskRef later(double ms, F f) {
  return Script::runLater(ms, taskStep(std::move(f)), nullptr);
}

// The delay of step i of a series at `rate` steps a second, computed as the levels
// compute it: i / rate * 1000 in double precision, cut to whole milliseconds only when
// the task is made. (201 / 100 * 1000 is 2009.999..., so that step comes at 2009 ms.)
// A spacing of d ms is the rate 1000 / d: 10 ms is 100, 5 ms 200, 20 ms 50.
inline double stepDelay(std::int32_t i, double rate) { return static_cast<double>(i) / rate * 1000.0; }

// A series: `count` scene tasks made at once, task i after stepDelay(i, rate), each
// running f(i) (or f()). What f captures is what the task holds: capture an actor to
// act on that one, capture the script to read its fields when the task runs.
template <class F>
void series(std::int32_t count, double rate, F f) {
  for (std::int32_t i = 0; i < count; ++i) {
    if constexpr (std::invocable<F&, std::int32_t>) {
      later(stepDelay(i, rate), [f, i]() mutable { f(i); });
    } else {
      later(stepDelay(i, rate), f);
    }
  }
}

// One step of a move: the actor's rounded x (or y) plus `by`, written back with setX
// (setY) and its default options. Reads where the actor stands when it runs.
enum class Axis { X, Y };
void nudge(Actor& actor, Axis axis, double by);

// A direction of one pixel.
struct Step {
  Axis axis;
  double by;
};
inline constexpr Step LEFT{Axis::X, -1}, RIGHT{Axis::X, 1}, UP{Axis::Y, -1}, DOWN{Axis::Y, 1};

// Pixel glide (scenes 14-65), stepped move (66-98), pixel run (142-167), step series
// (192-249): `count` tasks made at once, task i after stepDelay(i, rate), each nudging
// the actor held from now on by the step. An empty handle raises
// "Null Object Reference" before anything is scheduled. A move that reads a field of
// the script when each step runs (the actor may change meanwhile) is a series over
// `nudge` instead.
void glide(const ActorRef& actor, Step step, std::int32_t count, double rate);

// A glide of every live actor of the type, or, with `y` given, of those whose y is
// exactly `y` (scenes 81 and later).
void moveAll(ActorTypeId type, Step step, std::int32_t count, double rate, std::optional<double> y = std::nullopt);

// Phase call (scenes 66-98): one task after `ms` holding the actor, which plays the
// sound on its channel and then glides the actor (the glide's own delays count from
// there). Called once per actor of a walk, so k actors start the sound k times.
void phaseCall(double ms, const ActorRef& actor, Step step, std::int32_t count, double rate,
               SoundId soundId = TRAP_SOUND, ChannelId channel = TRAP_CHANNEL);

// ---- behaviours of other folders, by name ----

// Hero movement write: a field of the hero's movement behaviour ("_LeftControl",
// "_RightControl", "_JumpControl" texts; "_JumpingForce", "_MaxJumpSpeed",
// "_MaximumRunningSpeed", "_MaxFallSpeed", "_SlowDownWhileInAir" numbers), looked up
// afresh by name. A missing hero, behaviour or field is one logged error; nothing is
// written and the level goes on. Returns whether it wrote.
bool setMovementField(const ActorRef& hero, const std::string& field, const runtime::Dynamic& value);
// Swapped controls (scenes 21, 43, 44, 52, 164, 183, 192): the level's own walking
// controls, its `_LeftControl` and `_RightControl`, are the arrows' ("P1left",
// "P1right"); the hero's movement is given them the other way round, so that the left
// arrow walks right, or, with `swapped` false, as they are. Both are read when written.
template <class S>
void arrowControls(S& s) {
  s._LeftControl = P1_LEFT;
  s._RightControl = P1_RIGHT;
}
template <class S>
void writeWalkControls(S& s, const ActorRef& hero, bool swapped = true) {
  setMovementField(hero, "_LeftControl", (swapped ? s._RightControl : s._LeftControl).toDynamic());
  setMovementField(hero, "_RightControl", (swapped ? s._LeftControl : s._RightControl).toDynamic());
}
// Swapped from the start (scenes 21, 43, 52): for each live hero in list order, the
// hero held and the arrows set; 50 ms later the hero then held gets them swapped.
template <class S>
void swapControlsAtStart(S& s) {
  for (Actor& h : liveActorsOfType(HERO)) {
    s._Hero = h;
    arrowControls(s);
    s.after(50, [&s] { writeWalkControls(s, s._Hero); });
  }
}

// Flyer write (scenes 75, 78-81): a field of the self-propelled hero 692's own script
// "ActorEvents_692" ("_Direction" text "Left" or "Right"; "_MaximumRunningSpeed",
// "_JumpingForce" numbers), looked up afresh by name; failures as setMovementField.
inline constexpr const char* FLYER_SCRIPT = "ActorEvents_692";
bool setFlyerField(const ActorRef& hero, const std::string& field, const runtime::Dynamic& value);

// Rise cap (scenes 76, 77, 82, 83, 85): a present hero rising at `limit` or faster
// (y speed -limit or less) is set to rise at exactly `limit`; falling, slower rising
// and a hero that is not present are left alone.
void capRise(const ActorRef& hero, double limit = 30);

// Switches the hero's movement behaviour off / on by name (an empty hero raises).
void disableMovement(const ActorRef& hero);
void enableMovement(const ActorRef& hero);

// Key reveal: each live key in list order gets `_KeyIsVisible` = true on its behaviour
// "ActorEvents_<keyType>", so it starts to sparkle. Levels call it from their timed
// step: `after(500, [] { revealKeys(); });`.
void revealKeys(ActorTypeId keyType = KEY);

// Re-arming a trigger (scenes 66 and later): each live actor of the trigger type gets
// `_Triggered` = false on its behaviour "ActorEvents_<type>", so it sends again.
void rearmTriggers(ActorTypeId triggerType);

// ---- hero warp (scenes 36, 60, 62, 63, 68, 92, 98-100, 131 and later levels) ----

// The warp's burst: eight pieces of type 716 about the hero's centre, each reading the
// centre afresh and drawing x offset (-2..2) then y offset (-5..5).
void warpPieces(Actor& hero);
// Each of "P1left", "P1right", "P0left", "P0right" that is held is released and at
// once pressed again.
void repressHeldWalkControls();
// Unless `arrowKeys`: "P0left", then "P0right", each pressed and released when it is
// not held.
void tapWalkControls(bool arrowKeys);

// What a warp does with the walking controls: re-press the held ones at its start and
// tap them at its end (unless `_ArrowKeys`), or leave them alone (scenes 92, 99, 100).
enum class WarpControls { Repress, Untouched };

// The warp of the levels that share it: with the hero present, the burst, movement
// off, (held controls re-pressed,) the hero hidden and frozen at (_WarpX, _WarpY);
// 750 ms later (reading _Hero, and _ArrowKeys, then, no guard) movement, drawing and
// gravity back (and the walk controls tapped). Levels whose warp differs (scene 153)
// build theirs from the pieces above.
template <WarpControls Controls = WarpControls::Repress, class S>
void heroWarp(S& s) {
  if (!isPresent(s._Hero)) return;
  warpPieces(*s._Hero);
  disableMovement(s._Hero);
  if constexpr (Controls == WarpControls::Repress) repressHeldWalkControls();
  Actor& hero = *s._Hero;
  hero.setIgnoreGravity(true);
  hero.disableActorDrawing();
  hero.setXVelocity(0);
  hero.setYVelocity(0);
  hero.setX(s._WarpX);
  hero.setY(s._WarpY);
  s.after(750, [&s] {
    enableMovement(s._Hero);
    s._Hero->enableActorDrawing();
    s._Hero->setIgnoreGravity(false);
    if constexpr (Controls == WarpControls::Repress) tapWalkControls(s._ArrowKeys);
  });
}

// A warp trigger (scenes 60, 62, 63): with `_Hero` set, alive or not, the target
// written and the level's own `_customEvent_warp` run (whose guard then wants the hero
// alive); with `_Hero` empty nothing changes. Scene 36 guards the whole trigger with
// isPresent instead.
template <class S>
void warpTo(S& s, double x, double y) {
  if (!s._Hero) return;
  s._WarpX = x;
  s._WarpY = y;
  s._customEvent_warp();
}

// Arrow-key tracking: a press of "P1left" or "P1right" in this step sets the flag, then
// a press of "P0left" or "P0right" clears it (both in one step: cleared).
void trackArrowKeys(bool& arrowKeys);

// ---- the view ----

// The edges of a wrap-around, in screen pixels, W and H the screen's size read at each
// use, each test reading the hero's place again: x below `leftBelow` goes to
// W + `leftTo`; x above W + `rightAbove` goes to `rightTo`; y above H + `bottomAbove`
// goes to `bottomTo`; with `top`, y below its `below` goes to H + its `to`; with
// `markers`, for each live SCREEN_BOTTOM_MARKER in list order, y at or below the
// marker's y - 6 goes to `bottomTo`. Speeds are kept.
struct ScreenWrap {
  struct Edge {
    double below, to;
  };
  double leftBelow = -6, leftTo = -9;
  double rightAbove = -8, rightTo = -5;
  double bottomAbove = -6, bottomTo = -8;
  std::optional<Edge> top = std::nullopt;
  bool markers = true;
};
// Scenes 87-91 and 111: the sides and the bottom, the markers.
inline constexpr ScreenWrap WRAP_SIDES_AND_BOTTOM{};
// Scene 99: the sides, the bottom to y -3 and the top (below -9) to H - 15; no markers.
inline constexpr ScreenWrap WRAP_ALL_EDGES{.bottomTo = -3, .top = ScreenWrap::Edge{-9, -15}, .markers = false};

// Wrap-around, the listener's work once its guards (enabled, hero present) hold.
void wrapAround(Actor& hero, const ScreenWrap& edges = WRAP_SIDES_AND_BOTTOM);

// A count of tile widths (the scene's, read now), a fraction cut toward zero: the
// distances of scenes 142-167, tiles(6.5).
std::int32_t tiles(double count);

// Park (scenes 66-98): x speed 0, then x (1000, or -1000), outside the view, so a trap
// is out of play without being recycled.
void park(Actor& actor, double x = 1000);

// Camera centring (scenes 105, 192-249) and scene 105's following the hero: centreCamera
// and cameraOn (support/Support.h).

// ---- turns and gravity ----

// A quarter and a half turn in radians as the levels write them, a little short of
// pi / 2 and pi (the switches of scene 81, the upside-down pieces of 50-65, the
// sideways hero of 82-87 at -QUARTER_TURN).
inline constexpr double QUARTER_TURN = 1.5707963267948502;
inline constexpr double HALF_TURN = 3.1415926535897003;

// Gravity change: a scene task after `ms` sets the gravity to (x, y). The flyer levels
// turn it on 10 ms after the start: changeGravityAfter(10, 0, 120).
void changeGravityAfter(double ms, double x, double y);

// ---- bodies (only an actor in the normal physics mode has one) ----

// f(fixture) for each fixture of the actor's body, the next one taken before f runs;
// nothing for an actor without a body. (Scene 41 writes each fixture's groupID.)
template <class F>
void forEachFixture(Actor& actor, F f) {
  if (actor.physicsMode != Actor::NORMAL_PHYSICS || !actor.getBody()) return;
  for (box2D::dynamics::B2Fixture* fixture = actor.getBody()->getFixtureList(); fixture;) {
    box2D::dynamics::B2Fixture* next = fixture->getNext();
    f(*fixture);
    fixture = next;
  }
}
// Sensor flip: every fixture a sensor (or not): contacts still reported, nothing blocked.
void makeSensor(Actor& actor, bool sensor = true);
// Strip the body: every fixture destroyed; the actor no longer touches anything.
void stripBody(Actor& actor);

}  // namespace scripts
