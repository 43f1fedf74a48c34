// "Pack Effects Demo": the driver of the effects demo scene. It walks the runner to
// and fro across the scene with the camera on it, and on a timetable that starts again
// every "Period" steps fades in the tint, swaps the runner's colours and restyles its
// outline, so that every effect shows within the first seconds without input. From
// the hand-over the user walks the runner with the two controls, between the same ends.
#pragma once

#include "scripts/pack/PackToolkit.h"

namespace scripts {

class PackEffectsDemo : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(PackEffectsDemo)
  SKV_SCRIPT_ATTRIBUTE(double, _RunnerType, "Runner Type", 9024);
  SKV_SCRIPT_ATTRIBUTE(double, _Speed, "Speed", 2);
  SKV_SCRIPT_ATTRIBUTE(double, _Left, "Left", 40);
  SKV_SCRIPT_ATTRIBUTE(double, _Right, "Right", 800);
  SKV_SCRIPT_ATTRIBUTE(double, _Step, "Step", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _Period, "Period", 600);
  SKV_SCRIPT_ATTRIBUTE(Text, _RightControl, "Right Control", "P1right");
  SKV_SCRIPT_ATTRIBUTE(Text, _LeftControl, "Left Control", "P1left");

  void init() override;

  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);

 private:
  // -1 left, 1 right, 0 standing.
  int driverWay(const Actor& runner) const;
  int userWay() const;
  void walk(Actor& runner, int way);
  void timetable(Actor& runner);
};

}  // namespace scripts
