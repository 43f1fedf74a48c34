// "Pack Demo Dialogs": the driver of the dialogs demo. It sends the speaker its
// screen messages, presses the proceed control once each window has been on show
// for a while, then opens the speaker's option set and presses its way to the
// second option; the choice's event shows what was chosen. After a pause it all
// starts again.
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
  SKV_SCRIPT_ATTRIBUTE(Text, _OptionSet, "Option Set", "Colour");
  SKV_SCRIPT_ATTRIBUTE(Text, _NextControl, "Next Control", "P1right");
  SKV_SCRIPT_ATTRIBUTE(Text, _SelectControl, "Select Control", "Action1");
  SKV_SCRIPT_ATTRIBUTE(double, _Stage, "Stage", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _HeldControls, "Held Controls", nullptr);

  void init() override;
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
  // The option's event: the choice, shown as a screen message.
  void _customEvent_ShowChoice();
  SKV_METHOD(_customEvent_ShowChoice);

 private:
  Actor* speaker();
  void press(const Text& control);
  void choose(Actor& s);
};

}  // namespace scripts
