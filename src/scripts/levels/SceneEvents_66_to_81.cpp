/*
 * Gives levels 66 to 81 their behaviour. A scene's init looks up actors by type, often by exact
 * position too, hides or stretches them, and in some scenes subscribes a handler to the engine's
 * update event. The trigger handlers then run the scene: they move, resize or create actors, and
 * use delayed steps to put several moves in order. Actor references and flags kept in the script's
 * fields link init, triggers and update, so init has to have filled a reference before a handler
 * dereferences it. The flyer scenes also write to fields of the hero's own script, and the last
 * function hands the scene classes to the registry.
 */
#include "scripts/levels/SceneEvents_66_to_81.h"

#include "runtime/Registry.h"
#include "scripts/levels/LevelScripts.h"
#include "scripts/levels/kit/StretchAll.h"
#include "zorbyne/behavior/ScriptHost.h"

namespace scripts {

// ---- scene 66 ----

void SceneEvents_66::init() { findHero(_Hero); }

void SceneEvents_66::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& door : liveActorsOfType(EXIT_DOOR)) glide(door, RIGHT, 144, 7.5);
}

void SceneEvents_66::_customEvent_trigger_2() {
  playTrapSound(732);
  // The comparison is exact and made when the trigger fires, so spikes of this type at another x
  // stay down.
  for (Actor& a : liveActorsOfType(609))
    if (a.getX() == 256) glide(a, UP, 16, 100);
}

// ---- scene 67 ----

namespace {
// The exit and what slides and drops with it.
constexpr ActorTypeId EXIT_TYPES_67[] = {EXIT_DOOR, 600, 645, 621};
}  // namespace

void SceneEvents_67::init() {
  findHero(_Hero);
  for (Actor& door : liveActorsOfType(EXIT_DOOR)) door.moveToTop();
  // Nothing in this scene turns drawing back on, so these blocks and the springs below stay
  // invisible while the triggers still move them.
  for (Actor& a : liveActorsOfType(600)) a.disableActorDrawing();
  for (Actor& spring : liveActorsOfType(621)) {
    spring.disableActorDrawing();
    stretch(spring, 2, 1);
  }
}

void SceneEvents_67::_customEvent_trigger_1() {
  after(250, [] {
    playTrapSound();
    for (ActorTypeId type : EXIT_TYPES_67)
      for (Actor& a : liveActorsOfType(type)) a.setXVelocity(5);
  });
}

void SceneEvents_67::_customEvent_trigger_2() {
  playTrapSound();
  for (ActorTypeId type : EXIT_TYPES_67)
    for (Actor& a : liveActorsOfType(type)) {
      // The sideways speed is cleared first so that the group falls straight down instead of on a
      // slant.
      a.setXVelocity(0);
      a.setYVelocity(20);
    }
  // The old door is still a live EXIT_DOOR at this point, so the loop sees both. The x test picks
  // the new one, which rises from y 176 to 160.
  after(100, [] {
    create(EXIT_DOOR, 448, 176, 2);
    for (Actor& door : liveActorsOfType(EXIT_DOOR))
      if (door.getX() == 448) glide(door, UP, 16, 100);
  });
}

// ---- scene 68 ----

void SceneEvents_68::init() {
  findHero(_Hero);
  // Both actors are caught here while they still stand at x 96, because slide() moves them away
  // and a later search by position would miss them. If several match, the last one is kept.
  // slide() dereferences both fields without a test, so the scene has to hold a 619 and a 602 at x
  // 96.
  for (Actor& a : liveActorsOfType(619))
    if (a.getX() == 96) _Warp = a;
  for (Actor& a : liveActorsOfType(602))
    if (a.getX() == 96) _Trigger1 = a;
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_68::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  trackArrowKeys(_ArrowKeys);
}

void SceneEvents_68::_customEvent_warp() { heroWarp(*this); }

// Both actors take the same step, so the distance between them is kept. With 800 steps a second,
// slide(160, 1) carries them 160 px right in 200 ms, and slide(64, -1) takes 64 px back in 80 ms.
// The steps are relative, so two slides running at once add up.
void SceneEvents_68::slide(std::int32_t count, double by) {
  series(count, 800, [this, by] {
    nudge(*_Warp, Axis::X, by);
    nudge(*_Trigger1, Axis::X, by);
  });
}

// The x is compared exactly, and the hazard held in _Warp is a 619 as well. If triggers 2, 3 and 4
// fire once each in that order, with the slides finished, _Warp goes from 96 to 256 to 192, and
// trigger 4's sendAway(192) takes it too.
void SceneEvents_68::sendAway(double x) {
  for (Actor& a : liveActorsOfType(619))
    if (a.getX() == x) a.setX(1000);
}

void SceneEvents_68::_customEvent_trigger_1() { warpTo(*this, 64, 176); }

void SceneEvents_68::_customEvent_trigger_2() {
  warpTo(*this, 224, 16);
  slide(160, 1);
  // The search runs once, at this moment, so the sliding hazard is not caught when it passes x 128
  // later.
  sendAway(128);
  for (Actor& a : liveActorsOfType(604)) a.setX(1000);
}

void SceneEvents_68::_customEvent_trigger_3() { slide(64, -1); }

void SceneEvents_68::_customEvent_trigger_4() {
  warpTo(*this, 384, 16);
  sendAway(192);
}

void SceneEvents_68::_customEvent_trigger_5() {
  warpTo(*this, 224, 16);
  slide(160, 1);
  sendAway(256);
}

void SceneEvents_68::_customEvent_trigger_6() { slide(64, 1); }

void SceneEvents_68::_customEvent_trigger_7() {
  warpTo(*this, 416, 80);
  // The longest slide of the scene: 1000 px to the left, which takes 1.25 s.
  slide(1000, -1);
  sendAway(352);
}

void SceneEvents_68::_customEvent_trigger_8() {
  warpTo(*this, 448, 16);
  sendAway(416);
}

// ---- scene 69 ----

void SceneEvents_69::init() {
  for (Actor& h : liveActorsOfType(HERO)) {
    _Hero = h;
    h.disableActorDrawing();
  }
  after(50, [] {
    for (Actor& door : liveActorsOfType(EXIT_DOOR)) door.setAnimation("Hero_Dummy");
  });
  stretchAll(600, 1, 7);
  stretchAll(645, 3, 7);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
  addListenerWithKey2(engineEvents().whenCollidedEvents, HERO, EXIT_DOOR, handler("_event_HeroHitsDoor"));
}

// Copies the hero's position to the pieces on every update, so they move as the player does. The
// presence test comes before the dereference; once the hero is gone, the pieces are hidden
// instead.
void SceneEvents_69::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  for (Actor& piece : liveActorsOfType(682)) {
    if (isPresent(_Hero)) {
      piece.setX(_Hero->getX());
      piece.setY(_Hero->getY());
    } else {
      piece.disableActorDrawing();
    }
  }
  // Hiding is repeated on each update, so an entrance piece or hero that is created after init is
  // hidden as well.
  for (Actor& a : liveActorsOfType(ENTRANCE_PIECE)) a.disableActorDrawing();
  for (Actor& a : liveActorsOfType(HERO)) a.disableActorDrawing();
}

// Ends the disguise. The update handler goes on placing the pieces but does not turn their drawing
// back on, so they stay hidden after the touch.
void SceneEvents_69::_event_HeroHitsDoor(Ref<Collision>) {
  if (!behaviorEnabled()) return;
  for (Actor& piece : liveActorsOfType(682)) piece.disableActorDrawing();
  for (Actor& door : liveActorsOfType(EXIT_DOOR)) door.setAnimation("Default");
}

// The blocks 600 jolt 8 px to the right and return to their starting x, as the second glide has
// the same length. The move of the blocks 645 starts 750 ms after the trigger, apart from that
// jolt.
void SceneEvents_69::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(600)) {
    glide(a, RIGHT, 8, 100);
    after(200, [&a] { glide(a, LEFT, 8, 100); });
  }
  after(750, [] {
    for (Actor& b : liveActorsOfType(645)) glide(b, RIGHT, 48, 200);
  });
}

// ---- scene 70 ----

void SceneEvents_70::init() {
  findHero(_Hero);
  // Every saw is set moving, but the field keeps the last one found, and the patrol below steers
  // that one alone. The update handler dereferences it without a test, so the scene needs at least
  // one saw.
  for (Actor& saw : liveActorsOfType(SAW)) {
    _Saw1 = saw;
    saw.setXVelocity(7);
  }
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

// The speed is written just at the two ends of the patrol; in between the saw keeps the speed it
// has, so no direction needs to be stored. Once trigger 1 has set the flag, the handler does
// nothing more, and the triggers 602 stay where the saw left them.
void SceneEvents_70::_event_Updating(double) {
  if (!behaviorEnabled() || _Trigger1) return;
  if (_Saw1->getX() <= 176) _Saw1->setXVelocity(7);
  if (_Saw1->getX() >= 352) _Saw1->setXVelocity(-7);
  for (Actor& t : liveActorsOfType(602)) t.setX(_Saw1->getX());
}

void SceneEvents_70::_customEvent_trigger_1() {
  // The flag has to be set along with the stop. Without it, a saw halted at x 352 or beyond would
  // get speed -7 again on the next update, and the later shot to the right would be turned back
  // too.
  _Trigger1 = true;
  _Saw1->setXVelocity(0);
  // The inner delays count from the outer one: the saw swells from 500 to 800 ms, then snaps back
  // to normal size, and changes its animation at 810 ms. It is shot off at 1000 ms.
  after(500, [this] {
    _Saw1->growTo(2, 2, 0.3, linear());
    after(300, [this] { _Saw1->growTo(1, 1, 0.01, linear()); });
    after(310, [this] { _Saw1->setAnimation("B"); });
  });
  after(1000, [this] {
    playSawSound();
    _Saw1->setXVelocity(15);
  });
}

// ---- scene 71 ----

void SceneEvents_71::init() {
  findHero(_Hero);
  // _Saw1 is filled 100 ms after the scene starts, and both triggers dereference it, so they must
  // not fire before that.
  after(100, [this] {
    for (Actor& saw : liveActorsOfType(SAW)) {
      _Saw1 = saw;
      saw.setAnimation("B");
      saw.growTo(1.8, 1.8, 1, linear());
    }
  });
}

void SceneEvents_71::_customEvent_trigger_1() {
  _Saw1->growTo(4, 4, 0.25, linear());
  playSawSound();
  // The delay equals the 0.25 s of growth, so the saw reaches size 4 and at once shrinks back to
  // the 1.8 set in init, which it reaches 500 ms after the trigger.
  after(250, [this] { _Saw1->growTo(1.8, 1.8, 0.25, linear()); });
}

// The saw is down to half size after 500 ms and waits there. It flares from 2250 to 2500 ms and
// rolls left from 3000 ms, still at size 4.
void SceneEvents_71::_customEvent_trigger_2() {
  _Saw1->growTo(0.5, 0.5, 0.5, linear());
  after(2250, [this] {
    _Saw1->growTo(4, 4, 0.25, linear());
    playSawSound();
  });
  after(3000, [this] { _Saw1->setXVelocity(-5); });
}

// ---- scene 72 ----

void SceneEvents_72::init() {
  findHero(_Hero);
  for (Actor& saw : liveActorsOfType(SAW)) {
    _Saw1 = saw;
    saw.setXVelocity(7);
  }
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

// The patrol and the carrying of the triggers 602 end with trigger 1, while the lines after that
// block go on for the whole scene. They keep the triggers 604 on the saw and end its two runs: the
// run right is cut off at x 400 and the saw put back at 351, the run left stops at 144 or less.
void SceneEvents_72::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  if (!_Trigger1) {
    if (_Saw1->getX() <= 192) _Saw1->setXVelocity(7);
    if (_Saw1->getX() >= 240) _Saw1->setXVelocity(-7);
    for (Actor& t : liveActorsOfType(602)) t.setX(_Saw1->getX() + 24);
  }
  for (Actor& t : liveActorsOfType(604)) t.setX(_Saw1->getX());
  if (_Saw1->getX() <= 144) _Saw1->setXVelocity(0);
  if (_Saw1->getX() >= 400) {
    _Saw1->setX(351);
    _Saw1->setXVelocity(0);
  }
}

void SceneEvents_72::_customEvent_trigger_1() {
  // Without this flag the patrol would set the speed to -7 as soon as the saw passed x 240, and
  // the run to the right would not get through.
  _Trigger1 = true;
  _Saw1->setXVelocity(0);
  after(500, [this] { create(604, _Saw1->getX(), _Saw1->getY() - 16, FRONT_LAYER); });
  after(1000, [this] {
    playSawSound();
    _Saw1->setXVelocity(20);
  });
}

void SceneEvents_72::_customEvent_trigger_2() {
  _Trigger2 = true;
  _Saw1->growTo(0.5, 0.5, 0.01, linear());
  after(10, [this] {
    _Saw1->setAnimation("B");
    _Saw1->growTo(2.8, 2.8, 1.5, linear());
  });
  after(250, [this] { _Saw1->setXVelocity(0); });
  after(2000, [this] {
    playSawSound();
    _Saw1->setXVelocity(-15);
  });
  // The saw shrinks until 3500 ms, then sinks 16 px in 160 ms. At 4000 ms it is moved to x 384,
  // which lies between the limits 144 and 400, so the update handler leaves it there. The new 615
  // is placed 32 px to its left and 16 px above it, which is the height the saw had before it
  // sank.
  after(3000, [this] {
    _Saw1->growTo(0.5, 0.5, 0.5, linear());
    after(500, [this] { series(16, 100, [this] { nudge(*_Saw1, Axis::Y, 1); }); });
    after(1000, [this] {
      _Saw1->setX(384);
      create(615, _Saw1->getX() - 32, _Saw1->getY() - 16, FRONT_LAYER);
    });
  });
}

void SceneEvents_72::_customEvent_trigger_3() {
  // Sixteen steps of -1 undo the sixteen steps down from trigger 2, so the saw is back at its old
  // height.
  series(16, 100, [this] { nudge(*_Saw1, Axis::Y, -1); });
  playSawSound();
}

// ---- scene 73 ----

void SceneEvents_73::init() {
  findHero(_Hero);
  for (Actor& saw : liveActorsOfType(SAW)) {
    // The two saws are known by their starting x. The triggers move them by relative steps, so
    // their later positions depend on these two numbers.
    if (saw.getX() == 136) _Saw1 = saw;
    if (saw.getX() == 104) _Saw2 = saw;
    stretch(saw, 1.5, 1.5);
  }
}

void SceneEvents_73::_customEvent_trigger_1() {
  playSawSound();
  // The saws cross in about 107 ms: the first goes from 136 to 104, the second from 104 to 136.
  // Both are in place well before the drops at 1000 and 1500 ms. Whether the hero is alive is
  // checked once, as each drop begins; a death after that does not stop it.
  series(32, 300, [this] { nudge(*_Saw1, Axis::X, -1); });
  series(32, 300, [this] { nudge(*_Saw2, Axis::X, 1); });
  after(1000, [this] {
    playSawSound();
    if (_Hero->isAlive()) series(128, 300, [this] { nudge(*_Saw1, Axis::Y, 1); });
  });
  after(1500, [this] {
    playSawSound();
    if (_Hero->isAlive()) series(64, 200, [this] { nudge(*_Saw2, Axis::Y, 1); });
  });
}

void SceneEvents_73::_customEvent_trigger_2() {
  playSawSound();
  // After trigger 1 the saw stands at 104, so 192 steps bring it to 296. They take 960 ms, which
  // leaves it at rest before the climb starts at 1750 ms.
  series(192, 200, [this] { nudge(*_Saw1, Axis::X, 1); });
  after(1750, [this] {
    playSawSound();
    series(112, 50, [this] { nudge(*_Saw1, Axis::Y, -1); });
  });
}

void SceneEvents_73::_customEvent_trigger_3() {
  playSawSound(732);
  series(8, 50, [this] { nudge(*_Saw1, Axis::X, 1); });
  // The steps right take 160 ms, so they are over before the steps back begin, and the jerk ends
  // at the x where it started.
  after(250, [this] { series(8, 50, [this] { nudge(*_Saw1, Axis::X, -1); }); });
}

void SceneEvents_73::_customEvent_trigger_4() {
  playSawSound(732);
  series(16, 300, [this] { nudge(*_Saw1, Axis::X, 1); });
  after(500, [] {
    playSawSound();
    for (Actor& saw : liveActorsOfType(SAW)) {
      // This saw is held in no field, so it is found by its exact x. The held saw is not picked by
      // mistake: after triggers 1, 2 and 4 it stands at 312.
      if (saw.getX() != 360) continue;
      stretch(saw, 1, 1);
      glide(saw, UP, 16, 50);
    }
  });
}

// ---- scene 74 ----

void SceneEvents_74::init() {
  findHero(_Hero);
  // The starting height decides which field a saw goes to. A saw at another height is neither kept
  // nor stretched.
  for (Actor& saw : liveActorsOfType(SAW)) {
    if (saw.getY() == 64) {
      _Saw1 = saw;
      stretch(saw, 2, 2);
    }
    if (saw.getY() == 96) {
      _Saw2 = saw;
      stretch(saw, 2, 2);
    }
    if (saw.getY() == 192) {
      _Saw3 = saw;
      stretch(saw, 2, 2);
    }
  }
  for (ActorTypeId type : ActorTypes{600, 647, 649})
    for (Actor& a : liveActorsOfType(type)) {
      a.disableActorDrawing();
      stretch(a, 2, 2);
    }
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_74::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  // The saw is put back to 384, just below the limit of 385, so the stop is made once per arrival
  // and not again on each update while the 250 ms wait runs. The blocks 600 below follow the same
  // rule, each with its own timer.
  if (_Saw1->getX() >= 385) {
    _Saw1->setX(384);
    _Saw1->setXVelocity(0);
    after(250, [this] { _Saw1->setXVelocity(-5); });
  }
  for (Actor& a : liveActorsOfType(600)) {
    if (a.getX() < 385) continue;
    a.setX(384);
    a.setXVelocity(0);
    after(250, [&a] { a.setXVelocity(-5); });
  }
}

void SceneEvents_74::_customEvent_trigger_1() {
  // The hidden blocks get the same speed as the saw, so they travel along with it, and the update
  // handler turns both back in the same way.
  for (Actor& a : liveActorsOfType(600)) a.setXVelocity(7);
  _Saw1->setXVelocity(7);
  playSawSound();
}

void SceneEvents_74::_customEvent_trigger_2() {
  _Saw2->setXVelocity(-7);
  playSawSound();
}

void SceneEvents_74::_customEvent_trigger_3() {
  // The update handler has no limit for these blocks or for the third saw, so they keep rolling
  // right.
  for (Actor& a : liveActorsOfType(647)) a.setXVelocity(7);
  _Saw3->setXVelocity(7);
  _Trigger3 = true;
  playSawSound();
}

// ---- scene 75 ----

void SceneEvents_75::init() {
  // The flyer scenes 75 and 78 to 81 share this start: the hero is looked up as a FLYER instead of
  // the default, and gravity is changed 10 ms in.
  findHero(_Hero, FLYER);
  stretchAll(600, 3, 1);
  changeGravityAfter(10, 0, 120);
}

void SceneEvents_75::_customEvent_trigger_1() {
  // The door and the blocks get the same distance and speed, so they rise together and keep their
  // spacing.
  for (Actor& door : liveActorsOfType(EXIT_DOOR)) glide(door, UP, 48, 100);
  playTrapSound();
  for (Actor& a : liveActorsOfType(600)) glide(a, UP, 48, 100);
}

// ---- scene 76 ----

void SceneEvents_76::init() {
  findHero(_Hero);
  stretchAll(600, 3, 1);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_76::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  capRise(_Hero);
}

void SceneEvents_76::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(600)) a.setYVelocity(14);
}

void SceneEvents_76::_customEvent_trigger_2() {
  after(250, [] {
    playTrapSound();
    for (Actor& a : liveActorsOfType(645)) glide(a, LEFT, 48, 100);
  });
}

void SceneEvents_76::_customEvent_trigger_keys_1() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(877)) glide(a, DOWN, 16, 150);
  after(300, [] { revealKeys(); });
}

// ---- scene 77 ----

void SceneEvents_77::init() {
  findHero(_Hero);
  stretchAll(600, 25, 1);
  stretchAll(645, 3, 1);
  stretchAll(647, 3, 1);
  stretchAll(649, 2, 7);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_77::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  capRise(_Hero);
}

void SceneEvents_77::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(600)) a.setXVelocity(5);
}

void SceneEvents_77::_customEvent_trigger_2() {
  playTrapSound();
  // Takes back the triple width given in init, from 3 to 1 in a quarter of a second.
  for (Actor& a : liveActorsOfType(645)) a.growTo(1, 1, 0.25, linear());
}

void SceneEvents_77::_customEvent_trigger_3() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(647)) glide(a, LEFT, 16, 100);
}

void SceneEvents_77::_customEvent_trigger_4() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(649)) glide(a, LEFT, 32, 100);
}

// ---- scene 78 ----

void SceneEvents_78::init() {
  findHero(_Hero, FLYER);
  stretchAll(645, 1, 4);
  changeGravityAfter(10, 0, 120);
}

void SceneEvents_78::_customEvent_trigger_1() { setFlyerField(_Hero, "_Direction", "Left"); }

void SceneEvents_78::_customEvent_trigger_2() {
  setFlyerField(_Hero, "_Direction", "Right");
  playTrapSound();
  for (Actor& a : liveActorsOfType(645)) glide(a, UP, 120, 100);
  create(615, 352, 112, FRONT_LAYER).growTo(1, 9, 0.01, linear());
  // This switch has to be the last actor created before the series starts. lastCreated() is asked
  // again at each step, so an actor created during those 160 ms would take over the remaining
  // steps. The switch creeps from x 384 to 368.
  create(661, 384, 160, FRONT_LAYER).setAngle(-QUARTER_TURN);
  series(16, 100, [] { nudge(*lastCreated(), Axis::X, -1); });
}

void SceneEvents_78::_customEvent_trigger_3() {
  playTrapSound();
  auto rollAway = [this](Actor& a) {
    a.setXVelocity(7);
    after(3000, [&a] { park(a); });
  };
  for (Actor& a : liveActorsOfType(647)) rollAway(a);
  // The height picks out the switch that trigger 2 created at y 160. The new one made below at y
  // 64 does not match and stays.
  for (Actor& a : liveActorsOfType(661))
    if (a.getY() == 160) rollAway(a);
  create(661, 368, 64, FRONT_LAYER).setAngle(-QUARTER_TURN);
  create(617, 368, 64, FRONT_LAYER);
}

void SceneEvents_78::_customEvent_trigger_4() { setFlyerField(_Hero, "_Direction", "Left"); }

// ---- scene 79 ----

void SceneEvents_79::init() {
  findHero(_Hero, FLYER);
  stretchAll(600, 3, 1);
  stretchAll(645, 35, 11);
  changeGravityAfter(10, 0, 120);
  // The hero's own script does not exist yet while the scene scripts start: the lookup
  // warns and nothing is written (trigger 1 turns the hero left in any case).
  if (Script* flyer = behaviorScript(_Hero, FLYER_SCRIPT)) flyer->setFieldByName("_Direction", "Left");
}

void SceneEvents_79::_customEvent_trigger_1() {
  setFlyerField(_Hero, "_Direction", "Left");
  after(1000, [] {
    // Narrows the blocks from the triple width of init to normal size over one second.
    for (Actor& a : liveActorsOfType(600)) a.growTo(1, 1, 1, linear());
  });
}

namespace {

// Towards the line y 120 at 0.6; an actor on the line keeps its speed.
void driftToLine(Actor& a) {
  if (a.getY() < 120) a.setYVelocity(0.6);
  if (a.getY() > 120) a.setYVelocity(-0.6);
}

}  // namespace

void SceneEvents_79::_customEvent_trigger_2() {
  setFlyerField(_Hero, "_Direction", "Right");
  after(1000, [this] {
    setFlyerField(_Hero, "_MaximumRunningSpeed", 6);
    setFlyerField(_Hero, "_JumpingForce", 20);
    playTrapSound();
    // The direction is chosen once, here. Nothing stops an actor when it reaches y 120; it drifts
    // on until the speeds are cleared at 13000 ms, 12 seconds later.
    for (Actor& a : liveActorsOfType(609)) driftToLine(a);
    for (Actor& a : liveActorsOfType(645)) driftToLine(a);
  });
  // The hero weakens second by second: top speed and jump.
  const struct { double ms, speed, jump; } weaker[] = {{2000, 5, 18}, {3000, 4, 16}, {4000, 3, 14}, {5000, 2, 12}};
  // Each timer copies its own row, because the table is local and gone by the time the timers
  // fire. Speed and jump fall from 6 and 20 at one second to 2 and 12 at five seconds, and are not
  // raised again in this scene.
  for (const auto& w : weaker)
    after(w.ms, [this, w] {
      setFlyerField(_Hero, "_MaximumRunningSpeed", w.speed);
      setFlyerField(_Hero, "_JumpingForce", w.jump);
    });
  after(7000, [] {
    playTrapSound();
    for (Actor& a : liveActorsOfType(EXIT_DOOR)) glide(a, RIGHT, 16, 10);
    for (Actor& a : liveActorsOfType(600)) glide(a, RIGHT, 16, 10);
  });
  after(13000, [] {
    for (Actor& a : liveActorsOfType(609)) a.setYVelocity(0);
    for (Actor& a : liveActorsOfType(645)) a.setYVelocity(0);
  });
}

// ---- scene 80 ----

void SceneEvents_80::init() {
  findHero(_Hero, FLYER);
  for (Actor& a : liveActorsOfType(661)) a.disableActorDrawing();
  changeGravityAfter(10, 0, 120);
}

void SceneEvents_80::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& door : liveActorsOfType(EXIT_DOOR)) {
    glide(door, RIGHT, 96, 100);
    // The door is set to x 32 wherever its first run has taken it, and then slides in to x 64.
    after(1100, [&door] {
      door.setX(32);
      glide(door, RIGHT, 32, 100);
    });
  }
  for (Actor& a : liveActorsOfType(661)) a.enableActorDrawing();
}

void SceneEvents_80::_customEvent_trigger_2() {
  setFlyerField(_Hero, "_Direction", "Left");
  playTrapSound(732);
  for (Actor& a : liveActorsOfType(609)) glide(a, RIGHT, 15, 100);
}

// ---- scene 81 ----

namespace {

// A switch (661) turned by `angle`.
void turnedSwitch(double x, double y, double angle) { create(661, x, y, FRONT_LAYER).setAngle(angle); }

// A trigger actor on the back layer, stretched `tall` times when given.
void backTrigger(ActorTypeId type, double x, double y, double tall = 0) {
  Actor& t = create(type, x, y, 2);
  if (tall > 0) stretch(t, 1, tall);
}

}  // namespace

void SceneEvents_81::init() {
  stretchAll(653, 1, 3);
  changeGravityAfter(10, 0, 120);
  findHero(_Hero, FLYER);
}

void SceneEvents_81::_customEvent_trigger_1() {
  playTrapSound(732);
  setFlyerField(_Hero, "_Direction", "Left");
  setFlyerField(_Hero, "_MaximumRunningSpeed", 9);
  turnedSwitch(64, 144, QUARTER_TURN);
  backTrigger(604, 112, 144, 7);
  backTrigger(615, 56, 144);
}

void SceneEvents_81::_customEvent_trigger_2() {
  playTrapSound();
  moveAll(645, UP, 16, 50);
  // The last number matches the y at which trigger 1 created its switch, so switches made at other
  // heights are left alone. Triggers 4 and 7 do the same with 64 and 48, so a changed height in
  // turnedSwitch() has to be changed here too.
  moveAll(661, UP, 16, 50, 144);
  moveAll(615, UP, 16, 50);
}

void SceneEvents_81::_customEvent_trigger_3() {
  playTrapSound(732);
  setFlyerField(_Hero, "_Direction", "Right");
  turnedSwitch(448, 64, -QUARTER_TURN);
  backTrigger(617, 368, 96, 9);
  backTrigger(665, 456, 112);
}

void SceneEvents_81::_customEvent_trigger_4() {
  playTrapSound();
  // Trigger 3's switch comes down from y 64 to 112, the height at which that trigger also placed
  // the actor 665.
  moveAll(661, DOWN, 48, 100, 64);
  moveAll(651, UP, 16, 50);
}

void SceneEvents_81::_customEvent_trigger_5() {
  playTrapSound(732);
  setFlyerField(_Hero, "_Direction", "Left");
  turnedSwitch(64, 96, QUARTER_TURN);
  backTrigger(667, 56, 96);
}

void SceneEvents_81::_customEvent_trigger_6() {
  playTrapSound(732);
  setFlyerField(_Hero, "_Direction", "Right");
  turnedSwitch(448, 48, -QUARTER_TURN);
  backTrigger(673, 302, 112, 13);
}

void SceneEvents_81::_customEvent_trigger_7() {
  playTrapSound();
  // Moves trigger 6's switch from x 448 to 576. The switch created below at y 16 takes no part in
  // this.
  moveAll(661, RIGHT, 128, 50, 48);
  moveAll(651, RIGHT, 128, 50);
  turnedSwitch(382, 16, HALF_TURN);
  create(675, 382, 16, FRONT_LAYER);
}

void SceneEvents_81::_customEvent_trigger_8() {
  setFlyerField(_Hero, "_Direction", "Left");
  playTrapSound();
  moveAll(653, UP, 64, 50);
}

// The classes are passed as types, so no scene object is built here. A scene class added to this
// group has to be added to this list as well.
void registerLevels66to81(runtime::Registry& registry) {
  registry.addAll<SceneEvents_66, SceneEvents_67, SceneEvents_68, SceneEvents_69, SceneEvents_70, SceneEvents_71,
                  SceneEvents_72, SceneEvents_73, SceneEvents_74, SceneEvents_75, SceneEvents_76, SceneEvents_77,
                  SceneEvents_78, SceneEvents_79, SceneEvents_80, SceneEvents_81>();
}

}  // namespace scripts
