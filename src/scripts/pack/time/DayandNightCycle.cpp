// "Day and Night Cycle": the clock of minutes, hours and days counted in update
// steps, the stages of the day and their events, the cycle of named days, the
// blocks that move the time, and the day information kept in a game attribute.
#include "scripts/pack/time/DayandNightCycle.h"

#include <cmath>

#include "runtime/Convert.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/utils/Log.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

constexpr const char* STAGE = "StageDaySetting";
constexpr const char* TRANSITIONS = "TransitionSettings";
constexpr const char* REFERENCE = "FromFile:";
// Moving the time by more days than this is taken as a mistake of the data.
constexpr int MOST_DAYS_MOVED = 1000000;

// The piece of an entry before the first "|", and the one after it (up to the next).
std::string beforeBar(const std::string& entry) { return pieceText(split(entry, "|"), 0); }
std::string afterBar(const std::string& entry) { return pieceText(split(entry, "|"), 1); }

}  // namespace

runtime::ArrayRef Design_677_677_DayandNightCycle::defaultStages() { return runtime::makeArray({Dynamic("Night,0")}); }

// ---- set-up ----

void Design_677_677_DayandNightCycle::init() {
  _TextDatabase = newMap();
  _StoredEffectValues = newMap();
  _OldValues = newMap();
  _BehaviorSplitValues = newMap();
  for (const Text* t : {&_ClockOrigin, &_DayXandYPositions, &_ClockRadius, &_HalfDayMarkers, &_ClockHandsAnimations})
    _BehaviorSplitValues->set(textOf(*t), split(textOf(*t), ","));
  cacheStages();
  loadDayInfo();
  if (_StoredEffectValues->empty()) buildEffects();
  if (_DisplayClock) _customEvent_CreateDisplay();
  addListener(engineEvents().whenUpdated, handler("_event_Updated"));
  addListener(engineEvents().whenDrawing, handler("_event_Drawing"));
}

void Design_677_677_DayandNightCycle::cacheStages() {
  for (std::size_t i = 0; i < sizeOf(_StagesoftheDay); ++i) {
    const std::string entry = textOf(elementAt(_StagesoftheDay, i));
    _BehaviorSplitValues->set(STAGE + entry, split(beforeBar(entry), ","));
    _BehaviorSplitValues->set(TRANSITIONS + entry, split(afterBar(entry), "/"));
  }
}

// The clock from the day info map, each value checked: the map can come from a saved
// game. A bad value is logged and the attribute's own value kept.
void Design_677_677_DayandNightCycle::loadDayInfo() {
  const std::string name = textOf(_DayInfoGlobalValueName);
  const Dynamic held = gameAttribute(name);
  MapRef info = _LoadDayInfo ? mapOf(held) : nullptr;
  if (_LoadDayInfo && !held.isNull() && !info)
    savedDataWarning("the day information " + name, held, "the clock starts from its settings");
  if (info) {
    auto take = [&](const char* key, double& field, double low, double high) {
      const Dynamic v = info->get(key);
      if (v.isNull()) {
        field = 0;  // a missing key reads as 0
        return;
      }
      std::optional<double> n = finiteNumber(v);
      if (n && *n >= low && *n <= high) field = *n;
      else savedDataWarning("the day information's " + std::string(key), v, "skipped");
    };
    constexpr double HUGE_VALUE = 1e12;
    take("Seconds", _Seconds, -HUGE_VALUE, HUGE_VALUE);
    take("CurrentMinute", _CurrentMinute, 0, std::max(0.0, _HourDuration));
    take("CurrentHour", _CurrentHour, 0, std::max(0.0, _DayDuration));
    take("DayNumber", _DayNumber, -HUGE_VALUE, HUGE_VALUE);
    const Dynamic day = info->get("CurrentDay");
    _CurrentDay = day.isNull() || day.isString() || day.isNumber() ? textOf(day) : textOf(_CurrentDay);
    if (!(day.isNull() || day.isString() || day.isNumber()))
      savedDataWarning("the day information's CurrentDay", day, "skipped");
    take("ElapsedMinutes", _ElapsedMinutes, -HUGE_VALUE, HUGE_VALUE);
    take("SpeedMultiplier", _SpeedMultiplier, -HUGE_VALUE, HUGE_VALUE);
    return;
  }
  showDay(textOf(_InitialDay));
}

// ---- the update step ----

void Design_677_677_DayandNightCycle::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  if (_FlowTime && !zorbyne::EngineStatics::paused) {
    _Seconds += _SpeedMultiplier;
    if (_SpeedMultiplier > 0) advanceForwards();
    else advanceBackwards();
  }
  findStage();
  runStageChange();
  followDayCycle();
}

void Design_677_677_DayandNightCycle::advanceForwards() {
  if (_Seconds >= _MinuteDuration) {
    _Seconds = 0;
    _CurrentMinute += 1;
    _ElapsedMinutes += 1;
  }
  if (_CurrentMinute >= _HourDuration) {
    _CurrentMinute = 0;
    _CurrentHour += 1;
  }
  if (_CurrentHour >= _DayDuration) {
    _CurrentHour = 0;
    _DayNumber += 1;
  }
}

// Backwards the minute runs from the hour's length down to 1, and 0 is replaced at
// once by the hour's length; the hour likewise.
void Design_677_677_DayandNightCycle::advanceBackwards() {
  if (_Seconds <= 0) {
    _Seconds = _MinuteDuration;
    _CurrentMinute -= 1;
    _ElapsedMinutes -= 1;
  }
  if (_CurrentMinute <= 0) {
    _CurrentMinute = _HourDuration;
    _CurrentHour -= 1;
  }
  if (_CurrentHour <= 0) {
    _CurrentHour = _DayDuration;
    _DayNumber -= 1;
    if (!_UseDayCycle && _DayNumber < 0) _DayNumber = 0;
  }
}

// The last stage entry whose start has been reached names the stage.
void Design_677_677_DayandNightCycle::findStage() {
  _DayProgress = _CurrentHour * _HourDuration + _CurrentMinute;
  for (std::size_t i = 0; i < sizeOf(_StagesoftheDay); ++i) {
    ArrayRef parts = listOf(entryOf(_BehaviorSplitValues, STAGE + textOf(elementAt(_StagesoftheDay, i))));
    if (!parts) continue;  // an entry added after set-up
    if (pieceNumber(parts, 1) <= _DayProgress) {
      _CurrentStageofDay = pieceText(parts, 0);
      _StageDayIndex = static_cast<double>(i);
    }
  }
}

// A new stage sends its transitions: on the scene's first step only those marked
// "Load".
void Design_677_677_DayandNightCycle::runStageChange() {
  if (textOf(_CurrentStageofDay) == textOf(_OldStageofDay)) return;
  const Dynamic entry = elementAtNumber(_StagesoftheDay, std::trunc(_StageDayIndex));
  const std::string key = TRANSITIONS + textOf(entry);
  if (entry.isNull() || !hasKey(_BehaviorSplitValues, key)) return;
  ArrayRef transitions = listOf(_BehaviorSplitValues->get(key));
  for (std::size_t i = 0; i < sizeOf(transitions); ++i) {
    const std::string transition = textOf(elementAt(transitions, i));
    ArrayRef parts = splitCached(_BehaviorSplitValues, transition, ",");
    if (pieceText(parts, 0) == "Trigger" && (pieceText(parts, 2) == "Load" || _Initialized))
      shoutSceneEvent(pieceText(parts, 1));
  }
  _OldStageofDay = _CurrentStageofDay;
}

void Design_677_677_DayandNightCycle::followDayCycle() {
  if (_UseDayCycle) {
    const double length = static_cast<double>(dayCycleLength());
    if (_DayNumber >= length) _DayNumber = 0;
    if (_DayNumber < 0) _DayNumber = length - 1;
    showDay(dayCycleEntry());
  }
  _CycleProgress = _DayDuration * _HourDuration * _DayNumber + _DayProgress;
  if (_SaveDayInfo && Script::isTransitioning()) _customEvent_SaveDayInfo();
  _Initialized = true;
}

void Design_677_677_DayandNightCycle::showDay(const std::string& text) {
  _TexttoDraw = text;
  if (contains(textOf(_TexttoDraw), REFERENCE)) _customEvent_TextFromFile();
  _CurrentDay = _TexttoDraw;
}

std::size_t Design_677_677_DayandNightCycle::dayCycleLength() const { return sizeOf(_DaysCycle); }

std::string Design_677_677_DayandNightCycle::dayCycleEntry() {
  return textOf(elementAtNumber(_DaysCycle, std::trunc(_DayNumber)));
}

// ---- the day information ----

void Design_677_677_DayandNightCycle::_customEvent_SaveDayInfo() {
  MapRef info = storedMap(textOf(_DayInfoGlobalValueName));
  using runtime::formatNumber;
  info->set("Seconds", formatNumber(_Seconds));
  info->set("CurrentMinute", formatNumber(_CurrentMinute));
  info->set("CurrentHour", formatNumber(_CurrentHour));
  info->set("DayNumber", formatNumber(_DayNumber));
  info->set("CurrentDay", textOf(_CurrentDay));
  info->set("ElapsedMinutes", formatNumber(_ElapsedMinutes));
  info->set("DayProgress", formatNumber(_DayProgress));
  info->set("SpeedMultiplier", formatNumber(_SpeedMultiplier));
}

// ---- moving the time ----

void Design_677_677_DayandNightCycle::_customBlock_MoveInGameTimeBy(double hours, double minutes) {
  _ElapsedMinutes += _HourDuration * hours + minutes;
  if (_ElapsedMinutes < 0) _ElapsedMinutes = 0;
  // At most one hour is carried either way; the rest waits for the next step.
  double hour = _CurrentHour;
  _CurrentMinute += minutes;
  if (_CurrentMinute > _HourDuration) {
    _CurrentMinute -= _HourDuration;
    hour += 1;
  }
  if (_CurrentMinute < 0) {
    _CurrentMinute += _HourDuration;
    hour -= 1;
  }
  _CurrentHour = hour + hours;
  // A day length of 0 or a huge move would never end the loops below.
  if (!(_DayDuration > 0) || !(std::fabs(_CurrentHour) / _DayDuration < MOST_DAYS_MOVED)) {
    zorbyne::utils::Log::warn("Day and Night Cycle: the time cannot be moved by " + runtime::formatNumber(hours) +
                              " hours in days of " + runtime::formatNumber(_DayDuration) + " hours");
    _CurrentHour = hour;
  } else {
    const double length = static_cast<double>(dayCycleLength());
    while (_CurrentHour > _DayDuration) {
      _CurrentHour -= _DayDuration;
      _DayNumber += 1;
      if (_UseDayCycle && _DayNumber >= length) _DayNumber = 0;
    }
    while (_CurrentHour < 0) {
      _CurrentHour += _DayDuration;
      _DayNumber -= 1;
      if (_DayNumber < 0) _DayNumber = _UseDayCycle ? length - 1 : 0;
    }
  }
  showDay(dayCycleEntry());
  _OldStageofDay = "";
  _DayProgress = _CurrentHour * _HourDuration + _CurrentMinute;
}

void Design_677_677_DayandNightCycle::_customBlock_MoveInGameTimeTo(bool forward, double hour, double minute) {
  const double now = _CurrentHour * _HourDuration + _CurrentMinute;
  const double target = hour * _HourDuration + minute;
  const double length = static_cast<double>(dayCycleLength());
  if (forward) {
    if (_CurrentHour > hour || (_CurrentHour == hour && _CurrentMinute > minute)) {
      _ElapsedMinutes += (_DayDuration - _CurrentHour - 1) * _HourDuration + (_HourDuration - _CurrentMinute) + target;
      _DayNumber += 1;
      if (_UseDayCycle && _DayNumber >= length) _DayNumber = 0;
      showDay(dayCycleEntry());
    } else {
      _ElapsedMinutes += std::fabs(target - now);
    }
  } else {
    if (hour > _CurrentHour || (hour == _CurrentHour && minute > _CurrentMinute)) {
      _ElapsedMinutes -= (_DayDuration - hour - 1) * _HourDuration + (_HourDuration - minute) + now;
      if (_ElapsedMinutes < 0) _ElapsedMinutes = 0;
      _DayNumber -= 1;
      if (_DayNumber < 0) _DayNumber = _UseDayCycle ? length - 1 : 0;
      showDay(dayCycleEntry());
    } else {
      _ElapsedMinutes -= std::fabs(target - now);
      if (_ElapsedMinutes < 0) _ElapsedMinutes = 0;
    }
  }
  _CurrentHour = hour;
  _CurrentMinute = minute;
  _Seconds = 0;
  _OldStageofDay = "";
  _DayProgress = hour * _HourDuration + minute;
}

}  // namespace scripts
