#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Event.h"

namespace platform::display {

using EventListener = std::function<void(Event&)>;
using ListenerId = std::uint64_t;

// Listeners per event type. Higher priority runs first; equal priorities run
// in the order they were added. A listener removed during a dispatch is not
// called any more; one added during a dispatch waits for the next dispatch.
class EventDispatcher {
 public:
  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  virtual ~EventDispatcher();

  ListenerId addEventListener(const std::string& type, EventListener listener, bool useCapture = false,
                              int priority = 0);
  void removeEventListener(const std::string& type, ListenerId id);
  void removeAllEventListeners(const std::string& type);
  bool hasEventListener(const std::string& type) const;
  // True while any listener of any type is added.
  bool hasAnyEventListener() const;
  // Also true when an ancestor would be called in the capture or bubble phase.
  virtual bool willTrigger(const std::string& type) const { return hasEventListener(type); }

  // Returns false when a listener prevented the default action.
  virtual bool dispatchEvent(Event& event);

  // Calls this object's own listeners for one phase.
  void invokeListeners(Event& event, bool capturePhase);

  // The dispatchers with a listener for a type the stage broadcasts ("enterFrame",
  // "activate", "deactivate"), in no order: a broadcast visits these rather than the
  // whole display list.
  static const std::vector<EventDispatcher*>& broadcastListeners() { return broadcastList(); }

 private:
  static std::vector<EventDispatcher*>& broadcastList();
  // Joins or leaves the broadcast list as its listeners change.
  void updateBroadcastListing();
  bool broadcastListed_ = false;

  // A listener's callable and its flag, shared with a dispatch that is running it.
  // Removed slots go back to a kept pool once no dispatch holds them.
  struct Slot {
    EventListener fn;
    bool alive = true;
  };
  struct Entry {
    ListenerId id;
    int priority;
    bool useCapture;
    std::shared_ptr<Slot> slot;
  };
  static std::shared_ptr<Slot> takeSlot(EventListener&& listener);
  static void retireSlot(std::shared_ptr<Slot>&& slot);
  static void sweepRetiredSlots();
  // A type's list stays, empty, when its last listener goes: listening again takes no memory.
  std::map<std::string, std::vector<Entry>> listeners_;
  static ListenerId nextId_;
};

}  // namespace platform::display
