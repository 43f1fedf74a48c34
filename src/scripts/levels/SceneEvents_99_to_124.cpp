/*
 * Drives the moving hazards, doors and switches of eighteen level scenes. A scene's init finds the
 * hero where one is needed, scales or launches actors and starts timers; many scenes also register
 * an update handler that wraps, turns, pins or recycles actors. Trigger events then start moves
 * whose later stages run in delayed callbacks, and in repeatable puzzles the last callback re-arms
 * the trigger zones and resets the switches. Actors are mostly picked by type and exact
 * coordinate, so a move that can be repeated must leave them precisely where the next test looks.
 * The delays of one trigger therefore belong together and should be changed together.
 */
#include "scripts/levels/SceneEvents_99_to_124.h"

#include <utility>

#include "runtime/Registry.h"
#include "scripts/levels/LevelScripts.h"
#include "scripts/levels/kit/EasyMode.h"
#include "scripts/levels/kit/RandomColumns.h"
#include "scripts/levels/kit/StretchAll.h"
#include "scripts/levels/kit/SwitchReset.h"
#include "scripts/support/Progress.h"

namespace scripts {

namespace {

// The platforms of scene 113, in the order the level takes them, and whether each runs
// to the left.
struct Platform {
  ActorTypeId type;
  // Gives the starting direction and the order of the edge checks only. Once the platforms have
  // been reversed, the real direction is in the velocity and this flag no longer tells it.
  bool runsLeft;
};
constexpr Platform PLATFORMS_113[] = {{600, true}, {645, false}, {647, true}, {649, false},
                                      {651, true}, {653, false}, {655, true}};

// The saw streams of scenes 109 and 122: a saw at (x, 120) on the back layer, behind
// the rest, at a random speed.
void spawnSaw(double x, std::int32_t speed1, std::int32_t speed2) {
  create(SAW, x, 120, Script::BACK);
  // lastCreated() must still mean the saw made just above, so no other actor may be created
  // between these lines.
  lastCreated()->setXVelocity(Script::randomInt(speed1, speed2));
  lastCreated()->moveToBottom();
}

// Their pulse: every saw doubles for a moment; 1.5 s later the switches (look first)
// and the zones 602 are re-armed.
void pulseSaws() {
  playTrapSound();
  for (Actor& saw : liveActorsOfType(SAW)) {
    saw.growTo(2, 2, 0.24, linear());
    // The shrink starts at 400 ms, after the 240 ms growth, and ends at about 650 ms, well before
    // the switches come back at 1500 ms. The capture refers to the actor itself, not to the loop
    // variable.
    later(400, [&saw] { saw.growTo(1, 1, 0.25, linear()); });
  }
  later(1500, [] {
    resetSwitches(SwitchReset::LookFirst);
    rearmTriggers(602);
  });
}

}  // namespace

// ---- scene 99 ----

void SceneEvents_99::init() {
  findHero(_Hero);
  stretchAll(600, 1, 7);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_99::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  if (isPresent(_Hero)) wrapAround(*_Hero, WRAP_ALL_EDGES);
  capRise(_Hero);
  // The hero's wrapping and rise limit work from the first update; only the turning of the saws
  // waits for trigger 1.
  if (!_Started) return;
  // Sent back at the screen's edges, each time with the cue.
  for (Actor& saw : liveActorsOfType(SAW)) {
    // The velocity test stops a saw that has just been turned, but is still past the edge, from
    // being turned and cued again on the next update. A saw standing still at an edge passes as
    // well, so setting _Started is enough to launch it.
    if (saw.getScreenX() >= getScreenWidth() && saw.getXVelocity() >= 0) {
      playSawSound();
      saw.setXVelocity(-7);
    }
    if (saw.getScreenX() <= 0 && saw.getXVelocity() <= 0) {
      playSawSound();
      saw.setXVelocity(7);
    }
  }
}

void SceneEvents_99::_customEvent_trigger_1() {
  _Started = true;
  playSawSound();
}

// The scale is absolute, not a factor on the current size: triggers 2 to 6 pass 1.25, 1.5, 1.75, 2
// and 2.25, so the saws gain a quarter of their base size each time. Each of those triggers also
// slides its own block type 16 pixels right.
void SceneEvents_99::growAndSlide(double scale, ActorTypeId type) {
  for (Actor& saw : liveActorsOfType(SAW)) saw.growTo(scale, scale, 0.5, linear());
  playTrapSound();
  for (Actor& a : liveActorsOfType(type)) glide(a, RIGHT, 16, 50);
}

void SceneEvents_99::_customEvent_trigger_2() {
  growAndSlide(1.25, 600);
  create(615, 192, 96, FRONT_LAYER);
  create(SWITCH, 192, 96, FRONT_LAYER);
}

void SceneEvents_99::_customEvent_trigger_3() {
  growAndSlide(1.5, 645);
  create(617, 416, 128, FRONT_LAYER);
  create(SWITCH, 416, 128, FRONT_LAYER).setAngle(HALF_TURN);
}

void SceneEvents_99::_customEvent_trigger_4() {
  growAndSlide(1.75, 647);
  create(665, 144, 96, FRONT_LAYER);
  create(SWITCH, 144, 96, FRONT_LAYER);
  create(609, 160, 96, FRONT_LAYER);
}

void SceneEvents_99::_customEvent_trigger_5() {
  growAndSlide(2, 649);
  create(667, 256, 128, FRONT_LAYER);
  create(SWITCH, 256, 128, FRONT_LAYER).setAngle(HALF_TURN);
  // The two pieces of type 609 stand 16 pixels either side of the switch at x 256, turned over
  // like the switch itself.
  create(609, 272, 128, FRONT_LAYER).setAngle(HALF_TURN);
  create(609, 240, 128, FRONT_LAYER).setAngle(HALF_TURN);
}

void SceneEvents_99::_customEvent_trigger_6() { growAndSlide(2.25, 651); }

void SceneEvents_99::_customEvent_warp() { heroWarp<WarpControls::Untouched>(*this); }

// ---- scene 100 ----

void SceneEvents_100::init() {
  findHero(_Hero);
  stretchAll(600, 1, 7);
  for (Actor& saw : liveActorsOfType(SAW)) {
    after(100, [&saw] {
      saw.setAngularVelocity(-6.283185307179401);
      saw.setAnimation("B");
      stretch(saw, 7, 7);
    });
  }
}

// Counts the press, shakes the screen and sets the heroes' running limit, which falls from 8 to 2
// over the six buttons while the shaking grows. The value k is the count expected after this
// press, so the triggers have to fire in order from 1 to 6.
void SceneEvents_100::button(double k, double intensity, double speed) {
  _ButtonsPressed = _ButtonsPressed + 1;
  Script::startShakingScreen(intensity, 1);
  for (Actor& hero : liveActorsOfType(HERO)) setMovementField(hero, "_MaximumRunningSpeed", speed);
  // This timer keeps ticking after later presses, but its test then fails. With three buttons
  // pressed the count is 3, so the timers holding 1 and 2 do nothing and only the third one
  // shakes, which keeps the pulses from adding up.
  every(1000, [this, k, intensity] {
    if (_ButtonsPressed == k) Script::startShakingScreen(intensity, 1);
  });
}

void SceneEvents_100::_customEvent_trigger_1() { button(1, 0.001, 8); }
void SceneEvents_100::_customEvent_trigger_2() { button(2, 0.002, 6); }
void SceneEvents_100::_customEvent_trigger_3() { button(3, 0.003, 5); }
void SceneEvents_100::_customEvent_trigger_4() { button(4, 0.004, 4); }
void SceneEvents_100::_customEvent_trigger_5() { button(5, 0.005, 3); }

// The last button: the door goes six tiles right, jumps to the left of the scene and
// comes six tiles in; the switches sink a tile; 5.3 s later six saw cues and the roll.
void SceneEvents_100::_customEvent_trigger_6() {
  button(6, 0.006999999999999999, 2);
  create(673, 144, 112, FRONT_LAYER);
  for (Actor& door : liveActorsOfType(EXIT_DOOR)) {
    playTrapSound();
    glide(door, RIGHT, getTileWidth() * 6, 100);
    // The second half waits until the door has had a second to leave. Setting x while the first
    // glide was still running would mix its remaining steps into the new position.
    after(1000, [&door] {
      playTrapSound();
      door.setX(-16);
      glide(door, RIGHT, Script::getTileWidth() * 6, 100);
    });
  }
  after(5300, [] {
    playSawSound();
    struct Cue {
      double ms;
      ChannelId channel;
    };
    // These times count from inside the 5300 ms callback, so the first of them sounds 6.8 s after
    // the button and the last 12.8 s after it. The saws themselves start rolling at once, together
    // with the cue played directly above.
    const Cue cues[] = {{1500, 11}, {3000, 12}, {4500, 13}, {6000, 14}, {7500, 14}};
    for (const auto& [ms, channel] : cues) later(ms, [channel] { playTrapSound(SAW_SOUND, channel); });
    for (Actor& saw : liveActorsOfType(SAW)) saw.setXVelocity(-6);
  });
  for (Actor& sw : liveActorsOfType(SWITCH)) glide(sw, DOWN, getTileWidth(), 100);
}

void SceneEvents_100::_customEvent_trigger_7() {
  for (Actor& door : liveActorsOfType(EXIT_DOOR)) glide(door, RIGHT, getTileWidth() * 3, 40);
}

void SceneEvents_100::_customEvent_warp() { heroWarp<WarpControls::Untouched>(*this); }

// ---- scene 105 ----

void SceneEvents_105::init() {
  centreCamera(0);
  findHero(_Hero);
  for (Actor& saw : liveActorsOfType(SAW))
    if (saw.getX() == 16) stretch(saw, 4, 4);
  for (ActorTypeId type : ActorTypes{600, 647, 649, 651}) stretchAll(type, 1, 7);
  after(200, [] { recycleAll(KEY_COUNTER); });
  // Granted on entering the scene, not on finishing it.
  grantAchievement("Secret_Level");
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_105::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  // The camera is moved before the pause toggle is placed, so the toggle's screen position is set
  // against the view of this update and it stays in the corner while the scene scrolls.
  if (isPresent(_Hero)) cameraOn(_Hero->getX(), 0);
  for (Actor& toggle : liveActorsOfType(PAUSE_TOGGLE)) {
    toggle.setScreenX(12);
    toggle.setScreenY(12);
  }
}

void SceneEvents_105::_customEvent_trigger_1() {
  for (Actor& a : liveActorsOfType(600)) glide(a, RIGHT, 16, 100);
  // The saw is recognised by the same x of 16 that init used to enlarge it, so nothing may move it
  // before this trigger.
  for (Actor& saw : liveActorsOfType(SAW))
    if (saw.getX() == 16) saw.setXVelocity(4);
}

void SceneEvents_105::_customEvent_trigger_2() {
  for (Actor& a : liveActorsOfType(609))
    if (a.getX() == 336) glide(a, LEFT, 16, 100);
}

// Looks for the piece where trigger 2 leaves it: 336 less 16 is 320. Trigger 2 must have finished
// its glide for the piece to be found here; it then ends at 368.
void SceneEvents_105::_customEvent_trigger_3() {
  for (Actor& a : liveActorsOfType(609))
    if (a.getX() == 320) glide(a, RIGHT, 48, 100);
}

void SceneEvents_105::_customEvent_trigger_4() {
  for (Actor& a : liveActorsOfType(609)) {
    if (a.getX() != 480) continue;
    glide(a, UP, 16, 100);
    // Down by twice the rise, so the piece ends 16 pixels below where it started rather than back
    // in place.
    after(1000, [&a] { glide(a, DOWN, 32, 100); });
  }
}

void SceneEvents_105::_customEvent_trigger_5() {
  for (Actor& a : liveActorsOfType(645)) glide(a, RIGHT, 48, 200);
  for (Actor& a : liveActorsOfType(647)) glide(a, LEFT, 16, 100);
}

void SceneEvents_105::_customEvent_trigger_6() {
  for (Actor& a : liveActorsOfType(649)) glide(a, LEFT, 16, 100);
  for (Actor& spring : liveActorsOfType(621))
    if (spring.getX() == 736) glide(spring, LEFT, 16, 100);
}

// The saw at 872 shrinks and rises; half a second later every saw then at 912 rises.
void SceneEvents_105::_customEvent_trigger_7() {
  for (Actor& saw : liveActorsOfType(SAW)) {
    if (saw.getX() == 872) {
      saw.growTo(0.8, 0.8, 0.5, linear());
      glide(saw, UP, 48, 100);
    }
    // The position is tested when the half second is over, not when the trigger fires, so a saw
    // counts by where it is at that moment.
    after(500, [&saw] {
      if (saw.getX() == 912) glide(saw, UP, 24, 200);
    });
  }
}

void SceneEvents_105::_customEvent_trigger_8() {
  for (Actor& a : liveActorsOfType(651)) glide(a, RIGHT, 16, 100);
  for (Actor& door : liveActorsOfType(EXIT_DOOR)) glide(door, RIGHT, 16, 100);
}

// ---- scene 106 ----

namespace {

// A block vanishes for a second: no width and nothing collides with it.
void vanishForASecond(Actor& block) {
  block.growTo(0, 1, 0.1, linear());
  // The block stops being solid at once, while its width takes 0.1 s to close; on the way back it
  // is likewise solid again as soon as it starts to widen.
  makeSensor(block);
  later(1000, [&block] {
    block.growTo(1, 1, 0.1, linear());
    makeSensor(block, false);
  });
}

}  // namespace

// Every 150 ms each block is tested against a tile position drawn for it: a column from
// 5 to 27, then, only when that holds, a row from 6 to 10.
void SceneEvents_106::init() {
  every(150, [] {
    for (Actor& block : liveActorsOfType(600)) {
      // The draw is made anew for each block, so one tick can hide several blocks or none. Columns
      // 5 to 27 and rows 6 to 10 give 23 times 5, or 115, tile positions. Local variables are used
      // so that the column kept in _RNG by the triggers is not disturbed.
      double column = 0, row = 0;
      drawColumn(column, 5, 27);
      if (block.getX() != columnX(column)) continue;
      drawColumn(row, 6, 10);
      if (block.getY() != columnX(row)) continue;
      vanishForASecond(block);
    }
  });
}

// Draws one column before the loop, so the blocks standing in it vanish together. They are back
// after a second, and the switch follows at two seconds. The left switch strikes columns 18 to 25
// and the right one 7 to 14; leftHalf says which side's switch to reset, and a switch exactly in
// the middle is reset by neither.
void SceneEvents_106::vanishColumn(std::int32_t first, std::int32_t last, ActorTypeId triggerType, bool leftHalf) {
  drawColumn(_RNG, first, last);
  for (Actor& block : liveActorsOfType(600)) {
    Script::startShakingScreen(0.005, 0.25);
    if (block.getX() == columnX(_RNG)) vanishForASecond(block);
  }
  after(2000, [triggerType, leftHalf] {
    rearmTriggers(triggerType);
    resetSwitches(SwitchReset::ClickedFirst, [leftHalf](Actor& sw) {
      const double half = Script::getSceneWidth() * 0.5;
      return leftHalf ? sw.getX() < half : sw.getX() > half;
    });
  });
}

void SceneEvents_106::_customEvent_trigger_1() { vanishColumn(18, 25, 602, true); }
void SceneEvents_106::_customEvent_trigger_2() { vanishColumn(7, 14, 604, false); }

// ---- scene 108 ----

void SceneEvents_108::init() {
  stretchAll(600, 1, 0.5);
  startEasyModeClock(*this);
}

void SceneEvents_108::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& saw : liveActorsOfType(SAW)) {
    // Pairs each resting place with the velocity that leads away from it: the saw at 480 runs left
    // and the one at 32 runs right. A saw at neither place is left alone.
    for (const auto& [home, speed] : {std::pair{480.0, -20.0}, std::pair{32.0, 20.0}}) {
      if (saw.getX() != home) continue;
      saw.setXVelocity(speed);
      after(3000, [&saw, home] {
        saw.setXVelocity(0);
        // Puts the saw back on the exact x after free movement. Without this the equality test
        // above would not find it at the next press.
        saw.setX(home);
      });
    }
  }
  afterUnlessEasyMode(*this, 3000, [] {
    rearmTriggers(602);
    resetSwitches(SwitchReset::ClickedFirst);
  });
}

// ---- scene 109 ----

void SceneEvents_109::init() {
  // The first saw is spawned directly so that the stream does not wait for a timer. The two timers
  // below divide the rest between them, 1350 ms apart normally and 1600 ms in easy mode.
  spawnSaw(32, 5, 7);
  everyUnlessEasyMode(*this, 1350, [] { spawnSaw(32, 5, 7); });
  everyInEasyMode(*this, 1600, [] { spawnSaw(32, 5, 7); });
  startEasyModeClock(*this);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_109::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  // Takes saws out at the far end, so the endless stream does not pile up live actors.
  for (Actor& saw : liveActorsOfType(SAW))
    if (saw.getX() >= 480) Script::recycleActor(&saw);
}

void SceneEvents_109::_customEvent_trigger_1() { pulseSaws(); }

// ---- scene 110 ----

void SceneEvents_110::init() { startEasyModeClock(*this); }

// A spring left of the screen's middle steps further left and back, one right of it
// further right; one exactly in the middle stays.
void SceneEvents_110::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& spring : liveActorsOfType(621)) {
    if (spring.getY() != 48) continue;
    const double s = spring.getScreenX(), h = getScreenWidth() * 0.5;
    Step out = LEFT, back = RIGHT;
    // The empty branch keeps the directions as declared, left and then right. The way back is
    // fixed here and carried into the callback, so it does not depend on where the spring is on
    // the screen a second later.
    if (h > s) {
    } else if (s > h) {
      std::swap(out, back);
    } else {
      continue;
    }
    glide(spring, out, 16, 100);
    after(1000, [&spring, back] {
      playTrapSound();
      glide(spring, back, 16, 100);
    });
  }
  afterUnlessEasyMode(*this, 1500, [] {
    rearmTriggers(602);
    resetSwitches(SwitchReset::ClickedFirst, [](Actor& sw) { return sw.getY() == 80; });
  });
}

// The door at 448 leaves to the right and comes in from x -16 to 64; the one at 64
// leaves to the left and comes in from 528 to 448.
void SceneEvents_110::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& door : liveActorsOfType(EXIT_DOOR)) {
    Step way = RIGHT;
    double from = -16;
    // The doors trade places: 448 plus 80 is 528, then -16 plus 80 is 64; the other goes from 64
    // to -16 and from 528 to 448. Both finish on the x values tested here, so the next press works
    // the same way in reverse.
    if (door.getX() == 448) {
    } else if (door.getX() == 64) {
      way = LEFT;
      from = 528;
    } else {
      continue;
    }
    glide(door, way, 80, 200);
    after(500, [&door, way, from] {
      door.setX(from);
      glide(door, way, 80, 200);
    });
  }
  afterUnlessEasyMode(*this, 1000, [] {
    rearmTriggers(604);
    resetSwitches(SwitchReset::ClickedFirst);
  });
}

// ---- scene 111 ----

void SceneEvents_111::init() {
  _SawSpeed = 200;
  after(30000, [this] { _SawSpeed = 100; });
  findHero(_HeroP1, FIRST_TWO_PLAYER_HERO);
  findHero(_HeroP2, SECOND_TWO_PLAYER_HERO);
  for (Actor& saw : liveActorsOfType(SAW)) {
    stretch(saw, 2.0, 2.0);
    // The saws are told apart by their starting x, which holds only until they begin to swing, so
    // they are kept in fields from here on.
    if (saw.getX() == 152) _Saw1 = saw;
    if (saw.getX() == 232) _Saw2 = saw;
    if (saw.getX() == 312) _Saw3 = saw;
    if (saw.getX() == 392) _Saw4 = saw;
  }
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

// A field left empty (no saw at its place) has its steps skipped.
void SceneEvents_111::swing(ActorRef& saw, bool& left, bool& moving) {
  if (moving) return;
  moving = true;
  // Waits 1, 1.5 or 2 seconds, since the draw of 2, 3 or 4 is halved. The flag times the gap
  // between the starts of two swings; it does not follow the end of the movement.
  after(Script::randomInt(2, 4) * 0.5 * 1000, [&moving] { moving = false; });
  const Step way = left ? RIGHT : LEFT;
  left = !left;
  for (std::int32_t i = 0; i < 48; ++i) {
    // The delays are worked out now for the whole swing, so one already under way when _SawSpeed
    // changes keeps its old pace.
    after(stepDelay(i, _SawSpeed), [&saw, way] {
      if (saw) nudge(*saw, way.axis, way.by);
    });
  }
}

void SceneEvents_111::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  swing(_Saw1, _Saw1Left, _Saw1Moving);
  swing(_Saw2, _Saw2Left, _Saw2Moving);
  swing(_Saw3, _Saw3Left, _Saw3Moving);
  swing(_Saw4, _Saw4Left, _Saw4Moving);
  if (isPresent(_HeroP1)) wrapAround(*_HeroP1);
  if (isPresent(_HeroP2)) wrapAround(*_HeroP2);
}

// ---- scene 112 ----

// Each coin gets a partner of type 659: at its place, the coin moving 18 pixels up
// 10 ms later, or 18 pixels above it, at even odds.
void SceneEvents_112::init() {
  for (Actor& coin : liveActorsOfType(613)) {
    if (Script::randomInt(1, 2) == 1) {
      create(659, coin.getX(), coin.getY(), Script::BACK);
      // The replacement coin is created after the loop over type 613 has ended, not in the middle
      // of it. The old coin is recycled only once its position has been read for the new one.
      after(10, [&coin] {
        create(613, coin.getX(), coin.getY() - 18, Script::BACK);
        Script::recycleActor(&coin);
      });
    } else {
      create(659, coin.getX(), coin.getY() - 18, Script::BACK);
    }
  }
}

// Exchanges two rows 18 pixels apart: with 146 and 128, the lower pieces rise to 128 and the upper
// ones sink to 146. The same pair of numbers therefore serves for every press. Each trigger resets
// only the switch at its own height.
void SceneEvents_112::swapRows(double rising, double sinking, ActorTypeId triggerType, double switchY) {
  for (ActorTypeId type : ActorTypes{613, 659}) {
    for (Actor& piece : liveActorsOfType(type)) {
      if (piece.getY() == rising) glide(piece, UP, 18, 200);
      else if (piece.getY() == sinking) glide(piece, DOWN, 18, 200);
    }
  }
  after(3000, [triggerType, switchY] {
    rearmTriggers(triggerType);
    resetSwitches(SwitchReset::ClickedFirst, [switchY](Actor& sw) { return sw.getY() == switchY; });
  });
}

void SceneEvents_112::_customEvent_trigger_1() { swapRows(146, 128, 602, 48); }
void SceneEvents_112::_customEvent_trigger_2() { swapRows(50, 32, 604, 144); }

// ---- scene 113 ----

void SceneEvents_113::init() {
  _PlatformSpeed = 2;
  for (const Platform& p : PLATFORMS_113) {
    for (Actor& a : liveActorsOfType(p.type)) {
      stretch(a, 2.5, 0.2);
      a.setXVelocity(p.runsLeft ? -_PlatformSpeed : _PlatformSpeed);
    }
  }
  // Each reversal is put off by a further 0 to 500 ms, so two of them follow each other after 3.5
  // to 4.5 seconds rather than in a fixed beat.
  every(4000, [this] { _customEvent_reverse(); });
  startEasyModeClock(*this);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

// A platform keeps the way it had: past the left side it goes on leftwards from 496,
// past the right side rightwards from 16.
void SceneEvents_113::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  for (const Platform& p : PLATFORMS_113) {
    for (Actor& a : liveActorsOfType(p.type)) {
      auto leftWrap = [&a, this] {
        if (a.getX() >= 16) return;
        // The landing points 496 and 16 lie just outside both tests, which are strict, so a
        // platform moved by one wrap is not sent back by the other in the same update.
        a.setX(496);
        a.setXVelocity(-_PlatformSpeed);
      };
      auto rightWrap = [&a, this] {
        if (a.getX() <= 496) return;
        a.setX(16);
        a.setXVelocity(_PlatformSpeed);
      };
      if (p.runsLeft) {
        leftWrap();
        rightWrap();
      } else {
        rightWrap();
        leftWrap();
      }
    }
  }
}

void SceneEvents_113::_customEvent_reverse() {
  // One delay is drawn for the whole set, so the platforms turn together.
  after(Script::randomFloatBetween(0, 0.5) * 1000, [this] {
    for (const Platform& p : PLATFORMS_113) {
      for (Actor& a : liveActorsOfType(p.type)) {
        // The else is essential: after the first change the velocity equals the second test's
        // value, and a plain if would turn the platform straight back. A platform moving at some
        // other speed is not touched.
        if (a.getXVelocity() == -_PlatformSpeed) a.setXVelocity(_PlatformSpeed);
        else if (a.getXVelocity() == _PlatformSpeed) a.setXVelocity(-_PlatformSpeed);
      }
    }
  });
}

void SceneEvents_113::throwSaws(bool leftHalf, double home, ActorTypeId triggerType) {
  for (Actor& saw : liveActorsOfType(SAW)) {
    const double half = getSceneWidth() * 0.5;
    // Picks the saws on the chosen side; one exactly in the middle belongs to neither. The throw
    // carries them 13 tiles across, and setting x to home afterwards returns them to their side
    // for the next press.
    if (leftHalf ? !(saw.getX() < half) : !(saw.getX() > half)) continue;
    glide(saw, leftHalf ? RIGHT : LEFT, getTileWidth() * 13, 200);
    after(2000, [&saw, home] { saw.setX(home); });
  }
  afterUnlessEasyMode(*this, 2000, [triggerType] {
    resetSwitches(SwitchReset::ClickedFirst);
    rearmTriggers(triggerType);
  });
}

void SceneEvents_113::_customEvent_trigger_1() { throwSaws(true, 48, 602); }
void SceneEvents_113::_customEvent_trigger_2() { throwSaws(false, 464, 604); }

// ---- scene 115 ----

void SceneEvents_115::init() {
  stretchAll(600, 1.0, 0.2);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

// Above y 145 a hero fades out right of x 72 and shows again at once left of it; a hero
// in the middle of its fade is left alone.
void SceneEvents_115::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  for (ActorTypeId type : ActorTypes{FIRST_TWO_PLAYER_HERO, SECOND_TWO_PLAYER_HERO}) {
    for (Actor& hero : liveActorsOfType(type)) {
      if (!(hero.getY() < 145)) continue;
      // Only a fully opaque hero starts to fade, so the fade is not begun again on each update
      // while it runs. At exactly x 72 neither rule applies.
      if (hero.getX() > 72 && hero.alpha * 100 == 100) hero.fadeTo(0, 0.5, linear());
      if (hero.getX() < 72 && hero.alpha * 100 == 0) hero.alpha = 1;
    }
  }
}

void SceneEvents_115::_customEvent_trigger_1() {
  for (Actor& block : liveActorsOfType(609)) {
    if (block.getY() != 160) continue;
    glide(block, UP, 16, 100);
    // The block has to be back at y 160 when the zones are re-armed at 1750 ms, because the next
    // press looks for it there.
    after(1250, [&block] { glide(block, DOWN, 16, 100); });
  }
  after(1750, [] {
    resetSwitches(SwitchReset::LookFirst);
    rearmTriggers(602);
  });
}

void SceneEvents_115::_customEvent_trigger_2() {
  // Shows players below y 144 again, where the update handler, which acts only above 145, would
  // leave them hidden.
  for (Actor& player : liveActorsOfGroup(PLAYERS))
    if (player.getY() > 144) player.alpha = 1;
  after(200, [] { rearmTriggers(604); });
}

// ---- scene 116 ----

void SceneEvents_116::init() {
  // Gives the players a second before the automatic jumping starts. After that both jump controls
  // are tapped every 200 ms, each only while its own flag is set.
  after(1000, [this] {
    _P1CanJump = true;
    _P2CanJump = true;
    every(200, [this] {
      if (_P1CanJump) tapControl(P0_JUMP);
      if (_P2CanJump) tapControl(P1_JUMP);
    });
  });
  startEasyModeClock(*this, [] {
    for (Actor& block : liveActorsOfType(824)) {
      if (block.getY() != 144) continue;
      // These four blocks come to rest at y 160, which is one of the two rows trigger 1 lifts, so
      // a press after that moves them as well.
      if (block.getX() == 112 || block.getX() == 240 || block.getX() == 272 || block.getX() == 400)
        glide(block, DOWN, 16, 25);
    }
  });
}

void SceneEvents_116::_customEvent_trigger_1() {
  for (Actor& block : liveActorsOfType(824)) {
    if (block.getY() != 112 && block.getY() != 160) continue;
    glide(block, UP, 16, 100);
    after(1000, [&block] { glide(block, DOWN, 16, 100); });
  }
  afterUnlessEasyMode(*this, 2000, [] {
    rearmTriggers(602);
    resetSwitches(SwitchReset::ClickedFirst);
  });
}

// ---- scene 117 ----

void SceneEvents_117::init() {
  _HitsFakeTile = 0;
  findHero(_Hero);
  stretchAll(600, 23, 2);
  after(500, [] {
    for (Actor& ball : liveActorsOfType(FALLING_BLOCK)) ball.setAnimation("Actors_Group");
  });
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
  addListenerWithKey2(engineEvents().whenCollidedEvents, FALLING_BLOCK, 600, handler("_event_BallHitsFakeTile"));
}

// Each ball centred on the hero's x, kept between x 66 and 430.
void SceneEvents_117::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  if (!_BallFollowing || !isPresent(_Hero)) return;
  for (Actor& ball : liveActorsOfType(FALLING_BLOCK)) {
    ball.setXCenter(_Hero->getXCenter());
    // The limits apply to getX, not to the centre set above, and are checked after it so that the
    // hero cannot draw a ball past either side.
    if (ball.getX() < 66) ball.setX(66);
    if (ball.getX() > 430) ball.setX(430);
  }
}

// A hit counts at most once in 250 ms, timed from the hit; the fifth counted hit
// throws the struck tile out.
void SceneEvents_117::_event_BallHitsFakeTile(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  if (!_BallFollowing || _BallCollidedWFakeTile) return;
  _BallCollidedWFakeTile = true;
  after(250, [this] { _BallCollidedWFakeTile = false; });
  _HitsFakeTile = _HitsFakeTile + 1;
  Actor& tile = *event->otherActor;
  // The height in percent is 200 less 40 for each counted hit: 160, 120, 80, 40 and finally 0. The
  // 200 matches the height of 2 given in init, and the width of 23 stays as it was.
  tile.growTo(23, (200 - _HitsFakeTile * 40) / 100, 0.25, linear());
  if (_HitsFakeTile == 5) tile.setX(1000);
}

void SceneEvents_117::_customEvent_trigger_1() {
  _BallFollowing = true;
  for (Actor& sw : liveActorsOfType(SWITCH)) glide(sw, LEFT, 128, 100);
  create(604, 400, 160, Script::BACK);
}

void SceneEvents_117::_customEvent_trigger_2() {
  for (Actor& door : liveActorsOfType(EXIT_DOOR)) {
    door.setX(64);
    glide(door, RIGHT, 96, 50);
  }
}

// ---- scene 118 ----

void SceneEvents_118::init() {
  findHero(_Hero);
  after(10, [] {
    for (Actor& block : liveActorsOfType(FALLING_BLOCK)) {
      setBehaviorField(block, FALLING_BLOCK_SCRIPT, "_GravitationalForce", 10);
      block.setYVelocity(15);
    }
  });
}

void SceneEvents_118::_customEvent_trigger_1() {
  _Trigger1Occurred = true;
  playTrapSound();
  for (Actor& a : liveActorsOfType(600)) glide(a, RIGHT, 16, 100);
}

// ---- scene 121 ----

void SceneEvents_121::release(ActorTypeId type, std::int32_t first, std::int32_t last) {
  releaseAtRandomColumn(_RNG, type, first, last, 224).setYVelocity(-5);
}

void SceneEvents_121::init() {
  every(1000, [this] {
    // The flag is read at each tick, so the change from three blocks a second to two takes effect
    // without replacing the timer.
    if (!_TimeForEasyMode)
      for (int k = 0; k < 3; ++k) release(824, 5, 27);
    if (_TimeForEasyMode)
      for (int k = 0; k < 2; ++k) release(824, 5, 27);
  });
  startEasyModeClock(*this);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

// Blocks that have left the top of the scene go back to the pool.
void SceneEvents_121::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  // Both kinds are released here: 824 by the timer and 609 by the triggers. A further type passed
  // to release would have to be added to this list.
  for (ActorTypeId type : ActorTypes{824, 609})
    for (Actor& block : liveActorsOfType(type))
      if (block.getY() < -16) Script::recycleActor(&block);
}

// Sends up three pieces at columns on the far side from the switch: the one at x 240 uses columns
// 17 to 27, the one at 272 uses 5 to 15. Only that switch is reset, so the other keeps its own
// timing.
void SceneEvents_121::volley(std::int32_t first, std::int32_t last, ActorTypeId triggerType, double switchX) {
  for (int k = 0; k < 3; ++k) release(609, first, last);
  afterUnlessEasyMode(*this, 2000, [triggerType, switchX] {
    rearmTriggers(triggerType);
    resetSwitches(SwitchReset::ClickedFirst, [switchX](Actor& sw) { return sw.getX() == switchX; });
  });
}

void SceneEvents_121::_customEvent_trigger_1() { volley(17, 27, 602, 240); }
void SceneEvents_121::_customEvent_trigger_2() { volley(5, 15, 604, 272); }

// ---- scene 122 ----

void SceneEvents_122::init() {
  // The stream of scene 109 run the other way: from x 480 with negative speeds, taken out at 0
  // instead of 480.
  spawnSaw(480, -5, -7);
  everyUnlessEasyMode(*this, 1350, [] { spawnSaw(480, -5, -7); });
  everyInEasyMode(*this, 1600, [] { spawnSaw(480, -5, -7); });
  startEasyModeClock(*this);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_122::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  for (Actor& saw : liveActorsOfType(SAW))
    if (saw.getX() <= 0) Script::recycleActor(&saw);
}

void SceneEvents_122::_customEvent_trigger_1() { pulseSaws(); }

// ---- scene 123 ----

void SceneEvents_123::drop(ActorTypeId type, std::int32_t first, std::int32_t last) {
  Actor& piece = releaseAtRandomColumn(_RNG, type, first, last, -16);
  piece.setAngle(HALF_TURN);
  piece.setYVelocity(5);
}

void SceneEvents_123::init() {
  stretchAll(600, 23, 0.5);
  stretchAll(645, 9, 0.5);
  every(1000, [this] {
    if (!_TimeForEasyMode)
      for (int k = 0; k < 4; ++k) drop(824, 5, 27);
    if (_TimeForEasyMode)
      for (int k = 0; k < 3; ++k) drop(824, 5, 27);
  });
  startEasyModeClock(*this);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

// Pieces that have left the bottom of the scene go back to the pool.
void SceneEvents_123::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  // Covers the timed pieces and those of the triggers alike; the limit is the scene's height
  // because these fall, where scene 121 checks the top.
  for (ActorTypeId type : ActorTypes{824, 609})
    for (Actor& piece : liveActorsOfType(type))
      if (piece.getY() > getSceneHeight()) Script::recycleActor(&piece);
}

void SceneEvents_123::volley(std::int32_t first, std::int32_t last, ActorTypeId triggerType, double switchX) {
  for (int k = 0; k < 3; ++k) drop(609, first, last);
  afterUnlessEasyMode(*this, 2500, [triggerType, switchX] {
    rearmTriggers(triggerType);
    resetSwitches(SwitchReset::ClickedFirst, [switchX](Actor& sw) { return sw.getX() == switchX; });
  });
}

void SceneEvents_123::_customEvent_trigger_1() { volley(17, 27, 602, 240); }
void SceneEvents_123::_customEvent_trigger_2() { volley(5, 15, 604, 272); }

// ---- scene 124 ----

namespace {

// The hop of a saw towards the other's place: 8 up, 95 across from 250 ms, 8 down from
// 1500 ms, and home at 1550 ms while its last steps down are still to come.
void hop(Actor& saw, double direction, double home) {
  glide(saw, UP, 8, 100);
  later(250, [&saw, direction] { glide(saw, Step{Axis::X, direction}, 95, 100); });
  later(1500, [&saw] { glide(saw, DOWN, 8, 100); });
  // The crossing of 95 pixels stops one short of the other saw's place, 208 to 303 or 304 to 209.
  // Setting x back restores the exact value the trigger tests for, while the 8 pixels up and down
  // cancel out.
  later(1550, [&saw, home] { saw.setX(home); });
}

// The blocks at (352, 96) and (160, 144) sink 16 pixels over 600 ms.
void sinkBlocks() {
  for (Actor& block : liveActorsOfType(609)) {
    if (block.getX() == 352 && block.getY() == 96) glide(block, DOWN, 16, 25);
    if (block.getX() == 160 && block.getY() == 144) glide(block, DOWN, 16, 25);
  }
}

}  // namespace

void SceneEvents_124::init() {
  stretchAll(SAW, 0.8, 0.8);
  stretchAll(600, 1, 0.25);
  after(3000, [this] { _Started = true; });
  // The timer starts with the scene, but its ticks do nothing until _Started is set after three
  // seconds.
  every(1000, [this] { speedTick(); });
  startEasyModeClock(*this, [] { sinkBlocks(); });
}

// The players' running-speed limit, read afresh for each test: 8 and 20 become 3, 3
// becomes 20, any other value stays.
void SceneEvents_124::speedTick() {
  if (!_Started) return;
  playTrapSound();
  Script::startShakingScreen(0.0025, 0.2);
  const char* const field = "_MaximumRunningSpeed";
  auto speed = [field](Actor& player) { return runtime::toNumber(behaviorField(player, TWO_PLAYER_MOVEMENT, field)); };
  for (Actor& player : liveActorsOfGroup(PLAYERS)) {
    // The limit is read again for the next test on purpose of the result: 8 is raised to 20 here
    // and then found as 20 and lowered to 3. Reading it once would leave 20. The else below keeps
    // a fresh 3 from going straight back to 20, so the limit swaps between 3 and 20 at each tick.
    if (speed(player) == 8) setBehaviorField(player, TWO_PLAYER_MOVEMENT, field, 20);
    if (speed(player) == 20) setBehaviorField(player, TWO_PLAYER_MOVEMENT, field, 3);
    else if (speed(player) == 3) setBehaviorField(player, TWO_PLAYER_MOVEMENT, field, 20);
  }
}

void SceneEvents_124::_customEvent_trigger_1() {
  for (Actor& saw : liveActorsOfType(SAW)) {
    if (saw.getX() == 208) hop(saw, 1, 208);
    if (saw.getX() == 304) hop(saw, -1, 304);
  }
  afterUnlessEasyMode(*this, 3000, [] {
    rearmTriggers(602);
    resetSwitches(SwitchReset::LookFirst);
  });
}

// Adds the scene classes of this range to the registry; the numbers have gaps, so a new scene
// needs its own entry in the list.
void registerLevels99to124(runtime::Registry& registry) {
  registry
      .addAll<SceneEvents_99, SceneEvents_100, SceneEvents_105, SceneEvents_106, SceneEvents_108, SceneEvents_109,
              SceneEvents_110, SceneEvents_111, SceneEvents_112, SceneEvents_113, SceneEvents_115, SceneEvents_116,
              SceneEvents_117, SceneEvents_118, SceneEvents_121, SceneEvents_122, SceneEvents_123, SceneEvents_124>();
}

}  // namespace scripts
