// The pack's "Time Count": named timers, kept across scenes, and their display.
//
// What it reads back from game attributes can come from a saved game, which a player
// can edit: it checks the kind and range of what it restores and logs and skips a bad
// value (see PackToolkit.h, "saved data").
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "scripts/pack/PackToolkit.h"
#include "scripts/support/Recolour.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/graphics/fonts/Font.h"

namespace scripts {

class Design_666_666_TimeCount : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(Design_666_666_TimeCount)
  SKV_SCRIPT_ATTRIBUTE(Image, _TimerImage, "Timer Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(std::shared_ptr<zorbyne::graphics::BitmapWrapper>, _TimerInstance, "Timer Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _BackgroundMode, "Background Mode", "");
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _BackgroundActor, "Background Actor", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorTypeRef, _BackgroundType, "Background Type", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, StopTimer, "Stop Timer", false);
  SKV_SCRIPT_ATTRIBUTE(FontRef, FonttoUse, "Font to Use", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _BackgroundDimensions, "Background Dimensions", "10,10");
  SKV_SCRIPT_ATTRIBUTE(bool, DrawTimer, "Draw Timer", true);
  SKV_SCRIPT_ATTRIBUTE(Text, _SaveGlobalValue, "Save Global Value", "Timer");
  SKV_SCRIPT_ATTRIBUTE(Text, _TimerStateGlobalValue, "Timer State Global Value", "TimerStopped");
  SKV_SCRIPT_ATTRIBUTE(bool, _StopifPaused, "Stop if Paused", true);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _TimerSettings, "Timer Settings", defaultSettings());
  SKV_SCRIPT_ATTRIBUTE(Text, _ActiveTimers, "Active Timers", "Stage1,Countdown,GameTime");
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _TimerPositions, "Timer Positions", defaultPositions());
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _TimersOn, "Timers On", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _DrawingIndex, "Drawing Index", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _XPosition, "X Position", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _YPosition, "Y Position", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _DrawStateGlobalValue, "Draw State Global Value", "DrawTimer");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _TimersMap, "Timers Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _ActiveTimersGlobalValue, "Active Timers Global Value", "ActiveTimers");
  SKV_SCRIPT_ATTRIBUTE(Text, _DisplayedTimer, "Displayed Timer", "");

  static runtime::ArrayRef defaultSettings();
  static runtime::ArrayRef defaultPositions();

  void init() override;

  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
  void _event_Drawing(GRef g, double x, double y);
  SKV_METHOD(_event_Drawing);
  void _customEvent_ContinueTimer() { setStopped(false); }
  SKV_METHOD(_customEvent_ContinueTimer);
  void _customEvent_InterruptTimer() { setStopped(true); }
  SKV_METHOD(_customEvent_InterruptTimer);
  void _customEvent_StartDrawingTimer();
  SKV_METHOD(_customEvent_StartDrawingTimer);
  void _customEvent_StopDrawingTimer();
  SKV_METHOD(_customEvent_StopDrawingTimer);
  void _customEvent_SaveTime();
  SKV_METHOD(_customEvent_SaveTime);
  void _customEvent_SaveActiveTime();
  SKV_METHOD(_customEvent_SaveActiveTime);
  void _customEvent_ResetTime();
  SKV_METHOD(_customEvent_ResetTime);
  void _customBlock_ModifyTimerID(const Text& name, const Text& amount);
  SKV_METHOD(_customBlock_ModifyTimerID);
  void _customBlock_SetTimerState(const Text& name, bool running);
  SKV_METHOD(_customBlock_SetTimerState);

  // Minutes, the first separator, two digits of seconds, the second separator and
  // two digits of hundredths, each digit cut, never rounded.
  static std::string _customBlock_FormatTimer(double time, const Text& first, const Text& second);
  SKV_STATIC(_customBlock_FormatTimer);

 private:
  void setStopped(bool stopped);
  void takeRunningList();
  void takeSavedTimes();
  runtime::MapRef savedTimes();
  // The cached parts of a timer setting or position; none for a text the cache lacks.
  runtime::ArrayRef partsOf(const runtime::Dynamic& entry);
  void applySaveRule(const runtime::ArrayRef& setting);
  void setUpDisplay();
  void drawTimer(std::size_t index, const runtime::Dynamic& setting);
  Image backgroundImage(const runtime::ArrayRef& position);
};

}  // namespace scripts
