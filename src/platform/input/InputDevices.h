#pragma once
// The input pump: SDL2 events (keyboard, mouse, touch, raw joysticks, window
// focus and size) and injected events, turned into the platform's events and
// handed to listeners, and to the stage when one is set. pump() runs on the
// game thread between frames, so no listener ever runs inside a step. SDL's
// queue has one reader: this pump, or the application's loop when it is made
// the event source.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Signal.h"
#include "platform/display/InputEvents.h"
#include "platform/input/Joystick.h"

union SDL_Event;
struct SDL_Window;

namespace platform {

namespace app {
class Application;
}
namespace display {
class Stage;
}

class InputDevices {
 public:
  // What the pump keeps between calls; the current devices hold it (app::Devices).
  struct State;
  static std::shared_ptr<State> makeState();

  // Starts SDL's event and joystick parts; joysticks already plugged in
  // connect at the next pump. False, with the reason, when SDL refuses.
  static bool open(std::string* error = nullptr);
  // Disconnects every joystick (onDisconnect runs) and stops SDL's parts.
  static void close();
  static bool isOpen();

  // Polls SDL's queue, then hands out the injected events, in order.
  static void pump();
  // Converts and hands out one SDL event (for a loop that polls by itself).
  static void handleSDLEvent(const SDL_Event& event);

  // Where the pointer stands on the screen while it is outside the window, where no
  // event tells of it: the place that a motion into the window is told from, as the
  // hand's move or as the window's coming to a pointer at rest. Looked at once a frame
  // (the first before the window shows), and kept only where no event still to be read
  // tells of the pointer, whose move the look would hold already.
  static void lookAtPointer(SDL_Window* window);

  using Injected = std::variant<KeyboardEvent, MouseEvent, TouchEvent, WindowEvent, JoystickEvent, TextInputEvent>;
  // Queues an event for the next pump, as if a device had sent it. Joystick
  // axis values are taken as -1..1; a connect makes a joystick of that id.
  static void inject(Injected event);

  // The window system's text input: while it is on, typed text arrives as text
  // input events, one per character, and key presses that type a character carry no
  // character code of their own (so no character arrives twice). Keys without text
  // (backspace, enter, arrows) keep their codes.
  static void setTextInput(bool on);
  static bool textInputOn();
  // Each character of a UTF-8 text as one text input event (as typed text arrives);
  // malformed bytes are skipped.
  static std::vector<TextInputEvent> textEvents(std::string_view utf8);
  static void injectText(std::string_view utf8);

  // Keyboard, mouse and touch events also go to this stage, after the
  // listeners above: keys to the stage itself, mouse and touch events to the
  // object under the pointer (with over/out and click), bubbling up to the
  // stage; null stops that. The stage takes the window's size, so a window pixel is a
  // stage unit.
  static void setStage(display::Stage* stage);
  // Takes SDL's events from the application's loop (its onEvent) instead of
  // polling SDL's queue in pump(); null polls again.
  static void useEventSource(app::Application* application);

  // Touch positions come normalised to the window; this is its size in stage
  // units (0: the stage's size, when a stage is set).
  static void setStageSize(double width, double height);
  static bool supportsTouchEvents() { return true; }

  static Signal<const KeyboardEvent&> onKey;
  static Signal<const TextInputEvent&> onText;
  static Signal<const MouseEvent&> onMouse;
  static Signal<const TouchEvent&> onTouch;
  static Signal<const WindowEvent&> onWindow;
};

}  // namespace platform
