// "Pack Demo Dialogs": the driver of the dialogs demo. It sends the speaker its
// screen messages, presses the proceed control once each window has been on show
// for a while, then opens the speaker's option set and presses its way to the
// second option; the choice's event shows what was chosen. After a pause it all
// starts again. From the hand-over the user reads on and chooses (an option set the
// driver had moved in has its choice back where it opened), and the dialog starts
// again when the user presses the proceed control after the choice.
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
  SKV_SCRIPT_ATTRIBUTE(bool, _MessagesSent, "Messages Sent", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _OptionSet, "Option Set", "Colour");
  SKV_SCRIPT_ATTRIBUTE(Text, _NextControl, "Next Control", "P1right");
  SKV_SCRIPT_ATTRIBUTE(Text, _SelectControl, "Select Control", "Action1");
  SKV_SCRIPT_ATTRIBUTE(double, _Stage, "Stage", 0);

  void init() override;
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
  // The option's event: the choice, shown as a screen message.
  void _customEvent_ShowChoice();
  SKV_METHOD(_customEvent_ShowChoice);
  void _customEvent_DemoHandedOver();
  SKV_METHOD(_customEvent_DemoHandedOver);

 private:
  void read(bool finished);
  void choose(Actor& s);
  void again(Actor& s);

  pack::DemoControls _controls;
};

}  // namespace scripts
