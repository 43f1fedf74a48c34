/*
 * Converts stored snippet, attribute and map records into runtime values. Behaviors are read as a
 * map of instances, each with its own map of property values, and every property is converted
 * according to its type name. Maps can hold further maps, so their reading is recursive and
 * guarded by a depth counter that all calls share.
 */
#include "zorbyne/io/AttributeValues.h"

#include "vrk/io/VrkDynamicHelper.h"
#include "vrk/io/VrkList.h"
#include "zorbyne/behavior/Behavior.h"
#include "zorbyne/io/vrk/Records.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne::io {

using ::vrk::io::VrkDynamicHelper;
using ::vrk::io::VrkDynamicList;
using ::vrk::io::VrkList;
using ::vrk::io::VrkValue;

runtime::MapRef AttributeValues::readBehaviors(VrkList& list) {
  auto map = runtime::makeMap();
  const int n = list.length();
  for (int i = 0; i < n; ++i) {
    auto* snippet = list.next<vrk::VrkSnippet>();
    // The record has already been taken from the list, so skipping it does not shift the ones that
    // follow.
    if (!snippet->getEnabled()) continue;
    const int id = snippet->getId();
    auto values = readBehaviorProperties(snippet->getProperties());
    map->set(std::to_string(id), std::make_shared<behavior::BehaviorInstance>(id, values));
  }
  return map;
}

runtime::MapRef AttributeValues::readBehaviorProperties(VrkList& list) {
  auto map = runtime::makeMap();
  const int n = list.length();
  for (int i = 0; i < n; ++i) {
    auto* a = list.next<vrk::VrkAttribute>();
    const int id = a->getId();
    const std::string type = a->getType();
    map->set(std::to_string(id), readAttribute(type, *a));
  }
  return map;
}

runtime::Dynamic AttributeValues::interpret(const std::string& type, const VrkValue& value) {
  // A value whose stored form does not fit its type name becomes null instead of failing.
  if (type == "list") {
    if (auto* l = value.as<VrkDynamicList>()) return readList(l);
    return {};
  }
  if (type == "map") {
    if (auto* l = value.as<VrkList>()) return readMap(l);
    return {};
  }
  return VrkDynamicHelper::toDynamic(value);
}

runtime::Dynamic AttributeValues::readAttribute(const std::string& type, vrk::VrkAttribute& attribute) {
  const VrkValue value = attribute.getValue();
  return interpret(type, value);
}

runtime::Dynamic AttributeValues::readAttributeDef(const std::string& type, vrk::VrkAttributeDef& definition) {
  const VrkValue value = definition.getDefaultValue();
  return interpret(type, value);
}

runtime::Dynamic AttributeValues::readList(VrkDynamicList* list) {
  if (!list) return {};
  auto arr = runtime::makeArray();
  const int n = list->length();
  for (int i = 0; i < n; ++i) arr->push_back(VrkDynamicHelper::toDynamic(list->readObject()));
  return arr;
}

namespace {
// A stored list that holds itself would nest without end: maps deeper than this are
// bad data.
constexpr int kMaxMapDepth = 64;
// Counts the map reads now in progress. It is a plain global without a lock, so maps must be read
// on one thread at a time.
int mapDepth = 0;
// The destructor takes the level back on every way out, including the early return and an
// exception, so one failed read does not use up depth for later ones.
struct DepthGuard {
  DepthGuard() { ++mapDepth; }
  ~DepthGuard() { --mapDepth; }
};
}  // namespace

runtime::Dynamic AttributeValues::readMap(VrkList* list) {
  if (!list) return {};
  DepthGuard guard;
  // The outermost map is level 1, so 64 levels are read and a map at level 65 becomes null in its
  // parent.
  if (mapDepth > kMaxMapDepth) {
    utils::Log::error("Stored map nested more than " + std::to_string(kMaxMapDepth) + " deep; cut off");
    return {};
  }
  auto map = runtime::makeMap();
  const int n = list->length();
  for (int i = 0; i < n; ++i) {
    auto* e = list->next<vrk::VrkMapElement>();
    const std::string key = e->getKey();
    const VrkValue value = e->getValue();
    // Map elements have no type name here, so the kind of the stored value picks the branch. Only
    // the map branch recurses through the depth guard.
    if (auto* dl = value.as<VrkDynamicList>()) {
      map->set(key, readList(dl));
    } else if (auto* rl = value.as<VrkList>()) {
      map->set(key, readMap(rl));
    } else {
      map->set(key, VrkDynamicHelper::toDynamic(value));
    }
  }
  return map;
}

}  // namespace zorbyne::io
