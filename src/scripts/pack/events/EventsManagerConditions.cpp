// "Events Manager": the conditions of a line. Selections choose the condition actor,
// "Store" keeps a value by name, and each test that holds counts one.
#include "scripts/pack/events/EventsManager.h"

#include <cmath>

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

constexpr const char* INVENTORY = "Inventory";
constexpr const char* DAY_AND_NIGHT = "Day and Night Cycle";

}  // namespace

// The shared map is handed over so that the pieces can be kept and a condition tested every step
// need not be split anew. Treat the returned array as read-only, since it may be the kept one.
ArrayRef Design_656_656_EventsManager::cachedSplit(const std::string& text, std::string_view separator) {
  return splitCached(_BehaviorSplitValues, text, separator);
}

// Works on _EventText, which the interpreter must set first: the line's text is part of both keys
// looked up here. The outcome is left in the two counters, which the interpreter then compares.
void Design_656_656_EventsManager::_customEvent_Conditions() {
  const std::string line = textOf(_EventText);
  const double n = asNumber(entryOf(_BehaviorSplitValues, "NumberofConditions" + line));
  // With no conditions both counters are 0, so the interpreter's comparison lets the line run.
  if (n == 0) {
    _CompleteConditions = _NumberofConditions = 0;
    return;
  }
  // Selections and "Store" never raise _CompleteConditions, so this number may count only real
  // tests; otherwise the line could never pass.
  _NumberofConditions = n;
  _CompleteConditions = 0;
  ArrayRef conditions = listOf(entryOf(_BehaviorSplitValues, "Conditions" + line));
  // Order matters: a selection affects the tests after it. _ConditionActor is not reset between
  // lines, so a test with no selection before it uses the actor chosen last.
  for (std::size_t i = 0; i < sizeOf(conditions); ++i) evaluateCondition(textOf(elementAt(conditions, i)));
}

// Selections set _ConditionActor, tests add one when they hold. A condition of an unknown kind
// adds nothing and is not logged, so if it was counted as a test its line does not run.
void Design_656_656_EventsManager::evaluateCondition(const std::string& condition) {
  ArrayRef c = cachedSplit(condition, ",");
  // The three plain selections must be the whole condition; "Player" followed by a comma and more
  // text is not one of them.
  if (condition == "Cutscene") return void(_ConditionActor = _CutsceneActor);
  if (condition == "Player") return void(_ConditionActor = _PlayerActor);
  if (condition == "Self") return void(_ConditionActor = self());
  const std::string kind = pieceText(c, 0);
  if (kind == "Stored")
    return void(_ConditionActor = ActorRef::fromDynamic(entryOf(_StoredActorsMap, pieceText(c, 1))));
  if (kind == "Actor Type" && isPresent(_ConditionActor)) {
    auto type = _ConditionActor->getType();
    if (type && type->name == pieceText(c, 1)) _CompleteConditions += 1;
    return;
  }
  if (kind == "Value") return valueCondition(c);
  if (kind == "Inventory") return inventoryCondition(c);
  if (kind == "Elapsed Time") return elapsedTimeCondition(c);
}

namespace {

// A list element or map entry of a container read by a condition; a container of
// another kind reads as null.
Dynamic partOf(const Dynamic& container, const std::string& part, const ArrayRef& partSplit) {
  // A "-" asks for the whole container. Otherwise the piece after the colon is the index or key:
  // "List:3" reads element 3, and text with neither prefix gives null.
  if (part == "-") return container;
  Dynamic out;
  if (contains(part, "List:")) out = elementAtNumber(listOf(container), pieceNumber(partSplit, 1));
  if (contains(part, "Map:")) out = entryOf(mapOf(container), pieceText(partSplit, 1));
  return out;
}

// The same, making a missing game attribute or actor value a new list or map first.
Dynamic partMaking(const std::function<Dynamic()>& get, const std::function<void(const Dynamic&)>& set,
                   const std::string& part, const ArrayRef& partSplit) {
  Dynamic container = get();
  // Testing a condition can therefore change state: a list or map that does not exist yet is
  // created under the name. The container is then fetched again, so that the part is read from
  // what was really stored.
  if (part != "-" && container.isNull()) {
    if (contains(part, "List:")) set(newList());
    else if (contains(part, "Map:")) set(newMap());
    container = get();
  }
  return partOf(container, part, partSplit);
}

}  // namespace

// The pieces are name, scope, part, operator and target. "Value,Coins,[Global],-,Greater,10" reads
// the whole game attribute Coins and holds when it is 12 but not when it is 10.
void Design_656_656_EventsManager::valueCondition(const ArrayRef& c) {
  const std::string name = pieceText(c, 1), scope = pieceText(c, 2), part = pieceText(c, 3), op = pieceText(c, 4);
  ArrayRef scopeSplit = cachedSplit(scope, ":");
  ArrayRef partSplit = cachedSplit(part, ":");
  const std::string behaviorName = pieceText(scopeSplit, 0), scopeKind = pieceText(scopeSplit, 1);
  const bool readsPart = part == "-" || contains(part, "List:") || contains(part, "Map:");
  // This scope is written "behaviour:Actor" and is read only while that behaviour is enabled on
  // the actor. Unlike "[Local]" and "[Global]" below, the Actor and Scene scopes never create a
  // missing container.
  if (scopeKind == "Actor" && isPresent(_ConditionActor) && _ConditionActor->isBehaviorEnabled(behaviorName)) {
    const Dynamic got = _ConditionActor->getValue(behaviorName, name);
    if (readsPart) _RetrievedValue = partOf(got, part, partSplit);
  }
  if (scopeKind == "Scene" && Script::sceneHasBehavior(behaviorName) &&
      Script::isBehaviorEnabledForScene(behaviorName)) {
    const Dynamic got = Script::getValueForScene(behaviorName, name);
    if (readsPart) _RetrievedValue = partOf(got, part, partSplit);
  }
  if (scope == "[Local]" && isPresent(_ConditionActor) && readsPart) {
    Actor& a = *_ConditionActor;
    _RetrievedValue = partMaking([&] { return a.getActorValue(name); },
                                 [&](const Dynamic& v) { a.setActorValue(name, v); }, part, partSplit);
  }
  if (scope == "[Global]" && readsPart) {
    _RetrievedValue = partMaking([&] { return gameAttribute(name); },
                                 [&](const Dynamic& v) { setGameAttribute(name, v); }, part, partSplit);
  }
  // Storing returns before the tests, so it counts nothing. The value stays available to later
  // conditions as "[Stored]" and its name.
  if (op == "Store") {
    if (!_StoredValuesMap) _StoredValuesMap = newMap();
    _StoredValuesMap->set(pieceText(c, 5), _RetrievedValue);
    return;
  }
  const std::string targetText = pieceText(c, 5);
  // Splitting "[Stored]gold" at the bracket gives "[Stored" and "gold", so the second piece is the
  // name to look up.
  ArrayRef targetSplit = cachedSplit(targetText, "]");
  const std::string target =
      contains(targetText, "[Stored]") ? textOf(entryOf(_StoredValuesMap, pieceText(targetSplit, 1))) : targetText;
  _TargetConditionValue = target;
  bool holds = false;
  if (op == "Contain") holds = listContains(listOf(_RetrievedValue), Dynamic(target));
  if (op == "Not Contain") holds = !listContains(listOf(_RetrievedValue), Dynamic(target));
  // Equality compares text, while Greater and Smaller compare numbers: a value of 5 is not Equal
  // to a target written "5.0". An unknown operator leaves the test failed.
  if (op == "Equal") holds = textOf(_RetrievedValue) == target;
  if (op == "Different") holds = textOf(_RetrievedValue) != target;
  if (op == "Greater") holds = asNumber(_RetrievedValue) > asNumber(Dynamic(target));
  if (op == "Smaller") holds = asNumber(_RetrievedValue) < asNumber(Dynamic(target));
  if (holds) _CompleteConditions += 1;
}

void Design_656_656_EventsManager::inventoryCondition(const ArrayRef& c) {
  if (!isPresent(_ConditionActor)) return;
  const std::string op = pieceText(c, 2);
  // An unknown operator is turned away before the actor's behaviour is called at all.
  if (op != "Equal" && op != "Different" && op != "Greater" && op != "Smaller") return;
  const Dynamic held =
      sayBlock(*_ConditionActor, INVENTORY, "GetAmount", runtime::makeArray({Dynamic(pieceText(c, 1))}));
  // Both sides are compared as numbers: "Inventory,Key,Greater,0" holds from an amount of 1.
  const double a = asNumber(held), m = pieceNumber(c, 3);
  const bool holds = (op == "Equal" && a == m) || (op == "Different" && a != m) || (op == "Greater" && a > m) ||
                     (op == "Smaller" && a < m);
  if (holds) _CompleteConditions += 1;
}

void Design_656_656_EventsManager::elapsedTimeCondition(const ArrayRef& c) {
  const std::string name = pieceText(c, 1), part = pieceText(c, 2), op = pieceText(c, 3);
  if (part == "-") {
    _RetrievedValue = gameAttribute(name);
  } else {
    ArrayRef partSplit = cachedSplit(part, ":");
    auto get = [&] { return gameAttribute(name); };
    auto set = [&](const Dynamic& v) { setGameAttribute(name, v); };
    // Passing just the prefix is enough, because the helpers use this text only to tell a list
    // from a map; the index itself comes from partSplit.
    if (contains(part, "List:")) _RetrievedValue = partMaking(get, set, "List:", partSplit);
    if (contains(part, "Map:")) {
      // "Map:5.0" and "Map:5" name one key, the number's text.
      ArrayRef key = runtime::makeArray({Dynamic(), Dynamic(textOf(Dynamic(pieceNumber(partSplit, 1))))});
      // The empty first element of the key array puts the key at position 1, where partOf looks
      // for it.
      _RetrievedValue = partMaking(get, set, "Map:", key);
    }
  }
  // The value has been read by now, but without a usable operator the scene is not asked for the
  // elapsed time.
  if (op != "Greater" && op != "Smaller") return;
  const double e =
      asNumber(saySceneBlock(DAY_AND_NIGHT, "ElapsedTime", runtime::makeArray({Dynamic(asNumber(_RetrievedValue))})));
  const double limit = pieceNumber(c, 4);
  // Both comparisons are strict, so an elapsed time equal to the limit satisfies neither.
  if ((op == "Greater" && e > limit) || (op == "Smaller" && e < limit)) _CompleteConditions += 1;
}

}  // namespace scripts
