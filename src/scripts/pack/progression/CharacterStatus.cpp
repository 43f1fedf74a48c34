// "Character Status": the values are recomputed on every modifier message, when a
// timed slot runs out and when a level that drives a status changes. The slot timers
// run from the drawing listener, one tick of 0.1 s at most every 100 ms.
#include "scripts/pack/progression/CharacterStatus.h"

#include <algorithm>
#include <cmath>

#include "runtime/Convert.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

// Turns status definitions into records and derives from them one bounded number per status: a
// base picked by level from a value list, plus equipment, permanent and timed slot modifiers. init
// prepares the maps; after that the drawing handler runs tick, whose first run extends the value
// lists and lets _customEvent_StatusLogic start working. The Add and Remove blocks edit the
// modifier maps and then ask for a recomputation, so that method is the one place where values are
// written. Modifier maps are keyed by status, level maps by experience type. When _GlobalValue
// names a store, the drawing handler puts the modifiers there and init reads them back.
constexpr const char* EXPERIENCE = "Experience";
constexpr double TICK_SECONDS = 0.1;
constexpr double TICK_MS = 100;

// Builds a new list on each call, so each status gets slot lists of its own instead of sharing one
// with another status.
ArrayRef zeros(std::size_t n) {
  ArrayRef list = newList();
  list->assign(n, Dynamic(0.0));
  return list;
}

// "Min/Max/ExpType/AutoGrowth/GrowthRate/v0,v1,..." as the record the values use.
MapRef statusRecord(const std::string& definition) {
  ArrayRef fields = split(definition, "/");
  MapRef record = newMap();
  // Min and Max stay texts because "-" stands for no bound, which _customEvent_StatusLogic tests
  // before it reads them as numbers.
  record->set("Min", pieceText(fields, 0));
  record->set("Max", pieceText(fields, 1));
  record->set("ExpType", pieceText(fields, 2));
  record->set("AutoGrowth", pieceText(fields, 3));
  record->set("GrowthRate", pieceNumber(fields, 4));
  // The list is indexed by level, starting at 0: with "0,10,21,34" level 2 has the base 21. The
  // pieces are texts here and become numbers when read through asNumber.
  record->set("ValueProgression", split(pieceText(fields, 5), ","));
  return record;
}

// Why a kept modifier map cannot be used: each entry a finite number, or (for the
// slot maps) a list of finite numbers.
std::optional<std::string> badModifierMap(const Dynamic& value, bool slots) {
  // The result is a reason, so an empty optional means the map is usable. A map without entries
  // passes, and fillMissingModifiers supplies what it lacks.
  MapRef map = mapOf(value);
  if (!map) return "not a map";
  for (const auto& [status, entry] : *map) {
    if (!slots) {
      if (!entry.isNumber() || !std::isfinite(entry.getFloat())) return "the modifier of " + status + " is no number";
      continue;
    }
    ArrayRef list = listOf(entry);
    if (!list || list->size() > MAX_DATA_INDEX) return "the slots of " + status + " are not a list";
    for (const Dynamic& slot : *list)
      if (!slot.isNumber() || !std::isfinite(slot.getFloat())) return "a slot of " + status + " is no number";
  }
  return std::nullopt;
}

}  // namespace

// Strength's "0,5" gives 0 at level 0 and 5 at level 1, and None leaves the list at that length.
// Physical has no maximum, and its growth rate of 0 repeats 100 for higher levels.
MapRef Design_690_690_CharacterStatus::defaultStatuses() {
  return runtime::makeMap({
      {"Strength", "0/99/Level/None/0/0,5"},
      {"Vitality", "0/99/Level/None/0/0,5"},
      {"Intelligence", "0/99/Level/None/0/0,5"},
      {"Spirit", "0/99/Level/None/0/0,5"},
      {"Luck", "0/99/Level/None/0/0,5"},
      {"Health", "10/999/Level/Arithmetic/16/0,10,21,34"},
      {"Energy", "0/999/Level/Geometric/1.2/0,10"},
      {"Physical", "-200/-/Level/Arithmetic/0/100,100"},
      {"Fire", "-/-/Level/Arithmetic/0/100,100"},
  });
}

// ---- set-up ----

void Design_690_690_CharacterStatus::init() {
  Actor& a = self();
  _BehaviorSplitValues = newMap();
  _BehaviorSplitValues->set(textOf(_DebugPosition), split(textOf(_DebugPosition), ","));
  _DummyList = newList();
  _CharacterStatusPermanentModifiers = newMap();
  _CharacterStatusTemporaryModifiers = newMap();
  _CharacterStatusTimers = newMap();
  _CharacterStatusValues = newMap();
  _CharacterStatusProgression = newMap();
  _EquipModifierMap = newMap();
  if (!_CharacterStatus) _CharacterStatus = newMap();
  // This has to come before the loop that replaces the definition texts with records, because the
  // experience type is cut out of the text here. Without Experience the types stay at level 0, so
  // base values come from the first list entry.
  if (!a.hasBehavior(EXPERIENCE)) {
    _CurrentLevelMap = newMap();
    for (const std::string& s : _CharacterStatus->keys())
      _CurrentLevelMap->set(pieceText(split(textOf(_CharacterStatus->get(s)), "/"), 2), 0.0);
  }
  _OldLevelMap = newMap();
  // An empty name switches keeping off, both here and in _event_Drawing.
  if (!isEmptyText(_GlobalValue)) {
    MapRef kept = storedMap(textOf(_GlobalValue));
    if (!kept->empty()) takeKeptModifiers(kept);
  }
  // The text is replaced in place, so recordOf and the methods built on it can rely on records
  // once this loop is done.
  for (const std::string& s : _CharacterStatus->keys())
    _CharacterStatus->set(s, statusRecord(textOf(_CharacterStatus->get(s))));
  // Initialising sets all modifiers to 0, which would wipe the maps takeKeptModifiers has just put
  // in place, so a loaded state is only completed.
  if (!_Loaded) _customEvent_InitializeAttributes();
  else fillMissingModifiers();
  addListener(a.whenDrawing, handler("_event_Drawing"));
}

// The kept maps come from saved games: all three are taken when each holds numbers
// where numbers belong; otherwise they are logged and the modifiers start afresh.
void Design_690_690_CharacterStatus::takeKeptModifiers(const MapRef& kept) {
  // The flag tells badModifierMap whether entries are slot lists. Permanent holds a single number
  // per status, the other two a list each.
  const std::pair<const char*, bool> parts[] = {{"Permanent", false}, {"Temporary", true}, {"Timers", true}};
  for (const auto& [key, slots] : parts)
    if (badModifierMap(kept->get(key), slots)) {
      savedDataWarning("the kept " + std::string(key) + " modifiers of " + textOf(_GlobalValue), kept->get(key),
                       "the modifiers start afresh");
      return;
    }
  _CharacterStatusPermanentModifiers = mapOf(kept->get("Permanent"));
  _CharacterStatusTemporaryModifiers = mapOf(kept->get("Temporary"));
  _CharacterStatusTimers = mapOf(kept->get("Timers"));
  _Loaded = true;
}

// Statuses added to the definitions after the modifiers were kept get empty ones.
void Design_690_690_CharacterStatus::fillMissingModifiers() {
  // Entries that exist are left alone, so a kept list retains its own length even where that
  // differs from slotCount().
  for (const std::string& s : _CharacterStatus->keys()) {
    if (!hasKey(_CharacterStatusPermanentModifiers, s)) _CharacterStatusPermanentModifiers->set(s, 0.0);
    if (!listOf(entryOf(_CharacterStatusTemporaryModifiers, s)))
      _CharacterStatusTemporaryModifiers->set(s, zeros(slotCount()));
    if (!listOf(entryOf(_CharacterStatusTimers, s))) _CharacterStatusTimers->set(s, zeros(slotCount()));
  }
}

// Returns the reason for refusing a restored field, or nothing to accept it. The names must match
// the attribute names exactly, since a field not named here is accepted unchecked.
std::optional<std::string> Design_690_690_CharacterStatus::refuseRestored(const std::string& field,
                                                                          const Dynamic& value) const {
  if (field == "_CharacterStatusPermanentModifiers") return badModifierMap(value, false);
  if (field == "_CharacterStatusTemporaryModifiers" || field == "_CharacterStatusTimers")
    return badModifierMap(value, true);
  return std::nullopt;
}

std::size_t Design_690_690_CharacterStatus::slotCount() const {
  const double n = std::trunc(_NumberofModifierIndexes);
  // Written as a negated comparison so that NaN also gives 0 slots and never reaches the cast. A
  // setting of 3.9 gives 3 slots and -1 gives none.
  if (!(n > 0)) return 0;
  return static_cast<std::size_t>(std::min(n, static_cast<double>(MAX_DATA_INDEX)));
}

// Gives null for an unknown status or one whose entry is not a record, so loops over the statuses
// test the result before using it.
MapRef Design_690_690_CharacterStatus::recordOf(const std::string& status) const {
  return mapOf(entryOf(_CharacterStatus, status));
}

std::string Design_690_690_CharacterStatus::expTypeOf(const std::string& status) const {
  return textOf(entryOf(recordOf(status), "ExpType"));
}

// ---- the modifier stores ----

void Design_690_690_CharacterStatus::keepContainers() {
  // Handlers that change the modifiers or walk the statuses call this before touching the maps.
  // Helpers such as setSlot, tick and checkLevels do not, and rely on their caller having done so.
  keep(_CharacterStatus);
  keep(_CharacterStatusPermanentModifiers);
  keep(_CharacterStatusTemporaryModifiers);
  keep(_CharacterStatusTimers);
  keep(_CharacterStatusValues);
  keep(_EquipModifierMap);
  keep(_OldLevelMap);
  keep(_CurrentLevelMap);
}

// Sets permanent, temporary and equipment modifiers to 0 without recomputing, so the values change
// at the next _customEvent_StatusLogic.
void Design_690_690_CharacterStatus::_customEvent_InitializeAttributes() {
  keepContainers();
  if (!_CharacterStatus) return;
  for (const std::string& s : _CharacterStatus->keys()) {
    _CharacterStatusPermanentModifiers->set(s, 0.0);
    _CharacterStatusTemporaryModifiers->set(s, zeros(slotCount()));
    _CharacterStatusTimers->set(s, zeros(slotCount()));
    _EquipModifierMap->set(s, 0.0);
  }
}

// Equipment modifiers are reset along with the timed slots, while permanent ones stay. Nothing is
// recomputed here; the caller has to follow with _customEvent_StatusLogic or wait for the next
// event that triggers it.
void Design_690_690_CharacterStatus::_customEvent_ClearTemporaryModifiers() {
  keepContainers();
  _CharacterStatusTemporaryModifiers->clear();
  _CharacterStatusTimers->clear();
  for (const std::string& s : _CharacterStatus->keys()) {
    _CharacterStatusTemporaryModifiers->set(s, zeros(slotCount()));
    _CharacterStatusTimers->set(s, zeros(slotCount()));
    _EquipModifierMap->set(s, 0.0);
  }
}

// Every change stores new copies of the slot lists.
void Design_690_690_CharacterStatus::setSlot(const std::string& status, double index, double amount, double timer) {
  if (!hasKey(_CharacterStatus, status)) return;
  ArrayRef amounts = copyList(listOf(entryOf(_CharacterStatusTemporaryModifiers, status)));
  ArrayRef timers = copyList(listOf(entryOf(_CharacterStatusTimers, status)));
  const std::string what = "the modifier slot of " + status;
  // Both copies must accept the index before either is stored. Otherwise an amount could end up
  // without its timer, and tick pairs the two lists by index.
  if (!setListElement(amounts, index, amount, what) || !setListElement(timers, index, timer, what)) return;
  _CharacterStatusTemporaryModifiers->set(status, amounts);
  _CharacterStatusTimers->set(status, timers);
}

void Design_690_690_CharacterStatus::_customBlock_AddTemporaryCharacterStatusModifier(const Text& status, double index,
                                                                                      double time, double value) {
  keepContainers();
  const std::string s = textOf(status);
  // A negative index means equipment, which adds up and has no timer: 5 and then 3 give 8. An
  // index from 0 up replaces what the slot held, both amount and remaining seconds.
  if (index < 0) _EquipModifierMap->set(s, asNumber(entryOf(_EquipModifierMap, s)) + value);
  else setSlot(s, index, value, time);
  _customEvent_StatusLogic();
}

void Design_690_690_CharacterStatus::_customBlock_RemoveTemporaryCharacterStatusModifier(const Text& status,
                                                                                         double index) {
  keepContainers();
  const std::string s = textOf(status);
  // Equipment is one sum per status, so a negative index drops the whole of it, not the share of a
  // single item.
  if (index < 0) _EquipModifierMap->set(s, 0.0);
  else setSlot(s, index, 0, 0);
  _customEvent_StatusLogic();
}

void Design_690_690_CharacterStatus::_customBlock_AddPermanentCharacterStatusModifier(const Text& status,
                                                                                      double value) {
  keepContainers();
  const std::string s = textOf(status);
  if (hasKey(_CharacterStatus, s))
    _CharacterStatusPermanentModifiers->set(s, asNumber(entryOf(_CharacterStatusPermanentModifiers, s)) + value);
  _customEvent_StatusLogic();
}

double Design_690_690_CharacterStatus::_customBlock_GetCharacterStatus(const Text& status) {
  // Reads the result of the last recomputation. There are no entries before the first tick has
  // run.
  return asNumber(entryOf(_CharacterStatusValues, textOf(status)));
}

double Design_690_690_CharacterStatus::_customBlock_GetCharacterStatusCap(const Text& status) {
  // -1 marks an unknown status. CombatStatistics reaches this block through its "[Cap]" source.
  if (!hasKey(_CharacterStatus, textOf(status))) return -1;
  return asNumber(entryOf(recordOf(textOf(status)), "Max"));
}

// ---- levels and value lists ----

void Design_690_690_CharacterStatus::_customEvent_Get() {
  Actor& a = self();
  if (!a.hasBehavior(EXPERIENCE)) return;
  // If the attribute holds no map, the levels known so far stay in use.
  if (MapRef levels = mapOf(attributeOf(a, EXPERIENCE, "_CurrentLevelMap"))) _CurrentLevelMap = levels;
}

void Design_690_690_CharacterStatus::_customEvent_SetProgression() {
  keepContainers();
  Actor& a = self();
  const bool experience = a.hasBehavior(EXPERIENCE);
  MapRef types = experience ? mapOf(attributeOf(a, EXPERIENCE, "_ExperienceTypesMap")) : nullptr;
  for (const std::string& s : _CharacterStatus->keys()) {
    MapRef record = recordOf(s);
    if (!record) continue;
    ArrayRef values = copyList(listOf(record->get("ValueProgression")));
    // The maximum level is the third "/" field of the experience type's text. Without Experience
    // it is 0, which adds nothing to a list that already has an entry.
    const double maxLevel = experience ? pieceNumber(split(textOf(entryOf(types, expTypeOf(s))), "/"), 2) : 0;
    _BehaviorSplitValues->set("MaxLevel", maxLevel);
    const std::string growth = textOf(record->get("AutoGrowth"));
    const double rate = asNumber(record->get("GrowthRate"));
    if (growth == "Arithmetic" || growth == "Geometric") {
      // A list never grows past the most elements a level taken from data may name.
      const double room = static_cast<double>(MAX_DATA_INDEX) - static_cast<double>(values->size());
      // Index maxLevel must exist, so the list needs maxLevel + 1 entries. For 0,10,21,34 and a
      // maximum level of 5, n = 5 - (4 - 1) = 2, and Arithmetic growth by 16 appends 50 and 66.
      // Geometric growth of 0,10 by 1.2 appends 12, then 14.4. A list that is long enough gives n
      // of 0 or less, so running this again adds nothing.
      const double n = std::min(std::trunc(maxLevel - (static_cast<double>(values->size()) - 1)), room);
      for (double i = 0; i < n; ++i) {
        const double last = asNumber(values->empty() ? Dynamic() : values->back());
        values->push_back(growth == "Arithmetic" ? last + rate : last * rate);
      }
    }
    record->set("ValueProgression", copyList(values));
    if (_Debug) packTrace(s + ":" + textOf(Dynamic(values)), *this, "_customEvent_SetProgression");
  }
}

// ---- the values ----

void Design_690_690_CharacterStatus::_customEvent_StatusLogic() {
  keepContainers();
  // Before the first tick the value lists are not yet extended, so a modifier change is stored but
  // not evaluated. The first tick then computes with it included.
  if (!_ProgressionSet) return;
  const std::size_t n = slotCount();
  for (const std::string& s : _CharacterStatus->keys()) {
    MapRef record = recordOf(s);
    if (!record) continue;
    ArrayRef slots = listOf(entryOf(_CharacterStatusTemporaryModifiers, s));
    // The member serves as a running sum and must restart for each status, or one status's slots
    // would count towards the next.
    _TotalModifier = 0;
    for (std::size_t i = 0; i < n; ++i) _TotalModifier += asNumber(elementAt(slots, i));
    const double level = whole(asNumber(entryOf(_CurrentLevelMap, expTypeOf(s))));
    const double base = asNumber(elementAtNumber(listOf(record->get("ValueProgression")), level));
    const double equip = asNumber(entryOf(_EquipModifierMap, s));
    const double permanent = asNumber(entryOf(_CharacterStatusPermanentModifiers, s));
    // For Health at level 1 the base is 10; equipment of -30 and a slot of 5 give -15, which the
    // minimum then raises to 10.
    double value = ((equip + permanent) + _TotalModifier) + base;
    const Dynamic max = record->get("Max"), min = record->get("Min");
    // The maximum is applied first and the minimum last, so the minimum wins if a definition sets
    // it above the maximum.
    if (textOf(max) != "-" && value > asNumber(max)) value = asNumber(max);
    if (textOf(min) != "-" && asNumber(min) > value) value = asNumber(min);
    _CharacterStatusValues->set(s, value);
  }
  // Sent after the loop, so that a handler reading _CharacterStatusValues finds this pass finished
  // for all statuses and not half of them.
  shoutEvent(self(), "StatisticsLogic");
}

// ---- each drawn frame ----

void Design_690_690_CharacterStatus::_event_Drawing(Ref<zorbyne::graphics::G> g, double, double) {
  keepContainers();
  // While the behavior is disabled the timers stand still and the kept maps are not written.
  if (!behaviorEnabled()) return;
  if (!_Check) tick();
  // The flag gathers all slots that ran out in one tick into a single recomputation.
  if (_TimerUp) {
    _TimerUp = false;
    _customEvent_StatusLogic();
  }
  checkLevels();
  // Comes after the tick and the level check, so the stored timers are the ones this frame ended
  // with.
  if (!isEmptyText(_GlobalValue)) {
    MapRef kept = storedMap(textOf(_GlobalValue));
    kept->set("Permanent", _CharacterStatusPermanentModifiers);
    kept->set("Temporary", _CharacterStatusTemporaryModifiers);
    kept->set("Timers", _CharacterStatusTimers);
  }
  if (_Debug) drawDebugList(*g);
}

// One tick: the first also builds the value lists; each counts the running slots down
// by 0.1 s and clears those found at or below 0.
void Design_690_690_CharacterStatus::tick() {
  // Closes the gate in _event_Drawing until the delayed call at the end opens it again. Ticks
  // happen on drawn frames, so with 60 ms a frame one falls on about every second frame and a
  // timer loses 0.1 in roughly 120 ms.
  _Check = true;
  _customEvent_Get();
  if (!_ProgressionSet) {
    // Must be set before the recomputation below, which returns at once while the flag is false.
    // The levels are fetched and the lists extended first because both feed that computation.
    _ProgressionSet = true;
    _customEvent_SetProgression();
    _customEvent_StatusLogic();
  }
  const std::size_t n = slotCount();
  for (const std::string& s : _CharacterStatus->keys()) {
    for (std::size_t i = 0; i < n; ++i) {
      ArrayRef amounts = listOf(entryOf(_CharacterStatusTemporaryModifiers, s));
      const Dynamic amount = elementAt(amounts, i);
      // An amount of 0 marks a free slot, whose timer is not counted. A null amount, where the
      // list has no such element, is not taken as free and goes on to the timer test.
      if (!amount.isNull() && asNumber(amount) == 0) continue;
      const double t = asNumber(elementAt(listOf(entryOf(_CharacterStatusTimers, s)), i));
      // The test uses the time before subtracting, so a slot set to 0.1 s drops to 0 on one tick
      // and is cleared on the following one. A slot given a time of 0 still counts until the next
      // tick.
      if (t > 0) {
        // The list is fetched again for each slot because the map holds a new copy after each
        // change. A copy of a list fetched before the loop would undo the countdown of the earlier
        // slots.
        ArrayRef timers = copyList(listOf(entryOf(_CharacterStatusTimers, s)));
        setListElement(timers, static_cast<double>(i), t - TICK_SECONDS, "a status timer");
        _CharacterStatusTimers->set(s, timers);
      } else {
        setSlot(s, static_cast<double>(i), 0, 0);
        _TimerUp = true;
      }
    }
  }
  after(TICK_MS, [this] { _Check = false; });
}

void Design_690_690_CharacterStatus::checkLevels() {
  for (const std::string& s : _CharacterStatus->keys()) {
    const std::string type = expTypeOf(s);
    const double current = asNumber(entryOf(_CurrentLevelMap, type));
    // A type not seen before counts as changed, so the first frame recomputes too. The new level
    // is recorded right below, so statuses that share a type cause one recomputation between them,
    // which covers all statuses anyway.
    if (!hasKey(_OldLevelMap, type) || asNumber(_OldLevelMap->get(type)) != current) _customEvent_StatusLogic();
    _OldLevelMap->set(type, current);
  }
}

void Design_690_690_CharacterStatus::drawDebugList(zorbyne::graphics::G& g) {
  g.translateToScreen();
  Script::setDrawingLayerToSceneLayer();
  g.setFont(_DebugFont);
  g.alpha = 1;
  ArrayRef at = splitCached(_BehaviorSplitValues, textOf(_DebugPosition), ",");
  const double x = pieceNumber(at, 0), y = pieceNumber(at, 1);
  const double line = lineHeightOf(g.font);
  double k = 0;
  for (const std::string& s : _CharacterStatus->keys()) {
    MapRef record = recordOf(s);
    // Rounds to two decimals for display: 14.404 becomes 1440.4, then 1440, then 14.4. The stored
    // value keeps its full precision.
    const double v = roundedNumber(asNumber(entryOf(_CharacterStatusValues, s)) * 100) / 100;
    g.drawString(s + ":" + runtime::formatNumber(v) + "/" + textOf(entryOf(record, "Min")) + "/" +
                     textOf(entryOf(record, "Max")),
                 x, y + k * line);
    ++k;
  }
}

}  // namespace scripts
