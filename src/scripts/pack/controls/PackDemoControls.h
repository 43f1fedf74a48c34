// "Pack Demo Controls": the driver of the controls menu's demo. It reads the saved
// game back, then works the menu as a player would: moves through the options, picks
// "Set Control", walks down the list, gives one control a new key and another a pad
// button (its own simulated input) and goes back to the options. Its bindings are the
// demo's, not the player's: at the end of its timeline it puts the player's settings
// back as the scene found them and enters the scene again, to start over. At the
// hand-over it puts them back at once, before the user's press can save them, and, once
// it has acted in the scene, stops the menu and enters the scene again for the user,
// whose own bindings the menu saves on leaving. The user's presses from the hand-over
// on that the menu cannot take (the one that took the demo over, those of the fade as
// the scene is entered again, and those of any later wait of the menu's, as the user's
// leaving enters it again) are kept and go to the menu, in order, once it takes them,
// and those that come while kept ones wait go after them. A press the menu acts on as it
// comes is not kept: its moves, also in its wait after a choice.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "scripts/pack/KeptPresses.h"
#include "scripts/pack/PackToolkit.h"

namespace scripts {

class PackDemoControls : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(PackDemoControls)
  SKV_SCRIPT_ATTRIBUTE(double, _Steps, "Steps", 0);
  // Each entry "step,action,argument": Event (a custom event to the scene), Tap (a
  // control pressed for one step), Key (a key by name), Button (a pad input id), Again
  // (the player's settings back, and the scene entered again).
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _Timeline, "Timeline", nullptr);

  void init() override;
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
  void _customEvent_DemoHandedOver();
  SKV_METHOD(_customEvent_DemoHandedOver);

 private:
  void act(const std::string& action, const std::string& argument);
  void releasePressed();
  // The game attributes in which the menu keeps the settings: the binding stores, the
  // controller maps and the mark that they are set up.
  std::vector<std::string> settingNames() const;
  void putSettingsBack();
  void startAgain();
  bool driverActed() const;
  void enterAgainForTheUser();
  bool menuTakes(const pack::UserPress& press) const;
  void sayTheSceneIsTheUsers();

  pack::DemoControls _controls;
  // The keys and pad inputs pressed through the engine's input, let go at the next step.
  std::vector<std::pair<std::string, std::string>> _pressed;
  // The settings as the scene found them.
  pack::FoundAttributes _settings;
  bool _startAgain = false;
  bool _saidTheUsers = false;
  pack::KeptPresses _userPresses{"Pack Demo Controls Presses"};
};

}  // namespace scripts
