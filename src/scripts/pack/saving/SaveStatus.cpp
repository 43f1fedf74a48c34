// "Save Status": chosen values of an actor kept in a record under its save key. The
// records live in game attributes, which go into saved games; what they read back is
// checked, since a saved game can be edited: a value only goes into an attribute that
// the behaviour declares and that holds values of its kind.
#include "scripts/pack/saving/SaveStatus.h"

#include <cmath>
#include <optional>
#include <vector>

#include "runtime/Convert.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/utils/Log.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::utils::Log;

namespace {

constexpr const char* SAVE_ACTORS = "Save Actors";
// In the behaviour place of a rule this marks an actor value: "Facing,[Value]" means the actor
// value "Facing", not an attribute of a behaviour.
constexpr const char* VALUE = "[Value]";
constexpr const char* PLAYER_CONTROL = "Player Control";
// The two conversion factors are each other's inverse only nearly.
constexpr double TO_DEGREES = DEGREES_PER_RADIAN;
constexpr double TO_RADIANS = RADIANS_PER_DEGREE;

// The finite numbers of a saved text "a,b,..." (at least `count`), or none.
std::optional<std::vector<double>> numbersIn(const Dynamic& value, std::size_t count) {
  if (!value.isString()) return std::nullopt;
  ArrayRef parts = split(value.getString(), ",");
  // Extra pieces are ignored: with a count of 2, "1,2,3" gives 1 and 2, while "1" gives none.
  if (sizeOf(parts) < count) return std::nullopt;
  std::vector<double> out;
  for (std::size_t i = 0; i < count; ++i) {
    std::optional<double> n = numberInText(pieceText(parts, i));
    // One bad piece rejects the whole text, so a caller does not set x from a saved position whose
    // y is unusable.
    if (!n || std::fabs(*n) > FARTHEST_SAVED) return std::nullopt;
    out.push_back(*n);
  }
  return out;
}

}  // namespace

// Maps the name a value has in the record to the rule for finding it on the actor. A rule is
// either one bracketed word, or "attribute,behaviour" with the attribute first. The names are the
// keys of saved records, so a renamed entry no longer finds what was saved under its old name.
runtime::MapRef Design_665_665_SaveStatus::defaultValues() {
  return runtime::makeMap({
      {"Layer", "[Layer]"},
      {"Speed", "[Speed]"},
      {"Facing", "Facing,[Value]"},
      {"SkillIndex", "_CurrentItem,Use Skill"},
      {"SetSkill", "_SkillSlot,Use Skill"},
      {"SkillList", "_KnownSkills,Use Skill"},
      {"Experience", "_CurrentEXPMap,Experience"},
      {"EXPPool", "_EXPPoolMap,Experience"},
      {"NextLevel", "_NextLevelEXPMap,Experience"},
      {"Level", "_CurrentLevelMap,Experience"},
      {"Equipment", "_Equipment,Equipment"},
      {"EquippedIDs", "_EquippedIDs,Equipment"},
      {"Difficulty", "_Difficulty,Difficulty Mode"},
      {"Charging", "_IsCharging,Charge"},
      {"ChargeLevels", "_ChargeLevels,Charge"},
      {"CurrentChargeType", "_CurrentChargeType,Charge"},
      {"CurrentChargeLevel", "_CurrentChargeLevel,Charge"},
      {"ChargeProgress", "_ChargeTicks,Charge"},
      {"CharacterStatusTimers", "_CharacterStatusTimers,Character Status"},
      {"CharacterStatusTemporaryBonus", "_CharacterStatusTemporaryModifiers,Character Status"},
      {"CharacterStatusPermanentBonus", "_CharacterStatusPermanentModifiers,Character Status"},
      {"CombatStatistics", "_CombatStatistics,Combat Statistics"},
      {"DamageTypeTimers", "_TemporaryDamageModifierTimers,Damage Type Modifier"},
      {"ExtraLives", "_ExtraLives,Die When 0 Health"},
      {"MaxLives", "_MaximumExtraLives,Die When 0 Health"},
      {"DamageTypeModifiers", "_TemporaryDamageModifiers,Damage Type Modifier"},
      {"DamageTypePermanentBonus", "_PermanentDamageTypeModifiers,Damage Type Modifier"},
      {"StatusTimers", "_TemporaryStatusModifierTimers,Status Condition Manager"},
      {"StatusModifiers", "_TemporaryStatusModifiers,Status Condition Manager"},
      {"StatusPermanentBonus", "_PermanentStatusModifiers,Status Condition Manager"},
      {"InflictedStatus", "_InflictedStatus,Status Condition Manager"},
      {"ColorMode", "_CurrentColorMode,Color Swap"},
      {"Aura", "_Activate,Actor Aura"},
      {"ActiveAuras", "_AurasOn,Actor Aura"},
      {"AuraValues", "_AuraValues,Actor Aura"},
      {"AfterImage", "_Activate,After Image"},
      {"ActiveAfterImage", "_AfterImagesOn,After Image"},
      {"AfterImageLimit", "_AfterImageLimit,After Image"},
      {"Particles", "_Activate,Particles"},
      {"ActiveParticles", "_ParticlesOn,Particles"},
      {"Health", "_CurrentHealth,Health"},
      {"DisplayHealth", "_DisplayCurrentHealth,Health"},
      {"MaxHealth", "_MaxHealth,Health"},
      {"Energy", "_CurrentEnergyMap,Energy"},
      {"DisplayEnergy", "_DisplayCurrentEnergyMap,Energy"},
      {"MaxEnergy", "_MaxEnergyMap,Energy"},
      {"EnergyRechargeCooldown", "_RechargeCoolDownMap,Energy Recharge"},
      {"EnergyRechargeTicks", "_RechargeTicks,Energy Recharge"},
      {"PlayerNumber", "_PlayerNumber,Player Number"},
      {"ExtraLivesDisplay", "_ExtraLivesDisplay,Die When 0 Health"},
  });
}

// ---- set-up ----

void Design_665_665_SaveStatus::init() {
  // The rules are split once here; ruleOf falls back to splitting the text for a name added to
  // _ValuestoSave later.
  _BehaviorSplitValues = newMap();
  if (_ValuestoSave)
    for (const std::string& name : _ValuestoSave->keys())
      _BehaviorSplitValues->set(name, split(textOf(_ValuestoSave->get(name)), ","));
  _DummyMap = newMap();
  // Called for its effect alone: the store exists from here on, even before a first save.
  storeForWriting();
  // Replaced before the listeners are added, since loading, saving and clearing all look the
  // record up by _SaveKey. The scene name keeps apart actors of different scenes whose own text is
  // the same.
  if (_SaveKey == "[Scene]") _SaveKey = Script::getCurrentSceneName() + self().toString();
  addListener(self().whenUpdated, handler("_event_Updated"));
  // Despite its name, this handler runs when the actor is killed.
  addListener(self().whenKilled, handler("_event_ActorCreated"));
  addListener(self().whenPositionStateChanged, handler("_event_EntersScreen"));
}

MapRef Design_665_665_SaveStatus::storeForWriting() { return storedMap(textOf(_SaveStatusGlobalValueName)); }

// A missing store or key is the normal case before a first save and gives null without a log. An
// entry that is there but is no map is logged and also gives null, so callers need only test for
// null.
MapRef Design_665_665_SaveStatus::recordOf(const std::string& key) {
  MapRef store = storedMapIfAny(textOf(_SaveStatusGlobalValueName));
  if (!store || !store->exists(key)) return nullptr;
  const Dynamic record = store->get(key);
  MapRef r = mapOf(record);
  if (!r) savedDataWarning("the saved status " + key, record, "skipped");
  return r;
}

// A name in the cache keeps the pieces it had at init, even if its text in _ValuestoSave changes
// afterwards.
ArrayRef Design_665_665_SaveStatus::ruleOf(const std::string& name) {
  ArrayRef rule = listOf(entryOf(_BehaviorSplitValues, name));
  return rule ? rule : split(textOf(entryOf(_ValuestoSave, name)), ",");
}

// ---- collect and commit ----

void Design_665_665_SaveStatus::_customEvent_StoreData() {
  Actor& a = self();
  if (!_DummyMap) _DummyMap = newMap();
  // Emptied before the early return, so that with no values to save the next commit writes an
  // empty record and not the values of an earlier collect.
  _DummyMap->clear();
  if (!_ValuestoSave) return;
  using runtime::formatNumber;
  for (const std::string& name : _ValuestoSave->keys()) {
    const std::string rule = textOf(_ValuestoSave->get(name));
    if (rule == "[Position]") {
      // Kept as one text, x before y; restore splits it at the comma and reads the numbers by
      // their place.
      _DummyMap->set(name, formatNumber(a.getX()) + "," + formatNumber(a.getY()));
    } else if (rule == "[Rotation]") {
      // Saved in degrees and turned back by restore: a quarter turn, about 1.571 radians, is saved
      // as about 90.
      _DummyMap->set(name, formatNumber(a.getAngle() * TO_DEGREES));
    } else if (rule == "[Layer]") {
      _DummyMap->set(name, Dynamic(a.getLayerID()));
    } else if (rule == "[Speed]") {
      // The order is x speed, y speed, then spin in degrees; restore relies on it.
      _DummyMap->set(name, formatNumber(a.getXVelocity()) + "," + formatNumber(a.getYVelocity()) + "," +
                               formatNumber(a.getAngularVelocity() * TO_DEGREES));
    } else {
      ArrayRef p = ruleOf(name);
      const std::string attribute = pieceText(p, 0), behavior = pieceText(p, 1);
      // A value the actor cannot supply is left out of the record, and a later load then leaves
      // that part alone. For "Facing,[Value]" no behaviour has the name "[Value]", so the second
      // test decides: the value is taken if the actor value "Facing" is set.
      if (!a.hasBehavior(behavior) && !(behavior == VALUE && !a.getActorValue(attribute).isNull())) continue;
      _DummyMap->set(name, behavior == VALUE ? a.getActorValue(attribute) : a.getValue(behavior, attribute));
    }
  }
}

void Design_665_665_SaveStatus::_customEvent_SaveStoredData() {
  // The store gets a copy of the map, because the next _customEvent_StoreData clears _DummyMap and
  // would empty the saved record with it. The new record replaces the old one whole; values are
  // not merged.
  storeForWriting()->set(textOf(_SaveKey), std::make_shared<runtime::Map>(_DummyMap ? *_DummyMap : runtime::Map()));
}

// In scene-save mode the actor and its rules go to "Save Actors" and no record is written here.
// Otherwise the values must be collected before they are committed, as the commit writes whatever
// _DummyMap holds.
void Design_665_665_SaveStatus::_customEvent_Save() {
  if (_SceneSave) {
    sendToSaveActors("SaveActor", true);
    return;
  }
  _customEvent_StoreData();
  _customEvent_SaveStoredData();
}

// ---- load ----

void Design_665_665_SaveStatus::_customEvent_Load() {
  if (MapRef record = recordOf(textOf(_SaveKey))) {
    // With both flags set, a load called before the first update replaces the delayed one, and
    // transition saves are allowed from now on.
    _Initialized = _Loaded = true;
    if (_ValuestoSave)
      for (const std::string& name : _ValuestoSave->keys())
        if (record->exists(name)) restore(name, ruleOf(name), record->get(name));
  }
  // Sent after the values are back, so that whoever answers sees the restored ones. They go out
  // even when there was no record.
  for (const char* logic : {"EquipmentLogic", "StatusLogic", "DamageTypeLogic", "StatisticsLogic"})
    shoutEvent(self(), logic);
}

// One saved value back on the actor by its rule. A value of the wrong form is logged
// and skipped; a record that lacks a value leaves that part of the actor as it is.
void Design_665_665_SaveStatus::restore(const std::string& name, const ArrayRef& rule, const Dynamic& value) {
  Actor& a = self();
  // The bracketed rules are recognised by their whole text; the split pieces in `rule` matter only
  // for the last branch.
  const std::string whole = textOf(entryOf(_ValuestoSave, name));
  const std::string what = "the saved " + name + " of " + textOf(_SaveKey);
  if (whole == "[Position]") {
    if (auto xy = numbersIn(value, 2)) {
      a.setX((*xy)[0]);
      a.setY((*xy)[1]);
      // Player Control keeps an x of its own, which has to follow the jump to the restored place.
      if (a.hasBehavior(PLAYER_CONTROL)) a.setValue(PLAYER_CONTROL, "_OldXPosition", a.getX());
    } else {
      savedDataWarning(what, value, "skipped");
    }
  } else if (whole == "[Rotation]") {
    std::optional<double> angle = finiteNumber(value);
    if (angle && std::fabs(*angle) <= FARTHEST_SAVED) a.setAngle(*angle * TO_RADIANS);
    else savedDataWarning(what, value, "skipped");
  } else if (whole == "[Layer]") {
    // The range keeps the id well within 32 bits before it is used for the lookup.
    std::optional<std::int32_t> id = wholeNumberIn(value, -1e9, 1e9);
    // The cast gives null both for an id without a layer and for one that belongs to something
    // other than a Layer, so one test covers both.
    auto* layer = id ? dynamic_cast<zorbyne::models::scene::Layer*>(gameEngine().getLayerById(*id, false)) : nullptr;
    if (layer) a.moveToLayer(layer);
    else savedDataWarning(what, value, "skipped");
  } else if (whole == "[Speed]") {
    if (auto speed = numbersIn(value, 3)) {
      a.setXVelocity((*speed)[0]);
      a.setYVelocity((*speed)[1]);
      a.setAngularVelocity((*speed)[2] * TO_RADIANS);
    } else {
      savedDataWarning(what, value, "skipped");
    }
  } else {
    // A value whose behaviour the actor does not have is passed over without a log.
    const std::string attribute = pieceText(rule, 0), behavior = pieceText(rule, 1);
    if (behavior == VALUE) a.setActorValue(attribute, value);
    else if (a.hasBehavior(behavior)) restoreAttribute(a, behavior, attribute, value, what);
  }
}

// ---- the delayed load and the transition save ----

void Design_665_665_SaveStatus::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  if (!_Initialized) {
    // Set before the delay starts, so that the following updates do not start a second one.
    _Initialized = true;
    after(10, [this] {
      // The actor may have died during the delay.
      if (!self().isAlive()) return;
      // Checked here because _customEvent_Load shouts its four events even without a record.
      if (recordOf(textOf(_SaveKey))) _customEvent_Load();
      // Also set when nothing was saved yet; otherwise an actor without a record could never make
      // its first transition save.
      _Loaded = true;
    });
  }
  // A save before the load has run would overwrite the record with values that were not restored
  // yet.
  if (!_Loaded) return;
  if (Script::isTransitioning()) {
    // A transition lasts over several updates; the flag limits it to one save and is cleared once
    // no transition runs.
    if (_TransitionSave) return;
    _TransitionSave = true;
    _customEvent_Save();
  } else {
    _TransitionSave = false;
  }
}

// ---- records by key ----

void Design_665_665_SaveStatus::_customBlock_SetSavedValue(const Text& name, const Text& key, const Text& value) {
  MapRef store = storeForWriting();
  MapRef record = recordOf(textOf(key));
  if (!record) record = newMap();  // a key without a record gets one
  // The value is kept as text, whatever kind it was in the calling script.
  record->set(textOf(name), textOf(value));
  store->set(textOf(key), record);
  // _DummyMap now mirrors this record, whichever key it has. A _customEvent_SaveStoredData without
  // a new collect would write these values under _SaveKey.
  _DummyMap = std::make_shared<runtime::Map>(*record);
}

// Reads the committed record, so freshly collected values do not show here before
// _customEvent_SaveStoredData.
Dynamic Design_665_665_SaveStatus::_customBlock_GetSavedValue(const Text& name, const Text& key) {
  return entryOf(recordOf(textOf(key)), textOf(name));
}

void Design_665_665_SaveStatus::_customEvent_ClearSelf() {
  // Removes the committed record alone; _DummyMap keeps its values, and a later save makes the
  // record again.
  if (MapRef store = storedMapIfAny(textOf(_SaveStatusGlobalValueName))) store->remove(textOf(_SaveKey));
}

// ---- scene-save mode ----

void Design_665_665_SaveStatus::sendToSaveActors(const char* block, bool withValues) {
  // The order follows the blocks' parameters: SaveActor takes the actor and then the rules,
  // EraseActor the actor alone.
  ArrayRef args = runtime::makeArray({Dynamic(static_cast<runtime::Object*>(&self()))});
  if (withValues) args->push_back(Dynamic(_ValuestoSave));
  saySceneBlock(SAVE_ACTORS, block, args);
}

// Runs on the actor's death and has its entry erased, so that a killed actor is not made again on
// the next visit.
void Design_665_665_SaveStatus::_event_ActorCreated() {
  if (!behaviorEnabled() || !_SceneSave) return;
  sendToSaveActors("EraseActor", false);
}

void Design_665_665_SaveStatus::_event_EntersScreen(bool, bool exitedScreen, bool, bool) {
  // Acts on leaving the screen, not on entering it, so the entry holds the actor's state as it
  // went out of view.
  if (!behaviorEnabled() || !_SceneSave || !exitedScreen) return;
  sendToSaveActors("SaveActor", true);
}

}  // namespace scripts
