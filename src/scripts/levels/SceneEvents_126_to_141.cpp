/*
 * Runs the timed set pieces of sixteen levels: init() prepares the actors of a scene, and the
 * _customEvent_ methods then move, turn, scale, create or recycle them. Steps pick their actors by
 * type through liveActorsOfType, and some of them by exact position too, so the scene layouts and
 * the numbers here must agree. Delays given to after, later and every are milliseconds, while
 * growTo takes seconds. Six scenes also listen to whenUpdated; flags and actor references set by
 * init, events or tasks tell those updates what to do. registerLevels126to141 hands the classes to
 * the registry.
 */
#include "scripts/levels/SceneEvents_126_to_141.h"

#include <iterator>
#include <utility>

#include "runtime/Registry.h"
#include "scripts/levels/LevelScripts.h"
#include "scripts/levels/kit/KeyReveal.h"
#include "scripts/levels/kit/StretchAll.h"

namespace scripts {

// ---- scene 126 ----

void SceneEvents_126::init() {
  findHero(_Hero);
  for (Actor& ball : liveActorsOfType(FALLING_BLOCK)) {
    after(10, [&ball] { ball.setIgnoreGravity(true); });
    after(500, [&ball] {
      stretch(ball, 3, 3);
      ball.setAnimation("Big");
    });
  }
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

// Pins the balls on each update instead of placing them once. Until the trigger sets _LetBallFall,
// y is put back to -260 each time; afterwards only x is held at 200, so the ball can move
// vertically but not drift sideways.
void SceneEvents_126::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  for (Actor& ball : liveActorsOfType(FALLING_BLOCK)) {
    if (!_LetBallFall) ball.setY(-260);
    if (ball.getX() != 200) ball.setX(200);
  }
}

void SceneEvents_126::_customEvent_trigger_1() {
  // The next update reads this and stops resetting y. Nothing in this class clears it, so the
  // release is final.
  _LetBallFall = true;
  playTrapSound();
}

// ---- scene 127 ----

void SceneEvents_127::init() {
  findHero(_Hero);
  stretchAll(600, 6, 1);
  stretchAll(852, 2, 1);
}

void SceneEvents_127::_customEvent_trigger_1() {
  for (Actor& a : liveActorsOfType(600)) {
    a.setYVelocity(1);
    // Ends the movement started above: the pieces move down at speed 1 for 2000 ms and then stop
    // where they are.
    after(2000, [&a] { a.setYVelocity(0); });
  }
}

// ---- scene 128 ----

void SceneEvents_128::init() {
  findHero(_Hero);
  stretchAll(852, 4, 1);
  stretchAll(877, 4, 1);
}

// The floor goes after the blocks only when the hero is still there 5 s later.
void SceneEvents_128::_customEvent_trigger_1() {
  playTrapSound();
  // The blocks take 6 s to shrink to zero width and the check below comes after 5 s, so about a
  // sixth of their width is still there when the floor starts to go.
  for (Actor& a : liveActorsOfType(852)) a.growTo(0, 1, 6, linear());
  after(5000, [this] {
    if (!isPresent(_Hero)) return;
    for (Actor& piece : liveActorsOfType(600)) {
      piece.growTo(0, 1, 2, linear());
      // The delay equals the 2 s of the shrink, so a piece is removed only once its width has
      // reached zero. Change the two together.
      later(2000, [&piece] { Script::recycleActor(&piece); });
    }
  });
}

void SceneEvents_128::_customEvent_trigger_keys_1() {
  playTrapSound();
  for (Actor& wall : liveActorsOfType(877)) glide(wall, UP, 16, 100);
  // The walls start moving 500 ms before the keys do. The keys are looked up when the task runs,
  // not when the event arrives.
  after(500, [] {
    for (Actor& key : liveActorsOfType(PART_2_KEY)) revealAndSlideKey(key, LEFT, 37, 150);
  });
}

// ---- scene 129 ----

void SceneEvents_129::init() {
  findHero(_Hero);
  stretchAll(852, 2.9, 1);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_129::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  for (Actor& block : liveActorsOfType(852)) {
    // The position test stays true on later updates once a block is at 352 or beyond, so the flag
    // is what limits this to a single 604. It is shared by the blocks: the first to arrive uses it
    // up.
    if (block.getX() >= 352 && !_SpawnedTrigger2) {
      _SpawnedTrigger2 = true;
      create(604, 344, 88, FRONT_LAYER);
    }
  }
}

// Up 24, 50 to the left from 750 ms, down 24 from 1500 ms, a cue at each phase; the
// 645 pieces step 16 left and back meanwhile.
void SceneEvents_129::_customEvent_trigger_1() {
  for (Actor& a : liveActorsOfType(600)) {
    playTrapSound();
    glide(a, UP, 24, 100);
    after(750, [&a] {
      playTrapSound();
      glide(a, LEFT, 50, 125);
    });
    after(1500, [&a] {
      playTrapSound();
      glide(a, DOWN, 24, 100);
    });
  }
  for (Actor& c : liveActorsOfType(645)) {
    after(750, [&c] { glide(c, LEFT, 16, 100); });
    after(1500, [&c] { glide(c, RIGHT, 16, 100); });
  }
}

// From x 288: up 24, 65 to the right from 750 ms, one back and down 24 from 1750 ms.
void SceneEvents_129::_customEvent_trigger_2() {
  for (Actor& a : liveActorsOfType(600)) {
    // A fixed start makes the path independent of where trigger_1 left the pieces, since that one
    // ends 50 further left than it began.
    a.setX(288);
    playTrapSound();
    glide(a, UP, 24, 100);
    after(750, [&a] {
      playTrapSound();
      glide(a, RIGHT, 65, 100);
    });
    after(1750, [&a] {
      playTrapSound();
      // Corrects the 65 of the slide to a net 64: 288 + 65 - 1 = 352. It comes before the descent,
      // so the piece goes down at its final x.
      nudge(a, Axis::X, -1);
      glide(a, DOWN, 24, 100);
    });
  }
}

// ---- scene 130 ----

void SceneEvents_130::init() {
  findHero(_Hero);
  for (Actor& crate : liveActorsOfType(852)) {
    stretch(crate, 0.8, 1);
    // The three crates share a type and are told apart only by their x at load, 80 apart. The
    // match is exact, so a crate moved in the scene needs its number changed here; one at another
    // x is scaled but not stored.
    if (crate.getX() == 152) _Crate1 = crate;
    if (crate.getX() == 232) _Crate2 = crate;
    if (crate.getX() == 312) _Crate3 = crate;
  }
  stretchAll(600, 3, 1);
}

void SceneEvents_130::_customEvent_trigger_1() {
  for (Actor& a : liveActorsOfType(609)) glide(a, UP, 16, 100);
  // Only crates lower than y 160 widen, since y grows downwards; one at exactly 160 is left as it
  // is.
  for (Actor& crate : liveActorsOfType(852))
    if (crate.getY() > 160) crate.growTo(4, 1, 0.5, linear());
}

void SceneEvents_130::_customEvent_trigger_2() {
  for (Actor& door : liveActorsOfType(EXIT_DOOR)) {
    door.growTo(0, 0, 0.25, linear());
    // The door takes 0.25 s to shrink to nothing, so at 250 ms it can jump to x 416 without the
    // jump being seen, and then grows back there.
    after(250, [&door] {
      door.setX(416);
      door.growTo(1, 1, 0.25, linear());
    });
  }
  after(1000, [] {
    for (Actor& a : liveActorsOfType(600)) glide(a, LEFT, 48, 50);
  });
  for (Actor& crate : liveActorsOfType(852)) {
    // The same split as in trigger_1, written the other way round. The targets of growTo are
    // absolute, so crates already widened to 4 by that event stay at 4 here.
    if (crate.getY() <= 160) continue;
    crate.growTo(4, 1, 0.5, linear());
    // Starts 1 s after the widening has ended and flattens the crate over 4 s, so its height
    // reaches zero about 5500 ms after the event.
    after(1500, [&crate] { crate.growTo(4, 0, 4, linear()); });
  }
}

// ---- scene 131 ----

void SceneEvents_131::init() {
  findHero(_Hero);
  stretchAll(852, 0.9, 0.9);
  stretchAll(SAW, 3, 3);
  stretchAll(619, 0.9, 0.9);
  for (Actor& a : liveActorsOfType(645)) a.disableActorDrawing();
  stretchAll(877, 1, 9);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_131::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  trackArrowKeys(_ArrowKeys);
}

void SceneEvents_131::_customEvent_warp() { heroWarp(*this); }

void SceneEvents_131::_customEvent_trigger_1() {
  for (Actor& saw : liveActorsOfType(SAW)) saw.setXVelocity(1);
  playTrapSound();
}

void SceneEvents_131::_customEvent_trigger_2() {
  for (Actor& hazard : liveActorsOfType(619)) {
    // Brings the hazards from the 0.9 set in init() to full size before they move.
    stretch(hazard, 1, 1);
    glide(hazard, DOWN, 16, 100);
  }
}

void SceneEvents_131::_customEvent_trigger_3() {
  for (Actor& saw : liveActorsOfType(SAW)) {
    after(1000, [&saw] {
      playTrapSound();
      saw.setXVelocity(3);
      saw.growTo(4, 4, 0.25, linear());
    });
  }
  for (Actor& hazard : liveActorsOfType(619)) {
    after(2000, [&hazard] {
      hazard.setX(hazard.getX() + 48);
      // Takes back the 16 down of trigger_2, while x goes 48 to the right. Both are relative, so
      // the result depends on where the hazard is after 2000 ms.
      hazard.setY(hazard.getY() - 16);
    });
  }
  // The warp event takes no arguments, so the target has to be in these fields before the call.
  // The call is made at once, ahead of the saw stage at 1000 ms and the hazard stage at 2000 ms.
  _WarpX = 432;
  _WarpY = 16;
  _customEvent_warp();
}

void SceneEvents_131::_customEvent_trigger_4() {
  for (Actor& a : liveActorsOfType(852)) a.growTo(1.3, 1, 0.25, linear());
}

void SceneEvents_131::_customEvent_trigger_keys_1() {
  playTrapSound();
  for (Actor& wall : liveActorsOfType(877)) glide(wall, LEFT, 16, 100);
  after(500, [] {
    for (Actor& key : liveActorsOfType(PART_2_KEY)) revealAndSlideKey(key, DOWN, 35, 200);
  });
}

// ---- scene 132 ----

void SceneEvents_132::init() {
  findHero(_Hero);
  stretchAll(600, 3, 2);
  stretchAll(645, 3, 4);
}

// Three stages per piece, each with the cue: up 32, up 32 more from 1300 ms, then 288 to
// the right, made by the second stage 1000 ms after it.
void SceneEvents_132::_customEvent_trigger_1() {
  for (Actor& a : liveActorsOfType(600)) {
    playTrapSound();
    glide(a, UP, 32, 30);
    after(1300, [&a] {
      playTrapSound();
      glide(a, UP, 32, 50);
      later(1000, [&a] {
        playTrapSound();
        glide(a, RIGHT, 288, 250);
      });
    });
  }
}

void SceneEvents_132::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(645)) glide(a, DOWN, 96, 50);
}

void SceneEvents_132::_customEvent_trigger_3() {
  after(500, [] {
    playTrapSound();
    for (Actor& a : liveActorsOfType(645)) glide(a, DOWN, 288, 250);
  });
}

// ---- scene 133 ----

void SceneEvents_133::init() {
  findHero(_Hero);
  stretchAll({{600, 2, 4}, {645, 3, 4}, {647, 4, 4}, {649, 4, 7}, {651, 1, 4}, {653, 4, 4}, {655, 1, 4}});
}

// The periodic task goes on after the piece is recycled, until the scene ends.
void SceneEvents_133::launch(Actor& piece, double period) {
  // Upwards is negative y, so taking 1 off at each tick makes the piece climb faster and faster.
  // From rest, a period of 100 gives a speed of about -30 by the 3000 ms mark, and a period of 40
  // about -75.
  every(period, [&piece] { piece.setYVelocity(piece.getYVelocity() - 1); });
  after(3000, [&piece] { Script::recycleActor(&piece); });
}

void SceneEvents_133::_customEvent_trigger_1() {
  for (Actor& a : liveActorsOfType(600)) {
    // Inside the loop, so the cue is asked for once per piece and not at all when no 600 is live.
    playTrapSound();
    launch(a, 100);
  }
  after(250, [] {
    playTrapSound();
    for (Actor& b : liveActorsOfType(655)) {
      glide(b, UP, 48, 200);
      // Counted from the start of the rise, not from the event: the pieces go up at 250 ms and
      // come down at 1750 ms.
      later(1500, [&b] {
        playTrapSound();
        glide(b, DOWN, 48, 200);
      });
    }
  });
}

void SceneEvents_133::_customEvent_trigger_2() {
  // One cue for the event itself, in addition to the one per piece below: two live pieces make
  // three calls, and none still makes one.
  playTrapSound();
  for (Actor& a : liveActorsOfType(645)) {
    playTrapSound();
    launch(a, 100);
  }
}

void SceneEvents_133::_customEvent_trigger_3() {
  playTrapSound();
  // Both types are launched in the same pass, with a period of 40 instead of 100, so they gain
  // speed two and a half times as fast as the pieces of the other events.
  for (ActorTypeId type : ActorTypes{647, 649}) {
    for (Actor& a : liveActorsOfType(type)) {
      playTrapSound();
      launch(a, 40);
    }
  }
  after(2000, [] {
    for (Actor& c : liveActorsOfType(653)) {
      playTrapSound();
      glide(c, LEFT, 64, 50);
    }
  });
}

void SceneEvents_133::_customEvent_trigger_5() {
  for (Actor& a : liveActorsOfType(651)) {
    playTrapSound();
    launch(a, 100);
  }
}

// ---- scene 134 ----

namespace {

// A piece of the type at (x, y), without friction, sliding at `speed`, drawn behind.
void spawnSlider(ActorTypeId type, double x, double y, double speed) {
  create(type, x, y, FRONT_LAYER);
  // lastCreated() is read again for each setting, so these lines must directly follow the create()
  // they belong to; another create() in between would send the settings to the wrong actor.
  lastCreated()->setFriction(0.0);
  lastCreated()->setXVelocity(speed);
  lastCreated()->moveToBottom();
}

}  // namespace

void SceneEvents_134::init() {
  findHero(_Hero);
  stretchAll(600, 25, 1);
}

// The second stream is started from a task, so its first piece comes 2990 ms after the
// event.
void SceneEvents_134::_customEvent_trigger_1() {
  playTrapSound();
  every(1300, [] { spawnSlider(645, -16, 144, 8); });
  after(2000, [this] { every(1000, [] { spawnSlider(647, -16, 128, 11); }); });
}

void SceneEvents_134::_customEvent_trigger_2() {
  playTrapSound();
  // Negative x, so the long 600 strip slides left, against the direction of the spawned pieces.
  for (Actor& a : liveActorsOfType(600)) a.setXVelocity(-4.0);
}

// ---- scene 135 ----

void SceneEvents_135::init() {
  findHero(_Hero);
  stretchAll(600, 7, 55);
  for (Actor& a : liveActorsOfType(859)) {
    // Only the 859 piece at exactly x 384 is sent to the back and has its body stripped; the
    // others of the type stay as they are.
    if (a.getX() != 384) continue;
    a.moveToBottom();
    stripBody(a);
  }
}

void SceneEvents_135::_customEvent_trigger_1() {
  playTrapSound();
  // About 25 degrees a second, given in radians.
  for (Actor& a : liveActorsOfType(600)) a.setAngularVelocity(0.43633231299856945);
}

// ---- scene 136 ----

namespace {

// Sets a new speed rather than adding to the old one, so a later event on the same type overrides
// an earlier one. The cue comes once per call, however many actors turn.
void turnAll(ActorTypeId type, double radiansPerSecond) {
  playTrapSound();
  for (Actor& a : liveActorsOfType(type)) a.setAngularVelocity(radiansPerSecond);
}

}  // namespace

void SceneEvents_136::init() {
  findHero(_Hero);
  for (ActorTypeId type : ActorTypes{600, 645, 647}) stretchAll(type, 7, 1);
}

// In degrees a second the four events give -10, 12, -20 and 50. The last two both act on 647, so
// trigger_4 after trigger_3 reverses those pieces from -20 to 50.
void SceneEvents_136::_customEvent_trigger_1() { turnAll(600, -0.17453292519942779); }
void SceneEvents_136::_customEvent_trigger_2() { turnAll(645, 0.20943951023931334); }
void SceneEvents_136::_customEvent_trigger_3() { turnAll(647, -0.34906585039885557); }
void SceneEvents_136::_customEvent_trigger_4() { turnAll(647, 0.8726646259971389); }

// ---- scene 137 ----

void SceneEvents_137::init() {
  findHero(_Hero);
  stretchAll({{600, 7, 7}, {645, 15, 0.5}, {647, 0.5, 15}, {649, 6, 0.5}});
  for (Actor& a : liveActorsOfType(651)) a.disableActorDrawing();
  stretchAll(877, 6, 1);
}

void SceneEvents_137::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& bar : liveActorsOfType(645)) {
    bar.setAngularVelocity(-0.34906585039885557);
    // At about -20 degrees a second, 1.5 s turns the bar by some 30 degrees. It then rests at that
    // angle until the slide at 3000 ms.
    after(1500, [&bar] { bar.setAngularVelocity(0); });
    after(3000, [&bar] {
      playTrapSound();
      glide(bar, LEFT, 300, 50);
    });
  }
}

// The blocks' turn: -20 degrees a second, then every stage the other way and faster.
void SceneEvents_137::_customEvent_trigger_2() {
  playTrapSound();
  // Each pair is a time in milliseconds from the event and a speed in radians a second. The speeds
  // come to 25, -30, 35, -40, 45 and -55 degrees; the last stage holds, as nothing here stops the
  // turn.
  const std::pair<double, double> stages[] = {{3000, 0.43633231299856945}, {4500, -0.5235987755982834},
                                              {6000, 0.6108652381979972},  {7500, -0.6981317007977111},
                                              {9000, 0.7853981633974251},  {11000, -0.9599310885968528}};
  for (Actor& block : liveActorsOfType(600)) {
    block.setAngularVelocity(-0.34906585039885557);
    for (const auto& [ms, turn] : stages) {
      // The speed is captured by value because the stage table is local and gone by the time the
      // tasks run.
      after(ms, [&block, turn] {
        playTrapSound();
        block.setAngularVelocity(turn);
      });
    }
  }
  // Starts together with the first change of turn in the table above. The distance is four tiles,
  // with the tile width read when the task runs.
  after(3000, [] {
    playTrapSound();
    for (Actor& bar : liveActorsOfType(649)) glide(bar, LEFT, 4 * Script::getTileWidth(), 5);
  });
}

// The key's second leg is made by a task 3350 ms into the key stage, with the tile
// width read then.
void SceneEvents_137::_customEvent_trigger_keys_1() {
  playTrapSound();
  // Undoes the hiding done in init(), so these pieces show from the moment of the event, 500 ms
  // ahead of the keys.
  for (Actor& a : liveActorsOfType(651)) a.enableActorDrawing();
  for (Actor& wall : liveActorsOfType(877)) glide(wall, UP, 16, 100);
  after(500, [] {
    for (Actor& key : liveActorsOfType(PART_2_KEY)) {
      revealAndSlideKey(key, LEFT, 24, 150);
      later(3350, [&key] { glide(key, LEFT, 14 * Script::getTileWidth(), 150); });
    }
  });
}

// ---- scene 138 ----

void SceneEvents_138::init() { findHero(_Hero); }

// Two separate passes over 562, one per spot.
void SceneEvents_138::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(600)) glide(a, LEFT, 16, 100);
  for (double x : {144.0, 160.0}) {
    for (Actor& a : liveActorsOfType(562))
      if (a.getX() == x && a.getY() == 128) makeSensor(a);
  }
  for (Actor& zone : liveActorsOfType(881)) glide(zone, UP, 16, 100);
}

// Raises the 609 pieces in the left half of the screen, except the one at x 96. trigger_3 does the
// same for the right half; a piece at exactly half the width belongs to neither.
void SceneEvents_138::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(609))
    if (a.getX() < getScreenWidth() * 0.5 && a.getX() != 96) glide(a, UP, 16, 100);
}

void SceneEvents_138::_customEvent_trigger_3() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(609))
    if (a.getX() > getScreenWidth() * 0.5) glide(a, UP, 16, 100);
}

void SceneEvents_138::_customEvent_trigger_4() {
  playTrapSound();
  // Matches on x alone, so it still finds the piece if trigger_2 has raised it. The slide takes it
  // from 106 to 112, after which another call no longer matches it.
  for (Actor& a : liveActorsOfType(609))
    if (a.getX() == 106) glide(a, RIGHT, 6, 25);
}

void SceneEvents_138::_customEvent_trigger_keys_1() {
  playTrapSound();
  for (Actor& key : liveActorsOfType(PART_2_KEY)) revealAndSlideKey(key, DOWN, 29, 37);
}

// ---- scene 139 ----

void SceneEvents_139::init() {
  findHero(_Hero);
  // The same lookup helper as for the hero, given the door's type. The update moves the door
  // through this reference.
  findHero(_Door, EXIT_DOOR);
  // Covers the balls that are live at load; the one made by trigger_1 gets its own impulse there.
  for (Actor& ball : liveActorsOfType(FALLING_BLOCK)) after(1000, [&ball] { ball.applyImpulseInDirection(0, 5); });
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

// The door's top-left stays 8 right of and 16 below the ball's.
void SceneEvents_139::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  // This test has to come before _BallToFollow is used: the reference is set only by trigger_1,
  // and the flag follows 1250 ms after it.
  if (!_DoorBouncing) return;
  _Door->setScreenX(_BallToFollow->getScreenX() + 8);
  _Door->setScreenY(_BallToFollow->getScreenY() + 16);
}

void SceneEvents_139::_customEvent_trigger_1() {
  playTrapSound();
  create(FALLING_BLOCK, 312, 48, Script::BACK);
  // Kept in a field because the tasks below and the update need this ball later, when
  // lastCreated() may name a different actor.
  _BallToFollow = lastCreated();
  lastCreated()->applyImpulseInDirection(0, 5);
  setBehaviorField(lastCreated(), FALLING_BLOCK_SCRIPT, "_Activate", true);
  lastCreated()->disableActorDrawing();
  after(100, [this] { _BallToFollow->setAnimation("Tiles_Only_Safe_Group"); });
  // Until then the door stays where it is, while the hidden ball is already in motion.
  after(1250, [this] { _DoorBouncing = true; });
  for (Actor& a : liveActorsOfType(824)) glide(a, UP, 16, 100);
}

// ---- scene 140 ----

namespace {

// The hidden scenery piece of each ball, in the order the listener places them.
constexpr ActorTypeId BALL_PIECES[] = {600, 645, 647, 649, 651};

}  // namespace

// One kick task per live ball, each kicking all five.
void SceneEvents_140::init() {
  findHero(_Hero);
  for (Actor& ball : liveActorsOfType(FALLING_BLOCK)) {
    after(500, [&ball] { ball.setAnimation("Tiles_Only_Safe_Group"); });
    ball.setMass(2);
    // The balls are matched to their fields by exact starting x, 40 apart from 172 to 332. This
    // has to happen at load, before the kicks at 550 ms set them moving.
    if (ball.getX() == 172) _Ball1 = ball;
    if (ball.getX() == 212) _Ball2 = ball;
    if (ball.getX() == 252) _Ball3 = ball;
    if (ball.getX() == 292) _Ball4 = ball;
    if (ball.getX() == 332) _Ball5 = ball;
    // The effect adds up: with five live balls kickBalls() runs five times, so _Ball1 gets 5 x 4.5
    // = 22.5 of impulse in all. A different number of balls changes the strength of the kick.
    after(550, [this] { kickBalls(); });
  }
  for (ActorTypeId type : BALL_PIECES) {
    for (Actor& piece : liveActorsOfType(type)) {
      stretch(piece, 2, 2);
      piece.disableActorDrawing();
    }
  }
  for (Actor& a : liveActorsOfType(653)) a.disableActorDrawing();
  for (Actor& key : liveActorsOfType(PART_2_KEY)) key.disableActorDrawing();
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

// Odd and even balls are driven in opposite directions, -90 and 90, the odd ones by an impulse and
// the even ones by a push. All five references must be set before this runs.
void SceneEvents_140::kickBalls() {
  _Ball1->applyImpulseInDirection(-90, 4.5);
  _Ball3->applyImpulseInDirection(-90, 4.5);
  _Ball5->applyImpulseInDirection(-90, 4.5);
  _Ball2->pushInDirection(90, 20);
  _Ball4->pushInDirection(90, 20);
}

void SceneEvents_140::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  // The order must match BALL_PIECES, since the index links the two: 600 follows _Ball1 and 651
  // follows _Ball5. A new ball needs an entry in both lists.
  const ActorRef balls[] = {_Ball1, _Ball2, _Ball3, _Ball4, _Ball5};
  for (std::size_t i = 0; i < std::size(BALL_PIECES); ++i) {
    for (Actor& piece : liveActorsOfType(BALL_PIECES[i])) {
      // Centres are aligned rather than corners, so the pieces, scaled to 2, stay in the middle of
      // their balls whatever the difference in size.
      piece.setXCenter(balls[i]->getXCenter());
      piece.setYCenter(balls[i]->getYCenter());
    }
  }
  // Repeated on each update while the flag is set, so the small impulse works as a steady push
  // rather than a single kick.
  if (_OnLastBall) _Ball5->applyImpulseInDirection(90, 0.8);
}

void SceneEvents_140::_customEvent_trigger_1() {
  after(750, [this] {
    playTrapSound();
    _OnLastBall = true;
    for (Actor& ball : liveActorsOfType(FALLING_BLOCK)) {
      if (ball.getX() != 332) continue;
      ball.growTo(0, 0, 1, linear());
      later(1000, [&ball] { Script::recycleActor(&ball); });
    }
  });
}

void SceneEvents_140::_customEvent_trigger_keys_1() {
  playTrapSound();
  for (Actor& key : liveActorsOfType(PART_2_KEY)) {
    // init() turned the drawing of the keys off, so it has to be turned on again for the reveal to
    // be seen.
    key.enableActorDrawing();
    revealAndSlideKey(key, RIGHT, 36, 150);
  }
}

// ---- scene 141 ----

// A block for each hero, 1010 ms later, hidden and without friction where the hero
// stands then; the hero is pinned to it from then on.
void SceneEvents_141::init() {
  for (Actor& hero : liveActorsOfType(HERO)) {
    // With several heroes live, the last one in the loop is the one kept, and the one the update
    // moves.
    _Hero = hero;
    after(1010, [&hero] {
      disableMovement(hero);
      create(CARRIER, hero.getX(), hero.getY(), FRONT_LAYER);
      lastCreated()->disableActorDrawing();
      lastCreated()->setFriction(0);
      // The carrier type is a sensor so that the carrier levels' hero rides it unshoved;
      // this block has to stand on the ground and be pushed by the scenery.
      makeSensor(*lastCreated(), false);
    });
  }
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_141::shift(Step step) {
  // A call that comes during the lock is dropped, not queued. Holding a key therefore gives one 16
  // step about every 500 ms, and a second direction in the same update does nothing.
  if (_Shifting) return;
  _Shifting = true;
  after(500, [this] { _Shifting = false; });
  // Moves the scenery, not the hero. The types are looked up at each step, so a 600 added by
  // trigger_1 shifts along with the rest.
  for (ActorTypeId type : ActorTypes{600, 645})
    for (Actor& a : liveActorsOfType(type)) glide(a, step, 16, 50);
}

// Right wins over left, and left over jump: each shift takes the lock.
void SceneEvents_141::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  // Checked on each update, so the hero's own movement is switched off again if something turns it
  // back on.
  if (isPresent(_Hero) && _Hero->isBehaviorEnabled(MOVEMENT)) disableMovement(_Hero);
  if (isPresent(_Hero)) {
    // Empty until the block is created at 1010 ms, so the hero's position is left alone before
    // that. With more than one block, the last in the loop decides where the hero is.
    for (Actor& block : liveActorsOfType(CARRIER)) {
      _Hero->setX(block.getX());
      _Hero->setY(block.getY());
    }
  }
  if (Script::isKeyDown(P1_RIGHT) || Script::isKeyDown(P0_RIGHT)) shift(RIGHT);
  if (Script::isKeyDown(P1_LEFT) || Script::isKeyDown(P0_LEFT)) shift(LEFT);
  if (Script::isKeyDown(P1_JUMP) || Script::isKeyDown(P0_JUMP)) shift(UP);
}

// The grow task takes whatever was created last when it runs.
void SceneEvents_141::_customEvent_trigger_1() {
  create(600, 224, 32, FRONT_LAYER);
  // Shrinks the new piece to nothing in 0.01 s, which is the 10 ms the task below waits, so it
  // seems to grow out of a point over the next 0.4 s.
  lastCreated()->growTo(0, 0, 0.01, linear());
  after(10, [] { lastCreated()->growTo(1, 1, 0.4, linear()); });
}

void SceneEvents_141::_customEvent_trigger_2() {
  // Only the one at exactly x 176 moves. The slide leaves it at 160, so a repeated event finds
  // nothing to move.
  for (Actor& sw : liveActorsOfType(661))
    if (sw.getX() == 176) glide(sw, LEFT, 16, 50);
}

void registerLevels126to141(runtime::Registry& registry) {
  // Each scene class has to be named in this list to be registered by the call.
  registry.addAll<SceneEvents_126, SceneEvents_127, SceneEvents_128, SceneEvents_129, SceneEvents_130, SceneEvents_131,
                  SceneEvents_132, SceneEvents_133, SceneEvents_134, SceneEvents_135, SceneEvents_136, SceneEvents_137,
                  SceneEvents_138, SceneEvents_139, SceneEvents_140, SceneEvents_141>();
}

}  // namespace scripts
