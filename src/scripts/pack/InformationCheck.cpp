#include "scripts/pack/InformationCheck.h"

#include "scripts/pack/PackToolkit.h"
#include "zorbyne/behavior/Script.h"

namespace scripts::pack {

namespace {

constexpr const char* CHECK_VALUE = "CheckValue";

// The index or key of an access text: the piece after its first ":".
std::string accessArgument(const std::string& access) { return pieceText(split(access, ":"), 1); }

// The element or entry that the access text picks out of a value; the value itself
// for "-". The three forms are tried in turn, so "Map" wins over "List".
Dynamic access(const Dynamic& value, const std::string& how, Dynamic read) {
  if (how == "-") read = value;
  if (contains(how, "List")) read = elementAtNumber(listOf(value), asNumber(Dynamic(accessArgument(how))));
  if (contains(how, "Map")) read = entryOf(mapOf(value), accessArgument(how));
  return read;
}

// The game attribute, made an empty list or map first when it holds nothing and the
// access reads an element or entry of one.
Dynamic globalValue(const std::string& name, const std::string& how) {
  const bool list = contains(how, "List"), map = contains(how, "Map");
  if ((list || map) && !hasValue(Script::getGameAttribute(name))) {
    if (list) Script::setGameAttribute(name, Dynamic(newList()));
    if (map) Script::setGameAttribute(name, Dynamic(newMap()));
  }
  return Script::getGameAttribute(name);
}

void readValue(MapRef& cache, const ArrayRef& p) {
  const std::string name = pieceText(p, 0), source = pieceText(p, 1), how = pieceText(p, 2);
  if (source == "[Global]") {
    cache->set(CHECK_VALUE, access(globalValue(name, how), how, entryOf(cache, CHECK_VALUE)));
  } else if (Script::sceneHasBehavior(source) && Script::isBehaviorEnabledForScene(source)) {
    cache->set(CHECK_VALUE, access(Script::getValueForScene(source, name), how, entryOf(cache, CHECK_VALUE)));
  }
}

bool holds(const Dynamic& v, const std::string& op, const std::string& operand) {
  if (op == "Equal") return textOf(v) == operand;
  if (op == "Different") return textOf(v) != operand;
  if (op == "Smaller") return asNumber(v) < asNumber(Dynamic(operand));
  if (op == "Greater") return asNumber(v) > asNumber(Dynamic(operand));
  const ArrayRef list = listOf(v);
  if (op == "Contain") return list && listContains(list, Dynamic(operand));
  if (op == "Not Contain") return !(list && listContains(list, Dynamic(operand)));
  return false;
}

}  // namespace

void prepareConditions(MapRef& cache, const MapRef& conditions) {
  if (!cache) cache = newMap();
  if (!conditions) return;
  for (const std::string& key : conditions->keys()) {
    const ArrayRef parts = split(textOf(conditions->get(key)), "|");
    cache->set("Conditions" + key, parts);
    cache->set("NumberofConditions" + key, Dynamic(pieceNumber(parts, 0)));
  }
}

void informationCheck(const ConditionFields& f) {
  f.completed = 0;
  if (!f.cache) f.cache = newMap();
  const std::string key = textOf(f.checkKey);
  const ArrayRef conditions = listOf(entryOf(f.cache, "Conditions" + key));
  if (!conditions) return;
  for (std::size_t i = 0; i < sizeOf(conditions); ++i) {
    const std::string c = textOf(elementAt(conditions, i));
    const ArrayRef p = splitCached(f.cache, c, ",");
    readValue(f.cache, p);
    if (holds(entryOf(f.cache, CHECK_VALUE), pieceText(p, 3), pieceText(p, 4))) f.completed += 1;
  }
  if (f.completed >= asNumber(entryOf(f.cache, "NumberofConditions" + key))) f.checkKey = "";
}

}  // namespace scripts::pack
