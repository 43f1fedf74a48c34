// Each condition is five parts: attribute, source ("[Global]" or a scene behaviour's
// name), access ("-", "List:<index>" or "Map:<key>"), operator and operand.
#include "scripts/pack/controls/InformationCheck.h"

#include "runtime/Convert.h"
#include "scripts/pack/PackToolkit.h"
#include "zorbyne/behavior/Script.h"

namespace scripts::pack {

using zorbyne::behavior::Script;

namespace {

// The text after the first ":" of an access, up to a second ":".
std::string accessKey(const std::string& access) {
  // "List:2" gives "2", "Map:a:b" gives "a", and "-" gives an empty key.
  const auto colon = access.find(':');
  if (colon == std::string::npos) return "";
  const std::string rest = access.substr(colon + 1);
  return rest.substr(0, rest.find(':'));
}

// An access naming neither kind reads as null. Map is tested last, so its entry is the result when
// both words occur.
Dynamic elementOrEntry(const Dynamic& whole, const std::string& access) {
  Dynamic read;
  if (contains(access, "List")) read = elementAtNumber(listOf(whole), asNumber(Dynamic(accessKey(access))));
  if (contains(access, "Map")) read = entryOf(mapOf(whole), accessKey(access));
  return read;
}

// The value a condition reads; nothing when its behaviour is missing or disabled.
std::optional<Dynamic> readValue(const ArrayRef& p) {
  const std::string name = pieceText(p, 0), source = pieceText(p, 1), access = pieceText(p, 2);
  if (source == "[Global]") {
    if (access == "-") return Script::getGameAttribute(name);
    Dynamic held = Script::getGameAttribute(name);
    // Reading has a side effect here: an unset game attribute is created as an empty list or map
    // and stored. Once the list is made, held is no longer null and the map line does nothing.
    if (held.isNull() && contains(access, "List")) Script::setGameAttribute(name, held = newList());
    if (held.isNull() && contains(access, "Map")) Script::setGameAttribute(name, held = newMap());
    return elementOrEntry(held, access);
  }
  // Nothing is returned rather than null, so that "Different" or "Not Contain" cannot count as met
  // for an absent behaviour.
  if (!Script::sceneHasBehavior(source) || !Script::isBehaviorEnabledForScene(source)) return std::nullopt;
  const Dynamic value = Script::getValueForScene(source, name);
  if (access == "-") return value;
  return elementOrEntry(value, access);
}

// Equality compares texts, so "5" and "5.0" differ, while Smaller and Greater compare numbers. An
// unknown operator does not hold.
bool holds(const Dynamic& v, const std::string& op, const std::string& operand) {
  if (op == "Equal") return textOf(v) == operand;
  if (op == "Different") return textOf(v) != operand;
  if (op == "Smaller") return asNumber(v) < asNumber(Dynamic(operand));
  if (op == "Greater") return asNumber(v) > asNumber(Dynamic(operand));
  if (op == "Contain") return listContains(listOf(v), Dynamic(operand));
  if (op == "Not Contain") return !listContains(listOf(v), Dynamic(operand));
  return false;
}

}  // namespace

void informationCheck(ConditionFields f) {
  f.completed = 0;
  const std::string key = textOf(f.checkKey);
  if (!f.cache) f.cache = newMap();
  const ArrayRef conditions = listOf(entryOf(f.cache, "Conditions" + key));
  // The key is kept here, so the check stays pending, with a count of 0.
  if (!conditions) return;
  for (std::size_t i = 0; i < conditions->size(); ++i) {
    const std::string c = textOf((*conditions)[i]);
    // "Gold,[Global],-,Greater,100" splits into parts 0 to 4 and holds when the game attribute
    // Gold is above 100. An operand ends at its first comma.
    const ArrayRef p = splitCached(f.cache, c, ",");
    const std::optional<Dynamic> value = readValue(p);
    if (!value) continue;
    f.cache->set("CheckValue", *value);
    if (holds(*value, pieceText(p, 3), pieceText(p, 4))) f.completed += 1;
  }
  // The needed number may be lower than the number of conditions: with 2 needed, any two of three
  // suffice.
  if (f.completed >= asNumber(entryOf(f.cache, "NumberofConditions" + key))) f.checkKey = "";
}

}  // namespace scripts::pack
