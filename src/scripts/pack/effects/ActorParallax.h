// The pack's "Actor Parallax": the actor's centre follows the camera's centre linearly
// on each axis where the scene is larger than the screen, going from one rate before
// its placed position to one rate past it across the camera's travel near the actor,
// so that the actor seems nearer or farther than the scene.
#pragma once

#include "scripts/pack/PackToolkit.h"

namespace scripts {

class Design_673_673_ActorParallax : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_673_673_ActorParallax)
  SKV_SCRIPT_ATTRIBUTE(double, _OriginX, "Origin X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _OriginY, "Origin Y", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _CameraMaxX, "Camera Max X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _CameraMaxY, "Camera Max Y", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _CameraMinX, "Camera Min X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _CameraMinY, "Camera Min Y", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _ParallaxRate, "Parallax Rate", "50,50");
  SKV_SCRIPT_ATTRIBUTE(double, _OldCameraX, "Old Camera X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _OldCameraY, "Old Camera Y", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);

  void init() override;

  void _customEvent_UpdatePosition();
  SKV_METHOD(_customEvent_UpdatePosition);
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);

 private:
  double rate(std::size_t axis) const;
};

}  // namespace scripts
