// One named game control ("P1jump", "Nav_Select") and the keys and joystick
// inputs bound to it. The flags are written by Input only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Object.h"

namespace zorbyne {

class Control : public runtime::Object {
  SKV_CLASS_EXTERN(Control, runtime::Object, "com.zorbyne.Control")

  using KeyList = std::shared_ptr<std::vector<std::int32_t>>;
  using ButtonList = std::shared_ptr<std::vector<std::string>>;

  std::string name;
  SKV_FIELD(name);
  // Kept by the key map; a caller holding the list sees later bindings.
  KeyList keys = std::make_shared<std::vector<std::int32_t>>();
  // Joystick input ids, kept by the joystick map.
  ButtonList buttons = std::make_shared<std::vector<std::string>>();
  bool pressed = false;
  SKV_FIELD(pressed);
  bool released = false;
  SKV_FIELD(released);
  bool down = false;
  SKV_FIELD(down);
  double pressure = 0;
  SKV_FIELD(pressure);

  explicit Control(std::string controlName = "") : name(std::move(controlName)) {}
};

using ControlRef = std::shared_ptr<Control>;

}  // namespace zorbyne
