// "Difficulty Mode": a mode's value set is a list of entries, each a "Trigger" of a
// custom event or a "Set Value" of an actor value or a behaviour's attribute. A value
// set is never undone: a later mode applies on top of it.
#include "scripts/pack/progression/DifficultyMode.h"

#include "runtime/Convert.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

constexpr const char* KILL = "[Kill]";

// The index of a "[Index]<n>]" value: the text between its first "]" and the next.
double indexIn(const std::string& value) {
  const std::size_t open = value.find(']');
  const std::size_t close = value.find(']', open + 1);
  return asNumber(Dynamic(value.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1)));
}

}  // namespace

MapRef Design_689_689_DifficultyMode::defaultSettings() {
  return runtime::makeMap({{"Easy", "Value"}, {"Normal", "Value"}, {"Hard", "Value"}});
}

// ---- set-up ----

void Design_689_689_DifficultyMode::init() {
  readMode();
  if (!_DifficultySettings) _DifficultySettings = newMap();
  const std::string mode = textOf(_Difficulty);
  if (hasKey(_DifficultySettings, mode) && textOf(_DifficultySettings->get(mode)) == KILL)
    Script::recycleActor(&self());
  _BehaviorSplitValues = newMap();
  for (const std::string& key : _DifficultySettings->keys())
    _BehaviorSplitValues->set(key, split(textOf(_DifficultySettings->get(key)), "/"));
  addListener(self().whenUpdated, handler("_event_Updated"));
}

void Design_689_689_DifficultyMode::readMode() {
  if (!isEmptyText(_DifficultyGlobalValueName))
    _Difficulty = textOf(Script::getGameAttribute(textOf(_DifficultyGlobalValueName)));
}

// ---- each step ----

void Design_689_689_DifficultyMode::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  readMode();
  if (_Difficulty != _OldMode) _customEvent_UpdateDifficulty();
  _OldMode = _Difficulty;
}

void Design_689_689_DifficultyMode::_customBlock_ChangeDifficulty(const Text& mode) {
  _Difficulty = textOf(mode);
  _customEvent_UpdateDifficulty();
}

// ---- applying a value set ----

void Design_689_689_DifficultyMode::keepContainers() {
  keep(_DifficultySettings);
  keep(_BehaviorSplitValues);
}

void Design_689_689_DifficultyMode::_customEvent_UpdateDifficulty() {
  keepContainers();
  const std::string mode = textOf(_Difficulty);
  if (!hasKey(_DifficultySettings, mode) || textOf(_DifficultySettings->get(mode)) == KILL) return;
  ArrayRef entries = listOf(entryOf(_BehaviorSplitValues, mode));
  if (!entries) entries = split(textOf(_DifficultySettings->get(mode)), "/");
  for (std::size_t i = 0; i < entries->size(); ++i) {
    ArrayRef fields = split(textOf((*entries)[i]), ",");
    _BehaviorSplitValues->set("CurrentDifficulty", fields);
    if (pieceText(fields, 0) == "Trigger") {
      if (pieceText(fields, 1) == "Actor") shoutEvent(self(), pieceText(fields, 2));
      else shoutSceneEvent(pieceText(fields, 2));
    }
    if (pieceText(fields, 0) == "Set Value") setValue(fields);
  }
}

// "Set Value,<name>,<owner>,<slot>,<value>": the value is always a text, and the
// actor value or attribute is replaced by a new copy, never changed in place.
void Design_689_689_DifficultyMode::setValue(const ArrayRef& fields) {
  Actor& a = self();
  const std::string value = pieceText(fields, 4);
  _NewValue = contains(value, "[Index]") ? textOf(elementAtNumber(_UsedValues, indexIn(value))) : value;
  const std::string name = pieceText(fields, 1), owner = pieceText(fields, 2), slot = pieceText(fields, 3);
  ArrayRef slotParts = split(slot, ":");
  const std::string kind = pieceText(slotParts, 0), at = pieceText(slotParts, 1);
  const bool actorValue = owner == "[Value]";
  if (!actorValue && !a.hasBehavior(owner)) return;
  auto read = [&] { return actorValue ? a.getActorValue(name) : attributeOf(a, owner, name); };
  auto write = [&](const Dynamic& v) {
    if (actorValue) a.setActorValue(name, v);
    else a.setValue(owner, name, v);
  };
  const std::string what = "the difficulty's value " + name;
  if (slot == "-") {
    write(textOf(_NewValue));
  } else if (kind == "List") {
    Dynamic held = read();
    if (held.isNull() && actorValue) held = newList();
    // A list is expected there; anything else is left alone.
    if (!held.isArray()) return;
    _DummyList = copyList(held.getArray());
    if (setListElement(_DummyList, asNumber(Dynamic(at)), textOf(_NewValue), what)) write(copyList(_DummyList));
  } else if (kind == "Map") {
    Dynamic held = read();
    if (held.isNull() && actorValue) held = newMap();
    if (!held.isMap()) return;
    _DummyMap = std::make_shared<runtime::Map>(*held.getMap());
    _DummyMap->set(at, textOf(_NewValue));
    write(std::make_shared<runtime::Map>(*_DummyMap));
  }
}

}  // namespace scripts
