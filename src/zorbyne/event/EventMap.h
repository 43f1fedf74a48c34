// Keyed listener lists. The event map keys lists by control name and keeps the names
// in the order of first use; the tables key them by number or object (actor types,
// groups, sounds, channels), one or two levels deep.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "zorbyne/event/Event.h"

namespace zorbyne::event {

// Control name -> listener list whose listeners take (pressed, released).
class EventMap_String_func_Bool_Bool_Void : public runtime::Object {
  SKV_CLASS_EXTERN(EventMap_String_func_Bool_Bool_Void, runtime::Object,
                   "com.zorbyne.event.EventMap_String_func_Bool_Bool_Void")

  // Every key that has a list, in the order of creation; never shrinks.
  runtime::ArrayRef keys = runtime::makeArray();
  SKV_FIELD(keys);
  runtime::MapRef map = runtime::makeMap();
  SKV_FIELD(map);

  // Null when there is no list under the key; never creates one.
  EventRef getEvent(const std::string& key);
  SKV_METHOD(getEvent);
  EventRef getOrCreateEvent(const std::string& key);
  SKV_METHOD(getOrCreateEvent);
  // True once any key has been created, even if its list is empty again.
  bool hasEvents();
  SKV_METHOD(hasEvents);

  // The step's key-state walk: in key order, each control pressed or released in
  // this step has its list walked with (pressed, released).
  void walkKeys(const std::function<bool(const std::string&)>& pressed,
                const std::function<bool(const std::string&)>& released);
};

// Listener lists keyed by an integer (a number's integer form) or by the identity
// of an object; texts are keys of their own.
class EventTable : public runtime::Object {
  SKV_CLASS_EXTERN(EventTable, runtime::Object, "com.zorbyne.event.EventTable")

  EventRef get(const runtime::Dynamic& key) const;
  SKV_METHOD(get);
  EventRef getOrCreate(const runtime::Dynamic& key);
  SKV_METHOD(getOrCreate);
  bool exists(const runtime::Dynamic& key) const;
  SKV_METHOD(exists);
  std::size_t size() const { return lists_.size(); }

 private:
  using Key = std::variant<std::int32_t, std::string, const runtime::Object*>;
  static Key keyOf(const runtime::Dynamic& key);
  std::map<Key, EventRef> lists_;
};

// Two levels of integer keys, as collisions between two types or groups are filed.
class EventTable2 : public runtime::Object {
  SKV_CLASS_EXTERN(EventTable2, runtime::Object, "com.zorbyne.event.EventTable2")

  EventRef get(std::int32_t key1, std::int32_t key2) const;
  SKV_METHOD(get);
  EventRef getOrCreate(std::int32_t key1, std::int32_t key2);
  SKV_METHOD(getOrCreate);
  // Whether any list was filed under the first key (the inner map may be empty).
  bool hasFirst(std::int32_t key1) const { return lists_.count(key1) != 0; }
  // Drops the list at (key1, key2); the inner map stays, even when emptied.
  void remove(std::int32_t key1, std::int32_t key2);

 private:
  std::map<std::int32_t, std::map<std::int32_t, EventRef>> lists_;
};

}  // namespace zorbyne::event
