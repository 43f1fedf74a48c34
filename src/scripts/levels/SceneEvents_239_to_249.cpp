/*
 * Plays scenes 239, 240, 242 to 247 and 249 as timed sequences. init finds the hero and prepares
 * orbits, balls and sizes; the triggers then move actors chosen by type and by their position at
 * that moment, so one trigger often relies on where an earlier one left a piece. The update
 * handlers hold what must be enforced in each step: balls kept at their height, speed limits,
 * forbidden presses, and in 247 and 249 the camera with the buttons pinned to it. Flags and
 * remembered balls link triggers to these handlers.
 */
#include "scripts/levels/SceneEvents_239_to_249.h"

#include "runtime/Errors.h"
#include "runtime/Registry.h"
#include "scripts/levels/LevelScripts.h"
#include "scripts/levels/kit/Balls.h"
#include "scripts/levels/kit/FieldRun.h"
#include "scripts/levels/kit/HazardHalt.h"
#include "scripts/levels/kit/OrbitLevels.h"
#include "scripts/levels/kit/PunishedPresses.h"
#include "scripts/levels/kit/ScrollingView.h"
#include "scripts/levels/kit/SplittingHazards.h"
#include "scripts/levels/kit/StretchAll.h"

namespace scripts {

// ---- scene 239 ----

void SceneEvents_239::init() {
  findHero(_Hero);
  for (Actor& r : liveActorsOfType(1082)) after(100, [&r] { setOrbitSpeed(r, -20); });
  for (Actor& k : liveActorsOfType(1080)) stripAndHide(k);
}

void SceneEvents_239::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& r : liveActorsOfType(1082)) {
    // Each of the 8 steps moves the piece in by 1 twice, so the radius shrinks by 16 within about
    // 400 ms. The speed of -200 stays after the series has ended.
    series(8, 50, [&r] {
      changeOrbitDistance(r, -1);
      changeOrbitDistance(r, -1);
      setOrbitSpeed(r, -200);
    });
  }
  after(1000, [this] {
    playTrapSound();
    for (Actor& k : liveActorsOfType(1080)) {
      // The three legs count from here: left for 232 / 65 = 3.6 s, down at 4500 ms for 2.4 s,
      // right at 7000 ms. The second ends at 6900, so slowing it needs a later third leg.
      glide(k, LEFT, 232, 65);
      // The sound comes whether or not the hero still lives.
      after(4500, [this, &k] {
        playTrapSound();
        if (isPresent(_Hero)) glide(k, DOWN, 96, 40);
      });
      after(7000, [this, &k] {
        playTrapSound();
        if (isPresent(_Hero)) glide(k, RIGHT, 296, 75);
      });
    }
  });
}

void SceneEvents_239::_customEvent_trigger_2() {
  playTrapSound();
  moveAll(600, UP, 16, 40);
}

// ---- scene 240 ----

namespace {

// The group of the circle a dropped piece gets.
constexpr GroupId DROPPED_PIECE_GROUP = 10;

// Dropping a piece: its orbit stops; each fixture it had becomes solid and brings a
// circle of radius 8 about the body's origin in group 10 (new circles go to the front
// of the list, so the walk does not meet them); then it falls.
void dropPiece(Actor& piece) {
  piece.disableBehavior(ORBIT);
  forEachFixture(piece, [&piece](box2D::dynamics::B2Fixture& f) {
    f.setSensor(false);
    piece.addCircularShape(0, 0, 8);
    // The last created fixture is the circle just added, so its group has to be set before another
    // shape is made. notNull stands guard for the case that none was created.
    runtime::notNull(piece.getLastCreatedFixture()).groupID = group(DROPPED_PIECE_GROUP)->ID;
    piece.setFriction(0.1);
  });
  piece.setIgnoreGravity(false);
}

}  // namespace

void SceneEvents_240::init() {
  findHero(_Hero);
  for (Actor& p : liveActorsOfType(1082)) after(100, [&p] { setOrbitSpeed(p, -40); });
  stretchAll(645, 3, 1);
  for (Actor& v : liveActorsOfType(1080)) stripAndHide(v);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_240::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  // Down and sideways at most 25; upwards without a cap.
  for (Actor& p : liveActorsOfType(1082)) {
    // A fall of 40 is cut to 25, a rise of -40 is left as it is. Dropped pieces come under this
    // limit from the step after gravity takes hold of them.
    if (p.getYVelocity() > 25) p.setYVelocity(25);
    if (p.getXVelocity() > 25) p.setXVelocity(25);
    if (p.getXVelocity() < -25) p.setXVelocity(-25);
  }
}

void SceneEvents_240::_customEvent_trigger_1() {
  playTrapSound();
  // The x is that of the moment, since the pieces orbit: which ones fall depends on when the
  // trigger comes. Trigger 2 takes those beyond 240, and a piece at exactly 240 belongs to
  // neither.
  for (Actor& p : liveActorsOfType(1082))
    if (p.getX() < 240) dropPiece(p);
}

void SceneEvents_240::_customEvent_trigger_2() {
  playTrapSound();
  moveAll(600, LEFT, 80, 250);
  // The 600 blocks need 80 / 250 = 0.32 s, so they have stopped before the 645 blocks follow.
  after(500, [] { moveAll(645, LEFT, 32, 150); });
  for (Actor& p : liveActorsOfType(1082))
    if (p.getX() > 240) dropPiece(p);
}

// ---- scene 242 ----

void SceneEvents_242::init() {
  findHero(_Hero);
  for (Actor& a : liveActorsOfType(FALLING_BLOCK)) {
    // The start height tells the three balls apart and is stored with each, because the update
    // writes it back to hold the ball in the air.
    if (a.getY() == -48) {
      _Ball1Y = a.getY();
      _Ball1 = a;
    }
    if (a.getY() == -224) {
      _Ball2Y = a.getY();
      _Ball2 = a;
    }
    if (a.getY() == 31) {
      _Ball3Y = a.getY();
      _Ball3 = a;
    }
    after(150, [&a] {
      setUpBall(a);
      // Ball 3 is not to fall at all.
      if (a.getY() == 31) setBallFall(a, 0, 0, 0);
    });
  }
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_242::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  // A missing ball is skipped.
  if (!_BallCanDrop) {
    // The loop variable is not used: the loop only makes the hold depend on a falling block being
    // alive. Further rounds write the same two heights again.
    for ([[maybe_unused]] Actor& any : liveActorsOfType(FALLING_BLOCK)) {
      if (_Ball1) _Ball1->setY(_Ball1Y);
      if (_Ball2) _Ball2->setY(_Ball2Y);
    }
  }
  // Outside the flag, so ball 3 keeps its height after trigger 1 too, and the run that trigger 2
  // gives it stays level.
  if (_Ball3) _Ball3->setY(_Ball3Y);
}

void SceneEvents_242::_customEvent_trigger_1() {
  playTrapSound();
  _BallCanDrop = true;
}

void SceneEvents_242::_customEvent_trigger_2() {
  playTrapSound();
  fieldRun(_Ball3, LEFT, 600, 250);
}

// ---- scene 243 ----

void SceneEvents_243::init() {
  findHero(_Hero);
  splitHazards();
}

void SceneEvents_243::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& b : liveActorsOfType(600)) {
    b.setXVelocity(-4.5);
    // With the hero gone at the trigger, neither the turn nor the stop is scheduled, and the block
    // keeps its sideways speed.
    if (!isPresent(_Hero)) continue;
    // Sideways for three seconds, then down for three until the stop at 6000 ms. The 645 blocks
    // below mirror this with +4.5, so both sets turn and stop together; the sound is played from
    // this loop alone.
    after(3000, [&b] {
      playTrapSound();
      b.setXVelocity(0);
      b.setYVelocity(10);
    });
    after(6000, [&b] { b.setYVelocity(0); });
  }
  for (Actor& c : liveActorsOfType(645)) {
    c.setXVelocity(4.5);
    if (!isPresent(_Hero)) continue;
    after(3000, [&c] {
      c.setXVelocity(0);
      c.setYVelocity(10);
    });
    after(6000, [&c] { c.setYVelocity(0); });
  }
  after(4000, [this] {
    // Checked when the hazards are due, a second after the blocks have turned down, and not at the
    // trigger as above.
    if (!isPresent(_Hero)) return;
    playTrapSound();
    moveAll(SPLITTING_HAZARD, LEFT, 400, 250);
  });
}

// ---- scene 244 ----

namespace {

// Regrouping a block lower than y 16 with a body: each fixture into the actor group.
void regroup(Actor& block, GroupId groupId) {
  // A block at y 16 or higher up keeps its group. For the rest, the group of the fixtures is what
  // decides whom they collide with and how they count on contact.
  if (block.getY() <= 16) return;
  forEachFixture(block, [groupId](box2D::dynamics::B2Fixture& f) { f.groupID = group(groupId)->ID; });
}

}  // namespace

void SceneEvents_244::init() {
  findHero(_Hero);
  for (Actor& a : liveActorsOfType(600)) a.setFriction(1.0);
  stretchAll(645, 3, 3);
  stretchAll(649, 7, 3);
  for (Actor& a : liveActorsOfType(609)) regroup(a, 2);
}

// The shaking begins one second before anything falls, which gives the player notice.
void SceneEvents_244::_customEvent_trigger_1() {
  Script::startShakingScreen(0.0025, 1.0);
  after(1000, [] {
    playTrapSound();
    for (Actor& a : liveActorsOfType(647)) {
      glide(a, DOWN, 28, 100);
      phaseCall(1000, a, UP, 28, 25);
    }
    for (Actor& b : liveActorsOfType(609)) {
      // Put into the enemy group just before the fall, and not put back afterwards. Blocks at y 16
      // or above are skipped by regroup but glide all the same.
      regroup(b, ENEMIES);
      glide(b, DOWN, 28, 100);
      // Down 28 in 0.28 s, a rest, then up 28 in 1.12 s: the fall is four times as fast as the
      // return.
      later(1000, [&b] { glide(b, UP, 28, 25); });
    }
  });
}

void SceneEvents_244::_customEvent_trigger_2() {
  Script::startShakingScreen(0.0025, 1.0);
  // The top pieces need 16 / 200 = 80 ms to reach y 16, so by the callback at 1000 ms they pass
  // its test for 16 and join the drop.
  for (Actor& b : liveActorsOfType(609))
    if (b.getY() == 0) glide(b, DOWN, 16, 200);
  after(1000, [] {
    playTrapSound();
    for (Actor& a : liveActorsOfType(649)) {
      glide(a, DOWN, 24, 100);
      phaseCall(1000, a, UP, 24, 50);
    }
    for (Actor& b : liveActorsOfType(609)) {
      if (b.getY() != 16) continue;
      // The drop of 40 takes 0.22 s and is undone a second later, so the pieces finish at y 16 and
      // would be found there by a second run of this trigger.
      glide(b, DOWN, 40, 180);
      later(1000, [&b] { glide(b, UP, 40, 50); });
    }
  });
}

// ---- scene 245 ----

void SceneEvents_245::init() {
  findHero(_Hero);
  splitHazards();
}

void SceneEvents_245::_customEvent_trigger_1() {
  playTrapSound();
  moveAll(600, RIGHT, 16, 150);
}

void SceneEvents_245::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& c : liveActorsOfType(647)) {
    glide(c, UP, 8, 100);
    // The hop up is over after 80 ms; the block is back in place by about 330 ms, before the 645
    // blocks drop at 500.
    after(250, [&c] { glide(c, DOWN, 8, 100); });
  }
  after(500, [] {
    playTrapSound();
    moveAll(645, DOWN, 32, 100);
  });
}

void SceneEvents_245::_customEvent_trigger_3() {
  playTrapSound();
  for (Actor& d : liveActorsOfType(647)) {
    glide(d, RIGHT, 80, 100);
    // The slide takes 0.8 s, so the block hangs still for nearly half a second before it falls.
    phaseCall(1250, d, DOWN, 32, 200);
  }
}

void SceneEvents_245::_customEvent_trigger_4() {
  playTrapSound();
  moveAll(649, UP, 88, 50);
}

// ---- scene 246 ----

void SceneEvents_246::init() { findHero(_Hero); }

void SceneEvents_246::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& door : liveActorsOfType(EXIT_DOOR)) {
    door.growTo(0, 0, 0.2, linear());
    // The shrinking lasts 0.2 s, that is 200 ms, so the door is moved while it has no size and
    // seems to vanish here and appear at x 64. The two numbers have to change together.
    after(200, [&door] {
      door.setX(64);
      door.growTo(1, 1, 0.2, linear());
    });
  }
  after(3500, [] {
    playTrapSound();
    // Both types go down by the same 51 at the same speed, so what hangs together stays together;
    // the height limits, 32 and 96, pick out the upper ones of each type.
    for (Actor& a : liveActorsOfType(651))
      if (a.getY() < 32) glide(a, DOWN, 51, 25);
    for (Actor& a : liveActorsOfType(846))
      if (a.getY() < 96) glide(a, DOWN, 51, 25);
  });
}

void SceneEvents_246::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& b : liveActorsOfType(647)) {
    glide(b, RIGHT, 80, 100);
    phaseCall(1250, b, DOWN, 32, 200);
  }
}

void SceneEvents_246::_customEvent_trigger_3() {
  playTrapSound();
  moveAll(649, UP, 88, 50);
}

// ---- scene 247 ----

namespace {

// The key counter, taken off the screen 200 ms in (scenes 247 and 249).
void recycleKeyCounterLater() {
  later(200, [] { recycleAll(KEY_COUNTER); });
}

// Both ends count, so x 416 and x 560 are inside the range that init strips.
bool within(double x, double from, double to) { return x >= from && x <= to; }

}  // namespace

void SceneEvents_247::init() {
  centreCamera(0);
  findHero(_Hero);
  for (Actor& a : liveActorsOfType(645))
    if (a.getX() == 336) stretch(a, 3, 8);
  stretchAll(647, 8, 1);
  stretchAll(649, 1, 2);
  stretchAll(651, 1, 2);
  for (Actor& a : liveActorsOfType(653)) stripBody(a);
  stretchAll(655, 1, 2);
  for (Actor& a : liveActorsOfType(657)) {
    if (a.getX() == 1288) stretch(a, 18, 1);
    if (a.getX() == 1456) stretch(a, 1, 11);
  }
  stretchAll(DROP, 0.5, 1);
  for (Actor& b : liveActorsOfType(FALLING_BLOCK)) {
    if (b.getX() == 288) {
      _Ball1Y = b.getY();
      _Ball1 = b;
    }
    after(150, [&b] { setUpBall(b); });
  }
  for (Actor& a : liveActorsOfType(1080)) stripAndHide(a);
  for (Actor& o : liveActorsOfType(1082)) {
    if (o.getX() == 384) {
      o.disableActorDrawing();
      stretch(o, 2, 2);
    }
    // The x is compared before setOrbitSpeed in the same callback: these exact values would no
    // longer fit once that speed had carried the piece along.
    after(100, [&o] {
      const double x = o.getX();
      if (x == 336 || x == 349 || x == 418 || x == 432) stripBody(o);
      setOrbitSpeed(o, -30);
    });
  }
  for (Actor& a : liveActorsOfType(609)) {
    if (within(a.getX(), 416, 560)) stripBody(a);
    // This is the piece trigger 5 sends on its way; without a body it does not block anything
    // there.
    if (a.getX() == 768) stripBody(a);
  }
  recycleKeyCounterLater();
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_247::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  // With the hero gone both calls are left out, so the view stays where it was; the punishing and
  // pinning below still run.
  if (isPresent(_Hero)) {
    followOnX(*_Hero);
    haltHazardsPast(*_Hero);
  }
  // While any ball lives, ball 1 is held at its start height.
  if (!_BallCanDrop)
    for ([[maybe_unused]] Actor& any : liveActorsOfType(FALLING_BLOCK))
      if (_Ball1) _Ball1->setY(_Ball1Y);
  punishPresses(_Hero, {{_CannotGoLeft, LEFT_PRESSES}, {_CannotGoRight, RIGHT_PRESSES}, {_CannotJump, JUMP_PRESSES}});
  // Repeated in each step because the view scrolls with the hero and the button has to keep its
  // place on the screen.
  pinToScreen(PAUSE_TOGGLE, 12, 12);
}

void SceneEvents_247::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(609)) {
    if (a.getX() == 192) glide(a, LEFT, 32, 25);
    after(1000, [&a] {
      playTrapSound();
      // Tested at 1000 ms. The piece that left x 192 is then still on its way to 160, so the one
      // found at 64 is another. The sound comes for each 609 piece, matching or not.
      if (a.getX() == 64) glide(a, RIGHT, 192, 150);
    });
  }
}

void SceneEvents_247::_customEvent_trigger_2() {
  playTrapSound();
  // From the next step the update stops writing ball 1's height. The parking below depends on
  // that: otherwise y would be set back from -64 to the start height.
  _BallCanDrop = true;
  // Every ball is parked off the screen for good.
  after(6000, [this] {
    for (Actor& b : liveActorsOfType(FALLING_BLOCK)) {
      every(100, [&b] {
        b.setXVelocity(0);
        b.setYVelocity(0);
        b.setX(-64);
        b.setY(-64);
      });
    }
  });
}

void SceneEvents_247::_customEvent_trigger_3() {
  for (Actor& a : liveActorsOfType(645)) {
    if (a.getX() != 336) continue;
    playTrapSound();
    glide(a, LEFT, 48, 200);
  }
}

void SceneEvents_247::_customEvent_trigger_4() {
  for (Actor& a : liveActorsOfType(647)) {
    // The first 48 pixels take 0.96 s, so the second lift, twice as fast, follows almost without a
    // pause and brings the block to 96 above its start.
    playTrapSound();
    glide(a, UP, 48, 50);
    after(1000, [&a] { glide(a, UP, 48, 100); });
  }
  after(1000, [] {
    playTrapSound();
    for (Actor& c : liveActorsOfType(609)) {
      if (!within(c.getX(), 640, 736)) continue;
      glide(c, DOWN, 16, 150);
      later(1000, [&c] {
        playTrapSound();
        glide(c, UP, 16, 100);
      });
    }
  });
}

void SceneEvents_247::_customEvent_trigger_5() {
  playTrapSound();
  moveAll(651, DOWN, 32, 50);
  after(500, [this] {
    // Right is let go before it is forbidden: the ban answers to new presses, so a right still
    // held would walk the hero on without punishment.
    Script::simulateKeyRelease(P0_RIGHT);
    Script::simulateKeyRelease(P1_RIGHT);
    _CannotGoRight = true;
  });
  for (Actor& d : liveActorsOfType(609)) {
    if (d.getX() != 768) continue;
    // A short step aside, then down at 500 ms and right at 750 ms. The 649 blocks below start
    // their own way down and right at the same two moments and speeds, so they move along with
    // this piece.
    glide(d, RIGHT, 16, 100);
    after(500, [&d] { glide(d, DOWN, 16, 150); });
    after(750, [&d] { glide(d, RIGHT, 224, 150); });
  }
  after(500, [] {
    playTrapSound();
    for (Actor& e : liveActorsOfType(649)) {
      glide(e, DOWN, 16, 150);
      later(250, [&e] { glide(e, RIGHT, 225, 150); });
      // One step back at the end: 224 right of where it stood.
      later(1500, [&e] { later(0, [&e] { nudge(e, Axis::X, -1); }); });
    }
  });
}

void SceneEvents_247::_customEvent_trigger_6() {
  playTrapSound();
  // No release is needed here, unlike for right in trigger 5: a jump already under way is left to
  // finish, and the next press is punished.
  _CannotJump = true;
}

void SceneEvents_247::_customEvent_trigger_7() {
  // The end of the bans. The update reads the flags in each step, so presses are free from the
  // next one on.
  _CannotGoLeft = false;
  _CannotGoRight = false;
  _CannotJump = false;
  moveAll(655, RIGHT, 288, 100);
  after(500, [] {
    for (Actor& h : liveActorsOfType(SAW)) {
      playTrapSound();
      glide(h, UP, 16, 100);
    }
  });
}

void SceneEvents_247::_customEvent_trigger_8() {
  playTrapSound();
  // The x values picked here and in trigger 9 are the ones init used to size these two pieces, so
  // moving a piece in the level means changing both places.
  for (Actor& a : liveActorsOfType(657))
    if (a.getX() == 1288) glide(a, DOWN, 16, 100);
}

void SceneEvents_247::_customEvent_trigger_9() {
  playTrapSound();
  for (Actor& g : liveActorsOfType(609)) {
    if (g.getX() != 1472) continue;
    glide(g, UP, 16, 100);
    // The piece is up from 160 ms until 1500 ms; the tall 657 block moves its 16 pixels left at
    // 500 ms, inside that gap.
    after(1500, [&g] { glide(g, DOWN, 16, 100); });
  }
  after(500, [] {
    for (Actor& a : liveActorsOfType(657))
      if (a.getX() == 1456) glide(a, LEFT, 16, 100);
  });
}

// ---- scene 249 ----

namespace {

constexpr ActorTypeId SPRING = 621;

// The tile width, read when a series is made.
std::int32_t tw() { return Script::getTileWidth(); }

bool at(Actor& a, double x, double y) { return a.getX() == x && a.getY() == y; }

// Trigger 1's slide: to the bottom, the sound, lifted to y 128, 224 left, and 16 down
// 1100 ms later.
void slideLeft(Actor& b) {
  b.moveToBottom();
  playTrapSound();
  // A fixed height instead of a step up, so blocks from rows 144, 160 and 176 all travel along y
  // 128 and settle at 144.
  b.setY(128);
  glide(b, LEFT, 224, 200);
  later(1100, [&b] { glide(b, DOWN, 16, 200); });
}

// Trigger 8's slides, in three forms.
enum class SlideForm { First, Second, Third };
void slideRight(Actor& b, SlideForm form) {
  b.moveToBottom();
  playTrapSound();
  b.setY(160);
  if (form == SlideForm::Third) {
    // The third form pauses on the way: 5 tiles, a halt, then 17 at 1250 ms. Together that is the
    // 22 tiles of the other forms, so it ends in the same column.
    glide(b, RIGHT, 5 * tw(), 150);
    later(1250, [&b] {
      playTrapSound();
      glide(b, RIGHT, 17 * tw(), 200);
    });
    later(3000, [&b] { glide(b, DOWN, 16, 200); });
    return;
  }
  glide(b, RIGHT, 22 * tw(), 150);
  // The first two forms differ in this alone, the speed of the last 16 pixels down. With 16-pixel
  // tiles the slide lasts 352 / 150 = 2.35 s and is over before 2500 ms.
  const double settle = form == SlideForm::First ? 150 : 200;
  later(2500, [&b, settle] { glide(b, DOWN, 16, settle); });
}

}  // namespace

void SceneEvents_249::init() {
  centreCamera(0);
  findHero(_Hero);
  for (Actor& a : liveActorsOfType(600)) {
    if (at(a, 1760, 64)) stretch(a, 21, 9);
    if (at(a, 1440, 152)) stretch(a, 19, 2);
    if (a.getX() == 1296) {
      // This block at x 1296 is the one that trigger 2 moves together with the door and the
      // spring.
      stretch(a, 1, 1.78);
      a.moveToBottom();
    }
  }
  for (Actor& a : liveActorsOfType(645))
    if (a.getX() == 976) stretch(a, 3, 1);
  for (Actor& a : liveActorsOfType(647)) {
    if (a.getX() == 768) stretch(a, 13, 1);
    if (a.getX() == 656) a.disableActorDrawing();
  }
  recycleKeyCounterLater();
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_249::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  if (isPresent(_Hero)) {
    followOnX(*_Hero);
    haltHazardsPast(*_Hero);
  }
  pinToScreen(PAUSE_TOGGLE, 12, 12);
  pinToScreen(RESTART_BUTTON, 40, 12);
  // Launched blocks shrink away once high and are parked above the top.
  for (Actor& a : liveActorsOfType(651)) {
    // At height 64 the width starts to shrink to 0. After parking, y -32 still passes both tests,
    // so the block is held there with no speed in each later step.
    if (a.getY() <= 64) a.growTo(0, 1, 0.5, linear());
    if (a.getY() <= 16) {
      a.setY(-32);
      a.setYVelocity(0);
    }
  }
}

void SceneEvents_249::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& d : liveActorsOfType(EXIT_DOOR)) glide(d, RIGHT, 208, 200);
  const double rows[] = {144, 160, 176};
  const double times[] = {1000, 1700, 2400};
  // The rows follow one another 700 ms apart, top row first. The height is copied into the
  // callback because the arrays are gone when it runs.
  for (int k = 0; k < 3; ++k) {
    after(times[k], [y = rows[k]] {
      for (Actor& b : liveActorsOfType(609))
        if (at(b, 1520, y)) slideLeft(b);
    });
  }
}

void SceneEvents_249::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& d : liveActorsOfType(EXIT_DOOR)) {
    glide(d, DOWN, 32, 200);
    // The way down takes 160 ms, so the door has left its place before it jumps to x 1296, the
    // column of the spring and the block it travels with next.
    after(250, [&d] { d.setX(1296); });
  }
  for (Actor& a : liveActorsOfType(600))
    if (at(a, 1760, 64)) glide(a, LEFT, 19 * tw(), 90);
  // Door, spring and block all start at x 1296 and get the same two legs, 8 tiles and, 4 s later,
  // 10 more. With 16-pixel tiles they end at 1296 - 288 = 1008, where trigger 4 looks for the
  // block.
  after(2500, [] {
    playTrapSound();
    for (Actor& d : liveActorsOfType(EXIT_DOOR)) {
      glide(d, LEFT, 8 * tw(), 50);
      later(4000, [&d] {
        playTrapSound();
        glide(d, LEFT, 10 * tw(), 50);
      });
    }
    for (Actor& s : liveActorsOfType(SPRING)) {
      if (s.getX() != 1296) continue;
      stretch(s, 1.75, 1);
      s.disableActorDrawing();
      glide(s, LEFT, 8 * tw(), 50);
      later(4000, [&s] { glide(s, LEFT, 10 * tw(), 50); });
    }
    for (Actor& a : liveActorsOfType(600)) {
      if (a.getX() != 1296) continue;
      a.moveToBottom();
      glide(a, LEFT, 8 * tw(), 50);
      later(4000, [&a] { glide(a, LEFT, 10 * tw(), 50); });
    }
  });
}

void SceneEvents_249::_customEvent_trigger_3() {
  playTrapSound();
  for (Actor& b : liveActorsOfType(609)) {
    // The two pieces close up on x 1008, each by 8 pixels.
    if (b.getX() == 1000) glide(b, RIGHT, 8, 300);
    if (b.getX() == 1016) glide(b, LEFT, 8, 300);
  }
}

void SceneEvents_249::_customEvent_trigger_4() {
  playTrapSound();
  for (Actor& b : liveActorsOfType(609)) {
    // Pieces that trigger 3 has already brought to x 1008 pass neither test and stay at their
    // height.
    if (b.getX() == 1000) b.setY(b.getY() + 48);
    if (b.getX() == 1016) b.setY(b.getY() + 48);
  }
  for (Actor& e : liveActorsOfType(615)) e.setY(e.getY() + 48);
  for (Actor& d : liveActorsOfType(EXIT_DOOR)) {
    glide(d, LEFT, 2 * tw(), 30);
    after(1000, [&d] {
      playTrapSound();
      glide(d, LEFT, 8 * tw(), 50);
    });
  }
  for (Actor& a : liveActorsOfType(600)) {
    // A range, where other picks ask for an exact x: it takes in the 1008 that trigger 2 leads to.
    // The block then goes 2 + 8 tiles, to 848 with 16-pixel tiles, which is the x trigger 5 asks
    // for.
    if (!(a.getX() > 992 && a.getX() < 1060)) continue;
    glide(a, LEFT, 2 * tw(), 30);
    after(1000, [&a] { glide(a, LEFT, 8 * tw(), 50); });
  }
  for (Actor& c : liveActorsOfType(645)) {
    // Left for 5 tiles, then up twice by 6, the second time faster. With 16-pixel tiles the first
    // lift runs from 3500 to 5420 ms, just short of the second at 5500.
    after(1000, [&c] { glide(c, LEFT, 5 * tw(), 50); });
    after(3500, [&c] {
      playTrapSound();
      glide(c, UP, 6 * tw(), 50);
    });
    after(5500, [&c] {
      playTrapSound();
      glide(c, UP, 6 * tw(), 90);
    });
  }
}

void SceneEvents_249::_customEvent_trigger_5() {
  playTrapSound();
  after(3000, [] {
    playTrapSound();
    // The cast drops a fraction, which arises when the tile width is odd; with 16-pixel tiles the
    // fall is exactly 200 pixels and lasts 10 s.
    const auto fall = static_cast<std::int32_t>(tw() * 12.5);
    for (Actor& h : liveActorsOfType(SPLITTING_HAZARD)) glide(h, DOWN, fall, 20);
  });
  for (Actor& d : liveActorsOfType(EXIT_DOOR)) glide(d, LEFT, 27 * tw(), 30);
  for (Actor& a : liveActorsOfType(600)) {
    if (a.getX() != 848) continue;
    glide(a, LEFT, 27 * tw(), 30);
    // 27 tiles of 16 pixels at 30 a second take 14.4 s, so the block has arrived before it sinks
    // at 16 s.
    after(16000, [&a] { glide(a, DOWN, 2 * tw(), 100); });
  }
  for (Actor& c : liveActorsOfType(647)) {
    if (c.getX() != 768) continue;
    if (c.getY() == 32) glide(c, DOWN, 7 * tw(), 30);
    // Stage k finds the block at 32 + 16 k and lowers it the rest of the way.
    for (std::int32_t k = 1; k <= 6; ++k) {
      after(k * 1000, [&c, k] {
        playTrapSound();
        // With 16-pixel tiles each match ends at y 144: stage 3 finds y 80 and adds 4 * 16 = 64. A
        // block off these heights is left alone, though the sound still comes.
        if (c.getY() == 32 + 16 * k) glide(c, DOWN, (7 - k) * tw(), 30);
      });
    }
  }
}

void SceneEvents_249::_customEvent_trigger_6() {
  playTrapSound();
  moveAll(649, RIGHT, 16, 15);
  // Only the speed is given here; the update does the rest, shrinking the block from y 64 and
  // parking it once it reaches 16.
  for (Actor& a : liveActorsOfType(651)) a.setYVelocity(-3);
}

void SceneEvents_249::_customEvent_trigger_7() {
  for (Actor& d : liveActorsOfType(EXIT_DOOR)) glide(d, LEFT, 20 * tw(), 150);
  for (Actor& k : liveActorsOfType(SAW)) {
    playTrapSound();
    // The farther left of x 461, the later it drops: 80 pixels a second.
    after((461 - k.getX()) / 80 * 1000, [&k] {
      playTrapSound();
      glide(k, DOWN, 9, 100);
    });
    after(2000, [&k] {
      playTrapSound();
      // The saw at x 356 drops after about 1.3 s and moves straight down, so at 2000 ms its x
      // still fits; it then doubles in size and creeps left.
      if (k.getX() != 356) return;
      k.growTo(2, 2, 0.5, linear());
      glide(k, LEFT, 12, 20);
    });
  }
}

// The blocks are stacked at x 96 and leave from the top, at 0, 700 and 1700 ms. Each is told by
// its own row, and one that has left is no longer at x 96, so no block is sent twice.
void SceneEvents_249::_customEvent_trigger_8() {
  for (Actor& b : liveActorsOfType(609))
    if (at(b, 96, 176)) slideRight(b, SlideForm::First);
  after(700, [] {
    for (Actor& b : liveActorsOfType(609))
      if (at(b, 96, 192)) slideRight(b, SlideForm::Second);
  });
  after(1700, [] {
    for (Actor& b : liveActorsOfType(609))
      if (at(b, 96, 208)) slideRight(b, SlideForm::Third);
  });
}

// A scene class added to this range has to be listed here to reach the registry.
void registerLevels239to249(runtime::Registry& registry) {
  registry.addAll<SceneEvents_239, SceneEvents_240, SceneEvents_242, SceneEvents_243, SceneEvents_244, SceneEvents_245,
                  SceneEvents_246, SceneEvents_247, SceneEvents_249>();
}

}  // namespace scripts
