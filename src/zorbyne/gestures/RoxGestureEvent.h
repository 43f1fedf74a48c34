// The event the gesture recogniser dispatches on its owner: translated raw
// pointer events and recognised gestures, with a payload in `extra`.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/display/Event.h"
#include "platform/geom/Point.h"

namespace zorbyne::gestures {

class RoxGestureAgent;

class RoxGestureEvent : public platform::display::Event {
 public:
  static constexpr const char* TOUCH_BEGIN = "rox_touch_begin";
  static constexpr const char* TOUCH_END = "rox_touch_end";
  static constexpr const char* TOUCH_MOVE = "rox_touch_move";
  static constexpr const char* TOUCH_OVER = "rox_touch_over";
  static constexpr const char* TOUCH_OUT = "rox_touch_out";
  static constexpr const char* TOUCH_ROLL_OVER = "rox_touch_roll_over";
  // The value differs from the name; listeners compare with the value.
  static constexpr const char* TOUCH_ROLL_OUT = "rox_touch_roll_in";
  static constexpr const char* TOUCH_TAP = "rox_touch_tap";
  static constexpr const char* GESTURE_TAP = "rox_gesture_tap";
  static constexpr const char* GESTURE_LONG_PRESS = "rox_gesture_long_press";
  static constexpr const char* GESTURE_PAN = "rox_gesture_pan";
  static constexpr const char* GESTURE_SWIPE = "rox_gesture_swipe";
  static constexpr const char* GESTURE_BEGIN = "rox_gesture_begin";
  static constexpr const char* GESTURE_PINCH = "rox_gesture_pinch";
  static constexpr const char* GESTURE_ROTATION = "rox_gesture_rotation";
  static constexpr const char* GESTURE_END = "rox_gesture_end";

  // None, a point (pan displacement, swipe velocity) or a number (pinch scale,
  // rotation in radians).
  using Extra = std::variant<std::monostate, platform::geom::Point, double>;

  RoxGestureEvent(std::string type, bool bubbles = true, bool cancelable = false, double localX = 0, double localY = 0,
                  double stageX = 0, double stageY = 0, std::int32_t touchPointID = 0, RoxGestureAgent* agent = nullptr,
                  Extra extra = {})
      : Event(std::move(type), bubbles, cancelable), localX(localX), localY(localY), stageX(stageX), stageY(stageY),
        touchPointID(touchPointID), agent(agent), extra(extra) {}

  double localX, localY, stageX, stageY;
  std::int32_t touchPointID;
  RoxGestureAgent* agent;
  Extra extra;

  bool hasPoint() const { return std::holds_alternative<platform::geom::Point>(extra); }
  platform::geom::Point point() const {
    return hasPoint() ? std::get<platform::geom::Point>(extra) : platform::geom::Point();
  }
  // The number payload, 0 for none.
  double number() const { return std::holds_alternative<double>(extra) ? std::get<double>(extra) : 0.0; }

  std::string toString() const;
};

}  // namespace zorbyne::gestures
