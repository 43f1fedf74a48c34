#include "scripts/levels/SceneEvents_239_to_249.h"

#include "runtime/Errors.h"
#include "runtime/Registry.h"
#include "scripts/levels/LevelScripts.h"
#include "scripts/levels/kit/Balls.h"
#include "scripts/levels/kit/FieldRun.h"
#include "scripts/levels/kit/OrbitLevels.h"
#include "scripts/levels/kit/SplittingHazards.h"

namespace scripts {

// ---- scene 239 ----

void SceneEvents_239::init() {
  findHero(_Hero);
  for (Actor& r : liveActorsOfType(1082)) after(100, [&r] { setOrbitSpeed(r, -20); });
  for (Actor& k : liveActorsOfType(1080)) stripAndHide(k);
}

void SceneEvents_239::_customEvent_trigger_1() {
  playTrapSound(TRAP_SOUND);
  for (Actor& r : liveActorsOfType(1082)) {
    series(8, 50, [&r] {
      changeOrbitDistance(r, -1);
      changeOrbitDistance(r, -1);
      setOrbitSpeed(r, -200);
    });
  }
  after(1000, [this] {
    playTrapSound(TRAP_SOUND);
    for (Actor& k : liveActorsOfType(1080)) {
      glide(k, LEFT, 232, 65);
      // The sound comes whether or not the hero still lives.
      after(4500, [this, &k] {
        playTrapSound(TRAP_SOUND);
        if (isPresent(_Hero)) glide(k, DOWN, 96, 40);
      });
      after(7000, [this, &k] {
        playTrapSound(TRAP_SOUND);
        if (isPresent(_Hero)) glide(k, RIGHT, 296, 75);
      });
    }
  });
}

void SceneEvents_239::_customEvent_trigger_2() {
  playTrapSound(TRAP_SOUND);
  moveAll(600, UP, 16, 40);
}

// ---- scene 240 ----

namespace {

// The group of the circle a dropped piece gets.
constexpr std::int32_t DROPPED_PIECE_GROUP = 10;

// Dropping a piece: its orbit stops; each fixture it had becomes solid and brings a
// circle of radius 8 about the body's origin in group 10 (new circles go to the front
// of the list, so the walk does not meet them); then it falls.
void dropPiece(Actor& piece) {
  piece.disableBehavior(ORBIT);
  forEachFixture(piece, [&piece](box2D::dynamics::B2Fixture& f) {
    f.setSensor(false);
    piece.addCircularShape(0, 0, 8);
    runtime::notNull(piece.getLastCreatedFixture()).groupID = group(DROPPED_PIECE_GROUP)->ID;
    piece.setFriction(0.1);
  });
  piece.setIgnoreGravity(false);
}

}  // namespace

void SceneEvents_240::init() {
  findHero(_Hero);
  for (Actor& p : liveActorsOfType(1082)) after(100, [&p] { setOrbitSpeed(p, -40); });
  for (Actor& a : liveActorsOfType(645)) a.growTo(3, 1, 0.01, linear());
  for (Actor& v : liveActorsOfType(1080)) stripAndHide(v);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_240::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  // Down and sideways at most 25; upwards without a cap.
  for (Actor& p : liveActorsOfType(1082)) {
    if (p.getYVelocity() > 25) p.setYVelocity(25);
    if (p.getXVelocity() > 25) p.setXVelocity(25);
    if (p.getXVelocity() < -25) p.setXVelocity(-25);
  }
}

void SceneEvents_240::_customEvent_trigger_1() {
  playTrapSound(TRAP_SOUND);
  for (Actor& p : liveActorsOfType(1082))
    if (p.getX() < 240) dropPiece(p);
}

void SceneEvents_240::_customEvent_trigger_2() {
  playTrapSound(TRAP_SOUND);
  moveAll(600, LEFT, 80, 250);
  after(500, [] { moveAll(645, LEFT, 32, 150); });
  for (Actor& p : liveActorsOfType(1082))
    if (p.getX() > 240) dropPiece(p);
}

// ---- scene 242 ----

void SceneEvents_242::init() {
  findHero(_Hero);
  for (Actor& a : liveActorsOfType(BALL)) {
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
    for ([[maybe_unused]] Actor& any : liveActorsOfType(BALL)) {
      if (_Ball1) _Ball1->setY(_Ball1Y);
      if (_Ball2) _Ball2->setY(_Ball2Y);
    }
  }
  if (_Ball3) _Ball3->setY(_Ball3Y);
}

void SceneEvents_242::_customEvent_trigger_1() {
  playTrapSound(TRAP_SOUND);
  _BallCanDrop = true;
}

void SceneEvents_242::_customEvent_trigger_2() {
  playTrapSound(TRAP_SOUND);
  fieldRun(_Ball3, LEFT, 600, 250);
}

// ---- scene 243 ----

void SceneEvents_243::init() {
  findHero(_Hero);
  splitHazards();
}

void SceneEvents_243::_customEvent_trigger_1() {
  playTrapSound(TRAP_SOUND);
  for (Actor& b : liveActorsOfType(600)) {
    b.setXVelocity(-4.5);
    if (!isPresent(_Hero)) continue;
    after(3000, [&b] {
      playTrapSound(TRAP_SOUND);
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
    if (!isPresent(_Hero)) return;
    playTrapSound(TRAP_SOUND);
    moveAll(SPLITTING_HAZARD, LEFT, 400, 250);
  });
}

// ---- scene 244 ----

namespace {

// Regrouping a block lower than y 16 with a body: each fixture into the actor group.
void regroup(Actor& block, std::int32_t groupId) {
  if (block.getY() <= 16) return;
  forEachFixture(block, [groupId](box2D::dynamics::B2Fixture& f) { f.groupID = group(groupId)->ID; });
}

}  // namespace

void SceneEvents_244::init() {
  findHero(_Hero);
  for (Actor& a : liveActorsOfType(600)) a.setFriction(1.0);
  for (Actor& a : liveActorsOfType(645)) a.growTo(3, 3, 0.01, linear());
  for (Actor& a : liveActorsOfType(649)) a.growTo(7, 3, 0.01, linear());
  for (Actor& a : liveActorsOfType(609)) regroup(a, 2);
}

void SceneEvents_244::_customEvent_trigger_1() {
  Script::startShakingScreen(0.0025, 1.0);
  after(1000, [] {
    playTrapSound(TRAP_SOUND);
    for (Actor& a : liveActorsOfType(647)) {
      glide(a, DOWN, 28, 100);
      phaseCall(1000, a, UP, 28, 25);
    }
    for (Actor& b : liveActorsOfType(609)) {
      regroup(b, ENEMIES);
      glide(b, DOWN, 28, 100);
      later(1000, [&b] { glide(b, UP, 28, 25); });
    }
  });
}

void SceneEvents_244::_customEvent_trigger_2() {
  Script::startShakingScreen(0.0025, 1.0);
  for (Actor& b : liveActorsOfType(609))
    if (b.getY() == 0) glide(b, DOWN, 16, 200);
  after(1000, [] {
    playTrapSound(TRAP_SOUND);
    for (Actor& a : liveActorsOfType(649)) {
      glide(a, DOWN, 24, 100);
      phaseCall(1000, a, UP, 24, 50);
    }
    for (Actor& b : liveActorsOfType(609)) {
      if (b.getY() != 16) continue;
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
  playTrapSound(TRAP_SOUND);
  moveAll(600, RIGHT, 16, 150);
}

void SceneEvents_245::_customEvent_trigger_2() {
  playTrapSound(TRAP_SOUND);
  for (Actor& c : liveActorsOfType(647)) {
    glide(c, UP, 8, 100);
    after(250, [&c] { glide(c, DOWN, 8, 100); });
  }
  after(500, [] {
    playTrapSound(TRAP_SOUND);
    moveAll(645, DOWN, 32, 100);
  });
}

void SceneEvents_245::_customEvent_trigger_3() {
  playTrapSound(TRAP_SOUND);
  for (Actor& d : liveActorsOfType(647)) {
    glide(d, RIGHT, 80, 100);
    phaseCall(1250, d, DOWN, 32, 200);
  }
}

void SceneEvents_245::_customEvent_trigger_4() {
  playTrapSound(TRAP_SOUND);
  moveAll(649, UP, 88, 50);
}

// ---- scene 246 ----

void SceneEvents_246::init() { findHero(_Hero); }

void SceneEvents_246::_customEvent_trigger_1() {
  playTrapSound(TRAP_SOUND);
  for (Actor& door : liveActorsOfType(EXIT_DOOR)) {
    door.growTo(0, 0, 0.2, linear());
    after(200, [&door] {
      door.setX(64);
      door.growTo(1, 1, 0.2, linear());
    });
  }
  after(3500, [] {
    playTrapSound(TRAP_SOUND);
    for (Actor& a : liveActorsOfType(651))
      if (a.getY() < 32) glide(a, DOWN, 51, 25);
    for (Actor& a : liveActorsOfType(846))
      if (a.getY() < 96) glide(a, DOWN, 51, 25);
  });
}

void SceneEvents_246::_customEvent_trigger_2() {
  playTrapSound(TRAP_SOUND);
  for (Actor& b : liveActorsOfType(647)) {
    glide(b, RIGHT, 80, 100);
    phaseCall(1250, b, DOWN, 32, 200);
  }
}

void SceneEvents_246::_customEvent_trigger_3() {
  playTrapSound(TRAP_SOUND);
  moveAll(649, UP, 88, 50);
}

void registerLevels239to249(runtime::Registry& registry) {
  registry.addAll<SceneEvents_239, SceneEvents_240, SceneEvents_242, SceneEvents_243, SceneEvents_244, SceneEvents_245,
                  SceneEvents_246>();
}

}  // namespace scripts
