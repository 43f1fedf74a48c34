// "Equipment": set-up from the data, the item database and the kept record, the
// messages, and EquipmentLogic, which resets the actor values, undoes what the last
// run applied and applies every equipped item's properties.
#include "scripts/pack/items/Equipment.h"

#include "runtime/Convert.h"
#include "zorbyne/utils/Log.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

constexpr const char* SELF = "Equipment";
constexpr const char* STATUS = "Character Status";

// Kept equipment, from a game attribute or restored by name: slot entries are maps
// and equipped ids texts.
bool allMaps(const MapRef& map) {
  // A null map fails the check, while an empty one passes.
  if (!map) return false;
  for (const std::string& key : map->keys())
    if (!map->get(key).isMap()) return false;
  return true;
}

bool allTexts(const MapRef& map) {
  if (!map) return false;
  // A null id is accepted, since a slot may stand without an item.
  for (const std::string& key : map->keys())
    if (!map->get(key).isString() && !map->get(key).isNull()) return false;
  return true;
}

}  // namespace

MapRef Design_691_691_Equipment::defaultEquipment() {
  return runtime::makeMap({{"Weapon", Dynamic("Sword")}, {"Armor", Dynamic("Leather")}});
}

MapRef Design_691_691_Equipment::defaultProperties() {
  // An item's properties are parted by "/" and the fields of each by ",". A signed amount is added
  // to the actor value and an unsigned one replaces it: from the defaults of 0, the sword's "+1"
  // and "+5" give a damage range of 1 to 5.
  return runtime::makeMap(
      {{"Sword", Dynamic("Value,WeaponType,Sword/Value,DamageType,Physical/Value,MinDamage,+1/Value,MaxDamage,+5")},
       {"Leather", Dynamic("Value,Armor,+1")}});
}

MapRef Design_691_691_Equipment::defaultActorValues() {
  // The values every run of EquipmentLogic starts from. Any actor value that an item raises with a
  // signed amount needs an entry here, or the amounts would add up from run to run.
  return runtime::makeMap({{"WeaponType", Dynamic("Fists")},
                           {"DamageType", Dynamic("Physical")},
                           {"MinDamage", Dynamic("0")},
                           {"MaxDamage", Dynamic("0")},
                           {"MinSpecialPower", Dynamic("0")},
                           {"MaxSpecialPower", Dynamic("0")},
                           {"Armor", Dynamic("0")},
                           {"SpecialArmor", Dynamic("0")},
                           {"CriticalBonus", Dynamic("0")},
                           {"ExperienceMultiplier", Dynamic("1")},
                           {"MoneyMultiplier", Dynamic("1")},
                           {"DropBonus", Dynamic("0")},
                           {"TriggersValues", Dynamic("[List]")}});
}

// ---- set-up ----

void Design_691_691_Equipment::init() {
  _BehaviorSplitValues = newMap();
  _BehaviorSplitValues->set(textOf(_DebugPosition), split(textOf(_DebugPosition), ","));
  if (_EquipmentActorParameters)
    for (const std::string& key : _EquipmentActorParameters->keys())
      _EquipmentActorParameters->set(key, split(textOf(_EquipmentActorParameters->get(key)), ","));
  if (!_EquipmentProperties) _EquipmentProperties = newMap();
  // Only the "/" level is split here; the single properties stay texts until applyProperty splits
  // them at the commas.
  for (const std::string& key : _EquipmentProperties->keys())
    _EquipmentProperties->set(key, split(textOf(_EquipmentProperties->get(key)), "/"));
  // These containers have to exist before the read methods below, which write the equipped ids and
  // the item records into them.
  _CreatedEquipment = newMap();
  _OldEquipment = newMap();
  _ItemDatabase = newMap();
  _EquippedIDs = newMap();
  _TextDatabase = newMap();
  _SelfTriggers = newList();
  _ModifiersList = newList();
  _UsedParticles = newList();
  _UsedAuras = newList();
  _UsedAfterImages = newList();
  readEntries();
  readItemDatabase();
  // Last of the three, because the kept record replaces both maps that readEntries has filled.
  takeGlobalValue();
  // The first run is delayed, so the maps it works on are those left after the kept record was
  // taken.
  after(100, [this] { _customEvent_EquipmentLogic(); });
  prepareDisplay();
  addListener(self().whenDrawing, handler("_event_Drawing"));
}

// Each slot's entry read as "key=>value" parts; its "ID" part names the item.
void Design_691_691_Equipment::readEntries() {
  if (!_Equipment) _Equipment = newMap();
  for (const std::string& slot : _Equipment->keys()) {
    const std::string entry = textOf(_Equipment->get(slot));
    ArrayRef parts = split(entry, "|");
    _BehaviorSplitValues->set(slot, parts);
    // "ID=>Sword|Gem=>Value,Armor,+2" becomes a map with "ID" holding "Sword" and "Gem" holding
    // "Value,Armor,+2".
    MapRef made = newMap();
    for (std::size_t i = 0; i < parts->size(); ++i) {
      ArrayRef kv = split(pieceText(parts, i), "=>");
      const std::string key = pieceText(kv, 0);
      made->set(key, piece(kv, 1));
      // The id is also kept by slot, and this second map is the one that EquipmentLogic and the
      // blocks look up. The two maps must therefore change together.
      if (key == "ID") _EquippedIDs->set(slot, piece(kv, 1));
    }
    _Equipment->set(slot, copyMap(made));
  }
}

void Design_691_691_Equipment::readItemDatabase() {
  const std::string name = textOf(_ItemDatabaseGameAttributeName);
  const Dynamic held = gameAttribute(name);
  if (held.isNull()) return;
  ArrayRef entries = listOf(held);
  if (!entries) return savedDataWarning("the item database " + name, held, "no items read");
  for (const Dynamic& entry : *entries) {
    if (!entry.isString()) {
      savedDataWarning("an entry of the item database " + name, entry, "skipped");
      continue;
    }
    ArrayRef parts = split(entry.getString(), "|");
    _BehaviorSplitValues->set(entry.getString(), parts);
    MapRef record = newMap();
    for (std::size_t i = 0; i < parts->size(); ++i) {
      ArrayRef kv = split(pieceText(parts, i), "=>");
      record->set(pieceText(kv, 0), piece(kv, 1));
    }
    // The key comes from the first part alone, so the "ID" part has to lead the entry:
    // "ID=>Sword|Price=>10" is stored under "Sword".
    _ItemDatabase->set(removeAll(pieceText(parts, 0), "ID=>"), record);
  }
}

// The kept record replaces the data's equipment when it holds a map of slot
// entries (maps) and a map of item ids (texts); anything else is logged and the
// data's equipment stays.
void Design_691_691_Equipment::takeGlobalValue() {
  if (isEmptyText(_GlobalValue)) return;
  const std::string name = textOf(_GlobalValue);
  MapRef kept = storedMap(name);
  // Nothing kept yet, so the equipment read from the data stands.
  if (kept->empty()) return;
  MapRef equipment = mapOf(kept->get("Equipment"));
  MapRef ids = mapOf(kept->get("IDs"));
  // Both maps are checked before either is taken, so that slot entries from the record never meet
  // ids from the data.
  if (!allMaps(equipment) || !allTexts(ids))
    return savedDataWarning("the equipment " + name, Dynamic(kept), "the data's equipment kept");
  _Equipment = equipment;
  _EquippedIDs = ids;
}

std::optional<std::string> Design_691_691_Equipment::refuseRestored(const std::string& field,
                                                                    const Dynamic& value) const {
  // A value that is no map at all is refused as well, because the checks fail on a null map. Other
  // fields pass without a check here.
  if (field == "_Equipment" && !allMaps(mapOf(value))) return "a slot entry is no map";
  if (field == "_EquippedIDs" && !allTexts(mapOf(value))) return "an equipped id is no text";
  return std::nullopt;
}

// ---- messages ----

void Design_691_691_Equipment::runLogicByMessage() { sayEvent(self(), SELF, "EquipmentLogic"); }

void Design_691_691_Equipment::_customBlock_SetEquipment(const Text& slot, const Text& id) {
  _EquippedIDs->set(textOf(slot), id.toDynamic());
  // The slot's entry is replaced as a whole, so extra properties added through SetSlotKey do not
  // carry over to the new item.
  _Equipment->set(textOf(slot), runtime::makeMap({{"ID", id.toDynamic()}}));
  runLogicByMessage();
}

void Design_691_691_Equipment::_customBlock_SetSlotKey(const Text& key, const Text& value, const Text& slot) {
  const Dynamic id = entryOf(_EquippedIDs, textOf(slot));
  // A slot without an item takes no extra keys; the id may be missing or may be the text "null".
  if (id.isNull() || textOf(id) == "null") return;
  MapRef entry = copyMap(mapOf(_Equipment->get(textOf(slot))));
  // The value is read as a property by the next run, so it has the form of one: "Value,Armor,+2"
  // under any key adds 2 to the armor. Setting the same key again replaces the earlier property.
  entry->set(textOf(key), value.toDynamic());
  _Equipment->set(textOf(slot), entry);
  runLogicByMessage();
}

Dynamic Design_691_691_Equipment::_customBlock_GetEquipment(const Text& slot) {
  return entryOf(_EquippedIDs, textOf(slot));
}

bool Design_691_691_Equipment::_customBlock_CheckIfEquipped(const Text& id) {
  // Without this a null id would be compared as text and could match a slot whose own id is null.
  if (id.isNull() || !_EquippedIDs) return false;
  for (const std::string& slot : _EquippedIDs->keys())
    if (textOf(_EquippedIDs->get(slot)) == id.str()) return true;
  return false;
}

void Design_691_691_Equipment::_customEvent_Get() {
  Actor& a = self();
  // When the sprite sheet behavior is present, its animation and frame are used in place of the
  // engine's.
  if (a.hasBehavior("Animation by Sprite Sheet")) {
    _CurrentAnimation = textOf(attributeOf(a, "Animation by Sprite Sheet", "_CurrentAnimation"));
    _CurrentFrame = asNumber(attributeOf(a, "Animation by Sprite Sheet", "_CurrentFrame"));
    return;
  }
  _CurrentAnimation = a.getAnimation();
  _CurrentFrame = a.getCurrentFrame();
}

// ---- EquipmentLogic ----

void Design_691_691_Equipment::_customEvent_EquipmentLogic() {
  // The order matters. Signed amounts add to what is there, so without the reset a second run
  // would bring the leather's armor from 1 to 2. The undo needs the lists of the last run, which
  // applySlot then fills again.
  resetActorValues();
  undoLastRun();
  for (const std::string& slot : _Equipment->keys()) applySlot(slot);
  // Modifiers are only collected while the slots are applied and are added here afterwards. The
  // name and the -1 match those that undoLastRun passes to remove them.
  for (const Dynamic& m : *_ModifiersList) {
    ArrayRef f = listOf(m);
    sayBlock(self(), STATUS, "AddTemporaryCharacterStatusModifier",
             runtime::makeArray({Dynamic(pieceText(f, 1)), Dynamic(-1.0), Dynamic(0.0), Dynamic(pieceNumber(f, 2))}));
  }
  shoutEvent(self(), "StatisticsLogic");
}

// Every actor value back to its default; "[List]" and "[Map]" make new ones.
void Design_691_691_Equipment::resetActorValues() {
  Actor& a = self();
  for (const std::string& k : _ActorValuesMap->keys()) {
    const Dynamic d = _ActorValuesMap->get(k);
    std::vector<std::string> names;
    // One key stands for a value per slot: with the slots Weapon and Armor, "[Slot]Bonus" resets
    // "WeaponBonus" and "ArmorBonus".
    if (contains(k, "[Slot]")) {
      for (const std::string& slot : _Equipment->keys()) names.push_back(replaceAll(k, "[Slot]", slot));
    } else {
      names.push_back(k);
    }
    for (const std::string& name : names) {
      // A new list each time, so what "Target Modifier" properties appended in the last run is
      // dropped and the default itself is not changed.
      if (textOf(d) == "[List]") {
        a.setActorValue(name, newList());
      } else if (textOf(d) == "[Map]") {
        a.setActorValue(name, newMap());
      } else {
        a.setActorValue(name, d);
      }
    }
  }
}

// Steps 2 to 6: what the last run switched on is switched off again.
void Design_691_691_Equipment::undoLastRun() {
  Actor& a = self();
  // The default color mode is only sent when an item had changed it, so a run without such items
  // leaves the colors alone.
  if (_UsedColorSwap) {
    _UsedColorSwap = false;
    sayBlock(a, "Color Swap", "SwapColorMode", runtime::makeArray({_DefaultColorMode.toDynamic()}));
  }
  // The list is held by reference, so giving it a new list below replaces the field itself and not
  // a copy.
  struct Presets {
    ArrayRef& used;
    const char* behavior;
    const char* block;
  };
  for (const Presets& p : {Presets{_UsedAuras, "Actor Aura", "ActorAuraPreset"},
                           Presets{_UsedAfterImages, "After Image", "AfterImagePreset"},
                           Presets{_UsedParticles, "New Particles", "SetParticlePreset"}}) {
    for (const Dynamic& name : *p.used)
      sayBlock(a, p.behavior, p.block, runtime::makeArray({Dynamic(textOf(name)), Dynamic(false)}));
    p.used = newList();
  }
  _SelfTriggers = newList();
  // The removal has to come before the list is emptied, as the names to remove are known only from
  // it.
  for (const Dynamic& m : *_ModifiersList)
    sayBlock(a, STATUS, "RemoveTemporaryCharacterStatusModifier",
             runtime::makeArray({Dynamic(pieceText(listOf(m), 1)), Dynamic(-1.0)}));
  _ModifiersList = newList();
}

// A slot applied: its item's properties, then the extra ones the slot's entry holds.
void Design_691_691_Equipment::applySlot(const std::string& slot) {
  const std::string id = textOf(entryOf(_EquippedIDs, slot));
  _TexttoDraw = slot;
  ArrayRef properties = listOf(entryOf(_EquipmentProperties, id));
  // An id with no known properties ends the slot here, and the extra properties in its entry are
  // not applied either.
  if (!properties) return;
  // A copy, because the extras are appended to it: they would otherwise stay in the item's own
  // list, grow with every run and reach other slots that hold the same item.
  _UsedProperties = copyList(properties);
  // The entry's "ID" value is pushed along with the extras. It has no effect as long as the id
  // does not read as one of the property kinds.
  if (MapRef entry = mapOf(entryOf(_Equipment, slot)))
    for (const std::string& key : entry->keys()) _UsedProperties->push_back(entry->get(key));
  for (std::size_t i = 0; i < _UsedProperties->size(); ++i) applyProperty(slot, pieceText(_UsedProperties, i));
}

void Design_691_691_Equipment::applyProperty(const std::string& slot, const std::string& property) {
  Actor& a = self();
  ArrayRef f = splitCached(_BehaviorSplitValues, property, ",");
  _BehaviorSplitValues->set("CurrentProperty", f);
  const std::string kind = pieceText(f, 0);
  if (kind == "Value") {
    // "[Slot]" lets one property text serve several slots: "[Slot]Bonus" applied from Weapon
    // changes "WeaponBonus".
    _UsedValueName = replaceAll(pieceText(f, 1), "[Slot]", slot);
    const std::string amount = pieceText(f, 2);
    // A sign anywhere in the amount makes it an addition: "+5" on 10 gives 15 and "-2" gives 8. A
    // negative number can therefore be subtracted but not set.
    if (contains(amount, "+") || contains(amount, "-")) {
      a.setActorValue(_UsedValueName.str(), asNumber(a.getActorValue(_UsedValueName.str())) + pieceNumber(f, 2));
    } else {
      // When two items set the same value, the slot applied later wins.
      a.setActorValue(_UsedValueName.str(), piece(f, 2));
    }
  }
  if (kind == "Apply Modifier") _ModifiersList->push_back(f);
  if (kind == "Self Trigger") _SelfTriggers->push_back(piece(f, 1));
  if (kind == "Target Modifier") {
    const std::string name = replaceAll(pieceText(f, 1), "[Slot]", slot);
    // The target has to hold a list already, which a "[List]" default provides through the reset.
    // The entry is appended in place.
    if (ArrayRef list = listOf(a.getActorValue(name))) {
      list->push_back(piece(f, 2));
    } else {
      zorbyne::utils::Log::warn("Equipment: the actor value " + name + " holds no list to modify");
    }
  }
  if (kind == "Color Mode") {
    sayBlock(a, "Color Swap", "SwapColorMode", runtime::makeArray({Dynamic(pieceText(f, 1))}));
    // Remembered so that the next run returns to the default color mode before it applies the
    // items again.
    _UsedColorSwap = true;
  }
  struct Presets {
    const char* kind;
    ArrayRef& used;
    const char* behavior;
    const char* block;
  };
  for (const Presets& p : {Presets{"Particles", _UsedParticles, "New Particles", "SetParticlePreset"},
                           Presets{"Aura", _UsedAuras, "Actor Aura", "ActorAuraPreset"},
                           Presets{"After Image", _UsedAfterImages, "After Image", "AfterImagePreset"}}) {
    // The kind picks one row, which joins the behavior to message with the list that remembers the
    // preset.
    if (kind != p.kind) continue;
    sayBlock(a, p.behavior, p.block, runtime::makeArray({Dynamic(pieceText(f, 1)), Dynamic(true)}));
    // undoLastRun reads this list to switch off exactly the presets that were switched on here.
    p.used->push_back(piece(f, 1));
  }
}

}  // namespace scripts
