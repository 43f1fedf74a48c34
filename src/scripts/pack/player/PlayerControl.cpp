// "Player Control": set-up, the order of one update step, walking, stopping and the
// camera. Ground contact and jumps are in PlayerControlGround.cpp,
// animations, effects and the debug read-out in PlayerControlLooks.cpp.
#include "scripts/pack/player/PlayerControl.h"

#include <algorithm>
#include <cmath>

#include "zorbyne/engine/Engine.h"
#include "zorbyne/input/Input.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

constexpr const char* SPRITE_SHEET = "Animation by Sprite Sheet";

// 1 when a speed is 0 or more, else 0.
double signalOf(double speed) { return speed >= 0 ? 1 : 0; }

}  // namespace

runtime::ArrayRef Design_692_692_PlayerControl::defaultBlockChecks() {
  return runtime::makeArray({"CutsceneOn,[Value],true", "_IsAttacking,Attack Behaviors,true", "_Stun,Health,true",
                             "_IsDying,Die When 0 Health,true"});
}

runtime::MapRef Design_692_692_PlayerControl::defaultBottomOffsets() { return runtime::makeMap({{"-", "Height"}}); }

runtime::MapRef Design_692_692_PlayerControl::defaultJumpEffects() {
  return runtime::makeMap({{"Ready", ""}, {"Jump", ""}, {"Landing", ""}, {"ExtraJump", ""}});
}

// ---- set-up ----

void Design_692_692_PlayerControl::init() {
  _ZCollisionsList = newList();
  _PlatformActorsList = newList();
  _PlatformActorData = newMap();
  _BehaviorSplitValues = newMap();
  if (!isEmptyText(_ReadyJumpDuration)) splitCached(_BehaviorSplitValues, textOf(_ReadyJumpDuration), ",");
  if (!isEmptyText(_LandingDuration)) splitCached(_BehaviorSplitValues, textOf(_LandingDuration), ",");
  for (std::size_t i = 0; i < sizeOf(_ValuestoBlockAnimations); ++i) {
    const std::string check = textOf(elementAt(_ValuestoBlockAnimations, i));
    _BehaviorSplitValues->set("BlockCheck" + check, split(check, ","));
  }
  if (_JumpEffectsMap)
    for (const std::string& key : _JumpEffectsMap->keys())
      _JumpEffectsMap->set(key, split(textOf(_JumpEffectsMap->get(key)), "|"));
  _BottomDistance = self().getHeight();
  _OldXPosition = self().getX();
  self().makeAlwaysSimulate();
  runtime::ArrayRef facingData = split(textOf(_FacingData), ",");
  _FacingValueName = pieceText(facingData, 0);
  self().setActorValue(textOf(_FacingValueName), piece(facingData, 1));
  if (_CameraControl) placeCamera();
  addListener(self().whenUpdated, handler("_event_Updating"));
  addListener(self().whenDrawing, handler("_event_Drawing"));
  addListener(self().whenCollided, handler("_event_ActorAny"));
}

// ---- one update step ----

void Design_692_692_PlayerControl::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  readPartners();
  if (!_Initialize) {
    _Initialize = true;
    _SpeedtoStop = self().getXVelocity();
  }
  countStateDown();
  if (_CameraControl) placeCamera();
  _customEvent_Direction();
  takeContacts();
  applyAirOrGround();
  if (_KeepMomentum) _OldXSpeedSignal = signalOf(self().getXVelocity());
  if (_BlockedPlatform.get() && self().getYVelocity() < 0) _BlockedPlatform = nullptr;
  holdOnSlope();
  _OldXPosition = self().getX();
  measureBottom();
  if (_OnSensor && !_IsDropping) ridePlatform();
  else _LandonSensor = false;
  _CanLand = _FallingDown && self().getYVelocity() >= _FallingSpeedThreshold;
  readControls();
  countCoyoteDown();
  _customEvent_Animations();
}

// Steps 2 and 3: the depth plane and the current animation, from partner behaviours
// when the actor has them.
void Design_692_692_PlayerControl::readPartners() {
  Actor& a = self();
  if (a.hasBehavior(Z_POSITION)) _ZCollisionsList = listOf(a.getValue(Z_POSITION, "_ZCollisionsList"));
  if (a.hasBehavior(SPRITE_SHEET)) {
    _UsedAnimation = textOf(a.getValue(SPRITE_SHEET, "_CurrentAnimation"));
    _IsPlayingAnimation = asBoolean(a.getValue(SPRITE_SHEET, "_IsPlayingAnimation"));
  } else {
    _UsedAnimation = a.getAnimation();
    _IsPlayingAnimation = a.isAnimationPlaying();
  }
}

void Design_692_692_PlayerControl::placeCamera() {
  Actor& a = self();
  if (_ScreenGridCamera) {
    const double w = getScreenWidth(), h = getScreenHeight();
    gameEngine().moveCamera(w * 0.5 + w * std::floor(a.getXCenter() / w), h * 0.5 + h * std::floor(a.getYCenter() / h));
  } else {
    gameEngine().cameraFollow(&a);
  }
}

// What the collisions since the last step said, and this step's top speed.
void Design_692_692_PlayerControl::takeContacts() {
  _OnGround = _TouchingGround;
  _TouchingGround = false;
  _OnSensor = _TouchingSensor;
  _TouchingSensor = false;
  _TopSpeed = _IsRunning ? _RunningSpeed : _WalkingSpeed;
}

// In the air, the ground state is dropped (platform, positions, landing) and
// the platform speed kept only while the walk goes on the same way; on the ground, the
// air jumps, coyote time and the jump state start again.
void Design_692_692_PlayerControl::applyAirOrGround() {
  Actor& a = self();
  if (!_OnGround) {
    _BlockWalk = false;
    _PositionsList = newList();
    _PlatformOffset = 0;
    _BlockDropDown = false;
    _HandleLanding = false;
    _NormalAngle = a.getAngle() * DEGREES_PER_RADIAN - 90;
    _PlatformActor = nullptr;
    _PlatformActorsList = newList();
    _PlatformActorData = newMap();
    if (_KeepMomentum) {
      const bool turned = signalOf(a.getXVelocity()) != _OldXSpeedSignal;
      if (turned || (_OverrideMomentum && _IsWalking)) _PlatformSpeed = 0;
    } else {
      _PlatformSpeed = 0;
    }
  } else {
    _CurrentAirJump = 0;
    _CoyoteTicks = 0;
    _BlockSlowdown = false;
    _FallingDown = false;
    _IsJumping = false;
    _StopJumpComplete = false;
    _BlockedPlatform = nullptr;
  }
}

// Standing still on a slope holds the hero there; a flat floor (-10) is not held.
void Design_692_692_PlayerControl::holdOnSlope() {
  if (_YNormal == -10 || _YNormal < -9 || _YNormal >= -4 || !_OnGround) return;
  Actor& a = self();
  if (a.getYVelocity() < 0 && a.getXVelocity() != 0) a.setYVelocity(a.getYVelocity() * 0.5);
  if (_IsWalking) return;
  a.setXVelocity(0);
  a.setYVelocity(0);
  a.setX(_OldXPosition);
}

// Where the feet are, by the animation playing.
void Design_692_692_PlayerControl::measureBottom() {
  const std::string key = hasKey(_CollisionBottomOffsets, _UsedAnimation.str()) ? _UsedAnimation.str() : "-";
  _BottomOffsetCheck = textOf(entryOf(_CollisionBottomOffsets, key));
  _BottomDistance = _BottomOffsetCheck == "Height" ? self().getHeight() : asNumber(Dynamic(_BottomOffsetCheck.str()));
}

// The controls read, unless player control is off: the jump, running (by
// the run key or the stick's pressure) and a walk left, right or a stop.
void Design_692_692_PlayerControl::readControls() {
  if (!_PlayerControl) {
    if (!_IsWalking) _customEvent_Stop();
    return;
  }
  readJumpControl();
  const double pressure =
      std::max(zorbyne::Input::getButtonPressure(textOf(_Right)), zorbyne::Input::getButtonPressure(textOf(_Left)));
  if (pressure == 0) _UsedAnalog = false;
  else if (pressure > 0 && pressure < 1) _UsedAnalog = true;
  if (isKeyDown(textOf(_Run))) _IsRunning = true;
  else if (!_UsedAnalog) _IsRunning = false;
  else _IsRunning = pressure >= _AnalogRunningThreshold;
  if (_AnalogAdjustment && _UsedAnalog) _TopSpeed *= pressure;
  const bool left = isKeyDown(textOf(_Left));
  const bool right = isKeyDown(textOf(_Right));
  if (left && !right) shoutEvent(self(), "WalkLeft");
  if (right && !left) shoutEvent(self(), "WalkRight");
  if ((!left && !right) || (left && right && _OnGround)) _customEvent_Stop();
}

// ---- walking ----

void Design_692_692_PlayerControl::_customEvent_WalkLeft() { walk(-1); }
void Design_692_692_PlayerControl::_customEvent_WalkRight() { walk(1); }

void Design_692_692_PlayerControl::walk(int side) {
  if (_BlockWalk) return;
  Actor& a = self();
  _IsWalking = true;
  a.setActorValue(textOf(_FacingValueName), Dynamic(side < 0 ? "Left" : "Right"));
  const double limit = _PlatformSpeed + side * _TopSpeed;
  const double vx = a.getXVelocity();
  if (side < 0 ? vx <= limit : vx >= limit) {
    a.setXVelocity(limit);
  } else {
    a.applyImpulseInDirection(_NormalAngle + side * 90, _Acceleration);
  }
}

void Design_692_692_PlayerControl::_customEvent_Stop() {
  Actor& a = self();
  if (_IsWalking) {
    _SpeedtoStop = a.getXVelocity();
    _IsWalking = false;
  }
  double factor = _AirSlowdown;
  if (_OnGround && !_IsJumping) {
    factor = _GroundSlowdown;
    if (_YNormal >= -9 && _YNormal < -4) a.setYVelocity(0);
  }
  _SpeedtoStop *= factor;
  a.setXVelocity(_SpeedtoStop + _PlatformSpeed);
  if (std::fabs(_SpeedtoStop) < 0.001) _SpeedtoStop = 0;
}

}  // namespace scripts
