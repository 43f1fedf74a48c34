// The pack's time, music, scene changes and saving: the day and night clock with
// its effects and display, named timers, the scene soundtrack, saved actors, camera
// slides, doors that change scenes, placing by the time of day, and saved status.
//
// What these read back from game attributes can come from a saved game, which a
// player can edit: each behaviour checks the kind and range of what it restores and
// logs and skips a bad value (see PackToolkit.h, "saved data").
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "scripts/pack/PackToolkit.h"
#include "scripts/pack/TextDatabase.h"
#include "scripts/support/Recolour.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/models/Font.h"
#include "zorbyne/models/Region.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/Sound.h"

namespace scripts {

using FontRef = std::shared_ptr<zorbyne::models::Font>;
using ActorTypeRef = std::shared_ptr<ActorType>;
using SoundRef = std::shared_ptr<zorbyne::models::Sound>;
using SceneRef = std::shared_ptr<zorbyne::models::Scene>;
using GRef = Ref<zorbyne::graphics::G>;

// ---- "Day and Night Cycle" ----

class Design_677_677_DayandNightCycle : public PackSceneBehavior {
  // The update steps pass their results to each other through these attributes and not through
  // arguments: advanceForwards, findStage and runStageChange take nothing and return nothing.
  // Their order is therefore part of how they work, and a value changed between two of them is
  // what the next one sees.
  PACK_SCENE_BEHAVIOR(Design_677_677_DayandNightCycle)
  SKV_SCRIPT_ATTRIBUTE(double, _MinuteDuration, "Minute Duration", 100);
  // With the 24 of _DayDuration, the default day has 60 * 24 = 1440 minutes. Changing either one
  // changes the length of a day, so code must not assume 1440.
  SKV_SCRIPT_ATTRIBUTE(double, _HourDuration, "Hour Duration", 60);
  SKV_SCRIPT_ATTRIBUTE(double, _DayDuration, "Day Duration", 24);
  SKV_SCRIPT_ATTRIBUTE(double, _CurrentMinute, "Current Minute", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _CurrentHour, "Current Hour", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _CurrentStageofDay, "Current Stage of Day", "");
  // A double, like the other counters here, so it has to be converted before it can index
  // _DaysCycle, which is null by default.
  SKV_SCRIPT_ATTRIBUTE(double, _DayNumber, "Day Number", 0);
  // An array handle filled from defaultStages, where _DaysCycle below starts as null. Code that
  // walks both has to allow for the missing list in the second case.
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _StagesoftheDay, "Stages of the Day", defaultStages());
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _DaysCycle, "Days Cycle", nullptr);
  // Saving and loading are switched separately, here and by _LoadDayInfo. A scene can take over
  // the stored time without writing its own back, or the other way round.
  SKV_SCRIPT_ATTRIBUTE(bool, _SaveDayInfo, "Save Day Info", true);
  SKV_SCRIPT_ATTRIBUTE(double, _Seconds, "Seconds", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _CurrentDay, "Current Day", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _Debug, "Debug", false);
  // The one switch that StartTime and StopTime set. They leave the minute, hour and day as they
  // are, so a stopped clock resumes from the values it had.
  SKV_SCRIPT_ATTRIBUTE(bool, _FlowTime, "Flow Time", true);
  SKV_SCRIPT_ATTRIBUTE(bool, _UseDayCycle, "Use Day Cycle", false);
  // This is the name of a game attribute and not the day information itself. A changed name no
  // longer finds what was stored under the old one, and two clocks with the same name share one
  // entry.
  SKV_SCRIPT_ATTRIBUTE(Text, _DayInfoGlobalValueName, "Day Info Global Value Name", "DayInformation");
  // Several numbers packed into one text and split at the commas; the default gives four parts, 8,
  // 6, 10 and 1. The position of a part decides its use, so a part can't be left out without
  // shifting those after it.
  SKV_SCRIPT_ATTRIBUTE(Text, _ClockRadius, "Clock Radius", "8,6,10,1");
  SKV_SCRIPT_ATTRIBUTE(double, _MinuteAngle, "Minute Angle", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _HourAngle, "Hour Angle", 0);
  // Five parts by default, one more than _ClockRadius, so the two texts can't be read with the
  // same part numbers in mind.
  SKV_SCRIPT_ATTRIBUTE(Text, _ClockOrigin, "Clock Origin", "0,0,0,0,0");
  SKV_SCRIPT_ATTRIBUTE(Text, _ClockStyle, "Clock Style", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _ClockDrawingMode, "Clock Drawing Mode", "");
  // Colours here are packed as red, green and blue bytes from high to low. The default 0xFFFFFF is
  // white, and the hand colours further down, 0x00FF00 and 0xFF0000, are green and red.
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _BackgroundColor, "Background Color", 0xFFFFFF);
  // A shared pointer that is null until the data sets it. The type can be used to make an actor
  // only after a null test.
  SKV_SCRIPT_ATTRIBUTE(ActorTypeRef, _ClockBackgroundActorType, "Clock Background Actor Type", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _BackgroundAnimation, "Background Animation", "");
  SKV_SCRIPT_ATTRIBUTE(ActorTypeRef, _ClockHandsActorType, "Clock Hands Actor Type", nullptr);
  // The order carries the meaning: both hands share the one type in _ClockHandsActorType and
  // differ by animation, with the minutes named first and the hours second.
  SKV_SCRIPT_ATTRIBUTE(Text, _ClockHandsAnimations, "Clock Hands Animations", "Minutes,Hours");
  SKV_SCRIPT_ATTRIBUTE(bool, _DisplayClock, "Display Clock", false);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _BackgroundActor, "Background Actor", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _HoursHand, "Hours Hand", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _MinutesHand, "Minutes Hand", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _DayXandYPositions, "Day X and Y Positions", "0,0,0,0,0");
  SKV_SCRIPT_ATTRIBUTE(FontRef, _DayFont, "Day Font", nullptr);
  // Kept beside _CurrentStageofDay so that a change of stage can be told from a stage that merely
  // goes on. Setting both at once would hide the change.
  SKV_SCRIPT_ATTRIBUTE(Text, _OldStageofDay, "Old Stage of Day", "");
  SKV_SCRIPT_ATTRIBUTE(double, _StageDayIndex, "Stage Day Index", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _DisplayDay, "Display Day", "");
  SKV_SCRIPT_ATTRIBUTE(ActorTypeRef, _DayDisplayType, "Day Display Type", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _DayDisplayActor, "Day Display Actor", nullptr);
  // The count that ElapsedTime subtracts from. Scripts may hold earlier readings of it, so setting
  // it back makes their differences negative.
  SKV_SCRIPT_ATTRIBUTE(double, _ElapsedMinutes, "Elapsed Minutes", 0);
  SKV_SCRIPT_ATTRIBUTE(FontRef, _ClockFont, "Clock Font", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _DayProgress, "Day Progress", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _Initialized, "Initialized", false);
  SKV_SCRIPT_ATTRIBUTE(double, _ClockXPosition, "Clock X Position", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _ClockYPosition, "Clock Y Position", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _DayYPosition, "Day Y Position", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _DayXPosition, "Day X Position", 0);
  // Two markers in one text, the first for the earlier half of the day. Swapping them swaps am and
  // pm on a twelve-hour display.
  SKV_SCRIPT_ATTRIBUTE(Text, _HalfDayMarkers, "Half Day Markers", "am,pm");
  SKV_SCRIPT_ATTRIBUTE(Text, _DummyText, "Dummy Text", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _LoadDayInfo, "Load Day Info", true);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _MinuteHandColor, "Minute Hand Color", 0x00FF00);
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _HourHandColor, "Hour Hand Color", 0xFF0000);
  SKV_SCRIPT_ATTRIBUTE(bool, _ActorsCreated, "Actors Created", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _TextDatabaseFileName, "Text Database File Name", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedFileName, "Used File Name", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _TextDatabase, "Text Database", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _DummyMap, "Dummy Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _TexttoDraw, "Text to Draw", "");
  // A factor, so the default of 1 leaves the speed unchanged.
  SKV_SCRIPT_ATTRIBUTE(double, _SpeedMultiplier, "Speed Multiplier", 1);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _DayEffects, "Day Effects", defaultEffects());
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _DummyList, "Dummy List", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _StoredEffectValues, "Stored Effect Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _InitialValues, "Initial Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _TimeInterval, "Time Interval", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _OldDayProgress, "Old Day Progress", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _OldValues, "Old Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _InitialDay, "Initial Day", "");
  SKV_SCRIPT_ATTRIBUTE(double, _CycleProgress, "Cycle Progress", 0);

  // Static, so the default of _StagesoftheDay can't depend on any other attribute of the clock.
  static runtime::ArrayRef defaultStages();
  static runtime::ArrayRef defaultEffects();

  void init() override;
  // The message is dropped without being read. The events and blocks below are the ways in, each
  // with its own SKV_METHOD line.
  void forwardMessage(const std::string&) override {}

  void _event_Updated(double elapsedTime);
  // The macro repeats the method's name, and the trigger zones look up a handler marked in the
  // same way by its name as a string. A rename therefore has to reach such strings too, where the
  // compiler gives no help.
  SKV_METHOD(_event_Updated);
  void _event_Drawing(GRef g, double x, double y);
  SKV_METHOD(_event_Drawing);
  // The caller passes an earlier reading of _ElapsedMinutes and gets the in-game minutes since
  // then: with the count at 500, a since of 440 gives 60. A since later than the count gives a
  // negative result, as nothing is clamped.
  double _customBlock_ElapsedTime(double since) { return _ElapsedMinutes - since; }
  SKV_METHOD(_customBlock_ElapsedTime);
  // Takes a distance in time, where MoveInGameTimeTo takes a time of day. The same pair 2 and 30
  // means two and a half hours on here, and half past two there.
  void _customBlock_MoveInGameTimeBy(double hours, double minutes);
  SKV_METHOD(_customBlock_MoveInGameTimeBy);
  // A time of day can be reached both ways round the clock, so the direction has to be given. With
  // a 24-hour day, 22:00 to 6:00 is 8 hours forwards but 16 hours backwards.
  void _customBlock_MoveInGameTimeTo(bool forward, double hour, double minute);
  SKV_METHOD(_customBlock_MoveInGameTimeTo);
  void _customEvent_StartTime() { _FlowTime = true; }
  SKV_METHOD(_customEvent_StartTime);
  void _customEvent_StopTime() { _FlowTime = false; }
  SKV_METHOD(_customEvent_StopTime);
  void _customEvent_SaveDayInfo();
  SKV_METHOD(_customEvent_SaveDayInfo);
  void _customEvent_CreateDisplay();
  SKV_METHOD(_customEvent_CreateDisplay);
  void _customEvent_KillDisplay();
  SKV_METHOD(_customEvent_KillDisplay);
  // The shared helper gets the whole behaviour and not separate values, so it can read and write
  // the attributes directly. Those it uses have to keep their names.
  void _customEvent_TextFromFile() { pack::textFromFile(*this); }
  SKV_METHOD(_customEvent_TextFromFile);

 private:
  // Set-up.
  void cacheStages();
  void loadDayInfo();
  // The update step, in its order.
  void advanceForwards();
  // Separate from advanceForwards because the limits lie at the other end: going back from minute
  // 0 has to borrow from the hour, and from hour 0 the day before.
  void advanceBackwards();
  // Comes after the two advance steps, so the stage is looked up from the time they have just set.
  // Run earlier, it would be one update behind.
  void findStage();
  void runStageChange();
  void followDayCycle();
  // Current Day from a text that may hold a file reference.
  void showDay(const std::string& text);
  // The Days Cycle entry at Day Number, as text ("null" when there is none).
  std::string dayCycleEntry();
  // The result is unsigned. Taking 1 from a length of 0 wraps to a huge number, so an empty cycle
  // has to be ruled out before the last index is worked out.
  std::size_t dayCycleLength() const;
  // Day effects (DayEffects.cpp).
  void buildEffects();
  // Handles one entry, given as text, while buildEffects covers the list in _DayEffects.
  void buildEffect(const std::string& entry);
  void applyEffects();
  // Needs both the entry's text and the record that goes with it, so an entry without a record
  // can't be applied.
  void applyEffect(const std::string& entry, const runtime::MapRef& record);
  // Clock display (ClockDisplay.cpp).
  void drawDebug(zorbyne::graphics::G& g);
  // The drawing methods take G by reference, while the event receives a GRef. The handle has to be
  // resolved, and be non-null, before any of them is called.
  void drawDisplay(zorbyne::graphics::G& g);
  void drawAnalogClock(zorbyne::graphics::G& g);
  void drawDigitalClock(zorbyne::graphics::G& g);
  // Picks one number out of a packed text such as _ClockOrigin. With the default "0,0,0,0,0" there
  // are five parts to ask for, and a shorter text set in the data has fewer.
  double placePart(const Text& text, std::size_t part);
};

// ---- "Time Count" ----

class Design_666_666_TimeCount : public PackSceneBehavior {
  // The timers are described by lists of texts in _TimerSettings and _TimerPositions, whose parts
  // are looked up through partsOf. Continue and interrupt both end in setStopped, so the stopped
  // state changes in one place.
  PACK_SCENE_BEHAVIOR(Design_666_666_TimeCount)
  SKV_SCRIPT_ATTRIBUTE(Image, _TimerImage, "Timer Image", nullptr);
  // Shared ownership keeps the bitmap alive for as long as this field points to it. Clearing the
  // field frees it only if no one else holds it.
  SKV_SCRIPT_ATTRIBUTE(std::shared_ptr<zorbyne::graphics::BitmapWrapper>, _TimerInstance, "Timer Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _BackgroundMode, "Background Mode", "");
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _BackgroundActor, "Background Actor", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorTypeRef, _BackgroundType, "Background Type", nullptr);
  // This name and FonttoUse and DrawTimer have no leading underscore, unlike the rest. Scripts use
  // the names as they stand, so making them uniform would break those uses.
  SKV_SCRIPT_ATTRIBUTE(bool, StopTimer, "Stop Timer", false);
  SKV_SCRIPT_ATTRIBUTE(FontRef, FonttoUse, "Font to Use", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _BackgroundDimensions, "Background Dimensions", "10,10");
  SKV_SCRIPT_ATTRIBUTE(bool, DrawTimer, "Draw Timer", true);
  // Names the game attribute that holds the times, and so links this behaviour to what earlier
  // scenes or a loaded game left there.
  SKV_SCRIPT_ATTRIBUTE(Text, _SaveGlobalValue, "Save Global Value", "Timer");
  SKV_SCRIPT_ATTRIBUTE(Text, _TimerStateGlobalValue, "Timer State Global Value", "TimerStopped");
  SKV_SCRIPT_ATTRIBUTE(bool, _StopifPaused, "Stop if Paused", true);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _TimerSettings, "Timer Settings", defaultSettings());
  // One text holding three names by default, Stage1, Countdown and GameTime. As the comma
  // separates them, a timer's name can't contain one.
  SKV_SCRIPT_ATTRIBUTE(Text, _ActiveTimers, "Active Timers", "Stage1,Countdown,GameTime");
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _TimerPositions, "Timer Positions", defaultPositions());
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _TimersOn, "Timers On", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _DrawingIndex, "Drawing Index", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _XPosition, "X Position", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _YPosition, "Y Position", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _DrawStateGlobalValue, "Draw State Global Value", "DrawTimer");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _TimersMap, "Timers Map", nullptr);
  // Settings and positions are looked up here by their text. An entry whose text is changed after
  // the cache was filled is no longer found, and partsOf then has nothing to give for it.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _ActiveTimersGlobalValue, "Active Timers Global Value", "ActiveTimers");
  SKV_SCRIPT_ATTRIBUTE(Text, _DisplayedTimer, "Displayed Timer", "");

  static runtime::ArrayRef defaultSettings();
  static runtime::ArrayRef defaultPositions();

  void init() override;
  void forwardMessage(const std::string&) override {}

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
  // The amount arrives as text and not as a number, so it has to be parsed before it can change a
  // timer.
  void _customBlock_ModifyTimerID(const Text& name, const Text& amount);
  SKV_METHOD(_customBlock_ModifyTimerID);
  // Here true means running, while setStopped uses true for stopped. Passing a flag from one to
  // the other needs a negation.
  void _customBlock_SetTimerState(const Text& name, bool running);
  SKV_METHOD(_customBlock_SetTimerState);

  // Minutes, the first separator, two digits of seconds, the second separator and
  // two digits of hundredths, each digit cut, never rounded.
  static std::string _customBlock_FormatTimer(double time, const Text& first, const Text& second);
  // SKV_STATIC takes the place of SKV_METHOD because the function has no instance. Its result
  // depends on its three arguments alone, so it can format a time that belongs to no timer.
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
  // Takes the raw setting and its index. The index links the setting to a place on screen, so
  // settings and positions have to be kept in matching order.
  void drawTimer(std::size_t index, const runtime::Dynamic& setting);
  Image backgroundImage(const runtime::ArrayRef& position);
};

// ---- "Scene Soundtrack" ----

class Design_672_672_SceneSoundtrack : public PackSceneBehavior {
  // The state map in the game attribute carries the music from scene to scene, while the fields
  // here last only as long as the scene. What the next scene needs to know about a playing track
  // has to be in the map.
  PACK_SCENE_BEHAVIOR(Design_672_672_SceneSoundtrack)
  SKV_SCRIPT_ATTRIBUTE(SoundRef, _Soundtrack, "Soundtrack", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _SoundtrackGlobalValueName, "Soundtrack Global Value Name", "Soundtrack");
  SKV_SCRIPT_ATTRIBUTE(double, _SoundFadeOutTime, "Sound Fade Out Time", 0.5);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _ConditionalSoundtrack, "Conditional Soundtrack", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Initialized, "Initialized", false);
  SKV_SCRIPT_ATTRIBUTE(double, _SoundConditions, "Sound Conditions", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _ComparisonValue, "Comparison Value", "");
  SKV_SCRIPT_ATTRIBUTE(double, _SelectedSoundChannel, "Selected Sound Channel", 0);
  // A list of channels, 31 and 30 by default, from which _ChannelIndex picks. It is text, so an
  // entry has to be read as a number before use.
  SKV_SCRIPT_ATTRIBUTE(Text, _SoundChannel, "Sound Channel", "31,30");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _SoundFadeInStart, "Sound Fade In Start", 1.0);
  // Zero by default, so it can't serve as a divisor for the progress of a fade without a test
  // first.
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
  void forwardMessage(const std::string&) override {}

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
  // Gives a double, like _SelectedSoundChannel, while stateChannel gives a checked 32-bit integer
  // or nothing. Only the second tells a missing channel from a channel numbered 0.
  double channelAtIndex();
  bool entryHolds(const std::string& entry);
  // Judges a single condition, where entryHolds above judges a whole entry of
  // _ConditionalSoundtrack.
  bool conditionHolds(const std::string& condition);
  std::string comparisonValue(const runtime::ArrayRef& fields);
  void applyEntry(const std::string& entry);
  // Takes the state map as an argument. As stateMap gives null while nothing is stored, the first
  // track of a game comes here with no earlier state to go by.
  void startChosenTrack(const runtime::MapRef& state);
  void startPending();
  void followQueue();
  void storeQueue();
};

// ---- "Save Actors" ----

class Design_669_669_SaveActors : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(Design_669_669_SaveActors)
  SKV_SCRIPT_ATTRIBUTE(Text, _SaveSceneGlobalValueName, "Save Scene Global Value Name", "SaveScene");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _ActorValuesMap, "Actor Values Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _SavedActorsMap, "Saved Actors Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  // Tells whether the saved actors have been brought back. Until then the scene doesn't yet show
  // what the save holds, and storing its actors could replace good records with incomplete ones.
  SKV_SCRIPT_ATTRIBUTE(bool, _Loaded, "Loaded", false);

  void init() override;
  void forwardMessage(const std::string&) override {}

  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
  void _customEvent_LoadActors();
  SKV_METHOD(_customEvent_LoadActors);
  void _customEvent_ClearScene();
  SKV_METHOD(_customEvent_ClearScene);
  // Takes the actor with a map of values, while EraseActor needs only the actor. Save Status works
  // with these blocks by name, so names and arguments have to stay in step with it.
  void _customBlock_SaveActor(ActorRef actor, runtime::MapRef values);
  SKV_METHOD(_customBlock_SaveActor);
  void _customBlock_EraseActor(ActorRef actor);
  SKV_METHOD(_customBlock_EraseActor);

 private:
  runtime::MapRef savedScenes();
  bool readyFor(const char* what);
  // The record comes as a Dynamic because a saved game can hold any kind of value in its place.
  // Its kind has to be checked before it is used as a map.
  void loadRecord(const runtime::Dynamic& record);
};

// ---- "Slide Camera" ----

class Design_659_659_SlideCamera : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(Design_659_659_SlideCamera)
  SKV_SCRIPT_ATTRIBUTE(double, _CameraX, "Camera X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _CameraY, "Camera Y", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _Moving, "Moving", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _GetPoint, "Get Point", false);
  SKV_SCRIPT_ATTRIBUTE(double, _WaitTicks, "Wait Ticks", 0);
  // Maps the name of a path to its list of points. A name that isn't a key here makes pathPoints
  // return null, which anything that follows a path has to expect.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _AutoScrollPoints, "Auto-Scroll Points", defaultPoints());
  SKV_SCRIPT_ATTRIBUTE(Text, _AutoScrollMode, "Auto-Scroll Mode", "");
  // An index kept as a double, in the same form in which pointFields takes it.
  SKV_SCRIPT_ATTRIBUTE(double, _CurrentPoint, "Current Point", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _TargetX, "Target X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _MovementProgress, "Movement Progress", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _TargetY, "Target Y", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _MovementTicks, "Movement Ticks", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _AutoScrollOn, "Auto Scroll On", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Debug, "Debug", false);
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _DebugColor, "Debug Color", 0xFF00FF);

  static runtime::MapRef defaultPoints();

  void init() override;
  void forwardMessage(const std::string&) override {}

  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
  void _event_Drawing(GRef g, double x, double y);
  SKV_METHOD(_event_Drawing);
  void _customEvent_StopSlide();
  SKV_METHOD(_customEvent_StopSlide);
  void _customEvent_ResumeAutoScroll();
  SKV_METHOD(_customEvent_ResumeAutoScroll);
  void _customEvent_PauseAutoScroll();
  SKV_METHOD(_customEvent_PauseAutoScroll);
  void _customBlock_SlideCamera(double x, double y, double time, const Text& easing);
  SKV_METHOD(_customBlock_SlideCamera);
  // Takes the name of a path and not its points, so the path has to be in _AutoScrollPoints for
  // the name to lead anywhere.
  void _customBlock_SetAutoScroll(const Text& path);
  SKV_METHOD(_customBlock_SetAutoScroll);

 private:
  // The points of the path of that name; null when there is no such path.
  runtime::ArrayRef pathPoints(const std::string& name);
  // The path and index are passed along with the point, so a bad point can be named exactly when
  // it is logged.
  runtime::ArrayRef pointFields(const std::string& path, double index, const runtime::Dynamic& point);
  void followPath();
  void moveSlide();
};

// ---- "Change Scenes" ----

class Design_674_674_ChangeScenes : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_674_674_ChangeScenes)
  SKV_SCRIPT_ATTRIBUTE(Text, _ChangeSceneKey, "Change Scene Key", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _TouchingDoor, "Touching Door", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _OnDoor, "On Door", false);
  SKV_SCRIPT_ATTRIBUTE(SceneRef, _NextScene, "Next Scene", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _ControllableActor, "Controllable Actor", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _AutoEnter, "Auto-Enter", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _UseRegion, "Use Region", false);
  SKV_SCRIPT_ATTRIBUTE(Ref<zorbyne::models::Region>, _TransferRegion, "Transfer Region", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _HideSprite, "Hide Sprite", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _CreateActorinNextScene, "Create Actor in Next Scene", true);
  SKV_SCRIPT_ATTRIBUTE(Text, _State, "State", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _OpenAnimation, "Open Animation", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _CloseAnimation, "Close Animation", "");
  SKV_SCRIPT_ATTRIBUTE(SoundRef, _OpenSound, "Open Sound", nullptr);
  SKV_SCRIPT_ATTRIBUTE(SoundRef, _CloseSound, "Close Sound", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Switching, "Switching", false);
  // Two parts in one text, Door and 0 by default. Doors that keep the same text share one stored
  // state, so opening one would open the others.
  SKV_SCRIPT_ATTRIBUTE(Text, _StateGlobalValue, "State Global Value", "Door,0");
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _Requirements, "Requirements", nullptr);
  // A count for the present moment and not a running total. Each check has to start again from
  // zero, or requirements met earlier would be counted twice.
  SKV_SCRIPT_ATTRIBUTE(double, _CompletedRequirements, "Completed Requirements", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _StopActor, "Stop Actor", false);
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _TransitionColor, "Transition Color", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _NextSceneCoordinates, "Next Scene Coordinates", "0,0");
  // The default is a dash and not a number, so it can't be converted to a channel without a test
  // for it.
  SKV_SCRIPT_ATTRIBUTE(Text, _SoundChannel, "Sound Channel", "-");
  SKV_SCRIPT_ATTRIBUTE(SoundRef, _FailedSound, "Failed Sound", nullptr);
  // Decides how _NextSceneCoordinates is read. The default "0,0" is no offset at all when this is
  // true, but the position 0,0 itself when it is false.
  SKV_SCRIPT_ATTRIBUTE(bool, _RelativeCoordinates, "Relative Coordinates", true);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _TransitionEvents, "Transition Events", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Ref<Group>, _PlayerGroup, "Player Group", nullptr);
  // Two times in one text, 0.2 each by default, for the two halves of the transition.
  // _UsedFadeOutTime holds a single number.
  SKV_SCRIPT_ATTRIBUTE(Text, _TransitionTimes, "Transition Times", "0.2,0.2");
  SKV_SCRIPT_ATTRIBUTE(Text, _TransitionType, "Transition Type", "");
  SKV_SCRIPT_ATTRIBUTE(double, _UsedFadeOutTime, "Used Fade Out Time", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _ControllableActorX, "Controllable Actor X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _ControllableActorY, "Controllable Actor Y", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _ConditionalSceneChange, "Conditional Scene Change", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _CompletedConditions, "Completed Conditions", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _ComparisonValue, "Comparison Value", "");
  SKV_SCRIPT_ATTRIBUTE(double, _NumberofRequirements, "Number of Requirements", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::Dynamic, _RequirementValue, "Requirement Value", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _ZCollisionsList, "Z Collisions List", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _BottomDistance, "Bottom Distance", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _UseYCenter, "Use Y Center", false);

  void init() override;
  void forwardMessage(const std::string&) override {}

  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
  void _event_ActorAny(Ref<Collision> event);
  SKV_METHOD(_event_ActorAny);
  // Closing goes straight to setState, while Open has a body of its own. Changes to how a door
  // opens therefore don't carry over to closing.
  void _customEvent_Close() { setState(false); }
  SKV_METHOD(_customEvent_Close);
  void _customEvent_Open();
  SKV_METHOD(_customEvent_Open);
  void _customEvent_ChangeScene();
  SKV_METHOD(_customEvent_ChangeScene);
  void _customEvent_ConditionalScene();
  SKV_METHOD(_customEvent_ConditionalScene);
  void _customEvent_ActorNextScene();
  SKV_METHOD(_customEvent_ActorNextScene);

  // Completed Requirements: how many requirement entries the controllable actor and
  // the values meet now.
  void checkRequirements();
  // Whether an "Equal" requirement holds for the value against its operand text.
  static bool requirementEquals(const runtime::Dynamic& value, const std::string& operand);

 private:
  // Set-up and triggering (ChangeScenes.cpp).
  void cacheSettings();
  // Reads what storeState writes, so the two have to agree on the attribute's name and on the form
  // of the value.
  void readStoredState();
  void showLastFrame(const Text& animation);
  void enter();
  void scanRegion();
  void recordPosition();
  // Takes a plain pointer, which owns nothing and can be null.
  bool isPlayer(Actor* actor);
  // The separator is part of the question: "Door,0" split at a comma gives Door and 0, but split
  // at a character it doesn't contain it stays whole. Results for different separators can't stand
  // in for each other.
  runtime::ArrayRef partsOf(const runtime::Dynamic& entry, const char* separator);
  // Works on an entry that is already split, while conditionHolds takes its condition as raw text.
  bool requirementHolds(const runtime::ArrayRef& p);
  // The open, close and failed sounds all start as null, so a door with no sound set is an
  // ordinary case here.
  void playSound(const SoundRef& sound);
  void setState(bool open);
  void storeState();
  // The change and the arrival (ChangeScenesSwitch.cpp).
  void runTransitionEvent(const runtime::ArrayRef& p);
  void switchScenes();
  bool conditionHolds(const std::string& condition);
  // Has to run before switchScenes, since the destination it picks is what the switch goes to.
  void chooseDestination(const runtime::ArrayRef& entryParts);
  double bottomDistanceOf(Actor& a);
};

// ---- "Position by Time of Day" ----

class Design_668_668_PositionbyTimeofDay : public PackActorBehavior {
  // Unlike the other behaviours above, this one declares no update or drawing event. The placing
  // starts from init, so an actor isn't moved again here as the day goes on.
  PACK_ACTOR_BEHAVIOR(Design_668_668_PositionbyTimeofDay)
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _PositionMap, "Position Map", nullptr);
  // A field of this behaviour and not the clock's own _DayProgress. The two agree only when the
  // value is copied over.
  SKV_SCRIPT_ATTRIBUTE(double, _DayProgress, "Day Progress", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _Index, "Index", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _BehaviorstoDisable, "Behaviors to Disable", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _DayNumber, "Day Number", 0);

  void init() override;
  void forwardMessage(const std::string&) override {}

 private:
  void place();
  // The start and end bound the part of the day for which the value applies.
  void placeAt(const std::string& value, double start, double end);
};

// ---- "Save Status" ----

class Design_665_665_SaveStatus : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_665_665_SaveStatus)
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _DummyMap, "Dummy Map", nullptr);
  // Maps the name of a value to the rule for it, which ruleOf looks up and restore applies.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _ValuestoSave, "Values to Save", defaultValues());
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Initialized, "Initialized", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _TransitionSave, "Transition Save", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Loaded, "Loaded", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _SceneSave, "Scene Save", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _SaveStatusGlobalValueName, "Save Status Global Value Name", "SaveStatus");
  // Each actor its own record unless the data names a key.
  SKV_SCRIPT_ATTRIBUTE(Text, _SaveKey, "Save Key", "[Scene]");

  static runtime::MapRef defaultValues();

  void init() override;
  void forwardMessage(const std::string&) override {}

  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
  void _event_ActorCreated();
  SKV_METHOD(_event_ActorCreated);
  void _event_EntersScreen(bool enteredScreen, bool exitedScreen, bool enteredScene, bool exitedScene);
  SKV_METHOD(_event_EntersScreen);
  // Collects the data, while SaveStoredData passes on what was collected. Called the other way
  // round, the save would hold the state from the time before.
  void _customEvent_StoreData();
  SKV_METHOD(_customEvent_StoreData);
  void _customEvent_SaveStoredData();
  SKV_METHOD(_customEvent_SaveStoredData);
  void _customEvent_Save();
  SKV_METHOD(_customEvent_Save);
  void _customEvent_Load();
  SKV_METHOD(_customEvent_Load);
  void _customEvent_ClearSelf();
  SKV_METHOD(_customEvent_ClearSelf);
  // The value goes in as text, while GetSavedValue gives back a Dynamic. A script that needs a
  // number should not count on getting the kind it would like.
  void _customBlock_SetSavedValue(const Text& name, const Text& key, const Text& value);
  SKV_METHOD(_customBlock_SetSavedValue);
  runtime::Dynamic _customBlock_GetSavedValue(const Text& name, const Text& key);
  SKV_METHOD(_customBlock_GetSavedValue);

 private:
  // The store for writing: made again when missing or when it holds no map.
  runtime::MapRef storeForWriting();
  // The record under the key, when the store holds a map there.
  runtime::MapRef recordOf(const std::string& key);
  // Gives the rule as split parts, the form in which restore takes it.
  runtime::ArrayRef ruleOf(const std::string& name);
  void restore(const std::string& name, const runtime::ArrayRef& rule, const runtime::Dynamic& value);
  // The flag has to match the block: SaveActor of Save Actors takes an actor and a map of values,
  // EraseActor only the actor. The block is named by a string, so a misspelt name isn't caught at
  // compile time.
  void sendToSaveActors(const char* block, bool withValues);
};

// ---- the demo's save point ----

// "Pack Demo Saving": the pack's demo scenes' save and load keys. A save asks the
// scene and the players to store what they keep, then saves the game attributes
// with the scene to come back to; a load goes to that scene and loads the game there,
// before the scene's other behaviours start.
class PackDemoSaving : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(PackDemoSaving)
  SKV_SCRIPT_ATTRIBUTE(Text, _SaveControl, "Save Control", "2");
  SKV_SCRIPT_ATTRIBUTE(Text, _LoadControl, "Load Control", "3");
  SKV_SCRIPT_ATTRIBUTE(Text, _SceneValueName, "Scene Value Name", "Pack_Scene");
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _Scenes, "Scenes", nullptr);
  // The events sent to the scene, apart from those for the players in _ActorEvents. Both lists are
  // null by default, and then there is no one to ask before the save.
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _SceneEvents, "Scene Events", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _ActorEvents, "Actor Events", nullptr);

  void init() override;
  void forwardMessage(const std::string&) override {}

  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
  // The stores have to come before the write. In the other order, the file would miss whatever the
  // scene and the players changed since they last stored.
  void _customEvent_SaveGame();
  SKV_METHOD(_customEvent_SaveGame);
  // The load spans a change of scene, and this behaviour belongs to the scene that is left. The
  // mark therefore lives in a game attribute, where the behaviour in the next scene can find it.
  void _customEvent_LoadGame();
  SKV_METHOD(_customEvent_LoadGame);

  // The saved game's name, and the game attribute that marks a load on its way to
  // the saved scene (never saved itself).
  static constexpr const char* SAVE = "mySave";
  // A compile-time constant like SAVE, and so the same in all scenes, while _SceneValueName is an
  // attribute that data can set.
  static constexpr const char* LOADING = "Pack_Loading";
};

}  // namespace scripts
