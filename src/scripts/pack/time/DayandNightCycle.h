// The pack's "Day and Night Cycle": the day clock (DayandNightCycle.cpp), its effects
// (DayandNightCycleEffects.cpp) and its display (DayandNightCycleClock.cpp).
//
// What it reads back from game attributes can come from a saved game, which a player
// can edit: it checks the kind and range of what it restores and logs and skips a bad
// value (see PackToolkit.h, "saved data").
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "scripts/pack/PackToolkit.h"
#include "scripts/pack/TextDatabase.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/graphics/fonts/Font.h"

namespace scripts {

// Keeps an in-game clock and derives from it the stage of the day, the day's name, the effects and
// the display. While time flows, each update adds _SpeedMultiplier to _Seconds and carries into
// minutes, hours and days; findStage, runStageChange and followDayCycle then run in that order,
// even when time is stopped. Drawing works from the values the update left and applies the effects
// last. Set-up creates the maps and caches the stage entries first, restores the day information
// next, and creates the display only after that.
class Design_677_677_DayandNightCycle : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(Design_677_677_DayandNightCycle)
  SKV_SCRIPT_ATTRIBUTE(double, _MinuteDuration, "Minute Duration", 100);
  // Minutes in an hour. It also scales stage starts and hand angles, so changing it shifts what a
  // stage's start number means.
  SKV_SCRIPT_ATTRIBUTE(double, _HourDuration, "Hour Duration", 60);
  SKV_SCRIPT_ATTRIBUTE(double, _DayDuration, "Day Duration", 24);
  // Runs 0 to 59 forwards with the default hour, but 60 down to 1 backwards, so code reading it
  // must accept a value equal to _HourDuration.
  SKV_SCRIPT_ATTRIBUTE(double, _CurrentMinute, "Current Minute", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _CurrentHour, "Current Hour", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _CurrentStageofDay, "Current Stage of Day", "");
  SKV_SCRIPT_ATTRIBUTE(double, _DayNumber, "Day Number", 0);
  // Entries read "name,start|transition/transition", with start in minutes of the day:
  // "Day,360|Trigger,Dawn,Load" begins at 6:00 when hours have 60 minutes. Keep them in ascending
  // order of start, because the last one reached wins. They are split at set-up, and findStage
  // passes over an entry added later.
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _StagesoftheDay, "Stages of the Day", defaultStages());
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _DaysCycle, "Days Cycle", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _SaveDayInfo, "Save Day Info", true);
  // Counted in update steps, not real seconds. With _MinuteDuration 100 a minute takes 100 steps
  // at speed 1 and 50 at speed 2. Going forwards, any surplus is dropped at the carry: at speed 30
  // the count goes 30, 60, 90, 120 and then back to 0.
  SKV_SCRIPT_ATTRIBUTE(double, _Seconds, "Seconds", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _CurrentDay, "Current Day", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _Debug, "Debug", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _FlowTime, "Flow Time", true);
  SKV_SCRIPT_ATTRIBUTE(bool, _UseDayCycle, "Use Day Cycle", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _DayInfoGlobalValueName, "Day Info Global Value Name", "DayInformation");
  // Minute hand length, hour hand length and face radius, in that order, for the drawn analog
  // clock.
  SKV_SCRIPT_ATTRIBUTE(Text, _ClockRadius, "Clock Radius", "8,6,10,1");
  SKV_SCRIPT_ATTRIBUTE(double, _MinuteAngle, "Minute Angle", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _HourAngle, "Hour Angle", 0);
  // Share of the screen width, x offset, share of the height, y offset, and the share of its own
  // width by which the digital text moves left. "1,-10,0,10,1" on a screen 640 wide gives x 630
  // and y 10, with the text shifted left by its full width.
  SKV_SCRIPT_ATTRIBUTE(Text, _ClockOrigin, "Clock Origin", "0,0,0,0,0");
  SKV_SCRIPT_ATTRIBUTE(Text, _ClockStyle, "Clock Style", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _ClockDrawingMode, "Clock Drawing Mode", "");
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _BackgroundColor, "Background Color", 0xFFFFFF);
  SKV_SCRIPT_ATTRIBUTE(ActorTypeRef, _ClockBackgroundActorType, "Clock Background Actor Type", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _BackgroundAnimation, "Background Animation", "");
  SKV_SCRIPT_ATTRIBUTE(ActorTypeRef, _ClockHandsActorType, "Clock Hands Actor Type", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _ClockHandsAnimations, "Clock Hands Animations", "Minutes,Hours");
  SKV_SCRIPT_ATTRIBUTE(bool, _DisplayClock, "Display Clock", false);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _BackgroundActor, "Background Actor", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _HoursHand, "Hours Hand", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _MinutesHand, "Minutes Hand", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _DayXandYPositions, "Day X and Y Positions", "0,0,0,0,0");
  SKV_SCRIPT_ATTRIBUTE(FontRef, _DayFont, "Day Font", nullptr);
  // The stage whose transitions were last sent. Both move blocks empty it so that the next update
  // sends the transitions again, even if the stage has not changed.
  SKV_SCRIPT_ATTRIBUTE(Text, _OldStageofDay, "Old Stage of Day", "");
  SKV_SCRIPT_ATTRIBUTE(double, _StageDayIndex, "Stage Day Index", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _DisplayDay, "Display Day", "");
  SKV_SCRIPT_ATTRIBUTE(ActorTypeRef, _DayDisplayType, "Day Display Type", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _DayDisplayActor, "Day Display Actor", nullptr);
  // A running count that does not restart at midnight; it falls when time runs or is moved
  // backwards.
  SKV_SCRIPT_ATTRIBUTE(double, _ElapsedMinutes, "Elapsed Minutes", 0);
  SKV_SCRIPT_ATTRIBUTE(FontRef, _ClockFont, "Clock Font", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _DayProgress, "Day Progress", 0);
  // False until the first update step ends, which holds back transitions not marked "Load" when
  // the scene opens.
  SKV_SCRIPT_ATTRIBUTE(bool, _Initialized, "Initialized", false);
  SKV_SCRIPT_ATTRIBUTE(double, _ClockXPosition, "Clock X Position", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _ClockYPosition, "Clock Y Position", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _DayYPosition, "Day Y Position", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _DayXPosition, "Day X Position", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _HalfDayMarkers, "Half Day Markers", "am,pm");
  SKV_SCRIPT_ATTRIBUTE(Text, _DummyText, "Dummy Text", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _LoadDayInfo, "Load Day Info", true);
  // One cache for several kinds of split text. Stage entries use two prefixed keys, one for name
  // and start and one for transitions, so the two splits of an entry do not overwrite each other.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _MinuteHandColor, "Minute Hand Color", 0x00FF00);
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _HourHandColor, "Hour Hand Color", 0xFF0000);
  SKV_SCRIPT_ATTRIBUTE(bool, _ActorsCreated, "Actors Created", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _TextDatabaseFileName, "Text Database File Name", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedFileName, "Used File Name", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _TextDatabase, "Text Database", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _DummyMap, "Dummy Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _TexttoDraw, "Text to Draw", "");
  // A negative value runs the clock backwards.
  SKV_SCRIPT_ATTRIBUTE(double, _SpeedMultiplier, "Speed Multiplier", 1);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _DayEffects, "Day Effects", defaultEffects());
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _DummyList, "Dummy List", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _StoredEffectValues, "Stored Effect Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _InitialValues, "Initial Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _TimeInterval, "Time Interval", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _OldDayProgress, "Old Day Progress", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _OldValues, "Old Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _InitialDay, "Initial Day", "");
  // Minutes since the start of day 0: day 2 at 1:30 with default lengths is 24 * 60 * 2 + 90 =
  // 2970.
  SKV_SCRIPT_ATTRIBUTE(double, _CycleProgress, "Cycle Progress", 0);

  static runtime::ArrayRef defaultStages();
  static runtime::ArrayRef defaultEffects();

  void init() override;

  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
  void _event_Drawing(GRef g, double x, double y);
  SKV_METHOD(_event_Drawing);
  // Pass an earlier reading of _ElapsedMinutes to get the in-game minutes since then.
  double _customBlock_ElapsedTime(double since) { return _ElapsedMinutes - since; }
  SKV_METHOD(_customBlock_ElapsedTime);
  // Adds minutes first, carrying at most one hour, then hours, then whole days. From 23:50, 1 hour
  // and 20 minutes give minute 70, so 10 with hour 24; adding 1 makes 25, which becomes 1:10 on
  // the next day. _Seconds is left as it was.
  void _customBlock_MoveInGameTimeBy(double hours, double minutes);
  SKV_METHOD(_customBlock_MoveInGameTimeBy);
  // Crosses at most one midnight. Forwards from 22:30 to 6:00 adds (24 - 22 - 1) * 60 + 30 + 360 =
  // 450 elapsed minutes and one day; a target later the same day adds just the difference.
  // _Seconds restarts at 0.
  void _customBlock_MoveInGameTimeTo(bool forward, double hour, double minute);
  SKV_METHOD(_customBlock_MoveInGameTimeTo);
  void _customEvent_StartTime() { _FlowTime = true; }
  SKV_METHOD(_customEvent_StartTime);
  void _customEvent_StopTime() { _FlowTime = false; }
  SKV_METHOD(_customEvent_StopTime);
  // Writes the numbers as text into the stored map. followDayCycle also calls it on each step of a
  // scene transition while _SaveDayInfo is on.
  void _customEvent_SaveDayInfo();
  SKV_METHOD(_customEvent_SaveDayInfo);
  void _customEvent_CreateDisplay();
  SKV_METHOD(_customEvent_CreateDisplay);
  void _customEvent_KillDisplay();
  SKV_METHOD(_customEvent_KillDisplay);
  void _customEvent_TextFromFile() { pack::textFromFile(*this); }
  SKV_METHOD(_customEvent_TextFromFile);

 private:
  // Set-up.
  void cacheStages();
  void loadDayInfo();
  // The update step, in its order.
  void advanceForwards();
  void advanceBackwards();
  void findStage();
  void runStageChange();
  // Must come after findStage, whose _DayProgress it adds into _CycleProgress, and after
  // runStageChange, which has to see _Initialized before it is set here.
  void followDayCycle();
  // Current Day from a text that may hold a file reference.
  void showDay(const std::string& text);
  // The Days Cycle entry at Day Number, as text ("null" when there is none).
  std::string dayCycleEntry();
  std::size_t dayCycleLength() const;
  // Day effects (DayandNightCycleEffects.cpp).
  void buildEffects();
  void buildEffect(const std::string& entry);
  void applyEffects();
  void applyEffect(const std::string& entry, const runtime::MapRef& record);
  // Clock display (DayandNightCycleClock.cpp).
  void drawDebug(zorbyne::graphics::G& g);
  void drawDisplay(zorbyne::graphics::G& g);
  void drawAnalogClock(zorbyne::graphics::G& g);
  void drawDigitalClock(zorbyne::graphics::G& g);
  double placePart(const Text& text, std::size_t part);
};

}  // namespace scripts
