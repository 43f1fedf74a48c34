#include "platform/display/EventDispatcher.h"

#include <algorithm>

#include "runtime/KeptBuffer.h"

namespace platform::display {

ListenerId EventDispatcher::nextId_ = 1;

namespace {
bool isBroadcast(const std::string& type) {
  return type == Event::ENTER_FRAME || type == Event::ACTIVATE || type == Event::DEACTIVATE;
}

// Enough for the listeners a frame removes and adds again (sounds ending and starting).
constexpr std::size_t kKeptSlots = 64;
}  // namespace

EventDispatcher::~EventDispatcher() {
  for (auto& [type, list] : listeners_)
    for (auto& e : list) retireSlot(std::move(e.slot));
  listeners_.clear();
  updateBroadcastListing();
}

namespace {
template <class Slot>
struct SlotPool {
  std::vector<std::shared_ptr<Slot>> free;     // callable cleared, held by nothing else
  std::vector<std::shared_ptr<Slot>> retired;  // removed while a dispatch still held it
};
}  // namespace

template <class Slot>
static SlotPool<Slot>& slotPool() {
  // Never freed: dispatchers held by statics may retire slots at exit.
  static auto* pool = new SlotPool<Slot>();
  return *pool;
}

std::shared_ptr<EventDispatcher::Slot> EventDispatcher::takeSlot(EventListener&& listener) {
  auto& pool = slotPool<Slot>();
  if (pool.free.empty()) return std::make_shared<Slot>(Slot{std::move(listener), true});
  auto slot = std::move(pool.free.back());
  pool.free.pop_back();
  slot->fn = std::move(listener);
  slot->alive = true;
  return slot;
}

void EventDispatcher::retireSlot(std::shared_ptr<Slot>&& slot) {
  if (!slot) return;
  slot->alive = false;
  auto& pool = slotPool<Slot>();
  if (slot.use_count() > 1) {
    // A running dispatch still calls or skips it: its callable goes when that walk ends.
    pool.retired.push_back(std::move(slot));
    return;
  }
  slot->fn = nullptr;
  if (pool.free.size() < kKeptSlots) pool.free.push_back(std::move(slot));
  slot.reset();
}

void EventDispatcher::sweepRetiredSlots() {
  auto& pool = slotPool<Slot>();
  for (size_t i = 0; i < pool.retired.size();) {
    if (pool.retired[i].use_count() > 1) {
      ++i;
      continue;
    }
    auto slot = std::move(pool.retired[i]);
    pool.retired[i] = std::move(pool.retired.back());
    pool.retired.pop_back();
    retireSlot(std::move(slot));
  }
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
  Entry e{id, priority, useCapture, takeSlot(std::move(listener))};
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
      auto slot = std::move(list[i].slot);
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      retireSlot(std::move(slot));
      break;
    }
  }
  if (isBroadcast(type)) updateBroadcastListing();
}

void EventDispatcher::removeAllEventListeners(const std::string& type) {
  auto it = listeners_.find(type);
  if (it == listeners_.end()) return;
  // Out of the list before any callable goes: destroying one may reach this dispatcher.
  runtime::KeptBuffer<std::vector<std::shared_ptr<Slot>>, struct RemovedSlots> removed;
  for (auto& e : it->second) removed->push_back(std::move(e.slot));
  it->second.clear();
  for (auto& slot : *removed) slot->alive = false;
  for (auto& slot : *removed) retireSlot(std::move(slot));
  if (isBroadcast(type)) updateBroadcastListing();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  auto it = listeners_.find(type);
  return it != listeners_.end() && !it->second.empty();
}

bool EventDispatcher::hasAnyEventListener() const {
  for (const auto& [type, list] : listeners_)
    if (!list.empty()) return true;
  return false;
}

void EventDispatcher::invokeListeners(Event& event, bool capturePhase) {
  auto it = listeners_.find(event.type);
  if (it == listeners_.end()) return;
  // Snapshot: the list may change while listeners run. The callables go as soon
  // as the walk ends.
  {
    runtime::KeptBuffer<std::vector<Entry>, EventDispatcher> snapshot;
    snapshot->assign(it->second.begin(), it->second.end());
    for (auto& e : *snapshot) {
      if (e.useCapture != capturePhase) continue;
      if (!e.slot->alive) continue;
      event.currentTarget = this;
      auto slot = e.slot;  // keeps the callable alive while it runs
      slot->fn(event);
      if (event.immediatePropagationStopped()) break;
    }
  }
  sweepRetiredSlots();
}

bool EventDispatcher::dispatchEvent(Event& event) {
  event.resetForDispatch();
  event.target = this;
  event.eventPhase = EventPhase::AT_TARGET;
  invokeListeners(event, false);
  return !event.isDefaultPrevented();
}

}  // namespace platform::display
