// The exit door, the level-complete contact and the three hazards with scripts of their
// own. The hero ends its attempt itself, on any contact with an actor of group 8; the
// hazards add their hit sounds, their turning and the splitting saw's copies.
#pragma once

#include "scripts/objects/ObjectKit.h"

namespace scripts {

// The exit door: drawn behind the other actors, in the world colour; the two-player
// heroes claim it through `_2PAlreadyReached`.
class ActorEvents_598 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_598)
  SKV_SCRIPT_ATTRIBUTE(Image, _ImageOfSelf, "Image_Of_Self", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _2PAlreadyReached, "2P_Already_Reached", false);

  void init() override;
  void _customEvent_color_reset();
  SKV_METHOD(_customEvent_color_reset);
};

// Shows "Level_Complete" once, the first time the one-player hero touches it.
class ActorEvents_728 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_728)
  SKV_SCRIPT_ATTRIBUTE(bool, _HitActor, "Hit_Actor", false);

  void init() override;
  void _event_ActorType(Ref<Collision> event);
  SKV_METHOD(_event_ActorType);
};

// The sounding hazard: a hit sound for any player's touch, at most one in 250 ms.
class ActorEvents_619 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_619)
  SKV_SCRIPT_ATTRIBUTE(Image, _ImageOfSelf, "Image_Of_Self", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _GotHit, "Got_Hit", false);

  void init() override;
  void _event_HitsPlayerGroup(Ref<Collision> event);
  SKV_METHOD(_event_HitsPlayerGroup);
  void _customEvent_color_reset();
  SKV_METHOD(_customEvent_color_reset);
};

// A hazard that turns at its own speed and sounds the first time the one-player hero
// touches it.
class SpinningHazard : public ActorBase {
  GAME_ACTOR_FAMILY(SpinningHazard)
  SKV_SCRIPT_ATTRIBUTE(Image, _ImageOfSelf, "Image_Of_Self", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _HitHero, "Hit_Hero", false);

  // Radians per second.
  SpinningHazard(ScriptActor* actor, double turn) : ActorBase(actor), turn_(turn) {}

  void init() override;
  void _event_ActorType(Ref<Collision> event);
  SKV_METHOD(_event_ActorType);
  void _customEvent_color_reset();
  SKV_METHOD(_customEvent_color_reset);

 private:
  double turn_;
};

// The saw: one turn a second.
class ActorEvents_684 : public SpinningHazard {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_684, SpinningHazard, 6.283185307179401)
};

// The splitting saw: half a turn a second; each "spawn_smaller" makes a mirrored copy
// that turns the other way.
class ActorEvents_937 : public SpinningHazard {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_937, SpinningHazard, 3.1415926535897003)
  void _customEvent_spawn_smaller();
  SKV_METHOD(_customEvent_spawn_smaller);
};

}  // namespace scripts
