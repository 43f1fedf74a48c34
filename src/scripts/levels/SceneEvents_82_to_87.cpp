/*
 * Runs the scripted traps of five scenes. Each init looks up the hero, and scenes 82 to 86 also
 * resize or configure actors there; the numbered trigger events then set velocities or start timed
 * glides on the live actors of a type. Scenes 82, 83, 85 and 87 also listen to the engine's
 * update, where 82 and 85 wait for a jump press that turns gravity sideways. Many actors are
 * picked by exact coordinates, so moving one in the scene data can drop it from its trap.
 */
#include "scripts/levels/SceneEvents_82_to_87.h"

#include "runtime/Registry.h"
#include "scripts/levels/LevelScripts.h"
#include "scripts/levels/kit/StretchAll.h"

namespace scripts {

// ---- scene 82 ----

void SceneEvents_82::init() {
  findHero(_Hero);
  stretchAll(600, 3, 1);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_82::_customEvent_trigger_1() {
  playTrapSound();
  // The flag arms the jump branch in _event_Updating. Nothing in this scene clears it, so each
  // later jump press runs that branch again.
  _Trigger1 = true;
  for (Actor& a : liveActorsOfType(600)) a.setYVelocity(3);
  for (Actor& a : liveActorsOfType(EXIT_DOOR)) a.setYVelocity(-3);
  for (Actor& a : liveActorsOfType(645)) a.setYVelocity(-3);
}

void SceneEvents_82::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  capRise(_Hero);
  if ((isKeyPressed(P0_JUMP) || isKeyPressed(P1_JUMP)) && _Trigger1) {
    for (Actor& a : liveActorsOfType(600)) a.setYVelocity(0);
    _HorizGravityEnabled = true;
    after(10, [this] { turnGravity(); });
  }
  // Rewriting the speed at every update holds the hero at 15 whatever slowed him since the last
  // one. It starts with the press itself, 10 ms before turnGravity turns him.
  if (_HorizGravityEnabled && isPresent(_Hero)) _Hero->setXVelocity(15);
}

void SceneEvents_82::turnGravity() {
  setGravity(120, 0);
  if (!isPresent(_Hero)) return;
  _Hero->setAngle(-QUARTER_TURN);
  _Hero->setXVelocity(15);
  _Hero->setYVelocity(0);
  setMovementField(_Hero, "_MaximumRunningSpeed", 30);
}

// ---- scene 83 ----

void SceneEvents_83::init() {
  findHero(_Hero);
  for (Actor& a : liveActorsOfType(698)) {
    if (a.getX() == 144) _GravSpikeBlock1 = a;
    if (a.getX() == 352) _GravSpikeBlock2 = a;
  }
  stretchAll(647, 3, 1);
  stretchAll(651, 3, 1);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_83::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  capRise(_Hero);
}

void SceneEvents_83::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(645)) glide(a, DOWN, 64, 200);
  for (Actor& a : liveActorsOfType(661)) {
    if (a.getX() != 256) continue;
    glide(a, DOWN, 64, 200);
    // The 64 steps at 200 a second take 320 ms, so at 500 ms the block is at rest and the new
    // actor appears at its lowered place, 64 below the start.
    after(500, [&a] { create(604, a.getX(), a.getY(), FRONT_LAYER); });
  }
}

void SceneEvents_83::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(651)) glide(a, DOWN, 64, 200);
  create(615, 288, 176, FRONT_LAYER);
  for (Actor& a : liveActorsOfType(615)) a.growTo(3, 1, 0.1, linear());
}

void SceneEvents_83::_customEvent_trigger_3() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(649)) a.setX(a.getX() + 64);
}

// ---- scene 85 ----

void SceneEvents_85::init() {
  findHero(_Hero);
  for (Actor& saw : liveActorsOfType(SAW)) {
    // Trigger 2 moves this saw through _Saw1, so the big saw has to be placed at exactly x 496.
    if (saw.getX() != 496) continue;
    _Saw1 = saw;
    stretch(saw, 3, 3);
    saw.setAnimation("Saws_B");
  }
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_85::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  capRise(_Hero);
  if (isKeyPressed(P1_JUMP) && _Trigger1) {
    for (Actor& a : liveActorsOfType(600)) a.setYVelocity(0);
    _HorizGravityEnabled = true;
    after(10, [this] { turnGravity(); });
  }
}

void SceneEvents_85::turnGravity() {
  setGravity(120, 0);
  if (!isPresent(_Hero)) return;
  _Hero->setAngle(-QUARTER_TURN);
  setMovementField(_Hero, "_MaximumRunningSpeed", 15);
  _Hero->setXVelocity(15);
  _Hero->setYVelocity(0);
  setMovementField(_Hero, "_MaximumRunningSpeed", 30);
}

void SceneEvents_85::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(600)) glide(a, RIGHT, 64, 100);
}

void SceneEvents_85::_customEvent_trigger_2() {
  // Both saw moves read _Saw1 at each step.
  after(1500, [this] {
    playSawSound();
    // 392 steps of one pixel take the saw from x 496 to 104.
    series(392, 150, [this] { nudge(*_Saw1, Axis::X, -1); });
  });
  after(4000, [this] {
    playSawSound();
    // The flag is read when the timer fires: the saw drops 48 pixels only if trigger 3 has come by
    // 4000 ms after this event, while the sound plays either way.
    if (_Trigger3) series(48, 25, [this] { nudge(*_Saw1, Axis::Y, 1); });
  });
}

void SceneEvents_85::_customEvent_trigger_3() {
  _Trigger3 = true;
  playTrapSound();
  for (Actor& a : liveActorsOfType(645)) glide(a, RIGHT, 64, 100);
}

// ---- scene 86 ----

void SceneEvents_86::init() {
  for (Actor& hero : liveActorsOfType(HERO)) {
    _Hero = hero;
    after(100, [&hero] { setMovementField(hero, "_SlowDownWhileInAir", false); });
  }
  for (Actor& a : liveActorsOfType(600)) {
    a.setFriction(0);
    if (a.getX() == 256 && a.getY() == 160) stretch(a, 25, 1);
    if (a.getX() == 160) stretch(a, 9, 1);
    if (a.getX() == 336) stretch(a, 11, 1);
  }
  for (Actor& a : liveActorsOfType(645)) a.setFriction(0);
}

// Matches the exact place, so a raised spike is not found again: the one at (256, 160) ends at y
// 144, and firing trigger 1 once more leaves it there.
void SceneEvents_86::raiseSpikesAt(double x, double y) {
  for (Actor& a : liveActorsOfType(609))
    if (a.getX() == x && a.getY() == y) glide(a, UP, 16, 100);
}

void SceneEvents_86::_customEvent_trigger_1() {
  playTrapSound(732);
  raiseSpikesAt(256, 160);
}

void SceneEvents_86::_customEvent_trigger_2() {
  playTrapSound(732);
  raiseSpikesAt(288, 112);
}

void SceneEvents_86::_customEvent_trigger_3() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(645)) glide(a, LEFT, 16, 100);
}

void SceneEvents_86::_customEvent_trigger_4() {
  playTrapSound(732);
  raiseSpikesAt(96, 112);
}

// ---- scene 87 ----

void SceneEvents_87::init() {
  findHero(_Hero);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_87::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  if (isPresent(_Hero)) wrapAround(*_Hero);
}

void SceneEvents_87::_customEvent_trigger_1() {
  playTrapSound();
  // A low spike that starts at y 256 ends at 160 after 384 ms. That is the height trigger 2 tests
  // for, so trigger 2 lifts it 16 more once this glide is done.
  for (Actor& a : liveActorsOfType(609))
    if (a.getY() > 230) glide(a, UP, 96, 250);
  for (Actor& a : liveActorsOfType(600)) glide(a, UP, 96, 250);
}

void SceneEvents_87::_customEvent_trigger_2() {
  playTrapSound(732);
  for (Actor& a : liveActorsOfType(645)) glide(a, DOWN, 16, 25);
  for (Actor& a : liveActorsOfType(609))
    if (a.getY() == 160) glide(a, UP, 16, 100);
}

void registerLevels82to87(runtime::Registry& registry) {
  registry.addAll<SceneEvents_82, SceneEvents_83, SceneEvents_85, SceneEvents_86, SceneEvents_87>();
}

}  // namespace scripts
