// What the input asks of the engine: the listener lists it fires, the way the
// engine runs a list, the root the gesture recogniser watches and whether the
// step's key poll has happened. The engine fills them (engine/EngineHooks.cpp);
// unset, the input runs as it does without an engine.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/Dynamic.h"
#include "zorbyne/event/Event.h"

namespace zorbyne {

class Universal;
namespace event {
class EventMap_String_func_Bool_Bool_Void;
}

struct InputHooks {
  // The engine's lists that input fills with events.
  enum class Listeners {
    AnyKeyPressed,
    AnyKeyReleased,
    AnyGamepadPressed,
    AnyGamepadReleased,
    TouchStarted,
    TouchDragged,
    TouchEnded,
    Swiped,
  };

  // The engine's list of a kind; null without one.
  static inline std::function<event::Event*(Listeners)> listeners;
  // The engine's control listeners by control name; null without them.
  static inline std::function<event::EventMap_String_func_Bool_Bool_Void*()> controlListeners;
  // Runs a list as the engine runs its listeners.
  static inline std::function<void(event::Event*, const runtime::Args&, const char*)> invoke;
  static inline std::function<std::shared_ptr<Universal>()> root;
  static inline std::function<bool()> keyPollOccurred;

  static event::Event* list(Listeners which) { return listeners ? listeners(which) : nullptr; }
  static void fire(event::Event* list, const runtime::Args& args, const char* method) {
    if (list && invoke) invoke(list, args, method);
  }
  static void reset() {
    listeners = nullptr;
    controlListeners = nullptr;
    invoke = nullptr;
    root = nullptr;
    keyPollOccurred = nullptr;
  }
};

}  // namespace zorbyne
