// The heroes that single levels place instead of the ordinary one: 692 flaps through
// its level on its own controls, 694 turns gravity over, 663 and 669 only end. Each
// dies on enemies and at the edges in a burst of thirteen pieces and ends the level
// at the exit door.
#pragma once

#include "scripts/heroes/HeroKit.h"

namespace scripts {

// What the four share: the enemy and door contacts, the death and the scene edges.
class DebrisHero : public ActorBase {
  GAME_ACTOR_FAMILY(DebrisHero)
  explicit DebrisHero(::zorbyne::behavior::ScriptActor* a) : ActorBase(a) {}
  SKV_SCRIPT_ATTRIBUTE(bool, _GotHit, "Got_Hit", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _ReachedDoor, "Reached_Door", false);

  // Always simulated, then the step, the enemy and the door listeners.
  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _event_HitsEnemy(Ref<Collision> event);
  SKV_METHOD(_event_HitsEnemy);
  void _event_HitsDoor(Ref<Collision> event);
  SKV_METHOD(_event_HitsDoor);

 protected:
  // What the step does while the behaviour is enabled.
  virtual void step() { dieOffScene(); }
  // Eight large and five small pieces from (x, y), `game_over`, and the hero is gone.
  // A hero that is no longer alive does not die again.
  void die(double x, double y, herokit::Directions to, std::int32_t smallSlowest, std::int32_t smallFastest);
  // Below, left and right of the scene, by the hero's top-left corner.
  void dieOffScene();
};

// A hero that only ends: by an enemy, off the scene, or at the door.
class ActorEvents_669 : public DebrisHero {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_669, DebrisHero)
};
class ActorEvents_663 : public DebrisHero {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_663, DebrisHero)
};

// A hero that turns the world's gravity and itself over with the jump control while
// it touches something above or below.
class ActorEvents_694 : public DebrisHero {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_694, DebrisHero)
  SKV_SCRIPT_ATTRIBUTE(bool, _GravityDown, "Gravity_Down", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _OnGround, "On_Ground", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _GravityLevel, "Gravity_Level", false);

  void init() override;
  void _event_GravityLevelCollisions(Ref<Collision> event);
  SKV_METHOD(_event_GravityLevelCollisions);

 protected:
  void step() override;
};

// A hero that runs on by itself, flaps up on each jump press, and waits hidden for
// 500 ms and then for the player's first input.
class ActorEvents_692 : public DebrisHero {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_692, DebrisHero)
  SKV_SCRIPT_ATTRIBUTE(bool, _Started, "Started", false);
  SKV_SCRIPT_ATTRIBUTE(double, _MaximumRunningSpeed, "Maximum Running Speed", 15);
  SKV_SCRIPT_ATTRIBUTE(double, _JumpingForce, "Jumping Force", 25);
  SKV_SCRIPT_ATTRIBUTE(bool, _OnGround, "On_Ground", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _Direction, "Direction", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _BodyPrecursorFinished, "Body_Precursor_Finished", false);

  void init() override;
  // The start: any key, any gamepad button, or a mouse press low on the screen.
  void _event_AnyKey(runtime::Dynamic event);
  SKV_METHOD(_event_AnyKey);
  void _event_AnyButton(runtime::Dynamic button);
  SKV_METHOD(_event_AnyButton);
  void _event_Clickformobilebrowsers();
  SKV_METHOD(_event_Clickformobilebrowsers);
  void _event_ActorAny(Ref<Collision> event);
  SKV_METHOD(_event_ActorAny);
  // The touch pad along the bottom of the screen.
  void _event_MultiTouch(runtime::Dynamic touch);
  SKV_METHOD(_event_MultiTouch);
  void _event_MultiTouch2(runtime::Dynamic touch);
  SKV_METHOD(_event_MultiTouch2);

 protected:
  void step() override;

 private:
  void dieOffScreen();
};

}  // namespace scripts
