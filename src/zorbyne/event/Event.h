// A listener list. It has no dispatch of its own: whoever fires the list walks it
// with `dispatch`, which keeps going while listeners add or remove listeners.
#pragma once

#include <cstdint>
#include <memory>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace zorbyne::event {

class Event : public runtime::Object {
  SKV_CLASS(Event, runtime::Object, "com.zorbyne.event.Event")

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
void dispatch(Event* list, const runtime::Args& args = {});
// Holds the list for the walk, so a listener may drop the last other reference.
inline void dispatch(EventRef list, const runtime::Args& args = {}) { dispatch(list.get(), args); }

// The Event held by a value, or null for any other value.
EventRef asEvent(const runtime::Dynamic& value);

}  // namespace zorbyne::event
