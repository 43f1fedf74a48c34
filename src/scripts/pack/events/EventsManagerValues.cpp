// "Events Manager": "Set Value", on a game attribute, an actor value of the event
// actor, or an attribute of a behaviour of the event actor or of the scene; the whole
// value, a list element or a map entry. A list or map operation on a value of another
// kind, and an index a line gives that no list can take, are logged and skipped.
#include "scripts/pack/events/EventsManager.h"

#include <cmath>

#include "runtime/Convert.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

// How a line's list index reads: "List:2.9" is 2; not-a-number cuts to the smallest
// whole number, an index below 0.
double listIndex(const ArrayRef& formSplit) {
  const double i = pieceNumber(formSplit, 1);
  return std::isnan(i) ? static_cast<double>(INT32_MIN) : static_cast<double>(whole(i));
}

// list[i] = v: an index past the end lengthens the list (up to the pack's limit), one
// below 0 changes nothing.
void setElement(const ArrayRef& list, double i, const Dynamic& v) {
  if (i < 0) return;
  setListElement(list, i, v, "a cutscene's list index");
}

// Removing at i: below 0 counts from the end, or takes the first element.
void removeAt(const ArrayRef& list, double i) {
  const double n = static_cast<double>(list->size());
  if (i < 0) i = i + n < 0 ? 0 : i + n;
  if (i >= n || list->empty()) return;
  list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
}

void removeFirstEqual(const ArrayRef& list, const Dynamic& v) {
  for (std::size_t i = 0; i < list->size(); ++i) {
    if (runtime::equals((*list)[i], v)) {
      list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

}  // namespace

void Design_656_656_EventsManager::setValue() {
  valueOperand();
  const std::string form = text(5);
  if (!hasKey(_BehaviorSplitValues, form) && form != "List" && form != "-") cachedSplit(form, ":");
  if (is(4, "[Global]")) globalOrLocal(namedValue(self(), "[Global]", text(3)));
  if (is(4, "[Local]") && eventActorLive()) globalOrLocal(namedValue(*_EventActor, "[Local]", text(3)));
  behaviorScope();
}

void Design_656_656_EventsManager::valueOperand() {
  _DummyText = text(7);
  if (_DummyText == "[Random]") _DummyText = textOf(Dynamic(Script::randomFloatBetween(number(8), number(9))));
  if (contains(textOf(_DummyText), "[Stored]"))
    _DummyText = textOf(entryOf(_StoredValuesMap, pieceText(split(textOf(_DummyText), "]"), 1)));
}

void Design_656_656_EventsManager::globalOrLocal(const NamedValue& target) {
  const std::string op = text(6), form = text(5);
  const Dynamic v(textOf(_DummyText));
  if (op == "Clear") return target.set(Dynamic());
  if (form == "-") {
    if (op == "Set") target.set(v);
    if (op == "Modify") target.set(asNumber(target.get()) + asNumber(v));
    if (op == "Store") _StoredValuesMap->set(textOf(v), target.get());
  }
  ArrayRef formSplit = listOf(entryOf(_BehaviorSplitValues, form));
  if (contains(form, "List")) {
    if (target.get().isNull()) target.set(newList());
    ArrayRef list = listOf(target.get());
    if (!list) lineWarning(target.what + " holds no list");
    else operateOnList(list, op, v, form != "List", formSplit);
  }
  if (contains(form, "Map")) {
    if (target.get().isNull()) target.set(newMap());
    MapRef map = mapOf(target.get());
    const std::string key = pieceText(formSplit, 1);
    if (!map) return lineWarning(target.what + " holds no map");
    operateOnMap(map, op, v, key);
  }
}

// The operation of a line on a list (an element when `indexed`); whether the list
// changed, so that a scope holding a copy writes it back.
bool Design_656_656_EventsManager::operateOnList(const ArrayRef& list, const std::string& op, const Dynamic& v,
                                                 bool indexed, const ArrayRef& formSplit) {
  if (op == "Add") {
    list->push_back(v);
    return true;
  }
  if (op == "Remove") {
    if (indexed) removeAt(list, listIndex(formSplit));
    else removeFirstEqual(list, v);
    return true;
  }
  if ((op == "Set" || op == "Modify" || op == "Store") && !indexed) {
    lineWarning("the form \"List\" names no element");
    return false;
  }
  const double i = listIndex(formSplit);
  if (op == "Set") setElement(list, i, v);
  if (op == "Modify") setElement(list, i, asNumber(elementAtNumber(list, i)) + asNumber(v));
  if (op == "Store") _StoredValuesMap->set(textOf(v), elementAtNumber(list, i));
  return op != "Store";
}

// The operation of a line on a map's entry; whether the map changed.
bool Design_656_656_EventsManager::operateOnMap(const MapRef& map, const std::string& op, const Dynamic& v,
                                                const std::string& key) {
  if (op == "Set") map->set(key, v);
  if (op == "Modify") map->set(key, asNumber(entryOf(map, key)) + asNumber(v));
  if (op == "Store") _StoredValuesMap->set(textOf(v), entryOf(map, key));
  if (op == "Remove") map->remove(key);
  return op == "Set" || op == "Modify" || op == "Remove";
}

// Scopes "<behaviour>:Actor" and "<behaviour>:Scene": read and write through the
// behaviour manager; a changed list or map is written back so its listeners run.
void Design_656_656_EventsManager::behaviorScope() {
  if (is(4, "[Global]") || is(4, "[Local]")) return;
  ArrayRef scope = cachedSplit(text(4), ":");
  const std::string behaviorName = pieceText(scope, 0), kind = pieceText(scope, 1), name = text(3);
  auto run = [&](const std::function<Dynamic()>& read, const std::function<void(const Dynamic&)>& write) {
    const std::string op = text(6), form = text(5);
    const Dynamic v(textOf(_DummyText));
    if (form == "-") {
      if (op == "Set") write(v);
      if (op == "Modify") write(asNumber(read()) + asNumber(v));
      if (op == "Store") _StoredValuesMap->set(textOf(v), read());
    }
    ArrayRef formSplit = listOf(entryOf(_BehaviorSplitValues, form));
    if (contains(form, "List")) {
      _RetrievedValue = read();
      ArrayRef list = listOf(_RetrievedValue);
      if (!list) {
        if (op == "Set" || op == "Modify" || op == "Store" || op == "Add" || op == "Remove")
          lineWarning("attribute " + name + " of " + behaviorName + " holds no list");
      } else if (operateOnList(list, op, v, form != "List", formSplit)) {
        write(_RetrievedValue);
      }
    }
    if (contains(form, "Map")) {
      _RetrievedValue = read();
      MapRef map = mapOf(_RetrievedValue);
      const std::string key = pieceText(formSplit, 1);
      if (!map) {
        if (op == "Set" || op == "Modify" || op == "Store" || op == "Remove")
          lineWarning("attribute " + name + " of " + behaviorName + " holds no map");
        return;
      }
      if (operateOnMap(map, op, v, key)) write(_RetrievedValue);
    }
  };
  if (kind == "Actor" && eventActorLive()) {
    Actor& a = *_EventActor;
    run([&] { return a.getValue(behaviorName, name); }, [&](const Dynamic& v) { a.setValue(behaviorName, name, v); });
  }
  if (kind == "Scene")
    run([&] { return Script::getValueForScene(behaviorName, name); },
        [&](const Dynamic& v) { Script::setValueForScene(behaviorName, name, v); });
}

}  // namespace scripts
