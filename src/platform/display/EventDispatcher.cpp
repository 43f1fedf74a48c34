#include "platform/display/EventDispatcher.h"

#include <algorithm>

#include "runtime/KeptBuffer.h"

namespace platform::display {

ListenerId EventDispatcher::nextId_ = 1;

namespace {
bool isBroadcast(const std::string& type) {
  return type == Event::ENTER_FRAME || type == Event::ACTIVATE || type == Event::DEACTIVATE;
}
}  // namespace

EventDispatcher::~EventDispatcher() {
  listeners_.clear();
  updateBroadcastListing();
}

std::vector<EventDispatcher*>& EventDispatcher::broadcastList() {
  // Never freed: dispatchers held by statics may leave it at exit.
  static auto* list = new std::vector<EventDispatcher*>();
  return *list;
}

void EventDispatcher::updateBroadcastListing() {
  bool listens = false;
  for (const auto& [type, list] : listeners_)
    if (!list.empty() && isBroadcast(type)) listens = true;
  if (listens == broadcastListed_) return;
  broadcastListed_ = listens;
  auto& all = broadcastList();
  if (listens) {
    all.push_back(this);
  } else {
    all.erase(std::find(all.begin(), all.end(), this));
  }
}

ListenerId EventDispatcher::addEventListener(const std::string& type, EventListener listener, bool useCapture,
                                             int priority) {
  auto& list = listeners_[type];
  ListenerId id = nextId_++;
  Entry e{id, priority, useCapture, std::make_shared<EventListener>(std::move(listener)), std::make_shared<bool>(true)};
  // Keep the list sorted by priority, stable for equal priorities.
  auto pos = std::find_if(list.begin(), list.end(), [&](const Entry& x) { return x.priority < priority; });
  list.insert(pos, std::move(e));
  if (isBroadcast(type)) updateBroadcastListing();
  return id;
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
  auto it = listeners_.find(type);
  if (it == listeners_.end()) return;
  auto& list = it->second;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].id == id) {
      *list[i].alive = false;
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  if (list.empty()) listeners_.erase(it);
  if (isBroadcast(type)) updateBroadcastListing();
}

void EventDispatcher::removeAllEventListeners(const std::string& type) {
  auto it = listeners_.find(type);
  if (it == listeners_.end()) return;
  for (auto& e : it->second) *e.alive = false;
  listeners_.erase(it);
  if (isBroadcast(type)) updateBroadcastListing();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  auto it = listeners_.find(type);
  return it != listeners_.end() && !it->second.empty();
}

void EventDispatcher::invokeListeners(Event& event, bool capturePhase) {
  auto it = listeners_.find(event.type);
  if (it == listeners_.end()) return;
  // Snapshot: the list may change while listeners run. The callables go as soon
  // as the walk ends.
  runtime::KeptBuffer<std::vector<Entry>, EventDispatcher> snapshot;
  snapshot->assign(it->second.begin(), it->second.end());
  for (auto& e : *snapshot) {
    if (e.useCapture != capturePhase) continue;
    if (!*e.alive) continue;
    event.currentTarget = this;
    auto fn = e.fn;  // keeps the callable alive while it runs
    (*fn)(event);
    if (event.immediatePropagationStopped()) break;
  }
}

bool EventDispatcher::dispatchEvent(Event& event) {
  event.resetForDispatch();
  event.target = this;
  event.eventPhase = EventPhase::AT_TARGET;
  invokeListeners(event, false);
  return !event.isDefaultPrevented();
}

}  // namespace platform::display
