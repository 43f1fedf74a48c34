// "Player Control": ground contact, one-way platforms, jumps and the wind-up and
// landing states.
#include "scripts/pack/player/PlayerControl.h"

#include <cmath>

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

// Turns collisions into ground and platform contact, carries the actor on one-way platforms and
// makes its jumps. _event_ActorAny raises the touch flags, and the next update step uses them to
// decide whether ridePlatform runs and whether readJumpControl may jump from the ground. A jump
// goes through _customEvent_Jump, which either executes it or starts a wind-up that countStateDown
// finishes. Wind-up and landing share _UsedStateDuration and _StateTicks, so one such state runs
// at a time, and clearState ends either.
constexpr const char* SEMI_SOLID = "Semi Solid Position";
// Given as a duration, it makes a state last until the current animation stops playing instead of
// for a number of seconds.
constexpr const char* ANIMATION_STATE = "[Animation]";

}  // namespace

// ---- collisions ----

void Design_692_692_PlayerControl::_event_ActorAny(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  Collision& c = *event;
  markTerrain(c);
  if (!c.thisCollidedWithSensor && c.thisFromBottom) touchSolidGround(c);
  touchPlatform(c);
  takeYNormal(c);
}

void Design_692_692_PlayerControl::markTerrain(Collision& c) {
  if (!_SetTerrainValue || !c.thisFromBottom || !c.thisCollidedWithTile || !c.points) return;
  for (std::size_t i = 0; i < c.points->size(); ++i)
    self().setActorValue(textOf(_TerrainValueName), Dynamic(getTileDataForCollision(&c, (*c.points)[i].get())));
}

void Design_692_692_PlayerControl::touchSolidGround(Collision& c) {
  // Relies on _CanLand as the last falling step left it; the first update on the ground turns it
  // false.
  _customEvent_Landing();
  _TouchingGround = true;
  for (std::size_t i = 0; c.points && i < c.points->size(); ++i) {
    const auto& p = *(*c.points)[i];
    const double nx = roundedNumber(toPixelUnits(p.normalX));
    const double ny = roundedNumber(toPixelUnits(p.normalY));
    _NormalAngle = roundedNumber(std::atan2(ny, nx) * DEGREES_PER_RADIAN);
  }
  // y grows downward, so a flat floor's normal (0, -10) gives -90 degrees. A normal that points
  // down, such as (0, 10), gives 90 and is replaced by the flat floor's angle.
  if (_NormalAngle > 0) _NormalAngle = -90;
  _PlatformSpeed = runtime::notNull(c.otherActor).getXVelocity();
}

// A one-way platform caught from above; the first failing test ends it.
void Design_692_692_PlayerControl::touchPlatform(Collision& c) {
  Group* touched = internalGetGroup(c.otherActor, c.otherShape, &c);
  if (!touched || touched != _SensorPlatformGroup.get() || !c.otherActor) return;
  Actor& a = self();
  Actor& platform = *c.otherActor;
  if (&platform == _BlockedPlatform.get()) return;
  // Each test is written so that a feet position that is no number fails it.
  if (!(platform.getY() + platform.getHeight() >= feet())) return;
  if (a.hasBehavior(Z_POSITION) && platform.hasBehavior(Z_POSITION) &&
      !listContains(_ZCollisionsList, Dynamic(&platform)))
    return;
  // A rising actor passes through from below, and a dropping one passes through one-way platforms
  // until its recovery time is over.
  if (_IsDropping || a.getYVelocity() < 0) return;
  const std::string key = platformKey(platform);
  if (!_PlatformActorsList) _PlatformActorsList = newList();
  if (!_PlatformActorData) _PlatformActorData = newMap();
  if (runtime::ArrayRef profile = profileOf(platform)) {
    _PositionsList = copyList(profile);
    _BlockDropDown = asBoolean(platform.getValue(SEMI_SOLID, "_BlockDropDown"));
    // The drop flag is recorded at the first contact only, while the profile copy below is renewed
    // at each contact. standsOn reads both from the map.
    if (!listContains(_PlatformActorsList, Dynamic(&platform))) {
      _PlatformActorsList->push_back(Dynamic(&platform));
      _PlatformActorData->set(key + "DropDown", _BlockDropDown);
    }
    _PlatformActorData->set(key, copyList(_PositionsList));
    _PlatformContactX = roundedNumber(a.getXCenter() - platform.getX());
    // The platform already stood on is accepted without the surface test; standsOn does its own,
    // more tolerant one in the next step.
    if (&platform == _PlatformActor.get()) {
      landOn(platform);
      return;
    }
    const std::optional<double> offset = _PlatformContactX >= 0 && _PlatformContactX < platform.getWidth()
                                             ? surfaceOffset(_PositionsList, _PlatformContactX)
                                             : std::nullopt;
    if (offset) {
      const double surface = platform.getY() + *offset;
      // Lands from the surface down to half a tile below it: with the platform at y 200, an offset
      // of 8 and tiles 32 high, feet from 208 to 224 land.
      if (feet() >= surface && feet() <= surface + getTileHeight() * 0.5) {
        landOn(platform);
        return;
      }
    }
    _PositionsList = newList();
    return;
  }
  // Without a profile the top is flat and the feet must be in the upper half: for y 200 and height
  // 16, no lower than 208.
  if (!(feet() <= platform.getY() + platform.getHeight() * 0.5)) return;
  if (platform.hasBehavior(SEMI_SOLID)) _BlockDropDown = asBoolean(platform.getValue(SEMI_SOLID, "_BlockDropDown"));
  if (!listContains(_PlatformActorsList, Dynamic(&platform))) _PlatformActorsList->push_back(Dynamic(&platform));
  landOn(platform);
}

// Both flags are raised because a one-way platform counts as ground for jumping and as a sensor
// for riding.
void Design_692_692_PlayerControl::landOn(Actor& platform) {
  _TouchingGround = true;
  _TouchingSensor = true;
  _PlatformActor = platform;
  _BlockedPlatform = nullptr;
}

// The contact normal's y from every collision, whatever its side or group; the last
// point wins.
void Design_692_692_PlayerControl::takeYNormal(Collision& c) {
  for (std::size_t i = 0; c.points && i < c.points->size(); ++i)
    _YNormal = roundedNumber(toPixelUnits((*c.points)[i]->normalY));
}

// ---- platforms ----

double Design_692_692_PlayerControl::feet() { return self().getY() + _BottomDistance; }

std::string Design_692_692_PlayerControl::platformKey(Actor& platform) { return platform.toString(); }

// A missing behaviour and an empty list both give null, and callers then treat the platform as
// flat across its whole width.
runtime::ArrayRef Design_692_692_PlayerControl::profileOf(Actor& platform) {
  if (!platform.hasBehavior(SEMI_SOLID)) return nullptr;
  runtime::ArrayRef profile = listOf(platform.getValue(SEMI_SOLID, "_PositionsList"));
  return sizeOf(profile) >= 1 ? profile : nullptr;
}

// A column past the end of a short profile has no surface, as "Empty" has none.
std::optional<double> Design_692_692_PlayerControl::surfaceOffset(const runtime::ArrayRef& profile, double column) {
  if (column < 0 || column >= static_cast<double>(sizeOf(profile))) return std::nullopt;
  const Dynamic entry = elementAt(profile, static_cast<std::size_t>(column));
  if (textOf(entry) == "Empty") return std::nullopt;
  return asNumber(entryOf(mapOf(entry), "YOffset"));
}

// Riding the one-way platform stood on, and dropping through it.
void Design_692_692_PlayerControl::ridePlatform() {
  Actor& a = self();
  runtime::ArrayRef touched = _PlatformActorsList;
  for (std::size_t i = 0; i < sizeOf(touched); ++i) {
    Actor* platform = zorbyne::models::asActor(elementAt(touched, i));
    // The first platform in contact order that passes wins. If none does, _PlatformActor and
    // _PlatformOffset keep their earlier values and the actor is still carried below.
    if (platform && standsOn(*platform)) break;
  }
  Actor* platform = _PlatformActor.get();
  if (platform && platform->isAlive()) {
    if (_SetTerrainValue)
      a.setActorValue(textOf(_TerrainValueName), platform->getActorValue(textOf(_TerrainValueName)));
    _PlatformSpeed = platform->getXVelocity();
    // Follows a sinking platform at its speed. For a rising one the speed is 0, since a negative
    // one would make touchPlatform refuse the contact; setY lifts the actor instead.
    a.setYVelocity(platform->getYVelocity() > 0 ? platform->getYVelocity() : 0);
    // Puts the feet half a pixel into the surface: 200 + 8 - 48 + 0.5 = 160.5, with the feet at
    // 208.5. Riding on needs a new contact for each step.
    a.setY(platform->getY() + _PlatformOffset - _BottomDistance + 0.5);
  }
  // Sent once per stay on a platform. _event_Updating renews _CanLand only after this method, so
  // the landing still sees the value from the fall.
  if (!_LandonSensor) {
    _LandonSensor = true;
    shoutEvent(a, "Landing");
  }
  if (_PlayerControl && isKeyDown(textOf(_HeldKey)) && isKeyPressed(textOf(_PressedKey))) _customEvent_DropDown();
}

bool Design_692_692_PlayerControl::standsOn(Actor& platform) {
  if (!(platform.getY() + platform.getHeight() >= feet())) return false;
  _PlatformContactX = roundedNumber(self().getXCenter() - platform.getX());
  if (_PlatformContactX < 0 || _PlatformContactX >= platform.getWidth()) return false;
  if (profileOf(platform)) {
    const std::string key = platformKey(platform);
    _PositionsList = copyList(listOf(entryOf(_PlatformActorData, key)));
    const std::optional<double> offset = surfaceOffset(_PositionsList, _PlatformContactX);
    if (!offset) return false;
    const double surface = platform.getY() + *offset;
    // Reaches higher than the test in touchPlatform: for a surface at 208, a tolerance of 2 and
    // tiles 32 high, feet from 206 to 224 stay on, which helps where the profile falls away.
    if (!(surface - feet() <= _SemiSolidUpperTolerance && feet() <= surface + getTileHeight() * 0.5)) return false;
    _PlatformActor = platform;
    _BlockDropDown = asBoolean(entryOf(_PlatformActorData, key + "DropDown"));
    _PlatformOffset = *offset;
    return true;
  }
  _PlatformOffset = 0;
  _PlatformActor = platform;
  _BlockDropDown =
      platform.hasBehavior(SEMI_SOLID) ? asBoolean(platform.getValue(SEMI_SOLID, "_BlockDropDown")) : false;
  return true;
}

void Design_692_692_PlayerControl::_customEvent_DropDown() {
  if (_IsDropping || !_OnSensor || _BlockDropDown) return;
  _IsDropping = true;
  self().setYVelocity(0);
  // Must come before _PlatformActor is cleared below, or the platform just left could catch the
  // actor again.
  _BlockedPlatform = _PlatformActor;
  _PositionsList = newList();
  _PlatformOffset = 0;
  _PlatformActor = nullptr;
  _PlatformActorsList = newList();
  _PlatformActorData = newMap();
  // The delay is in milliseconds, 300 for 0.3 seconds. _IsDropping stays true until then, which
  // also refuses other one-way platforms close below.
  after(_DropDownRecoveryTime * 1000, [this] { _IsDropping = _OnSensor = _OnGround = false; });
}

// ---- vertical state and coyote time ----

void Design_692_692_PlayerControl::_customEvent_Direction() {
  Actor& a = self();
  if (!_OnGround) {
    if (_OldY > a.getY()) {
      _JumpingUp = true;
      _FallingDown = false;
      _IsJumping = true;
    }
    if (a.getY() > _OldY) {
      // Starts only for a fall without a jump, as when walking off an edge. Upward movement in the
      // air sets _IsJumping above, so it rules coyote time out as well.
      if (!_IsJumping && _CoyoteTicks == 0) _CoyoteTicks = _CoyoteTime;
      _JumpingUp = false;
      _FallingDown = true;
    }
  }
  _OldY = a.getY();
}

void Design_692_692_PlayerControl::countCoyoteDown() {
  if (_CoyoteTicks <= 0) return;
  _CoyoteTicks -= STEP_SECONDS;
  // Left at 0, coyote time would start again in the next falling step; -1 marks it as spent.
  if (_CoyoteTicks <= 0) _CoyoteTicks = -1;
}

// ---- jumping ----

// The jump key: a release lets the jump be cut short, a press jumps from
// the ground, in coyote time or as an air jump, and is buffered while in the air.
void Design_692_692_PlayerControl::readJumpControl() {
  const std::string jump = textOf(_Jump);
  // With the key up the buffer is emptied, so a press made in the air counts on landing only if
  // the key is still held. With _JumponRelease this part is skipped.
  if (!isKeyDown(jump) && !_JumponRelease) {
    if (_IsJumping) _KeyReleased = true;
    _JumpBufferTicks = 0;
  }
  if (!_StopJumpComplete && !_OnGround && _KeyReleased && !_BlockSlowdown && _CoyoteTicks <= 0) _customEvent_StopJump();
  const bool press = _JumponRelease ? isKeyReleased(jump) : isKeyPressed(jump);
  if (press) {
    // Air jumps are granted while falling, once coyote time is over. With _NumberofAirJumps at 1,
    // the first press raises the count from 0 to 1 and a second is refused until the ground resets
    // it.
    if (_FallingDown && _CoyoteTicks <= 0) {
      if (_NumberofAirJumps == -1) {
        _ExtraJump = true;
      } else if (_NumberofAirJumps > _CurrentAirJump) {
        _CurrentAirJump += 1;
        _ExtraJump = true;
      }
    }
    if (_OnGround || _CoyoteTicks > 0 || _ExtraJump) _customEvent_Jump();
    if (!_OnGround) _JumpBufferTicks = _JumpBufferTime;
  }
  if (_JumpBufferTicks > 0) {
    _JumpBufferTicks -= STEP_SECONDS;
    // Also called when the buffer runs out in the air; _customEvent_Jump then refuses by its own
    // ground test.
    if (_OnGround || _JumpBufferTicks <= 0) _customEvent_Jump();
  }
}

void Design_692_692_PlayerControl::_customEvent_Jump() {
  if (!isEmptyText(_UsedStateDuration) && !_ChainLandingJump) return;
  if (!_ExtraJump && ((!_OnGround && _CoyoteTicks <= 0) || _IsDropping)) return;
  _KeyReleased = false;
  if (_ChainLandingJump) _customEvent_CancelJumpState();
  if (_OnGround && !isEmptyText(_ReadyJumpDuration)) {
    runtime::ArrayRef parts = stateParts(_ReadyJumpDuration);
    // A true third part lets a walking actor jump without the wind-up. Air and coyote jumps skip
    // it too, as _OnGround is false.
    if (!pieceBool(parts, 2) || !_IsWalking) {
      _ReadyJump = true;
      _UsedStateDuration = pieceText(parts, 0);
      _BlockWalk = pieceBool(parts, 1);
      _StateTicks = 0;
      disableEach(self(), _BehaviorstoDisable);
      _EffectKey = "Ready";
      _customEvent_Effect();
      return;
    }
  }
  _customEvent_ExecuteJump();
}

void Design_692_692_PlayerControl::_customEvent_ExecuteJump() {
  Actor& a = self();
  _JumpBufferTicks = 0;
  _CoyoteTicks = 0;
  a.setY(a.getY() - 1);
  _JumpingUp = true;
  _IsJumping = true;
  a.setYVelocity(_IsRunning ? -_RunningJumpForce : -_JumpForce);
  _EffectKey = _ExtraJump ? "ExtraJump" : "Jump";
  _customEvent_Effect();
  // Cleared only after the effect key was chosen from it; left set, it would allow another jump in
  // the air.
  _ExtraJump = false;
}

void Design_692_692_PlayerControl::_customEvent_StopJump() {
  Actor& a = self();
  if (_OnGround || !(a.getYVelocity() < 0)) return;
  a.setYVelocity(a.getYVelocity() * _JumpSlowdown);
  // At a factor of 0.85, -20 becomes -17, then -14.45 in later steps, gravity aside; the speed
  // stays negative here and the guard above ends the cut once the actor stops rising. A factor of
  // 0 completes it at once.
  if (a.getYVelocity() >= 0) _StopJumpComplete = true;
}

// ---- landing and the wind-up and landing states ----

runtime::ArrayRef Design_692_692_PlayerControl::stateParts(const Text& duration) {
  return splitCached(_BehaviorSplitValues, textOf(duration), ",");
}

void Design_692_692_PlayerControl::_customEvent_Landing() {
  // _HandleLanding lets one landing through per fall; applyAirOrGround clears it in the air.
  if (_HandleLanding || !_CanLand) return;
  _HandleLanding = true;
  _CoyoteTicks = 0;
  _IsJumping = false;
  if (isEmptyText(_LandingDuration)) {
    _EffectKey = "Landing";
    _customEvent_Effect();
    return;
  }
  runtime::ArrayRef parts = stateParts(_LandingDuration);
  // A walking actor skips the state but still gets the landing effect.
  if (pieceBool(parts, 2) && _IsWalking) {
    _HandleLanding = false;
  } else {
    _UsedStateDuration = pieceText(parts, 0);
    _BlockWalk = pieceBool(parts, 1);
    _ChainLandingJump = pieceBool(parts, 3);
    _StateTicks = 0;
    disableEach(self(), _BehaviorstoDisable);
  }
  _EffectKey = "Landing";
  _customEvent_Effect();
}

// A timed state (landing, ready jump) counted down; when it ends, a ready
// jump is made and the behaviours it disabled come back.
void Design_692_692_PlayerControl::countStateDown() {
  if (isEmptyText(_UsedStateDuration)) return;
  // Walking is blocked in this state, so the actor is slowed down here instead of keeping its
  // speed.
  if (_BlockWalk) _customEvent_Stop();
  _StateTicks += STEP_SECONDS;
  const std::string duration = textOf(_UsedStateDuration);
  const bool ends = duration == ANIMATION_STATE ? !_IsPlayingAnimation : _StateTicks >= asNumber(Dynamic(duration));
  if (!ends) return;
  clearState();
  if (_ReadyJump) {
    _ReadyJump = false;
    // Goes straight to the jump, because _customEvent_Jump would start the wind-up over again on
    // the ground.
    _customEvent_ExecuteJump();
  }
  enableEach(self(), _BehaviorstoDisable);
}

void Design_692_692_PlayerControl::_customEvent_CancelJumpState() {
  // Tested before clearState, which wipes the fields that tell whether behaviours were disabled.
  if (_ReadyJump || (_HandleLanding && !isEmptyText(_UsedStateDuration))) enableEach(self(), _BehaviorstoDisable);
  clearState();
  _ReadyJump = false;
}

// Leaves _ReadyJump alone, as countStateDown still has to read it after this call.
void Design_692_692_PlayerControl::clearState() {
  _UsedStateDuration = "";
  _HandleLanding = false;
  _BlockWalk = false;
  _ChainLandingJump = false;
}

}  // namespace scripts
