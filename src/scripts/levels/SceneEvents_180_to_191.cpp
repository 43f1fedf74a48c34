/*
 * Runs the traps of twelve level scenes, one class to a scene. Each init stores the hero, sizes
 * actors and, in some scenes, starts a repeating beat or hooks _event_Updating; the _customEvent_
 * methods then move actors picked by type and often by exact position. Glides and delays are
 * started and left to run, so their times must fit: 16 px at rate 100 take 160 ms. What must
 * outlast an event is kept in script fields, such as _Trigger2 or _ButtonsPushed, which the beat
 * or the update handler reads. Positions act as state too: changing a start place or a distance
 * can make a later exact match fail.
 */
#include "scripts/levels/SceneEvents_180_to_191.h"

#include "runtime/Registry.h"
#include "scripts/levels/LevelScripts.h"
#include "scripts/levels/kit/Bullets.h"
#include "scripts/levels/kit/DelayedCycle.h"
#include "scripts/levels/kit/FieldRun.h"
#include "scripts/levels/kit/Jetpack.h"
#include "scripts/levels/kit/KeyReveal.h"
#include "scripts/levels/kit/KeyedMove.h"
#include "scripts/levels/kit/StretchAll.h"
#include "zorbyne/behavior/ScriptHost.h"

namespace scripts {

// ---- scene 180 ----

void SceneEvents_180::init() {
  for (Actor& hero : liveActorsOfType(HERO)) {
    _Hero = hero;
    // Written twice, the second time in case the hero's own start reset it.
    after(510, [&hero] { setMovementField(hero, "_MaximumRunningSpeed", 2); });
    after(1010, [&hero] { setMovementField(hero, "_MaximumRunningSpeed", 2); });
  }
  // Only the drawing is switched off: the actors stay live, which is how trigger 5 finds them by
  // type to show them again.
  for (Actor& a : liveActorsOfType(600)) a.disableActorDrawing();
}

namespace {

// The hazards 28 tiles and the door `doorTiles` tiles left, one pixel every 5 ms.
void slide180(Step hazards, std::int32_t doorTiles) {
  playTrapSound();
  const std::int32_t w = Script::getTileWidth();
  moveAll(SAW, hazards, 28 * w, 200);
  moveAll(EXIT_DOOR, LEFT, doorTiles * w, 200);
}

}  // namespace

// Fired once each in order, triggers 1 to 4 send the hazards right, left, right and left by 28
// tiles a time, so they end where they began, while the door moves 3 + 3 + 4 + 1 = 11 tiles left.
void SceneEvents_180::_customEvent_trigger_1() { slide180(RIGHT, 3); }

void SceneEvents_180::_customEvent_trigger_2() { slide180(LEFT, 3); }

void SceneEvents_180::_customEvent_trigger_3() {
  playTrapSound();
  for (Actor& hazard : liveActorsOfType(SAW)) {
    glide(hazard, RIGHT, 11 * getTileWidth(), 200);
    // The two legs add up to the 28 tiles of slide180. With a 16 px tile the first is 176 px, or
    // 880 ms at 200 px a second, so it is over well before the second starts at 1500 ms.
    phaseCall(1500, hazard, RIGHT, 17 * getTileWidth(), 200);
  }
  moveAll(EXIT_DOOR, LEFT, 4 * getTileWidth(), 200);
}

void SceneEvents_180::_customEvent_trigger_4() { slide180(LEFT, 1); }

void SceneEvents_180::_customEvent_trigger_5() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(600)) a.enableActorDrawing();
}

// ---- scene 181 ----

void SceneEvents_181::init() {
  findHero(_Hero);
  for (ActorTypeId type : ActorTypes{600, 645, 647, 649}) stretchAll(type, 1, 3);
  // The match is exact, so the actor has to be placed at x 80; otherwise the field is not set here
  // and triggers 1 to 3 have no warp to move.
  for (Actor& a : liveActorsOfType(619))
    if (a.getX() == 80) _Warp1 = a;
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_181::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  trackArrowKeys(_ArrowKeys);
}

// Takes no target of its own: _WarpX and _WarpY have to be written before the call, as triggers 4
// to 6 do.
void SceneEvents_181::_customEvent_warp() { heroWarp(*this); }

void SceneEvents_181::_customEvent_trigger_1() {
  playTrapSound();
  moveAll(600, LEFT, getTileWidth(), 100);
  after(1200, [this] {
    if (!isPresent(_Hero)) return;
    playTrapSound();
    // With a 16 px tile the warp goes from 80 to 80 + 2 * 16 = 112, the x at which the new actor
    // is created.
    fieldRun(_Warp1, RIGHT, 2 * getTileWidth(), 100);
    create(617, 112, 32, FRONT_LAYER);
  });
}

void SceneEvents_181::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(645)) {
    glide(a, LEFT, getTileWidth(), 100);
    // The way back starts at 300 ms, after the first glide is done if a tile is 16 px (160 ms), so
    // each block returns to its starting x.
    phaseCall(300, a, RIGHT, getTileWidth(), 100);
  }
  after(1200, [this] {
    if (!isPresent(_Hero)) return;
    playTrapSound();
    // Counts on trigger 1 having moved the warp first: 112 + 7 * 16 = 224 with a 16 px tile, again
    // the x of the actor created next.
    fieldRun(_Warp1, RIGHT, 7 * getTileWidth(), 100);
    create(665, 224, 32, FRONT_LAYER);
  });
}

void SceneEvents_181::_customEvent_trigger_3() {
  playTrapSound();
  after(1200, [this] {
    if (!isPresent(_Hero)) return;
    playTrapSound();
    fieldRun(_Warp1, RIGHT, 6 * getTileWidth(), 100);
  });
  after(3000, [] {
    playTrapSound();
    // Matches on y alone. From -16, three 16 px tiles bring the actor to y 32, the row in which
    // these triggers create theirs. Unlike the step at 1200 ms, this one runs whether or not the
    // hero is present.
    moveKeyed(619, {{{}, -16, DOWN, 3 * getTileWidth(), 100}});
    create(667, 384, 32, FRONT_LAYER);
  });
}

void SceneEvents_181::_customEvent_trigger_4() {
  if (!isPresent(_Hero)) return;
  _WarpX = 176;
  _WarpY = 192;
  _customEvent_warp();
}

void SceneEvents_181::_customEvent_trigger_5() {
  if (!isPresent(_Hero)) return;
  _WarpX = 288;
  _WarpY = 192;
  _customEvent_warp();
}

void SceneEvents_181::_customEvent_trigger_6() {
  if (!isPresent(_Hero)) return;
  _WarpX = 400;
  _WarpY = 192;
  _customEvent_warp();
}

void SceneEvents_181::_customEvent_trigger_7() {
  playTrapSound();
  moveAll(EXIT_DOOR, LEFT, 2 * getTileWidth(), 100);
  moveAll(649, LEFT, 2 * getTileWidth(), 100);
}

// ---- scene 182 ----

void SceneEvents_182::init() {
  findHero(_Hero);
  stretchAll(SAW, 0.9, 0.9);
  startDelayedCycle(*this, [this] {
    // switchSpeedCap works on the hero's own field, so a beat without a hero is passed over, cue
    // included.
    if (!isPresent(_Hero)) return;
    rhythmCue();
    switchSpeedCap();
  });
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

// 8 becomes 20 and at once 3; after that 20 and 3 take turns; any other cap stays. A
// hero without the movement behaviour is logged and left as it is.
void SceneEvents_182::switchSpeedCap() {
  const auto cap = [this] { return behaviorField(_Hero, MOVEMENT, "_MaximumRunningSpeed"); };
  const auto is = [](const runtime::Dynamic& v, double n) { return v.isNumber() && v.getFloat() == n; };
  if (is(cap(), 8)) setMovementField(_Hero, "_MaximumRunningSpeed", 20);
  // Read again because the line above may just have written 20, which is what takes 8 to 3 within
  // one beat. Both tests below use this one reading, so a cap just set to 3 is not turned back to
  // 20.
  const runtime::Dynamic now = cap();
  if (is(now, 20)) setMovementField(_Hero, "_MaximumRunningSpeed", 3);
  else if (is(now, 3)) setMovementField(_Hero, "_MaximumRunningSpeed", 20);
}

// Speed is written only at the ends of the range; between 224 and 320 a hazard keeps the speed it
// has. One that stands still strictly inside the range is therefore not set moving here.
void SceneEvents_182::_event_Updating(double) {
  if (!behaviorEnabled() || !_SawPatrolling) return;
  for (Actor& hazard : liveActorsOfType(SAW)) {
    if (hazard.getX() <= 224) hazard.setXVelocity(7);
    if (hazard.getX() >= 320) hazard.setXVelocity(-7);
  }
}

void SceneEvents_182::_customEvent_trigger_1() {
  playTrapSound();
  moveAll(SAW, UP, 8, 100);
  // The lift of 8 px at rate 100 takes 80 ms, so it is finished when the patrol begins.
  after(500, [this] { _SawPatrolling = true; });
}

void SceneEvents_182::_customEvent_trigger_2() {
  playTrapSound();
  moveAll(600, LEFT, 16, 100);
  moveAll(645, RIGHT, 16, 100);
}

// ---- scene 183 ----

void SceneEvents_183::init() {
  _SpikeSpeed = 4;
  findHero(_Hero);
  stretchAll(600, 0.5, 15);
  arrowControls(*this);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

// Pushes the actor to the side of the scene the hero is on: left half, negative speed; right half,
// positive. With the hero exactly in the middle neither test holds and the old speed stays. The
// hero is used unchecked, so callers must test isPresent first.
void SceneEvents_183::drift(Actor& a) {
  if (_Hero->getX() < getSceneWidth() * 0.5) a.setXVelocity(-_SpikeSpeed);
  if (_Hero->getX() > getSceneWidth() * 0.5) a.setXVelocity(_SpikeSpeed);
}

void SceneEvents_183::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  trackArrowKeys(_ArrowKeys);
  // A latch: reaching x 337 once starts the drift, and walking back does not stop it. The flag
  // also keeps the sound to a single play.
  if (!_Started && isPresent(_Hero) && _Hero->getX() >= 337) {
    playTrapSound();
    _Started = true;
  }
  // Without a hero the drift is no longer updated, and the actors keep the last speed they were
  // given.
  if (!_Started || !isPresent(_Hero)) return;
  for (Actor& a : liveActorsOfType(609)) drift(a);
  for (Actor& a : liveActorsOfType(600)) drift(a);
}

void SceneEvents_183::_customEvent_warp() { heroWarp(*this); }

// A warp trigger: the warp (while the hero lives), its own trigger armed again 500 ms
// later, and, 1500 ms later, the block at (144, 112) cleared out of the way.
void SceneEvents_183::warpTrigger(double x, double y, ActorTypeId triggerType, Clear clear) {
  playTrapSound();
  if (isPresent(_Hero)) {
    _WarpX = x;
    _WarpY = y;
    _customEvent_warp();
  }
  // The type is captured by value because this call has returned long before the timer runs.
  after(500, [triggerType] { rearmTriggers(triggerType); });
  if (clear == Clear::No) return;
  after(1500, [clear] {
    if (clear == Clear::WithSound) playTrapSound();
    // The block is moved to x 1000 rather than removed, so it remains a live actor. Once moved it
    // no longer matches (144, 112), and a later warp trigger leaves it alone.
    for (Actor& a : liveActorsOfType(562))
      if (standsAt(a, 144, 112)) a.setX(1000);
  });
}

void SceneEvents_183::_customEvent_trigger_1() { warpTrigger(176, 176, 602, Clear::No); }

void SceneEvents_183::_customEvent_trigger_2() { warpTrigger(304, 48, 604, Clear::No); }

void SceneEvents_183::_customEvent_trigger_3() { warpTrigger(80, 64, 615, Clear::WithSound); }

void SceneEvents_183::_customEvent_trigger_4() { warpTrigger(384, 32, 617, Clear::Quietly); }

void SceneEvents_183::_customEvent_trigger_5() {
  playTrapSound();
  moveKeyed(619, {{400, 80, LEFT, 32, 200}});
  // The moving actor ends at 400 - 32 = 368 after 160 ms, so the new one is created on the very
  // spot where it has come to rest.
  after(500, [] { create(667, 368, 80, FRONT_LAYER); });
}

void SceneEvents_183::_customEvent_trigger_6() {
  warpTrigger(160, 32, 667, Clear::Quietly);
  // The arrows reversed and the hero slowed, on every hero, for the rest of the level.
  for (Actor& hero : liveActorsOfType(HERO)) {
    setMovementField(hero, "_MaximumRunningSpeed", 3);
    writeWalkControls(*this, hero);
  }
}

// ---- scene 184 ----

void SceneEvents_184::init() {
  findHero(_Hero);
  startDelayedCycle(*this, [] {
    rhythmCue();
    // The entries work in pairs: 96 + 16 = 112 and 112 - 16 = 96, so an actor moved by one entry
    // matches its partner on the next beat. The beat has to be longer than the 160 ms glide, or
    // the y would lie between the keys and match nothing.
    moveKeyed(609, {{{}, 96, DOWN, 16, 100}, {{}, 112, UP, 16, 100}, {{}, 160, DOWN, 16, 100}, {{}, 176, UP, 16, 100}});
  });
}

void SceneEvents_184::_customEvent_trigger_1() {
  playTrapSound();
  moveAll(600, LEFT, 16, 100);
}

void SceneEvents_184::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& creeper : liveActorsOfType(SAW)) {
    // Capturing the loop's reference binds to the actor itself, not to the loop variable, so it
    // still holds after the loop ends, provided the actor object lives on for the 6 seconds.
    after(6000, [&creeper] {
      creeper.growTo(4, 4, 2, linear());
      playTrapSound();
      glide(creeper, LEFT, 12 * getTileWidth(), 40);
    });
  }
}

// ---- scene 185 ----

void SceneEvents_185::init() {
  _Shift1 = 1;
  findHero(_Hero);
  startDelayedCycle(*this, [this] {
    rhythmCue();
    // The else is needed: with two plain tests, 1 would become -1 and at once 1 again. As the flip
    // comes before the swaying, the first beat uses -1 and moves the blocks left.
    if (_Shift1 == 1) _Shift1 = -1;
    else if (_Shift1 == -1) _Shift1 = 1;
    for (ActorTypeId type : ActorTypes{600, 645, 649})
      for (Actor& a : liveActorsOfType(type)) sway(a, 1);
    // Type 647 joins on the first beat after trigger 1 and moves against the other three types.
    if (!_Trigger1) return;
    for (Actor& a : liveActorsOfType(647)) sway(a, -1);
  });
}

// 16 steps 10 ms apart, each `_Shift1` (read when it runs) times the sign.
void SceneEvents_185::sway(Actor& a, double sign) {
  // Since the direction is read at every step, a flip during the 160 ms would turn the remaining
  // steps around and the block would not come back to its starting x.
  series(16, 100, [this, &a, sign] { nudge(a, Axis::X, sign * _Shift1); });
}

void SceneEvents_185::_customEvent_trigger_1() {
  playTrapSound();
  _Trigger1 = true;
}

void SceneEvents_185::_customEvent_trigger_2() {
  playTrapSound();
  moveAll(651, DOWN, 16, 100);
  moveAll(653, LEFT, 16, 100);
}

void SceneEvents_185::_customEvent_trigger_keys_1() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(883)) a.setY(112);
}

void SceneEvents_185::_customEvent_trigger_keys_2() {
  playTrapSound();
  // The key runs away 35 tiles at 75 px a second.
  for (Actor& key : liveActorsOfType(PART_2_KEY)) glide(key, RIGHT, 35 * getTileWidth(), 75);
}

// ---- scene 186 ----

void SceneEvents_186::init() { findHero(_Hero, JETPACK_HERO); }

void SceneEvents_186::_customEvent_trigger_1() {
  playTrapSound();
  moveAll(604, RIGHT, 17, 50);
  // Picks the one button by its x before the move; it ends at 79 + 17 = 96, so this key does not
  // match a second time.
  moveKeyed(661, {{79, {}, RIGHT, 17, 50}});
}

void SceneEvents_186::_customEvent_trigger_2() {
  playTrapSound();
  moveAll(615, LEFT, 17, 50);
  moveKeyed(661, {{433, {}, LEFT, 17, 50}});
}

void SceneEvents_186::_customEvent_trigger_3() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(617)) {
    stretch(a, 3, 3);
    glide(a, DOWN, 17, 50);
  }
  moveKeyed(661, {{256, {}, DOWN, 17, 50}});
}

void SceneEvents_186::_customEvent_trigger_4() {
  playTrapSound();
  // Takes back the 17 px that trigger 3 moved the button down. The move was vertical, so its x is
  // still 256.
  moveKeyed(661, {{256, {}, UP, 17, 50}});
  moveAll(609, DOWN, 17, 50);
  after(1000, [] {
    playTrapSound();
    moveAll(665, DOWN, 17, 50);
    moveKeyed(661, {{144, {}, DOWN, 17, 50}});
  });
}

void SceneEvents_186::_customEvent_trigger_5() {
  playTrapSound();
  // The door runs away 128 px to the left.
  moveAll(EXIT_DOOR, LEFT, 128, 50);
}

// ---- scene 187 ----

void SceneEvents_187::init() {
  findHero(_Hero);
  startDelayedCycle(*this, [this] {
    rhythmCue();
    for (Actor& spike : liveActorsOfType(609)) {
      // The y a spike rests at tells which way it goes next: 64 and 80 swap, as do 144 and 160.
      // The upper row also records its direction in _SpikesUp for the middle row to follow.
      if (spike.getY() == 64) {
        _SpikesUp = false;
        glide(spike, DOWN, 16, 100);
      }
      if (spike.getY() == 80) {
        _SpikesUp = true;
        glide(spike, UP, 16, 100);
      }
      if (spike.getY() == 144) glide(spike, DOWN, 16, 100);
      if (spike.getY() == 160) glide(spike, UP, 16, 100);
      if (!_Trigger2) continue;
      // The middle row follows the upper one once the whole beat has run.
      after(10, [this, &spike] {
        // The middle row moves 15 px, not 16, so that it rests at 143. At 144 the next beat would
        // take it for the lower row and send it on to 160. If the trigger falls while the upper
        // row is down, the row waits at 128 through the upward beat and joins on the next downward
        // one.
        if (spike.getY() == 128 && !_SpikesUp) glide(spike, DOWN, 15, 100);
        if (spike.getY() == 143 && _SpikesUp) glide(spike, UP, 15, 100);
      });
    }
  });
}

void SceneEvents_187::_customEvent_trigger_1() {
  playTrapSound();
  moveAll(600, LEFT, 16, 100);
}

void SceneEvents_187::_customEvent_trigger_2() {
  playTrapSound();
  _Trigger2 = true;
  for (Actor& spike : liveActorsOfType(609)) {
    // The limit leaves out the middle row, whose lowest place is 143, and takes in the lower row
    // even in mid-glide, when its y is somewhere from 144 to 160.
    if (!(spike.getY() > 143)) continue;
    for (double x : {208, 224, 240, 256}) {
      if (spike.getX() != x) continue;
      spike.setX(1000);
      break;
    }
  }
  after(1000, [] { moveAll(645, UP, 16, 25); });
}

void SceneEvents_187::_customEvent_trigger_3() {
  playTrapSound();
  // A range of y is used because a beat may have the lower row anywhere between 144 and 160 when
  // the trigger fires.
  for (Actor& spike : liveActorsOfType(609))
    if (spike.getX() == 400 && spike.getY() > 128 && spike.getY() < 176) glide(spike, RIGHT, 16, 50);
  moveAll(647, RIGHT, 16, 50);
}

// ---- scene 188 ----

namespace {

// The trigger kept on each button, in button order.
constexpr ActorTypeId BUTTON_TRIGGERS[] = {615, 617, 665, 667, 673};

}  // namespace

void SceneEvents_188::init() {
  findHero(_Hero, JETPACK_HERO);
  stretchAll(600, 1, 11);
  stretchAll(645, 0.25, 1);
  // The buttons are told apart only by their starting y, 16 px apart from 32 up to -32. This has
  // to happen before trigger 1 sets them moving.
  for (Actor& a : liveActorsOfType(661)) {
    stretch(a, 0.95, 0.95);
    if (a.getY() == 32) _Button1 = a;
    if (a.getY() == 16) _Button2 = a;
    if (a.getY() == 0) _Button3 = a;
    if (a.getY() == -16) _Button4 = a;
    if (a.getY() == -32) _Button5 = a;
  }
  for (ActorTypeId type : BUTTON_TRIGGERS) stretchAll(type, 0.95, 0.95);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_188::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  // The first button starts lowest, at y 32, and so decides the stop for all. As they fall at one
  // speed the 16 px gaps remain: when the first is at 160, the fifth is at 96. The zero is written
  // again on every later update.
  if (_Button1 && _Button1->getY() >= 160) {
    for (Actor& a : liveActorsOfType(600)) a.setYVelocity(0);
    for (Actor& a : liveActorsOfType(661)) a.setYVelocity(0);
  }
  // Each button's trigger rides on it; a button missing from the scene is passed over.
  const Button buttons[] = {&SceneEvents_188::_Button1, &SceneEvents_188::_Button2, &SceneEvents_188::_Button3,
                            &SceneEvents_188::_Button4, &SceneEvents_188::_Button5};
  // The index ties the two lists together, so buttons and BUTTON_TRIGGERS must stay in the same
  // order. Because the triggers are placed on every update, moving a button is enough to take its
  // trigger along.
  for (int i = 0; i < 5; ++i) {
    const ActorRef& button = this->*buttons[i];
    if (!button) continue;
    for (Actor& a : liveActorsOfType(BUTTON_TRIGGERS[i])) {
      a.setX(button->getX());
      a.setY(button->getY());
    }
  }
}

// 16 steps 10 ms apart on the button the field holds when each runs.
void SceneEvents_188::slideButton(Button button, Step step) { fieldRun(this->*button, step, 16, 100); }

// 150 ms on, the button and its trigger at full size again.
void SceneEvents_188::restore(Button button, ActorTypeId triggerType) {
  // Runs 10 ms before the 160 ms slide ends. The field is looked up when the timer fires, and a
  // missing button is skipped while the triggers are still resized.
  after(150, [this, button, triggerType] {
    if (this->*button) (this->*button)->growTo(1, 1, 0.01, linear());
    stretchAll(triggerType, 1, 1);
  });
}

// Shared by triggers 3 to 6: lifts one bar, slides out the next button and brings it to full size
// with its trigger. The bars stand 7 px apart, at 438, 431, 424 and 417; trigger 7 lifts the one
// at 410.
void SceneEvents_188::press(double barX, Button next, Step step, ActorTypeId triggerType) {
  playTrapSound();
  moveKeyed(645, {{barX, {}, UP, 16, 100}});
  slideButton(next, step);
  restore(next, triggerType);
}

void SceneEvents_188::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(647)) {
    a.growTo(0, 0, 0.5, linear());
    // Waits out the half-second shrink, so the actor is moved away only once it has dwindled to
    // nothing.
    after(500, [&a] { a.setX(1000); });
  }
  slideButton(&SceneEvents_188::_Button1, LEFT);
  restore(&SceneEvents_188::_Button1, 615);
  for (Actor& a : liveActorsOfType(600)) a.setYVelocity(1);
  for (Actor& a : liveActorsOfType(661)) a.setYVelocity(1);
}

void SceneEvents_188::_customEvent_trigger_2() {
  playTrapSound();
  moveKeyed(609, {{{}, 48, UP, 16, 100}});
}

void SceneEvents_188::_customEvent_trigger_3() { press(438, &SceneEvents_188::_Button2, RIGHT, 617); }

void SceneEvents_188::_customEvent_trigger_4() { press(431, &SceneEvents_188::_Button3, LEFT, 665); }

void SceneEvents_188::_customEvent_trigger_5() { press(424, &SceneEvents_188::_Button4, RIGHT, 667); }

void SceneEvents_188::_customEvent_trigger_6() {
  press(417, &SceneEvents_188::_Button5, LEFT, 673);
  // The last button comes back 32 px and turns over.
  after(1500, [this] {
    playTrapSound();
    // The slide to the left took 16 px and ended long before this, so 32 steps to the right leave
    // the button 16 px right of where it stood before the press.
    series(32, 100, [this] {
      if (!_Button5) return;
      nudge(*_Button5, Axis::X, 1);
      _Button5->growTo(-1, -1, 0.1, linear());
    });
  });
}

void SceneEvents_188::_customEvent_trigger_7() {
  playTrapSound();
  moveKeyed(645, {{410, {}, UP, 16, 100}});
}

// ---- scene 189 ----

void SceneEvents_189::init() {
  findHero(_Hero, JETPACK_HERO);
  for (Actor& hazard : liveActorsOfType(SAW)) {
    after(500, [&hazard] {
      hazard.setAnimation("B");
      stretch(hazard, 1.4, 1.4);
    });
  }
}

void SceneEvents_189::_customEvent_trigger_1() {
  playTrapSound();
  moveAll(EXIT_DOOR, LEFT, 64, 150);
  after(1000, [this] { startHazards(); });
}

// Each hazard swells, moves 12 tiles right, then walks its path: four legs at fixed
// times, each only while the hero lives when it starts.
void SceneEvents_189::startHazards() {
  // Together with the opening 12 tiles right, the legs add up to 12 - 24 + 10 = -2 tiles across
  // and -8 + 8 = 0 down, so a hazard that runs them all ends two tiles left of its start.
  const struct {
    double ms;
    Step step;
    std::int32_t tiles;
    double rate;
  } legs[] = {{2750, UP, 8, 100}, {6500, LEFT, 24, 150}, {9000, DOWN, 8, 100}, {11500, RIGHT, 10, 150}};
  for (Actor& hazard : liveActorsOfType(SAW)) {
    playTrapSound();
    hazard.growTo(2.5, 2.5, 1, linear());
    glide(hazard, RIGHT, 12 * getTileWidth(), 150);
    for (const auto& leg : legs) {
      // The leg is copied into the timer because the legs array is gone once this method returns;
      // the hazard is held by reference and is the live actor.
      after(leg.ms, [this, &hazard, leg] {
        if (!isPresent(_Hero)) return;
        playTrapSound();
        glide(hazard, leg.step, leg.tiles * getTileWidth(), leg.rate);
      });
    }
  }
}

// ---- scene 190 ----

namespace {

// Grow to full size, then 16 one-pixel steps at the rate.
void growAndSlide(Actor& a, Step step, double rate) {
  stretch(a, 1, 1);
  glide(a, step, 16, rate);
}

// The same for every live actor of the type, or only those at x.
void growAndSlideAll(ActorTypeId type, Step step, double rate, std::optional<double> x = std::nullopt) {
  for (Actor& a : liveActorsOfType(type))
    if (!x || a.getX() == *x) growAndSlide(a, step, rate);
}

}  // namespace

void SceneEvents_190::init() {
  findHero(_Hero, JETPACK_HERO);
  for (Actor& a : liveActorsOfGroup(11)) stretch(a, 0.9, 0.9);
  // Comes after the group pass, so that a type 602 actor that is also in group 11 ends at full
  // size, not at 0.9.
  stretchAll(602, 1, 1);
  for (Actor& a : liveActorsOfType(661))
    for (double x : {192, 256, 320, 384})
      if (a.getX() == x) stretch(a, 0.9, 0.9);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_190::_customEvent_trigger_1() {
  // Triggers 1, 2, 4 and 5 each add one to the count that opens the door at 4. Trigger 3, the
  // brake, adds nothing.
  _ButtonsPushed += 1;
  playTrapSound();
  growAndSlideAll(604, RIGHT, 150);
  growAndSlideAll(661, RIGHT, 150, 192);
}

void SceneEvents_190::_customEvent_trigger_2() {
  _ButtonsPushed += 1;
  playTrapSound();
  growAndSlideAll(615, LEFT, 100);
  growAndSlideAll(661, LEFT, 100, 256);
  // The volley starts at 750 ms and its shots come 500 ms later, at 1250, so the next button, sent
  // at 1000, is already out when they are fired.
  after(750, [this] { volley(); });
  after(1000, [] {
    playTrapSound();
    growAndSlideAll(617, DOWN, 100);
    growAndSlideAll(661, DOWN, 100, 320);
  });
}

// The turrets rise, fire to the right, and sink back.
void SceneEvents_190::volley() {
  playTrapSound();
  for (Actor& turret : liveActorsOfType(TURRET)) {
    glide(turret, UP, 16, 50);
    // The turret needs 320 ms to rise 16 px at rate 50, so it is fully up when it fires at 500 ms
    // and starts down at 1000.
    after(500, [this, &turret] {
      // The field holds one bullet. With several turrets each shot replaces the one before, and
      // only the last is left for the update handler to steer.
      _Bullet = launchBullet(turret, FRONT_LAYER);
      setFixtureGroup(*_Bullet, BULLET_GROUP);
      playTrapSound(TURRET_SHOT);
      // Relies on the bullet still being the last actor created, so nothing may be created between
      // the launch and this line. The exact value 5 matters as well: the update handler looks for
      // it.
      lastCreated()->setXVelocity(5);
    });
    after(1000, [&turret] { glide(turret, DOWN, 16, 50); });
  }
}

void SceneEvents_190::_customEvent_trigger_3() {
  playTrapSound();
  startShakingScreen(0.0025, 0.25);
  if (!isPresent(_Hero)) return;
  startShakingScreen(0.005, 0.5);
  // The brake: the jetpack's speed limits all but closed for the rest of the level.
  setJetpackField(_Hero, "_MaximumRunningSpeed", 0.75);
  setJetpackField(_Hero, "_MaxUpwardSpeed", 0.75);
  setJetpackField(_Hero, "_MaxFallingSpeed", 0);
}

void SceneEvents_190::_customEvent_trigger_4() {
  _ButtonsPushed += 1;
  playTrapSound();
  growAndSlideAll(665, RIGHT, 100);
  growAndSlideAll(661, RIGHT, 100, 384);
}

void SceneEvents_190::_customEvent_trigger_5() {
  _ButtonsPushed += 1;
  playTrapSound();
}

void SceneEvents_190::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  const bool both = isPresent(_Bullet) && isPresent(_Hero);
  // A speed of exactly 5 marks a bullet still on its straight run. Past x 96 it is set to 4, which
  // makes this test fail from then on, and the flag hands the bullet over to homing.
  if (both && _Bullet->getX() >= 96 && _Bullet->getXVelocity() == 5) {
    _Bullet->setXVelocity(4);
    _BulletFollowing = true;
  }
  if (both && _BulletFollowing) homeOn(*_Bullet, *_Hero, 4);
  for (Actor& door : liveActorsOfType(EXIT_DOOR)) {
    // The door's own x serves as the latch: it waits at -32 and glides to -32 + 96 = 64, and once
    // it has left -32 it is not sent again. The count must be exactly 4, so each counting trigger
    // should fire once.
    if (_ButtonsPushed != 4 || door.getX() != -32) continue;
    playTrapSound();
    glide(door, RIGHT, 96, 100);
  }
}

// ---- scene 191 ----

namespace {

// The bullet from a turret at x speed v, with its sound and three pieces of debris.
void fire191(Actor& turret, double v) {
  launchBullet(turret, FRONT_LAYER);
  // Must come before the debris is made, since each create below makes a newer last actor and the
  // speed would go to a particle instead of the bullet.
  lastCreated()->setXVelocity(v);
  playTrapSound(TURRET_SHOT);
  for (int i = 0; i < 3; ++i)
    create(TRAIL_PARTICLE, turret.getX(), turret.getY() + Script::randomInt(-6, 6), FRONT_LAYER);
}

}  // namespace

void SceneEvents_191::init() {
  for (Actor& hero : liveActorsOfType(JETPACK_HERO)) {
    _Hero = hero;
    // The camera is centred on the hero's height first, and its behaviour is enabled only at 1000
    // ms.
    after(100, [&hero] { centreCamera(hero.getY()); });
    after(1000, [&hero] { hero.enableBehavior(CAMERA); });
  }
  for (Actor& a : liveActorsOfType(SAW)) {
    if (a.getY() >= 560) stretch(a, 2, 2);
    if (a.getY() == 304) stretch(a, 0.9, 0.9);
  }
  stretchAll(647, 2, 1);
  stretchAll(649, 2, 1);
  after(1100, [] {
    for (Actor& a : liveActorsOfType(PAUSE_TOGGLE)) a.setScreenY(12);
    for (Actor& a : liveActorsOfType(SPEEDRUN_TIMER)) a.setScreenY(0);
  });
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_191::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  for (Actor& a : liveActorsOfType(PAUSE_TOGGLE)) {
    a.setScreenX(12);
    a.setScreenY(12);
  }
  for (Actor& a : liveActorsOfType(SPEEDRUN_TIMER)) a.setScreenY(-1);
}

void SceneEvents_191::_customEvent_trigger_2() {
  playTrapSound();
  moveKeyed(609, {{{}, 784, UP, 16, 100}});
}

void SceneEvents_191::_customEvent_trigger_3() {
  playTrapSound();
  const double middle = getScreenWidth() * 0.5;
  for (Actor& a : liveActorsOfType(SAW)) {
    // Only the row at exactly y 560 closes in, each side moving 72 px towards the middle in 720
    // ms. A hazard standing exactly on the middle line stays where it is.
    if (a.getY() != 560) continue;
    if (a.getX() < middle) glide(a, RIGHT, 72, 100);
    if (a.getX() > middle) glide(a, LEFT, 72, 100);
  }
}

void SceneEvents_191::_customEvent_trigger_4() {
  playTrapSound();
  moveAll(647, RIGHT, 33, 100);
  moveAll(649, LEFT, 32, 100);
  // Both x and y must match, so only these four actors move: the pair at y 400 goes right to 464
  // and 480, the pair at y 336 left to 32 and 48.
  moveKeyed(
      609,
      {{432, 400, RIGHT, 32, 100}, {448, 400, RIGHT, 32, 100}, {64, 336, LEFT, 32, 100}, {80, 336, LEFT, 32, 100}});
  after(1500, [] {
    playTrapSound();
    moveAll(600, RIGHT, 32, 100);
    for (Actor& turret : liveActorsOfType(TURRET)) {
      // Trigger 5 uses the turrets at x 32, so the starting x decides which trigger a turret
      // belongs to. This one slides to 80 in 320 ms, is still when it fires at 1000, and stays
      // out.
      if (turret.getX() != 48) continue;
      glide(turret, RIGHT, 32, 100);
      later(1000, [&turret] { fire191(turret, 12); });
    }
  });
}

void SceneEvents_191::_customEvent_trigger_5() {
  playTrapSound();
  for (Actor& block : liveActorsOfType(645)) {
    glide(block, RIGHT, 48, 100);
    after(3000, [&block] { glide(block, LEFT, 48, 100); });
  }
  for (Actor& turret : liveActorsOfType(TURRET)) {
    if (turret.getX() != 32) continue;
    glide(turret, RIGHT, 48, 100);
    // The slide of 48 px takes 480 ms, so the turret stands at x 80 when it fires. The return at
    // 3000 ms takes it back to 32, where the trigger can find it again.
    after(1250, [&turret] { fire191(turret, 15); });
    after(3000, [&turret] { glide(turret, LEFT, 48, 100); });
  }
}

void SceneEvents_191::_customEvent_trigger_6() {
  playTrapSound();
  moveAll(651, RIGHT, 16, 100);
  after(1000, [] {
    playTrapSound();
    for (Actor& a : liveActorsOfType(SAW)) {
      // The row at 304 rises to 304 - 256 = 48 in 6.4 seconds. The growth below is outside the
      // test, so every live hazard swells to four times its size, whatever its row.
      if (a.getY() == 304) glide(a, UP, 256, 40);
      a.growTo(4, 4, 2, linear());
    }
  });
}

void SceneEvents_191::_customEvent_trigger_7() {
  playTrapSound();
  moveAll(653, RIGHT, 16, 100);
}

void registerLevels180to191(runtime::Registry& registry) {
  // Registers the twelve scripts in one call; a scene class left out of this list would not be
  // registered here.
  registry
      .addAll<SceneEvents_180, SceneEvents_181, SceneEvents_182, SceneEvents_183, SceneEvents_184, SceneEvents_185,
              SceneEvents_186, SceneEvents_187, SceneEvents_188, SceneEvents_189, SceneEvents_190, SceneEvents_191>();
}

}  // namespace scripts
