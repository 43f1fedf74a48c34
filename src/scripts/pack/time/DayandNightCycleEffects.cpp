// "Day and Night Cycle", its effects: each effect entry becomes a table of one set of
// values per in-game minute at set-up; a frame whose minute of the day has changed
// sends the values that changed to "Tint Screen", a tile layer or the background.
#include "scripts/pack/time/DayandNightCycle.h"

#include <cmath>
#include <cstdint>

#include "runtime/Convert.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/utils/Log.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

// Put in front of an effect's whole entry text, these two give the halves of the entry separate
// keys in _BehaviorSplitValues, so neither overwrites the other.
constexpr const char* SETTING = "EffectSetting";
constexpr const char* VALUES = "EffectValues";
constexpr const char* TINT_SCREEN = "Tint Screen";

// The value names of each effect type, in the order of their parts.
const std::vector<std::string>& valueNames(const std::string& type) {
  // The lists are static because callers hold them by reference. An unknown type gets the empty
  // list, which buildEffect takes as a reason to build nothing.
  static const std::vector<std::string> tint{"Red", "Green", "Blue", "Opacity"};
  static const std::vector<std::string> layer{"Opacity"};
  static const std::vector<std::string> background{"Red1", "Green1", "Blue1", "Red2", "Green2", "Blue2"};
  static const std::vector<std::string> none;
  if (type == "Tint") return tint;
  if (type == "Layer") return layer;
  if (type == "Background") return background;
  return none;
}

// The colour of the three values of a minute's map.
std::int32_t colourIn(const MapRef& values, const char* red, const char* green, const char* blue) {
  return pack::colourOf(asNumber(values->get(red)), asNumber(values->get(green)), asNumber(values->get(blue)));
}

}  // namespace

// Left of the bar stand the type, the settings of that type and its starting values; right of it,
// the segments between slashes. A segment is a start, an end and then either its target values or
// "-" to hold the current ones. In the Background entry "0,300,-" keeps six zeros for 300 minutes,
// then "300,420,0,0,50,50,0,0" moves Blue1 and Red2 to 50 over the next 120.
runtime::ArrayRef Design_677_677_DayandNightCycle::defaultEffects() {
  return runtime::makeArray(
      {Dynamic("Tint,0,Multiply,0,10,10,40,50|0,359,-/360,390,80,0,90,40/391,419,-/420,450,50,200,220,50/451,599,-/"
               "600,630,50,200,220,0/631,632,245,120,20,0/633,1079,-/1080,1030,245,120,20,50/1031,1199,-/"
               "1200,1230,10,10,40,50/1231,1440,-"),
       Dynamic("Background,0,0,0,0,0,0|0,300,-/300,420,0,0,50,50,0,0/420,480,10,50,200,100,100,0/"
               "480,600,150,200,230,150,200,230/600,1080,-/1080,1140,230,150,100,30,30,160/1140,1200,0,0,80,50,0,0/"
               "1200,1440,0,0,0,0,0,0")});
}

// ---- building the minute tables ----

void Design_677_677_DayandNightCycle::buildEffects() {
  for (std::size_t i = 0; i < sizeOf(_DayEffects); ++i) buildEffect(textOf(elementAt(_DayEffects, i)));
}

// The entry's own text is the key in every map used here, so two identical entries end up as one
// effect.
void Design_677_677_DayandNightCycle::buildEffect(const std::string& entry) {
  ArrayRef bars = split(entry, "|");
  ArrayRef settings = split(pieceText(bars, 0), ",");
  ArrayRef segments = split(pieceText(bars, 1), "/");
  _BehaviorSplitValues->set(SETTING + entry, settings);
  _BehaviorSplitValues->set(VALUES + entry, segments);
  // Steps 2 and 3: the record and the starting values.
  const std::string type = pieceText(settings, 0);
  MapRef working = runtime::makeMap({{"Type", piece(settings, 0)}});
  const std::vector<std::string>& names = valueNames(type);
  // Without a stored record, applyEffects never comes to an entry of unknown type.
  if (names.empty()) {
    _OldValues->set(entry, "");
    return;
  }
  if (type == "Tint") {
    working->set("TintIndex", piece(settings, 1));
    working->set("Blend", piece(settings, 2));
    working->set("Layer", piece(settings, 3));
  } else if (type == "Layer") {
    working->set("Layer", piece(settings, 1));
  }
  _StoredEffectValues->set(entry, std::make_shared<runtime::Map>(*working));
  // The starting values follow the type and its settings: from part 4 for Tint, part 2 for Layer
  // and part 1 for Background.
  const std::size_t firstValue = type == "Tint" ? 4 : 1 + (type == "Layer" ? 1 : 0);
  // These are the values the next segment starts from. The field is shared by all effects, so it
  // must be made new for each entry.
  _InitialValues = newMap();
  for (std::size_t k = 0; k < names.size(); ++k)
    _InitialValues->set("Initial" + names[k], pieceNumber(settings, firstValue + k));
  // The segments' entries appended in order. Minutes past a day and an hour
  // are never looked up, so a longer table is cut there.
  const double longest = std::isfinite(_DayDuration * _HourDuration) && _DayDuration * _HourDuration >= 0
                             ? _DayDuration * _HourDuration + std::max(0.0, _HourDuration) + 1
                             : 0;
  // Position in this table is the minute. A segment's entries go directly after those of the
  // segment before it, and its start number serves only to work out its length, so the lengths
  // before a segment decide when it begins.
  ArrayRef table = newList();
  bool cut = false;
  for (std::size_t g = 0; g < sizeOf(segments) && !cut; ++g) {
    ArrayRef parts = splitCached(_BehaviorSplitValues, textOf(elementAt(segments, g)), ",");
    _TimeInterval = pieceNumber(parts, 1) - pieceNumber(parts, 0);
    const double length = _TimeInterval;
    const bool holds = pieceText(parts, 2) == "-";
    // The end is exclusive: 300 to 420 adds 120 entries. A length below 1 adds none and leaves the
    // starting values as they were.
    for (double k = 0; k < std::trunc(length); ++k) {
      // This bound also ends the loop for a segment of enormous length. With 24 hours of 60
      // minutes it would allow 1440 + 60 + 1 = 1501 entries.
      if (static_cast<double>(table->size()) >= longest) {
        cut = true;
        break;
      }
      MapRef v = newMap();
      for (std::size_t j = 0; j < names.size(); ++j) {
        const double start = asNumber(_InitialValues->get("Initial" + names[j]));
        const double target = pieceNumber(parts, 2 + j);
        // The first entry is already one step away from the start and the last is the target
        // itself, free of rounding. Blue1 going from 0 to 50 over 120 minutes has 50 / 120, about
        // 0.42, at k = 0 and exactly 50 at k = 119. The last entry is found by k == length - 1,
        // which needs a whole length.
        if (holds) v->set(names[j], start);
        else if (k == length - 1) v->set(names[j], target);
        else v->set(names[j], start + (target - start) / length * (k + 1));
      }
      // A changing segment ends on its own values, where the next one starts.
      if (!holds && k == length - 1)
        for (std::size_t j = 0; j < names.size(); ++j) _InitialValues->set("Initial" + names[j], v->get(names[j]));
      table->push_back(Dynamic(std::make_shared<runtime::Map>(*v)));
    }
  }
  if (cut) zorbyne::utils::Log::warn("Day and Night Cycle: the effect \"" + entry + "\" is longer than a day; cut");
  // The effect's record stored with its table of values per minute.
  MapRef record = std::make_shared<runtime::Map>(*working);
  record->set("Values", runtime::makeArray(*table));
  _StoredEffectValues->set(entry, record);
  _OldValues->set(entry, "");
}

// ---- applying them ----

void Design_677_677_DayandNightCycle::applyEffects() {
  // Nothing is looked up again until the clock moves. The old value is stored only after the loop,
  // when each effect has been handled.
  if (_DayProgress == _OldDayProgress) return;
  for (const std::string& key : _StoredEffectValues->keys()) applyEffect(key, mapOf(_StoredEffectValues->get(key)));
  _OldDayProgress = _DayProgress;
}

void Design_677_677_DayandNightCycle::applyEffect(const std::string& entry, const MapRef& record) {
  ArrayRef table = record ? listOf(record->get("Values")) : nullptr;
  // Both bounds are needed for the lookup: the cut index is then at least 0 and below the table's
  // size. A progress of 359.7 reads entry 359.
  if (_DayProgress >= 0 && static_cast<double>(sizeOf(table)) > _DayProgress) {
    MapRef minute = mapOf(elementAtNumber(table, std::trunc(_DayProgress)));
    _DummyMap = minute ? std::make_shared<runtime::Map>(*minute) : newMap();
    // The whole map is compared as text, so one changed value sends the full set, while the equal
    // minutes of a holding segment send nothing.
    if (textOf(_OldValues->get(entry)) != textOf(Dynamic(_DummyMap))) {
      const std::string type = textOf(record->get("Type"));
      if (type == "Tint") {
        // A tint faded out is removed instead of being drawn at zero opacity. The exact comparison
        // works because a segment's last entry is its target, not a computed value close to it.
        if (asNumber(_DummyMap->get("Opacity")) == 0) {
          saySceneBlock(TINT_SCREEN, "RemoveTint",
                        runtime::makeArray({Dynamic(0.0), Dynamic(textOf(record->get("TintIndex")))}));
        } else {
          saySceneBlock(
              TINT_SCREEN, "TintFullScreen",
              runtime::makeArray({Dynamic(colourIn(_DummyMap, "Red", "Green", "Blue")), _DummyMap->get("Opacity"),
                                  Dynamic(textOf(record->get("Blend"))), Dynamic(textOf(record->get("Layer"))),
                                  Dynamic(asNumber(record->get("TintIndex"))), Dynamic(0.0)}));
        }
      } else if (type == "Layer") {
        auto* layer = gameEngine().getLayerById(runtime::truncToInt32(asNumber(record->get("Layer"))));
        // Opacity is given in percent in the entry: 50 becomes 0.5 here.
        Script::fadeTileLayerTo(layer, asNumber(_DummyMap->get("Opacity")) / 100, 0, nullptr);
      } else if (type == "Background") {
        Script::setColorBackground(colourIn(_DummyMap, "Red1", "Green1", "Blue1"),
                                   colourIn(_DummyMap, "Red2", "Green2", "Blue2"));
      }
    }
  }
  _OldValues->set(entry, textOf(Dynamic(_DummyMap)));
}

}  // namespace scripts
