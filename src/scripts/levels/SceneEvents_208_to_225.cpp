/*
 * Drives the traps of seventeen levels by finding live actors by type number, often narrowed by an
 * exact x or y, and moving them. init finds the hero and, where needed, readies other actors;
 * trigger handlers then start slides (direction, pixels, pixels a second) or lasting speeds, with
 * later stages put on millisecond delays. The classes keep little state: where a piece stands and
 * how fast it moves decides what happens next, so start positions, distances and delays depend on
 * each other. Scenes 221, 222, 223 and 225 also check positions on updates. y grows downward, so
 * UP lowers it.
 */
#include "scripts/levels/SceneEvents_208_to_225.h"

#include "runtime/Registry.h"
#include "scripts/levels/LevelScripts.h"
#include "scripts/levels/kit/StretchAll.h"

namespace scripts {

namespace {

// The spikes, which most traps of these levels slide or lift.
constexpr ActorTypeId SPIKES = 609;

// Stretched and given full friction (scene 213).
void stretchFirmly(ActorTypeId type, double x, double y) {
  for (Actor& a : liveActorsOfType(type)) {
    stretch(a, x, y);
    a.setFriction(1);
  }
}

// Unlike a glide, which covers a set number of pixels, this speed lasts until some other call
// changes it.
void setXSpeeds(ActorTypeId type, double v) {
  for (Actor& a : liveActorsOfType(type)) a.setXVelocity(v);
}

}  // namespace

// ---- scene 208 ----

void SceneEvents_208::init() {
  findHero(_Hero);
  for (Actor& piece : liveActorsOfType(SPIKES))
    if (piece.getX() < 400) stripBody(piece);
}

void SceneEvents_208::_customEvent_trigger_1() {
  playTrapSound();
  // Spikes at x 240 lie left of 400, so init has already taken their shapes; the pieces of type
  // 600 keep theirs.
  for (ActorTypeId type : ActorTypes{SPIKES, 600})
    for (Actor& piece : liveActorsOfType(type))
      if (piece.getX() == 240) glide(piece, RIGHT, 16, 100);
}

// ---- scene 210 ----

void SceneEvents_210::init() {
  findHero(_Hero);
  stretchAll(647, 2, 1);
}

void SceneEvents_210::_customEvent_trigger_1() {
  for (Actor& piece : liveActorsOfType(SPIKES)) {
    // Row k holds the pieces at y 208 - 16k and starts 1750 (k - 1) ms on; the lowest
    // at once.
    if (piece.getY() == 192) {
      playTrapSound();
      glide(piece, UP, 16, 100);
    }
    // k = 2 is y 176 after 1750 ms, k = 9 is y 64 after 14000 ms. Rows are picked by their y at
    // the trigger, so the whole climb is scheduled in one pass and a piece at a y between the rows
    // stays put.
    for (int k = 2; k <= 9; ++k)
      if (piece.getY() == 208 - 16 * k) phaseCall(1750 * (k - 1), piece, UP, 16, 100);
  }
}

namespace {

// 16 px left at 5 ms and, a second later, 16 px back (no sound).
void jabLeftAndBack(Actor& piece) {
  glide(piece, LEFT, 16, 200);
  // The way out takes 80 ms (16 px at 200 a second), so it is long over when the way back starts.
  // The actor is captured by reference and has to exist still at that time.
  later(1000, [&piece] { glide(piece, RIGHT, 16, 200); });
}

}  // namespace

void SceneEvents_210::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& piece : liveActorsOfType(600)) jabLeftAndBack(piece);
  for (Actor& piece : liveActorsOfType(SPIKES))
    if (piece.getX() == 336 && piece.getY() == 128) jabLeftAndBack(piece);
}

void SceneEvents_210::_customEvent_trigger_3() {
  playTrapSound();
  moveAll(647, LEFT, 32, 100);
  // The first slide, 32 px at 100 a second, ends after 320 ms, before this stage. The one spike
  // position picked here gets the same distance and speed as type 649, so the two travel as one;
  // its x and y are read now, not at the trigger.
  after(500, [] {
    playTrapSound();
    moveAll(649, RIGHT, 79, 100);
    for (Actor& piece : liveActorsOfType(SPIKES))
      if (piece.getX() == 145 && piece.getY() == 80) glide(piece, RIGHT, 79, 100);
  });
}

// ---- scene 211 ----

void SceneEvents_211::init() {
  findHero(_Hero);
  for (Actor& piece : liveActorsOfType(600)) piece.disableActorDrawing();
  for (Actor& piece : liveActorsOfType(645)) {
    stretch(piece, 2, 1);
    if (piece.getX() == 448) stretch(piece, 3, 1);
  }
  for (Actor& piece : liveActorsOfType(647)) {
    stretch(piece, 4.5, 3);
    stripBody(piece);
    piece.moveToBottom();
  }
  for (Actor& figure : liveActorsOfType(562)) figure.moveToBottom();
}

// A new block at (416, 128); those at y 112 move left, those at y 128 rise a second
// later; in the periodic runs those left of x -64 stop.
void SceneEvents_211::blockPass(bool stopPastEdge) {
  // A block's life runs over several passes: it starts at y 128, rises 16 px to y 112 about 1160
  // ms into the pass, and is found there by the next pass 3100 ms later, which sends it left.
  create(SPIKES, 416, 128, FRONT_LAYER);
  for (Actor& block : liveActorsOfType(SPIKES)) {
    if (block.getY() == 112) block.setXVelocity(-7);
    if (block.getY() == 128) phaseCall(1000, block, UP, 16, 100);
    // This test has to follow the y 112 test: a block past the edge is still at y 112 and has just
    // been given -7 again, which the 0 here must override.
    if (stopPastEdge && block.getX() < -64) block.setXVelocity(0);
  }
}

void SceneEvents_211::_customEvent_trigger_1() {
  playTrapSound();
  blockPass(false);
  // The timer is not cancelled at the end. Once trigger 3 has set _HeroMadeIt, each run does
  // nothing, so no further block is created and no speed is changed.
  every(3100, [this] {
    if (!_HeroMadeIt) blockPass(true);
  });
}

void SceneEvents_211::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& piece : liveActorsOfType(645)) {
    glide(piece, LEFT, 32, 100);
    // The way back waits 2500 ms, although the slide left needs just 320 ms; the gap is how long
    // the pieces stay out.
    later(2500, [&piece] {
      playTrapSound();
      glide(piece, RIGHT, 32, 100);
      // x is read after the slide left, so this picks the piece that began at 448 (448 - 32 =
      // 416), the one init stretched to 3. It gets 16 px on top of the 32 and ends right of where
      // it began.
      if (piece.getX() == 416) glide(piece, RIGHT, 16, 100);
    });
  }
}

void SceneEvents_211::_customEvent_trigger_3() { _HeroMadeIt = true; }

// ---- scene 212 ----

void SceneEvents_212::init() {
  findHero(_Hero);
  for (ActorTypeId type : ActorTypes{600, 645, 647, 649}) stretchAll(type, 1, 11);
}

void SceneEvents_212::_customEvent_trigger_1() {
  playTrapSound();
  moveAll(600, RIGHT, 16, 100);
}

void SceneEvents_212::_customEvent_trigger_2() {
  playTrapSound();
  moveAll(645, RIGHT, 16, 100);
  // These actors jump 64 px down at once through setY, with no slide, so their new place counts
  // from this moment, well before the second stage at 1500 ms.
  for (ActorTypeId type : ActorTypes{615, 617})
    for (Actor& trigger : liveActorsOfType(type)) trigger.setY(trigger.getY() + 64);
  after(1500, [] {
    playTrapSound();
    for (Actor& piece : liveActorsOfType(859))
      if (piece.getX() == 128) glide(piece, UP, 17, 100);
  });
}

void SceneEvents_212::_customEvent_trigger_3() {
  playTrapSound();
  moveAll(647, RIGHT, 16, 100);
}

void SceneEvents_212::_customEvent_trigger_4() {
  playTrapSound();
  moveAll(649, RIGHT, 16, 100);
  // The door rises two seconds after the type 649 pieces have begun to move, whatever has become
  // of the hero.
  after(2000, [] {
    playTrapSound();
    moveAll(EXIT_DOOR, UP, 17, 100);
  });
}

// ---- scene 213 ----

void SceneEvents_213::init() {
  findHero(_Hero);
  // The heights of 11 set here are relied on later: trigger 3 shrinks type 647 to width 0 at
  // height 11, so the pieces narrow without changing height.
  stretchFirmly(600, 1, 11);
  stretchFirmly(645, 1, 11);
  stretchFirmly(647, 2, 11);
  stretchFirmly(649, 9, 11);
  stretchFirmly(651, 1, 11);
}

void SceneEvents_213::_customEvent_trigger_1() {
  playTrapSound();
  moveAll(600, LEFT, 16, 100);
}

void SceneEvents_213::_customEvent_trigger_2() {
  playTrapSound();
  moveAll(645, LEFT, 16, 100);
}

void SceneEvents_213::_customEvent_trigger_3() {
  playTrapSound();
  for (Actor& block : liveActorsOfType(649)) {
    glide(block, RIGHT, 16, 100);
    // The hero is looked up when the delay ends, not at the trigger: if the hero is gone by then,
    // the block stays where its 16 px slide left it. Otherwise it sinks 400 px in 4 seconds.
    after(1500, [this, &block] {
      if (isPresent(_Hero)) glide(block, DOWN, 400, 100);
    });
  }
  after(2500, [this] {
    if (!isPresent(_Hero)) return;
    for (Actor& block : liveActorsOfType(647)) {
      block.setXVelocity(4);
      // Delays are in milliseconds but growTo takes seconds. From the start of the drift: 2000 ms
      // of moving, 2 s of shrinking, and the recycling at 4000 ms, just as the width reaches 0. A
      // shorter last delay would make the block vanish while still visible. The hero is not
      // checked again in these steps.
      later(2000, [&block] {
        block.growTo(0, 11, 2, linear());
        later(2000, [&block] { Script::recycleActor(&block); });
      });
    }
  });
}

void SceneEvents_213::_customEvent_trigger_4() {
  playTrapSound();
  moveAll(651, LEFT, 16, 100);
}

// ---- scene 214 ----

void SceneEvents_214::init() {
  findHero(_Hero);
  for (ActorTypeId type : ActorTypes{600, 645, 649, 653}) stretchAll(type, 1, 11);
}

void SceneEvents_214::_customEvent_trigger_1() {
  playTrapSound();
  moveAll(600, RIGHT, 16, 100);
}

void SceneEvents_214::_customEvent_trigger_2() {
  playTrapSound();
  moveAll(647, UP, 16, 100);
  // By 250 ms the 16 px rise (160 ms) is over, so the two moves follow one another.
  after(250, [] {
    playTrapSound();
    moveAll(645, RIGHT, 16, 150);
  });
}

void SceneEvents_214::_customEvent_trigger_3() {
  playTrapSound();
  // Up 32 px by 320 ms, then 16 px down from 750 ms: the pieces end 16 px above their start. The
  // type 649 slide at 250 ms begins while they are still rising.
  for (Actor& piece : liveActorsOfType(651)) {
    glide(piece, UP, 32, 100);
    after(750, [&piece] { glide(piece, DOWN, 16, 100); });
  }
  after(250, [] {
    playTrapSound();
    moveAll(649, RIGHT, 16, 150);
  });
}

void SceneEvents_214::_customEvent_trigger_4() {
  playTrapSound();
  moveAll(653, RIGHT, 16, 100);
}

void SceneEvents_214::_customEvent_trigger_5() {
  playTrapSound();
  for (ActorTypeId type : ActorTypes{EXIT_DOOR, 655, SPIKES}) moveAll(type, UP, 16, 100);
}

// ---- scene 215 ----

void SceneEvents_215::init() {
  // The loop takes the place of findHero because the delayed call needs the actor itself. With
  // several heroes each would get the jump values, and _Hero would hold the last.
  for (Actor& hero : liveActorsOfType(HERO)) {
    _Hero = hero;
    after(100, [&hero] {
      setMovementField(hero, "_JumpingForce", 100.0);
      setMovementField(hero, "_MaxJumpSpeed", 100.0);
    });
  }
  stretchAll(600, 1, 11);
  for (Actor& piece : liveActorsOfType(645)) stripBody(piece);
  // Types 647 and 651 are hidden by drawing alone; they stay live, so triggers 2 and 4 can find
  // them by type and show them.
  for (Actor& piece : liveActorsOfType(647)) piece.disableActorDrawing();
  stretchAll(649, 1, 3);
  for (Actor& piece : liveActorsOfType(651)) piece.disableActorDrawing();
}

void SceneEvents_215::_customEvent_trigger_1() {
  after(1500, [] {
    playTrapSound();
    moveAll(600, RIGHT, 16, 100);
  });
}

void SceneEvents_215::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& piece : liveActorsOfType(647)) piece.enableActorDrawing();
}

void SceneEvents_215::_customEvent_trigger_3() {
  playTrapSound();
  for (Actor& piece : liveActorsOfType(649)) {
    // The rise takes 235 ms. The slide right, 49 px at 50 a second, runs from 500 to about 1480
    // ms, so the single pixel left at 1000 ms falls in the middle of it; together they leave the
    // piece 48 px to the right.
    glide(piece, UP, 47, 200);
    after(500, [&piece] { glide(piece, RIGHT, 49, 50); });
    after(1000, [&piece] { glide(piece, LEFT, 1, 100); });
  }
}

void SceneEvents_215::_customEvent_trigger_4() {
  playTrapSound();
  for (Actor& piece : liveActorsOfType(651)) piece.enableActorDrawing();
  after(1500, [] {
    playTrapSound();
    moveAll(651, UP, 32, 100);
  });
}

// ---- scene 216 ----

void SceneEvents_216::init() {
  findHero(_Hero);
  stretchAll(600, 2, 14);
}

void SceneEvents_216::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& pillar : liveActorsOfType(600)) {
    pillar.growTo(0, 14, 2.5, linear());
    // 2500 ms matches the 2.5 s of growTo: the pillar stays solid while it narrows and becomes a
    // sensor when its width reaches 0.
    after(2500, [&pillar] { makeSensor(pillar, true); });
  }
  after(2000, [] {
    moveAll(661, LEFT, 17, 100);
    moveAll(604, LEFT, 17, 100);
  });
}

void SceneEvents_216::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& pillar : liveActorsOfType(600)) {
    makeSensor(pillar, false);
    // The second call covers a sensor call of trigger 1 that is still pending. With trigger 1 at 0
    // and this one at 2000 ms, the pillar turns into a sensor at 2500 and is made solid again at
    // 3000.
    after(1000, [&pillar] { makeSensor(pillar, false); });
    pillar.growTo(1, 14, 1.5, linear());
  }
  create(615, 272, 92, FRONT_LAYER);
  create(617, 128, 32, FRONT_LAYER);
}

void SceneEvents_216::_customEvent_trigger_3() {
  playTrapSound();
  for (Actor& pillar : liveActorsOfType(600)) {
    if (pillar.getX() != 248) continue;
    glide(pillar, UP, 16, 100);
    // The rise is over after 160 ms, so the pillar rests about 190 ms at the top before it returns
    // to its old y.
    phaseCall(350, pillar, DOWN, 16, 100);
  }
}

void SceneEvents_216::_customEvent_trigger_4() {
  playTrapSound();
  for (Actor& pillar : liveActorsOfType(600))
    if (pillar.getX() == 120) glide(pillar, DOWN, 500, 200);
  after(500, [] {
    for (Actor& piece : liveActorsOfType(645)) {
      // Inside the loop the sound plays for each piece, and phaseCall adds its own a second later.
      // The 40 px slide lasts about 270 ms, so the climb of 128 px starts from rest.
      playTrapSound();
      glide(piece, RIGHT, 40, 150);
      phaseCall(1000, piece, UP, 128, 100);
    }
  });
}

// ---- scene 217 ----

void SceneEvents_217::init() { findHero(_Hero); }

void SceneEvents_217::_customEvent_trigger_1() { playTrapSound(); }

void SceneEvents_217::_customEvent_trigger_2() { playTrapSound(); }

void SceneEvents_217::_customEvent_trigger_3() { playTrapSound(); }

// ---- scene 218 ----

void SceneEvents_218::init() {
  findHero(_Hero);
  stretchAll(600, 1, 3);
  stretchAll(645, 1, 3);
  stretchAll(647, 2, 11);
}

void SceneEvents_218::_customEvent_trigger_1() {
  playTrapSound();
  moveAll(600, UP, 49, 150);
  moveAll(645, UP, 49, 150);
  // Beats 1 to 6 are all scheduled now, at 1000 to 6000 ms, after the 49 px rise (about 330 ms).
  // Each beat checks the hero for itself, so nothing has to be cancelled when the hero goes.
  for (int n = 1; n <= 6; ++n) after(1000 * n, [this, n] { beat(n); });
}

// One beat of the shuffle: nothing at all once the hero is gone, else the sound and the
// beat's slides; beat 6 schedules beats 7 and 8.
void SceneEvents_218::beat(int n) {
  if (!isPresent(_Hero)) return;
  playTrapSound();
  // Even beats go right, odd beats left. Type 645 moves in beats 1 to 6 (left, right, left, right,
  // left, right) and type 600 in beats 2 to 5, so both are back at their starting x when beat 6
  // ends. Changing one direction or distance breaks that balance.
  const Step out = n % 2 == 0 ? RIGHT : LEFT;
  switch (n) {
    case 1: moveAll(645, LEFT, 32, 100); break;
    case 2:
    case 3:
    case 4:
    case 5:
      moveAll(600, out, 32, 100);
      moveAll(645, out, 32, 100);
      break;
    case 6:
      moveAll(645, RIGHT, 32, 100);
      // Counted from beat 6, these fall at 7000 and 9000 ms, which leaves type 647 out for two
      // seconds before beat 8 brings it back.
      after(1000, [this] { beat(7); });
      after(3000, [this] { beat(8); });
      break;
    case 7: moveAll(647, RIGHT, 32, 150); break;
    case 8:
      moveAll(647, LEFT, 32, 150);
      // Undoes the 49 px rise of trigger 1 for type 645; type 600 stays raised.
      moveAll(645, DOWN, 49, 100);
      break;
  }
}

// ---- scene 219 ----

void SceneEvents_219::init() {
  findHero(_Hero);
  stretchAll(647, 1, 2);
}

void SceneEvents_219::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& piece : liveActorsOfType(600)) {
    glide(piece, UP, 16, 100);
    phaseCall(200, piece, LEFT, 32, 100);
    // The first two slides end at about 520 ms, 16 px up and 32 px left. This one goes 48 px
    // right, so the piece finishes 16 px right of its start.
    after(1750, [this, &piece] {
      if (!isPresent(_Hero)) return;
      playTrapSound();
      glide(piece, RIGHT, 48, 150);
    });
  }
}

void SceneEvents_219::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& piece : liveActorsOfType(645)) {
    glide(piece, DOWN, 16, 100);
    phaseCall(900, piece, UP, 16, 100);
  }
}

void SceneEvents_219::_customEvent_trigger_3() {
  playTrapSound();
  for (Actor& piece : liveActorsOfType(647)) {
    glide(piece, DOWN, 32, 150);
    phaseCall(300, piece, RIGHT, 32, 100);
    // Scheduled within the loop, so lateStage runs once for each live piece of type 647.
    after(1500, [this] { lateStage(); });
  }
}

void SceneEvents_219::lateStage() {
  if (!isPresent(_Hero)) return;
  playTrapSound();
  for (Actor& piece : liveActorsOfType(649)) {
    glide(piece, UP, 16, 100);
    // The three slides do not overlap: the rise ends at 160 ms, this one at about 570 ms, and the
    // last starts at 1000 ms. They add up to 112 px left.
    later(250, [&piece] { glide(piece, LEFT, 32, 100); });
    later(1000, [&piece] { glide(piece, LEFT, 80, 150); });
  }
}

void SceneEvents_219::_customEvent_trigger_4() {
  playTrapSound();
  moveAll(651, UP, 16, 150);
  after(500, [] {
    playTrapSound();
    for (Actor& piece : liveActorsOfType(SPIKES))
      if (piece.getX() == 352) glide(piece, RIGHT, 48, 150);
  });
}

// ---- scene 220 ----

void SceneEvents_220::init() {
  findHero(_Hero);
  stretchAll(600, 1, 21);
  for (Actor& piece : liveActorsOfType(649)) stripBody(piece);
}

void SceneEvents_220::_customEvent_trigger_1() {
  after(2000, [] {
    playTrapSound();
    setXSpeeds(600, -2.5);
  });
}

void SceneEvents_220::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& piece : liveActorsOfType(645)) {
    glide(piece, LEFT, 16, 200);
    // The slide left is over after 80 ms, so the piece pauses before it rises. The switches of
    // type 661 rise at the same 250 ms mark, though at half the speed.
    phaseCall(250, piece, UP, 16, 200);
  }
  for (Actor& sw : liveActorsOfType(661)) phaseCall(250, sw, UP, 16, 100);
}

void SceneEvents_220::_customEvent_trigger_3() {
  playTrapSound();
  for (Actor& piece : liveActorsOfType(647)) {
    glide(piece, LEFT, 16, 200);
    phaseCall(250, piece, UP, 16, 200);
  }
}

void SceneEvents_220::_customEvent_trigger_4() {
  playTrapSound();
  // Replaces the -2.5 of trigger 1, doubling the pace of pieces already on the move.
  setXSpeeds(600, -5);
}

void SceneEvents_220::_customEvent_trigger_5() {
  playTrapSound();
  moveAll(EXIT_DOOR, RIGHT, 32, 100);
}

// ---- scene 221 ----

void SceneEvents_221::init() {
  findHero(_Hero);
  stretchAll(600, 37, 10);
  // Only a square above the top edge belongs to the ceiling; trigger 5 uses others of the same
  // type. If several match, the last one is kept, and if none does, the slab falls alone.
  for (Actor& square : liveActorsOfType(846))
    if (square.getY() < 0) _CeilingDeathSquare = square;
  // The handler is named by a string, so a new name for the method has to be written here as well.
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

// Slab and square fall at v; a square that is not there is left out.
void SceneEvents_221::setFall(double v) {
  for (Actor& slab : liveActorsOfType(600)) slab.setYVelocity(v);
  if (_CeilingDeathSquare) _CeilingDeathSquare->setYVelocity(v);
}

void SceneEvents_221::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  for (Actor& slab : liveActorsOfType(600)) {
    // The speed test leaves resting slabs alone. The slab is not moved back to 68, so if a later
    // trigger calls setFall again, the next update finds it still below the limit and stops it
    // again.
    if (slab.getY() > 68 && slab.getYVelocity() > 0) {
      slab.setYVelocity(0);
      if (_CeilingDeathSquare) _CeilingDeathSquare->setYVelocity(0);
    }
  }
}

void SceneEvents_221::_customEvent_trigger_1() {
  // The ceiling starts a second after the trigger, while the switch at x 192 rises at once.
  after(1000, [this] {
    playTrapSound();
    setFall(5);
  });
  for (Actor& sw : liveActorsOfType(661)) {
    playTrapSound();
    if (sw.getX() == 192) glide(sw, UP, 16, 100);
  }
}

namespace {

// The switches at x and every zone of the trigger type rise 32 px (with the sound).
void lift(double switchX, ActorTypeId zoneType) {
  playTrapSound();
  for (Actor& sw : liveActorsOfType(661))
    if (sw.getX() == switchX) glide(sw, UP, 32, 100);
  moveAll(zoneType, UP, 32, 100);
}

}  // namespace

void SceneEvents_221::_customEvent_trigger_2() {
  playTrapSound();
  setFall(2);
  after(500, [] {
    lift(256, 615);
    // The second switch and its zone follow a second after the first pair, 1500 ms after the
    // trigger; the ceiling has been falling at 2 since the trigger itself.
    later(1000, [] { lift(128, 617); });
  });
}

void SceneEvents_221::_customEvent_trigger_3() {
  playTrapSound();
  setFall(10);
}

void SceneEvents_221::_customEvent_trigger_4() {
  playTrapSound();
  setFall(1);
  // Removes the first pair that trigger 2 lifted, the type 615 zones and the switch at x 256; the
  // pair at x 128 remains.
  recycleAll(615);
  for (Actor& sw : liveActorsOfType(661))
    if (sw.getX() == 256) Script::recycleActor(&sw);
}

void SceneEvents_221::_customEvent_trigger_5() {
  playTrapSound();
  moveAll(645, UP, 16, 200);
  // Same distance and speed as type 645 above, so the square keeps its place relative to those
  // pieces.
  for (Actor& square : liveActorsOfType(846))
    if (square.getX() == 416) glide(square, UP, 16, 200);
}

// ---- scene 222 ----

void SceneEvents_222::init() {
  findHero(_Hero);
  stretchAll(600, 4, 1);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_222::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  for (Actor& piece : liveActorsOfType(600)) {
    if (piece.getX() >= 410) {
      piece.setXVelocity(0);
      // 409 is just under the limit, so the test is false on the next update. If trigger 1 drives
      // the pieces again, they meet the same stop.
      piece.setX(409);
    }
  }
}

void SceneEvents_222::_customEvent_trigger_1() {
  playTrapSound();
  setXSpeeds(600, 3.5);
}

void SceneEvents_222::_customEvent_trigger_2() {
  playTrapSound();
  moveAll(645, RIGHT, 64, 150);
}

void SceneEvents_222::_customEvent_trigger_3() {
  playTrapSound();
  for (Actor& piece : liveActorsOfType(SPIKES)) {
    glide(piece, UP, 16, 100);
    phaseCall(1000, piece, DOWN, 16, 100);
  }
}

// ---- scene 223 ----

void SceneEvents_223::init() {
  findHero(_Hero);
  stretchAll(600, 3, 1);
  stretchAll(645, 1, 4);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_223::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  for (Actor& platform : liveActorsOfType(600)) {
    // The speed -2.5 marks a platform started by trigger 1. Both compares are exact, so that speed
    // has to stay the same in both places.
    if (platform.getX() != 312 || platform.getXVelocity() != -2.5) continue;
    playTrapSound();
    platform.setXVelocity(0);
    platform.setX(320);
    // One look at the hero after 1500 ms: y must be under 140, which is high up. Otherwise the
    // platform rests at x 320 until trigger 1 starts it again.
    after(1500, [this, &platform] {
      if (!isPresent(_Hero) || !(_Hero->getY() < 140)) return;
      playTrapSound();
      // -2.6 and not -2.5: from x 320 the platform crosses 312 a second time, and at -2.5 the test
      // above would stop it there again.
      platform.setXVelocity(-2.6);
    });
  }
}

void SceneEvents_223::_customEvent_trigger_1() {
  playTrapSound();
  setXSpeeds(600, -2.5);
}

void SceneEvents_223::_customEvent_trigger_2() {
  after(500, [] {
    playTrapSound();
    for (Actor& piece : liveActorsOfType(645)) {
      glide(piece, LEFT, 16, 200);
      phaseCall(250, piece, UP, 16, 200);
    }
    // later with a plain glide adds no sound, unlike the phaseCall for type 645, though both rises
    // start at the same moment.
    for (Actor& piece : liveActorsOfType(647)) later(250, [&piece] { glide(piece, UP, 16, 200); });
  });
}

void SceneEvents_223::_customEvent_trigger_3() {
  playTrapSound();
  for (Actor& piece : liveActorsOfType(647)) {
    glide(piece, LEFT, 16, 200);
    phaseCall(2500, piece, LEFT, 16, 200);
  }
}

// ---- scene 224 ----

namespace {

// The sideways leg after a rise: the sound, the drift stopped, 400 px at 150 a second.
void sideways(Actor& piece, Step step) {
  playTrapSound();
  piece.setXVelocity(0);
  glide(piece, step, 400, 150);
}

// The pieces of the type live now: each with the sound, its drift stopped, sunk 300 px
// one pixel every 10 ms.
void sink(ActorTypeId type) {
  for (Actor& piece : liveActorsOfType(type)) {
    playTrapSound();
    piece.setXVelocity(0);
    glide(piece, DOWN, 300, 100);
  }
}

}  // namespace

void SceneEvents_224::init() { findHero(_Hero); }

void SceneEvents_224::_customEvent_trigger_1() {
  playTrapSound();
  // One speed for the six types keeps their spacing, so they drift as a single group until the
  // other triggers take types out of it.
  for (ActorTypeId type : ActorTypes{600, 645, 647, 649, 651, 653}) setXSpeeds(type, 2.5);
}

void SceneEvents_224::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& piece : liveActorsOfType(653)) {
    glide(piece, UP, 16, 25);
    // The rise, 16 px at 25 a second, takes 640 ms. The drift goes on during it and ends when
    // sideways sets the speed to 0.
    after(1000, [&piece] { sideways(piece, LEFT); });
  }
}

void SceneEvents_224::_customEvent_trigger_3() {
  playTrapSound();
  for (Actor& piece : liveActorsOfType(647)) {
    piece.setXVelocity(0);
    glide(piece, DOWN, 300, 200);
  }
}

void SceneEvents_224::_customEvent_trigger_4() {
  playTrapSound();
  for (Actor& piece : liveActorsOfType(600)) {
    glide(piece, UP, 16, 25);
    after(1000, [&piece] { sideways(piece, RIGHT); });
  }
  // The sinks overlap: each lasts 3 seconds, so type 645 is still going down when 649 and 651
  // start.
  after(2250, [] { sink(645); });
  after(2500, [] { sink(649); });
  after(3500, [] { sink(651); });
}

// ---- scene 225 ----

// A station: where the row stops (the x of each of its blocks), the task that follows and
// its delay, and whether the row starts again from one pixel past it.
struct SceneEvents_225::Station {
  double x600, x645, x647;
  double delay;
  void (SceneEvents_225::*task)();
  bool restarts;
};

namespace {

// The order has to match x600, x645, x647 in Station, since station and restart pair the two lists
// by index.
constexpr ActorTypeId ROW_TYPES[] = {600, 645, 647};

}  // namespace

void SceneEvents_225::init() {
  findHero(_Hero);
  stretchAll(651, 3, 1);
  stretchAll(653, 3, 1);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_225::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  for (Actor& lead : liveActorsOfType(600)) {
    // Speed 3 is the mark of a moving row. Trigger 1, trigger 2 and restart set it, so a change
    // there has to be made in these tests too.
    if (lead.getY() == 112 && lead.getYVelocity() == 3) {
      lead.setYVelocity(0);
      _customEvent_trigger_2();
    }
    // Stopping the lead block here makes the test false on the next update, so each arrival starts
    // its station once. The other two blocks are stopped within station.
    const auto arrives = [&lead](double x) {
      if (lead.getX() != x || lead.getXVelocity() != 3) return false;
      lead.setXVelocity(0);
      return true;
    };
    if (arrives(112)) _customEvent_trigger_3();
    if (arrives(208)) _customEvent_trigger_4();
    if (arrives(304)) _customEvent_trigger_5();
    if (arrives(352)) _customEvent_trigger_6();
  }
}

void SceneEvents_225::_customEvent_trigger_1() {
  playTrapSound();
  for (ActorTypeId type : ROW_TYPES)
    for (Actor& block : liveActorsOfType(type)) block.setYVelocity(3);
  recycleAll(602);
}

void SceneEvents_225::_customEvent_trigger_2() {
  playTrapSound();
  for (ActorTypeId type : ROW_TYPES) {
    for (Actor& block : liveActorsOfType(type)) {
      block.setYVelocity(0);
      // Puts the row level at exactly y 112 before it turns right, whichever block was a little
      // ahead or behind.
      block.setY(112);
      block.setXVelocity(3);
    }
  }
}

// Halts the row, snaps each block to its x, then schedules the task and the restart. For station
// 112: halt at 0, drop at 750 ms, return from 1500 to about 1660 ms, restart at 2000 ms.
void SceneEvents_225::station(const Station& s) {
  playTrapSound();
  const double xs[] = {s.x600, s.x645, s.x647};
  for (int k = 0; k < 3; ++k) {
    for (Actor& block : liveActorsOfType(ROW_TYPES[k])) {
      block.setXVelocity(0);
      block.setX(xs[k]);
    }
  }
  after(s.delay, [this, task = s.task] { (this->*task)(); });
  // The station is captured by value because callers pass a temporary that is gone once this call
  // returns.
  if (s.restarts) after(2000, [this, s] { restart(s); });
}

// The row on again from one pixel past the station, while the hero lives.
void SceneEvents_225::restart(const Station& s) {
  if (!isPresent(_Hero)) return;
  playTrapSound();
  // The extra pixel gets the row away from its stop: at exactly 112 with speed 3, the next update
  // would count it as a new arrival and halt it again.
  const double xs[] = {s.x600 + 1, s.x645 + 1, s.x647 + 1};
  for (int k = 0; k < 3; ++k) {
    for (Actor& block : liveActorsOfType(ROW_TYPES[k])) {
      block.setX(xs[k]);
      block.setXVelocity(3);
    }
  }
}

// The pieces of the type drop 16 px and come back 750 ms later with the sound; the
// spikes at the given x do the same without a sound.
void SceneEvents_225::drop(ActorTypeId type, std::initializer_list<double> xs609) {
  if (!isPresent(_Hero)) return;
  playTrapSound();
  for (Actor& piece : liveActorsOfType(type)) {
    glide(piece, DOWN, 16, 100);
    phaseCall(750, piece, UP, 16, 100);
  }
  for (Actor& spikes : liveActorsOfType(SPIKES)) {
    bool at = false;
    // Exact match against any x in the list; an empty list would move no spikes.
    for (double x : xs609) at = at || spikes.getX() == x;
    if (!at) continue;
    glide(spikes, DOWN, 16, 100);
    later(750, [&spikes] { glide(spikes, UP, 16, 100); });
  }
}

void SceneEvents_225::firstDrop() { drop(651, {128}); }

void SceneEvents_225::secondDrop() { drop(653, {208, 240}); }

// Knocks the middle block 16 px right, to x 336 where the type 647 block stands, and draws it back
// 500 ms later, before the restart at 2000 ms.
void SceneEvents_225::push() {
  if (!isPresent(_Hero)) return;
  playTrapSound();
  for (Actor& block : liveActorsOfType(645)) {
    glide(block, RIGHT, 16, 100);
    phaseCall(500, block, LEFT, 16, 100);
  }
}

// Ends the journey: this station has no restart, so the row stays where the 48 px climb of about a
// second leaves it.
void SceneEvents_225::rise() {
  if (!isPresent(_Hero)) return;
  playTrapSound();
  for (ActorTypeId type : ROW_TYPES) moveAll(type, UP, 48, 50);
}

void SceneEvents_225::_customEvent_trigger_3() { station({112, 128, 144, 750, &SceneEvents_225::firstDrop, true}); }

void SceneEvents_225::_customEvent_trigger_4() { station({208, 224, 240, 750, &SceneEvents_225::secondDrop, true}); }

void SceneEvents_225::_customEvent_trigger_5() { station({304, 320, 336, 750, &SceneEvents_225::push, true}); }

void SceneEvents_225::_customEvent_trigger_6() { station({352, 368, 384, 500, &SceneEvents_225::rise, false}); }

void registerLevels208to225(runtime::Registry& registry) {
  // Each scene class has to be listed here to reach the registry; there is none for level 209.
  registry.addAll<SceneEvents_208, SceneEvents_210, SceneEvents_211, SceneEvents_212, SceneEvents_213, SceneEvents_214,
                  SceneEvents_215, SceneEvents_216, SceneEvents_217, SceneEvents_218, SceneEvents_219, SceneEvents_220,
                  SceneEvents_221, SceneEvents_222, SceneEvents_223, SceneEvents_224, SceneEvents_225>();
}

}  // namespace scripts
