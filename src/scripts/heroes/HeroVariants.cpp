/*
 * Runs the heroes that die in a burst of debris and finish at the exit door. The shared base turns
 * updates into a virtual step and contacts into a death or a level end, and one death routine
 * makes the pieces, reports `game_over` and recycles the hero. The gravity hero and the flapping
 * hero put their own step in place of the default one and register all their listeners themselves.
 * The flapping hero passes through two gates first: a 500 ms entrance, then the player's first
 * input. Edge tests come last in a step because they may recycle the hero.
 */
#include "scripts/heroes/HeroVariants.h"

#include <cmath>

#include "runtime/Registry.h"
#include "scripts/heroes/HeroScripts.h"
#include "scripts/support/Ids.h"
#include "scripts/support/Touch.h"

namespace scripts {

using namespace herokit;

namespace {

constexpr ActorTypeId HINT_SIGN = 625;
constexpr ActorTypeId HINT_SIGN_2 = 627;

}  // namespace

// ---- what the four share ----

void DebrisHero::init() {
  self().makeAlwaysSimulate();
  addListener(self().whenUpdated, handler("_event_Updating"));
  addListener(self().whenCollided, handler("_event_HitsEnemy"));
  addListener(self().whenCollided, handler("_event_HitsDoor"));
}

void DebrisHero::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  step();
}

// Callers compute the position while the hero is still there, and the pieces are made before it is
// recycled. The alive test matters at a corner: a hero that is both below the scene and left of it
// would otherwise burst twice and send `game_over` twice.
void DebrisHero::die(double x, double y, Directions to, std::int32_t smallSlowest, std::int32_t smallFastest) {
  Actor& hero = self();
  if (!hero.isAlive()) return;
  debrisBurst(x, y, to);
  smallDebrisBurst(x, y, to, smallSlowest, smallFastest);
  sendToScene("game_over");
  recycleActor(&hero);
}

void DebrisHero::dieOffScene() {
  Actor& hero = self();
  // With y growing downward, the angle ranges throw the pieces back into the scene: -180 to 0 is
  // upward, 270 to 360 up and right, 180 to 270 up and left. In a scene 640 wide, a corner at x
  // 633 dies on the right and one at 632 does not.
  if (hero.getY() > getSceneHeight()) die(hero.getXCenter(), hero.getY() - 8, {-180, 0}, 10, 20);
  if (hero.getX() < -8) die(hero.getXCenter(), hero.getYCenter(), {270, 360}, 30, 40);
  if (hero.getX() > getSceneWidth() - 8) die(hero.getXCenter(), hero.getYCenter(), {180, 270}, 30, 40);
}

void DebrisHero::_event_HitsEnemy(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  if (!isInGroup(event->otherActor, ENEMIES) || _GotHit) return;
  // Set before the death, so that touching several enemies at once is handled a single time.
  _GotHit = true;
  die(self().getXCenter(), self().getYCenter(), awayFromHit(*event), 10, 20);
}

void DebrisHero::_event_HitsDoor(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  if (!isOfType(event->otherActor, EXIT_DOOR) || _ReachedDoor) return;
  _ReachedDoor = true;
  sendToScene("level_complete");
  recycleActor(&self());
}

// ---- 694: the gravity switch ----

void ActorEvents_694::init() {
  // Replaces the base set-up instead of calling it, so a listener added there has to be added here
  // too. Calling both would register the shared handlers twice.
  self().makeAlwaysSimulate();
  // Overrides the attribute's default of false, so that the first press turns gravity upward.
  _GravityDown = true;
  addListener(self().whenUpdated, handler("_event_Updating"));
  addListener(self().whenCollided, handler("_event_GravityLevelCollisions"));
  addListener(self().whenCollided, handler("_event_HitsEnemy"));
  addListener(self().whenCollided, handler("_event_HitsDoor"));
}

// Floor and ceiling both count, whichever way gravity points.
void ActorEvents_694::_event_GravityLevelCollisions(Ref<Collision> event) {
  // Contacts with sensors give no footing. The flag is not cleared when a contact ends, but by the
  // delayed reset in the step.
  if (!behaviorEnabled()) return;
  if (event->thisFromBottom && !event->thisCollidedWithSensor && !_OnGround) _OnGround = true;
  if (event->thisFromTop && !event->thisCollidedWithSensor && !_OnGround) _OnGround = true;
}

void ActorEvents_694::step() {
  if (isKeyPressed(P1_JUMP) && _OnGround) {
    _GravityDown = !_GravityDown;
    // A vertical scale of -1 draws the hero upside down to match the gravity of -120 set next.
    self().growTo(1, _GravityDown ? 1 : -1, 0.01, linear());
    setGravity(0, _GravityDown ? 120 : -120);
    // The reset waits 100 ms because the hero still touches the surface it is leaving, and a
    // contact reported after an immediate reset would set the flag again.
    after(100, [this] { _OnGround = false; });
  }
  dieOffScene();
}

// ---- 692: runs, flaps and starts on the first input ----

void ActorEvents_692::init() {
  Actor& hero = self();
  hero.makeAlwaysSimulate();
  _Direction = "Right";
  _MaximumRunningSpeed = 7;
  _JumpingForce = 24;
  hero.disableActorDrawing();
  after(0, [] { playOnChannel(ENTRANCE_SOUND, 1); });
  after(0, [this] { appearanceBurst(*this, ENTRANCE_PIECE); });
  after(500, [this] { self().enableActorDrawing(); });
  // Input that comes before this moment is ignored by startOnInput, so the hero cannot start while
  // it is still hidden.
  after(500, [this] { _BodyPrecursorFinished = true; });
  // Hides the signs that exist at this moment; one created later stays visible.
  after(10, [] {
    for (Actor& sign : liveActorsOfType(HINT_SIGN)) sign.disableActorDrawing();
    for (Actor& sign : liveActorsOfType(HINT_SIGN_2)) sign.disableActorDrawing();
  });
  addListener(hero.whenUpdated, handler("_event_Updating"));
  addListener(engineEvents().whenAnyKeyPressed, handler("_event_AnyKey"));
  addListener(engineEvents().whenAnyGamepadPressed, handler("_event_AnyButton"));
  addListener(engineEvents().whenMousePressed, handler("_event_Clickformobilebrowsers"));
  addListener(hero.whenCollided, handler("_event_ActorAny"));
  addListener(hero.whenCollided, handler("_event_HitsEnemy"));
  addListener(hero.whenCollided, handler("_event_HitsDoor"));
  addListener(engineEvents().whenMTStarted, handler("_event_MultiTouch"));
  addListener(engineEvents().whenMTEnded, handler("_event_MultiTouch2"));
}

void ActorEvents_692::_event_AnyKey(runtime::Dynamic) { startOnInput(*this); }

void ActorEvents_692::_event_AnyButton(runtime::Dynamic) { startOnInput(*this); }

void ActorEvents_692::_event_Clickformobilebrowsers() { startOnLowClick(*this); }

void ActorEvents_692::_event_MultiTouch(runtime::Dynamic touch) {
  if (!behaviorEnabled()) return;
  const auto [x, y] = touchPosition(touch);
  // On a screen 480 wide, x up to 100 is left, 101 to 199 is right, and 240 onward is jump; a
  // touch between 200 and 239 does nothing.
  if (y > 180 && x <= 100) simulateKeyPress(P1_LEFT);
  if (y > 180 && x > 100 && x < 200) simulateKeyPress(P1_RIGHT);
  if (y > 180 && x >= getScreenWidth() * 0.5) simulateKeyPress(P1_JUMP);
}

void ActorEvents_692::_event_MultiTouch2(runtime::Dynamic touch) {
  if (!behaviorEnabled()) return;
  const auto [x, y] = touchPosition(touch);
  // The release zone starts higher than the press zone, at 64 instead of 180, and drops both
  // directions together. A finger pressed at (90, 200) and lifted at (150, 100) therefore still
  // lets go of left.
  if (y > 64 && x <= getScreenWidth() * 0.5) {
    simulateKeyRelease(P1_LEFT);
    simulateKeyRelease(P1_RIGHT);
  }
  if (y > 64 && x > getScreenWidth() * 0.5) simulateKeyRelease(P1_JUMP);
}

void ActorEvents_692::_event_ActorAny(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  if (event->thisFromBottom && !event->thisCollidedWithSensor) _OnGround = true;
}

void ActorEvents_692::step() {
  Actor& hero = self();
  if (_Started) {
    if (_Direction == "Right") hero.applyImpulse(1, 0, 5);
    else if (_Direction == "Left") hero.applyImpulse(-1, 0, 5);
  }
  // Caps the fall alone; upward speed has no limit here.
  if (hero.getYVelocity() >= 30) hero.setYVelocity(30);
  // _OnGround is not tested, so the hero can flap in mid-air. Zeroing the vertical speed first
  // gives each flap the same lift, whether the hero was falling at 30 or rising.
  if (_Started && (isKeyPressed(P1_JUMP) || isKeyPressed(P0_JUMP))) {
    hero.setYVelocity(0);
    hero.applyImpulse(0, -1, _JumpingForce);
    _OnGround = false;
    playOnChannel(JUMP_SOUND, 7);
  }
  if (hero.getXVelocity() > 0) hero.setAnimation("Flap_Right");
  if (hero.getXVelocity() < 0) hero.setAnimation("Flap_Left");
  if (hero.getXVelocity() == 0) hero.setAnimation("Stand");
  // Dividing the absolute speed by the speed yields its sign: -9 gives -1, and so -7. The test
  // keeps zero out of the division as long as the maximum is not negative.
  if (std::abs(hero.getXVelocity()) > _MaximumRunningSpeed)
    hero.setXVelocity(std::abs(hero.getXVelocity()) / hero.getXVelocity() * _MaximumRunningSpeed);
  dieOffScreen();
}

// Below, left and right of the view, by the hero's top-left corner on the screen.
void ActorEvents_692::dieOffScreen() {
  Actor& hero = self();
  // The tests use screen positions, so the hero dies on leaving the view even in the middle of a
  // wide scene, while the burst is placed by scene coordinates.
  if (hero.getScreenY() > getScreenHeight()) die(hero.getXCenter(), hero.getY() - 8, {-180, 0}, 10, 20);
  if (hero.getScreenX() < -8) die(hero.getXCenter(), hero.getYCenter(), {270, 360}, 30, 40);
  if (hero.getScreenX() > getScreenWidth() - 8) die(hero.getXCenter(), hero.getYCenter(), {180, 270}, 30, 40);
}

void registerHeroVariants(runtime::Registry& registry) {
  registry.addAll<ActorEvents_669, ActorEvents_663, ActorEvents_694, ActorEvents_692>();
}

}  // namespace scripts
