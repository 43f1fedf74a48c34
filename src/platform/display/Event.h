/*
 * Carries one event through a dispatch, together with the flags its listeners set.
 * EventDispatcher::dispatchEvent clears the stop flags and sets target and phase; invokeListeners
 * then sets currentTarget before each call and tests the immediate stop after it. The dispatch
 * result is the opposite of isDefaultPrevented.
 */
#pragma once
#include <string>

namespace platform::display {

class EventDispatcher;

enum class EventPhase { CAPTURING_PHASE = 1, AT_TARGET = 2, BUBBLING_PHASE = 3 };

class Event {
 public:
  static constexpr const char* ACTIVATE = "activate";
  static constexpr const char* ADDED = "added";
  static constexpr const char* ADDED_TO_STAGE = "addedToStage";
  static constexpr const char* CHANGE = "change";
  static constexpr const char* CLOSE = "close";
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* DEACTIVATE = "deactivate";
  static constexpr const char* ENTER_FRAME = "enterFrame";
  static constexpr const char* EXIT_FRAME = "exitFrame";
  static constexpr const char* FULLSCREEN = "fullScreen";
  static constexpr const char* REMOVED = "removed";
  static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
  static constexpr const char* RENDER = "render";
  static constexpr const char* RESIZE = "resize";

  explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
      : type(std::move(type)), bubbles(bubbles), cancelable(cancelable) {}
  virtual ~Event() = default;

  // Listeners are looked up by this text, so it must match the string they were added under.
  std::string type;
  bool bubbles;
  bool cancelable;
  // Both pointers are plain references without ownership.
  EventDispatcher* target = nullptr;
  EventDispatcher* currentTarget = nullptr;
  EventPhase eventPhase = EventPhase::AT_TARGET;

  void preventDefault() {
    // Without cancelable the call has no effect, and dispatchEvent still returns true.
    if (cancelable) defaultPrevented_ = true;
  }
  bool isDefaultPrevented() const { return defaultPrevented_; }
  void stopPropagation() { stopped_ = true; }
  // An immediate stop implies an ordinary one, so both flags are set.
  void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
  bool propagationStopped() const { return stopped_; }
  bool immediatePropagationStopped() const { return stoppedNow_; }
  // Leaves defaultPrevented_ as it is: an event already cancelled still reports that when
  // dispatched again.
  void resetForDispatch() { stopped_ = stoppedNow_ = false; }

 private:
  bool defaultPrevented_ = false;
  bool stopped_ = false;
  bool stoppedNow_ = false;
};

// Full-screen change of the stage.
class FullScreenEvent : public Event {
 public:
  // Same text as Event::FULLSCREEN, so listeners added under either constant share one list.
  static constexpr const char* FULL_SCREEN = "fullScreen";
  FullScreenEvent(std::string type, bool fullScreen, bool interactive)
      : Event(std::move(type)), fullScreen(fullScreen), interactive(interactive) {}
  bool fullScreen;
  bool interactive;
};

}  // namespace platform::display
