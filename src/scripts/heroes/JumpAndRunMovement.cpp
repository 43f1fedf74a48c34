/*
 * Moves a hero by running and jumping, one step per update. A step gathers the wishes from keys or
 * custom events, applies the run impulse, caps the speeds, jumps, picks the animation and then
 * clears the wishes and the footing. Contacts reported between steps restore the footing, so
 * standing has to be confirmed anew for each step. The subclasses supply the jump direction, and
 * the one-player movement adds extra keys and further scenes where ceilings count as ground.
 */
#include "scripts/heroes/JumpAndRunMovement.h"

#include <cmath>

#include "runtime/Registry.h"
#include "scripts/heroes/HeroKit.h"
#include "scripts/heroes/HeroScripts.h"
#include "scripts/support/Ids.h"
#include "scripts/support/Texts.h"

namespace scripts {

using namespace herokit;

// ---- set-up ----

void JumpAndRunMovement::init() {
  // Read once here, so a change of the game attribute does not reach a hero that is already set
  // up.
  _CostumeID = Text::fromDynamic(getGameAttribute("Costume_Equipped"));
  // Only ever sets the flag: a true value from the data stays.
  if (isGravityScene(getCurrentSceneName())) _GravityLevels = true;
  addListener(self().whenUpdated, handler("_event_Updated"));
  addListener(self().whenCollided, handler("_event_ActorAny"));
}

bool JumpAndRunMovement::isGravityScene(const std::string& sceneName) const {
  return startsWith(sceneName, "Gravity") || sceneName == "Boss_4";
}

bool Design_277_277_JumpandRunMovementmodified::isGravityScene(const std::string& sceneName) const {
  // A scene named "y_Invert_2" therefore has walkable ceilings for the one-player movement, but
  // not for the two-player one.
  return JumpAndRunMovement::isGravityScene(sceneName) || startsWith(sceneName, "y_Invert");
}

// ---- each step ----

void JumpAndRunMovement::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  Actor& hero = self();
  mirrorKeys();
  readControls();
  run(hero);
  brakeAndCap(hero);
  // Jumps after the caps, so the fresh impulse is not cut down to _MaxJumpSpeed within the same
  // step.
  if (_Jump) jump(hero);
  // With no direction given, the old facing stays, and a jump from a standstill uses it.
  if (_Move == -1) _FacingLeft = true;
  else if (_Move == 1) _FacingLeft = false;
  animate(hero);
  endStep();
}

void Design_277_277_JumpandRunMovementmodified::mirrorKeys() {
  if (isKeyDown(P0_RIGHT)) simulateKeyPress(P1_RIGHT);
  if (isKeyReleased(P0_RIGHT)) simulateKeyRelease(P1_RIGHT);
  if (isKeyDown(P0_LEFT)) simulateKeyPress(P1_LEFT);
  if (isKeyReleased(P0_LEFT)) simulateKeyRelease(P1_LEFT);
}

void JumpAndRunMovement::readControls() {
  // With the controls off, _Move and _Jump keep what the custom events set since the last step;
  // with them on, both are overwritten here.
  if (!_UseControls) return;
  _Move = (isKeyDown(_RightControl) ? 1 : 0) - (isKeyDown(_LeftControl) ? 1 : 0);
  _Jump = isKeyPressed(_JumpControl);
}

// The run impulse, and the grip that stops the hero once no direction is given.
void JumpAndRunMovement::run(Actor& hero) {
  if (_Move != 0) hero.applyImpulse(_Move, 0, _RunningForce);
  hero.setFriction(_Move == 0 ? 1 : 0);
}

// Air braking, then the fall, rise and run caps, each on the velocity of the moment.
void JumpAndRunMovement::brakeAndCap(Actor& hero) {
  if (_SlowDownWhileInAir && _Move == 0 && !_OnGround) {
    // A speed of 10 falls to 8, then 6.4, and snaps to 0 once it lies between -1 and 1, so the
    // hero does not drift on.
    if (hero.getXVelocity() > 1 || hero.getXVelocity() < -1) hero.setXVelocity(hero.getXVelocity() * 0.8);
    else hero.setXVelocity(0);
  }
  if (hero.getYVelocity() >= _MaxFallSpeed) hero.setYVelocity(_MaxFallSpeed);
  if (hero.getYVelocity() <= -_MaxJumpSpeed) hero.setYVelocity(-_MaxJumpSpeed);
  // The quotient restores the sign: with a maximum of 15, a speed of -20 becomes -15.
  if (std::fabs(hero.getXVelocity()) > _MaximumRunningSpeed)
    hero.setXVelocity(std::fabs(hero.getXVelocity()) / hero.getXVelocity() * _MaximumRunningSpeed);
}

// From the ground always; in the air while the late-jump window is open and no jump
// is under way, from a standstill.
void JumpAndRunMovement::jump(Actor& hero) {
  if (_OnGround) {
    _Jumping = true;
    hero.applyImpulse(0, jumpDirection(), _JumpingForce);
    playOnChannel(JUMP_SOUND, 1);
  }
  // The counter holds the steps since the last footing. With a limit of 6, a jump still works
  // while it reads 1 to 5 in the air; a limit of 0 never opens the window. A ground jump just
  // above has set _Jumping, so it cannot fire twice in one step.
  if (_CoyoteTimeLimit > _CoyoteTimeCounter && !_Jumping) {
    _Jumping = true;
    // Cancels the fall gained since leaving the edge, which would otherwise weaken the late jump.
    hero.setYVelocity(0);
    hero.applyImpulse(0, jumpDirection(), _JumpingForce);
    playOnChannel(JUMP_SOUND, 1);
  }
}

void JumpAndRunMovement::animate(Actor& hero) {
  if ((_Jumping && hero.getYVelocity() < 0) || (_JumpAnimationWhenFalling && !_OnGround)) {
    setAnimationWithCostume(hero, _FacingLeft ? "_Jump_Left" : "_Jump_Right");
  } else if (_Move != 0 && _OnGround) {
    setAnimationWithCostume(hero, _FacingLeft ? "_Run_Left" : "_Run_Right");
    // The flag limits the footsteps to one per 250 ms of running.
    if (!_SoundStep) {
      _SoundStep = true;
      playOnChannel(STEP_SOUND, 2);
      after(250, [this] { _SoundStep = false; });
    }
  } else {
    setAnimationWithCostume(hero, "_Idle");
  }
}

void JumpAndRunMovement::setAnimationWithCostume(Actor& hero, const char* suffix) {
  // A costume id of "3" with the suffix "_Idle" selects the animation "3_Idle".
  hero.setAnimation(_CostumeID.str() + suffix);
}

void JumpAndRunMovement::endStep() {
  // Saved before _Jump is cleared, because the contact handler needs to know whether the last step
  // asked for a jump.
  _WasJump = _Jump;
  _Move = 0;
  _Jump = false;
  _OnGround = false;
  _CoyoteTimeCounter = _CoyoteTimeCounter + 1;
}

// ---- contacts ----

void JumpAndRunMovement::_event_ActorAny(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  if (event->thisFromBottom && !event->thisCollidedWithSensor) {
    _OnGround = true;
    _CoyoteTimeCounter = 0;
  }
  // The hero may still touch the ground right after taking off. Without the _WasJump test, that
  // contact would end the jump at once and reopen the late-jump window.
  if (_OnGround && !_WasJump) _Jumping = false;
  // Elsewhere a ceiling gives no footing, so bumping into one does not allow another jump.
  if (_GravityLevels && event->thisFromTop && !event->thisCollidedWithSensor) {
    _OnGround = true;
    _CoyoteTimeCounter = 0;
  }
}

// ---- custom events ----

void JumpAndRunMovement::_customEvent_Jump() {
  // The request lasts until the end of the next step and takes effect only while _UseControls is
  // off, as do the two moves below.
  _Jump = true;
  _JumpHigher = true;
}

void JumpAndRunMovement::_customEvent_MoveLeft() { _Move = -1; }

void JumpAndRunMovement::_customEvent_MoveRight() { _Move = 1; }

void registerJumpAndRunMovement(runtime::Registry& registry) {
  registry.addAll<Design_277_277_JumpandRunMovementmodified, Design_470_470_2PJumpandRunMovementmodified>();
}

}  // namespace scripts
