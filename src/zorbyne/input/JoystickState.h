// The live state of one connected joystick: hat, axis directions and values,
// buttons. Reading past a list's end gives 0 or false; writing there grows it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/input/Joystick.h"
#include "runtime/Object.h"

namespace zorbyne {

class JoystickState : public runtime::Object {
  SKV_CLASS(JoystickState, runtime::Object, "com.zorbyne.JoystickState")

  platform::Joystick* joystick = nullptr;
  // [horizontal: -1 left, 1 right; vertical: -1 up, 1 down]
  std::vector<std::int32_t> hatState{0, 0};
  std::vector<std::int32_t> axisState;
  std::vector<double> axisPressure;
  std::vector<bool> buttonState;

  JoystickState() = default;
  explicit JoystickState(platform::Joystick& j)
      : joystick(&j), axisState(static_cast<std::size_t>(std::max(0, j.numAxes)), 0),
        axisPressure(static_cast<std::size_t>(std::max(0, j.numAxes)), 0.0) {}

  template <class T>
  static T read(const std::vector<T>& list, std::int32_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? T(list[static_cast<std::size_t>(i)]) : T();
  }
  template <class T, class V>
  static void write(std::vector<T>& list, std::int32_t i, V value) {
    if (i < 0) return;
    if (static_cast<std::size_t>(i) >= list.size()) list.resize(static_cast<std::size_t>(i) + 1, T());
    list[static_cast<std::size_t>(i)] = static_cast<T>(value);
  }
};

}  // namespace zorbyne
