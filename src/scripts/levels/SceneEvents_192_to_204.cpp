#include "scripts/levels/SceneEvents_192_to_204.h"

#include <cstdint>
#include <initializer_list>
#include <optional>

#include "runtime/Registry.h"
#include "scripts/levels/LevelScripts.h"
#include "scripts/levels/kit/HazardHalt.h"
#include "scripts/levels/kit/ScrollingView.h"
#include "scripts/levels/kit/ViewEdge.h"
#include "scripts/support/GameAttributes.h"
#include "scripts/support/Progress.h"

namespace scripts {

namespace {

// The door to part 3 of the game, and the best-time display of a speedrun.
constexpr std::int32_t DOOR_TO_PART_3 = 1100;
constexpr std::int32_t BEST_TIME = 751;
// The level-number display, the control-hint signs and the toggle buttons.
constexpr std::int32_t LEVEL_PIP = 848;
constexpr std::int32_t LEAVE_BUTTON = 759;
constexpr std::int32_t RESTART_BUTTON = 796;
constexpr std::int32_t SPEEDRUN_TIMER = 768;
constexpr std::int32_t BACK_LAYER = 2;

void stretchAll(std::int32_t type, double x, double y) {
  for (Actor& a : liveActorsOfType(type)) a.growTo(x, y, 0.01, linear());
}

void hideAll(std::int32_t type) {
  for (Actor& a : liveActorsOfType(type)) a.disableActorDrawing();
}

}  // namespace

// ---- scene 192 ----

void SceneEvents_192::init() {
  _LeftControl = P1_LEFT;
  _RightControl = P1_RIGHT;
  for (Actor& hero : liveActorsOfType(HERO)) {
    _Hero = hero;
    after(50, [this] { writeControls(); });
  }
  after(1000, [this] { _Started = true; });
  every(1200, [this] { swapTick(); });
}

// Both names into the hero's movement behaviour, looked up afresh for each.
void SceneEvents_192::writeControls() {
  setMovementField(_Hero, "_LeftControl", _LeftControl.toDynamic());
  setMovementField(_Hero, "_RightControl", _RightControl.toDynamic());
}

void SceneEvents_192::swapTick() {
  if (!_Started) return;
  playTrapSound(TRAP_SOUND);
  Script::startShakingScreen(0.004, 0.2);
  if (!isPresent(_Hero)) return;
  if (_OppositeDirection) {
    _OppositeDirection = false;
    _LeftControl = P1_LEFT;
    _RightControl = P1_RIGHT;
  } else {
    _OppositeDirection = true;
    _LeftControl = P1_RIGHT;
    _RightControl = P1_LEFT;
  }
  writeControls();
}

void SceneEvents_192::_customEvent_trigger_1() {
  playTrapSound(TRAP_SOUND);
  after(1500, [] {
    for (Actor& piece : liveActorsOfType(863)) piece.setYVelocity(4);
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
  for (const Band& b : BANDS)
    if (x < b.below) return b.speed;
  return std::nullopt;
}

}  // namespace

void SceneEvents_199::_event_Updating(double) {
  if (!behaviorEnabled() || !isPresent(_Hero)) return;
  Actor& hero = *_Hero;
  holdAtLeftEdge(hero);
  if (hero.getXVelocity() > _HeroSpeed) hero.setXVelocity(_HeroSpeed);
  if (const auto speed = heroSpeedAt(hero.getX())) _HeroSpeed = *speed;
  if (hero.getX() >= 432) hero.setX(432);
}

void SceneEvents_199::_customEvent_trigger_1() {
  if (isTrue("Speedrunning")) setGameAttribute("Speedrunning", false);
  playTrapSound(TRAP_SOUND);
  create(DOOR_TO_PART_3, 142, 137, BACK_LAYER);
  ActorRef door = lastCreated();
  door->disableActorDrawing();
  door->growTo(0, 0, 0.01, linear());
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
    after(2000, [&scenery] { scenery.fadeTo(1, 2, linear()); });
  }
  findHero(_Hero);
  after(100, [] { hidePanels(); });
  after(100, [this] {
    for (std::int32_t type : {LEVEL_PIP, 623, 625, 627, RESTART_BUTTON}) hideAll(type);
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
  for (std::int32_t type : {600, 645, 647, 649}) stretchAll(type, 1, 2);
}

void SceneEvents_201::_customEvent_trigger_1() {
  playTrapSound(TRAP_SOUND);
  for (Actor& piece : liveActorsOfType(600)) bob(piece);
}

void SceneEvents_201::_customEvent_trigger_2() {
  playTrapSound(TRAP_SOUND);
  for (Actor& piece : liveActorsOfType(645)) bob(piece);
}

void SceneEvents_201::_customEvent_trigger_3() {
  playTrapSound(TRAP_SOUND);
  for (Actor& piece : liveActorsOfType(647)) {
    if (piece.getX() == 192) bob(piece);
    if (piece.getX() == 256) {
      after(500, [&piece] {
        playTrapSound(TRAP_SOUND);
        glide(piece, UP, 32, 200);
        phaseCall(300, piece, LEFT, 32, 150);
        phaseCall(1000, piece, DOWN, 32, 200);
      });
    }
  }
}

void SceneEvents_201::_customEvent_trigger_4() {
  after(500, [] {
    playTrapSound(TRAP_SOUND);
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
    playTrapSound(TRAP_SOUND);
    for (std::int32_t type : {609, 645}) {
      for (Actor& piece : liveActorsOfType(type)) {
        if (piece.getY() < 120) piece.setYVelocity(0.6);
        if (piece.getY() > 120) piece.setYVelocity(-0.6);
      }
    }
  });
  after(2000, [this] { slowFlyer(5, 18); });
  after(3000, [this] { slowFlyer(4, 16); });
  after(4000, [this] { slowFlyer(3, 14); });
  after(5000, [this] { slowFlyer(2, 12); });
  after(7000, [] {
    playTrapSound(TRAP_SOUND);
    moveAll(EXIT_DOOR, RIGHT, 16, 10);
    moveAll(600, RIGHT, 16, 10);
  });
  after(13000, [] {
    for (std::int32_t type : {609, 645})
      for (Actor& piece : liveActorsOfType(type)) piece.setYVelocity(0);
  });
}

// ---- scene 203 ----

void SceneEvents_203::init() {
  centreCamera(0);
  findHero(_Hero);
  for (Actor& hazard : liveActorsOfType(SPLITTING_HAZARD))
    if (hazard.getX() == 16) hazard.growTo(1.5, 1.5, 0.01, linear());
  stretchAll(600, 1, 11);
  for (Actor& piece : liveActorsOfType(645))
    if (piece.getX() == 560) piece.growTo(17, 9, 0.01, linear());
  stretchAll(647, 3, 1);
  stretchAll(649, 1, 11);
  stretchAll(651, 1, 11);
  stretchAll(655, 4, 1);
  stretchAll(852, 2, 0.99);
  stretchAll(684, 2.75, 2.75);
  after(200, [] {
    for (Actor& counter : liveActorsOfType(KEY_COUNTER)) Script::recycleActor(&counter);
  });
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
    for (Actor& hazard : liveActorsOfType(SPLITTING_HAZARD)) {
      playTrapSound(TRAP_SOUND);
      glide(hazard, UP, 42, 50);
      later(1500, [&hazard] {
        playTrapSound(TRAP_SOUND);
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
    playTrapSound(TRAP_SOUND);
    glide(piece, LEFT, 16, 100);
    phaseCall(2000, piece, RIGHT, 64, 100);
  }
}

void SceneEvents_203::_customEvent_trigger_3() {
  for (Actor& piece : liveActorsOfType(645)) {
    if (piece.getX() != 560) continue;
    const auto squeeze = [&piece](double ms, double height) {
      later(ms, [&piece, height] {
        playTrapSound(TRAP_SOUND);
        piece.growTo(17, height, 0.25, linear());
      });
    };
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
    playTrapSound(TRAP_SOUND);
    glide(piece, LEFT, 16, 200);
  }
}

void SceneEvents_203::_customEvent_trigger_6() {
  for (Actor& piece : liveActorsOfType(651)) {
    playTrapSound(TRAP_SOUND);
    glide(piece, LEFT, 16, 200);
  }
}

void SceneEvents_203::_customEvent_trigger_7() {
  for (Actor& hazard : liveActorsOfType(684)) {
    playTrapSound(TRAP_SOUND);
    glide(hazard, UP, 48, 100);
    later(1000, [&hazard] { glide(hazard, LEFT, 17 * Script::getTileWidth(), 40); });
  }
  for (Actor& piece : liveActorsOfType(653)) phaseCall(1000, piece, RIGHT, 16, 100);
}

void SceneEvents_203::_customEvent_trigger_8() {
  for (Actor& piece : liveActorsOfType(609)) {
    playTrapSound(TRAP_SOUND);
    if (piece.getX() == 1232 || piece.getX() == 1248) {
      glide(piece, UP, 16, 100);
      later(1000, [&piece] { glide(piece, DOWN, 16, 25); });
    }
  }
}

void SceneEvents_203::_customEvent_trigger_9() {
  after(500, [] {
    for (Actor& piece : liveActorsOfType(609)) {
      playTrapSound(TRAP_SOUND);
      const double x = piece.getX();
      if (x == 1296 || x == 1312 || x == 1328 || x == 1344) glide(piece, DOWN, 32, 100);
    }
    moveAll(655, DOWN, 32, 100);
  });
}

void SceneEvents_203::_customEvent_trigger_10() {
  after(2000, [] {
    playTrapSound(TRAP_SOUND);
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
  if (isPresent(_Hero)) centreCamera(_Hero->getY());
}

void SceneEvents_204::_customEvent_trigger_1() {}

void registerLevels192to204(runtime::Registry& registry) {
  registry
      .addAll<SceneEvents_192, SceneEvents_194, SceneEvents_195, SceneEvents_196, SceneEvents_197, SceneEvents_198,
              SceneEvents_199, SceneEvents_200, SceneEvents_201, SceneEvents_202, SceneEvents_203, SceneEvents_204>();
}

}  // namespace scripts
