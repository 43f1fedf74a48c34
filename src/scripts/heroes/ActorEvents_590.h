// The one-player hero's own script: its entrance, the per-scene rules chosen by the
// scene's name, the gravity switch, its six deaths and its exits through doors.
#pragma once

#include <string>

#include "scripts/heroes/HeroKit.h"

namespace scripts {

class ActorEvents_590 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_590)
  SKV_SCRIPT_ATTRIBUTE(bool, _GotHit, "Got_Hit", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _ReachedDoor, "Reached_Door", false);
  // Has meaning only in a gravity level: true for a pull of (0, 80), false for (0, -80). It stays
  // false in an upside-down level, although the pull there is upward.
  SKV_SCRIPT_ATTRIBUTE(bool, _GravityDown, "Gravity_Down", false);
  // Remembers the last landing rather than present contact: walking off an edge leaves it true,
  // and only the timers started by a jump press clear it.
  SKV_SCRIPT_ATTRIBUTE(bool, _OnGround, "On_Ground", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _GravityLevel, "Gravity_Level", false);
  // False for the first 500 ms of a gravity or upside-down level and for good in other scenes,
  // which keeps this script from acting on jump presses.
  SKV_SCRIPT_ATTRIBUTE(bool, _Started, "Started", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _UpsideDownLevel, "Upside_Down_Level", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _event_GravityLevelCollisions(Ref<Collision> event);
  SKV_METHOD(_event_GravityLevelCollisions);
  void _event_HitsEnemy(Ref<Collision> event);
  SKV_METHOD(_event_HitsEnemy);
  void _event_HitsDoor(Ref<Collision> event);
  SKV_METHOD(_event_HitsDoor);
  void _event_HitsDoorToPart2(Ref<Collision> event);
  SKV_METHOD(_event_HitsDoorToPart2);
  void _event_HitsDoorToPart3(Ref<Collision> event);
  SKV_METHOD(_event_HitsDoorToPart3);

 private:
  void applySceneRules(const std::string& sceneName);
  void startGravityLevel();
  void switchGravity();
  void testDeaths();
  void die(double x, double y, herokit::Directions to);
  void exitThrough(const ActorRef& door, bool showDoorComplete);
};

}  // namespace scripts
