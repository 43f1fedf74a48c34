// Joystick input ids: "3" (a button), "+axis 0" / "-axis 1" (an axis direction),
// "left hat" ... "down hat" (a hat direction), with "<joystick id>, " in front
// while several gamepads are told apart. fromID parses an id into numbers.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Object.h"

namespace zorbyne {

class JoystickButton : public runtime::Object {
  SKV_CLASS(JoystickButton, runtime::Object, "com.zorbyne.JoystickButton")

  static constexpr std::int32_t DEVICE = 0, TYPE = 1;
  static constexpr std::int32_t UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3;
  static constexpr std::int32_t AXIS = 0, HAT = 1, BUTTON = 2, BALL = 3;

  std::string id;
  SKV_FIELD(id);
  // [joystick id, kind, index or component, direction (axis and hat only)]
  std::vector<std::int32_t> a;

  // Parsed once per text; the flag at the first parse decides.
  static std::map<std::string, std::shared_ptr<JoystickButton>> cacheFromID;

  // Cuts the device prefix while gamepads are not told apart.
  static std::string normalize(const std::string& id);
  SKV_STATIC(normalize);
  static std::shared_ptr<JoystickButton> fromID(const std::string& id);

  bool equals(const std::shared_ptr<JoystickButton>& other) const { return other && other->id == id; }

  // Leading white space, sign, decimal digits or "0x" hex digits; 0 without a number.
  static std::int32_t parseInt(const std::string& text);
};

}  // namespace zorbyne
