/*
 * Scripts twelve levels, mostly with chains of delayed moves. An init stores or prepares actors,
 * and triggers then glide them, give them a velocity or queue steps with after, whose delays count
 * from the moment of the call, so nested ones add up. Scenes 38, 44 and 46 also run an update
 * handler that holds moving actors at fixed positions; its limits and speeds belong with the
 * values set in the triggers. Scene 41 changes collision groups along with the width of its
 * blocks, and scenes 44 and 48 write settings into the hero's movement shortly after the start.
 */
#include "scripts/levels/SceneEvents_37_to_48.h"

#include <initializer_list>

#include "runtime/Registry.h"
#include "scripts/levels/LevelScripts.h"
#include "scripts/levels/kit/StretchAll.h"

namespace scripts {

// ---- scene 37 ----

void SceneEvents_37::init() { findHero(_Hero); }

void SceneEvents_37::_customEvent_trigger_1() {
  for (Actor& a : liveActorsOfType(609))
    if (a.getY() == 85) glide(a, UP, 5, 50);
}

// Picked by x but moved in y, so these spikes still match afterwards, and each further run lifts
// them another 5.
void SceneEvents_37::_customEvent_trigger_2() {
  for (Actor& a : liveActorsOfType(609))
    if (a.getX() == 176 || a.getX() == 192) glide(a, UP, 5, 50);
}

void SceneEvents_37::_customEvent_trigger_3() {
  for (Actor& a : liveActorsOfType(609))
    if (a.getX() == 272 || a.getX() == 288) glide(a, UP, 5, 50);
}

void SceneEvents_37::_customEvent_trigger_4() {
  for (Actor& a : liveActorsOfType(609)) {
    // Once for every spike, chosen or not.
    playTrapSound(732);
    if (a.getX() == 352 || a.getX() == 368 || a.getX() == 384) glide(a, DOWN, 5, 50);
  }
}

// ---- scene 38 ----

void SceneEvents_38::init() {
  findHero(_Hero);
  for (Actor& s : liveActorsOfType(621)) {
    _Spring1 = s;
    stretch(s, 1.5, 1.0);
  }
  for (Actor& a : liveActorsOfType(600)) _Fake1 = a;
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_38::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  // Block and spring leave together at speed 5 and are both held at x 368. One that has reached
  // 371 is put back to 368 with speed 0; at exactly 368 the test no longer holds.
  if (_Fake1 && _Spring1) {
    if (_Fake1->getX() > 368) {
      _Fake1->setX(368);
      _Fake1->setXVelocity(0);
    }
    if (_Spring1->getX() > 368) {
      _Spring1->setX(368);
      _Spring1->setXVelocity(0);
    }
  }
  // This covers the copy made in trigger 2 as well, which runs left at -10 and ends at x 144.
  for (Actor& a : liveActorsOfType(600)) {
    if (a.getX() < 144) {
      a.setX(144);
      a.setXVelocity(0);
    }
  }
}

void SceneEvents_38::_customEvent_trigger_1() {
  _Fake1->setXVelocity(5);
  _Spring1->setXVelocity(5);
  playTrapSound();
}

void SceneEvents_38::_customEvent_trigger_2() {
  // The original stays where it is and merely stops being drawn, while a new block of the same
  // type starts from its position. _Fake1 keeps pointing to the original, and lastCreated has to
  // be read before anything else is created.
  create(600, _Fake1->getX(), _Fake1->getY(), FRONT_LAYER);
  lastCreated()->setXVelocity(-10);
  _Fake1->disableActorDrawing();
  playTrapSound();
}

// ---- scene 39 ----

void SceneEvents_39::init() { findHero(_Hero); }

void SceneEvents_39::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(600)) glide(a, RIGHT, 16, 100);
  for (Actor& s : liveActorsOfType(621))
    if (s.getX() == 144) glide(s, RIGHT, 16, 100);
}

void SceneEvents_39::_customEvent_trigger_2() {
  playTrapSound(732);
  for (Actor& p : liveActorsOfType(609))
    if (p.getX() == 256 || p.getX() == 272) glide(p, DOWN, 10, 100);
}

void SceneEvents_39::_customEvent_trigger_3() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(645)) glide(a, RIGHT, 16, 100);
  for (Actor& a : liveActorsOfType(647)) glide(a, UP, 32, 25);
  // Springs at x 304 are told apart by height: those at y 160 go right with the 645 blocks, those
  // at y 144 go up with the 647 blocks, by the same distances and timing.
  for (Actor& s : liveActorsOfType(621)) {
    if (s.getX() == 304 && s.getY() == 160) glide(s, RIGHT, 16, 100);
    if (s.getX() == 304 && s.getY() == 144) glide(s, UP, 32, 25);
  }
  for (Actor& p : liveActorsOfType(609))
    if (p.getX() == 362) glide(p, UP, 16, 100);
}

// ---- scene 40 ----

void SceneEvents_40::init() {
  findHero(_Hero);
  for (ActorTypeId type : ActorTypes{600, 645, 647, 649, 651, 653, 655}) {
    for (Actor& b : liveActorsOfType(type)) {
      stretch(b, 2.0, 1.0);
      b.setFriction(1.0);
    }
  }
}

void SceneEvents_40::_customEvent_trigger_1() {
  struct Fall {
    ActorTypeId type;
    double delay;
  };
  // The first number is the actor type, the second the delay. Type 600 drops after 600, and the
  // other types follow 300 apart until 651 at 1800.
  for (Fall row : {Fall{600, 600}, Fall{645, 900}, Fall{647, 1200}, Fall{649, 1500}, Fall{651, 1800}}) {
    for (Actor& b : liveActorsOfType(row.type)) {
      after(row.delay, [&b] {
        playTrapSound();
        b.setYVelocity(15);
      });
    }
  }
}

void SceneEvents_40::_customEvent_trigger_2() {
  for (Actor& b : liveActorsOfType(653)) {
    after(500, [&b] {
      playTrapSound();
      glide(b, UP, 32, 50);
    });
  }
}

void SceneEvents_40::_customEvent_trigger_3() {
  for (Actor& b : liveActorsOfType(655)) {
    playTrapSound();
    b.setYVelocity(18);
  }
}

// ---- scene 41 ----

namespace {

constexpr ActorTypeId FLOOR_TYPES_41[] = {600, 645, 647, 649, 651};

// A vanishing block: no width, and its shapes in the doodad group, so only the
// terrain still meets it. A returning block: a little wider, shapes in the actor group.
void setBlockGroup(Actor& b, double scaleX, GroupId groupId) {
  // The width changes in any physics mode, but the collision shapes are regrouped only for actors
  // in normal physics.
  b.growTo(scaleX, 1.0, 0.1, linear());
  if (b.physicsMode != Actor::NORMAL_PHYSICS) return;
  forEachFixture(b, [groupId](box2D::dynamics::B2Fixture& f) { f.groupID = group(groupId)->ID; });
}
void hideBlock(Actor& b) { setBlockGroup(b, 0.0, 2); }
void restoreBlock(Actor& b) { setBlockGroup(b, 1.1, 3); }

}  // namespace

void SceneEvents_41::init() {
  findHero(_Hero);
  for (ActorTypeId type : FLOOR_TYPES_41)
    for (Actor& b : liveActorsOfType(type)) b.setFriction(1.0);
}

void SceneEvents_41::_customEvent_trigger_1() {
  playTrapSound();
  for (ActorTypeId type : FLOOR_TYPES_41)
    for (Actor& b : liveActorsOfType(type)) hideBlock(b);
}

void SceneEvents_41::_customEvent_trigger_2() {
  for (Actor& b : liveActorsOfType(600)) {
    // Queued once for each 600 block, so without such a block the 615 actors are not recycled
    // here.
    after(2000, [] { recycleAll(615); });
    playTrapSound();
    restoreBlock(b);
  }
  // Expects the blocks to have been hidden by trigger 1. Type 600 is back at once, then 645, 647
  // and 649 follow at 1500, 3000 and 4500.
  auto restoreLater = [this](ActorTypeId type, double delay) {
    for (Actor& b : liveActorsOfType(type)) {
      after(delay, [&b] {
        playTrapSound();
        restoreBlock(b);
      });
    }
  };
  restoreLater(645, 1500);
  restoreLater(647, 3000);
  restoreLater(649, 4500);
  for (Actor& b : liveActorsOfType(651)) {
    after(7000, [this, &b] {
      playTrapSound();
      // A short flash before the real return: half width at 7000, gone again from 7100, restored
      // at 8000. The flash changes only the width, so the block keeps its hidden collision group
      // until restoreBlock runs.
      b.growTo(0.5, 1.0, 0.1, linear());
      after(100, [&b] { b.growTo(0.0, 1.0, 0.1, linear()); });
      after(1000, [&b] {
        playTrapSound();
        restoreBlock(b);
      });
    });
  }
}

void SceneEvents_41::_customEvent_trigger_3() { _Continue = true; }

void SceneEvents_41::_customEvent_trigger_4() {
  // The inner delays start after this one: type 600 vanishes at 500, 645 at 1000 and 647 at 1500.
  // Types 649 and 651 are left standing.
  after(500, [this] {
    for (Actor& b : liveActorsOfType(600)) {
      playTrapSound();
      hideBlock(b);
    }
    for (Actor& b : liveActorsOfType(645)) {
      after(500, [&b] {
        playTrapSound();
        hideBlock(b);
      });
    }
    for (Actor& b : liveActorsOfType(647)) {
      after(1000, [&b] {
        playTrapSound();
        hideBlock(b);
      });
    }
  });
}

// ---- scene 42 ----

void SceneEvents_42::init() {
  findHero(_Hero);
  for (Actor& s : liveActorsOfType(600)) {
    if (s.getX() == 96) {
      _Fake2 = s;
      stretch(s, 1.0, 8.0);
    }
  }
}

void SceneEvents_42::_customEvent_trigger_1() {
  playTrapSound();
  // These steps move whatever _Fake2 holds when they run.
  if (_Fake2) series(16, 100, [this] { nudge(*_Fake2, Axis::X, -1); });
  // The springs at x 96 make the same 16 steps left as the tall block that init found at that x,
  // so they stay together.
  for (Actor& s : liveActorsOfType(621))
    if (s.getX() == 96) glide(s, LEFT, 16, 100);
}

void SceneEvents_42::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& p : liveActorsOfType(609)) glide(p, DOWN, 5, 50);
  for (Actor& s : liveActorsOfType(621))
    if (s.getX() == 384) glide(s, UP, 16, 100);
}

// ---- scene 43 ----

void SceneEvents_43::init() { swapControlsAtStart(*this); }

void SceneEvents_43::_customEvent_trigger_1() {
  for (Actor& p : liveActorsOfType(609))
    if (p.getX() == 352) glide(p, RIGHT, 16, 100);
}

// ---- scene 44 ----

void SceneEvents_44::init() {
  for (Actor& h : liveActorsOfType(HERO)) {
    _Hero = h;
    arrowControls(*this);
    _JumpControl = "4";
    // Fields are read when the delayed step runs, so the hero receives what _Hero and _JumpControl
    // hold by then, not a copy from now.
    after(50, [this] {
      writeWalkControls(*this, _Hero);
      setMovementField(_Hero, "_JumpControl", _JumpControl.toDynamic());
    });
  }
  for (Actor& s : liveActorsOfType(609))
    if (s.getX() == 400) s.disableActorDrawing();
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_44::_customEvent_trigger_1() {
  for (Actor& s : liveActorsOfType(609)) s.enableActorDrawing();
}

namespace {

// A resting spike thrown straight up.
void throwSpike(Actor& q) {
  // Gravity has to come back on, because a resting spike has it switched off and would otherwise
  // not fall back to y 112.
  q.setIgnoreGravity(false);
  q.applyImpulseInDirection(-90, 35);
  playTrapSound(732);
}

}  // namespace

void SceneEvents_44::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  for (Actor& q : liveActorsOfType(609)) {
    // Only a spike resting at exactly y 112 can be thrown, so one in flight ignores the jump keys
    // of either control set.
    if (Script::isKeyPressed(P1_JUMP) && q.getY() == 112) throwSpike(q);
    if (Script::isKeyPressed(P0_JUMP) && q.getY() == 112) throwSpike(q);
    // Larger y is lower. A spike that has fallen to 115 is put back to 112 without gravity or
    // vertical speed, which makes it ready for the next throw.
    if (q.getY() > 112) {
      q.setIgnoreGravity(true);
      q.setY(112);
      q.setYVelocity(0);
    }
  }
}

// ---- scene 45 ----

void SceneEvents_45::init() {
  findHero(_Hero);
  for (Actor& s : liveActorsOfType(621)) {
    stretch(s, 1.5, 1.0);
    if (s.getX() == 192) _Spring1 = s;
    if (s.getX() == 240) _Spring2 = s;
    if (s.getX() == 288) _Spring3 = s;
    if (s.getX() == 336) _Spring4 = s;
  }
  for (Actor& a : liveActorsOfType(645)) _Fake1 = a;
  for (Actor& a : liveActorsOfType(647)) _Fake2 = a;
  for (Actor& a : liveActorsOfType(649)) _Fake3 = a;
  for (Actor& a : liveActorsOfType(651)) _Fake4 = a;
}

// Floors and springs move by the same amount, so the springs keep their place on the floors. Run
// once each in order, the four triggers put them at 16, 0, 16 and 32 to the right of the start.
void SceneEvents_45::shift(Step direction) {
  playTrapSound();
  for (Actor& a : liveActorsOfType(600)) glide(a, direction, 16, 100);
  for (Actor& a : liveActorsOfType(621)) glide(a, direction, 16, 100);
}

void SceneEvents_45::_customEvent_trigger_1() { shift(RIGHT); }
void SceneEvents_45::_customEvent_trigger_2() { shift(LEFT); }
void SceneEvents_45::_customEvent_trigger_3() { shift(RIGHT); }
void SceneEvents_45::_customEvent_trigger_4() { shift(RIGHT); }

void SceneEvents_45::_customEvent_trigger_keys_1() { create(883, 144, 128, FRONT_LAYER); }

void SceneEvents_45::_customEvent_trigger_keys_2() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(877)) glide(a, RIGHT, 16, 100);
  after(500, [] { revealKeys(); });
}

// ---- scene 46 ----

void SceneEvents_46::init() {
  findHero(_Hero);
  for (ActorTypeId type : ActorTypes{600, 645, 647, 649, 651, 653}) {
    for (Actor& s : liveActorsOfType(type)) {
      stretch(s, 3.0, 1.0);
      s.setFriction(1.0);
    }
  }
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_46::_customEvent_trigger_1() {
  for (Actor& a : liveActorsOfType(600)) {
    // The hero is checked when the delay ends, not when the trigger fires. Without a hero the
    // block stays up, though the sound still plays.
    after(6500, [this, &a] {
      if (isPresent(_Hero)) a.setYVelocity(15);
      playTrapSound();
    });
  }
  // The blocks enter one after another, 1250 apart and from alternating sides: 645 at 0, 647 at
  // 1250, 649 at 2500, 651 at 3750 and 653 at 5000. At 6500 they drop together with the 600 block.
  for (Actor& a : liveActorsOfType(645)) {
    a.setXVelocity(-7);
    playTrapSound();
  }
  for (Actor& b : liveActorsOfType(647)) {
    after(1250, [&b] {
      b.setXVelocity(7);
      playTrapSound();
    });
  }
  for (Actor& b : liveActorsOfType(649)) {
    after(2500, [&b] {
      b.setXVelocity(-7);
      playTrapSound();
    });
  }
  for (Actor& b : liveActorsOfType(651)) {
    after(3750, [&b] {
      // A 651 block that is no longer at y 128 by this time is left out, sound included.
      if (b.getY() != 128) return;
      b.setXVelocity(7);
      playTrapSound();
    });
  }
  for (Actor& b : liveActorsOfType(653)) {
    after(5000, [&b] {
      b.setXVelocity(-7);
      playTrapSound();
    });
  }
  after(6500, [this] {
    if (!isPresent(_Hero)) return;
    playTrapSound();
    for (ActorTypeId type : ActorTypes{645, 647, 649, 651, 653})
      for (Actor& b : liveActorsOfType(type)) b.setYVelocity(15);
  });
}

void SceneEvents_46::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  // Each block stops at x 256 coming from its side, while it still has its own speed.
  struct Stop {
    ActorTypeId type;
    double speed;
  };
  // These speeds repeat those of trigger 1 and must change with them, because a block with a
  // different speed is not stopped. Type 645 at x 253 with speed -7 is put back to 256 with speed
  // 0, and from then on the speed test skips it.
  for (Stop row : {Stop{645, -7}, Stop{647, 7}, Stop{649, -7}, Stop{651, 7}, Stop{653, -7}}) {
    for (Actor& q : liveActorsOfType(row.type)) {
      const bool arrived = row.speed < 0 ? q.getX() <= 256 : q.getX() >= 256;
      if (arrived && q.getXVelocity() == row.speed) {
        q.setXVelocity(0);
        q.setX(256);
      }
    }
  }
}

// ---- scene 47 ----

void SceneEvents_47::init() {
  findHero(_Hero);
  for (Actor& a : liveActorsOfType(600)) {
    _Fake1 = a;
    stretch(a, 5.0, 7.0);
  }
  for (Actor& a : liveActorsOfType(645)) {
    _Fake2 = a;
    stretch(a, 2.0, 1.0);
  }
  stretchAll(647, 2.0, 1.0);
}

void SceneEvents_47::_customEvent_trigger_1() {
  playTrapSound();
  // The glides take _Fake1 / _Fake2 from the field when each step runs.
  series(16, 100, [this] { nudge(*_Fake2, Axis::Y, -1); });
  // The timeline for _Fake2 is 16 up at once, 32 right from 750, then a steady speed of 6 from
  // 1750, when _Fake1 also starts its 80 steps left.
  after(750, [this] {
    playTrapSound();
    series(32, 100, [this] { nudge(*_Fake2, Axis::X, 1); });
  });
  after(1750, [this] {
    playTrapSound();
    // The hero must be alive at 1750 for this move, whereas the speed of _Fake2 below depends on
    // the hero being alive when the trigger fires.
    if (_Hero->isAlive()) series(80, 100, [this] { nudge(*_Fake1, Axis::X, -1); });
  });
  // Only isAlive, as the level has it: an empty _Hero is an error here.
  if (_Hero->isAlive()) {
    after(1750, [this] {
      playTrapSound();
      _Fake2->setXVelocity(6.0);
    });
  }
}

void SceneEvents_47::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& w : liveActorsOfType(647)) glide(w, LEFT, 32, 75);
}

// ---- scene 48 ----

void SceneEvents_48::init() {
  for (Actor& h : liveActorsOfType(HERO)) {
    _Hero = h;
    // Until this delay has passed the hero keeps the jump values it started with; then both fields
    // are set to 100.
    after(100, [&h] {
      setMovementField(h, "_JumpingForce", 100.0);
      setMovementField(h, "_MaxJumpSpeed", 100.0);
    });
  }
}

void registerLevels37to48(runtime::Registry& registry) {
  registry.addAll<SceneEvents_37, SceneEvents_38, SceneEvents_39, SceneEvents_40, SceneEvents_41, SceneEvents_42,
                  SceneEvents_43, SceneEvents_44, SceneEvents_45, SceneEvents_46, SceneEvents_47, SceneEvents_48>();
}

}  // namespace scripts
