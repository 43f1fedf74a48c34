// The two heroes of the two-player versus mode: they appear from a burst of effect
// pieces, are knocked out by enemies and the screen's edges and come back at their
// spawn points, can turn gravity over, and race each other to the exit door.
#pragma once

#include "scripts/heroes/HeroKit.h"

namespace scripts {

// The ids and names that tell the two players apart.
struct VersusPlayer {
  ActorTypeId spawnPoint, piece, effect, scoreDisplay;
  const char* effectBehavior;
  const char* assignment;
  const char* leftControl;
  const char* rightControl;
  const char* score;
};

class TwoPlayerHero : public ActorBase {
  GAME_ACTOR_FAMILY(TwoPlayerHero)
  explicit TwoPlayerHero(::zorbyne::behavior::ScriptActor* a) : ActorBase(a) {}
  SKV_SCRIPT_ATTRIBUTE(bool, _GotHit, "Got_Hit", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _ReachedDoor, "Reached_Door", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _GravityDown, "Gravity_Down", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _OnGround, "On_Ground", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _GravityLevel, "Gravity_Level", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Started, "Started", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _event_GravityLevelCollisions(Ref<Collision> event);
  SKV_METHOD(_event_GravityLevelCollisions);
  void _event_HitsEnemy(Ref<Collision> event);
  SKV_METHOD(_event_HitsEnemy);
  void _event_HitsDoor(Ref<Collision> event);
  SKV_METHOD(_event_HitsDoor);
  // Back at the player's spawn point, then the appearance.
  void _customEvent_respawn();
  SKV_METHOD(_customEvent_respawn);
  // 300 ms hidden and without movement while the effect pieces gather.
  void _customEvent_spawn_animation();
  SKV_METHOD(_customEvent_spawn_animation);

 protected:
  virtual const VersusPlayer& player() const = 0;

 private:
  void switchGravity();
  void testKnockOuts();
  // Knocked out by a test of the step: the pieces burst from (x, y) and the hero
  // comes back 300 ms later.
  void knockOut(double x, double y, herokit::Directions to, const std::int32_t* zIndex = nullptr);
  void stopAndHide();
  void claimDoor(Actor& door);
};

class ActorEvents_800 : public TwoPlayerHero {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_800, TwoPlayerHero)

 protected:
  const VersusPlayer& player() const override;
};

class ActorEvents_802 : public TwoPlayerHero {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_802, TwoPlayerHero)

 protected:
  const VersusPlayer& player() const override;
};

}  // namespace scripts
