/*
 * Drives the traps of a run of platform levels, one scene class per level, with small helpers in
 * unnamed namespaces ahead of the scenes that use them. An init() binds the hero and sizes the
 * actors, and in some scenes also starts a repeating timer or an update listener that polls
 * positions. Triggers start movements and timer chains, and talk to those pollers through members
 * such as _Activated, the bomb references and the drop flags. Many handlers pick actors by exact
 * coordinates, so moving an actor in the level or changing where a glide ends can change what a
 * later handler matches.
 */
#include "scripts/levels/SceneEvents_154_to_167.h"

#include "runtime/Convert.h"
#include "runtime/Registry.h"
#include "scripts/levels/LevelScripts.h"
#include "scripts/levels/kit/AutoJump.h"
#include "scripts/levels/kit/Bullets.h"
#include "scripts/levels/kit/FallingBlocks.h"
#include "scripts/levels/kit/FieldRun.h"
#include "scripts/levels/kit/KeyReveal.h"
#include "scripts/levels/kit/StretchAll.h"
#include "scripts/levels/kit/SwitchReset.h"
#include "scripts/support/GameAttributes.h"
#include "scripts/support/Progress.h"

namespace scripts {

// ---- scene 154 ----

namespace {

// A stage: the trap sound, then the runs of its types.
void stage(ActorTypes types, Step step, std::int32_t count, double rate) {
  playTrapSound();
  for (ActorTypeId type : types) moveAll(type, step, count, rate);
}

// The door and the pieces that rise with it, `by` pixels at 50 a second.
void liftDoor(std::int32_t by) { stage({EXIT_DOOR, 657}, UP, by, 50); }

void recycleSwitchesAtX(double x) {
  for (Actor& sw : liveActorsOfType(661))
    if (sw.getX() == x) Script::recycleActor(&sw);
}

}  // namespace

void SceneEvents_154::init() {
  findHero(_Hero);
  for (ActorTypeId type : ActorTypes{600, 645, 647, 649}) stretchAll(type, 1, 10);
  stretchAll(657, 1, 5);
}

void SceneEvents_154::_customEvent_trigger_1() {
  // The door needs 320 ms for 16 pixels at 50 a second, so it has stopped at about 570 ms, before
  // the columns start at 750 ms.
  after(250, [] { liftDoor(16); });
  after(750, [] { stage({600}, UP, tiles(8), 100); });
}

void SceneEvents_154::_customEvent_trigger_2() {
  playTrapSound();
  moveAll(645, LEFT, tiles(1.5), 100);
  for (Actor& sw : liveActorsOfType(661))
    if (sw.getX() == 192) glide(sw, LEFT, tiles(1.5), 100);
}

void SceneEvents_154::_customEvent_trigger_3() {
  // Twice the height of trigger 1 at the same rate: this lift runs until about 890 ms and overlaps
  // the start of the 647 columns.
  after(250, [] { liftDoor(32); });
  after(750, [] { stage({647}, UP, tiles(8), 100); });
}

void SceneEvents_154::_customEvent_trigger_4() {
  recycleSwitchesAtX(384);
  after(250, [] { liftDoor(32); });
  after(750, [] {
    playTrapSound();
    for (Actor& column : liveActorsOfType(649)) {
      glide(column, UP, tiles(4), 50);
      // Counted from inside the 750 ms callback, so the fast second leg starts 2250 ms after the
      // trigger, together with the 653 slide below.
      later(1500, [&column] { glide(column, UP, tiles(16), 100); });
    }
  });
  after(2250, [] { stage({653}, LEFT, tiles(1), 50); });
}

void SceneEvents_154::_customEvent_trigger_5() {
  recycleSwitchesAtX(320);
  after(500, [] {
    playTrapSound();
    for (Actor& hazard : liveActorsOfType(SAW)) {
      // The saw doubles in size over the first half second while it is already falling.
      hazard.growTo(2, 2, 0.5, linear());
      glide(hazard, DOWN, tiles(11), 150);
    }
  });
}

// ---- scene 155 ----

namespace {

// A sway: the sound and one tile along `step` at `rate`; then, `back` ms later, the
// sound and one tile back.
void sway(Actor& a, Step step, double rate, double back) {
  playTrapSound();
  glide(a, step, tiles(1), rate);
  // The step and rate are captured by value because the parameters are gone when the timer runs.
  // The reference capture refers to the actor itself, so that actor must still exist by then.
  later(back, [&a, step, rate] {
    playTrapSound();
    // Negating `by` on the same axis gives the opposite direction, so one helper serves both LEFT
    // and RIGHT sways.
    glide(a, Step{step.axis, -step.by}, tiles(1), rate);
  });
}

}  // namespace

void SceneEvents_155::init() {
  findHero(_Hero);
  stretchAll(600, 1, 3);
  stretchAll(645, 1, 3);
  stretchAll(647, 3, 3);
  for (Actor& hazard : liveActorsOfType(SAW)) after(1000, [&hazard] { hazard.setAnimation("B"); });
  // The handler is given by name, so this text has to follow if the method is renamed. The same
  // holds for the other update listeners in these scenes.
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_155::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  for (ActorTypeId type : ActorTypes{600, 645}) {
    for (Actor& column : liveActorsOfType(type)) {
      // A column that has risen to 47 or above is stopped and put at 48. Since 48 is past this
      // test, a stopped column is left alone on later updates, and its sideways sway is not
      // disturbed.
      if (column.getY() > 47) continue;
      column.setYVelocity(0);
      column.setY(48);
    }
  }
}

void SceneEvents_155::_customEvent_trigger_1() {
  // Stage A: the columns rise; the 645 ones sway right and back from 2 s on.
  after(250, [] {
    playTrapSound();
    for (Actor& column : liveActorsOfType(600)) column.setYVelocity(-1.4);
    for (Actor& column : liveActorsOfType(645)) {
      column.setYVelocity(-1.4);
      // The column leaves 2250 ms after the trigger and starts back at 3250 ms, while its upward
      // velocity keeps running.
      later(2000, [&column] { sway(column, RIGHT, 50, 1000); });
    }
  });
  // Stage C: the hazard at x 160 drops ten tiles, then (stage D) slides a tile left.
  after(4000, [] {
    playTrapSound();
    for (Actor& hazard : liveActorsOfType(SAW)) {
      if (hazard.getX() != 160) continue;
      glide(hazard, DOWN, tiles(10), 100);
      // This is 6000 ms after the trigger, one second before the spikes close in.
      later(2000, [&hazard] { glide(hazard, LEFT, tiles(1), 100); });
    }
  });
  // Stage E: the spikes at x 160 and 224 close in by a tile.
  after(7000, [] {
    playTrapSound();
    for (Actor& spike : liveActorsOfType(609)) {
      if (spike.getX() == 160) glide(spike, RIGHT, tiles(1), 100);
      if (spike.getX() == 224) glide(spike, LEFT, tiles(1), 100);
    }
  });
}

void SceneEvents_155::_customEvent_trigger_2() {
  // Stage F: the blocks sink; the 649 and 651 pieces sway later (stages K and L).
  after(250, [] {
    playTrapSound();
    for (Actor& block : liveActorsOfType(647)) block.setYVelocity(1.4);
    // With the 250 ms of the outer timer, the 649 pieces sway out at 3250 ms and back at 5250 ms;
    // the 651 pieces follow at 4850 and 7850 ms.
    for (Actor& q : liveActorsOfType(649)) later(3000, [&q] { sway(q, LEFT, 100, 2000); });
    for (Actor& v : liveActorsOfType(651)) later(4600, [&v] { sway(v, RIGHT, 100, 3000); });
  });
  // Stage G: the hazard at x 296 grows and rises thirty tiles.
  after(2000, [] {
    playTrapSound();
    for (Actor& hazard : liveActorsOfType(SAW)) {
      if (hazard.getX() != 296) continue;
      stretch(hazard, 1.5, 1.5);
      glide(hazard, UP, tiles(30), 60);
    }
  });
}

void SceneEvents_155::_customEvent_trigger_3() {
  // Replaces whatever velocity trigger 2 gave these blocks, and the 0 two seconds later ends that
  // slower sinking as well.
  for (Actor& block : liveActorsOfType(647)) {
    block.setYVelocity(20);
    after(2000, [&block] { block.setYVelocity(0); });
  }
}

// ---- scene 156 ----

namespace {

// The watch on one bomb: once it reaches `limit` it stops at `rest`, shows no collisions
// and leaves a hidden 600 where it landed.
void land(const ActorRef& bomb, double limit, double rest) {
  // Callers pass a rest one less than the limit, such as 144 and 145. After landing, the bomb is
  // therefore below the limit again and this test returns early; with a rest at or past the limit,
  // a new 600 would be created on every update.
  if (!isPresent(bomb) || bomb->getY() < limit) return;
  bomb->setAnimation("No_Collisions");
  bomb->setY(rest);
  bomb->setYVelocity(0);
  // Created after setY(), so the new actor takes the resting height and not the point the bomb had
  // fallen to.
  create(600, bomb->getX(), bomb->getY(), FRONT_LAYER);
  lastCreated()->disableActorDrawing();
}

// Two bombs at the given places; the one at `keep` (0 or 1) is returned.
ActorRef twoBombs(double x1, double y1, double x2, double y2, int keep) {
  ActorRef kept;
  create(FALLING_HAZARD, x1, y1, FRONT_LAYER);
  // lastCreated() has to be read between the two create() calls, because the second one replaces
  // its result. A `keep` other than 0 or 1 returns an unset reference.
  if (keep == 0) kept = lastCreated();
  create(FALLING_HAZARD, x2, y2, FRONT_LAYER);
  if (keep == 1) kept = lastCreated();
  return kept;
}

void dropBombs() { dropBlocks(3, {4, 5, 6, 7}); }

}  // namespace

void SceneEvents_156::init() {
  findHero(_Hero);
  stretchAll(600, 1, 0.5);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_156::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  // The limits differ by bomb: the first two rest at y 144, the third at 112 and the fourth at 80.
  // A bomb whose trigger has not come yet is skipped by the presence test in land().
  land(_Bomb1, 145, 144);
  land(_Bomb2, 145, 144);
  land(_Bomb3, 113, 112);
  land(_Bomb4, 81, 80);
}

void SceneEvents_156::_customEvent_trigger_1() {
  playTrapSound();
  // The bomb at x 384 is the watched one. If the trigger comes again, the member moves on to the
  // new bomb and the earlier one is no longer watched.
  _Bomb1 = twoBombs(384, 0, 432, 0, 0);
  dropBombs();
}

void SceneEvents_156::_customEvent_trigger_2() {
  playTrapSound();
  // The bomb at x 288 is kept for the landing check; the one at x 368 is found again by its x in
  // the callback below.
  _Bomb2 = twoBombs(288, 0, 368, 0, 0);
  // Every bomb of the walk, dropped or not, is looked at a second later: the one at
  // x 368 then moves 48 pixels left while it falls.
  dropBlocks(3, {4, 5, 6, 7}, [](Actor& bomb) {
    later(1000, [&bomb] {
      playTrapSound();
      if (bomb.getX() == 368) glide(bomb, LEFT, 48, 50);
    });
  });
}

void SceneEvents_156::_customEvent_trigger_3() {
  playTrapSound();
  _Bomb3 = twoBombs(192, 0, 256, 0, 0);
  dropBombs();
}

void SceneEvents_156::_customEvent_trigger_4() {
  playTrapSound();
  // Both bombs share column 128, and the second starts 80 pixels higher. That second one is kept,
  // so it is the one stopped at y 80.
  _Bomb4 = twoBombs(128, 0, 128, -80, 1);
  dropBombs();
}

void SceneEvents_156::_customEvent_trigger_5() {
  playTrapSound();
  // No reference is kept, so the landing check does not apply to this bomb.
  create(FALLING_HAZARD, 80, -16, FRONT_LAYER);
  dropBombs();
}

// ---- scene 157 ----

void SceneEvents_157::init() {
  findHero(_Hero);
  // The bombs are told apart by their starting places, so this has to run before anything moves
  // them. One that is not found leaves its member unset.
  for (Actor& bomb : liveActorsOfType(FALLING_HAZARD)) {
    if (bomb.getX() == 240 && bomb.getY() == -144) _Bomb1 = bomb;
    if (bomb.getX() == 208 && bomb.getY() == -144) _Bomb2 = bomb;
    if (bomb.getX() == 432 && bomb.getY() == -400) _Bomb3 = bomb;
  }
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_157::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  // Without a third bomb there is nothing to catch.
  if (!_Bomb3 || _Bomb3->getY() < 129) return;
  // 128 is below the threshold of 129, so this part runs again only if the bomb sinks that far
  // once more.
  _Bomb3->setY(128);
  _Bomb3->setY(128);
  _Bomb3->setAngle(QUARTER_TURN);
  after(300, [this] {
    // The member is tested again because it may have been cleared during the 300 ms.
    if (_Bomb3) _Bomb3->setXVelocity(-10);
  });
}

void SceneEvents_157::_customEvent_trigger_1() {
  playTrapSound();
  dropBlocks(2, {3, 4, 5, 6});
  after(4000, [this] {
    playTrapSound();
    // From their starting places the two bombs run from x 240 to 288 and from x 208 to 256,
    // keeping their distance of 32.
    fieldRun(_Bomb1, RIGHT, 48, 75);
    fieldRun(_Bomb2, RIGHT, 48, 75);
  });
}

// ---- scene 158 ----

namespace {

// A shot from the turret's place on the layer, running left, with its sound.
void fireLeft(Actor& turret, std::int32_t layer) {
  create(TURRET_BULLET, turret.getX(), turret.getY(), layer);
  // lastCreated() must directly follow create(), before another actor is made.
  lastCreated()->setXVelocity(-8);
  playTrapSound(TURRET_SHOT);
}

// A shot from the left edge, running right, without a sound.
void shotFromLeft(double x) {
  create(TURRET_BULLET, x, 144, FRONT_LAYER);
  lastCreated()->setXVelocity(8);
}

}  // namespace

void SceneEvents_158::init() {
  findHero(_Hero);
  // The timer runs from the start of the scene and only checks the flag on each tick. After
  // trigger 1 the first shots therefore come with the next tick, up to 1500 ms later.
  every(1500, [this] {
    if (!_Activated) return;
    for (Actor& turret : liveActorsOfType(TURRET))
      if (turret.isOnScreen()) fireLeft(turret, BACK_LAYER);
  });
}

void SceneEvents_158::_customEvent_trigger_1() { _Activated = true; }

void SceneEvents_158::_customEvent_trigger_2() {
  // Stops the steady fire first, so that only the burst below remains. It fires at 500, 850 and
  // 1200 ms, and unlike the steady fire it does not ask whether the turret is on screen.
  _Activated = false;
  after(500, [] {
    for (Actor& turret : liveActorsOfType(TURRET)) {
      fireLeft(turret, FRONT_LAYER);
      for (double ms : {350, 700}) later(ms, [&turret] { fireLeft(turret, FRONT_LAYER); });
    }
  });
}

void SceneEvents_158::_customEvent_trigger_3() {
  _Activated = false;
  // Each later shot also starts 16 pixels further back, which widens the gaps between them beyond
  // what the 250 ms delays give.
  shotFromLeft(-16);
  after(250, [] { shotFromLeft(-32); });
  after(500, [] { shotFromLeft(-48); });
  after(3300, [] {
    playTrapSound();
    for (Actor& a : liveActorsOfType(600)) {
      // The two rows part from 127 to 112 and from 145 to 160, so the distance between them grows
      // from 18 to 48 pixels. At 10 a second this takes 1.5 seconds.
      if (a.getY() == 127) glide(a, UP, 15, 10);
      if (a.getY() == 145) glide(a, DOWN, 15, 10);
    }
  });
}

// ---- scene 159 ----

namespace {

// Trigger 1 to 3 of scene 159: the spikes in the column sink a tile, the switches rise one.
void shiftColumn(double x) {
  playTrapSound();
  // Both tests use the exact x, so one call moves a single column and leaves the other two for
  // their own triggers.
  for (Actor& spike : liveActorsOfType(609))
    if (spike.getX() == x) glide(spike, DOWN, tiles(1), 100);
  for (Actor& sw : liveActorsOfType(661))
    if (sw.getX() == x) glide(sw, UP, tiles(1), 100);
}

}  // namespace

void SceneEvents_159::init() {
  for (Actor& hero : liveActorsOfType(HERO)) {
    _Hero = hero;
    tuneJumpAfter(500, hero, {{"_JumpingForce", 80}});
  }
  stretchAll(645, 4, 11);
  startAutoJump(_CanJump, 100);
}

void SceneEvents_159::_customEvent_trigger_1() { shiftColumn(144); }
void SceneEvents_159::_customEvent_trigger_2() { shiftColumn(224); }
void SceneEvents_159::_customEvent_trigger_3() { shiftColumn(304); }

void SceneEvents_159::_customEvent_trigger_5() {
  playTrapSound();
  moveAll(645, RIGHT, tiles(5), 200);
}

void SceneEvents_159::_customEvent_trigger_6() {
  // The same distance and rate as trigger 5 in the other direction, which brings the 645 pieces
  // back to where that trigger found them.
  playTrapSound();
  moveAll(645, LEFT, tiles(5), 200);
}

// ---- scene 160 ----

namespace {

// The trap sound and the hero's new jumping force.
// Returns whether it wrote (a missing hero or behaviour is one logged error).
bool jumpingForce(const ActorRef& hero, double force) {
  playTrapSound();
  return setMovementField(hero, "_JumpingForce", force);
}

}  // namespace

void SceneEvents_160::init() {
  for (Actor& hero : liveActorsOfType(HERO)) {
    _Hero = hero;
    // The force starts at 16, and triggers 1 to 5 raise it to 29, 36, 43, 49 and 60.
    tuneJumpAfter(500, hero, {{"_JumpingForce", 16}, {"_MaxJumpSpeed", 50}});
  }
  stretchAll(600, 9, 8);
  stretchAll(645, 5, 8);
  stretchAll(647, 5, 8);
  startAutoJump(_CanJump, 100);
  stretchAll(877, 10, 1);
}

void SceneEvents_160::_customEvent_trigger_1() {
  jumpingForce(_Hero, 29);
  _CanJump = true;
}

void SceneEvents_160::_customEvent_trigger_2() { jumpingForce(_Hero, 36); }
void SceneEvents_160::_customEvent_trigger_3() { jumpingForce(_Hero, 43); }

void SceneEvents_160::_customEvent_trigger_4() {
  jumpingForce(_Hero, 49);
  for (Actor& keyTrigger : liveActorsOfType(881)) keyTrigger.setX(keyTrigger.getX() + 32);
}

void SceneEvents_160::_customEvent_trigger_5() {
  // The speed limit is raised from 50 only if the force was written. With the hero or behaviour
  // missing, a second attempt would just log a second error.
  if (jumpingForce(_Hero, 60)) setMovementField(_Hero, "_MaxJumpSpeed", 60);
  // The blocks shrink away and stop being solid.
  for (ActorTypeId type : ActorTypes{600, 645, 647}) {
    for (Actor& block : liveActorsOfType(type)) {
      block.growTo(0, 0, 0.5, linear());
      // Takes effect at once, while the block is still shrinking for half a second, so the hero
      // can pass through it before it has disappeared.
      makeSensor(block);
    }
  }
}

void SceneEvents_160::_customEvent_trigger_keys_1() {
  playTrapSound();
  moveAll(877, UP, 16, 100);
  for (Actor& key : liveActorsOfType(PART_2_KEY)) revealAndSlideKey(key, LEFT, 37, 100);
}

// ---- scene 161 ----

namespace {

// The weaker bounce of triggers 1 to 5: the sound, the force, a small shake.
void weakerBounce(const ActorRef& hero, double force) {
  jumpingForce(hero, force);
  Script::startShakingScreen(0.0025, 0.25);
}

}  // namespace

void SceneEvents_161::init() {
  for (Actor& hero : liveActorsOfType(HERO)) {
    _Hero = hero;
    // Triggers 1 to 5 lower this force step by step, from 50 to 47.5, 45, 42, 39 and 34.
    tuneJumpAfter(500, hero, {{"_JumpingForce", 50}, {"_MaxJumpSpeed", 60}});
  }
  for (Actor& a : liveActorsOfType(824)) a.moveToBottom();
  stretchAll(600, 9, 8);
  stretchAll(645, 5, 8);
  stretchAll(647, 5, 8);
  startAutoJump(_CanJump, 100);
}

void SceneEvents_161::_customEvent_trigger_1() { weakerBounce(_Hero, 47.5); }
void SceneEvents_161::_customEvent_trigger_2() { weakerBounce(_Hero, 45); }
void SceneEvents_161::_customEvent_trigger_3() { weakerBounce(_Hero, 42); }
void SceneEvents_161::_customEvent_trigger_4() { weakerBounce(_Hero, 39); }
void SceneEvents_161::_customEvent_trigger_5() { weakerBounce(_Hero, 34); }

void SceneEvents_161::_customEvent_trigger_6() {
  // A force of 0 alone would leave the hero's current motion, so the velocity is cleared too, and
  // the flag stays down until trigger 7.
  jumpingForce(_Hero, 0);
  _CanJump = false;
  if (_Hero) _Hero->setYVelocity(0);
  startShakingScreen(0.0025, 0.25);
  for (Actor& sw : liveActorsOfType(661))
    if (sw.getY() == 160) sw.setY(199);
  for (Actor& m : liveActorsOfType(824)) {
    if (m.getX() == 80) {
      // Only the piece at x 80 first rises a tile; a second later it and the one at x 528 slide
      // thirty tiles towards each other's side.
      glide(m, UP, tiles(1), 100);
      after(1000, [&m] { glide(m, RIGHT, tiles(30), 100); });
    }
    if (m.getX() == 528) after(1000, [&m] { glide(m, LEFT, tiles(30), 100); });
  }
  after(1000, [] {
    moveAll(673, UP, 17, 100);
    // The last argument limits the move to switches at y 177, so the ones parked at 199 above stay
    // there.
    moveAll(661, UP, 17, 100, 177);
  });
}

void SceneEvents_161::_customEvent_trigger_7() {
  playTrapSound();
  _CanJump = true;
  // The growth below starts from this value: 10 now, then 14, 18 and 22 after one, two and three
  // seconds.
  setMovementField(_Hero, "_JumpingForce", 10);
  // Each arrival adds a growth of 4 a second, without bound.
  every(1000, [this] {
    // Skips this tick only; the timer keeps running and goes on once the hero is present.
    if (!isPresent(_Hero)) return;
    // The value is read back from the behaviour on each tick, so the growth continues from
    // whatever was last written there.
    const double force = runtime::toNumber(behaviorField(_Hero, MOVEMENT, "_JumpingForce"));
    setMovementField(_Hero, "_JumpingForce", force + 4);
  });
  for (Actor& m : liveActorsOfType(824)) glide(m, DOWN, tiles(1), 100);
}

// ---- scene 162 ----

void SceneEvents_162::init() {
  for (Actor& hero : liveActorsOfType(HERO)) {
    _Hero = hero;
    tuneJumpAfter(500, hero, {{"_JumpingForce", 18}, {"_MaxJumpSpeed", 60}, {"_CoyoteTimeLimit", 20}});
  }
  stretchAll(600, 13, 12);
  startAutoJump(_CanJump, 1250);
}

void SceneEvents_162::_customEvent_trigger_1() {
  playTrapSound();
  for (ActorTypeId type : ActorTypes{609, 600})
    for (Actor& a : liveActorsOfType(type)) glide(a, DOWN, tiles(12), 8);
  recycleAll(602);
}

void SceneEvents_162::_customEvent_trigger_2() {
  after(2000, [] {
    playTrapSound();
    // The last argument picks the row at y 144; other 562 actors do not move. The filter is
    // applied when the timer fires.
    moveAll(562, RIGHT, tiles(1), 30, 144);
  });
}

// ---- scene 163 ----

void SceneEvents_163::init() {
  for (Actor& hero : liveActorsOfType(HERO)) {
    _Hero = hero;
    tuneJumpAfter(700, hero, {{"_JumpingForce", 60}, {"_MaxJumpSpeed", 60}});
  }
  stretchAll(645, 1, 9);
  for (Actor& a : liveActorsOfType(649)) makeSensor(a);
  stretchAll(651, 2, 9);
}

void SceneEvents_163::_customEvent_trigger_1() { create(615, 0, 0, FRONT_LAYER); }

void SceneEvents_163::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& wall : liveActorsOfType(645)) {
    glide(wall, LEFT, tiles(1), 50);
    // The way back has the same length and rate, so the wall returns to where it stood; the trap
    // sound marks both moves.
    after(1500, [&wall] {
      playTrapSound();
      glide(wall, RIGHT, tiles(1), 50);
    });
  }
}

void SceneEvents_163::_customEvent_trigger_3() {
  playTrapSound();
  moveAll(647, LEFT, tiles(1), 150);
}

void SceneEvents_163::_customEvent_trigger_4() {
  playTrapSound();
  // init() stretched these walls to 2 by 9, so this halves their width in half a second and leaves
  // the height alone.
  for (Actor& wall : liveActorsOfType(651)) wall.growTo(1, 9, 0.5, linear());
}

// ---- scene 164 ----

void SceneEvents_164::init() {
  findHero(_Hero);
  arrowControls(*this);
  stretchAll(877, 1, 10);
}

void SceneEvents_164::_customEvent_trigger_1() {
  playTrapSound();
  dropBlocks(2, {3, 4});
}

void SceneEvents_164::_customEvent_trigger_2() {
  playTrapSound();
  // Without a hero only the two writes are skipped; the shake and the lift eight seconds later
  // still happen.
  if (isPresent(_Hero)) {
    writeWalkControls(*this, _Hero);
    setMovementField(_Hero, "_MaximumRunningSpeed", 3);
  }
  startShakingScreen(0.003, 0.3);
  // The lift: the senders of trigger 5 and the switch at x 336 rise two tiles; the one
  // at x 352 goes.
  after(8000, [] {
    const std::int32_t n = tiles(2);
    moveAll(665, UP, n, 100);
    for (Actor& sw : liveActorsOfType(661))
      if (sw.getX() == 336) glide(sw, UP, n, 100);
    for (Actor& sw : liveActorsOfType(661))
      if (sw.getX() == 352) Script::recycleActor(&sw);
  });
}

void SceneEvents_164::_customEvent_trigger_5() {
  playTrapSound();
  if (isPresent(_Hero)) {
    // Raises the limit of 3 set by trigger 2 to 12, and calls the same control helper with its
    // last argument false.
    setMovementField(_Hero, "_MaximumRunningSpeed", 12);
    writeWalkControls(*this, _Hero, false);
  }
  startShakingScreen(0.003, 0.3);
}

void SceneEvents_164::_customEvent_trigger_6() {
  playTrapSound();
  moveAll(600, UP, 16, 100);
  after(1000, [] {
    for (Actor& keyTrigger : liveActorsOfType(881)) {
      // The key triggers are brought to their place only a second later, well after the 600 pieces
      // have finished their 160 ms rise.
      keyTrigger.setX(143);
      keyTrigger.setY(152);
      stretch(keyTrigger, 3, 1);
    }
  });
}

void SceneEvents_164::_customEvent_trigger_keys_1() {
  playTrapSound();
  moveAll(877, LEFT, 16, 100);
  for (Actor& key : liveActorsOfType(PART_2_KEY)) {
    // The key is shifted before it is revealed, so it appears at the new x and slides down from
    // there.
    key.setX(key.getX() - 48);
    revealAndSlideKey(key, DOWN, 24, 50);
  }
}

// ---- scene 165 ----

namespace {

// A platform's end: the sound, shrunk to no width, and out of the way 250 ms later.
void vanish(Actor& platform) {
  playTrapSound();
  platform.growTo(0, 1, 0.25, linear());
  // The 250 ms match the 0.25 seconds of the shrink and have to change with it, or the platform
  // would leave while still visible. It is parked at x 1000 and not recycled.
  later(250, [&platform] { platform.setX(1000); });
}

void vanishAfter(double ms, Actor& platform) {
  later(ms, [&platform] { vanish(platform); });
}

// The row of 657 pieces at `y` slides 16 pixels, `ms` from now.
void rowSlideAfter(double ms, double y, Step step) {
  // `y` and `step` are captured by value because the call has long returned when the timer runs.
  // The `y` passed on limits the slide to that row.
  later(ms, [y, step] { moveAll(657, step, 16, 50, y); });
}

}  // namespace

void SceneEvents_165::init() {
  findHero(_Hero);
  for (ActorTypeId type : ActorTypes{600, 645, 647, 649, 651}) stretchAll(type, 19, 1);
  stretchAll(653, 2, 3);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_165::_event_Updating(double) {
  if (!behaviorEnabled() || !isPresent(_Hero)) return;
  // A block strictly between 112 and 400 takes the hero's x on each update. If the hero stands at
  // 100, the block is set to 100 and is then out of range, so it stops following.
  for (Actor& block : liveActorsOfType(FALLING_HAZARD))
    if (block.getX() > 112 && block.getX() < 400) block.setX(_Hero->getX());
}

void SceneEvents_165::dropAboveHero(double speed) {
  playTrapSound();
  // Without a hero there is no x to drop from, so only the sound is left. The platform changes in
  // the calling trigger go on regardless.
  if (!isPresent(_Hero)) return;
  create(FALLING_HAZARD, _Hero->getX(), -48, FRONT_LAYER);
  lastCreated()->setYVelocity(speed);
}

void SceneEvents_165::_customEvent_trigger_1() {
  dropAboveHero(3);
  recycleAll(602);
  for (Actor& platform : liveActorsOfType(600)) {
    // From the width of 19 set in init(), the platform narrows to 3 within a second and holds
    // until it vanishes at 3000 ms, just as the row at y 48 slides.
    platform.growTo(3, 1, 1, linear());
    vanishAfter(3000, platform);
  }
  rowSlideAfter(3000, 48, LEFT);
}

void SceneEvents_165::_customEvent_trigger_2() {
  dropAboveHero(3.5);
  for (Actor& platform : liveActorsOfType(645)) {
    platform.growTo(3, 1, 1, linear());
    // A second narrowing, from 3 to 1.5, starts one second after the first has ended and leaves a
    // smaller foothold until 4000 ms.
    after(2000, [&platform] { platform.growTo(1.5, 1, 0.25, linear()); });
    vanishAfter(4000, platform);
  }
  rowSlideAfter(4000, 80, RIGHT);
}

void SceneEvents_165::_customEvent_trigger_3() {
  dropAboveHero(4);
  for (Actor& platform : liveActorsOfType(647)) {
    platform.growTo(3, 1, 1, linear());
    after(2000, [&platform] {
      playTrapSound();
      // The narrowed platform moves 32 pixels in 640 ms, so it is at rest again at about 2640 ms,
      // well before it vanishes.
      glide(platform, LEFT, 32, 50);
    });
    vanishAfter(4500, platform);
  }
  rowSlideAfter(4500, 112, LEFT);
}

void SceneEvents_165::_customEvent_trigger_4() {
  dropAboveHero(4.5);
  for (Actor& platform : liveActorsOfType(649)) {
    playTrapSound();
    platform.growTo(0, 1, 2, linear());
    after(2000, [&platform] {
      // By now the two-second shrink has brought the width to 0, so the jump of 64 pixels is not
      // seen. The platform then grows back at the new place.
      platform.setX(platform.getX() - 64);
      platform.growTo(3, 1, 0.5, linear());
    });
    vanishAfter(5000, platform);
  }
  rowSlideAfter(5000, 144, RIGHT);
}

void SceneEvents_165::_customEvent_trigger_5() {
  dropAboveHero(6);
  for (Actor& platform : liveActorsOfType(651)) {
    playTrapSound();
    platform.growTo(0, 1, 2, linear());
    after(2000, [&platform] {
      // Two jumps, each made at zero width. A platform at x 200 shows briefly at 136 from 2000 to
      // 2500 ms, and from 2750 ms grows at 264, which is 64 pixels to the right of its start.
      platform.setX(platform.getX() - 64);
      platform.growTo(0.5, 1, 0.25, linear());
      later(250, [&platform] { platform.growTo(0, 1, 0.25, linear()); });
    });
    after(2750, [&platform] {
      platform.setX(platform.getX() + 128);
      platform.growTo(4, 1, 0.25, linear());
    });
    vanishAfter(5500, platform);
  }
  // The door task: the exit door and the 653 pieces slide 32 pixels left.
  after(2500, [] {
    playTrapSound();
    moveAll(EXIT_DOOR, LEFT, 32, 50);
    moveAll(653, LEFT, 32, 50);
  });
}

// ---- scene 166 ----

namespace {

// The level's lasting state: whether the second secret world is open.
constexpr const char* SECRET_2 = "Secret_2_Unlocked";
// The patrollers bounce between these x.
constexpr double PATROL_LEFT = 112, PATROL_RIGHT = 352;

}  // namespace

void SceneEvents_166::init() {
  findHero(_Hero);
  // Each patroller draws its own starting direction; the update handler turns it round at the
  // ends.
  for (Actor& patroller : liveActorsOfType(893)) patroller.setXVelocity(randomInt(0, 1) == 0 ? 3 : -3);
  for (Actor& a : liveActorsOfType(897)) a.moveToBottom();
  for (Actor& a : liveActorsOfType(562)) a.disableActorDrawing();
  for (Actor& door : liveActorsOfType(EXIT_DOOR)) after(1000, [&door] { door.moveToTop(); });
  for (Actor& a : liveActorsOfType(645)) after(1000, [&a] { a.moveToTop(); });
  after(100, [] {
    for (Actor& label : liveActorsOfType(LEVEL_PIP)) label.disableActorDrawing();
    recycleAll(KEY_COUNTER);
  });
  // Once unlocked, the exit opens by itself.
  after(2000, [this] {
    // Calls the event's handler directly, so a return visit takes the same path as the first
    // unlocking, with sound, door movement and a save.
    if (isNonZero(SECRET_2)) _customEvent_trigger_1();
  });
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_166::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  if (isPresent(_Hero)) {
    // Keeps the hero within the visible screen: with a width of 480 the screen x stays between 4
    // and 464.
    if (_Hero->getScreenX() <= 4) _Hero->setScreenX(4);
    const double right = getScreenWidth() - 16;
    if (_Hero->getScreenX() > right) _Hero->setScreenX(right);
  }
  for (Actor& patroller : liveActorsOfType(893)) {
    // Sets a fixed direction instead of flipping the sign, so a patroller that is still past the
    // end on the next update is not turned back outwards.
    if (patroller.getX() <= PATROL_LEFT) patroller.setXVelocity(3);
    if (patroller.getX() >= PATROL_RIGHT) patroller.setXVelocity(-3);
  }
}

void SceneEvents_166::_customEvent_trigger_1() {
  // The attribute is set before saveProgress() below, so that the unlocked state is there when the
  // save is made.
  setGameAttribute(SECRET_2, true);
  playTrapSound();
  moveAll(EXIT_DOOR, UP, 16, 50);
  saveProgress();
}

// ---- scene 167 ----

namespace {

// Every turret fires a shot at `speed` on the back layer, with its sound and five puffs.
void fireTurrets(double speed) {
  for (Actor& turret : liveActorsOfType(TURRET)) {
    create(TURRET_BULLET, turret.getX(), turret.getY(), BACK_LAYER);
    // Must come before the puffs: their create() calls would change what lastCreated() returns.
    lastCreated()->setXVelocity(speed);
    playTrapSound(TURRET_SHOT);
    for (int k = 0; k < 5; ++k)
      create(TRAIL_PARTICLE, turret.getX(), turret.getY() + Script::randomInt(-6, 6), BACK_LAYER);
  }
}

// A fake floor falls 17 pixels at 30 a second (the fourth floor rises by the same run).
void dropFloor(ActorTypeId type, Step step = DOWN) { moveAll(type, step, 17, 30); }

}  // namespace

void SceneEvents_167::init() {
  findHero(_Hero);
  stretchAll(877, 33, 1);
  stretchAll(879, 1, 12);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_167::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  // As a shot passes each threshold its floor drops 250 ms later (floors 1 to 3 with a
  // reset of the switches and trigger 1).
  const struct {
    bool SceneEvents_167::*flag;
    double x;
    void (SceneEvents_167::*drop)();
    bool reset;
  } watchers[] = {{&SceneEvents_167::_DropFake1Occurred, 336, &SceneEvents_167::_customEvent_drop_fake_1, true},
                  {&SceneEvents_167::_DropFake2Occurred, 352, &SceneEvents_167::_customEvent_drop_fake_2, true},
                  {&SceneEvents_167::_DropFake3Occurred, 368, &SceneEvents_167::_customEvent_drop_fake_3, true},
                  {&SceneEvents_167::_DropFake4Occurred, 384, &SceneEvents_167::_customEvent_drop_fake_4, false}};
  // Each watcher is checked on its own. With the flags clear, a shot at x 360 trips the ones at
  // 336 and 352 but not those at 368 and 384.
  for (const auto& w : watchers) {
    if (this->*w.flag) continue;
    for (Actor& shot : liveActorsOfType(TURRET_BULLET)) {
      // Shots at or beyond the right edge of the scene no longer count.
      if (shot.getX() < w.x || shot.getX() >= getSceneWidth()) continue;
      // Raised now and not when the floor drops, so that updates during the 250 ms wait skip this
      // watcher.
      this->*w.flag = true;
      // The row is copied into the callback because the table is local to this update and gone
      // when the timer fires.
      after(250, [this, w] {
        (this->*w.drop)();
        if (w.reset) _customEvent_button_reset();
      });
    }
  }
}

void SceneEvents_167::_customEvent_drop_fake_1() { dropFloor(600); }
void SceneEvents_167::_customEvent_drop_fake_2() { dropFloor(645); }
void SceneEvents_167::_customEvent_drop_fake_3() { dropFloor(647); }

void SceneEvents_167::_customEvent_drop_fake_4() {
  dropFloor(649);
  // The 604 is created only for a drop before trigger 2. When the floor falls again after it, no
  // second one appears.
  if (!_Trigger2Occurred) create(604, 352, 128, FRONT_LAYER);
}

void SceneEvents_167::_customEvent_button_reset() {
  resetSwitches(SwitchReset::LookFirst);
  rearmTriggers(602);
}

void SceneEvents_167::_customEvent_trigger_1() { fireTurrets(10); }

void SceneEvents_167::_customEvent_trigger_2() {
  // Set before the fourth floor can fall again, since its drop handler reads this flag.
  _Trigger2Occurred = true;
  fireTurrets(8);
  // Lifts the floor by the 17 pixels it had dropped; clearing its flag below lets the next shot
  // past x 384 drop it once more.
  dropFloor(649, UP);
  recycleAll(602);
  for (Actor& sw : liveActorsOfType(661))
    if (sw.getX() == 160) sw.setX(1000);
  _DropFake4Occurred = false;
  // The key triggers take over x 160, the place the switch has just left for x 1000.
  for (Actor& keyTrigger : liveActorsOfType(881)) keyTrigger.setX(160);
}

void SceneEvents_167::_customEvent_trigger_keys_1() {
  playTrapSound();
  for (Actor& keyTrigger : liveActorsOfType(883)) keyTrigger.setX(96);
  for (Actor& sw : liveActorsOfType(661))
    if (sw.getX() == -16) sw.setX(96);
}

void SceneEvents_167::_customEvent_trigger_keys_2() {
  playTrapSound();
  for (Actor& barrier : liveActorsOfType(877)) {
    // The wide barrier loses its height and the tall one below its width, each keeping the long
    // side from init(). When the 250 ms are over they are flat and are moved away to y 1000.
    barrier.growTo(33, 0, 0.25, linear());
    after(250, [&barrier] { barrier.setY(1000); });
  }
  for (Actor& barrier : liveActorsOfType(879)) {
    barrier.growTo(0, 12, 0.25, linear());
    after(250, [&barrier] { barrier.setY(1000); });
  }
  for (Actor& key : liveActorsOfType(PART_2_KEY)) revealAndSlideKey(key, RIGHT, 37, 100);
}

void registerLevels154to167(runtime::Registry& registry) {
  // A scene class left out of this list is not added by the call, even though it is defined above.
  registry.addAll<SceneEvents_154, SceneEvents_155, SceneEvents_156, SceneEvents_157, SceneEvents_158, SceneEvents_159,
                  SceneEvents_160, SceneEvents_161, SceneEvents_162, SceneEvents_163, SceneEvents_164, SceneEvents_165,
                  SceneEvents_166, SceneEvents_167>();
}

}  // namespace scripts
