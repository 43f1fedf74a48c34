// "Experience": set-up and the messages that change the pools. Nothing is applied at
// once: the pools flow into the experience in the per-frame logic
// (ExperienceProgression.cpp); the display is in ExperienceDisplay.cpp.
#include "scripts/pack/progression/Experience.h"

#include <cmath>

#include "runtime/Convert.h"
#include "scripts/pack/HudCanvas.h"
#include "scripts/pack/TextDatabase.h"
#include "scripts/pack/dialogs/FontbyName.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

// Splits the text settings once at set-up and turns messages into signed amounts in _EXPPoolMap.
// init fills _BehaviorSplitValues first, because the HUD, the canvas and the field look-ups read
// their settings from it, and takes saved numbers last so that they replace the starting ones.
// Later, modifyOne, the level-up event and resetPool compare experience, level and requirement
// list and write the pool. A gain that passes through modifyOne can also be announced as a screen
// message.
constexpr const char* SCREEN_MESSAGE = "Screen Message";
// Record fields, by number.
constexpr std::size_t MAX_LEVEL = 2, MULTIPLIER = 4, SPEEDS = 5, FONT = 9, GAIN_MESSAGE = 10;

// Why a kept or restored map of per-type numbers cannot be used.
std::optional<std::string> badNumberMap(const Dynamic& value) {
  // One bad entry refuses the whole map, while an empty map passes. The empty optional means that
  // the map can be used.
  MapRef map = mapOf(value);
  if (!map) return "not a map";
  for (const auto& [type, entry] : *map)
    if (!finiteNumber(entry)) return "the entry of " + type + " is no number";
  return std::nullopt;
}

}  // namespace

ArrayRef Design_697_697_Experience::defaultDrawings() {
  // After the kind come the alignment, the share of the canvas width, an x offset, the share of
  // its height and a y offset. The horizontal gauge therefore sits at x 0 + 5 and y 0 + 22, with
  // border 1 around an area of 26 by 3, a picture of 28 by 5.
  return runtime::makeArray({
      "Attribute,0,0,0,0,0,-,_CurrentLevelMap,Experience,Map:Level,Round",
      "Text,0,0,0,0,0,-,Experience",
      "Attribute,0,0,0,0,20,-,_CurrentEXPMap,Experience,Map:Level,Round",
      "Attribute,0,0,0,0,40,-,_NextLevelEXPMap,Experience,Map:Level,Round",
      "Attribute,0,0,0,0,60,-,_EXPPercentageMap,Experience,Map:Level,Round",
      "Horizontal Gauge,0,0,5,0,22,Level,1,26,3",
      "Vertical Gauge,0,0,10,0,5,Level,1,3,26",
  });
}

MapRef Design_697_697_Experience::defaultLearnSet() {
  return runtime::makeMap({{"Level,2", "Skill,Name/Charge,Charge,1"}});
}

MapRef Design_697_697_Experience::defaultTypes() {
  // Records are split at "/", so no field, messages included, can contain one. "Level" starts with
  // experience 0 at level 1 and has maximum level 99. "Locked" starts at -1 and level 0, and its
  // multiplier 0 makes modifyOne ignore plain amounts while "[Level]" is not subject to it.
  return runtime::makeMap({
      {"Level",
       "0/1/99/Max/ExperienceMultiplier/1%,0,1%,0/-/-/-/-/Got [Experience] exp!/Reached level [Level]!/FullHeal"},
      {"Currency", "0/0/0/99999/1/1,0,1,0/-/-/-/-/+[Experience] skill points!/-"},
      {"Locked", "-1/0/10/Max/0/1%,0,1%,0/-/-/-/-/-/Dark magic level [Level]!/FullHeal"},
      {"Icons",
       "0/1/99/9999/ExperienceMultiplier/1,0,1,0/-/-/-/-/Got [Experience] exp!/Protagonist reached level [Level]!"},
  });
}

MapRef Design_697_697_Experience::defaultDisplayPositions() {
  // The part before "|" holds the settings and the part after it the positions, one for each
  // display actor. "0,5,1,-50,[Animation],-,5" means x 5, 50 above the bottom of the screen,
  // numbered animations up to 5 and no special animation for the start of a level.
  return runtime::makeMap({
      {"Level", "Gauge Type,Gauge,Show,Always|0,3,0,10,Gauge Animation,-"},
      {"Currency", "Gauge Type,Gauge,Show,Always|0,10,0,20,Animation,-"},
      {"Locked",
       "Icon Type,Icon,Show,Hide|0,15,1,150,DarkOrb,-/0,25,1,150,DarkOrb,-/0,35,1,-50,DarkOrb,-/0,45,1,-50,DarkOrb,-/"
       "0,55,1,-50,DarkOrb,-"},
      {"Icons",
       "Animated Icon Type,Icon,Active,Always|0,5,1,-50,[Animation],-,5/0,35,1,-50,[Animation],-,5/"
       "0,65,1,-50,[Animation],-,5/0,95,1,-50,[Animation],-,5"},
  });
}

MapRef Design_697_697_Experience::defaultRequirements() {
  return runtime::makeMap(
      {{"Level", "Arithmetic,100|0"}, {"Currency", "None|0"}, {"Locked", "Fixed,10|0,10"}, {"Icons", "Fixed,20|0"}});
}

// ---- set-up ----

void Design_697_697_Experience::init() {
  _EXPRequirementValues = newMap();
  _CreatedDisplayActors = newList();
  // These maps are replaced even if they already hold something, so set-up begins from nothing.
  // Settings maps such as _ColorsMap are not in the list and keep their content.
  for (MapRef* m : {&_DisplayActorsMap, &_CurrentEXPMap, &_EXPPoolMap, &_CurrentLevelMap, &_NextLevelEXPMap,
                    &_EXPPercentageMap, &_ExperienceDisplayTicksMap, &_EXPLimitMap, &_ExperienceProgressMap,
                    &_CurrentRequirementMap, &_StoredDrawingValues, &_BehaviorSplitValues})
    *m = newMap();
  if (!_TextDatabase) _TextDatabase = newMap();
  // The canvas is handed the split-values map, so this has to come after that map was replaced
  // above.
  canvas().splitSettings();
  if (_ColorsMap)
    for (const std::string& t : _ColorsMap->keys()) {
      // Border, background and gauge colours are read from fields 0, 3 and 6 of one comma list.
      ArrayRef c = split(textOf(_ColorsMap->get(t)), ",");
      _BehaviorSplitValues->set("CurrentColor", c);
      _BehaviorSplitValues->set("BorderColor" + t, colourOf(c, 0));
      _BehaviorSplitValues->set("BGColor" + t, colourOf(c, 3));
      _BehaviorSplitValues->set("GaugeColor" + t, colourOf(c, 6));
    }
  if (_DisplayPositionsMap)
    for (const std::string& t : _DisplayPositionsMap->keys()) {
      ArrayRef parts = split(textOf(_DisplayPositionsMap->get(t)), "|");
      _BehaviorSplitValues->set("DisplaySettings" + t, split(pieceText(parts, 0), ","));
      _BehaviorSplitValues->set("DisplayPosition" + t, split(pieceText(parts, 1), "/"));
    }
  if (!_ExperienceTypesMap) _ExperienceTypesMap = newMap();
  for (const std::string& t : _ExperienceTypesMap->keys()) {
    ArrayRef record = split(textOf(_ExperienceTypesMap->get(t)), "/");
    _BehaviorSplitValues->set("ExperienceSettings" + t, record);
    _BehaviorSplitValues->set("ExperienceDisplaySpeeds" + t, split(pieceText(record, SPEEDS), ","));
    _ExperienceDisplayTicksMap->set(t, 0.0);
    // The piece is stored as it stands in the record, so readers go through numberIn rather than
    // expect a number.
    _CurrentEXPMap->set(t, piece(record, 0));
    _CurrentLevelMap->set(t, piece(record, 1));
    // A provisional value: the first drawing replaces it with the entry from the requirement list.
    _NextLevelEXPMap->set(t, 100);
  }
  _BehaviorSplitValues->set("ActiveEXPGetter", split(textOf(_ActiveExperienceType), ","));
  // The HUD reads "DisplaySettings" and "DisplayPosition" entries, so it can be created only after
  // the loops above have split them.
  if (_EnableDisplay) _customEvent_CreateHUD();
  if (_ActivateDrawing) _customEvent_ActivateDrawing();
  // Saved values come after the type records so that they win. An empty saved map leaves the
  // starting values in place.
  if (!isEmptyText(_GlobalValue)) {
    MapRef saved = storedMap(textOf(_GlobalValue));
    if (!saved->empty()) takeSavedMaps(saved);
  }
  // The handler's name does not match its use: it runs when the actor is killed and takes the
  // display down.
  addListener(self().whenKilled, handler("_event_ActorCreated"));
  addListener(self().whenDrawing, handler("_event_Drawing"));
}

// The kept maps come from saved games: taken (the objects themselves) only when each
// of the three holds numbers; otherwise logged, and the type records' starts stay.
void Design_697_697_Experience::takeSavedMaps(const MapRef& saved) {
  // All three are checked before one is assigned, so saved experience is never combined with a
  // starting level.
  for (const char* key : {"Experience", "EXPPool", "Level"})
    if (badNumberMap(saved->get(key))) {
      savedDataWarning("the kept " + std::string(key) + " of " + textOf(_GlobalValue), saved->get(key),
                       "the experience starts from its types");
      return;
    }
  // Because the saved objects are shared, later changes to these maps also reach the saved map.
  _CurrentEXPMap = mapOf(saved->get("Experience"));
  _EXPPoolMap = mapOf(saved->get("EXPPool"));
  _CurrentLevelMap = mapOf(saved->get("Level"));
}

std::optional<std::string> Design_697_697_Experience::refuseRestored(const std::string& field,
                                                                     const Dynamic& value) const {
  // These four maps feed the level arithmetic, so a value that is no number is stopped here. Other
  // fields are accepted unchecked.
  if (field == "_CurrentEXPMap" || field == "_EXPPoolMap" || field == "_CurrentLevelMap" || field == "_NextLevelEXPMap")
    return badNumberMap(value);
  return std::nullopt;
}

// Works through _TexttoDraw: callers put the text there first and read the result from there
// afterwards.
void Design_697_697_Experience::_customEvent_TextFromFile() { textFromFile(*this); }

// ---- per-type values ----

void Design_697_697_Experience::keepContainers() {
  // Runs at the head of the message and display events, because the code after it calls set and
  // keys on these maps without testing for null.
  keep(_ExperienceTypesMap);
  keep(_RequiredEXPMap);
  keep(_DisplayPositionsMap);
  keep(_DisplayActorsMap);
  keep(_CurrentEXPMap);
  keep(_EXPPoolMap);
  keep(_CurrentLevelMap);
  keep(_NextLevelEXPMap);
  keep(_EXPPercentageMap);
  keep(_ExperienceDisplayTicksMap);
  keep(_EXPLimitMap);
  keep(_ExperienceProgressMap);
  keep(_CurrentRequirementMap);
  keep(_StoredDrawingValues);
  keep(_EXPRequirementValues);
  keep(_BehaviorSplitValues);
  keep(_CreatedDisplayActors);
}

// The record's text is read only when its split is not kept.
ArrayRef Design_697_697_Experience::settingsOf(const std::string& type) {
  // The key is built in a member so that its storage is reused between look-ups. While a split is
  // kept, a change to the record's text in _ExperienceTypesMap has no effect.
  settingsKey_.assign("ExperienceSettings").append(type);
  if (ArrayRef kept = listOf(entryOf(_BehaviorSplitValues, settingsKey_))) return kept;
  return splitCached(_BehaviorSplitValues, settingsKey_, textOf(entryOf(_ExperienceTypesMap, type)), "/");
}

std::string Design_697_697_Experience::fieldText(const std::string& type, std::size_t field) {
  return pieceText(settingsOf(type), field);
}

double Design_697_697_Experience::fieldNumber(const std::string& type, std::size_t field) {
  return pieceNumber(settingsOf(type), field);
}

double Design_697_697_Experience::numberIn(const MapRef& map, const std::string& type) const {
  // The pool map starts empty, so modifyOne relies on this giving a usable number for a type
  // without an entry.
  return asNumber(entryOf(map, type));
}

// The total experience at which level index + 1 begins; 0 outside the list.
double Design_697_697_Experience::req(const std::string& type, double index) const {
  // At level 3, index 2 is where the present level began and index 3 is where the next one begins.
  return asNumber(elementAtNumber(listOf(entryOf(_EXPRequirementValues, type)), index));
}

// A number written as its own text, or the actor value of that name (1 without one).
double Design_697_697_Experience::multiplierOf(const std::string& type) {
  const std::string text = fieldText(type, MULTIPLIER);
  // Text counts as a number when formatting the parsed number gives the same text back. "1"
  // passes, while "ExperienceMultiplier" does not and is looked up. A number spelled differently
  // from what formatNumber writes is also taken for a name.
  const double n = asNumber(Dynamic(text));
  if (runtime::formatNumber(n) == text) return n;
  const Dynamic value = self().getActorValue(text);
  return value.isNull() ? 1 : asNumber(value);
}

// ---- messages ----

void Design_697_697_Experience::_customBlock_ModifyExperience(const Text& type, const Text& amount) {
  keepContainers();
  const std::string t = textOf(type), a = textOf(amount);
  if (t == "-") {
    // Each type applies its own limit, multiplier and message to the same amount.
    for (const std::string& each : _ExperienceTypesMap->keys()) modifyOne(each, a);
    return;
  }
  const std::string single = t == "[Active]" ? textOf(_CurrentExperienceType) : t;
  _TexttoDraw = single;
  modifyOne(single, a);
}

void Design_697_697_Experience::modifyOne(const std::string& type, const std::string& amount) {
  // Cleared first, because the announcement test at the end must see this call's gain and not an
  // earlier one.
  _ReceivedExperience = 0;
  const double experience = numberIn(_CurrentEXPMap, type);
  // At the limit, gains and "[Level]" stop here while losses and "[Reset]" go on. With limit 500
  // and experience 500, "20" is dropped and "-20" is taken.
  if (!(numberIn(_EXPLimitMap, type) > experience) && !(asNumber(Dynamic(amount)) < 0) && amount != "[Reset]") return;
  if (amount == "[Level]") {
    const double level = numberIn(_CurrentLevelMap, type);
    if (level == fieldNumber(type, MAX_LEVEL)) return;
    // The pool is replaced, not added to: with experience 120 and the next level at 200 it becomes
    // exactly 80, whatever was waiting there.
    _ReceivedExperience = req(type, level) - experience;
    _EXPPoolMap->set(type, _ReceivedExperience);
  } else if (amount == "[Reset]") {
    resetPool(type);
  } else {
    _UsedMultiplier = multiplierOf(type);
    const double a = asNumber(Dynamic(amount));
    // An amount that is no number changes nothing, so that a pool stays a number.
    if (_UsedMultiplier == 0 || !std::isfinite(a)) return;
    // The multiplier raises gains but not losses: with multiplier 2, "10" adds 20 and "-10" takes
    // 10. A multiplier of 0 has already stopped both.
    _ReceivedExperience = a < 0 ? a : a * _UsedMultiplier;
    // Added to what is still waiting, so several messages before the pool has drained are not
    // lost.
    _EXPPoolMap->set(type, numberIn(_EXPPoolMap, type) + _ReceivedExperience);
  }
  // Losses and resets are silent; resetPool leaves the received amount at 0 for this test.
  if (!(_ReceivedExperience > 0) || !(numberIn(_EXPLimitMap, type) > numberIn(_CurrentEXPMap, type))) return;
  if (fieldText(type, FONT) != "-")
    _FloatMessageFont = Design_671_671_FontbyName::_customBlock_FontbyName(fieldText(type, FONT));
  if (fieldText(type, GAIN_MESSAGE) != "-")
    announce(fieldText(type, GAIN_MESSAGE), "[Experience]", _ReceivedExperience);
}

// The message with every placeholder replaced by the rounded value, to Screen Message.
void Design_697_697_Experience::announce(const std::string& text, const char* placeholder, double value) {
  // Text from the file is fetched before the placeholder is replaced, so a message stored there
  // can contain the placeholder too.
  _TexttoDraw = text;
  if (contains(text, "FromFile:")) _customEvent_TextFromFile();
  _TexttoDraw = replaceAll(textOf(_TexttoDraw), placeholder, runtime::formatNumber(rounded(value)));
  sayBlock(self(), SCREEN_MESSAGE, "ScreenMessage", runtime::makeArray({textOf(_TexttoDraw)}));
}

void Design_697_697_Experience::_customEvent_LevelUp() {
  keepContainers();
  const std::string type = textOf(_CurrentExperienceType);
  const double level = numberIn(_CurrentLevelMap, type);
  // Sets the same pool as "[Level]" does, but checks the maximum level alone and announces
  // nothing.
  if (fieldNumber(type, MAX_LEVEL) > level) _EXPPoolMap->set(type, req(type, level) - numberIn(_CurrentEXPMap, type));
}

void Design_697_697_Experience::_customEvent_ResetExperience() {
  keepContainers();
  resetPool(textOf(_CurrentExperienceType));
}

// The pool that takes the experience back to the requirement of its level.
void Design_697_697_Experience::resetPool(const std::string& type) {
  const double level = numberIn(_CurrentLevelMap, type), experience = numberIn(_CurrentEXPMap, type);
  if (level == 0) {
    // Level 0 has no requirement to return to, so 30 experience gives a pool of -30. Experience
    // below 0, as "Locked" starts with, is left alone.
    if (!(experience < 0)) _EXPPoolMap->set(type, -experience);
  } else {
    // An empty requirement list makes this -1 and the index below -1 as well, which req reads as
    // 0, so all the experience is taken back.
    const double last = static_cast<double>(sizeOf(listOf(entryOf(_EXPRequirementValues, type)))) - 1;
    const double i = std::min(std::max(0.0, level - 1), last);
    _ReceivedExperience = experience - req(type, i);
    // Level 3 with 250 experience and a requirement of 200 at index 2 gives -50. The negated
    // absolute value keeps the pool from ever being positive here.
    _EXPPoolMap->set(type, -std::fabs(_ReceivedExperience));
  }
  _ReceivedExperience = 0;
}

}  // namespace scripts
