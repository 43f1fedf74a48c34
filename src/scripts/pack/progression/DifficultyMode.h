// The pack's "Difficulty Mode": the value set of the current difficulty applied to the
// actor's values and behaviours, on its first step and whenever the mode changes.
#pragma once

#include <string>

#include "scripts/pack/PackToolkit.h"

namespace scripts {

class Design_689_689_DifficultyMode : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_689_689_DifficultyMode)
  SKV_SCRIPT_ATTRIBUTE(Text, _Difficulty, "Difficulty", "Normal");
  SKV_SCRIPT_ATTRIBUTE(Text, _OldMode, "Old Mode", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _DifficultyGlobalValueName, "Difficulty Global Value Name", "Difficulty");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _DifficultySettings, "Difficulty Settings", defaultSettings());
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _DummyList, "Dummy List", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _DummyMap, "Dummy Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _NewValue, "New Value", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _UsedValues, "Used Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);

  static runtime::MapRef defaultSettings();

  void init() override;

  void _customBlock_ChangeDifficulty(const Text& mode);
  SKV_METHOD(_customBlock_ChangeDifficulty);
  void _customEvent_UpdateDifficulty();
  SKV_METHOD(_customEvent_UpdateDifficulty);
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);

 private:
  void keepContainers();
  void readMode();
  void setValue(const runtime::ArrayRef& fields);
};

}  // namespace scripts
