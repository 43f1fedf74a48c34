// "Pack Demo Events": the driver of the cutscene demo. It reads each dialog of the
// hero's cutscene for a while and presses the proceed control, and answers the option
// window by moving to the second option and choosing it, as a player would. From the
// hand-over the user reads on, answers (an option window the driver had moved in has
// its choice back where it opened) and walks the hero. The camera stands still on
// the given centre, a tile in from the scene's edges, so that a shake of the screen
// shows more of the scene round it.
#pragma once

#include "scripts/pack/PackToolkit.h"

namespace scripts {

class PackDemoEvents : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(PackDemoEvents)
  SKV_SCRIPT_ATTRIBUTE(Text, _HeroType, "Hero Type", "Pack Events Hero");
  SKV_SCRIPT_ATTRIBUTE(Text, _ProceedControl, "Proceed Control", "Action2");
  SKV_SCRIPT_ATTRIBUTE(Text, _NextControl, "Next Control", "P1right");
  SKV_SCRIPT_ATTRIBUTE(Text, _SelectControl, "Select Control", "Action1");
  SKV_SCRIPT_ATTRIBUTE(double, _ReadingSteps, "Reading Steps", 60);
  SKV_SCRIPT_ATTRIBUTE(double, _Waited, "Waited", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _Stage, "Stage", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _CameraX, "Camera X", 229.5);
  SKV_SCRIPT_ATTRIBUTE(double, _CameraY, "Camera Y", 136);

  void init() override;
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
  void _customEvent_DemoHandedOver();
  SKV_METHOD(_customEvent_DemoHandedOver);

 private:
  void answerOptions();

  pack::DemoControls _controls;
};

}  // namespace scripts
