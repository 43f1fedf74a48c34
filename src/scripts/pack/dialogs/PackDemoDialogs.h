// "Pack Demo Dialogs": the driver of the dialogs demo. It sends the speaker its
// screen messages, presses the proceed control once each window has been on show
// for a while, and starts the dialog and the messages again after a pause.
#pragma once

#include "scripts/pack/PackToolkit.h"

namespace scripts {

class PackDemoDialogs : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(PackDemoDialogs)
  SKV_SCRIPT_ATTRIBUTE(Text, _SpeakerType, "Speaker Type", "Pack Speaker");
  SKV_SCRIPT_ATTRIBUTE(Text, _ProceedControl, "Proceed Control", "Action2");
  SKV_SCRIPT_ATTRIBUTE(Text, _Dialog, "Dialog", "FromFile:intro");
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _Messages, "Messages", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _ReadingSteps, "Reading Steps", 60);
  SKV_SCRIPT_ATTRIBUTE(double, _PauseSteps, "Pause Steps", 150);
  SKV_SCRIPT_ATTRIBUTE(double, _Waited, "Waited", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _Held, "Held", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _MessagesSent, "Messages Sent", false);

  void init() override;
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);

 private:
  Actor* speaker();
};

}  // namespace scripts
