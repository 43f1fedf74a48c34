// The gamepad input ids as the bindings keep them, checked before they reach the input
// system: a saved binding is a text a player can edit.
#pragma once

#include <string>

namespace scripts {

// Whether the text is one gamepad input id as the input system names them: a button
// number, an axis direction ("+axis 0") or a hat direction ("up hat"), with a gamepad's
// number and ", " in front or not.
bool isGamepadInputId(const std::string& id);
// A binding's text: one input id or more, joined by "/".
inline constexpr const char* INPUT_SEPARATOR = "/";

}  // namespace scripts
