// "Pack Demo Entry": the driver of the text entry demo. It picks two letters on the
// text input's grid with the grid controls, switches to the keyboard and types an
// accented letter and a CJK character as the window system's text input brings
// them, confirms the name, opens the menu again to show it beside the demo's coins,
// and then starts a new game, which resets both and enters the demo again. At the
// hand-over what it typed is cleared and the keyboard is on, so the name is the
// user's alone; each time the user's confirm closes the menu, it opens again with
// the name confirmed.
#pragma once

#include <string>

#include "scripts/pack/PackToolkit.h"

namespace scripts {

class PackDemoEntry : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(PackDemoEntry)
  // One control (or "Type:<text>", "Event:<name>", "Coins:<n>", "Wait:<steps>") a
  // step of the script.
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _Script, "Script", defaultScript());
  SKV_SCRIPT_ATTRIBUTE(double, _StepGap, "Step Gap", 12);
  SKV_SCRIPT_ATTRIBUTE(double, _Next, "Next", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _Waited, "Waited", 0);

  static runtime::ArrayRef defaultScript();

  void init() override;
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
  void _customEvent_DemoHandedOver();
  SKV_METHOD(_customEvent_DemoHandedOver);

 private:
  // One step: a wait, an event to the scene, the coins, typed text or a control press.
  void run(const std::string& step);
  void readyForTheUser(bool clear);
  void enteredAgainForTheUser();
  void reopenForTheUser();
  void keepUserText();
  std::string nameAttribute() const;

  pack::DemoControls _controls;
  // The name and the coins as the scene had them before the driver's first step.
  pack::FoundAttributes _found;
  bool _readyForTheUser = false;
};

}  // namespace scripts
