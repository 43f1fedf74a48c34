// The pack's "Player Control": walking, ground contact, one-way platforms, jumps, animations
// and effects (PlayerControl.cpp, PlayerControlGround.cpp, PlayerControlLooks.cpp).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "scripts/pack/PackToolkit.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/graphics/fonts/Font.h"

namespace scripts {

// Moves an actor as a platform hero: keys or outside events become walking, jumping and dropping,
// and contacts become ground state. Collisions raise _TouchingGround and _TouchingSensor; the next
// _event_Updating copies them to _OnGround and _OnSensor, clears them, rides the platform stood
// on, reads the controls and handles animations last. The state lies in the attributes, shared by
// the update step, the collision listener and the custom events. The order of the steps in
// _event_Updating therefore matters: a field read before its step has run still holds the previous
// step's value.
class Design_692_692_PlayerControl : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_692_692_PlayerControl)
  SKV_SCRIPT_ATTRIBUTE(Text, _Right, "Right", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _Left, "Left", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _Jump, "Jump", nullptr);
  // When false, readControls reads no keys and calls _customEvent_Stop as long as _IsWalking is
  // false; a walk started by an event is left running.
  SKV_SCRIPT_ATTRIBUTE(bool, _PlayerControl, "Player Control", true);
  SKV_SCRIPT_ATTRIBUTE(Text, _Run, "Run", nullptr);
  // Raised by collisions and cleared by takeContacts once copied to _OnGround, so a step without a
  // new contact counts as in the air.
  SKV_SCRIPT_ATTRIBUTE(bool, _TouchingGround, "Touching Ground", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _OnGround, "On Ground", false);
  // Set anew each step from _IsRunning as the last step left it, so the run key takes effect one
  // step later. With _AnalogAdjustment, a stick pressure of 0.5 turns 5 into 2.5.
  SKV_SCRIPT_ATTRIBUTE(double, _TopSpeed, "Top Speed", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _WalkingSpeed, "Walking Speed", 5);
  SKV_SCRIPT_ATTRIBUTE(double, _RunningSpeed, "Running Speed", 10);
  SKV_SCRIPT_ATTRIBUTE(bool, _IsRunning, "Is Running", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _IsWalking, "Is Walking", false);
  // Name and starting value, split at the comma by init: "Facing,Right" sets the actor value
  // "Facing" to "Right". walk later writes "Left" or "Right" there.
  SKV_SCRIPT_ATTRIBUTE(Text, _FacingData, "Facing Data", "Facing,Right");
  SKV_SCRIPT_ATTRIBUTE(double, _Acceleration, "Acceleration", 5);
  // In degrees, -90 on a flat floor. walk pushes along _NormalAngle + side * 90, so on the flat
  // right is 0 and left is -180, and on a slope the push follows the surface.
  SKV_SCRIPT_ATTRIBUTE(double, _NormalAngle, "Normal Angle", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _GroundSlowdown, "Ground Slowdown", 0.95);
  SKV_SCRIPT_ATTRIBUTE(double, _AirSlowdown, "Air Slowdown", 0.85);
  SKV_SCRIPT_ATTRIBUTE(Ref<Group>, _SensorPlatformGroup, "Sensor Platform Group", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _PlatformActor, "Platform Actor", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _TouchingSensor, "Touching Sensor", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _IsDropping, "Is Dropping", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _OnSensor, "On Sensor", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _LandonSensor, "Land on Sensor", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _HeldKey, "Held Key", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _PressedKey, "Pressed Key", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _KeyReleased, "Key Released", false);
  SKV_SCRIPT_ATTRIBUTE(double, _OldY, "Old Y", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _JumpingUp, "Jumping Up", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _FallingDown, "Falling Down", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _IsJumping, "Is Jumping", false);
  SKV_SCRIPT_ATTRIBUTE(double, _JumpSlowdown, "Jump Slowdown", 0.85);
  SKV_SCRIPT_ATTRIBUTE(double, _JumpForce, "Jump Force", 20);
  SKV_SCRIPT_ATTRIBUTE(double, _RunningJumpForce, "Running Jump Force", 25);
  SKV_SCRIPT_ATTRIBUTE(bool, _HandleLanding, "Handle Landing", false);
  SKV_SCRIPT_ATTRIBUTE(double, _OldXPosition, "Old X Position", 0);
  // Rounded y of the last contact normal; -10 is a flat floor. holdOnSlope and _customEvent_Stop
  // treat values from -9 up to, but not including, -4 as a slope.
  SKV_SCRIPT_ATTRIBUTE(double, _YNormal, "Y Normal", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _UseDefault, "Use Default", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _IdleRight, "Idle Right", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _IdleLeft, "Idle Left", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _JumpRight, "Jump Right", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _JumpLeft, "Jump Left", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _FallRight, "Fall Right", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _FallLeft, "Fall Left", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _RunRight, "Run Right", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _RunLeft, "Run Left", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _WalkRight, "Walk Right", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _WalkLeft, "Walk Left", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _ValuestoBlockAnimations, "Values to Block Animations", defaultBlockChecks());
  SKV_SCRIPT_ATTRIBUTE(bool, _CameraControl, "Camera Control", true);
  // In seconds, like _CoyoteTime, _DropDownRecoveryTime and numeric state durations. The ticks
  // fields hold seconds too: they change by STEP_SECONDS per step, not by 1.
  SKV_SCRIPT_ATTRIBUTE(double, _JumpBufferTime, "Jump Buffer Time", 0.1);
  SKV_SCRIPT_ATTRIBUTE(double, _JumpBufferTicks, "Jump Buffer Ticks", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _ScreenGridCamera, "Screen Grid Camera", false);
  // The platform just dropped from, which touchPlatform ignores. Cleared on the ground, on landing
  // or when the actor moves up, so that it can be landed on again.
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _BlockedPlatform, "Blocked Platform", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _PositionsList, "Positions List", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _PlatformOffset, "Platform Offset", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _BlockDropDown, "Block Drop Down", false);
  SKV_SCRIPT_ATTRIBUTE(double, _CoyoteTime, "Coyote Time", 0.1);
  // 0 when not started, above 0 while a late ground jump is still allowed, and -1 once used up,
  // until the ground or a jump sets it back to 0.
  SKV_SCRIPT_ATTRIBUTE(double, _CoyoteTicks, "Coyote Ticks", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _DropDownRecoveryTime, "Drop Down Recovery Time", 0.3);
  SKV_SCRIPT_ATTRIBUTE(double, _FallingSpeedThreshold, "Falling Speed Threshold", 10);
  SKV_SCRIPT_ATTRIBUTE(bool, _CanLand, "Can Land", false);
  // Distance from the actor's y down to its feet, by animation name. "-" serves animations without
  // an entry, and "Height" stands for the actor's full height.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _CollisionBottomOffsets, "Collision Bottom Offsets", defaultBottomOffsets());
  SKV_SCRIPT_ATTRIBUTE(double, _BottomDistance, "Bottom Distance", 0);
  // The x speed of the ground or platform under the actor, added to the walking limits: at 2 with
  // a top speed of 5, walking right ends at 7 and left at -3.
  SKV_SCRIPT_ATTRIBUTE(double, _PlatformSpeed, "Platform Speed", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _SpeedtoStop, "Speed to Stop", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _Initialize, "Initialize", false);
  SKV_SCRIPT_ATTRIBUTE(double, _AnalogRunningThreshold, "Analog Running Threshold", 0.75);
  SKV_SCRIPT_ATTRIBUTE(bool, _UsedAnalog, "Used Analog", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _AnalogAdjustment, "Analog Adjustment", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _FacingValueName, "Facing Value Name", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _StopJumpComplete, "Stop Jump Complete", false);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _PlatformActorsList, "Platform Actors List", nullptr);
  // Holds, under each platform's key, the profile copied at the latest contact, and under the key
  // plus "DropDown" the drop flag from the first one. Both are lost in the air and on a drop.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _PlatformActorData, "Platform Actor Data", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _BlockSlowdown, "Block Slowdown", false);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _ZCollisionsList, "Z Collisions List", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _SemiSolidUpperTolerance, "Semi Solid Upper Tolerance", 2);
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedAnimation, "Used Animation", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _ExtraJump, "Extra Jump", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _BottomOffsetCheck, "Bottom Offset Check", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _JumponRelease, "Jump on Release", false);
  SKV_SCRIPT_ATTRIBUTE(double, _PlatformContactX, "Platform Contact X", 0);
  // Comma-separated parts: seconds or "[Animation]", whether walking is blocked, whether a walking
  // actor skips the state, and whether a jump may break it off. "0.2,true,false,true" holds the
  // actor for 0.2 seconds unless it jumps. Empty means no landing state.
  SKV_SCRIPT_ATTRIBUTE(Text, _LandingDuration, "Landing Duration", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedStateDuration, "Used State Duration", "");
  SKV_SCRIPT_ATTRIBUTE(double, _StateTicks, "State Ticks", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _IsPlayingAnimation, "Is Playing Animation", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _LandingRight, "Landing Right", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _LandingLeft, "Landing Left", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _ReadyJump, "Ready Jump", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _ReadyJumpDuration, "Ready Jump Duration", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _ReadyJumpRight, "Ready Jump Right", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _ReadyJumpLeft, "Ready Jump Left", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _BehaviorstoDisable, "Behaviors to Disable", nullptr);
  // init replaces each text by its parts between "|", so after set-up the values are lists, not
  // texts.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _JumpEffectsMap, "Jump Effects Map", defaultJumpEffects());
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _CurrentEffect, "Current Effect", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _EffectKey, "Effect Key", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _BlockWalk, "Block Walk", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _TerrainValueName, "Terrain Value Name", "CurrentTerrain");
  SKV_SCRIPT_ATTRIBUTE(bool, _Debug, "Debug", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _SetTerrainValue, "Set Terrain Value", true);
  SKV_SCRIPT_ATTRIBUTE(bool, _ChainLandingJump, "Chain Landing Jump", false);
  SKV_SCRIPT_ATTRIBUTE(FontRef, _DebugFont, "Debug Font", nullptr);
  // -1 sets no limit; otherwise _CurrentAirJump counts up to this number and returns to 0 on the
  // ground.
  SKV_SCRIPT_ATTRIBUTE(double, _NumberofAirJumps, "Number of Air Jumps", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _CurrentAirJump, "Current Air Jump", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _KeepMomentum, "Keep Momentum", false);
  SKV_SCRIPT_ATTRIBUTE(double, _OldXSpeedSignal, "Old X Speed Signal", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _OverrideMomentum, "Override Momentum", false);

  static runtime::ArrayRef defaultBlockChecks();
  static runtime::MapRef defaultBottomOffsets();
  static runtime::MapRef defaultJumpEffects();

  void init() override;

  // ---- listeners ----
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _event_Drawing(Ref<zorbyne::graphics::G> g, double x, double y);
  SKV_METHOD(_event_Drawing);
  void _event_ActorAny(Ref<Collision> event);
  SKV_METHOD(_event_ActorAny);

  // ---- messages that only set fields ----
  void _customEvent_Run() { _IsRunning = true; }
  SKV_METHOD(_customEvent_Run);
  void _customEvent_StopRun() { _IsRunning = false; }
  SKV_METHOD(_customEvent_StopRun);
  void _customEvent_GiveControl() { _PlayerControl = true; }
  SKV_METHOD(_customEvent_GiveControl);
  void _customEvent_RemoveControl() { _PlayerControl = false; }
  SKV_METHOD(_customEvent_RemoveControl);
  void _customEvent_EnableCamera() { _CameraControl = true; }
  SKV_METHOD(_customEvent_EnableCamera);
  void _customEvent_DisableCamera() { _CameraControl = false; }
  SKV_METHOD(_customEvent_DisableCamera);
  // Keeps a jump from being cut short when the key is up, until the actor is on the ground or
  // _customEvent_ResetSlowdown runs.
  void _customEvent_BlockSlowdown() { _BlockSlowdown = true; }
  SKV_METHOD(_customEvent_BlockSlowdown);
  void _customEvent_ResetSlowdown() { _KeyReleased = _StopJumpComplete = _BlockSlowdown = false; }
  SKV_METHOD(_customEvent_ResetSlowdown);
  void _customEvent_ExtraJumpOn() { _ExtraJump = true; }
  SKV_METHOD(_customEvent_ExtraJumpOn);
  void _customEvent_ExtraJumpOff() { _ExtraJump = false; }
  SKV_METHOD(_customEvent_ExtraJumpOff);

  // ---- walking ----
  void _customEvent_WalkLeft();
  SKV_METHOD(_customEvent_WalkLeft);
  void _customEvent_WalkRight();
  SKV_METHOD(_customEvent_WalkRight);
  void _customEvent_Stop();
  SKV_METHOD(_customEvent_Stop);

  // ---- ground contact and jumping ----
  void _customEvent_Direction();
  SKV_METHOD(_customEvent_Direction);
  void _customEvent_Jump();
  SKV_METHOD(_customEvent_Jump);
  void _customEvent_ExecuteJump();
  SKV_METHOD(_customEvent_ExecuteJump);
  void _customEvent_StopJump();
  SKV_METHOD(_customEvent_StopJump);
  void _customEvent_Landing();
  SKV_METHOD(_customEvent_Landing);
  void _customEvent_CancelJumpState();
  SKV_METHOD(_customEvent_CancelJumpState);
  void _customEvent_DropDown();
  SKV_METHOD(_customEvent_DropDown);

  // ---- animations and effects ----
  void _customEvent_Animations();
  SKV_METHOD(_customEvent_Animations);
  void _customEvent_Effect();
  SKV_METHOD(_customEvent_Effect);

 private:
  // The steps of one update, in their order.
  void readPartners();
  // With _ScreenGridCamera the view jumps a whole screen at a time: on a screen 640 wide, an actor
  // centred at x 700 puts the camera at 320 + 640 * 1 = 960.
  void placeCamera();
  void takeContacts();
  void applyAirOrGround();
  void holdOnSlope();
  void measureBottom();
  void readControls();
  void readJumpControl();
  // Runs after readControls, so that coyote time begun in this step is still whole at its first
  // jump check.
  void countCoyoteDown();
  // Walking left (-1) or right (+1).
  void walk(int side);
  // Ground contact.
  void markTerrain(Collision& c);
  void touchSolidGround(Collision& c);
  void touchPlatform(Collision& c);
  void takeYNormal(Collision& c);
  // One-way platform riding and the wind-up or landing state.
  void ridePlatform();
  void countStateDown();
  // No wind-up or landing state runs any more.
  void clearState();
  // The platform passes as the one stood on (riding step 1).
  bool standsOn(Actor& platform);
  void landOn(Actor& platform);
  // The profile of a one-way platform, or null when it has none.
  runtime::ArrayRef profileOf(Actor& platform);
  // The surface height below the platform's top at a profile column; none for
  // "Empty" or a column without an entry.
  std::optional<double> surfaceOffset(const runtime::ArrayRef& profile, double column);
  // Depends on _BottomDistance, which measureBottom renews once per update; a collision is judged
  // with the value of the latest update.
  double feet();
  std::string platformKey(Actor& platform);
  runtime::ArrayRef stateParts(const Text& duration);
  // The facing value as text.
  std::string facing();
  void setFacingAnimation(const Text& right, const Text& left);
  bool blockCheckHolds(const runtime::ArrayRef& check);
  void runEffect(const runtime::ArrayRef& effect);
};

}  // namespace scripts
