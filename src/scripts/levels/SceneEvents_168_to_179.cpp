/*
 * Scripts the hazards, doors and keys of scenes 168 to 179. A scene's init finds the hero and
 * sizes or hides actors; its trigger events then play a sound, start glides and queue delayed
 * tasks, and four scenes also steer actors on every engine update. Actors are mostly picked by
 * type and by the exact spot where they stand, so a trigger often finds its target only once an
 * earlier trigger's glide has ended. Glide rates are pixels a second and delays are milliseconds,
 * which together decide whether two steps overlap. Fields such as the bullet and the patrolling
 * saw carry state from the triggers to the update handlers.
 */
#include "scripts/levels/SceneEvents_168_to_179.h"

#include "platform/steam/SteamWrap.h"
#include "runtime/Registry.h"
#include "scripts/levels/LevelScripts.h"
#include "scripts/levels/kit/Bullets.h"
#include "scripts/levels/kit/FieldRun.h"
#include "scripts/levels/kit/KeyReveal.h"
#include "scripts/levels/kit/KeyedMove.h"
#include "scripts/levels/kit/StretchAll.h"
#include "scripts/support/GameAttributes.h"
#include "zorbyne/behavior/ScriptHost.h"

namespace scripts {

namespace {

// The door that runs off: `out` pixels right at `rate`, then, `backMs` after the
// event, at x -16 and 96 pixels right again (to x 80), timed from there.
void runOffAndBack(Actor& door, std::int32_t out, double rate, double backMs) {
  // The way out must end before the jump to x -16, or two glides would drive the door at once.
  // Scene 168 needs 80 / 200 = 400 ms and waits 500; scene 177 needs 96 / 150 = 640 ms and waits
  // 750.
  glide(door, RIGHT, out, rate);
  later(backMs, [&door, rate] {
    door.setX(-16);
    glide(door, RIGHT, 96, rate);
  });
}

}  // namespace

// ---- scene 168 ----

namespace {

// Middle picks the direction from the turret's half of the scene; Left ignores the position.
enum class Aim { Middle, Left };

// Launch from a turret: the bullet, its sound, and x speed 12 towards the scene's
// middle (-12 from its right half), or -12 whatever the side.
void launch168(Actor& turret, std::int32_t layer, Aim aim) {
  launchBullet(turret, layer);
  playTrapSound(TURRET_SHOT);
  // The comparison is strict, so a turret exactly on the middle line fires left. In a scene 480
  // wide, x 239 fires right and x 240 fires left.
  const bool leftHalf = turret.getX() < Script::getSceneWidth() * 0.5;
  // The speed goes to the actor created last, so no other actor may be created between the launch
  // and this line.
  lastCreated()->setXVelocity(aim == Aim::Middle && leftHalf ? 12 : -12);
}

// Upper launch: every turret above the floor row (y below 144).
void upperLaunch(std::int32_t layer) {
  // Heights are read when the launch runs, not when it was scheduled, so turrets that were moved
  // in the meantime count at their new height.
  for (Actor& turret : liveActorsOfType(TURRET))
    if (turret.getY() < 144) launch168(turret, layer, Aim::Middle);
}

}  // namespace

void SceneEvents_168::init() {
  findHero(_Hero);
  stretchAll(600, 14, 1);
  for (Actor& a : liveActorsOfType(645)) a.disableActorDrawing();
  for (Actor& a : liveActorsOfType(647)) makeSensor(a);
  after(100, [] {
    for (Actor& turret : liveActorsOfType(TURRET))
      if (turret.getY() == 144) turret.moveToBottom();
  });
}

void SceneEvents_168::_customEvent_trigger_1() { upperLaunch(BACK_LAYER); }

void SceneEvents_168::_customEvent_trigger_2() { upperLaunch(FRONT_LAYER); }

void SceneEvents_168::_customEvent_trigger_3() {
  playTrapSound();
  moveAll(600, LEFT, 16, 50);
  // Both keys read where the turrets stand now: the pair swaps places.
  for (Actor& turret : liveActorsOfType(TURRET)) {
    // The turret at 80 ends at 112 and the one at 112 ends at 80, after 32 / 200 = 160 ms.
    if (turret.getY() == 80) glide(turret, DOWN, 32, 200);
    if (turret.getY() == 112) glide(turret, UP, 32, 200);
  }
  // The swap is long over after a second, so the shots leave from the new heights. Both heights
  // are below 144, so both turrets fire.
  after(1000, [] { upperLaunch(BACK_LAYER); });
}

void SceneEvents_168::_customEvent_trigger_4() {
  after(2000, [] { upperLaunch(BACK_LAYER); });
}

void SceneEvents_168::_customEvent_trigger_5() {
  playTrapSound();
  for (Actor& door : liveActorsOfType(EXIT_DOOR)) runOffAndBack(door, 80, 200, 500);
  // These are the floor row turrets that upperLaunch leaves out, and they fire left from either
  // half.
  after(1000, [] {
    for (Actor& turret : liveActorsOfType(TURRET))
      if (turret.getY() == 144) launch168(turret, BACK_LAYER, Aim::Left);
  });
}

// ---- scene 169 ----

void SceneEvents_169::init() {
  findHero(_Hero);
  for (Actor& a : liveActorsOfType(645)) a.disableActorDrawing();
  // The check repeats for as long as the task runs, so a block that comes to stand at this spot
  // later is turned into a sensor too.
  every(100, [] {
    for (Actor& a : liveActorsOfType(562))
      if (standsAt(a, 304, 64)) makeSensor(a);
  });
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_169::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& turret : liveActorsOfType(TURRET)) {
    // Only turrets at exactly y 176 take part. They rise to 160 in 320 ms, so the shot at 500 ms
    // leaves from the raised position.
    if (turret.getY() != 176) continue;
    glide(turret, UP, 16, 50);
    // The loop variable is itself a reference, so the capture refers to the actor and not to a
    // variable that ends with the loop pass. The actor must still exist when the task runs.
    after(500, [&turret] {
      launchBullet(turret, BACK_LAYER);
      playTrapSound(TURRET_SHOT);
      lastCreated()->setXVelocity(20);
    });
  }
}

void SceneEvents_169::_customEvent_trigger_2() {
  playTrapSound();
  moveAll(600, UP, 16, 50);
  // The turrets start rising one second after the event and fire 500 ms after that, once their 320
  // ms glide is over.
  after(1000, [this] {
    playTrapSound();
    for (Actor& turret : liveActorsOfType(TURRET)) {
      glide(turret, UP, 16, 50);
      after(500, [this, &turret] {
        // One field holds the bullet, so if several turrets fire, only the last one launched is
        // steered by the update handler and stopped by trigger 3.
        _Bullet = launchBullet(turret, BACK_LAYER);
        setFixtureGroup(*_Bullet, BULLET_GROUP);
        playTrapSound(TURRET_SHOT);
        lastCreated()->setXVelocity(20);
      });
    }
  });
}

void SceneEvents_169::_customEvent_trigger_3() {
  // The flag is cleared first because the update handler would otherwise go on homing the bullet.
  // With its x speed at 0 the bullet also fails the handler's test for speed 20, so homing does
  // not start again for it.
  _BulletFollowing = false;
  // Before any bullet was launched there is nothing to stop.
  if (!_Bullet) return;
  _Bullet->setXVelocity(0);
  _Bullet->setYVelocity(0);
}

void SceneEvents_169::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  // The speed test must match the 20 given at launch in trigger 2. It separates a bullet in
  // straight flight from one already stopped or homing, so the handover happens once per flight.
  if (isPresent(_Bullet) && isPresent(_Hero) && _Bullet->getX() == 384 && _Bullet->getXVelocity() == 20) {
    _Bullet->setXVelocity(0);
    _BulletFollowing = true;
  }
  if (isPresent(_Bullet) && _BulletFollowing) homeOn(*_Bullet, *_Hero, 4);
}

// ---- scene 170 ----

void SceneEvents_170::init() {
  // This is the homing speed the update handler uses; the straight flight before it runs at 10.
  _BulletSpeed = 3.5;
  findHero(_Hero);
  stretchAll(645, 0.3, 6);
  stretchAll(653, 1, 2);
  stretchAll(655, 1, 2);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_170::_customEvent_trigger_1() {
  playTrapSound();
  moveAll(645, UP, 16, 50);
  for (Actor& turret : liveActorsOfType(TURRET)) {
    if (!(turret.getX() < 264)) continue;
    Actor& bullet = launchBullet(turret, BACK_LAYER);
    _Bullet1 = lastCreated();
    setFixtureGroup(bullet, BULLET_GROUP);
    // The update handler recognises a bullet in straight flight by this exact speed, so change
    // both together.
    bullet.setXVelocity(10);
    playTrapSound(TURRET_SHOT);
  }
  after(1500, [] {
    moveAll(604, UP, 32, 100);
    // The empty second key leaves y open: actors of this type at x 384 rise whatever their height.
    moveKeyed(661, {{384, {}, UP, 32, 100}});
  });
  // This leaves the whole event, so anything added below it is skipped once the achievement flag
  // is set.
  if (isTrue("Steam_Ach_Bullet_Dodger")) return;
  // The bullet-dodger timer: from a minute in the level on, every second grants the
  // achievement again; the flag goes into the next save the game makes.
  every(1000, [this] {
    // The count starts with this trigger, one step a second. At 59 the task returns; from 60 on it
    // sets the flag and grants the achievement.
    _Timer += 1;
    if (_Timer < 60) return;
    setGameAttribute("Steam_Ach_Bullet_Dodger", true);
    platform::SteamWrap::setAchievement("Bullet_Dodger");
  });
}

void SceneEvents_170::_customEvent_trigger_2() {
  playTrapSound();
  moveAll(645, UP, 16, 50);
  after(2000, [] {
    moveAll(615, UP, 32, 100);
    moveKeyed(661, {{208, {}, UP, 32, 100}});
  });
}

void SceneEvents_170::_customEvent_trigger_3() {
  playTrapSound();
  moveAll(645, UP, 48, 50);
}

void SceneEvents_170::_customEvent_trigger_6() {
  playTrapSound();
  moveAll(653, RIGHT, 64, 50);
}

void SceneEvents_170::_customEvent_trigger_7() {
  playTrapSound();
  moveAll(655, LEFT, 64, 50);
}

void SceneEvents_170::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  for (Actor& bullet : liveActorsOfType(TURRET_BULLET)) {
    if (!isPresent(_Hero)) continue;
    // Both bounds are exclusive: a bullet at x 96 flies on, one at 100 with speed 10 is stopped
    // and starts the homing.
    if (bullet.getX() > 96 && bullet.getX() < 416 && bullet.getXVelocity() == 10) {
      bullet.setXVelocity(0);
      // The flag is shared by the whole scene and nothing in these handlers clears it. Once one
      // bullet has set it, every turret bullet left of x 520 homes on the hero, while those
      // further right are left alone.
      _BulletFollowing = true;
    }
    if (_BulletFollowing && bullet.getX() < 520) homeOn(bullet, *_Hero, _BulletSpeed);
  }
}

// ---- scene 171 ----

namespace {
// The types that move as one body in triggers 1 and 2; they need the same distance and rate to
// stay aligned.
constexpr ActorTypeId ROWS_171[] = {600, 824, 609};
}  // namespace

void SceneEvents_171::init() {
  findHero(_Hero);
  // The rows form a pyramid: each one 16 px lower is 2 wider, so y 144 gets 3 and y 176 gets 7.
  // Heights are compared exactly, and a row at another height keeps its size.
  const struct { double y, scaleX; } rows[] = {{144, 3}, {160, 5}, {176, 7}, {192, 9}, {208, 11}};
  for (const auto& row : rows)
    for (Actor& a : liveActorsOfType(600))
      if (a.getY() == row.y) stretch(a, row.scaleX, 1);
}

void SceneEvents_171::_customEvent_trigger_1() {
  playTrapSound();
  // The shake of 2.5 seconds roughly covers the rise, which takes 128 / 50 = 2.56 seconds.
  startShakingScreen(0.005, 2.5);
  for (ActorTypeId type : ROWS_171) moveAll(type, UP, 128, 50);
  after(2000, [] { create(604, 312, 104, FRONT_LAYER); });
}

void SceneEvents_171::_customEvent_trigger_2() {
  playTrapSound();
  moveAll(609, DOWN, 16, 100);
  after(1200, [] {
    playTrapSound();
    for (ActorTypeId type : ROWS_171) moveAll(type, DOWN, 28, 100);
    // The drop of 28 px at 100 a second ends after 280 ms, so this short shake follows the
    // landing.
    later(350, [] { Script::startShakingScreen(0.005, 0.25); });
    // Timed from the drop, not from the event: the last move comes 1200 + 1400 = 2600 ms after the
    // trigger.
    later(1400, [] {
      playTrapSound();
      moveAll(824, DOWN, 16, 100);
    });
  });
}

void SceneEvents_171::_customEvent_trigger_3() {
  // The jumps sweep from the right edge at 150 px a second.
  for (Actor& a : liveActorsOfType(824)) {
    // The delay is the distance to the right edge over the sweep speed. In a scene 480 wide, an
    // actor at x 330 waits 150 / 150 * 1000 = 1000 ms, and one at the edge jumps at once.
    after((getSceneWidth() - a.getX()) / 150 * 1000, [&a] {
      a.setY(a.getY() - 16);
      playTrapSound();
    });
  }
}

// ---- scene 172 ----

namespace {

// The pair of type 609 at x1 and x2: 16 one-pixel steps 10 ms apart.
void movePair(double x1, double x2, Step step) { moveKeyed(609, {{x1, {}, step, 16, 100}, {x2, {}, step, 16, 100}}); }

// 90 turn steps of one degree at `rate` a second, each on the angle read then.
void turn90(Actor& a, double by, double rate) {
  // The angle is held in radians, so each step converts to degrees, adds `by` and converts back.
  // The rate sets the duration: 90 steps take 1 second at 90 and 0.6 seconds at 150.
  series(90, rate, [&a, by] { a.setAngle((a.getAngle() * Actor::RAD_TO_DEG + by) * Actor::DEG_TO_RAD); });
}

}  // namespace

void SceneEvents_172::init() { findHero(_Hero); }

void SceneEvents_172::_customEvent_trigger_1() {
  playTrapSound();
  movePair(144, 160, UP);
  // This brings the actor from x 96 to 192, where trigger 3 looks for it. The glide takes 960 ms
  // and must be over by then.
  moveKeyed(824, {{96, {}, RIGHT, 96, 100}});
}

void SceneEvents_172::_customEvent_trigger_2() {
  playTrapSound();
  movePair(240, 256, UP);
}

void SceneEvents_172::_customEvent_trigger_3() {
  playTrapSound();
  // Undoes the rise of trigger 2 for the same pair, since the steps and the rate are equal.
  movePair(240, 256, DOWN);
  moveKeyed(824, {{192, {}, RIGHT, 32, 100}});
}

void SceneEvents_172::_customEvent_trigger_4() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(600)) {
    glide(a, UP, 6, 50);
    phaseCall(1000, a, LEFT, 32, 25);
  }
  for (Actor& a : liveActorsOfType(824)) {
    // The turn lasts one second, so the slide at 1000 ms starts as it ends.
    turn90(a, 1, 90);
    after(1000, [&a] { glide(a, RIGHT, getTileWidth() * 9, 70); });
    // The turn back and the rise are dropped if the hero is gone by now. The turn takes 600 ms,
    // and the rise follows 1000 ms after its start.
    after(3500, [this, &a] {
      if (!isPresent(_Hero)) return;
      turn90(a, -1, 150);
      later(1000, [&a] {
        playTrapSound();
        glide(a, UP, getTileWidth() * 9, 130);
      });
    });
  }
}

void SceneEvents_172::_customEvent_trigger_5() {
  playTrapSound();
  movePair(336, 352, UP);
}

void SceneEvents_172::_customEvent_trigger_8() {
  playTrapSound();
  moveAll(824, UP, 16, 100);
  recycleAll(675);
}

// ---- scene 173 ----

void SceneEvents_173::init() {
  findHero(_Hero);
  stretchAll(600, 25, 11);
  stretchAll(645, 25, 11);
  every(150, [] {
    for (Actor& a : liveActorsOfType(562)) {
      if (standsAt(a, 80, 128)) stripBody(a);
      if (standsAt(a, 128, 48)) stripBody(a);
    }
  });
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_173::_event_Updating(double) {
  if (!behaviorEnabled() || !isPresent(_Hero)) return;
  // The two actor types keep 208 px to either side of the hero: at hero x 300 they stand at 92 and
  // 508. Their x is rewritten on every update, so moving them sideways elsewhere has no lasting
  // effect. Without a hero they stay where they are.
  for (Actor& a : liveActorsOfType(600)) a.setX(_Hero->getX() - 208);
  for (Actor& a : liveActorsOfType(645)) a.setX(_Hero->getX() + 208);
}

void SceneEvents_173::_customEvent_trigger_1() {
  playTrapSound();
  moveKeyed(562, {{192, 48, RIGHT, 64, 100}, {208, 48, RIGHT, 64, 100}});
}

void SceneEvents_173::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(562)) {
    if (standsAt(a, 320, 48)) a.setYVelocity(20);
    // The stop is queued for every block of the type without a position test, because the falling
    // one has left y 48 by then.
    after(5000, [&a] { a.setYVelocity(0); });
  }
}

void SceneEvents_173::_customEvent_trigger_3() {
  playTrapSound();
  moveKeyed(562, {{448, {}, LEFT, 16, 100}});
}

// ---- scene 175 ----

void SceneEvents_175::init() {
  findHero(_Hero);
  stretchAll(600, 15, 12);
  stretchAll(649, 15, 12);
}

void SceneEvents_175::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(609))
    if (a.getX() == -16) glide(a, RIGHT, 16 * getTileWidth(), 30);
  // The same distance and rate as the actors from x -16 above, so both types travel together.
  for (Actor& a : liveActorsOfType(600)) glide(a, RIGHT, 16 * getTileWidth(), 30);
}

void SceneEvents_175::_customEvent_trigger_2() {
  playTrapSound();
  create(615, 400, 32, FRONT_LAYER);
  for (Actor& a : liveActorsOfType(609))
    if (a.getX() == 528) glide(a, LEFT, 16 * getTileWidth(), 40);
  for (Actor& a : liveActorsOfType(649)) glide(a, LEFT, 16 * getTileWidth(), 40);
  // The door and type 645 share one distance and rate and so move as one. They are twice as fast
  // as the pair above and have a shorter way, so they arrive first.
  for (Actor& a : liveActorsOfType(EXIT_DOOR)) glide(a, LEFT, 12 * getTileWidth(), 80);
  for (Actor& a : liveActorsOfType(645)) glide(a, LEFT, 12 * getTileWidth(), 80);
}

void SceneEvents_175::_customEvent_trigger_3() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(647)) glide(a, UP, getTileWidth(), 100);
}

void SceneEvents_175::_customEvent_trigger_4() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(651)) glide(a, RIGHT, getTileWidth(), 100);
  // The way back is timed from the event, not from the end of the way out.
  after(1000, [] {
    for (Actor& a : liveActorsOfType(651)) glide(a, LEFT, getTileWidth(), 50);
  });
}

// ---- scene 176 ----

void SceneEvents_176::init() {
  findHero(_Hero);
  stretchAll(SAW, 0.95, 0.95);
  _DeCollisioning = true;
  every(150, [this] {
    // The task keeps ticking after trigger 5 but does nothing. Blocks already stripped stay so,
    // and blocks reaching these spots later keep their bodies.
    if (!_DeCollisioning) return;
    for (Actor& a : liveActorsOfType(562))
      if (standsAt(a, 272, 160) || standsAt(a, 288, 160) || standsAt(a, 192, 96) || standsAt(a, 176, 96)) stripBody(a);
  });
}

void SceneEvents_176::_customEvent_trigger_1() {
  after(500, [] {
    playTrapSound();
    for (Actor& a : liveActorsOfType(562))
      if (standsAt(a, 208, 144)) glide(a, LEFT, 15 * getTileWidth(), 50);
    for (Actor& a : liveActorsOfType(600)) {
      a.growTo(0, 0, 0.5, linear());
      // The shrinking takes 0.5 seconds, given in seconds, and this delay of 500 ms matches it.
      // The actor is moved away to x 1000 and not removed, so it still counts among the live
      // actors of its type.
      later(500, [&a] { a.setX(1000); });
    }
  });
}

void SceneEvents_176::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(645)) {
    glide(a, UP, getTileWidth(), 50);
    // Up, right and down are spaced so that they do not overlap: with 16 px tiles the rise ends at
    // 320 ms and the slide, begun at 500, at 660.
    after(500, [&a] { glide(a, RIGHT, getTileWidth(), 100); });
    after(750, [&a] { glide(a, DOWN, getTileWidth(), 100); });
  }
}

void SceneEvents_176::_customEvent_trigger_3() {
  // Six blocks from right to left, 150 ms apart, each only while the hero is alive.
  const auto block = [this](double x) {
    if (!isPresent(_Hero)) return;
    playTrapSound();
    create(562, x, 80, FRONT_LAYER);
  };
  after(1500, [block] {
    block(304);
    const double xs[] = {288, 272, 256, 240, 224};
    // The tasks run after this scope has ended, so the helper and the x value are copied into each
    // one. The delays run from 150 ms for x 288 to 750 ms for x 224.
    for (int i = 0; i < 5; ++i) later(150 * (i + 1), [block, x = xs[i]] { block(x); });
  });
}

void SceneEvents_176::_customEvent_trigger_4() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(SAW)) glide(a, RIGHT, 30 * getTileWidth(), 150);
}

void SceneEvents_176::_customEvent_trigger_5() { _DeCollisioning = false; }

// ---- scene 177 ----

void SceneEvents_177::init() {
  findHero(_Hero);
  // Width differs by type while all four share the height 2.99.
  const struct {
    ActorTypeId type;
    double scaleX;
  } sizes[] = {{600, 1}, {645, 2}, {647, 1}, {649, 1}};
  for (const auto& s : sizes) stretchAll(s.type, s.scaleX, 2.99);
}

namespace {

// A sideways slide: the trap sound and 16 px at 20 ms a pixel.
void slide177(ActorTypeId type, Step step) {
  playTrapSound();
  moveAll(type, step, 16, 50);
}

}  // namespace

void SceneEvents_177::_customEvent_trigger_1() { slide177(600, RIGHT); }

void SceneEvents_177::_customEvent_trigger_2() { slide177(645, RIGHT); }

// Pushes the same type as trigger 2, so after both it stands 32 px to the right.
void SceneEvents_177::_customEvent_trigger_3() { slide177(645, RIGHT); }

void SceneEvents_177::_customEvent_trigger_4() {
  playTrapSound();
  for (Actor& door : liveActorsOfType(EXIT_DOOR)) runOffAndBack(door, 96, 150, 750);
  create(665, 352, 148, FRONT_LAYER);
  create(667, 150, 148, FRONT_LAYER);
}

void SceneEvents_177::_customEvent_trigger_5() { slide177(647, LEFT); }

void SceneEvents_177::_customEvent_trigger_6() { slide177(649, RIGHT); }

// ---- scene 178 ----

void SceneEvents_178::init() {
  findHero(_Hero);
  stretchAll(877, 10, 9);
}

void SceneEvents_178::_customEvent_trigger_1() {
  playTrapSound();
  moveAll(609, DOWN, 16, 100);
}

void SceneEvents_178::_customEvent_trigger_2() {
  playTrapSound();
  // The two blocks close in, from 304 to 320 and from 352 to 336. Trigger 3 looks for them at
  // exactly those places and sends them back.
  moveKeyed(609, {{304, 112, RIGHT, 16, 100}, {352, 112, LEFT, 16, 100}});
}

void SceneEvents_178::_customEvent_trigger_3() {
  playTrapSound();
  moveKeyed(609, {{320, 112, LEFT, 16, 100}, {336, 112, RIGHT, 16, 100}});
}

void SceneEvents_178::_customEvent_trigger_4() {
  playTrapSound();
  // Finds its block at 304 either before trigger 2 has moved it or after trigger 3 has returned
  // it. The 80 px take about 1.3 seconds.
  moveKeyed(609, {{304, 112, LEFT, 80, 60}});
}

void SceneEvents_178::_customEvent_trigger_6() {
  playTrapSound();
  // The block rises from 48 to 32, the height trigger 7 looks for to lower it again.
  moveKeyed(609, {{240, 48, UP, 16, 100}});
}

void SceneEvents_178::_customEvent_trigger_7() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(609)) {
    if (a.getY() == 32) glide(a, DOWN, 16, 100);
    // Two seconds on, a block then at x 368 slides 13 tiles left.
    after(2000, [&a] {
      if (a.getX() == 368) glide(a, LEFT, 13 * getTileWidth(), 100);
    });
  }
}

void SceneEvents_178::_customEvent_trigger_8() {
  playTrapSound();
  // The same slide as the delayed one in trigger 7. Whichever comes first moves the block off x
  // 368, so the other no longer finds it there.
  for (Actor& a : liveActorsOfType(609))
    if (a.getX() == 368) glide(a, LEFT, 13 * getTileWidth(), 100);
}

void SceneEvents_178::_customEvent_trigger_keys_1() {
  playTrapSound();
  moveAll(877, RIGHT, 160, 200);
  for (Actor& key : liveActorsOfType(PART_2_KEY)) {
    revealAndSlideKey(key, LEFT, 11, 100);
    // Timed from the event, not from the end of the slide, so a change to the slide's length or
    // rate needs a look at this delay.
    after(1750, [&key] {
      playTrapSound();
      glide(key, UP, getTileWidth(), 100);
    });
  }
}

// ---- scene 179 ----

void SceneEvents_179::init() {
  findHero(_Hero);
  for (Actor& saw : liveActorsOfType(SAW)) {
    // The starting x gives each saw its part. Those left of 128 include the four of the staircase
    // in trigger 1, the one at 192 patrols, and the one at 256 is doubled in size and spins.
    if (saw.getX() < 128) stretch(saw, 0.9, 0.9);
    if (saw.getX() == 192) _SawPatrolling = saw;
    if (saw.getX() == 256) {
      saw.setAnimation("B");
      stretch(saw, 2, 2);
      saw.setAngularVelocity(-6.283185307179401);
    }
  }
  stretchAll(600, 0.5, 7);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_179::_event_Updating(double) {
  // Without a patrolling saw (none at x 192 and none from the data) there is nothing
  // to drive or follow.
  if (!behaviorEnabled() || !_SawPatrolling) return;
  // The saw turns at x 192 and 320 and keeps its speed in between, so starting at 192 it first
  // goes right. Trigger 2 ends this, or the turning points would set a speed again after it was
  // stopped.
  if (!_Trigger2) {
    if (_SawPatrolling->getX() <= 192) _SawPatrolling->setXVelocity(5);
    if (_SawPatrolling->getX() >= 320) _SawPatrolling->setXVelocity(-5);
  }
  // Type 604 follows the saw even after the patrol has ended, so it also goes along with the run
  // of trigger 2.
  for (Actor& a : liveActorsOfType(604)) a.setX(_SawPatrolling->getX());
}

void SceneEvents_179::_customEvent_trigger_1() {
  playTrapSound();
  // The staircase: each saw is tested where it stands when its task runs.
  for (Actor& saw : liveActorsOfType(SAW)) {
    if (standsAt(saw, 64, 32)) glide(saw, DOWN, 8, 50);
    after(500, [&saw] {
      if (!standsAt(saw, 80, 48)) return;
      playTrapSound();
      glide(saw, DOWN, 8, 50);
    });
    after(1000, [&saw] {
      playTrapSound();
      if (standsAt(saw, 96, 64)) glide(saw, DOWN, 8, 50);
    });
    after(1500, [&saw] {
      playTrapSound();
      if (standsAt(saw, 112, 80)) glide(saw, DOWN, 8, 50);
    });
  }
  // At 10 px a second the descent takes 8 seconds and ends at y -32 + 80 = 48, where trigger 4
  // looks for this saw. Type 600 moves down in step with it.
  moveKeyed(SAW, {{256, -32, DOWN, 80, 10}});
  moveAll(600, DOWN, 80, 10);
}

void SceneEvents_179::_customEvent_trigger_2() {
  playTrapSound();
  // Set at once to end the turning; until the task at 500 ms the saw coasts on at its last speed.
  _Trigger2 = true;
  after(500, [this] {
    if (!_SawPatrolling) return;
    _SawPatrolling->setXVelocity(0);
    _SawPatrolling->growTo(3, 3, 1, linear());
  });
  // The growth begins at 500 ms and lasts one second, so the run starts as it ends.
  after(1500, [this] {
    playTrapSound();
    fieldRun(_SawPatrolling, RIGHT, 64, 100);
  });
}

void SceneEvents_179::_customEvent_trigger_3() {
  playTrapSound();
  moveKeyed(SAW, {{400, 88, DOWN, 16, 100}});
}

void SceneEvents_179::_customEvent_trigger_4() {
  for (Actor& saw : liveActorsOfType(SAW)) {
    after(2000, [&saw] {
      playTrapSound();
      // The position is tested two seconds after the event. The saw stands at y 48 only when the
      // descent of trigger 1 is complete; before that nothing slides.
      if (standsAt(saw, 256, 48)) glide(saw, RIGHT, 16 * getTileWidth(), 150);
    });
  }
}

void registerLevels168to179(runtime::Registry& registry) {
  // Every scene class defined above is listed here; a new one has to be added to be registered
  // with them.
  registry.addAll<SceneEvents_168, SceneEvents_169, SceneEvents_170, SceneEvents_171, SceneEvents_172, SceneEvents_173,
                  SceneEvents_175, SceneEvents_176, SceneEvents_177, SceneEvents_178, SceneEvents_179>();
}

}  // namespace scripts
