/*
 * Files listener lists under names, integers, texts or objects. A list comes into being on the
 * first getOrCreate call for its key, while plain lookups return null and insert nothing. In the
 * string map two containers work together: map finds a list by name, and keys gives walkKeys its
 * order.
 */
#include "zorbyne/event/EventMap.h"

#include "runtime/Convert.h"

namespace zorbyne::event {

SKV_CLASS_DEFINE(EventMap_String_func_Bool_Bool_Void)
SKV_CLASS_DEFINE(EventTable)
SKV_CLASS_DEFINE(EventTable2)

using runtime::Dynamic;

EventRef EventMap_String_func_Bool_Bool_Void::getEvent(const std::string& key) {
  return map ? asEvent(map->get(key)) : nullptr;
}

EventRef EventMap_String_func_Bool_Bool_Void::getOrCreateEvent(const std::string& key) {
  if (EventRef e = getEvent(key)) return e;
  auto e = std::make_shared<Event>();
  if (!map) map = runtime::makeMap();
  if (!keys) keys = runtime::makeArray();
  map->set(key, Dynamic(e));
  // Reached only when the lookup found no list, so a name is not added twice and walkKeys does not
  // dispatch its list twice in one walk.
  keys->push_back(Dynamic(key));
  return e;
}

bool EventMap_String_func_Bool_Bool_Void::hasEvents() { return keys && !keys->empty(); }

void EventMap_String_func_Bool_Bool_Void::walkKeys(const std::function<bool(const std::string&)>& pressed,
                                                   const std::function<bool(const std::string&)>& released) {
  // By index: a listener may create lists for new keys.
  for (std::size_t i = 0; keys && i < keys->size(); ++i) {
    std::string key = runtime::toText((*keys)[i]);
    // Both callbacks run before the test, so a control pressed and released within one step gets a
    // single dispatch with (true, true).
    bool p = pressed(key);
    bool r = released(key);
    if (p || r) dispatch(getEvent(key), {p, r});
  }
}

// The variant compares the held type before the value, so the text "5" and the number 5 are
// different keys. Objects match by address, not by content.
EventTable::Key EventTable::keyOf(const Dynamic& key) {
  if (key.isString()) return key.getString();
  if (key.isObject()) return static_cast<const runtime::Object*>(key.getObject());
  return runtime::toInt(key);
}

EventRef EventTable::get(const Dynamic& key) const {
  auto it = lists_.find(keyOf(key));
  return it == lists_.end() ? nullptr : it->second;
}

EventRef EventTable::getOrCreate(const Dynamic& key) {
  // Indexing inserts a null entry for a new key, and the reference lets the next line fill that
  // same entry without a second search.
  EventRef& e = lists_[keyOf(key)];
  if (!e) e = std::make_shared<Event>();
  return e;
}

bool EventTable::exists(const Dynamic& key) const { return lists_.count(keyOf(key)) != 0; }

EventRef EventTable2::get(std::int32_t key1, std::int32_t key2) const {
  auto outer = lists_.find(key1);
  if (outer == lists_.end()) return nullptr;
  auto inner = outer->second.find(key2);
  return inner == outer->second.end() ? nullptr : inner->second;
}

EventRef EventTable2::getOrCreate(std::int32_t key1, std::int32_t key2) {
  EventRef& e = lists_[key1][key2];
  if (!e) e = std::make_shared<Event>();
  return e;
}

void EventTable2::remove(std::int32_t key1, std::int32_t key2) {
  auto outer = lists_.find(key1);
  if (outer != lists_.end()) outer->second.erase(key2);
}

}  // namespace zorbyne::event
