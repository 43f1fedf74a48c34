// "Pack Demo Entry": the driver of the text entry demo. It picks two letters on the
// text input's grid with the grid controls, switches to the keyboard and types an
// accented letter and a CJK character as the window system's text input brings
// them, confirms the name, opens the menu again to show it beside the demo's coins,
// and then starts a new game, which resets both and moves to the first scene.
#pragma once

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
  SKV_SCRIPT_ATTRIBUTE(Text, _Held, "Held", "");

  static runtime::ArrayRef defaultScript();

  void init() override;
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);

 private:
  // One step: a wait, an event to the scene, the coins, typed text or a control press.
  void run(const std::string& step);
};

}  // namespace scripts
