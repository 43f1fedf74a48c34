// What the input asks of the engine: the listener lists it fires, the way the
// engine runs a list, the root the gesture recogniser watches and whether the
// step's key poll has happened. The engine fills them (engine/EngineHooks.cpp);
// unset, the input runs as it does without an engine. And what it asks of a script
// that holds the user's presses back for a while (holdBack).
#pragma once

#include <cstdint>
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

// A press as it comes to the input: a key, a character of the window system's text
// input, or a pad input.
struct InputPress {
  enum class Kind { Key, Text, Pad };
  Kind kind = Kind::Key;
  // A key's code, and the character it or the text input brings (0 for none).
  std::int32_t keyCode = 0, charCode = 0;
  bool shift = false;
  // A key-down, or its text, that the window system repeats while the key is held.
  bool repeat = false;
  std::string padInput;
};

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
  // Asked of each press as it comes: true holds it back for now. A key or pad input
  // held back is down but not pressed, and no listener hears of it; a character is
  // dropped. Its release, and the press made again later by whoever held it back, are
  // heard as any others.
  static inline std::function<bool(const InputPress&)> holdBack;

  static event::Event* list(Listeners which) { return listeners ? listeners(which) : nullptr; }
  static void fire(event::Event* list, const runtime::Args& args, const char* method) {
    if (list && invoke) invoke(list, args, method);
  }
  static bool heldBack(const InputPress& press) { return holdBack && holdBack(press); }
  static void reset() {
    listeners = nullptr;
    controlListeners = nullptr;
    invoke = nullptr;
    root = nullptr;
    keyPollOccurred = nullptr;
    holdBack = nullptr;
  }
};

}  // namespace zorbyne
