// Small actor behaviours that the data attaches to heroes, effects and tiles.
#pragma once

#include "scripts/support/Recolour.h"

namespace scripts {

// Turns its actor to face the way it moves, while it moves faster than the threshold.
class Design_573_573_FaceDirectionofMotion : public ActorBase {
  GAME_ACTOR_SCRIPT(Design_573_573_FaceDirectionofMotion)
  SKV_SCRIPT_ATTRIBUTE(double, _Facing, "Facing", -90);
  SKV_SCRIPT_ATTRIBUTE(double, _IdleThreshold, "Idle Threshold", 1);

  void init() override;
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
};

// Removes a piece of explosion smoke on `kill`, unless told not to.
class Design_626_626_SplosionSmokeManager : public ActorBase {
  GAME_ACTOR_SCRIPT(Design_626_626_SplosionSmokeManager)
  SKV_SCRIPT_ATTRIBUTE(bool, _DoNotKill, "Do_Not_Kill", false);

  void _customEvent_kill();
  SKV_METHOD(_customEvent_kill);
};

// Does nothing; the data attaches it by class name.
class Design_244_244_zHeroManager : public ActorBase {
  GAME_ACTOR_SCRIPT(Design_244_244_zHeroManager)
};

// Keeps its actor inside the visible screen.
class Design_702_702_CannotExitScreen : public ActorBase {
  GAME_ACTOR_SCRIPT(Design_702_702_CannotExitScreen)

  void init() override;
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
};

// An actor posing as a tile of the level: grey in its art, in the world colour shortly
// after it is made, grey again on `color_reset`.
class Design_416_416_FakeTileManager : public ActorBase {
  GAME_ACTOR_SCRIPT(Design_416_416_FakeTileManager)
  SKV_SCRIPT_ATTRIBUTE(Image, _ImageOfSelf, "Image_Of_Self", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Shifting, "Shifting", false);

  void init() override;
  void _customEvent_color_reset();
  SKV_METHOD(_customEvent_color_reset);
};

// Patrols left and right within a range around where its actor started.
class Design_381_381_BackandForthHorizontally : public ActorBase {
  GAME_ACTOR_SCRIPT(Design_381_381_BackandForthHorizontally)
  SKV_SCRIPT_ATTRIBUTE(double, _Speed, "Speed", 10);
  SKV_SCRIPT_ATTRIBUTE(double, _DistanceLeft, "Distance Left", 100);
  SKV_SCRIPT_ATTRIBUTE(double, _DistanceRight, "Distance Right", 100);
  SKV_SCRIPT_ATTRIBUTE(double, _InitialDirection, "Initial Direction", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _ChangeDirectiononCollision, "Change Direction on Collision", true);
  SKV_SCRIPT_ATTRIBUTE(double, _Start, "Start", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _End, "End", 0);

  void init() override;
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
  void _event_ActorAny(Ref<Collision> event);
  SKV_METHOD(_event_ActorAny);
};

}  // namespace scripts
