// "Pack Demo Entry": the driver of the text entry demo. It picks two letters on the
// text input's grid with the grid controls, switches to the keyboard and types an
// accented letter, an ideograph (which the entry does not take) and a Cyrillic letter
// as the window system's text input brings them, confirms the name, opens the menu
// again to show it beside the demo's coins, and then starts a new game, which resets
// both and enters the demo again. At the hand-over what it typed is cleared, the
// keyboard is on and the menu is the keyboard's alone (the grid, its options and their
// windows go), so the name is the user's; each time the user's confirm closes the menu,
// it opens again greeting the name confirmed, with an empty line for the next and, as
// every opening has, the keyboard's description in place of a refusal shown before the
// name was taken. The user's presses that the entry cannot take (a confirm as it fades
// in or out, any key after the scene's last step as the driver's New Game enters it
// again, or before the entry entered again is the user's) are kept and go to it, in
// order, once it takes them: the letters typed then go with the others, and the keys
// typed while kept ones wait go after them.
#pragma once

#include <string>

#include "scripts/pack/KeptPresses.h"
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
  // The menu's windows from the hand-over, when the keyboard alone types (none: the
  // menu's own).
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _KeyboardWindows, "Keyboard Windows", nullptr);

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
  void keyboardOnly();
  void describeTheKeyboard();
  void enteredAgainForTheUser();
  void reopenForTheUser();
  static bool entryTakesKeys();
  bool entryTakes(const pack::UserPress& press) const;
  void keepUserText();
  std::string nameAttribute() const;

  pack::DemoControls _controls;
  // The name and the coins as the scene had them before the driver's first action.
  pack::FoundAttributes _found;
  bool _readyForTheUser = false;
  // What the menu's opening describes, the first option's description (the keyboard's),
  // which the menu no longer gives once its options are gone.
  std::string _keyboardDescription;
  pack::KeptPresses _userPresses{"Pack Demo Entry Presses"};
};

}  // namespace scripts
