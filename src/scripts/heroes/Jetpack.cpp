/*
 * Drives the jetpack hero from entrance to end. Set-up fixes the speeds, chooses the facing side
 * and hides the hero while it appears, except in the boss level. Each update then copies the
 * alternative keys, walks, caps the speeds, switches and applies the thrust, animates, and at last
 * tests the screen edges. The thrust and the edge tests wait for the first input, but walking does
 * not. Contacts restore the footing, kill the hero, end the level or count a coin, while a
 * separate 50 ms timer emits the exhaust.
 */
#include "scripts/heroes/Jetpack.h"

#include <cmath>

#include "runtime/Registry.h"
#include "scripts/heroes/HeroScripts.h"
#include "scripts/support/Ids.h"

namespace scripts {

using namespace herokit;

namespace {

constexpr ActorTypeId EXHAUST = 913;
constexpr ActorTypeId COIN = 613;
const char* const BOSS_LEVEL = "y_Boss";

}  // namespace

// ---- set-up ----

void Design_613_613_HeroJetpackManager::init() {
  Actor& hero = self();
  hero.makeAlwaysSimulate();
  _MaximumRunningSpeed = 6;
  _JumpingForce = 24;
  _JetpackForce = 1.5;
  _Direction = "Right";
  // Negative because up is negative y: the rise is capped at -10 and the fall at 8.
  _MaxUpwardSpeed = -10;
  _MaxFallingSpeed = 8;
  // Face the middle of the screen, with a tap of that way's control.
  if (hero.getScreenX() < getScreenWidth() * 0.5) {
    // Gives the animation and the exhaust a side to use before the hero has moved.
    _PreviousDirection = "Right";
    tapControl(P1_RIGHT);
  } else {
    _PreviousDirection = "Left";
    tapControl(P1_LEFT);
  }
  // The boss level has no entrance, so a key 100 ms in already starts the hero there; elsewhere it
  // has to wait for the 500 ms timer below.
  if (getCurrentSceneName() != BOSS_LEVEL) arrive();
  else _BodyPrecursorFinished = true;
  after(500, [this] { _BodyPrecursorFinished = true; });
  // The timer runs from set-up on; exhaust itself decides whether there is anything to emit.
  every(50, [this] { exhaust(); });
  addListener(hero.whenUpdated, handler("_event_Updating"));
  addListener(engineEvents().whenAnyKeyPressed, handler("_event_AnyKey"));
  addListener(engineEvents().whenAnyGamepadPressed, handler("_event_AnyButton"));
  addListener(engineEvents().whenMousePressed, handler("_event_Clickformobilebrowsers"));
  addListener(hero.whenCollided, handler("_event_ActorAny"));
  addListener(hero.whenCollided, handler("_event_HitsEnemy"));
  addListener(hero.whenCollided, handler("_event_HitsDoor"));
  addListener(hero.whenCollided, handler("_event_HitsCoinyBossonly"));
}

// Hidden while the pieces gather on it, shown again after 500 ms.
void Design_613_613_HeroJetpackManager::arrive() {
  self().disableActorDrawing();
  after(0, [] { playOnChannel(ENTRANCE_SOUND, 1); });
  after(0, [this] {
    appearanceBurst(*this, ENTRANCE_PIECE);
    // Counted from the making of the pieces, not from set-up.
    after(500, [this] { self().enableActorDrawing(); });
  });
}

// ---- the start gate ----

void Design_613_613_HeroJetpackManager::_event_AnyKey(runtime::Dynamic) { startOnInput(*this); }

void Design_613_613_HeroJetpackManager::_event_AnyButton(runtime::Dynamic) { startOnInput(*this); }

void Design_613_613_HeroJetpackManager::_event_Clickformobilebrowsers() { startOnLowClick(*this); }

// ---- each step ----

void Design_613_613_HeroJetpackManager::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  Actor& hero = self();
  // Comes first because _Move is worked out from the P1 controls alone.
  mirrorControls();
  // Holding both directions gives 1 - 1 = 0, the same as holding neither.
  _Move = (isKeyDown(P1_RIGHT) ? 1 : 0) - (isKeyDown(P1_LEFT) ? 1 : 0);
  if (_Move != 0) hero.applyImpulse(_Move, 0, 2);
  if (_Move == 0 && !_OnGround) {
    // Without a direction in the air, the hero glides to a stop: a speed of 3 becomes 2.91 in one
    // step, and anything from -1 to 1 becomes 0.
    if (hero.getXVelocity() > 1 || hero.getXVelocity() < -1) hero.setXVelocity(hero.getXVelocity() * 0.97);
    else hero.setXVelocity(0);
  }
  if (hero.getYVelocity() <= _MaxUpwardSpeed) hero.setYVelocity(_MaxUpwardSpeed);
  if (hero.getYVelocity() >= _MaxFallingSpeed) hero.setYVelocity(_MaxFallingSpeed);
  if (_Started) switchJetpack();
  // Thrust is added after the vertical caps, so the speed may pass -10 until the next step brings
  // it back.
  if (_Jetpacking) hero.applyImpulse(0, -1, _JetpackForce);
  // Full friction stops a hero that is given no direction; none lets the walking impulse carry it.
  hero.setFriction(_Move == 0 ? 1 : 0);
  animate(hero);
  // The quotient is the sign of the speed, so -8 becomes -6.
  if (std::fabs(hero.getXVelocity()) > _MaximumRunningSpeed)
    hero.setXVelocity(std::fabs(hero.getXVelocity()) / hero.getXVelocity() * _MaximumRunningSpeed);
  // A hero that has not started cannot die at an edge. The edge tests stand last because they may
  // recycle it.
  if (!_Started) return;
  dieOffScreen();
}

// Held directions are passed on in each step, but a jump just on its press, since switchJetpack
// looks for the press itself.
void Design_613_613_HeroJetpackManager::mirrorControls() {
  if (isKeyDown(P0_RIGHT)) simulateKeyPress(P1_RIGHT);
  if (isKeyReleased(P0_RIGHT)) simulateKeyRelease(P1_RIGHT);
  if (isKeyDown(P0_LEFT)) simulateKeyPress(P1_LEFT);
  if (isKeyReleased(P0_LEFT)) simulateKeyRelease(P1_LEFT);
  if (isKeyPressed(P0_JUMP)) simulateKeyPress(P1_JUMP);
  if (isKeyReleased(P0_JUMP)) simulateKeyRelease(P1_JUMP);
  if (isKeyPressed(NAV_SELECT)) simulateKeyPress(P1_JUMP);
  if (isKeyReleased(NAV_SELECT)) simulateKeyRelease(P1_JUMP);
}

// A press of any jump control lights the jetpack, a release puts it out.
void Design_613_613_HeroJetpackManager::switchJetpack() {
  // One press can show up under two controls, because mirrorControls copies it to P1_JUMP; the
  // _Jetpacking test keeps the sound from being started twice. Releasing one jump control puts the
  // jetpack out even while another is held.
  for (const char* control : {P1_JUMP, P0_JUMP, NAV_SELECT}) {
    if (!_Jetpacking && isKeyPressed(control)) {
      loopSoundOnChannel(getSound(STEP_SOUND), 1);
      _Jetpacking = true;
      // Within this class, lighting the jetpack is what ends the footing; a solid contact from
      // below sets it again.
      _OnGround = false;
    }
    if (_Jetpacking && isKeyReleased(control)) {
      fadeOutSoundOnChannel(1, 0.2);
      _Jetpacking = false;
    }
  }
}

void Design_613_613_HeroJetpackManager::animate(Actor& hero) {
  if (hero.getXVelocity() > 0) {
    hero.setAnimation("Jetpack_Right");
    _PreviousDirection = "Right";
  }
  if (hero.getXVelocity() < 0) {
    hero.setAnimation("Jetpack_Left");
    _PreviousDirection = "Left";
  }
  // Hovering with no sideways speed keeps the side last faced; on the ground the same speed means
  // standing.
  if (hero.getXVelocity() == 0 && !_OnGround)
    hero.setAnimation(_PreviousDirection == "Left" ? "Jetpack_Left" : "Jetpack_Right");
  if (hero.getXVelocity() == 0 && _OnGround) hero.setAnimation("Stand");
}

// Each edge is tested on its own; a hero gone at an earlier one does not die again.
void Design_613_613_HeroJetpackManager::dieOffScreen() {
  Actor& hero = self();
  if (hero.getScreenY() < -8) die(hero.getXCenter(), hero.getYCenter() + 8, {270, 360});
  if (hero.getScreenY() > getScreenHeight()) die(hero.getXCenter(), hero.getY() - 8, {-180, 0});
  if (hero.getScreenX() < -8) die(hero.getXCenter(), hero.getYCenter(), {270, 360});
  if (hero.getScreenX() > getScreenWidth() - 8) die(hero.getXCenter(), hero.getYCenter(), {180, 270});
}

void Design_613_613_HeroJetpackManager::die(double x, double y, Directions to) {
  Actor& hero = self();
  if (!hero.isAlive()) return;
  debrisBurst(x, y, to);
  sendToScene("game_over");
  recycleActor(&hero);
}

// One particle every 50 ms while flying, under the side the hero faces.
void Design_613_613_HeroJetpackManager::exhaust() {
  if (!_Jetpacking || !_Started) return;
  Actor& hero = self();
  bool left = false;
  // Speed decides the side, and at a standstill the last facing does. If that is neither "Left"
  // nor "Right", no particle is made. A hero at x 100 emits at 108 when facing left and at 105
  // when facing right.
  if (hero.getXVelocity() < 0) left = true;
  else if (hero.getXVelocity() > 0) left = false;
  else if (_PreviousDirection == "Left") left = true;
  else if (_PreviousDirection != "Right") return;
  create(EXHAUST, hero.getX() + (left ? 8 : 5), hero.getY() + 5, FRONT);
}

// ---- contacts ----

void Design_613_613_HeroJetpackManager::_event_ActorAny(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  if (event->thisFromBottom && !event->thisCollidedWithSensor) _OnGround = true;
}

void Design_613_613_HeroJetpackManager::_event_HitsEnemy(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  if (!isInGroup(event->otherActor, ENEMIES) || _GotHit) return;
  // Unlike in die, the hero stays for another 10 ms, and this flag keeps further enemy contacts in
  // that time from making a second burst.
  _GotHit = true;
  debrisBurst(self().getXCenter(), self().getYCenter(), awayFromHit(*event));
  sendToScene("game_over");
  after(10, [this] { recycleActor(&self()); });
}

void Design_613_613_HeroJetpackManager::_event_HitsDoor(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  if (!isOfType(event->otherActor, EXIT_DOOR) || _ReachedDoor) return;
  _ReachedDoor = true;
  sendToScene("level_complete");
  recycleActor(&self());
}

// The boss level counts the coins the hero touches; the coin's own script takes it.
void Design_613_613_HeroJetpackManager::_event_HitsCoinyBossonly(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  // The scene is tested before the lookup, so other scenes are not asked for a script they may
  // lack.
  if (!isOfType(event->otherActor, COIN) || getCurrentSceneName() != BOSS_LEVEL) return;
  Script& level = runtime::notNull(sceneBehaviorScript("SceneEvents_193"));
  // The counter lives in the level's script and is reached by name, so it is converted to a number
  // first: 4 becomes 5.
  level.setFieldByName("_CoinsPickedUp", runtime::toNumber(level.getFieldByName("_CoinsPickedUp")) + 1);
}

void registerJetpack(runtime::Registry& registry) {
  registry.addAll<Design_613_613_HeroJetpackManager, ActorEvents_911>();
}

}  // namespace scripts
