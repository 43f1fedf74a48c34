// "Combat Statistics": values are retrieved by name, then each statistic runs its
// steps over them and a list of working slots, and is bounded by its minimum and
// maximum.
#include "scripts/pack/progression/CombatStatistics.h"

#include <cmath>

#include "runtime/Convert.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

// Computes named combat figures by running small text formulas. _customEvent_StatisticsLogic first
// retrieves the named inputs into _StoredValues, then takes each statistic in turn, hands its
// steps to _customEvent_Operation through _Operations, and bounds the _Value that comes back.
// Steps share the working slots in _IndexList, and neither these nor _Value are reset between
// statistics, so a formula has to write a slot before reading it and needs a Set step to produce
// its own result. The drawing handler repeats the computation when _AutoUpdate is on and a
// retrieved input has changed.
constexpr const char* CHARACTER_STATUS = "Character Status";

// "Max;Min;step|step..." as the record the formulas run from.
MapRef statisticRecord(const std::string& definition) {
  ArrayRef fields = split(definition, ";");
  MapRef record = newMap();
  // Max comes before Min here, the reverse of the order in a Character Status definition. Max
  // stays a text because "-" switches that bound off.
  record->set("Max", pieceText(fields, 0));
  record->set("Min", pieceText(fields, 1));
  record->set("Formula", split(pieceText(fields, 2), "|"));
  return record;
}

bool isStatisticRecord(const Dynamic& v) {
  MapRef record = mapOf(v);
  // A plain text passes because _customEvent_StatisticsLogic turns an entry that is still a text
  // into a record before using it.
  if (!record) return v.isString();
  ArrayRef formula = listOf(record->get("Formula"));
  if (!formula) return false;
  for (const Dynamic& step : *formula)
    if (!step.isString()) return false;
  return true;
}

}  // namespace

// Defense with Vitality 15 and Armor 4.2: the first step puts 15 / 2 = 7.5 into slot 0, the second
// puts 7.5 + 4.2 = 11.7 there, and Set rounds it to 12, which lies within 0 and 100.
MapRef Design_687_687_CombatStatistics::defaultStatistics() {
  return runtime::makeMap({
      {"MinAttack", "100;0;0,Status:Strength + Value:MinDamage|Set,Index:0,Round"},
      {"MaxAttack", "100;0;0,Status:Strength + Value:MaxDamage|Set,Index:0,Round"},
      {"MinMagicPower", "100;0;0,Status:Intelligence + Value:MinSpecialPower|Set,Index:0,Round"},
      {"MaxMagicPower", "100;0;0,Status:Intelligence + Value:MaxSpecialPower|Set,Index:0,Round"},
      {"Defense", "100;0;0,Status:Vitality / 2|0,Index:0 + Value:Armor|Set,Index:0,Round"},
      {"SpecialDefense", "100;0;0,Status:Spirit / 2|0,Index:0 + Value:SpecialArmor|Set,Index:0,Round"},
      {"CriticalRate", "100;0;0,Status:Luck + Value:CriticalBonus|Set,Index:0,Round"},
      {"DropModifier", "100;0;0,Value:Luck / 10|0,Index:0 + Value:DropBonus|Set,Index:0,Round"},
  });
}

// Each key is the name a formula uses after "Value:". Strength, for example, reads the entry
// "Strength" of the map _CharacterStatusValues in the Character Status behavior, while MinDamage
// reads an actor value of that name.
MapRef Design_687_687_CombatStatistics::defaultRetrieves() {
  return runtime::makeMap({
      {"Level", "_CurrentLevelMap,Experience,Map:Key,0"},
      {"ActiveLevel", "_ActiveLevel,Experience,-,0"},
      {"Strength", "_CharacterStatusValues,Character Status,Map:Strength,0"},
      {"Intelligence", "_CharacterStatusValues,Character Status,Map:Intelligence,0"},
      {"Vitality", "_CharacterStatusValues,Character Status,Map:Vitality,0"},
      {"Spirit", "_CharacterStatusValues,Character Status,Map:Spirit,0"},
      {"Luck", "_CharacterStatusValues,Character Status,Map:Luck,0"},
      {"MinDamage", "MinDamage,[Local],-,0"},
      {"MaxDamage", "MaxDamage,[Local],-,0"},
      {"MinSpecialPower", "MinSpecialPower,[Local],-,0"},
      {"MaxSpecialPower", "MaxSpecialPower,[Local],-,0"},
      {"Armor", "Armor,[Local],-,0"},
      {"SpecialArmor", "SpecialArmor,[Local],-,0"},
      {"CriticalBonus", "CriticalBonus,[Local],-,0"},
      {"DropBonus", "DropBonus,[Local],-,0"},
  });
}

// ---- set-up ----

void Design_687_687_CombatStatistics::init() {
  _BehaviorSplitValues = newMap();
  _BehaviorSplitValues->set(textOf(_DebugPosition), split(textOf(_DebugPosition), ","));
  if (!_CombatStatistics) _CombatStatistics = newMap();
  for (const std::string& name : _CombatStatistics->keys())
    _CombatStatistics->set(name, statisticRecord(textOf(_CombatStatistics->get(name))));
  if (!_ValuestoRetrieve) _ValuestoRetrieve = newMap();
  for (const std::string& key : _ValuestoRetrieve->keys())
    _ValuestoRetrieve->set(key, split(textOf(_ValuestoRetrieve->get(key)), ","));
  _IndexList = newList();
  _StatisticsValues = newMap();
  _StoredValues = newMap();
  _OldValues = newMap();
  // Gives the statistics a first computation shortly after set-up, even when _AutoUpdate is off
  // and no event asks for one.
  after(110, [this] { _customEvent_StatisticsLogic(); });
  addListener(self().whenDrawing, handler("_event_Drawing"));
}

// The statistics' records come back from saved games (Save Status keeps them): each
// must be a record of step texts, or a definition text, which is read as at set-up.
std::optional<std::string> Design_687_687_CombatStatistics::refuseRestored(const std::string& field,
                                                                           const Dynamic& value) const {
  // Other fields are accepted without a check.
  if (field != "_CombatStatistics") return std::nullopt;
  for (const auto& [name, record] : *value.getMap())
    if (!isStatisticRecord(record)) return "the statistic " + name + " is not a record of steps";
  return std::nullopt;
}

// ---- answers ----

double Design_687_687_CombatStatistics::_customBlock_GetCombatStatistic(const Text& statistic) {
  // The conversion matters because a value cut off at its maximum is stored as text.
  return asNumber(entryOf(_StatisticsValues, textOf(statistic)));
}

double Design_687_687_CombatStatistics::_customBlock_GetStatisticCap(const Text& statistic) {
  // -1 marks an unknown statistic, as in the matching Character Status block.
  if (!hasKey(_CombatStatistics, textOf(statistic))) return -1;
  return asNumber(entryOf(mapOf(entryOf(_CombatStatistics, textOf(statistic))), "Max"));
}

// ---- retrieving ----

void Design_687_687_CombatStatistics::_customEvent_GetValues() {
  if (!_ValuestoRetrieve) return;
  if (!_StoredValues) _StoredValues = newMap();
  for (const std::string& key : _ValuestoRetrieve->keys()) {
    ArrayRef entry = listOf(_ValuestoRetrieve->get(key));
    // init has already split the entries; one that is still a text is split on the fly and not
    // stored back.
    retrieve(key, entry ? entry : split(textOf(_ValuestoRetrieve->get(key)), ","));
  }
}

// One retrieve entry "field,source,access,default" into the stored values.
void Design_687_687_CombatStatistics::retrieve(const std::string& key, const ArrayRef& entry) {
  Actor& a = self();
  _DummyList = entry;
  const std::string field = pieceText(entry, 0), source = pieceText(entry, 1), access = pieceText(entry, 2);
  const Dynamic fallback = piece(entry, 3);
  // Here the field is a status name, and the block's answer is stored directly. The access and
  // default pieces play no part.
  if (source == "[Cap]") {
    _StoredValues->set(key,
                       asNumber(sayBlock(a, CHARACTER_STATUS, "GetCharacterStatusCap", runtime::makeArray({field}))));
    return;
  }
  Dynamic value;
  const bool behaviour = source != "[Local]" && source != "[Global]";
  if (source == "[Local]") value = a.getActorValue(field);
  else if (source == "[Global]") value = Script::getGameAttribute(field);
  else if (a.hasBehavior(source)) value = attributeOf(a, source, field);
  else {
    // The actor lacks the behavior, so the default is stored as the text it was written as;
    // operand converts it when a formula reads it.
    _StoredValues->set(key, fallback);
    return;
  }
  // For actor values and game attributes a missing value means the default. An attribute of a
  // behavior that is present never falls back to it.
  if (!behaviour && value.isNull()) {
    _StoredValues->set(key, asNumber(fallback));
    return;
  }
  if (access == "-") {
    _StoredValues->set(key, behaviour ? Dynamic(asNumber(value)) : value);
  } else if (contains(access, "List:")) {
    // "List:2" takes the element at index 2, and "Map:Luck" below takes the entry "Luck". An
    // access of any other form stores nothing, so the key keeps what it had.
    _StoredValues->set(key, elementAtNumber(listOf(value), asNumber(removeAll(access, "List:"))));
  } else if (contains(access, "Map:")) {
    _StoredValues->set(key, entryOf(mapOf(value), removeAll(access, "Map:")));
  }
}

// ---- the formulas ----

// "Value:<key>" a retrieved value, "Index:<n>" a working slot, "Status:<name>" the
// current value of that status of the actor's Character Status, anything else the
// number it reads as.
double Design_687_687_CombatStatistics::operand(const std::string& text) {
  if (contains(text, "Value:")) return asNumber(entryOf(_StoredValues, removeAll(text, "Value:")));
  if (contains(text, "Index:")) return asNumber(elementAtNumber(_IndexList, asNumber(removeAll(text, "Index:"))));
  // Read directly from the behavior at the time of the step, not from _StoredValues, so no
  // retrieve entry is needed for it.
  if (contains(text, "Status:")) {
    const Dynamic values = attributeOf(self(), CHARACTER_STATUS, "_CharacterStatusValues");
    return asNumber(entryOf(mapOf(values), removeAll(text, "Status:")));
  }
  return asNumber(Dynamic(text));
}

void Design_687_687_CombatStatistics::_customEvent_Operation() {
  for (std::size_t i = 0; i < sizeOf(_Operations); ++i) {
    const std::string step = textOf(elementAt(_Operations, i));
    ArrayRef fields = splitCached(_BehaviorSplitValues, step, ",");
    if (pieceText(fields, 0) == "Set") {
      _Value = operand(pieceText(fields, 1));
      // Any third field causes rounding; its text is not compared with "Round".
      if (sizeOf(fields) > 2) _Value = rounded(_Value);
    } else {
      slotStep(step, fields);
    }
  }
}

// "<slot>,<left> <operator> <right>": the result goes into the working slot.
void Design_687_687_CombatStatistics::slotStep(const std::string& step, const ArrayRef& fields) {
  // The prefix keeps this split by spaces apart from the split by commas that
  // _customEvent_Operation caches under the step itself. With one key for both, the second would
  // get the pieces of the first.
  ArrayRef parts = splitCached(_BehaviorSplitValues, "OperationSplit" + step, pieceText(fields, 1), " ");
  _OperationIndex = whole(pieceNumber(fields, 0));
  // For "Status:Vitality / 2" the pieces are the left operand, the operator and the right operand.
  // Names inside a step therefore cannot contain spaces or commas.
  _A = operand(pieceText(parts, 0));
  _BVar = operand(pieceText(parts, 2));
  const std::string op = pieceText(parts, 1);
  double result = 0;
  // An unknown operator leaves the method before the slot is written, so the slot keeps its
  // earlier content.
  if (op == "+") result = _A + _BVar;
  else if (op == "-") result = _A - _BVar;
  else if (op == "*") result = _A * _BVar;
  else if (op == "/") result = _A / _BVar;
  else if (op == "^") result = std::pow(_A, _BVar);
  else return;
  if (!_IndexList) _IndexList = newList();
  setListElement(_IndexList, _OperationIndex, result, "the working slot of a statistic");
}

void Design_687_687_CombatStatistics::_customEvent_StatisticsLogic() {
  // The inputs are fetched anew on each run, so a formula's "Value:" operands are current whoever
  // triggered it.
  _customEvent_GetValues();
  if (!_CombatStatistics) return;
  if (!_StatisticsValues) _StatisticsValues = newMap();
  for (const std::string& s : _CombatStatistics->keys()) {
    _A = 0;
    _BVar = 0;
    MapRef record = mapOf(_CombatStatistics->get(s));
    if (!record) {
      record = statisticRecord(textOf(_CombatStatistics->get(s)));
      _CombatStatistics->set(s, record);
    }
    // The copy is shallow: the map is separate, but the formula list is the record's own, so steps
    // must not be changed through _Operations.
    _DummyMap = std::make_shared<runtime::Map>(*record);
    _Operations = listOf(_DummyMap->get("Formula"));
    _customEvent_Operation();
    const double min = asNumber(_DummyMap->get("Min"));
    if (min > _Value) _Value = min;
    const Dynamic max = _DummyMap->get("Max");
    // The minimum has been applied already, so the maximum wins if the two conflict, unlike in
    // Character Status. A value of 150 with a maximum of 100 is stored as the text "100", which
    // the Get block turns back into a number.
    if (textOf(max) != "-" && _Value > asNumber(max)) _StatisticsValues->set(s, textOf(max));
    else _StatisticsValues->set(s, _Value);
  }
}

// ---- each drawn frame ----

bool Design_687_687_CombatStatistics::retrievedValuesChanged() const {
  if (!_StoredValues) return false;
  // Walks the current values, so a new key or a different value counts as a change. A status that
  // formulas read solely through "Status:" is not compared here.
  for (const auto& [key, value] : *_StoredValues)
    if (!hasKey(_OldValues, key) || !runtime::equals(value, _OldValues->get(key))) return true;
  return false;
}

void Design_687_687_CombatStatistics::_event_Drawing(Ref<zorbyne::graphics::G> g, double, double) {
  if (!behaviorEnabled()) return;
  if (_AutoUpdate) {
    _customEvent_GetValues();
    if (retrievedValuesChanged()) _customEvent_StatisticsLogic();
    // Has to be a copy: retrieve changes _StoredValues in place, and a shared map would equal
    // itself on the next frame. It is taken after the computation, which retrieves once more, so
    // it matches the inputs actually used.
    _OldValues = std::make_shared<runtime::Map>(_StoredValues ? *_StoredValues : runtime::Map());
  }
  if (_Debug) drawDebugList(*g);
}

void Design_687_687_CombatStatistics::drawDebugList(zorbyne::graphics::G& g) {
  g.translateToScreen();
  Script::setDrawingLayerToSceneLayer();
  g.setFont(_DebugFont);
  g.alpha = 1;
  // Reuses the split stored by init under the position text, so the text is not split again on
  // each frame.
  ArrayRef at = splitCached(_BehaviorSplitValues, textOf(_DebugPosition), ",");
  const double x = pieceNumber(at, 0), y = pieceNumber(at, 1);
  const double line = lineHeightOf(g.font);
  if (!_CombatStatistics) return;
  double k = 0;
  for (const std::string& name : _CombatStatistics->keys()) {
    const std::string max = textOf(entryOf(mapOf(_CombatStatistics->get(name)), "Max"));
    // Prints the value as stored, without rounding, so a formula that skips rounding shows its
    // fraction here.
    g.drawString(name + ":" + textOf(entryOf(_StatisticsValues, name)) + "/" + max, x, y + k * line);
    ++k;
  }
}

}  // namespace scripts
