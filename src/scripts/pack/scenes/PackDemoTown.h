// "Pack Demo Town": the driver of the town demo. The sun's "Position by Time of Day"
// places the sun once, as it is made; the town makes it anew each in-game minute, so
// that it crosses the sky as the hours pass and is hidden at night. Until the
// hand-over it also plays the walker: it stands a while in the town, walks to the
// shop's door and presses the door's control, once to open a closed door and again
// to go in, so that the town and the shop take turns for as long as the demo is left
// alone. The walk is the user's from the hand-over; the sun is the town's.
#pragma once

#include "scripts/pack/PackToolkit.h"

namespace scripts {

class PackDemoTown : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(PackDemoTown)
  SKV_SCRIPT_ATTRIBUTE(Text, _WalkerType, "Walker Type", "Pack Walker");
  SKV_SCRIPT_ATTRIBUTE(Text, _DoorType, "Door Type", "Pack Shop Door");
  SKV_SCRIPT_ATTRIBUTE(Text, _SunType, "Sun Type", "Pack Sun");
  SKV_SCRIPT_ATTRIBUTE(Text, _RightControl, "Right Control", "P1right");
  SKV_SCRIPT_ATTRIBUTE(Text, _DoorControl, "Door Control", "Action2");
  // Steps in the town before the walk to the door, and between two presses at it.
  SKV_SCRIPT_ATTRIBUTE(double, _StaySteps, "Stay Steps", 1500);
  SKV_SCRIPT_ATTRIBUTE(double, _KnockWait, "Knock Wait", 100);
  SKV_SCRIPT_ATTRIBUTE(double, _Steps, "Steps", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _NextKnock, "Next Knock", 0);
  // The clock's minute when the sun was last made.
  SKV_SCRIPT_ATTRIBUTE(double, _SunMinute, "Sun Minute", -1);

  void init() override;
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);

 private:
  void placeSun();
  void walk();

  pack::DemoControls _controls;
};

}  // namespace scripts
