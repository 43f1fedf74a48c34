// "Use Skill": learning and forgetting, the selection and the shortcuts. What a skill
// does belongs to whatever answers its event; this behaviour only shouts it.
#include "scripts/pack/progression/UseSkill.h"

#include <cmath>

#include "runtime/Convert.h"
#include "scripts/pack/HudCanvas.h"
#include "scripts/pack/TextDatabase.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

// Keeps two lists for an actor, the skills it knows and those it can select, and turns an index
// into the second list into the slot in use. init takes the kept state, reads the skill records
// and delays the first build of the selectable list; after that, updates wrap the index, look up
// the slot and check the shortcut controls. The messages that teach, forget or sort change the
// same lists, so their effect on the slot shows at the next update. With a global name set, the
// index and the known skills are stored at the end of each enabled update.
constexpr const char* PLAYER_NUMBER = "Player Number";
constexpr const char* SCREEN_MESSAGE = "Screen Message";
// The delays of the delayed start and of a shortcut's skill use, in ms.
constexpr double START_MS = 100, USE_MS = 20;

// Why a kept or restored list of known skills cannot be used: skill ids are texts.
std::optional<std::string> badSkillList(const Dynamic& value) {
  // The text returned is the reason for a refusal, and no value means the list can be used. An
  // empty list passes.
  ArrayRef list = listOf(value);
  if (!list) return "not a list";
  for (const Dynamic& skill : *list)
    if (!skill.isString()) return "a skill that is no text";
  return std::nullopt;
}

}  // namespace

// Makes a new map at each call. layOut overwrites the entries of the display map in place, so a
// map shared between callers would be changed for all of them.
MapRef Design_688_688_UseSkill::defaultDisplay() { return runtime::makeMap({{"[Selected]", "0,0,0,0|0,0,0,0,0"}}); }

// ---- set-up ----

void Design_688_688_UseSkill::init() {
  _FilteredSkillList = newList();
  _TextDatabase = newMap();
  keepContainers();
  if (!isEmptyText(_GlobalValue)) takeKeptState();
  // Until this delay ends the selectable list is empty, and _Initialized keeps updates from
  // wrapping the index against it: with no entries, a restored index of 2 would be greater than -1
  // and fall back to 0.
  after(START_MS, [this] {
    rebuildSelectable();
    _Initialized = true;
  });
  _BehaviorSplitValues = newMap();
  canvas().splitSettings();
  _BehaviorSplitValues->set(textOf(_DebugPosition), split(textOf(_DebugPosition), ","));
  _SkillDatabase = newMap();
  readSkillDatabase();
  // Comes before the HUD is created, which reads the icon positions stored here.
  layOut();
  if (_DisplaySkills) _customEvent_CreateHUD();
  addListener(self().whenUpdated, handler("_event_Updated"));
  addListener(self().whenDrawing, handler("_event_Drawing"));
}

// The kept state comes from saved games: each part is taken when it is of its kind.
void Design_688_688_UseSkill::takeKeptState() {
  MapRef kept = storedMap(textOf(_GlobalValue));
  if (kept->empty()) return;
  const std::string what = "the kept skills of " + textOf(_GlobalValue);
  const Dynamic current = kept->get("Current");
  // isNumber is asked as well, so a text such as "3" is refused even if it reads as a number. The
  // range is not checked here, since the update wraps an index that lies outside the list.
  if (auto n = finiteNumber(current); n && current.isNumber()) _CurrentItem = *n;
  else savedDataWarning(what + " (Current)", current, "the current skill kept");
  const Dynamic list = kept->get("SkillList");
  if (!badSkillList(list)) _KnownSkills = listOf(list);
  else savedDataWarning(what + " (SkillList)", list, "the known skills kept");
}

// The skill records are a saved game attribute: a list of texts. Anything else is
// logged and skipped.
void Design_688_688_UseSkill::readSkillDatabase() {
  const std::string name = textOf(_SkillDatabaseGameAttributeName);
  const Dynamic records = Script::getGameAttribute(name);
  if (records.isNull()) return;
  ArrayRef list = listOf(records);
  if (!list) {
    savedDataWarning("the skill database " + name, records, "no skill records read");
    return;
  }
  // The ids are collected in the order of the records, and that order is the one
  // _customEvent_SortSkills sorts by.
  _SkillIDList = newList();
  for (const Dynamic& record : *list) {
    if (!record.isString() && !record.isNumber()) {
      savedDataWarning("a record of the skill database " + name, record, "skipped");
      continue;
    }
    const std::string t = textOf(record);
    ArrayRef fields = split(t, "|");
    _BehaviorSplitValues->set(t, fields);
    // A record "ID=>fire|Name=>Fire Ball" splits into two fields; the first gives the id "fire",
    // and the loop below makes the map ID: fire, Name: Fire Ball.
    const std::string id = removeAll(pieceText(fields, 0), "ID=>");
    _SkillIDList->push_back(id);
    _DummyMap = newMap();
    for (const Dynamic& field : *fields) {
      _SortList = split(textOf(field), "=>");
      _DummyMap->set(pieceText(_SortList, 0), piece(_SortList, 1));
    }
    // The database gets a copy, so that it shares no map with the scratch field _DummyMap.
    _SkillDatabase->set(id, std::make_shared<runtime::Map>(*_DummyMap));
  }
}

// Returns the reason to refuse a restored value, or no value to accept it. Only the known skills
// and the index are checked; other fields are accepted as they come.
std::optional<std::string> Design_688_688_UseSkill::refuseRestored(const std::string& field,
                                                                   const Dynamic& value) const {
  if (field == "_KnownSkills") return badSkillList(value);
  if (field == "_CurrentItem" && !finiteNumber(value)) return "not a finite number";
  return std::nullopt;
}

// Callers put the text in _TexttoDraw before this call and read the result from the same field
// afterwards.
void Design_688_688_UseSkill::_customEvent_TextFromFile() { textFromFile(*this); }

// Keeps the order of _KnownSkills. A skill that is no key of _UsableSkillsMap stays known but can
// be neither selected nor used by a shortcut.
void Design_688_688_UseSkill::rebuildSelectable() {
  _FilteredSkillList = newList();
  for (const Dynamic& skill : *_KnownSkills)
    if (hasKey(_UsableSkillsMap, textOf(skill))) _FilteredSkillList->push_back(skill);
}

// The two keys written here are the ones takeKeptState reads, so they must change together.
// Without a global name nothing is kept.
void Design_688_688_UseSkill::storeState() {
  if (isEmptyText(_GlobalValue)) return;
  MapRef kept = storedMap(textOf(_GlobalValue));
  kept->set("Current", _CurrentItem);
  kept->set("SkillList", _KnownSkills);
}

// The name of a skill: its record's "Name", or its id when it has no record.
std::string Design_688_688_UseSkill::skillName(const std::string& skill) {
  _TexttoDraw = skill;
  if (MapRef record = mapOf(entryOf(_SkillDatabase, skill))) {
    _TexttoDraw = textOf(record->get("Name"));
    if (contains(textOf(_TexttoDraw), "FromFile:")) _customEvent_TextFromFile();
  }
  return textOf(_TexttoDraw);
}

// ---- each step ----

void Design_688_688_UseSkill::keepContainers() {
  keep(_KnownSkills);
  keep(_FilteredSkillList);
  keep(_UsableSkillsMap);
  keep(_SkillInputs);
}

// The order matters: the cycle controls move the index, the wrap brings it back into range, the
// slot is read from it, and a shortcut may then replace both. Storing comes last, so that the kept
// index is the one this step ended with.
void Design_688_688_UseSkill::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  keepContainers();
  Actor& a = self();
  if (a.hasBehavior(PLAYER_NUMBER)) _UsedPlayerPrefix = textOf(attributeOf(a, PLAYER_NUMBER, "_UsedPlayerPrefix"));
  if (_UseControls) {
    if (Script::isKeyPressed(textOf(_MoveForwardKey))) _customEvent_SkillForward();
    if (Script::isKeyPressed(textOf(_MoveBackwardKey))) _customEvent_SkillBackward();
  }
  if (_Initialized) {
    const double n = static_cast<double>(_FilteredSkillList->size());
    // With three skills, a step forward from 2 gives 3, which is greater than 2 and becomes 0; a
    // step back from 0 gives -1, which becomes 2.
    if (_CurrentItem > n - 1) _CurrentItem = 0;
    if (_CurrentItem < 0) _CurrentItem = n - 1;
    _SkillSlot = textOf(elementAtNumber(_FilteredSkillList, _CurrentItem));
    _SkillEnergyType = textOf(entryOf(_UsableSkillsMap, textOf(_SkillSlot)));
    // "null" stands for an empty slot; skillOfEntry turns it back into the empty text for the HUD.
    // The energy type is looked up before this, with the slot's own text.
    if (textOf(_SkillSlot).empty()) _SkillSlot = "null";
    takeShortcut();
  }
  storeState();
}

// At most one shortcut a step, and none while a skill use is pending.
void Design_688_688_UseSkill::takeShortcut() {
  for (const std::string& key : _SkillInputs->keys()) {
    if (_SkillShortcutUsed) continue;
    // The controls in _SkillInputs are stored without the player's prefix: with the prefix "P2"
    // the entry "Fire" is read from the control "P2Fire".
    _UsedControl = textOf(_UsedPlayerPrefix) + key;
    const Dynamic skill = _SkillInputs->get(key);
    if (!Script::isKeyPressed(textOf(_UsedControl)) || !listContains(_FilteredSkillList, skill)) continue;
    _SkillShortcutUsed = true;
    _SkillSlot = textOf(skill);
    // The index follows the shortcut, since the next update reads the slot from the index again
    // and would otherwise return to the skill selected before. In the list A, B, C a shortcut for
    // C sets it to 2.
    for (std::size_t i = 0; i < _FilteredSkillList->size(); ++i)
      if (runtime::equals((*_FilteredSkillList)[i], Dynamic(textOf(_SkillSlot)))) {
        _CurrentItem = static_cast<double>(i);
        break;
      }
    shoutEvent(self(), "Get");
    // "Get" is shouted at once and the skill's own event after the delay. The flag is cleared only
    // here, so shortcuts are ignored in between.
    after(USE_MS, [this] {
      _SkillShortcutUsed = false;
      shoutEvent(self(), textOf(_SkillSlot));
    });
  }
}

// ---- messages ----

void Design_688_688_UseSkill::_customBlock_TeachSkill(const Text& skill) {
  keepContainers();
  const std::string s = textOf(skill);
  // A skill already known ends the call here, with no message, no sound and no second entry.
  if (listContains(_KnownSkills, s)) return;
  _KnownSkills->push_back(s);
  if (textOf(_SkillScreenMessages) != "-") {
    // The name is worked out first and put aside, because skillName overwrites _TexttoDraw, which
    // the message needs next. "Learned [Skill]!" with the name Fire Ball becomes "Learned Fire
    // Ball!"; a message text of "-" shows nothing.
    _UsedSkillName = hasKey(_SkillDatabase, s) ? skillName(s) : s;
    _TexttoDraw = _SkillScreenMessages;
    if (contains(textOf(_TexttoDraw), "FromFile:")) _customEvent_TextFromFile();
    _TexttoDraw = replaceAll(textOf(_TexttoDraw), "[Skill]", textOf(_UsedSkillName));
    sayBlock(self(), SCREEN_MESSAGE, "ScreenMessage", runtime::makeArray({textOf(_TexttoDraw)}));
  }
  if (hasKey(_UsableSkillsMap, s)) {
    _FilteredSkillList->push_back(s);
    _customEvent_SkillForward();
  }
  if (_AutoSortSkills) _customEvent_SortSkills();
}

void Design_688_688_UseSkill::_customBlock_ForgetSkill(const Text& skill) {
  keepContainers();
  const Dynamic s = textOf(skill);
  // The first match is removed from each list, and the loop must stop there because erase
  // invalidates its iterator. The index is left alone; the next update wraps it if it now lies
  // past the end.
  for (ArrayRef list : {_KnownSkills, _FilteredSkillList})
    for (auto it = list->begin(); it != list->end(); ++it)
      if (runtime::equals(*it, s)) {
        list->erase(it);
        break;
      }
}

bool Design_688_688_UseSkill::_customBlock_HasSkill(const Text& skill) {
  return listContains(_KnownSkills, textOf(skill));
}

void Design_688_688_UseSkill::_customBlock_SetSkillInput(const Text& skill, const Text& control) {
  keepContainers();
  // The control is the key, so setting a control again replaces its skill, while one skill may
  // have several controls.
  _SkillInputs->set(textOf(control), textOf(skill));
}

void Design_688_688_UseSkill::_customEvent_SkillForward() {
  // The index may leave the list's range here; the next update wraps it.
  _CurrentItem += 1;
  playCycleSound();
}

void Design_688_688_UseSkill::_customEvent_SkillBackward() {
  _CurrentItem -= 1;
  playCycleSound();
}

void Design_688_688_UseSkill::playCycleSound() {
  if (_CycleSound) playSoundOn(_CycleSound, _SoundChannel.toDynamic());
}

void Design_688_688_UseSkill::_customEvent_SortSkills() {
  if (Script::getGameAttribute(textOf(_SkillDatabaseGameAttributeName)).isNull()) return;
  keepContainers();
  _SortList = newList();
  for (std::size_t i = 0; i < sizeOf(_SkillIDList); ++i) {
    const std::string id = textOf((*_SkillIDList)[i]);
    for (const Dynamic& known : *_KnownSkills) {
      const std::string k = textOf(known);
      // What follows a "/" is left out of the comparison, so the known skill "fire/2" is placed at
      // the record "fire". Without a "/" the whole text is compared.
      if (k.substr(0, k.find('/')) == id) _SortList->push_back(known);
    }
  }
  // A copy, because _SortList is a scratch field that is used again. The selectable list is
  // rebuilt afterwards to take on the new order.
  _KnownSkills = copyList(_SortList);
  rebuildSelectable();
  storeState();
}

// The flag governs the two cycle controls only; shortcuts work without it.
void Design_688_688_UseSkill::_customEvent_GiveControl() { _UseControls = true; }
void Design_688_688_UseSkill::_customEvent_RemoveControl() { _UseControls = false; }

}  // namespace scripts
