// The pack's "Scene Soundtrack": the scene's music, chosen by conditions, faded between tracks.
//
// What it reads back from game attributes can come from a saved game, which a player
// can edit: it checks the kind and range of what it restores and logs and skips a bad
// value (see PackToolkit.h, "saved data").
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "scripts/pack/PackToolkit.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/graphics/fonts/Font.h"
#include "zorbyne/models/Sound.h"

namespace scripts {

class Design_672_672_SceneSoundtrack : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(Design_672_672_SceneSoundtrack)
  SKV_SCRIPT_ATTRIBUTE(SoundRef, _Soundtrack, "Soundtrack", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _SoundtrackGlobalValueName, "Soundtrack Global Value Name", "Soundtrack");
  SKV_SCRIPT_ATTRIBUTE(double, _SoundFadeOutTime, "Sound Fade Out Time", 0.5);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _ConditionalSoundtrack, "Conditional Soundtrack", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Initialized, "Initialized", false);
  SKV_SCRIPT_ATTRIBUTE(double, _SoundConditions, "Sound Conditions", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _ComparisonValue, "Comparison Value", "");
  SKV_SCRIPT_ATTRIBUTE(double, _SelectedSoundChannel, "Selected Sound Channel", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _SoundChannel, "Sound Channel", "31,30");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _SoundFadeInStart, "Sound Fade In Start", 1.0);
  SKV_SCRIPT_ATTRIBUTE(double, _SoundFadeInTime, "Sound Fade In Time", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _SoundtrackQueue, "Soundtrack Queue", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _DebugPosition, "Debug Position", "0,0");
  SKV_SCRIPT_ATTRIBUTE(bool, _QueueStarted, "Queue Started", false);
  SKV_SCRIPT_ATTRIBUTE(FontRef, _DebugFont, "Debug Font", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Debug, "Debug", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _SaveQueuedSoundtrack, "Save Queued Soundtrack", false);
  SKV_SCRIPT_ATTRIBUTE(double, _ChannelIndex, "Channel Index", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _FadeTicks, "Fade Ticks", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _PreviousChannel, "Previous Channel", 0);

  void init() override;

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _event_Drawing(GRef g, double x, double y);
  SKV_METHOD(_event_Drawing);
  void _customEvent_FadeMusic();
  SKV_METHOD(_customEvent_FadeMusic);
  void _customEvent_StopSoundtrack();
  SKV_METHOD(_customEvent_StopSoundtrack);
  void _customEvent_ResetSoundtrack();
  SKV_METHOD(_customEvent_ResetSoundtrack);
  void _customEvent_ConditionalSoundtrack();
  SKV_METHOD(_customEvent_ConditionalSoundtrack);
  void _customEvent_ClearSoundtrackQueue();
  SKV_METHOD(_customEvent_ClearSoundtrackQueue);

 private:
  // The state map in its game attribute, checked; null while there is none.
  runtime::MapRef stateMap();
  void clearState();
  // The channel the state map names, when it names one of the engine's channels.
  std::optional<std::int32_t> stateChannel(const runtime::MapRef& state);
  double channelAtIndex();
  bool entryHolds(const std::string& entry);
  bool conditionHolds(const std::string& condition);
  std::string comparisonValue(const runtime::ArrayRef& fields);
  void applyEntry(const std::string& entry);
  void startChosenTrack(const runtime::MapRef& state);
  void startPending();
  void followQueue();
  void storeQueue();
};

}  // namespace scripts
