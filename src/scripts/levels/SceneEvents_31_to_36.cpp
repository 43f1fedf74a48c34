/*
 * Scripts six levels as small event handlers. Each init looks up the hero and, where the level
 * needs it, stores actors in fields, stretches them or sets their friction. The numbered triggers
 * then move actors picked by type, sometimes also by exact x, either by a glide over a fixed
 * distance or by a velocity that lasts. In scenes 32 and 33 an update handler stops or wraps what
 * those velocities set going, so the speeds and limits in both places have to agree. Scene 36
 * hands its warp target over through two fields.
 */
#include "scripts/levels/SceneEvents_31_to_36.h"

#include "runtime/Registry.h"
#include "scripts/levels/LevelScripts.h"
#include "scripts/levels/kit/StretchAll.h"

namespace scripts {

// ---- scene 31 ----

void SceneEvents_31::init() { findHero(_Hero); }

// The exact x picks the spikes. Once the glide has taken one from 256 to 240, a second run of this
// trigger no longer finds it.
void SceneEvents_31::_customEvent_trigger_1() {
  playTrapSound(732);
  for (Actor& p : liveActorsOfType(609))
    if (p.getX() == 256) glide(p, LEFT, 16, 50);
}

void SceneEvents_31::_customEvent_trigger_2() {
  playTrapSound(732);
  for (Actor& p : liveActorsOfType(609))
    if (p.getX() == 352) glide(p, RIGHT, 16, 50);
}

// ---- scene 32 ----

void SceneEvents_32::init() {
  findHero(_Hero);
  // With several actors of one type the field keeps the last one, while the friction goes to each
  // of them.
  for (Actor& a : liveActorsOfType(600)) {
    _Fake1 = a;
    a.setFriction(1.0);
  }
  for (Actor& a : liveActorsOfType(645)) {
    _Fake2 = a;
    a.setFriction(1.0);
  }
  for (Actor& a : liveActorsOfType(647)) {
    _Fake3 = a;
    a.setFriction(1.0);
  }
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_32::_customEvent_trigger_1() {
  // Nothing moves and no sound plays unless init found all three blocks.
  if (!_Fake1 || !_Fake2 || !_Fake3) return;
  _Fake1->setXVelocity(5);
  _Fake2->setXVelocity(5);
  _Fake3->setXVelocity(5);
  playTrapSound();
}

void SceneEvents_32::_customEvent_trigger_2() {
  if (!_Fake1) return;
  _Fake1->setYVelocity(15);
  playTrapSound();
}

void SceneEvents_32::_customEvent_trigger_3() {
  if (!_Fake3) return;
  _Fake3->setYVelocity(15);
  playTrapSound();
}

void SceneEvents_32::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  // The speed test makes this a single stop: a block at x 387 with speed 5 goes back to 384 with
  // speed 0, and later updates skip it. The 5 must match the speed given in trigger 1.
  if (_Fake2 && _Fake2->getX() >= 384 && _Fake2->getXVelocity() == 5) {
    _Fake2->setXVelocity(0);
    _Fake2->setX(384);
  }
}

// ---- scene 33 ----

void SceneEvents_33::init() {
  findHero(_Hero);
  for (Actor& p : liveActorsOfType(600)) {
    stretch(p, 3.0, 1.0);
    p.setFriction(1.0);
  }
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_33::_customEvent_trigger_1() {
  // Only the flag changes here; the next update turns the platforms round.
  _Reversed = true;
  playTrapSound();
  after(1000, [] {
    for (Actor& p : liveActorsOfType(600)) p.growTo(1.5, 1.0, 3.0, linear());
  });
}

void SceneEvents_33::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  const bool walkPressed =
      isKeyPressed(P1_LEFT) || isKeyPressed(P1_RIGHT) || isKeyPressed(P0_LEFT) || isKeyPressed(P0_RIGHT);
  if (walkPressed && !_Started) {
    _Started = true;
    for (Actor& p : liveActorsOfType(600)) p.setXVelocity(-5);
    playTrapSound();
  }
  for (Actor& p : liveActorsOfType(600)) {
    // If trigger 1 comes before the first walk press, the start above sets -5 and this line turns
    // it to 5 within the same update.
    if (p.getXVelocity() < 0 && _Reversed) p.setXVelocity(5);
    // The limits are strict, so a platform placed at exactly 496 or 16 is not wrapped again at
    // once.
    if (p.getX() < 16 && !_Reversed) {
      p.setX(496);
      p.setXVelocity(-5);
    }
    if (p.getX() > 496 && _Reversed) {
      p.setX(16);
      p.setXVelocity(5);
    }
  }
}

// ---- scene 34 ----

void SceneEvents_34::init() {
  findHero(_Hero);
  stretchAll(600, 1.0, 2.0);
}

void SceneEvents_34::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(600)) {
    glide(a, UP, 16, 150);
    // This part is queued once per floor, so its sound also plays once per floor.
    after(250, [&a] {
      playTrapSound();
      glide(a, LEFT, 32, 200);
    });
  }
}

void SceneEvents_34::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(600)) glide(a, RIGHT, 176, 250);
}

// ---- scene 35 ----

void SceneEvents_35::init() {
  findHero(_Hero);
  for (Actor& p : liveActorsOfType(600)) {
    p.disableActorDrawing();
    stretch(p, 1.3, 1.0);
  }
}

void SceneEvents_35::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(613))
    if (a.getX() == 288) glide(a, RIGHT, 16, 150);
}

// ---- scene 36 ----

void SceneEvents_36::init() {
  findHero(_Hero);
  for (Actor& p : liveActorsOfType(600)) {
    _Fake1 = p;
    stretch(p, 1.0, 3.0);
  }
  for (Actor& s : liveActorsOfType(609))
    if (s.getX() == 320) _Spikes1 = s;
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_36::_customEvent_trigger_1() {
  if (!isPresent(_Hero)) return;
  _WarpX = 240;
  _WarpY = 32;
  _customEvent_warp();
}

void SceneEvents_36::_customEvent_trigger_2() {
  if (!isPresent(_Hero)) return;
  _WarpX = 352;
  _WarpY = 32;
  _customEvent_warp();
}

void SceneEvents_36::_customEvent_trigger_3() {
  if (!_Fake1 || !_Spikes1 || !isPresent(_Hero)) return;
  // Both get the same speed, so block and spikes fall together.
  _Fake1->setYVelocity(30);
  _Spikes1->setYVelocity(30);
}

void SceneEvents_36::_customEvent_trigger_4() {
  if (!isPresent(_Hero)) return;
  _WarpX = 448;
  _WarpY = 64;
  _customEvent_warp();
}

// The triggers must set _WarpX and _WarpY before this call, since it receives only the script
// itself.
void SceneEvents_36::_customEvent_warp() { heroWarp(*this); }

void SceneEvents_36::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  trackArrowKeys(_ArrowKeys);
}

void registerLevels31to36(runtime::Registry& registry) {
  registry.addAll<SceneEvents_31, SceneEvents_32, SceneEvents_33, SceneEvents_34, SceneEvents_35, SceneEvents_36>();
}

}  // namespace scripts
