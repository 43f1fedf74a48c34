#pragma once
#include <cstdint>
#include <string>

#include "platform/display/Event.h"

namespace platform::display {

class InteractiveObject;

class MouseEvent : public Event {
 public:
  static constexpr const char* CLICK = "click";
  static constexpr const char* MOUSE_DOWN = "mouseDown";
  static constexpr const char* MOUSE_UP = "mouseUp";
  static constexpr const char* MOUSE_MOVE = "mouseMove";
  static constexpr const char* MOUSE_OVER = "mouseOver";
  static constexpr const char* MOUSE_OUT = "mouseOut";
  static constexpr const char* MOUSE_WHEEL = "mouseWheel";
  static constexpr const char* RIGHT_MOUSE_DOWN = "rightMouseDown";
  static constexpr const char* RIGHT_MOUSE_UP = "rightMouseUp";
  static constexpr const char* RIGHT_CLICK = "rightClick";
  static constexpr const char* MIDDLE_MOUSE_DOWN = "middleMouseDown";
  static constexpr const char* MIDDLE_MOUSE_UP = "middleMouseUp";
  static constexpr const char* MIDDLE_CLICK = "middleClick";

  explicit MouseEvent(std::string type, bool bubbles = true) : Event(std::move(type), bubbles) {}
  double localX = 0, localY = 0;
  double stageX = 0, stageY = 0;
  bool buttonDown = false;
  int delta = 0;
  bool ctrlKey = false, shiftKey = false, altKey = false, commandKey = false;
  InteractiveObject* relatedObject = nullptr;
};

class KeyboardEvent : public Event {
 public:
  static constexpr const char* KEY_DOWN = "keyDown";
  static constexpr const char* KEY_UP = "keyUp";

  KeyboardEvent(std::string type, uint32_t keyCode = 0, uint32_t charCode = 0)
      : Event(std::move(type), true), keyCode(keyCode), charCode(charCode) {}
  uint32_t keyCode;
  uint32_t charCode;
  int keyLocation = 0;
  bool ctrlKey = false, shiftKey = false, altKey = false, commandKey = false;
};

class TouchEvent : public Event {
 public:
  static constexpr const char* TOUCH_BEGIN = "touchBegin";
  static constexpr const char* TOUCH_MOVE = "touchMove";
  static constexpr const char* TOUCH_END = "touchEnd";
  static constexpr const char* TOUCH_TAP = "touchTap";
  static constexpr const char* TOUCH_OVER = "touchOver";
  static constexpr const char* TOUCH_OUT = "touchOut";
  static constexpr const char* TOUCH_ROLL_OVER = "touchRollOver";
  static constexpr const char* TOUCH_ROLL_OUT = "touchRollOut";

  explicit TouchEvent(std::string type, bool bubbles = true) : Event(std::move(type), bubbles) {}
  int touchPointID = 0;
  bool isPrimaryTouchPoint = false;
  double localX = 0, localY = 0;
  double stageX = 0, stageY = 0;
  double pressure = 1;
};

}  // namespace platform::display
