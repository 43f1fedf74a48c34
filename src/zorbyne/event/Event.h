// A listener list. It has no dispatch of its own: whoever fires the list walks it
// with `dispatch`, which keeps going while listeners add or remove listeners.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace zorbyne::event {

class Event : public runtime::Object {
  SKV_CLASS_EXTERN(Event, runtime::Object, "com.zorbyne.event.Event")

  // Any value may sit in a slot, null included; the walk reports a slot it cannot call.
  runtime::ArrayRef listeners = runtime::makeArray();
  SKV_FIELD(listeners);
  std::int32_t length = 0;
  SKV_FIELD(length);
  // The slot the walk in progress is calling.
  std::int32_t _dispatchIndex = -1;
  SKV_FIELD(_dispatchIndex);

  // Appends without looking for duplicates.
  void add(const runtime::Dynamic& listener);
  SKV_METHOD(add);
  // Two function values read from the same member of the same object count as equal.
  bool has(const runtime::Dynamic& listener);
  SKV_METHOD(has);
  // Takes out every equal slot, last to first, moving the walk cursor back with each
  // slot taken out at or before it, so a walk in progress skips and repeats nothing.
  void remove(const runtime::Dynamic& listener);
  SKV_METHOD(remove);
  void removeAll();
  SKV_METHOD(removeAll);
};

using EventRef = std::shared_ptr<Event>;

// Walks the list: every listener once, in order, each call inside its own guard that
// logs the failure and goes on. Listeners appended during the walk are called in it;
// `length` is read again before every call. A null or empty list calls nothing.
// `event` names the list in the failure's log line ("whenUpdated").
void dispatch(Event* list, const runtime::Args& args = {}, const char* event = nullptr);
// Holds the list for the walk, so a listener may drop the last other reference.
inline void dispatch(EventRef list, const runtime::Args& args = {}, const char* event = nullptr) {
  dispatch(list.get(), args, event);
}

// The log line of a listener's failure: "Error in listener _event_Updating of
// SceneEvents_14 on whenUpdated: Null Object Reference" for a method read from a
// script (or wrapping one); the error text alone for an anonymous function. Built only
// when a listener fails, from names the function value already holds.
std::string listenerFailure(const runtime::Dynamic& listener, const char* event, const std::exception& e);

// The Event held by a value, or null for any other value.
EventRef asEvent(const runtime::Dynamic& value);

}  // namespace zorbyne::event
