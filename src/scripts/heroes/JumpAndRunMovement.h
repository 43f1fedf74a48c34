// The heroes' run-and-jump movement, for one player and for the two-player levels.
// Every attribute is a public field that other scripts read and write by name while
// the game runs, so each step reads them afresh and keeps no copies.
#pragma once

#include <string>

#include "scripts/support/Support.h"

namespace scripts {

// What the two movements share: every field but the jump direction, the step and the
// ground contacts. The one-player movement adds its key mirroring, its jump direction
// and the upside-down scenes.
class JumpAndRunMovement : public ActorBase {
  GAME_ACTOR_FAMILY(JumpAndRunMovement)
  explicit JumpAndRunMovement(::zorbyne::behavior::ScriptActor* a) : ActorBase(a) {}
  SKV_SCRIPT_ATTRIBUTE(double, _MaxJumpSpeed, "Max_Jump_Speed", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _GravityLevels, "Gravity_Levels", false);
  SKV_SCRIPT_ATTRIBUTE(double, _MaxFallSpeed, "Max_Fall_Speed", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _SoundStep, "Sound_Step", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _SlowDownWhileInAir, "Slow_Down_While_In_Air", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _CoyoteTime, "Coyote_Time", false);
  SKV_SCRIPT_ATTRIBUTE(double, _CoyoteTimeCounter, "Coyote_Time_Counter", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _CostumeID, "Costume_ID", "");
  SKV_SCRIPT_ATTRIBUTE(double, _CoyoteTimeLimit, "Coyote_Time_Limit", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _MaximumRunningSpeed, "Maximum Running Speed", 15);
  SKV_SCRIPT_ATTRIBUTE(Text, _LeftControl, "Left Control", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _RightControl, "Right Control", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _Move, "Move", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _UseControls, "Use Controls", true);
  SKV_SCRIPT_ATTRIBUTE(Text, _JumpControl, "Jump Control", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Jump, "Jump", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _OnGround, "On Ground", false);
  SKV_SCRIPT_ATTRIBUTE(double, _JumpingForce, "Jumping Force", 25);
  SKV_SCRIPT_ATTRIBUTE(Text, _RunRightAnimation, "Run Right Animation", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _RunLeftAnimation, "Run Left Animation", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _IdleRightAnimation, "Idle Right Animation", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _IdleLeftAnimation, "Idle Left Animation", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _Jumping, "Jumping", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _JumpRightAnimation, "Jump Right Animation", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _JumpLeftAnimation, "Jump Left Animation", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _FacingLeft, "Facing Left", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _JumpAnimationWhenFalling, "Jump Animation When Falling", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _JumpHigher, "Jump Higher", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _WasJump, "Was Jump", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _VariableJump, "Variable Jump", false);
  SKV_SCRIPT_ATTRIBUTE(double, _VariableJumpDuration, "Variable Jump Duration", 0.2);
  SKV_SCRIPT_ATTRIBUTE(double, _RunningForce, "Running Force", 50);

  void init() override;
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
  void _event_ActorAny(Ref<Collision> event);
  SKV_METHOD(_event_ActorAny);
  // Requests for one step, for scripts that drive the hero without its controls.
  void _customEvent_Jump();
  SKV_METHOD(_customEvent_Jump);
  void _customEvent_MoveLeft();
  SKV_METHOD(_customEvent_MoveLeft);
  void _customEvent_MoveRight();
  SKV_METHOD(_customEvent_MoveRight);

 protected:
  // The one-player movement's first act each step: the A and D keys move its hero too.
  virtual void mirrorKeys() {}
  // The vertical direction of the jump impulse.
  virtual double jumpDirection() const = 0;
  // Scenes whose gravity the hero may turn, where a ceiling counts as ground.
  virtual bool isGravityScene(const std::string& sceneName) const;

 private:
  void readControls();
  void run(Actor& hero);
  void brakeAndCap(Actor& hero);
  void jump(Actor& hero);
  void animate(Actor& hero);
  void endStep();
  void setAnimationWithCostume(Actor& hero, const char* suffix);
};

// "Jump and Run Movement modified": the one-player hero's movement.
class Design_277_277_JumpandRunMovementmodified : public JumpAndRunMovement {
  GAME_ACTOR_SCRIPT_OF(Design_277_277_JumpandRunMovementmodified, JumpAndRunMovement)
  SKV_SCRIPT_ATTRIBUTE(double, _JumpingDirection, "Jumping_Direction", 0);

 protected:
  void mirrorKeys() override;
  double jumpDirection() const override { return _JumpingDirection; }
  bool isGravityScene(const std::string& sceneName) const override;
};

// "2P Jump and Run Movement modified": each two-player hero's movement, with its own
// controls only, jumping straight up whatever the gravity.
class Design_470_470_2PJumpandRunMovementmodified : public JumpAndRunMovement {
  GAME_ACTOR_SCRIPT_OF(Design_470_470_2PJumpandRunMovementmodified, JumpAndRunMovement)

 protected:
  double jumpDirection() const override { return -1; }
};

}  // namespace scripts
