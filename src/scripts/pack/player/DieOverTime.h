// The pack's "Die Over Time": death after a time, by animation or by settings.
#pragma once

#include <string>

#include "scripts/pack/PackToolkit.h"

namespace scripts {

// Counts an actor's time step by step and runs its ending once that is up. Each update takes
// settings for the current key, adds the step, then tests the time; after the ending, settings
// stay as they are until the time is reset.
class Design_685_685_DieOverTime : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_685_685_DieOverTime)
  SKV_SCRIPT_ATTRIBUTE(Text, _DieAnimation, "Die Animation", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _Fade, "Fade", "");
  SKV_SCRIPT_ATTRIBUTE(double, _FadeTime, "Fade Time", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _Stop, "Stop", false);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _Triggers, "Triggers", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _TimeTicks, "Time Ticks", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _HandleTimeUp, "Handle Time Up", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Initialized, "Initialized", false);
  // Entry fields in order: kill, stop, off-screen only, time (0.8 in the example), fade, fade
  // time, die animation, triggers joined by "-".
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _Settings, "Settings", defaultSettings());
  SKV_SCRIPT_ATTRIBUTE(bool, _OffScreenOnly, "Off Screen Only", false);
  // The last key seen, matched or not: going from A to an unlisted B and back applies A again.
  SKV_SCRIPT_ATTRIBUTE(Text, _OldSettigs, "Old Settings", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _SettingsActorValueName, "Settings Actor Value Name", "Settings");
  // Joined without a separator: value "Fire" and animation "Walk" look up "FireWalk".
  SKV_SCRIPT_ATTRIBUTE(bool, _SettingsbyAnimation, "Settings by Animation", true);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _UsedSettingsList, "Used Settings List", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _FreezeTime, "Freeze Time", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _KillonTime, "Kill on Time", true);
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedKey, "Used Key", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _HandleDieAnimation, "Handle Die Animation", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _Time, "Time", "");

  static runtime::MapRef defaultSettings();

  void init() override;

  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
  void _customEvent_FreezeTime() { _FreezeTime = true; }
  SKV_METHOD(_customEvent_FreezeTime);
  void _customEvent_UnfreezeTime() { _FreezeTime = false; }
  SKV_METHOD(_customEvent_UnfreezeTime);
  void _customEvent_ResetTime() {
    _TimeTicks = 0;
    _HandleTimeUp = false;
  }
  SKV_METHOD(_customEvent_ResetTime);

 private:
  void takeSettings();
  // Compares seconds counted with the time's number; "[Animation]" instead waits until the current
  // animation stops playing.
  bool timeIsUp();
  void endTime();
};

}  // namespace scripts
