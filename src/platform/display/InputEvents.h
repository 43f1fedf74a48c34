#pragma once
// The platform's input events, as the stage hands them to listeners. Keyboard,
// mouse and touch events bubble and can be cancelled, like the stage's own.
#include <cstdint>
#include <string>

#include "platform/display/Event.h"

namespace platform {

// Key codes are the classic ones (letters 65-90, digit row 48-57, keypad
// 96-111, F1-F15 112-126); keys with no classic code get codes above the last
// classic one (kMaxKeyCode, platform/input/KeyCodes.h).
struct KeyboardEvent : display::Event {
  static constexpr const char* KEY_DOWN = "keyDown";
  static constexpr const char* KEY_UP = "keyUp";
  explicit KeyboardEvent(std::string type = KEY_DOWN) : Event(std::move(type), true, true) {}
  int keyCode = 0;
  int charCode = 0;     // the character typed, 0 for none
  int keyLocation = 0;  // 0 standard, 1 left, 2 right, 3 numeric keypad
  bool shiftKey = false;
  bool ctrlKey = false;
  bool altKey = false;
  bool commandKey = false;
  bool repeat = false;  // held down and repeating
};

// One character of text from the window system's text input (the keyboard layout,
// dead keys and composed letters applied), sent only while text input is on.
struct TextInputEvent : display::Event {
  static constexpr const char* TEXT_INPUT = "textInput";
  TextInputEvent() : Event(TEXT_INPUT, true, true) {}
  int charCode = 0;     // the character's code point
  bool repeat = false;  // the text of a key held down and repeating
};

struct MouseEvent : display::Event {
  // "mouseDown", "mouseUp", "rightMouseDown", "rightMouseUp", "middleMouseDown",
  // "middleMouseUp", "mouseMove", "mouseWheel", "mouseLeave".
  explicit MouseEvent(std::string type = "mouseMove") : Event(std::move(type), true, false) {}
  double stageX = 0;
  double stageY = 0;
  int delta = 0;  // wheel steps, positive away from the user
  bool buttonDown = false;
  // Whether the player's hand moved the pointer on the screen to where this event finds
  // it; false where only the window moved, resized or switched its mode under a pointer
  // at rest, whose place in the window changed all the same.
  bool handMoved = true;
};

struct TouchEvent : display::Event {
  // "touchBegin", "touchMove", "touchEnd".
  explicit TouchEvent(std::string type = "touchBegin") : Event(std::move(type), true, false) {}
  int touchPointID = 0;
  double stageX = 0;
  double stageY = 0;
  double pressure = 0;
  bool isPrimaryTouchPoint = false;
};

struct WindowEvent : display::Event {
  // "activate", "deactivate", "resize", "restore", "maximize", "minimize", "close", "quit".
  explicit WindowEvent(std::string type = "activate") : Event(std::move(type)) {}
  int width = 0;
  int height = 0;
};

// The four directions of a joystick hat; the bits match the usual hat encoding.
struct JoystickHatPosition {
  static constexpr uint8_t CENTER = 0, UP = 1, RIGHT = 2, DOWN = 4, LEFT = 8;
  uint8_t bits = CENTER;
  bool up() const { return bits & UP; }
  bool down() const { return bits & DOWN; }
  bool left() const { return bits & LEFT; }
  bool right() const { return bits & RIGHT; }
};

// A joystick event to inject; real devices produce the same ones.
struct JoystickEvent {
  enum class Kind { Connect, Disconnect, Axis, ButtonDown, ButtonUp, Hat, Trackball };
  explicit JoystickEvent(Kind k = Kind::Connect) : kind(k) {}
  Kind kind;
  int id = 0;       // joystick id
  int index = 0;    // axis, button, hat or trackball
  double x = 0;     // axis value (-1..1) or trackball x
  double y = 0;     // trackball y
  uint8_t hat = 0;  // JoystickHatPosition bits
  // Connect only:
  std::string name;
  int numAxes = 0, numButtons = 0, numHats = 0, numTrackballs = 0;
};

}  // namespace platform
