/*
 * Runs the traps of a group of levels. Each scene's init finds the hero and hides, stretches or
 * remembers scenery; the trigger handlers then move live actors picked by type and often by exact
 * position, partly at once and partly in timed tasks. In five scenes the hero is pinned to a
 * carrier on each update and the keys move that carrier. Position tests compare exact coordinates,
 * so what a trigger finds depends on what earlier triggers have already moved. The scenes share
 * helper functions but no state, and the last function hands their classes to the registry.
 */
#include "scripts/levels/SceneEvents_142_to_153.h"

#include <cmath>

#include "runtime/Registry.h"
#include "scripts/levels/LevelScripts.h"
#include "scripts/levels/kit/CarrierMovement.h"
#include "scripts/levels/kit/FallingBlocks.h"
#include "scripts/levels/kit/FieldRun.h"
#include "scripts/levels/kit/StretchAll.h"

namespace scripts {

// ---- scene 142 ----

namespace {

// Trigger 1's stages for one mover: x speed 1 now, 2 at 2 s, 7 at 4 s, 0 at 10 s; with
// the trap sound at the first three where `sounded`.
void speedUpInStages(Actor& mover, bool sounded) {
  if (sounded) playTrapSound();
  mover.setXVelocity(1);
  const struct {
    double ms, speed;
    bool sound;
  } stages[] = {{2000, 2, sounded}, {4000, 7, sounded}, {10000, 0, false}};
  // The delays all count from the trigger, not from the previous stage. Each task copies its stage
  // because the local array is gone by the time the task runs, while the mover is captured by
  // reference to the actor itself.
  for (const auto& s : stages)
    later(s.ms, [&mover, s] {
      if (s.sound) playTrapSound();
      mover.setXVelocity(s.speed);
    });
}

}  // namespace

void SceneEvents_142::init() {
  for (Actor& hero : liveActorsOfType(HERO)) {
    _Hero = hero;
    boardCarrier(hero);
  }
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_142::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  // The hero is pinned before the keys are handled, so a carrier move made in this update reaches
  // the hero in the next one.
  pinToCarrier(_Hero);
  carrierKeyMoves(_Shifting, ARROW_CARRIER_MOVES);
}

void SceneEvents_142::_customEvent_trigger_1() {
  for (Actor& a : liveActorsOfType(600)) speedUpInStages(a, true);
  // These pieces follow the same speeds at the same times as the type 600 movers, but silently.
  // The x test is made once, at the trigger, so a piece that later passes 160 keeps its stages.
  for (Actor& b : liveActorsOfType(609))
    if (b.getX() < 160) speedUpInStages(b, false);
}

void SceneEvents_142::_customEvent_trigger_2() {
  for (Actor& c : liveActorsOfType(609))
    if (c.getX() == 432) glide(c, DOWN, 5, 100);
}

void SceneEvents_142::_customEvent_trigger_3() {
  for (Actor& d : liveActorsOfType(SAW)) {
    playTrapSound();
    // Only hazards on the hero's side of the line y = 96 run.
    if (_Hero && _Hero->getY() < 96 && d.getY() < 96) d.setXVelocity(-15);
    // Both tests are strict: a hero or a hazard at exactly y 96 belongs to neither side. With the
    // hero at y 40, a hazard at y 80 runs left and one at y 160 gets no speed.
    if (_Hero && _Hero->getY() > 96 && d.getY() > 96) d.setXVelocity(-15);
    // The stop is set for each hazard found, including those that were not started.
    after(4000, [&d] { d.setXVelocity(0); });
  }
}

// ---- scene 144 ----

void SceneEvents_144::init() {
  findHero(_Hero);
  for (Actor& a : liveActorsOfType(600)) a.disableActorDrawing();
  // The spike is recognised by its starting place and kept in the field, because trigger 2 moves
  // it several times and its position could not identify it afterwards.
  for (Actor& a : liveActorsOfType(824))
    if (a.getX() == 256 && a.getY() == 144) _Spike1 = a;
}

void SceneEvents_144::_customEvent_trigger_1() {
  for (Actor& a : liveActorsOfType(600)) {
    // Only hidden pieces in the row y 128 and less than 12 pixels from the hero sideways appear:
    // with the hero at x 100, one at x 111 shows and one at x 112 does not.
    if (isPresent(_Hero) && std::abs(a.getX() - _Hero->getX()) < 12 && a.getY() == 128) {
      playTrapSound();
      a.enableActorDrawing();
    }
  }
  // The re-arming stands outside the loop, so the trigger can fire again even when no piece was
  // near enough to appear.
  after(200, [] { rearmTriggers(602); });
}

void SceneEvents_144::_customEvent_trigger_2() {
  // From y 96, 32 pixels down ends at 128, the row trigger 1 tests. These pieces stay undrawn on
  // the way and can be revealed there afterwards.
  for (Actor& a : liveActorsOfType(600))
    if (a.getY() == 96) glide(a, DOWN, 32, 500);
  // The spike's path is a chain of legs whose delays, 3000 and 4500 ms, both count from this
  // trigger. Changing a leg's length or rate means checking that it still ends before the next one
  // starts.
  fieldRun(_Spike1, LEFT, tiles(9), 50);
  after(3000, [this] { fieldRun(_Spike1, DOWN, tiles(1), 50); });
  after(4500, [this] {
    // An empty field places nothing.
    if (_Spike1) {
      _Spike1->setX(0);
      _Spike1->setY(160);
    }
    // The upward and rightward runs start together, so the spike climbs while it is already
    // heading right.
    fieldRun(_Spike1, UP, tiles(1), 100);
    fieldRun(_Spike1, RIGHT, tiles(32), 125);
  });
}

// ---- scene 145 ----

void SceneEvents_145::init() {
  findHero(_Hero);
  for (Actor& a : liveActorsOfType(600)) a.disableActorDrawing();
  // The three spikes start 5 pixels apart and are told apart by x only here; the triggers then
  // reach them through the fields, wherever they have moved.
  for (Actor& a : liveActorsOfType(824)) {
    if (a.getX() == 155) _Spike1 = a;
    if (a.getX() == 160) _Spike2 = a;
    if (a.getX() == 165) _Spike3 = a;
  }
}

void SceneEvents_145::_customEvent_trigger_1() {
  playTrapSound();
  fieldRun(_Spike1, LEFT, 32, 100);
}

void SceneEvents_145::_customEvent_trigger_2() {
  playTrapSound();
  fieldRun(_Spike3, RIGHT, 32, 100);
}

// Brings the spikes back side by side if triggers 1 and 2 have each run once. Spike 1 goes 155 -
// 32 + 160 = 283, spike 2 goes 160 + 128 = 288 and spike 3 goes 165 + 32 + 96 = 293, so they are 5
// pixels apart again.
void SceneEvents_145::_customEvent_trigger_3() {
  playTrapSound();
  fieldRun(_Spike2, RIGHT, 128, 125);
  after(1200, [this] {
    playTrapSound();
    fieldRun(_Spike3, RIGHT, 96, 150);
  });
  after(1750, [this] {
    playTrapSound();
    fieldRun(_Spike1, RIGHT, 160, 150);
  });
}

// Shows the hidden pieces, then sends the spikes across twice. From 283, 288 and 293 the first run
// of 288 pixels ends at -5, 0 and 5.
void SceneEvents_145::_customEvent_trigger_4() {
  for (Actor& a : liveActorsOfType(600)) a.enableActorDrawing();
  after(1000, [this] {
    playTrapSound();
    for (ActorRef* spike : {&_Spike2, &_Spike3, &_Spike1}) fieldRun(*spike, LEFT, 288, 200);
  });
  after(2500, [this] {
    playTrapSound();
    const struct {
      ActorRef* spike;
      double x;
    } places[] = {{&_Spike1, 507}, {&_Spike2, 512}, {&_Spike3, 517}};
    // The second crossing starts from fixed places, whatever the first run left behind. From 507,
    // 512 and 517 a run of 512 pixels ends at -5, 0 and 5 again. Empty fields are skipped.
    for (const auto& p : places)
      if (*p.spike) (*p.spike)->setX(p.x);
    for (ActorRef* spike : {&_Spike2, &_Spike3, &_Spike1}) fieldRun(*spike, LEFT, 512, 175);
  });
}

// ---- scene 146 ----

namespace {

// A hazard sweep 30 tiles long, first dropping each hazard by `drop` (and, with `toX`,
// putting it there).
void sweepHazards(Step step, double rate, double drop = 0, double toX = -1) {
  // The sound plays once per sweep, however many hazards are live.
  playTrapSound();
  for (Actor& hazard : liveActorsOfType(SAW)) {
    if (drop != 0) hazard.setY(hazard.getY() + drop);
    // A negative `toX` means the hazard keeps its x; 0 is a real position.
    if (toX >= 0) hazard.setX(toX);
    glide(hazard, step, tiles(30), rate);
  }
}

}  // namespace

void SceneEvents_146::init() {
  findHero(_Hero);
  for (Actor& a : liveActorsOfType(600)) a.disableActorDrawing();
  after(100, [] {
    for (Actor& hazard : liveActorsOfType(SAW)) hazard.setAnimation("B");
  });
}

void SceneEvents_146::_customEvent_trigger_1() { sweepHazards(RIGHT, 200); }

void SceneEvents_146::_customEvent_trigger_2() {
  // The drop is added to the y the hazards have when the delay ends, so the rows depend on how
  // often the triggers fire. Triggers 1, 2, 3, 4 and 6, once each, lower them by 0 + 32 + 32 + 32
  // + 48 = 144 pixels, with the direction alternating except at the last.
  after(2000, [] { sweepHazards(LEFT, 200, 32); });
}

void SceneEvents_146::_customEvent_trigger_3() {
  after(2000, [] { sweepHazards(RIGHT, 200, 32); });
}

void SceneEvents_146::_customEvent_trigger_4() {
  after(500, [] {
    playTrapSound();
    moveAll(661, LEFT, 17, 100);
    moveAll(665, LEFT, 17, 100);
  });
  after(2000, [] { sweepHazards(LEFT, 300, 32); });
}

void SceneEvents_146::_customEvent_trigger_5() {
  playTrapSound();
  moveAll(645, LEFT, 16, 100);
}

void SceneEvents_146::_customEvent_trigger_6() {
  playTrapSound();
  moveAll(647, UP, 16, 100);
  // The last sweep goes left like the one before it, so the hazards are first put back at x 480.
  after(2000, [] { sweepHazards(LEFT, 100, 48, 480); });
}

void SceneEvents_146::_customEvent_trigger_7() {
  playTrapSound();
  moveAll(649, UP, 16, 100);
}

void SceneEvents_146::_customEvent_trigger_8() {
  playTrapSound();
  moveAll(651, UP, 32, 100);
}

// ---- scene 147 ----

namespace {

// Just under one turn a second.
constexpr double SPIN = 6.283185307179401;

// Spin-and-reset: every bar of the type turns at `speed` for 500 ms, then stops at angle 0.
void spinAndReset(ActorTypeId type, double speed) {
  // At `SPIN`, 500 ms is about 6.283 * 0.5 = 3.14 radians, half a turn. Setting the angle to 0
  // afterwards removes that half turn and any timing error, so the next spin starts level. A
  // negative speed turns the bar the other way.
  for (Actor& bar : liveActorsOfType(type)) {
    bar.setAngularVelocity(speed);
    later(500, [&bar] {
      bar.setAngularVelocity(0);
      bar.setAngle(0);
    });
  }
}

// Recycles whatever actors of the type stand at exactly this spot; if none does, nothing happens.
// The call is qualified because this function is outside the scene classes.
void recycleAt(ActorTypeId type, double x, double y) {
  for (Actor& a : liveActorsOfType(type))
    if (a.getX() == x && a.getY() == y) Script::recycleActor(&a);
}

}  // namespace

void SceneEvents_147::init() {
  findHero(_Hero);
  for (ActorTypeId type : ActorTypes{600, 645, 647}) stretchAll(type, 7, 1);
  // The blocks start slightly narrower than full width; trigger 5 grows them to width 1 and leaves
  // their height at 6.
  stretchAll(852, 0.98, 6);
  after(100, [] {
    for (Actor& hazard : liveActorsOfType(SAW)) hazard.setAnimation("B");
  });
}

void SceneEvents_147::_customEvent_trigger_1() {
  playTrapSound();
  spinAndReset(600, SPIN);
  recycleAt(661, 448, 64);
}

void SceneEvents_147::_customEvent_trigger_2() {
  playTrapSound();
  spinAndReset(645, -SPIN);
  recycleAt(661, 64, 64);
}

void SceneEvents_147::_customEvent_trigger_3() {
  playTrapSound();
  moveAll(617, RIGHT, 17, 100);
  for (Actor& sw : liveActorsOfType(661)) {
    // The switch at x 47 slides the same 17 pixels as the type 617 pieces, ending at x 64, while
    // the one at x 128 in the same row is removed.
    if (sw.getX() == 47 && sw.getY() == 160) glide(sw, RIGHT, 17, 100);
    if (sw.getX() == 128 && sw.getY() == 160) recycleActor(&sw);
  }
  moveAll(649, RIGHT, 16, 100);
}

void SceneEvents_147::_customEvent_trigger_4() { recycleAll(665); }

void SceneEvents_147::_customEvent_trigger_5() {
  playTrapSound();
  spinAndReset(647, -SPIN);
  for (Actor& block : liveActorsOfType(852)) after(250, [&block] { block.growTo(1, 6, 0.25, linear()); });
}

// ---- scene 148 ----

namespace {

// For every live actor of the type: the trap sound, then its run.
void soundedRuns(ActorTypeId type, Step step, std::int32_t count, double rate) {
  // The sound belongs to the loop, so a type with no live actors stays silent and several actors
  // play it several times.
  for (Actor& a : liveActorsOfType(type)) {
    playTrapSound();
    glide(a, step, count, rate);
  }
}

// The same after `ms`, for the one actor held (sound first).
void soundedRunAfter(double ms, Actor& a, Step step, std::int32_t count, double rate) {
  // The caller picks the actor by position at the trigger; the task holds on to that actor, so the
  // run still reaches it if it has moved in the meantime.
  later(ms, [&a, step, count, rate] {
    playTrapSound();
    glide(a, step, count, rate);
  });
}

}  // namespace

void SceneEvents_148::init() {
  for (Actor& hero : liveActorsOfType(HERO)) {
    _Hero = hero;
    boardCarrier(hero);
  }
  stretchAll({{645, 2, 9}, {647, 15, 3}, {651, 7, 4}, {653, 3, 2}, {655, 2, 3}});
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_148::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  pinToCarrier(_Hero);
  carrierKeyMoves(_Shifting, CARRIER_MOVES);
}

void SceneEvents_148::_customEvent_trigger_1() {
  soundedRuns(600, LEFT, 48, 200);
  for (Actor& hazard : liveActorsOfType(SAW))
    if (hazard.getX() == 200 && hazard.getY() == 192) soundedRunAfter(800, hazard, RIGHT, 120, 200);
}

void SceneEvents_148::_customEvent_trigger_2() { soundedRuns(645, RIGHT, 32, 100); }

void SceneEvents_148::_customEvent_trigger_3() {
  soundedRuns(647, LEFT, tiles(15), 200);
  for (Actor& hazard : liveActorsOfType(SAW)) {
    // Both legs are scheduled while the hazard is still at its starting place. Looking for it at
    // (320, 56) again for the second leg would fail, as the first one moves it down.
    if (hazard.getX() == 320 && hazard.getY() == 56) {
      later(1000, [&hazard] {
        playTrapSound();
        glide(hazard, DOWN, tiles(6.5), 100);
      });
      later(2500, [&hazard] {
        playTrapSound();
        glide(hazard, LEFT, tiles(7.5), 45);
      });
    }
  }
  // This hazard starts at the same 2500 ms as the other one's left leg and heads the opposite way.
  // It has no sound of its own because that leg already plays it.
  for (Actor& hazard : liveActorsOfType(SAW))
    if (hazard.getX() == 72 && hazard.getY() == 160) later(2500, [&hazard] { glide(hazard, RIGHT, tiles(7), 40); });
}

void SceneEvents_148::_customEvent_trigger_4() { soundedRuns(649, LEFT, tiles(1), 100); }

void SceneEvents_148::_customEvent_trigger_5() {
  soundedRuns(651, LEFT, tiles(7), 100);
  // The type 655 actors are looked up when the delay ends, so the run takes those live at that
  // moment.
  after(1750, [] { soundedRuns(655, UP, tiles(3), 100); });
}

void SceneEvents_148::_customEvent_trigger_6() {
  after(500, [] {
    soundedRuns(653, DOWN, tiles(1), 100);
    moveAll(609, DOWN, tiles(1), 100);
  });
}

// ---- scene 149 ----

void SceneEvents_149::init() {
  findHero(_Hero);
  stretchAll(600, 1, 0.5);
}

void SceneEvents_149::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& block : liveActorsOfType(FALLING_HAZARD)) fallFaster(block, 2, {4, 5, 6, 7});
  moveAll(600, UP, 64, 50);
  after(2000, [] {
    create(604, 160, 144, FRONT_LAYER);
    // `lastCreated` has to be read before anything else is created. The new sender is stretched to
    // double width almost at once; the one trigger 2 creates keeps its normal size.
    lastCreated()->growTo(2, 1, 0.01, linear());
  });
}

void SceneEvents_149::_customEvent_trigger_2() {
  playTrapSound();
  // The blocks part from 152 to 128 and from 168 to 192. A repeated trigger 2 finds none at the
  // old places, so the blocks do not move further, but it still creates a new sender.
  for (Actor& block : liveActorsOfType(600)) {
    if (block.getX() == 152) glide(block, LEFT, 24, 100);
    if (block.getX() == 168) glide(block, RIGHT, 24, 100);
  }
  after(2000, [] { create(604, 160, 144, FRONT_LAYER); });
}

// ---- scene 150 ----

namespace {

// Negative speeds go up. The speed is set, not added, so the last trigger's value holds: after a
// -4, trigger 8's -3 slows the hazards down.
void riseHazards(double speed) {
  for (Actor& hazard : liveActorsOfType(SAW)) hazard.setYVelocity(speed);
}

// Each block of the type, with its sound, 16 pixels away from the scene's middle.
void partFromMiddle(ActorTypeId type) {
  const double middle = Script::getSceneWidth() * 0.5;
  for (Actor& block : liveActorsOfType(type)) {
    playTrapSound();
    // The tests are strict, so a block exactly in the middle sounds but stays where it is.
    if (block.getX() < middle) glide(block, LEFT, 16, 100);
    if (block.getX() > middle) glide(block, RIGHT, 16, 100);
  }
}

}  // namespace

void SceneEvents_150::init() {
  for (Actor& hero : liveActorsOfType(HERO)) {
    _Hero = hero;
    boardCarrier(hero);
  }
  for (Actor& hazard : liveActorsOfType(SAW)) {
    stretch(hazard, 2, 2);
    after(1000, [&hazard] { hazard.setAnimation("B"); });
  }
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_150::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  pinToCarrier(_Hero);
  carrierKeyMoves(_Shifting, CARRIER_MOVES);
}

void SceneEvents_150::_customEvent_trigger_1() {
  after(1000, [] {
    playTrapSound();
    riseHazards(-1);
  });
  // The senders go at once, while the hazards wait a second before they start to rise.
  recycleAll(602);
}

void SceneEvents_150::_customEvent_trigger_2() {
  playTrapSound();
  moveAll(645, LEFT, 16, 50);
  riseHazards(-4);
  recycleAll(604);
}

void SceneEvents_150::_customEvent_trigger_3() {
  playTrapSound();
  for (Actor& block : liveActorsOfType(647)) {
    glide(block, LEFT, 16, 50);
    // The return run has the same length as the first, so each block ends where it began, 1.5
    // seconds after the trigger.
    after(1500, [&block] {
      playTrapSound();
      glide(block, RIGHT, 16, 50);
    });
  }
  recycleAll(615);
}

void SceneEvents_150::_customEvent_trigger_4() {
  soundedRuns(649, DOWN, 32, 100);
  riseHazards(-4);
  recycleAll(617);
}

void SceneEvents_150::_customEvent_trigger_5() {
  partFromMiddle(651);
  recycleAll(665);
}

void SceneEvents_150::_customEvent_trigger_6() {
  for (Actor& block : liveActorsOfType(653)) {
    playTrapSound();
    // The two rows close in on each other, from y 32 to 48 and from 112 to 96, which narrows the
    // distance between them from 80 to 48 pixels.
    if (block.getY() == 32) glide(block, DOWN, 16, 100);
    if (block.getY() == 112) glide(block, UP, 16, 100);
  }
  riseHazards(-4);
  recycleAll(667);
}

void SceneEvents_150::_customEvent_trigger_7() {
  partFromMiddle(655);
  recycleAll(673);
}

void SceneEvents_150::_customEvent_trigger_8() {
  const double middle = Script::getSceneWidth() * 0.5;
  for (Actor& block : liveActorsOfType(657)) {
    playTrapSound();
    // Towards the half the hero is in; with no hero set, nothing moves.
    if (_Hero && _Hero->getX() < middle) glide(block, LEFT, 16, 100);
    // With the hero exactly in the middle neither test holds, so the blocks sound without moving.
    if (_Hero && _Hero->getX() > middle) glide(block, RIGHT, 16, 100);
  }
  riseHazards(-3);
  recycleAll(675);
}

// ---- scene 151 ----

void SceneEvents_151::init() {
  for (Actor& hero : liveActorsOfType(HERO)) {
    _Hero = hero;
    boardCarrier(hero);
  }
  stretchAll(600, 4, 1);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_151::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  pinToCarrier(_Hero);
  carrierKeyMoves(_Shifting, CARRIER_MOVES);
}

void SceneEvents_151::_customEvent_trigger_1() {
  soundedRuns(600, UP, tiles(12), 30);
  // Only the spikes below y 160 go up, with the same length and rate as the blocks, so they keep
  // their place relative to them. They add no sound.
  for (Actor& spike : liveActorsOfType(609))
    if (spike.getY() > 160) glide(spike, UP, tiles(12), 30);
}

void SceneEvents_151::_customEvent_trigger_2() {
  for (Actor& spike : liveActorsOfType(609)) {
    if (spike.getX() != 176) continue;
    playTrapSound();
    // The spike first rises 5 pixels and later falls 16, so it ends 11 pixels below its start.
    glide(spike, UP, 5, 100);
    soundedRunAfter(1500, spike, DOWN, 16, 100);
  }
}

void SceneEvents_151::_customEvent_trigger_3() {
  soundedRuns(600, LEFT, tiles(30), 200);
  // The spikes above y 32 travel with the blocks, again at the same length and rate.
  for (Actor& spike : liveActorsOfType(609))
    if (spike.getY() < 32) glide(spike, LEFT, tiles(30), 200);
}

// ---- scene 152 ----

namespace {

// Tilt run: like a pixel run, each task turning the bar one degree (d = +1 or -1) from
// the angle it has then.
void tilt(Actor& bar, double d, std::int32_t count, double rate) {
  // The angle is read in radians, turned into degrees, changed by `d` and turned back: from 0 with
  // d = 1 it becomes about 0.01745. Reading the current angle in each task lets successive runs
  // add up.
  series(count, rate, [&bar, d] { bar.setAngle((bar.getAngle() * 57.29577951308402 + d) * 0.01745329251994278); });
}

}  // namespace

void SceneEvents_152::init() {
  findHero(_Hero);
  stretchAll(600, 7, 0.5);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_152::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  // Checked on each update, so a friction of exactly 0 lasts until the next one at most; other
  // values are left alone.
  if (isPresent(_Hero) && _Hero->getFriction() == 0) _Hero->setFriction(0.5);
}

void SceneEvents_152::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& bar : liveActorsOfType(600)) {
    glide(bar, RIGHT, tiles(22), 70);
    // Over the three triggers, each fired once, the bar tilts by 30 degrees, then by -60 to -30,
    // then by 30 back to its starting angle. Changing one count leaves the bar tilted at the end.
    tilt(bar, 1, 30, 30);
  }
  recycleAll(602);
}

void SceneEvents_152::_customEvent_trigger_2() {
  after(1500, [] {
    for (Actor& bar : liveActorsOfType(600)) {
      glide(bar, UP, tiles(6), 50);
      tilt(bar, -1, 60, 50);
    }
  });
}

void SceneEvents_152::_customEvent_trigger_3() {
  after(1800, [] {
    for (Actor& bar : liveActorsOfType(600)) {
      glide(bar, LEFT, tiles(18), 30);
      tilt(bar, 1, 30, 30);
    }
  });
  // The delays in this trigger all count from its start, and the hazards are tested for position
  // only when their delay ends. The first moves at 5 s and again at 9 s, the second swells from 7
  // s and shrinks from 9 s.
  after(5000, [] {
    playTrapSound();
    for (Actor& hazard : liveActorsOfType(SAW)) {
      if (hazard.getX() != 256 || hazard.getY() != 80) continue;
      glide(hazard, RIGHT, tiles(2), 50);
      soundedRunAfter(4000, hazard, LEFT, tiles(8), 50);
    }
  });
  after(7000, [] {
    playTrapSound();
    for (Actor& hazard : liveActorsOfType(SAW)) {
      if (hazard.getX() != 144 || hazard.getY() != 80) continue;
      hazard.growTo(4, 4, 2, linear());
      // The shrinking starts as the two seconds of growth end. The hazard is left at a hundredth
      // of its size, not recycled.
      later(2000, [&hazard] { hazard.growTo(0.01, 0.01, 0.25, linear()); });
    }
  });
}

// ---- scene 153 ----

void SceneEvents_153::init() {
  for (Actor& hero : liveActorsOfType(HERO)) {
    _Hero = hero;
    boardCarrier(hero);
  }
  for (Actor& a : liveActorsOfType(645)) a.disableActorDrawing();
  stretchAll(SAW, 0.5, 0.5);
  for (Actor& hazard : liveActorsOfType(619)) hazard.moveToBottom();
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_153::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  trackArrowKeys(_ArrowKeys);
  pinToCarrier(_Hero);
  carrierKeyMoves(_Shifting, CARRIER_MOVES, _Warping);
}

// The callers check for the hero, and the warp checks again because it starts later. The target
// lives in the fields, so if two warp triggers fire within 250 ms, both warps go to the second
// one's target.
void SceneEvents_153::warpAfter(double x, double y) {
  _WarpX = x;
  _WarpY = y;
  // The target is read when the warp runs.
  after(250, [this] {
    _Warping = true;
    _customEvent_warp();
  });
}

void SceneEvents_153::_customEvent_warp() {
  if (!isPresent(_Hero)) return;
  Actor& hero = *_Hero;
  warpPieces(hero);
  repressHeldWalkControls();
  hero.disableActorDrawing();
  hero.setXVelocity(0);
  hero.setYVelocity(0);
  // The hero follows its carrier in the next step.
  for (Actor& carrier : liveActorsOfType(CARRIER)) {
    carrier.setX(_WarpX);
    carrier.setY(_WarpY);
  }
  // Counted from the warp, the hero is hidden for 750 ms and the warping flag is cleared 250 ms
  // after it reappears. Counted from the trigger, that is 1000 and 1250 ms.
  after(750, [this] {
    _Hero->enableActorDrawing();
    tapWalkControls(_ArrowKeys);
  });
  after(1000, [this] { _Warping = false; });
}

void SceneEvents_153::_customEvent_trigger_1() {
  // The first firing only shifts the type 600 pieces after a second. The flag is set at once, so a
  // second firing within that second already takes the other branch, as do later ones.
  if (!_Trigger1Phase1) {
    _Trigger1Phase1 = true;
    after(1000, [] {
      playTrapSound();
      moveAll(600, RIGHT, 16, 50);
    });
    return;
  }
  playTrapSound();
  for (Actor& hazard : liveActorsOfType(SAW)) {
    glide(hazard, LEFT, 16, 100);
    hazard.growTo(5, 5, 2, linear());
  }
}

void SceneEvents_153::_customEvent_trigger_2() {
  if (!isPresent(_Hero)) return;
  warpAfter(176, 128);
  // The spikes start 1000 ms after the trigger, which is when the hero is drawn again: 250 ms
  // until the warp and 750 ms hidden.
  after(1000, [this] { _customEvent_trigger_spikes(); });
}

void SceneEvents_153::_customEvent_trigger_3() {
  if (isPresent(_Hero)) warpAfter(96, 160);
}

void SceneEvents_153::_customEvent_trigger_4() {
  if (isPresent(_Hero)) warpAfter(320, 160);
}

void SceneEvents_153::_customEvent_trigger_5() {
  if (!isPresent(_Hero)) return;
  warpAfter(320, 160);
  // The spot that sent trigger 5 gets a fresh sender of trigger 6.
  after(500, [] {
    for (Actor& sender : liveActorsOfType(665)) {
      // The new sender takes the old one's position, so it is created before the old one is
      // recycled. This runs 250 ms after the warp has moved the carrier.
      create(667, sender.getX(), sender.getY(), 2);
      Script::recycleActor(&sender);
    }
  });
}

void SceneEvents_153::_customEvent_trigger_6() {
  if (isPresent(_Hero)) warpAfter(288, 192);
}

void SceneEvents_153::_customEvent_trigger_7() {
  if (isPresent(_Hero)) warpAfter(272, 80);
}

void SceneEvents_153::_customEvent_trigger_spikes() {
  playTrapSound();
  // The four lines of spikes close 16 pixels in on the square between them.
  for (Actor& spike : liveActorsOfType(609)) {
    // The lines go from x 144 to 160, from x 208 to 192, from y 96 to 112 and from y 160 to 144,
    // around (176, 128), the place trigger 2 warps to. The tests are independent: a spike at a
    // corner such as (144, 96) takes both runs and moves diagonally.
    if (spike.getX() == 144) glide(spike, RIGHT, 16, 100);
    if (spike.getX() == 208) glide(spike, LEFT, 16, 100);
    if (spike.getY() == 96) glide(spike, DOWN, 16, 100);
    if (spike.getY() == 160) glide(spike, UP, 16, 100);
  }
}

void SceneEvents_153::_customEvent_trigger_8() {
  playTrapSound();
  moveAll(EXIT_DOOR, RIGHT, 144, 5);
}

void registerLevels142to153(runtime::Registry& registry) {
  // A scene class added to this group has to be listed here too.
  registry.addAll<SceneEvents_142, SceneEvents_144, SceneEvents_145, SceneEvents_146, SceneEvents_147, SceneEvents_148,
                  SceneEvents_149, SceneEvents_150, SceneEvents_151, SceneEvents_152, SceneEvents_153>();
}

}  // namespace scripts
