// The jetpack hero: its manager does all its control, its own script only turns the
// following camera off.
#pragma once

#include "scripts/heroes/HeroKit.h"

namespace scripts {

// "Hero_Jetpack_Manager": the hero walks, flies up while a jump control is held, dies
// on enemies and off the screen, counts the boss level's coins and ends the level at
// the exit door.
class Design_613_613_HeroJetpackManager : public ActorBase {
  GAME_ACTOR_SCRIPT(Design_613_613_HeroJetpackManager)
  SKV_SCRIPT_ATTRIBUTE(double, _MaximumRunningSpeed, "Maximum Running Speed", 15);
  SKV_SCRIPT_ATTRIBUTE(Text, _Direction, "Direction", "");
  SKV_SCRIPT_ATTRIBUTE(double, _JumpingForce, "Jumping Force", 25);
  SKV_SCRIPT_ATTRIBUTE(double, _JetpackForce, "Jetpack_Force", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _MaxUpwardSpeed, "Max_Upward_Speed", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _MaxFallingSpeed, "Max_Falling_Speed", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _PreviousDirection, "Previous_Direction", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _BodyPrecursorFinished, "Body_Precursor_Finished", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Jetpacking, "Jetpacking", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Started, "Started", false);
  SKV_SCRIPT_ATTRIBUTE(double, _Move, "Move", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _OnGround, "On_Ground", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _GotHit, "Got_Hit", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _ReachedDoor, "Reached_Door", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  // The start gate: any key, any gamepad button, or a mouse press low on the screen.
  void _event_AnyKey(runtime::Dynamic event);
  SKV_METHOD(_event_AnyKey);
  void _event_AnyButton(runtime::Dynamic button);
  SKV_METHOD(_event_AnyButton);
  void _event_Clickformobilebrowsers();
  SKV_METHOD(_event_Clickformobilebrowsers);
  void _event_ActorAny(Ref<Collision> event);
  SKV_METHOD(_event_ActorAny);
  void _event_HitsEnemy(Ref<Collision> event);
  SKV_METHOD(_event_HitsEnemy);
  void _event_HitsDoor(Ref<Collision> event);
  SKV_METHOD(_event_HitsDoor);
  void _event_HitsCoinyBossonly(Ref<Collision> event);
  SKV_METHOD(_event_HitsCoinyBossonly);

 private:
  void arrive();
  void mirrorControls();
  void switchJetpack();
  void animate(Actor& hero);
  void dieOffScreen();
  void die(double x, double y, herokit::Directions to);
  void exhaust();
};

// The jetpack hero's own script. Its attributes bear the manager's names for other
// scripts to read and write; they drive nothing.
class ActorEvents_911 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_911)
  SKV_SCRIPT_ATTRIBUTE(bool, _Started, "Started", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _GotHit, "Got_Hit", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _ReachedDoor, "Reached_Door", false);
  SKV_SCRIPT_ATTRIBUTE(double, _MaximumRunningSpeed, "Maximum Running Speed", 15);
  SKV_SCRIPT_ATTRIBUTE(double, _JumpingForce, "Jumping Force", 25);
  SKV_SCRIPT_ATTRIBUTE(bool, _OnGround, "On_Ground", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _Direction, "Direction", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _BodyPrecursorFinished, "Body_Precursor_Finished", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Jetpacking, "Jetpacking", false);
  SKV_SCRIPT_ATTRIBUTE(double, _Move, "Move", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _JetpackForce, "Jetpack_Force", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _MaxUpwardSpeed, "Max_Upward_Speed", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _PreviousDirection, "Previous_Direction", "");
  SKV_SCRIPT_ATTRIBUTE(double, _MaxFallingSpeed, "Max_Falling_Speed", 0);

  // The camera follows the jetpack hero only where a level turns it on again.
  void init() override { self().disableBehavior(CAMERA); }
};

}  // namespace scripts
