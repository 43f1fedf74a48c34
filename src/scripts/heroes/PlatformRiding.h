// What completes the hero's movement on moving platforms and jump-through tiles.
#pragma once

#include "scripts/support/Support.h"

namespace scripts {

// "Ride Platforms": while no control is held, a rider standing on a platform of the
// group takes the platform's velocity, so it travels with it.
class Design_309_309_RidePlatforms : public ActorBase {
  GAME_ACTOR_SCRIPT(Design_309_309_RidePlatforms)
  SKV_SCRIPT_ATTRIBUTE(bool, _OnPlatform, "On Platform?", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _HitPlatform, "Hit Platform?", false);
  SKV_SCRIPT_ATTRIBUTE(Ref<Group>, _PlatformActorGroup, "Platform Actor Group", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _PlatformActor, "Platform Actor", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _LeftKey, "Left Key", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _RightKey, "Right Key", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _JumpKey, "Jump Key", nullptr);

  void init() override;
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
  void _event_ActorAny(Ref<Collision> event);
  SKV_METHOD(_event_ActorAny);
};

// On each jump-through tile: animation "1" (solid) while the one-player hero is at
// least a tile height above the tile, "0" (passable) otherwise.
class Design_257_257_zTileJumpthroughManager : public ActorBase {
  GAME_ACTOR_SCRIPT(Design_257_257_zTileJumpthroughManager)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);

 private:
  // A scene without a hero is reported once; the tile then stays as it is.
  bool reportedNoHero_ = false;
};

}  // namespace scripts
