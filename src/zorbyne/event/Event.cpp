/*
 * Keeps listeners in an array beside a separate count, and fires them by moving a cursor stored in
 * the list itself. add and remove adjust the same count and cursor that dispatch reads before each
 * call, which is how a listener can change the list in mid-walk. A listener that throws is caught
 * and logged under a name built by listenerFailure.
 */
#include "zorbyne/event/Event.h"

#include <exception>

#include "runtime/Convert.h"
#include "runtime/Errors.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne::event {

SKV_CLASS_DEFINE(Event)

using runtime::Dynamic;

void Event::add(const Dynamic& listener) {
  if (!listeners) listeners = runtime::makeArray();
  listeners->push_back(listener);
  length += 1;
}

bool Event::has(const Dynamic& listener) {
  if (!listeners) return false;
  for (const Dynamic& l : *listeners) {
    if (runtime::equals(l, listener)) return true;
  }
  return false;
}

void Event::remove(const Dynamic& listener) {
  if (!listeners) return;
  for (auto i = static_cast<std::int32_t>(listeners->size()) - 1; i >= 0; --i) {
    if (!runtime::equals((*listeners)[static_cast<std::size_t>(i)], listener)) continue;
    listeners->erase(listeners->begin() + i);
    length -= 1;
    // With the cursor at 2 and slot 1 erased, the cursor drops to 1; the walk's own step then
    // brings it to 2, where the former slot 3 now sits.
    if (_dispatchIndex >= i) _dispatchIndex -= 1;
  }
}

void Event::removeAll() {
  if (listeners) listeners->clear();
  length = 0;
  _dispatchIndex = 0;
}

std::string listenerFailure(const Dynamic& listener, const char* event, const std::exception& e) {
  const std::string name = runtime::functionName(listener);
  if (name.empty()) return e.what();
  const auto dot = name.rfind('.');
  // Splits at the last dot, so "a.B.run" reads "run of a.B".
  std::string where = dot == std::string::npos ? name : name.substr(dot + 1) + " of " + name.substr(0, dot);
  if (event) where += std::string(" on ") + event;
  return "Error in listener " + where + ": " + e.what();
}

void dispatch(Event* list, const runtime::Args& args, const char* event) {
  if (!list || list->length <= 0) return;
  list->_dispatchIndex = 0;
  while (list->_dispatchIndex < list->length) {
    Dynamic listener;
    if (list->listeners && list->_dispatchIndex >= 0 &&
        static_cast<std::size_t>(list->_dispatchIndex) < list->listeners->size()) {
      // Copied out of the array, since the listener may erase its own slot while it runs.
      listener = (*list->listeners)[static_cast<std::size_t>(list->_dispatchIndex)];
    }
    try {
      listener.call(args);
    } catch (const std::exception& e) {
      utils::Log::fullError(listenerFailure(listener, event, e), e);
    }
    list->_dispatchIndex += 1;
  }
}

EventRef asEvent(const Dynamic& value) {
  if (!value.isObject()) return nullptr;
  return std::dynamic_pointer_cast<Event>(value.getObjectRef());
}

}  // namespace zorbyne::event
