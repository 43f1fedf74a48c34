/*
 * Runs the traps, camera and hero settings of eight levels and registers thirteen. Each init finds
 * the hero, and several also stretch or hide placed pieces and add a per-frame handler that does
 * nothing while the behaviour is switched off. Trigger events and timers then move pieces chosen
 * by actor type and often by exact x, so a placed position serves as a piece's identity: one that
 * has slid sideways no longer matches. The last number of a glide is its speed in pixels per
 * second, so 32 px at 200 take 160 ms, and the delays of follow-up steps must leave room for that.
 */
#include "scripts/levels/SceneEvents_192_to_204.h"

#include <cstdint>
#include <initializer_list>
#include <optional>

#include "runtime/Registry.h"
#include "scripts/levels/LevelScripts.h"
#include "scripts/levels/kit/Bullets.h"
#include "scripts/levels/kit/CoinGate.h"
#include "scripts/levels/kit/HazardHalt.h"
#include "scripts/levels/kit/Jetpack.h"
#include "scripts/levels/kit/JetpackSwap.h"
#include "scripts/levels/kit/ScrollingView.h"
#include "scripts/levels/kit/StretchAll.h"
#include "scripts/levels/kit/ViewEdge.h"
#include "scripts/levels/kit/XStages.h"
#include "scripts/support/GameAttributes.h"
#include "scripts/support/Progress.h"

namespace scripts {

namespace {

// The best-time display of a speedrun.
constexpr ActorTypeId BEST_TIME = 751;

// Only the drawing is switched off: the actors stay live, so a later search by type still finds
// them.
void hideAll(ActorTypeId type) {
  for (Actor& a : liveActorsOfType(type)) a.disableActorDrawing();
}

}  // namespace

// ---- scene 192 ----

void SceneEvents_192::init() {
  arrowControls(*this);
  for (Actor& hero : liveActorsOfType(HERO)) {
    _Hero = hero;
    after(50, [this] { writeWalkControls(*this, _Hero, false); });
  }
  // Ticks during the first second return early, so the hero always has that long with the normal
  // controls.
  after(1000, [this] { _Started = true; });
  every(1200, [this] { swapTick(); });
}

void SceneEvents_192::swapTick() {
  if (!_Started) return;
  playTrapSound();
  Script::startShakingScreen(0.004, 0.2);
  // The sound and the shake play even without a hero, but the flag flips only when there is one to
  // write to. That keeps _OppositeDirection in step with the controls last written.
  if (!isPresent(_Hero)) return;
  if (_OppositeDirection) {
    _OppositeDirection = false;
    arrowControls(*this);
  } else {
    _OppositeDirection = true;
    _LeftControl = P1_RIGHT;
    _RightControl = P1_LEFT;
  }
  writeWalkControls(*this, _Hero, false);
}

void SceneEvents_192::_customEvent_trigger_1() {
  playTrapSound();
  after(1500, [] {
    for (Actor& piece : liveActorsOfType(863)) piece.setYVelocity(4);
  });
}

// ---- scene 193 ----

namespace {

// Each stage holds an x, a scene number to test and the number to set next. The first three need
// exactly 1, 2 and 3, so they play in order. The fourth is marked Unless: it fires at any number
// but 5 and then sets 5, so it plays once and does not depend on the earlier stages having played.
constexpr XStage STAGE_1{528, 1, 2}, STAGE_2{1088, 2, 3}, STAGE_3{1616, 3, 4}, STAGE_4{2190, 5, 5, XStage::Unless};
// The gates that drop at the stages, and the final gate's two pieces.
constexpr ActorTypeId GATE = 657;
constexpr double FINAL_GATE_X = 2524;

// A gate down 32 px at 5 ms; with `rightBy`, a second later the sound and `rightBy` px
// right at a pixel every 1/75 s.
void dropGate(Actor& gate, std::int32_t rightBy = 0) {
  // The drop takes 160 ms, so it is long over when the sideways slide starts at 1000 ms. With the
  // default rightBy of 0 the gate only drops.
  glide(gate, DOWN, 32, 200);
  if (rightBy > 0) phaseCall(1000, gate, RIGHT, rightBy, 75);
}

// Trigger 3's pieces and the switch beside them down 17 px at 10 ms.
void sinkAt(double x) {
  // A vertical move leaves x unchanged, so a second call with the same x would match the same
  // pieces and lower them another 17 px. raiseAt behaves likewise.
  for (ActorTypeId type : ActorTypes{615, 661})
    for (Actor& a : liveActorsOfType(type))
      if (a.getX() == x) glide(a, DOWN, 17, 100);
}

// Trigger 2's trigger actors and switches up 17 px at 10 ms.
void raiseAt(double x) {
  for (ActorTypeId type : ActorTypes{604, 661})
    for (Actor& a : liveActorsOfType(type))
      if (a.getX() == x) glide(a, UP, 17, 100);
}

// The piece right of the last trigger: 64 px right at 5 ms, then 1 px down once.
void pushLastPiece() {
  for (Actor& piece : liveActorsOfType(649)) {
    // Both trigger_4 and the late task in collapse can call this. Whichever comes first slides the
    // piece from 2008 to 2072, and a later call then finds nothing at 2008.
    if (piece.getX() != 2008) continue;
    glide(piece, RIGHT, 64, 200);
    // The slide lasts 320 ms, so the nudge at 500 ms comes after it. Since piece is a reference,
    // the capture binds to the actor itself and not to the loop variable, which lets the task run
    // after the loop has ended. The other delayed tasks that capture an actor this way rely on the
    // same rule.
    later(500, [&piece] { nudge(piece, Axis::Y, 1); });
  }
}

}  // namespace

void SceneEvents_193::init() {
  centreCamera(0);
  findHero(_Hero);
  _SceneNumber = 1;
  shapePieces();
  watchCoinGate(*this, 51, [this] { openFinalGate(); });
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

// Steps 4 to 12 of the start: the pieces shaped or hidden by their places, the jetpack
// heroes placed in the scene hidden and switched off, the final gate narrowed.
void SceneEvents_193::shapePieces() {
  // Every gate gets double height here, the final ones included. The last loop of this method
  // gives those their own shape, so it has to stay after this one.
  for (Actor& gate : liveActorsOfType(GATE)) stretch(gate, 1, 2);
  for (Actor& pip : liveActorsOfType(LEVEL_PIP)) pip.disableActorDrawing();
  for (Actor& a : liveActorsOfType(600)) {
    if (a.getX() == 16) a.disableActorDrawing();
    if (a.getX() == 176 && a.getY() == 176) stretch(a, 9, 1);
    if (a.getX() == 280) stretch(a, 2, 1);
    if (a.getX() == 424) {
      stretch(a, 3, 0.25);
      // Hidden until trigger_1 fires with the hero between 384 and 432, which switches the drawing
      // back on.
      a.disableActorDrawing();
    }
  }
  for (Actor& block : liveActorsOfType(852))
    if (block.getX() == 50) stretch(block, 1.3, 1);
  for (Actor& a : liveActorsOfType(645)) {
    if (a.getX() == 672 || a.getX() == 896) stretch(a, 1, 4);
    if (a.getX() == 992) stretch(a, 1, 2);
  }
  for (Actor& a : liveActorsOfType(647)) {
    if (a.getX() == 1520) stretch(a, 1, 2);
    if (a.getX() == 1208 || a.getX() == 1416) stretch(a, 2.1, 1.98);
  }
  for (Actor& a : liveActorsOfType(649)) {
    stretch(a, 3, 1);
    // Overrides the width of 3 just given to all pieces of this type, so it must come second.
    if (a.getX() == 2008) stretch(a, 4, 1);
  }
  for (Actor& jetpack : liveActorsOfType(JETPACK_HERO)) {
    jetpack.disableBehavior(JETPACK_MANAGER);
    jetpack.disableActorDrawing();
  }
  for (Actor& gate : liveActorsOfType(GATE))
    if (gate.getX() == FINAL_GATE_X) stretch(gate, 0.5, 1);
}

void SceneEvents_193::openFinalGate() {
  playTrapSound();
  Script::startShakingScreen(0.005, 0.5);
  for (Actor& gate : liveActorsOfType(GATE)) {
    if (gate.getX() != FINAL_GATE_X) continue;
    // The two pieces share an x and are told apart by y. The upper one goes from 128 to 112 and
    // the lower one from 144 to 160, each in 640 ms, which adds 32 px between them.
    if (gate.getY() == 128) glide(gate, UP, 16, 25);
    if (gate.getY() == 144) glide(gate, DOWN, 16, 25);
  }
}

void SceneEvents_193::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  pinToScreen(PAUSE_TOGGLE, 12, 12);
  pinToScreen(768, 76, 0);
  if (isPresent(_Hero)) followOnX(*_Hero);
  if (isPresent(_Hero)) runStages();
  homingStep();
}

// The tests are separate and each reads the number the one before may have just set, so a hero far
// enough right can pass several stages in one frame: at number 1 and x 1100, stage 1 sets 2 and
// stage 2 then sets 3.
void SceneEvents_193::runStages() {
  if (STAGE_1.reached(*_Hero, _SceneNumber)) {
    _SceneNumber = STAGE_1.next;
    playTrapSound();
    for (Actor& gate : liveActorsOfType(GATE))
      if (gate.getX() == 496) dropGate(gate, 80);
  }
  if (STAGE_2.reached(*_Hero, _SceneNumber)) {
    _SceneNumber = STAGE_2.next;
    playTrapSound();
    for (Actor& gate : liveActorsOfType(GATE))
      if (gate.getX() == 1040) dropGate(gate);
  }
  if (STAGE_3.reached(*_Hero, _SceneNumber)) {
    _SceneNumber = STAGE_3.next;
    // These jump, fall and gravity values replace those of trigger_3's first range, where the hero
    // jumped harder and fell slowly: force 24 becomes 18, the fall limit 8 becomes 20 and gravity
    // 20 becomes 80.
    setMovementField(_Hero, "_MaxJumpSpeed", 30);
    setMovementField(_Hero, "_JumpingForce", 18);
    setMovementField(_Hero, "_MaxFallSpeed", 20);
    Script::setGravity(0, 80);
    playTrapSound();
    for (Actor& gate : liveActorsOfType(GATE))
      if (gate.getX() == 1568) dropGate(gate, 64);
  }
  if (STAGE_4.reached(*_Hero, _SceneNumber)) {
    Script::startShakingScreen(0.0025, 0.25);
    _SceneNumber = STAGE_4.next;
    for (Actor& gate : liveActorsOfType(GATE)) {
      playTrapSound();
      if (gate.getX() == 2144) dropGate(gate);
    }
    swapToJetpackHero(_Hero, 2192, 144);
  }
}

void SceneEvents_193::homingStep() {
  // Runs every frame and reads _BulletVelocity afresh, so when trigger_3 changes it to 7 or 0 the
  // bullet already in flight is affected.
  if (isPresent(_Bullet) && isPresent(_Hero) && _BulletFollowing) homeOn(*_Bullet, *_Hero, _BulletVelocity);
}

// The traps test the hero's rounded x, strictly inside (from, to); the hero may be dead.
// With no hero at all there is no x to test, and no range plays.
bool SceneEvents_193::heroIn(double from, double to) {
  if (!_Hero) return false;
  const double x = _Hero->getX();
  return from < x && x < to;
}

// One event serves several traps, and the hero's x decides which one plays. The ranges do not
// overlap, so a call plays at most one; at x 160 or 208 exactly, none does. The other triggers of
// this scene work the same way.
void SceneEvents_193::_customEvent_trigger_1() {
  if (heroIn(160, 208)) {
    playTrapSound();
    for (Actor& a : liveActorsOfType(600)) {
      if (a.getX() == 176 && a.getY() == 176) {
        a.setAngularVelocity(6.283185307179401);
        // The spin is cut off by time, so the angle reached is not exact; setting it to 0 leaves
        // the piece level again.
        after(500, [&a] {
          a.setAngularVelocity(0);
          a.setAngle(0);
        });
      }
      if (a.getX() == 176 && a.getY() == 144) {
        stretch(a, 0, 0, 0.25);
        // The delay equals the 0.25 s shrink, so the piece is removed as it reaches size zero.
        after(250, [&a] { Script::recycleActor(&a); });
      }
    }
    for (Actor& sw : liveActorsOfType(661))
      if (sw.getX() == 176) sw.setX(-1000);
  }
  if (heroIn(256, 304)) {
    playTrapSound();
    for (Actor& a : liveActorsOfType(600))
      if (a.getX() == 280) glide(a, RIGHT, 80, 100);
  }
  if (heroIn(384, 432)) {
    playTrapSound();
    for (Actor& a : liveActorsOfType(600))
      if (a.getX() == 424) a.enableActorDrawing();
  }
}

// A rumble range of trigger 2: the shake at its intensity, the pieces at x up 17 px,
// then the sound.
void SceneEvents_193::rumble(double intensity, double x) {
  // A duration of 300 is far beyond the 0.2 to 0.5 of the other shakes. The rumble therefore holds
  // from one range to the next until the last one calls stopShakingScreen.
  Script::startShakingScreen(intensity, 300);
  raiseAt(x);
  playTrapSound();
}

// The ranges form a chain, because each step raises pieces standing inside the range of the next:
// 768-815 raises x 624, 608-656 raises 848, 832-880 raises 720, 704-752 raises 944, and 928-976
// ends it. Change an x and its range together, or the chain breaks. The shake grows by 0.0025 at
// each step up to 0.01.
void SceneEvents_193::_customEvent_trigger_2() {
  if (heroIn(768, 815)) {
    playTrapSound();
    // All five start above y 0, two of them 160 px higher than the rest, so they enter from over
    // the top edge at different times.
    for (const auto& [x, y] : {std::pair{776, -32}, {620, -32}, {912, -32}, {708, -192}, {844, -192}})
      create(FALLING_BLOCK, x, y, FRONT_LAYER);
    lastCreated()->say(FALLING_BLOCK_SCRIPT, "_customEvent_color_reset", nullptr);
    Script::startShakingScreen(0.0025, 300);
    raiseAt(624);
    for (Actor& a : liveActorsOfType(645))
      if (a.getX() == 672 || a.getX() == 896) glide(a, LEFT, 17, 50);
  }
  if (heroIn(608, 656)) rumble(0.005, 848);
  if (heroIn(832, 880)) rumble(0.0075, 720);
  if (heroIn(704, 752)) rumble(0.01, 944);
  if (heroIn(928, 976)) {
    Script::stopShakingScreen();
    for (Actor& a : liveActorsOfType(645))
      if (a.getX() == 992) after(500, [&a] { glide(a, UP, 32, 50); });
    for (Actor& block : liveActorsOfType(FALLING_BLOCK)) {
      stretch(block, 0, 0, 1);
      // Waits out the one-second shrink. Gravity goes off and the colour reset is shouted first,
      // and the recycling follows 10 ms later, so the block is still live when it gets the
      // message.
      after(1000, [&block] {
        block.setIgnoreGravity(true);
        block.shout("_customEvent_color_reset", nullptr);
        later(10, [&block] { Script::recycleActor(&block); });
      });
    }
    playTrapSound();
  }
}

void SceneEvents_193::_customEvent_trigger_3() {
  if (heroIn(1104, 1152)) {
    playTrapSound();
    setMovementField(_Hero, "_MaxJumpSpeed", 50);
    setMovementField(_Hero, "_JumpingForce", 24);
    setMovementField(_Hero, "_MaxFallSpeed", 8);
    Script::setGravity(0, 20);
    after(500, [] {
      playTrapSound();
      for (Actor& a : liveActorsOfType(647)) {
        // Only these two were stretched to 2.1 by 1.98 at the start. They slide 32 px in 640 ms
        // and return to normal size at 1000 ms, once they have stopped.
        if (a.getX() != 1208 && a.getX() != 1416) continue;
        glide(a, RIGHT, 32, 50);
        later(1000, [&a] { stretch(a, 1, 1); });
      }
    });
  }
  if (heroIn(1296, 1344)) {
    playTrapSound();
    for (Actor& turret : liveActorsOfType(TURRET)) {
      if (turret.getX() != 1280) continue;
      glide(turret, UP, 16, 50);
      // The turret needs 320 ms to rise 16 px, so it is fully up when it fires at 1000 ms. It
      // sinks again at 1500 ms.
      after(1000, [this, &turret] { shot(turret); });
      after(1500, [&turret] { glide(turret, DOWN, 16, 50); });
    }
    after(1500, [] {
      playTrapSound();
      // Lowers the pieces at 1200, which lie inside the 1184-1232 range; that trap in turn lowers
      // those at 1424, inside the 1408-1456 range. As in trigger_2, each trap prepares the next.
      sinkAt(1200);
    });
  }
  if (heroIn(1184, 1232)) {
    playTrapSound();
    _BulletVelocity = 7;
    sinkAt(1424);
    after(2000, [] {
      playTrapSound();
      for (Actor& a : liveActorsOfType(609))
        if (a.getX() == 1408 || a.getX() == 1440) glide(a, DOWN, 16, 100);
    });
  }
  if (heroIn(1408, 1456)) {
    playTrapSound();
    for (Actor& a : liveActorsOfType(647))
      if (a.getX() == 1520) glide(a, DOWN, 33, 50);
    _BulletVelocity = 0;
  }
}

// The turret's shot: a bullet at its corner on the back layer, straight right at 5, that
// starts to home on the hero half a second later.
void SceneEvents_193::shot(Actor& turret) {
  playTrapSound(TURRET_SHOT);
  launchBullet(turret, BACK_LAYER);
  // Must directly follow the launch: another create in between would make lastCreated return a
  // different actor.
  _Bullet = lastCreated();
  _BulletVelocity = 5;
  _Bullet->setXVelocity(_BulletVelocity);
  after(500, [this] { _BulletFollowing = true; });
}

void SceneEvents_193::_customEvent_trigger_4() {
  if (heroIn(1648, 1696))
    for (Actor& piece : liveActorsOfType(649)) collapse(piece);
  if (heroIn(1968, 2020)) {
    playTrapSound();
    pushLastPiece();
  }
}

// The collapse's eight tasks for one piece: the narrowing of the pieces at 1664 to 1904 a
// second apart, the widening at 1952, and the late push.
void SceneEvents_193::collapse(Actor& piece) {
  constexpr double NARROWING_X[] = {1664, 1712, 1760, 1808, 1856, 1904};
  for (int k = 0; k < 6; ++k) {
    // One task per position is queued for each piece, and the piece's x is compared only when the
    // task fires. The sound comes before that test, so it plays for pieces that do not match too.
    // The piece at 1664 narrows after 1 s and the one at 1904 after 6 s; each is recycled 2 s
    // later, half a second after its width reaches zero.
    after(1000 * (k + 1), [&piece, x = NARROWING_X[k]] {
      playTrapSound();
      if (piece.getX() != x) return;
      stretch(piece, 0, 1, 1.5);
      later(2000, [&piece] { Script::recycleActor(&piece); });
    });
  }
  after(7000, [this, &piece] {
    playTrapSound();
    if (piece.getX() != 1952) return;
    stretch(piece, 1.5, 1, 1);
    // Two seconds after the first widening, so 9 s after the trigger, the piece spreads to 11
    // times its width, but only if the hero is still there.
    after(2000, [this, &piece] {
      if (!isPresent(_Hero)) return;
      playTrapSound();
      stretch(piece, 11, 1, 2);
    });
  });
  after(8000, [] {
    for (Actor& trigger : liveActorsOfType(617)) {
      if (trigger.getX() != 1989) continue;
      // Fires the trigger at 1989 on the hero's behalf if it has not gone off yet. Every piece
      // queues this task, so the flag is set to true before the push: the first task gets through
      // and the others skip. A trigger without a value in this field is left alone.
      const runtime::Dynamic fired = behaviorField(trigger, "ActorEvents_617", "_Triggered");
      if (fired.isNull() || runtime::toBool(fired)) continue;
      playTrapSound();
      setBehaviorField(trigger, "ActorEvents_617", "_Triggered", true);
      pushLastPiece();
    }
  });
}

// ---- scene 199 ----

void SceneEvents_199::init() {
  findHero(_Hero);
  _HeroSpeed = 8;
  after(100, [] { hidePanels(); });
  if (isTrue("Speedrunning")) {
    create(BEST_TIME, 164, 0, FRONT_LAYER);
    _SpeedrunTimer = numberOf("Speedrun_Timer_2");
  }
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

namespace {

// The highest x speed at the hero's x: bands of 32 px to 368, then of 16 px; from 416
// on the speed stays as it was (none).
std::optional<double> heroSpeedAt(double x) {
  struct Band {
    double below, speed;
  };
  static constexpr Band BANDS[] = {{144, 8}, {176, 7}, {208, 6},    {240, 5},   {272, 4},   {304, 3},
                                   {336, 2}, {368, 1}, {384, 0.75}, {400, 0.5}, {416, 0.25}};
  // The first band whose limit lies above x wins, so the table must stay in ascending order. At x
  // 200 the limits 144 and 176 fail and 208 matches, giving 6; at exactly 144 the speed is already
  // 7.
  for (const Band& b : BANDS)
    if (x < b.below) return b.speed;
  return std::nullopt;
}

}  // namespace

void SceneEvents_199::_event_Updating(double) {
  if (!behaviorEnabled() || !isPresent(_Hero)) return;
  Actor& hero = *_Hero;
  holdAtLeftEdge(hero);
  // Only rightward speed is capped; walking left is not slowed. The cap in use is the one found in
  // the previous frame, since the band is looked up on the next line.
  if (hero.getXVelocity() > _HeroSpeed) hero.setXVelocity(_HeroSpeed);
  // Looked up from the current x every frame, so going back left raises the cap again. From 416 on
  // there is no band and the last cap stays.
  if (const auto speed = heroSpeedAt(hero.getX())) _HeroSpeed = *speed;
  if (hero.getX() >= 432) hero.setX(432);
}

void SceneEvents_199::_customEvent_trigger_1() {
  if (isTrue("Speedrunning")) setGameAttribute("Speedrunning", false);
  playTrapSound();
  create(DOOR_TO_PART_3, 142, 137, BACK_LAYER);
  ActorRef door = lastCreated();
  // Hidden and scaled to nothing first, so the door is not seen at full size before the task 50 ms
  // later draws it and grows it over 0.3 s.
  door->disableActorDrawing();
  stretch(*door, 0, 0);
  after(50, [] {
    for (Actor& d : liveActorsOfType(DOOR_TO_PART_3)) {
      d.enableActorDrawing();
      d.growTo(1, 1, 0.3, linear());
    }
  });
}

// ---- scene 200 ----

void SceneEvents_200::init() {
  for (Actor& scenery : liveActorsOfType(928)) {
    scenery.alpha = 0;
    // The fade starts at 2 s and is complete at 4 s.
    after(2000, [&scenery] { scenery.fadeTo(1, 2, linear()); });
  }
  findHero(_Hero);
  after(100, [] { hidePanels(); });
  after(100, [this] {
    for (ActorTypeId type : ActorTypes{LEVEL_PIP, 623, 625, 627, RESTART_BUTTON}) hideAll(type);
    // This delay counts from the outer task at 100 ms, so the button disappears at 4100 ms, just
    // after the scenery has fully faded in.
    for (Actor& button : liveActorsOfType(LEAVE_BUTTON)) after(4000, [&button] { button.disableActorDrawing(); });
  });
}

// ---- scene 201 ----

namespace {

// A piece up 32 px at once and, 500 ms later, the sound and back down (d = 200).
void bob(Actor& piece) {
  glide(piece, UP, 32, 200);
  phaseCall(500, piece, DOWN, 32, 200);
}

}  // namespace

void SceneEvents_201::init() {
  findHero(_Hero);
  for (ActorTypeId type : ActorTypes{600, 645, 647, 649}) stretchAll(type, 1, 2);
}

void SceneEvents_201::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& piece : liveActorsOfType(600)) bob(piece);
}

void SceneEvents_201::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& piece : liveActorsOfType(645)) bob(piece);
}

void SceneEvents_201::_customEvent_trigger_3() {
  playTrapSound();
  for (Actor& piece : liveActorsOfType(647)) {
    if (piece.getX() == 192) bob(piece);
    if (piece.getX() == 256) {
      // The inner delays count from this task's start. After the trigger, the piece rises at 500
      // ms, moves left at 800 ms and comes down at 1500 ms. It ends at x 224, 32 px left of where
      // it stood, and so no longer matches 256.
      after(500, [&piece] {
        playTrapSound();
        glide(piece, UP, 32, 200);
        phaseCall(300, piece, LEFT, 32, 150);
        phaseCall(1000, piece, DOWN, 32, 200);
      });
    }
  }
}

void SceneEvents_201::_customEvent_trigger_4() {
  after(500, [] {
    playTrapSound();
    moveAll(649, RIGHT, 32, 200);
  });
}

// ---- scene 202 ----

void SceneEvents_202::init() {
  findHero(_Hero, FLYER);
  stretchAll(600, 3, 1);
  stretchAll(645, 35, 11);
  changeGravityAfter(10, 0, 120);
}

void SceneEvents_202::_customEvent_trigger_1() {
  setFlyerField(_Hero, "_Direction", "Left");
  after(1000, [] {
    for (Actor& piece : liveActorsOfType(600)) piece.growTo(1, 1, 1, linear());
  });
}

// The flyer's speed and jump force, each write looking its script up afresh.
void SceneEvents_202::slowFlyer(double speed, double jump) {
  setFlyerField(_Hero, "_MaximumRunningSpeed", speed);
  setFlyerField(_Hero, "_JumpingForce", jump);
}

void SceneEvents_202::_customEvent_trigger_2() {
  setFlyerField(_Hero, "_Direction", "Right");
  after(1000, [this] {
    slowFlyer(6, 20);
    playTrapSound();
    for (ActorTypeId type : ActorTypes{609, 645}) {
      for (Actor& piece : liveActorsOfType(type)) {
        // The side is tested once, when the drift begins. The pieces then move towards y 120 until
        // the task at 13 s stops them, so they halt by time and not by position. A piece at
        // exactly 120 does not move.
        if (piece.getY() < 120) piece.setYVelocity(0.6);
        if (piece.getY() > 120) piece.setYVelocity(-0.6);
      }
    }
  });
  // Each second takes 1 off the speed and 2 off the jump force, from 6 and 20 at 1 s down to 2 and
  // 12 at 5 s.
  after(2000, [this] { slowFlyer(5, 18); });
  after(3000, [this] { slowFlyer(4, 16); });
  after(4000, [this] { slowFlyer(3, 14); });
  after(5000, [this] { slowFlyer(2, 12); });
  after(7000, [] {
    playTrapSound();
    // The door and the 600 pieces get the same distance and speed, 16 px in 1.6 s, so they keep
    // their places relative to each other.
    moveAll(EXIT_DOOR, RIGHT, 16, 10);
    moveAll(600, RIGHT, 16, 10);
  });
  after(13000, [] {
    for (ActorTypeId type : ActorTypes{609, 645})
      for (Actor& piece : liveActorsOfType(type)) piece.setYVelocity(0);
  });
}

// ---- scene 203 ----

void SceneEvents_203::init() {
  centreCamera(0);
  findHero(_Hero);
  for (Actor& hazard : liveActorsOfType(SPLITTING_HAZARD))
    if (hazard.getX() == 16) stretch(hazard, 1.5, 1.5);
  stretchAll(600, 1, 11);
  for (Actor& piece : liveActorsOfType(645))
    if (piece.getX() == 560) stretch(piece, 17, 9);
  stretchAll(647, 3, 1);
  stretchAll(649, 1, 11);
  stretchAll(651, 1, 11);
  stretchAll(655, 4, 1);
  stretchAll(852, 2, 0.99);
  stretchAll(SAW, 2.75, 2.75);
  after(200, [] { recycleAll(KEY_COUNTER); });
  grantAchievement("Secret_Level");
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_203::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  if (isPresent(_Hero)) {
    followOnX(*_Hero);
    haltHazardsPast(*_Hero);
  }
  pinToScreen(PAUSE_TOGGLE, 12, 12);
}

void SceneEvents_203::_customEvent_trigger_1() {
  for (Actor& hazard : liveActorsOfType(SPLITTING_HAZARD)) hazard.shout("_customEvent_spawn_smaller", nullptr);
  after(250, [] {
    // The hazards are listed 250 ms after the shout, so any that have split off by then rise and
    // run too. The rise takes 840 ms and the run starts at 1500 ms; from then on haltHazardsPast,
    // called every frame, can stop them.
    for (Actor& hazard : liveActorsOfType(SPLITTING_HAZARD)) {
      playTrapSound();
      glide(hazard, UP, 42, 50);
      later(1500, [&hazard] {
        playTrapSound();
        hazard.setXVelocity(3);
      });
    }
  });
  after(1500, [] {
    for (Actor& piece : liveActorsOfType(600)) piece.growTo(0.1, 11, 3, linear());
  });
}

void SceneEvents_203::_customEvent_trigger_2() {
  for (Actor& piece : liveActorsOfType(609)) {
    if (piece.getX() != 336) continue;
    playTrapSound();
    glide(piece, LEFT, 16, 100);
    // The first move takes the piece from 336 to 320 and this one to 384, so it ends 48 px right
    // of its start.
    phaseCall(2000, piece, RIGHT, 64, 100);
  }
}

void SceneEvents_203::_customEvent_trigger_3() {
  for (Actor& piece : liveActorsOfType(645)) {
    if (piece.getX() != 560) continue;
    // Queues one step that changes only the height, as the width stays at the 17 set in init. The
    // height is copied into the task because the argument is gone by the time it runs.
    const auto squeeze = [&piece](double ms, double height) {
      later(ms, [&piece, height] {
        playTrapSound();
        piece.growTo(17, height, 0.25, linear());
      });
    };
    // From its initial 9 the height drops to 7 and 5, the piece moves up 16 px at 3 s, the height
    // drops to 3 and 1, and at 6 s the piece returns to its y.
    squeeze(1000, 7);
    squeeze(2000, 5);
    phaseCall(3000, piece, UP, 16, 100);
    squeeze(4000, 3);
    squeeze(5000, 1);
    phaseCall(6000, piece, DOWN, 16, 100);
  }
}

void SceneEvents_203::_customEvent_trigger_4() {
  for (Actor& piece : liveActorsOfType(647)) phaseCall(250, piece, UP, 32, 100);
}

void SceneEvents_203::_customEvent_trigger_5() {
  for (Actor& piece : liveActorsOfType(649)) {
    playTrapSound();
    glide(piece, LEFT, 16, 200);
  }
}

void SceneEvents_203::_customEvent_trigger_6() {
  for (Actor& piece : liveActorsOfType(651)) {
    playTrapSound();
    glide(piece, LEFT, 16, 200);
  }
}

void SceneEvents_203::_customEvent_trigger_7() {
  for (Actor& hazard : liveActorsOfType(SAW)) {
    playTrapSound();
    glide(hazard, UP, 48, 100);
    // The saw's 48 px rise takes 480 ms, so it is over before the run to the left starts. The
    // distance is given in tiles and follows the tile width.
    later(1000, [&hazard] { glide(hazard, LEFT, 17 * Script::getTileWidth(), 40); });
  }
  for (Actor& piece : liveActorsOfType(653)) phaseCall(1000, piece, RIGHT, 16, 100);
}

void SceneEvents_203::_customEvent_trigger_8() {
  for (Actor& piece : liveActorsOfType(609)) {
    playTrapSound();
    if (piece.getX() == 1232 || piece.getX() == 1248) {
      glide(piece, UP, 16, 100);
      // The pieces jump up in 160 ms but take 640 ms to sink back, at a quarter of the speed.
      later(1000, [&piece] { glide(piece, DOWN, 16, 25); });
    }
  }
}

void SceneEvents_203::_customEvent_trigger_9() {
  after(500, [] {
    for (Actor& piece : liveActorsOfType(609)) {
      playTrapSound();
      const double x = piece.getX();
      if (x == 1296 || x == 1312 || x == 1328 || x == 1344) glide(piece, DOWN, 32, 100);
    }
    moveAll(655, DOWN, 32, 100);
  });
}

void SceneEvents_203::_customEvent_trigger_10() {
  after(2000, [] {
    playTrapSound();
    moveAll(657, RIGHT, 16, 40);
  });
}

// ---- scene 204 ----

void SceneEvents_204::init() {
  for (Actor& hero : liveActorsOfType(HERO)) {
    _Hero = hero;
    centreCamera(hero.getY());
  }
  hideAll(LEVEL_PIP);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_204::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  pinToScreen(LEAVE_BUTTON, 12, 12);
  pinToScreen(RESTART_BUTTON, 40, 12);
  pinToScreen(SPEEDRUN_TIMER, 76, 0);
  // Without a live hero the camera is no longer moved and stays at the last height, while the
  // pinned interface actors are still updated.
  if (isPresent(_Hero)) centreCamera(_Hero->getY());
}

void SceneEvents_204::_customEvent_trigger_1() {}

void registerLevels192to204(runtime::Registry& registry) {
  // Scenes 194 to 198 need only this registration here, because their behaviour comes from the
  // CryingFaceLevel base class.
  registry.addAll<SceneEvents_192, SceneEvents_193, SceneEvents_194, SceneEvents_195, SceneEvents_196, SceneEvents_197,
                  SceneEvents_198, SceneEvents_199, SceneEvents_200, SceneEvents_201, SceneEvents_202, SceneEvents_203,
                  SceneEvents_204>();
}

}  // namespace scripts
