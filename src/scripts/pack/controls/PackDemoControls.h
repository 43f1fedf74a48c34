// "Pack Demo Controls": the driver of the controls menu's demo. It reads the saved
// bindings back, then works the menu as a player would: moves through the options,
// picks "Set Control", walks down the list, gives one control a new key and another a
// pad button (its own simulated input), and leaves, which saves and enters the scene
// again, where the menu shows the saved bindings.
#pragma once

#include "scripts/pack/PackToolkit.h"

namespace scripts {

class PackDemoControls : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(PackDemoControls)
  SKV_SCRIPT_ATTRIBUTE(double, _Steps, "Steps", 0);
  // Each entry "step,action,argument": Event (a custom event to the scene), Tap (a
  // control pressed for one step), Key (a key by name), Button (a pad input id).
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _Timeline, "Timeline", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _Held, "Held", nullptr);

  void init() override;
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);

 private:
  void act(const std::string& action, const std::string& argument);
  void releaseHeld();
};

}  // namespace scripts
