// The hazards that shatter on their first contact (the falling hazard and the turret
// bullet), the turret, the spawner's projectile and the spawner.
#pragma once

#include "scripts/objects/ObjectKit.h"

namespace scripts {

// Bursts once into three debris pieces on terrain, an "Actors" actor or a player, and
// jumps far to the right out of play; leaves a trail of particles while it moves.
class ShatteringHazard : public ActorBase {
  GAME_ACTOR_FAMILY(ShatteringHazard)
  SKV_SCRIPT_ATTRIBUTE(Image, _ImageOfSelf, "Image_Of_Self", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _GotHit, "Got_Hit", false);

  // The lowest debris of a terrain or "Actors" burst lies this far above the centre.
  ShatteringHazard(ScriptActor* actor, double debrisAbove) : ActorBase(actor), debrisAbove_(debrisAbove) {}

  void _event_HitsTile(Ref<Collision> event);
  SKV_METHOD(_event_HitsTile);
  void _event_HitsActors(Ref<Collision> event);
  SKV_METHOD(_event_HitsActors);
  void _customEvent_color_reset();
  SKV_METHOD(_customEvent_color_reset);

 protected:
  // The player handler of each kind, under its own name.
  void hitsPlayer(const Ref<Collision>& event);
  void addCollisionHandlers(const char* playerHandler);

 private:
  // Whether the contact starts the burst: enabled, the other actor in the group, not
  // burst yet. Marks the hazard burst.
  bool startsBurst(const Ref<Collision>& event, GroupId group);
  // Three pieces with their y from 16 above the centre to `lowest` above it.
  void debris(double lowest);
  void jumpAway(double by);

  double debrisAbove_;
};

// The falling hazard: level scripts set it falling.
class ActorEvents_863 : public ShatteringHazard {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_863, ShatteringHazard, 8)
  void init() override;
  void _event_HitsHero(Ref<Collision> event) { hitsPlayer(event); }
  SKV_METHOD(_event_HitsHero);

 private:
  void trail();
};

// The turret bullet: level scripts create it at a turret and send it sideways. It
// shows itself after 100 ms and goes once far outside the level.
class ActorEvents_869 : public ShatteringHazard {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_869, ShatteringHazard, 0)
  void init() override;
  void _event_HitsPlayer(Ref<Collision> event) { hitsPlayer(event); }
  SKV_METHOD(_event_HitsPlayer);
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);

 private:
  void firstPuff();
  void trail();
};

// The turret, from which level scripts fire bullets; notes a bullet's touch in
// `_FiredBullet` for 250 ms.
class ActorEvents_871 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_871)
  SKV_SCRIPT_ATTRIBUTE(Image, _ImageOfSelf, "Image_Of_Self", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _FiredBullet, "Fired_Bullet", false);

  void init() override;
  void _event_ActorType(Ref<Collision> event);
  SKV_METHOD(_event_ActorType);
  void _customEvent_color_reset();
  SKV_METHOD(_customEvent_color_reset);
};

// The spawner's shot: goes 10 ms after touching a hero, at once on terrain.
class ActorEvents_704 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_704)
  SKV_SCRIPT_ATTRIBUTE(Image, _ImageOfSelf, "Image_Of_Self", nullptr);

  void init() override;
  void _event_HitsHero(Ref<Collision> event);
  SKV_METHOD(_event_HitsHero);
  void _event_HitsHeroFlappy(Ref<Collision> event);
  SKV_METHOD(_event_HitsHeroFlappy);
  void _event_HitsTiles(Ref<Collision> event);
  SKV_METHOD(_event_HitsTiles);
  void _customEvent_color_reset();
  SKV_METHOD(_customEvent_color_reset);

 private:
  void goneAfterHero(const Ref<Collision>& event, ActorTypeId heroType);
};

// Fires a shot at the one-player hero every 2 s, once the player has begun to play.
class ActorEvents_702 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_702)
  SKV_SCRIPT_ATTRIBUTE(Image, _ImageOfSelf, "Image_Of_Self", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Started, "Started", false);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  void _customEvent_color_reset();
  SKV_METHOD(_customEvent_color_reset);

 private:
  void checkStart();
  void fire();
};

}  // namespace scripts
