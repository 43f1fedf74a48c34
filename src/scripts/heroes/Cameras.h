// The cameras that follow a hero, and actors that orbit another.
#pragma once

#include "scripts/support/Support.h"

namespace scripts {

// "Smooth Camera Modified": keeps the camera on the scene's middle horizontally and
// eases it vertically towards the hero's centre.
class Design_615_615_SmoothCameraModified : public ActorBase {
  GAME_ACTOR_SCRIPT(Design_615_615_SmoothCameraModified)
  SKV_SCRIPT_ATTRIBUTE(double, _auxX, "auxX", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _auxY, "auxY", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _Delay, "Delay", 15);

  void init() override;
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
};

// "Rotate Around Actor Modified": moves its actor on a circle around an origin actor
// and can turn it along the radius.
class Design_741_741_RotateAroundActorModified : public ActorBase {
  GAME_ACTOR_SCRIPT(Design_741_741_RotateAroundActorModified)
  SKV_SCRIPT_ATTRIBUTE(double, _DistanceX, "Distance X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _DistanceY, "Distance Y", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _Direction, "Direction", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _Distance, "Distance", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _Speed, "Speed", 10);
  SKV_SCRIPT_ATTRIBUTE(double, _Facing, "Facing", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _PointAway, "Point Away", true);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _OriginActor, "Origin Actor", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _StepSeconds, "Step Seconds", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _NewDistance, "New Distance", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _DistanceThreshold, "Distance Threshold", 10);
  SKV_SCRIPT_ATTRIBUTE(bool, _FixedRadius, "Fixed Radius", true);

  void init() override;
  // Fits the circle to where the actor stands.
  void _customEvent_Initialize();
  SKV_METHOD(_customEvent_Initialize);
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
  // The circle and the radius, while the scene's "Game Debugger" behaviour is on.
  void _event_Drawing(runtime::Dynamic g, double x, double y);
  SKV_METHOD(_event_Drawing);

 private:
  void measure();
};

// "Camera Follow": keeps the camera centred on its actor, at most "Scroll Speed"
// pixels a step on each axis when that is set.
class Design_614_614_CameraFollow : public ActorBase {
  GAME_ACTOR_SCRIPT(Design_614_614_CameraFollow)
  SKV_SCRIPT_ATTRIBUTE(double, _intendedCameraX, "intendedCameraX", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _intendedCameraY, "intendedCameraY", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _currentCameraX, "currentCameraX", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _currentCameraY, "currentCameraY", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _ScrollSpeed, "Scroll Speed", 0);

  void init() override;
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
};

}  // namespace scripts
