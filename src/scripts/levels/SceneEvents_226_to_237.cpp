/*
 * Plays scenes 226 to 237 as timed sequences. A scene's init remembers the hero and prepares
 * sizes, bodies and visibility; numbered triggers then pick actors by type, often by exact
 * position too, and move them with glides and delayed callbacks. A delay counts from the moment it
 * is set, so one nested in a callback adds to the outer delay, and distances, speeds and delays
 * have to be changed together. Some scenes also subscribe _event_Updating, which polls controls or
 * positions in each step and reads flags the triggers write. Remembered actors and these flags are
 * what a scene's methods share.
 */
#include "scripts/levels/SceneEvents_226_to_237.h"

#include "runtime/Registry.h"
#include "scripts/levels/LevelScripts.h"
#include "scripts/levels/kit/OrbitLevels.h"
#include "scripts/levels/kit/PunishedPresses.h"
#include "scripts/levels/kit/StretchAll.h"

namespace scripts {

namespace {

// "Ride Platforms", which scene 237 switches off on its heroes.
constexpr const char* RIDE_PLATFORMS = "Ride Platforms";

}  // namespace

// ---- scene 226 ----

void SceneEvents_226::init() {
  findHero(_Hero);
  stretchAll(600, 5, 1);
  stretchAll(645, 1, 5);
  stretchAll(647, 1, 5);
  // The handler is looked up by its name as a string, so the text must stay equal to the method
  // published with SKV_METHOD in the header; renaming one means renaming both.
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_226::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  // A wide block come down onto the ledge at 112 at a speed of 3 springs trigger 2.
  for (Actor& b : liveActorsOfType(600)) {
    // Both tests are exact, so a block passing 112 at another speed is ignored. Zeroing the speed
    // first stops the block and keeps it from matching again in the next step, which would start
    // trigger 2 a second time.
    if (b.getY() == 112 && b.getYVelocity() == 3) {
      b.setYVelocity(0);
      _customEvent_trigger_2();
    }
  }
}

void SceneEvents_226::_customEvent_trigger_1() {
  playTrapSound();
  // 224 pixels at 40 a second take 5.6 s, so the wide blocks are still sliding when the tall ones
  // rise at 1000 ms.
  for (Actor& a : liveActorsOfType(600)) glide(a, RIGHT, 224, 40);
  after(1000, [] {
    playTrapSound();
    moveAll(645, UP, 32, 150);
    for (Actor& b : liveActorsOfType(609))
      if (b.getX() == 256) glide(b, UP, 32, 150);
  });
}

// Run from the update when a block lands. Each block narrows to width 4 in half a second, rises at
// 750 ms for 48 / 75 = 0.64 s, and from 2000 ms slides left for 232 / 40 = 5.8 s, 8 pixels farther
// than trigger 1 sent it right.
void SceneEvents_226::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(600)) {
    a.growTo(4, 1, 0.5, linear());
    phaseCall(750, a, UP, 48, 75);
    // Whether the slide back comes at all is decided now.
    if (isPresent(_Hero)) phaseCall(2000, a, LEFT, 232, 40);
  }
  after(250, [] {
    playTrapSound();
    moveAll(645, UP, 48, 150);
    moveAll(647, UP, 80, 200);
    // These pieces repeat the distance and speed of the tall blocks above them in the code: x 256
    // goes with type 645, x 192 and 320 with type 647. Changing one pair of numbers alone makes
    // them drift apart.
    for (Actor& b : liveActorsOfType(609)) {
      if (b.getX() == 256) glide(b, UP, 48, 150);
      if (b.getX() == 192 || b.getX() == 320) glide(b, UP, 80, 200);
    }
  });
  after(6000, [] {
    playTrapSound();
    moveAll(615, RIGHT, 17, 50);
    for (Actor& c : liveActorsOfType(661))
      if (c.getX() == 95) glide(c, RIGHT, 17, 50);
  });
}

// Four stages counted from the trigger: rise at 750 ms, right from 2000 to 5000 ms (120 / 40 = 3
// s), narrow to 2 at 5500 ms and go right again at 6500 ms, then narrow to 1 at 8000 ms while that
// last slide of 3.6 s is still running.
void SceneEvents_226::_customEvent_trigger_3() {
  for (Actor& a : liveActorsOfType(600)) {
    a.growTo(3, 1, 0.5, linear());
    phaseCall(750, a, UP, 64, 75);
    after(2000, [this, &a] {
      // Unlike in trigger 2, the hero is looked for when the stage is due, so a death after the
      // trigger still cancels it.
      if (!isPresent(_Hero)) return;
      playTrapSound();
      glide(a, RIGHT, 120, 40);
    });
    after(5500, [this, &a] {
      if (!isPresent(_Hero)) return;
      playTrapSound();
      a.growTo(2, 1, 0.5, linear());
      playTrapSound();
      // Nested, so it comes 6500 ms after the trigger; once the stage has begun, the slide no
      // longer depends on the hero.
      later(1000, [&a] { glide(a, RIGHT, 144, 40); });
    });
    after(8000, [&a] {
      playTrapSound();
      a.growTo(1, 1, 1, linear());
    });
  }
}

// ---- scene 227 ----

void SceneEvents_227::init() {
  findHero(_Hero);
  every(2000, [this] { cycle(); });
}

// One round lasts 1450 ms of the 2000 between calls: up by 160 ms, sideways from 600 to 920, down
// from 1200 to 1360, and the jump back at 1450. Longer moves have to stay inside that period, or
// two rounds would move the same block at once.
void SceneEvents_227::cycle() {
  // Read once for the round: slide and back below are both derived from this copy, so a trigger 1
  // arriving mid-round cannot pair a left slide with a return to the left.
  const bool switched = _SwitchDirections;
  for (Actor& a : liveActorsOfType(600)) {
    if (switched) {
      // A block resting on its column first steps one column to the left.
      if (a.getX() == 192) a.setX(128);
      // The results 128, 224 and 320 match none of these tests, so a block shifts once and rests
      // there in later rounds. A block that went 192 to 128 and back now goes 128 to 192 and back,
      // over the same span.
      if (a.getX() == 288) a.setX(224);
      if (a.getX() == 384) a.setX(320);
    }
    const Step slide = switched ? RIGHT : LEFT;
    // The opposite of the 64-pixel slide, so the round ends at the x where it began.
    const double back = switched ? -64 : 64;
    playTrapSound();
    glide(a, UP, 16, 100);
    phaseCall(600, a, slide, 64, 200);
    after(1200, [&a, back] {
      playTrapSound();
      glide(a, DOWN, 16, 100);
      // Set directly instead of gliding, 90 ms after the way down has ended, so the block does not
      // sweep back across the column.
      later(250, [&a, back] { a.setX(a.getX() + back); });
    });
  }
}

void SceneEvents_227::_customEvent_trigger_1() { _SwitchDirections = true; }

// The block doubles its height while rising 16, moves 32 left at 500 ms, shrinks again from 700 ms
// and comes down at 750 ms. It ends at its old height, 32 pixels to the left.
void SceneEvents_227::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& b : liveActorsOfType(645)) {
    b.growTo(1, 2, 0.25, linear());
    glide(b, UP, 16, 100);
    phaseCall(500, b, LEFT, 32, 150);
    after(700, [&b] { b.growTo(1, 1, 0.1, linear()); });
    after(750, [&b] { glide(b, DOWN, 16, 150); });
  }
}

void SceneEvents_227::_customEvent_trigger_3() { playTrapSound(); }

// ---- scene 228 ----

namespace {

// A jab: 8 pixels out at 100 a second and, 150 ms later, 8 back.
void jab(Actor& piece, Step out, Step back) {
  glide(piece, out, 8, 100);
  // The way out takes 80 ms, so the piece rests about 70 ms before returning. back is captured by
  // value because the parameter is gone when the callback runs.
  later(150, [&piece, back] { glide(piece, back, 8, 100); });
}

}  // namespace

void SceneEvents_228::init() {
  findHero(_Hero);
  stretchAll(600, 3, 3);
}

void SceneEvents_228::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& p : liveActorsOfType(609))
    if (p.getX() == 224) jab(p, RIGHT, LEFT);
  // The jab is over after some 230 ms, so the blocks start from a still scene; their 16 pixels
  // left are undone one second later.
  after(500, [] {
    playTrapSound();
    for (Actor& b : liveActorsOfType(600)) {
      glide(b, LEFT, 16, 100);
      phaseCall(1000, b, RIGHT, 16, 100);
    }
  });
}

void SceneEvents_228::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& p : liveActorsOfType(609))
    if (p.getX() == 288) jab(p, LEFT, RIGHT);
}

void SceneEvents_228::_customEvent_trigger_3() {
  playTrapSound();
  for (Actor& p : liveActorsOfType(609)) {
    // The start x is tested once, at the trigger. The later phases hold the actor itself, so they
    // need no test and work on it wherever the first move has taken it.
    if (p.getX() != 352) continue;
    glide(p, RIGHT, 16, 25);
    phaseCall(500, p, LEFT, 64, 100);
    phaseCall(1350, p, RIGHT, 112, 150);
  }
}

// ---- scene 229 ----

void SceneEvents_229::init() {
  findHero(_Hero);
  stretchAll(600, 17, 19);
}

void SceneEvents_229::_customEvent_trigger_1() {
  playTrapSound();
  moveAll(600, DOWN, 144, 200);
}

// After trigger 1 the giant blocks are 144 lower; 160 up and then 16 down brings them back to
// where init found them.
void SceneEvents_229::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(600)) {
    glide(a, UP, 160, 100);
    phaseCall(3000, a, DOWN, 16, 100);
  }
  after(1500, [] {
    playTrapSound();
    for (Actor& b : liveActorsOfType(609)) {
      // The height is read at 1500 ms. The pieces picked here go up again at 1500 + 1500 = 3000
      // ms, the moment the giant blocks start down.
      if (b.getY() >= 32) continue;
      glide(b, DOWN, 16, 100);
      later(1500, [&b] { glide(b, UP, 16, 100); });
    }
  });
}

void SceneEvents_229::_customEvent_trigger_3() { playTrapSound(); }

// ---- scene 230 ----

void SceneEvents_230::init() {
  findHero(_Hero);
  stretchAll(645, 1, 3);
  stretchAll(SAW, 1.75, 1.75);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_230::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  // The press itself is what counts, not a held key: holding left costs one drop, tapping it three
  // times costs three.
  if (pressedThisStep(LEFT_PRESSES)) drop846(_Hero);
}

void SceneEvents_230::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(SAW)) {
    glide(a, LEFT, 240, 200);
    phaseCall(2000, a, RIGHT, 240, 200);
  }
}

void SceneEvents_230::_customEvent_trigger_2() {
  playTrapSound();
  after(500, [] { moveAll(600, RIGHT, 16, 100); });
}

void SceneEvents_230::_customEvent_trigger_3() {
  playTrapSound();
  // This slide comes whether or not the hero lives, while the lift at 1500 ms checks first. It
  // takes 320 / 150 = 2.1 s, so the lift starts in the middle of it.
  after(500, [] { moveAll(645, LEFT, 320, 150); });
  after(1500, [this] {
    if (!isPresent(_Hero)) return;
    playTrapSound();
    moveAll(609, UP, 16, 100);
  });
}

// ---- scene 231 ----

void SceneEvents_231::init() {
  findHero(_Hero);
  stretchAll(600, 1, 3);
  for (Actor& a : liveActorsOfType(SAW))
    if (a.getX() < 32) stretch(a, 4, 4);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_231::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  if (pressedThisStep(RIGHT_PRESSES)) drop846(_Hero);
}

void SceneEvents_231::_customEvent_trigger_1() {
  playTrapSound();
  moveAll(661, UP, 16, 100);
}

// The blocks go 80 right, then from 1500 ms another 193 in 193 / 150 = 1.29 s, and one back at
// 2790 ms, just after that run ends: 272 to the right in sum. A new distance or speed needs a new
// third delay.
void SceneEvents_231::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(600)) {
    glide(a, RIGHT, 80, 150);
    phaseCall(1500, a, RIGHT, 193, 150);
    after(2790, [&a] {
      playTrapSound();
      glide(a, LEFT, 1, 100);
    });
  }
  // The piece at x 64 travels with the first run of the blocks, at the same distance and speed,
  // and is recycled at 1250 ms, before the second run starts without it.
  for (Actor& b : liveActorsOfType(609)) {
    if (b.getX() != 64) continue;
    glide(b, RIGHT, 80, 150);
    after(1250, [&b] {
      playTrapSound();
      Script::recycleActor(&b);
    });
  }
  after(1800, [this] {
    if (!isPresent(_Hero)) return;
    playTrapSound();
    for (Actor& c : liveActorsOfType(609))
      if (c.getX() == 288) glide(c, UP, 16, 100);
  });
}

void SceneEvents_231::_customEvent_trigger_3() {
  playTrapSound();
  for (Actor& d : liveActorsOfType(SAW)) {
    if (d.getX() != 128) continue;
    // The 16 pixels up take 160 ms, so the saw has reached its height before the run right begins
    // at 500 ms.
    glide(d, UP, 16, 100);
    phaseCall(500, d, RIGHT, 320, 100);
  }
}

void SceneEvents_231::_customEvent_trigger_4() {
  playTrapSound();
  for (Actor& e : liveActorsOfType(SAW))
    if (e.getX() == 16) glide(e, RIGHT, 72, 100);
}

// ---- scene 232 ----

void SceneEvents_232::init() {
  for (Actor& h : liveActorsOfType(HERO)) {
    _Hero = h;
    h.moveToTop();
    after(500, [&h] { setMovementField(h, "_JumpingForce", 0); });
  }
  // The hero was moved to the top during init; the doors follow 500 ms later and so end up above
  // it.
  for (Actor& door : liveActorsOfType(EXIT_DOOR)) after(500, [&door] { door.moveToTop(); });
  for (Actor& b : liveActorsOfType(600)) {
    stretch(b, 3, 0.25);
    // Until trigger 1 makes them solid, a body can pass through these thin blocks.
    makeSensor(b, true);
  }
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

// A jump press opens a window of 180 ms in which the hero's shapes are sensors, which report
// contact but are not pushed back, so it passes through what would otherwise stop it.
void SceneEvents_232::_event_Updating(double) {
  if (!behaviorEnabled() || enginePaused()) return;
  if (!pressedThisStep(JUMP_OR_SELECT_PRESSES)) return;
  // A press during an open window is dropped and does not lengthen it: with presses at 0 and 100
  // ms the hero is solid again at 180 ms.
  if (_HeroIsSensor) return;
  if (!isPresent(_Hero)) return;
  _HeroIsSensor = true;
  makeSensor(*_Hero, true);
  after(180, [this] {
    _HeroIsSensor = false;
    makeSensor(*_Hero, false);
  });
}

void SceneEvents_232::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& b : liveActorsOfType(600)) {
    // Solid before it moves, so the block can push and carry from its first pixel. The slide ends
    // after 240 ms, well before the rise at 500.
    makeSensor(b, false);
    glide(b, RIGHT, 48, 200);
    after(500, [&b] { glide(b, UP, 16, 50); });
  }
}

void SceneEvents_232::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& p : liveActorsOfType(609))
    if (p.getY() < 192) glide(p, UP, 16, 150);
  for (Actor& q : liveActorsOfType(661))
    if (q.getX() == 432) glide(q, RIGHT, 16, 100);
}

void SceneEvents_232::_customEvent_trigger_3() {
  playTrapSound();
  // Position is read now, after earlier triggers have moved things: once trigger 2 has run, the
  // piece found at y 128 is one that stood at 144.
  for (Actor& p : liveActorsOfType(609))
    if (p.getX() == 320 && p.getY() == 128) glide(p, RIGHT, 112, 30);
}

void SceneEvents_232::_customEvent_trigger_4() {
  playTrapSound();
  // The other side of trigger 2's test, so at a given moment a piece answers to one of the two
  // triggers and not to both.
  for (Actor& p : liveActorsOfType(609))
    if (p.getY() >= 192) glide(p, UP, 32, 200);
}

// ---- scene 233 ----

void SceneEvents_233::init() {
  findHero(_Hero);
  for (Actor& a : liveActorsOfType(600)) {
    stretch(a, 15, 1);
    // Only the picture goes; nothing here touches the body, so a hidden block can still be met.
    // Trigger 3 brings back types 600, 645 and 661, trigger 6 type 562.
    a.disableActorDrawing();
  }
  for (Actor& a : liveActorsOfType(645)) {
    stretch(a, 3, 1);
    a.disableActorDrawing();
  }
  for (Actor& a : liveActorsOfType(661)) {
    if (a.getY() == 96) a.disableActorDrawing();
    else if (a.getY() == 80) a.disableActorDrawing();
  }
  for (Actor& a : liveActorsOfType(562)) a.disableActorDrawing();
  _CannotGoRight = true;
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

// The flags are read afresh in each step, so the triggers change the rules simply by writing them.
// Right is forbidden at the start; trigger 2 forbids jump and then left, trigger 5 right alone,
// trigger 6 left alone.
void SceneEvents_233::_event_Updating(double) {
  if (!behaviorEnabled() || enginePaused()) return;
  punishPresses(
      _Hero, {{_CannotGoLeft, LEFT_PRESSES}, {_CannotGoRight, RIGHT_PRESSES}, {_CannotJump, JUMP_OR_SELECT_PRESSES}});
}

void SceneEvents_233::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(661))
    if (a.getX() == 112) glide(a, UP, 16, 100);
}

void SceneEvents_233::_customEvent_trigger_2() {
  playTrapSound();
  _CannotGoRight = false;
  _CannotJump = true;
  // The new ban waits 500 ms while the old one is lifted at once, which leaves the player half a
  // second to change direction.
  after(500, [this] { _CannotGoLeft = true; });
  moveAll(649, LEFT, 16, 100);
}

void SceneEvents_233::_customEvent_trigger_3() {
  playTrapSound();
  for (ActorTypeId type : ActorTypes{600, 645, 661})
    for (Actor& a : liveActorsOfType(type)) a.enableActorDrawing();
}

void SceneEvents_233::_customEvent_trigger_4() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(661))
    if (a.getX() == 368) glide(a, UP, 16, 100);
}

void SceneEvents_233::_customEvent_trigger_5() {
  playTrapSound();
  _CannotGoLeft = false;
  _CannotJump = false;
  after(500, [this] {
    _CannotGoRight = true;
    // A right held through the ban counts as pressed again, in this very step.
    for (const char* control : RIGHT_PRESSES) {
      // A control that is not held is left alone, so a player who has let go of right gets no
      // press they did not make.
      if (!Script::isKeyDown(control)) continue;
      // The release has to come first: a press reported for a control that is already down would
      // be no change from up to down.
      Script::simulateKeyRelease(control);
      Script::simulateKeyPress(control);
    }
  });
}

void SceneEvents_233::_customEvent_trigger_6() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(562)) a.enableActorDrawing();
  _CannotJump = false;
  _CannotGoRight = false;
  after(500, [this] { _CannotGoLeft = true; });
}

// After one second: 32 right in 640 ms, 16 up at 750 ms, 80 left at 1250 ms. Each leg ends before
// the next begins, and the block finishes 48 left and 16 above its start.
void SceneEvents_233::_customEvent_trigger_7() {
  after(1000, [] {
    playTrapSound();
    for (Actor& a : liveActorsOfType(647)) {
      glide(a, RIGHT, 32, 50);
      phaseCall(750, a, UP, 16, 50);
      phaseCall(1250, a, LEFT, 80, 50);
    }
  });
}

// ---- scene 234 ----

void SceneEvents_234::init() {
  for (Actor& h : liveActorsOfType(HERO)) {
    _Hero = h;
    after(500, [&h] { h.moveToTop(); });
  }
  for (Actor& a : liveActorsOfType(647)) {
    stretch(a, 3, 3);
    a.disableActorDrawing();
  }
  stretchAll(649, 3, 1);
  for (Actor& a : liveActorsOfType(651)) a.disableActorDrawing();
  stretchAll(SAW, 3, 3);
  for (Actor& a : liveActorsOfType(609)) stripBody(a);
  _CannotGoLeft = true;
  _CannotGoRight = true;
  // Until this runs the update returns early, so the bans set above cost nothing during the first
  // 500 ms.
  after(500, [this] { activate(); });
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_234::activate() {
  // Both players' walking controls are let go, so a direction held since the start does not carry
  // the hero on once walking is forbidden.
  for (const char* control : {P0_LEFT, P1_LEFT, P0_RIGHT, P1_RIGHT}) Script::simulateKeyRelease(control);
  _Activated = true;
  for (Actor& a : liveActorsOfType(651)) a.setY(-32);
}

void SceneEvents_234::_event_Updating(double) {
  if (!behaviorEnabled() || !_Activated || enginePaused()) return;
  punishPresses(
      _Hero, {{_CannotGoLeft, LEFT_PRESSES}, {_CannotGoRight, RIGHT_PRESSES}, {_CannotJump, JUMP_OR_SELECT_PRESSES}});
}

void SceneEvents_234::_customEvent_trigger_1() {
  playTrapSound();
  _CannotGoLeft = true;
  _CannotGoRight = true;
  // This is the new ban; init has already set the two walking flags, and no method of the scene
  // clears them.
  _CannotJump = true;
  after(1500, [this] {
    if (!isPresent(_Hero)) return;
    playTrapSound();
    // Counted from this callback: up 16, left 208 between 1000 and 2664 ms, left 17 at 4000 and
    // one back at 4200, so the block ends 224 left and 16 up. The piece picked below repeats these
    // legs, so its distances must follow.
    for (Actor& a : liveActorsOfType(600)) {
      glide(a, UP, 16, 100);
      phaseCall(1000, a, LEFT, 208, 125);
      phaseCall(4000, a, LEFT, 17, 200);
      after(4200, [&a] { glide(a, RIGHT, 1, 100); });
    }
    for (Actor& b : liveActorsOfType(609)) {
      if (b.getX() != 352 || b.getY() != 112) continue;
      glide(b, UP, 16, 100);
      after(1000, [&b] { glide(b, LEFT, 208, 125); });
      after(4000, [&b] { glide(b, LEFT, 17, 100); });
      after(4200, [&b] { glide(b, RIGHT, 1, 100); });
    }
  });
  after(5000, [this] {
    if (!isPresent(_Hero)) return;
    playTrapSound();
    moveAll(645, LEFT, 16, 100);
    for (Actor& b : liveActorsOfType(609)) {
      // By now the piece that started at 352, 112 also stands at x 144 (352 - 208), but at y 96
      // (112 - 16); the test on y is what keeps it out.
      if (b.getX() != 144 || b.getY() != 160) continue;
      glide(b, LEFT, 16, 100);
      phaseCall(500, b, UP, 16, 100);
    }
  });
}

void SceneEvents_234::_customEvent_trigger_2() {
  after(1000, [this] {
    if (isPresent(_Hero)) {
      playTrapSound();
      for (Actor& c : liveActorsOfType(647)) {
        glide(c, RIGHT, 320, 150);
        phaseCall(2500, c, LEFT, 16, 150);
      }
      for (Actor& c : liveActorsOfType(SAW)) {
        // The saw at x 48 gets the same two legs as the 647 blocks, so they keep their distance.
        // 320 / 150 is 2.13 s, which ends before the recoil at 2500 ms.
        if (c.getX() != 48) continue;
        glide(c, RIGHT, 320, 150);
        after(2500, [&c] { glide(c, LEFT, 16, 150); });
      }
    }
    // Set outside the check above, so it makes its own: at 1750 ms after the trigger the hero may
    // have died in the meantime.
    after(750, [this] {
      if (!isPresent(_Hero)) return;
      playTrapSound();
      for (Actor& d : liveActorsOfType(609))
        if (d.getY() == 160) glide(d, UP, 16, 150);
    });
  });
}

void SceneEvents_234::_customEvent_trigger_3() {
  playTrapSound();
  for (Actor& e : liveActorsOfType(649)) {
    glide(e, LEFT, 48, 100);
    phaseCall(1500, e, UP, 128, 125);
  }
  for (Actor& e : liveActorsOfType(609)) {
    if (e.getY() != 176) continue;
    glide(e, LEFT, 48, 100);
    // The pieces go left together with the 649 blocks, but rise 112 where those rise 128, at the
    // same speed, so they stop 16 pixels short of them.
    after(1500, [&e] { glide(e, UP, 112, 125); });
  }
}

void SceneEvents_234::_customEvent_trigger_4() {
  after(1500, [this] {
    if (!isPresent(_Hero)) return;
    playTrapSound();
    moveAll(EXIT_DOOR, RIGHT, 144, 200);
  });
}

// ---- scene 235 ----

void SceneEvents_235::init() {
  findHero(_Hero);
  for (Actor& p : liveActorsOfType(1082)) {
    after(100, [&p] { setOrbitSpeed(p, -30); });
    // Taken from the start positions, which are gone once the pieces orbit; triggers 1 and 3 reach
    // the two spikes through these references.
    if (p.getX() == 256) {
      if (p.getY() == 40) _Spike1 = p;
      if (p.getY() == 168) _Spike2 = p;
    }
  }
  for (Actor& v : liveActorsOfType(1080)) stripAndHide(v);
}

void SceneEvents_235::_customEvent_trigger_1() {
  playTrapSound();
  // 32 steps of one pixel, 50 ms apart, draw both spikes 32 inwards over about 1.6 s.
  series(32, 50, [this] {
    changeOrbitDistance(_Spike1, -1);
    changeOrbitDistance(_Spike2, -1);
  });
}

void SceneEvents_235::_customEvent_trigger_2() {
  playTrapSound();
  // init gave -30, so the change of sign turns the orbits round as well as speeding them up.
  for (Actor& p : liveActorsOfType(1082)) setOrbitSpeed(p, 35);
}

void SceneEvents_235::_customEvent_trigger_3() {
  playTrapSound();
  for (Actor& p : liveActorsOfType(1082)) setOrbitSpeed(p, 70);
  // 96 steps out at 100 ms take about 9.6 s. After trigger 1's 32 inwards, the two spikes end 64
  // farther out than they started.
  series(96, 100, [this] {
    changeOrbitDistance(_Spike1, 1);
    changeOrbitDistance(_Spike2, 1);
  });
}

// ---- scene 236 ----

void SceneEvents_236::init() {
  findHero(_Hero);
  for (Actor& a : liveActorsOfType(1082)) {
    if (a.getX() != 416 || a.getY() != 96) continue;
    _Spike1 = a;
    stripBody(a);
    after(1000, [this] {
      if (_Spike1) _Spike1->alpha = 0;
    });
  }
  for (Actor& a : liveActorsOfType(1082)) {
    after(100, [this, &a] {
      setOrbitSpeed(a, orbitDistance(a) == 120 ? 30 : -30);
      // One of these callbacks belongs to _Spike1 and has just given it 30 or -30. Repeating the
      // zero in each of them leaves it standing still whatever order they run in.
      setOrbitSpeed(_Spike1, 0);
    });
  }
  for (Actor& a : liveActorsOfType(1080)) stripAndHide(a);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_236::_event_Updating(double) {
  // Trigger 1 opens both parts at once: before it the door stays put and no spike is sent
  // outwards.
  if (!behaviorEnabled() || !_DoorCanRotate) return;
  if (_Spike1) {
    for (Actor& door : liveActorsOfType(EXIT_DOOR)) {
      door.setX(_Spike1->getX());
      door.setY(_Spike1->getY());
    }
  }
  // A spike back at radius 120 moves out to 160, speeding up to 60 a second.
  for (Actor& a : liveActorsOfType(1082)) {
    if (orbitDistance(a) != 120) continue;
    series(40, 100, [&a] {
      changeOrbitDistance(a, 1);
      setOrbitSpeed(a, 60);
    });
  }
}

// The spike is first set onto the door, since from the next step the door copies the spike's
// position and would otherwise jump to it. With several doors the last one decides the place.
void SceneEvents_236::_customEvent_trigger_1() {
  playTrapSound();
  if (_Spike1) {
    for (Actor& door : liveActorsOfType(EXIT_DOOR)) {
      _Spike1->setX(door.getX());
      _Spike1->setY(door.getY());
    }
  }
  setOrbitSpeed(_Spike1, -60);
  _DoorCanRotate = true;
  // Written again after 4000 ms, the length of the 40 steps of 100 ms in the update, which write
  // 60 to a spike they hold.
  after(4000, [this] { setOrbitSpeed(_Spike1, -60); });
}

// ---- scene 237 ----

namespace {

// Any of these pressed in this step starts the ride.
constexpr const char* RIDE_PRESSES[] = {P0_LEFT, P1_LEFT, P0_RIGHT, P1_RIGHT, P0_JUMP, P1_JUMP};

}  // namespace

void SceneEvents_237::init() {
  for (Actor& h : liveActorsOfType(HERO)) {
    _Hero = h;
    // With movement off and gravity ignored, the hero hangs still until the first press.
    after(500, [&h] {
      h.disableBehavior(MOVEMENT);
      h.disableBehavior(RIDE_PLATFORMS);
      h.setIgnoreGravity(true);
    });
  }
  for (Actor& s : liveActorsOfType(1082)) {
    if (s.getX() != 80 || s.getY() != 96) continue;
    _Spike1 = s;
    stripBody(s);
    s.alpha = 0;
  }
  for (Actor& p : liveActorsOfType(1080)) stripAndHide(p);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_237::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  // The flag makes this start happen once. The steering below runs in the same step, so a left
  // press that starts the ride also sends the pieces left.
  if (!_HeroCanRotate && pressedThisStep(RIDE_PRESSES)) {
    _HeroCanRotate = true;
    playTrapSound();
    setOrbitSpeed(_Spike1, 100);
    for (Actor& p : liveActorsOfType(1080)) p.enableActorDrawing();
    // Needed for a press within the first 500 ms, before init's delayed callback has switched
    // movement off.
    for (Actor& h : liveActorsOfType(HERO)) h.disableBehavior(MOVEMENT);
    for (Actor& b : liveActorsOfType(600)) makeSensor(b, true);
  }
  // The hero rides the spike, corner on corner.
  if (_Spike1) {
    for (Actor& h : liveActorsOfType(HERO)) {
      if (!_HeroCanRotate) continue;
      // The position is overwritten in each step, so whatever else moves the hero lasts no longer
      // than one step.
      h.setX(_Spike1->getX());
      h.setY(_Spike1->getY());
    }
  }
  if (!_HeroCanRotate) return;
  for (Actor& p : liveActorsOfType(1080)) {
    // Speed is written on presses and releases only, so it holds in between. When left is let go
    // and right pressed in the same step, the 0 is written first and the 5 last, and the piece
    // turns at once.
    if (pressedThisStep(LEFT_PRESSES)) {
      playTrapSound();
      p.setXVelocity(-5);
    }
    if (releasedThisStep(LEFT_PRESSES)) p.setXVelocity(0);
    if (pressedThisStep(RIGHT_PRESSES)) {
      playTrapSound();
      p.setXVelocity(5);
    }
    if (releasedThisStep(RIGHT_PRESSES)) p.setXVelocity(0);
  }
}

void SceneEvents_237::_customEvent_trigger_1() {
  playTrapSound();
  // The same speed with the other sign: the hero is carried back along the circle.
  setOrbitSpeed(_Spike1, -100);
}

void registerLevels226to237(runtime::Registry& registry) {
  registry
      .addAll<SceneEvents_226, SceneEvents_227, SceneEvents_228, SceneEvents_229, SceneEvents_230, SceneEvents_231,
              SceneEvents_232, SceneEvents_233, SceneEvents_234, SceneEvents_235, SceneEvents_236, SceneEvents_237>();
}

}  // namespace scripts
