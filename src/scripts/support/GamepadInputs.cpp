/*
 * Accepts an id only when it has at most 24 characters and the whole text fits one pattern.
 */
#include "scripts/support/GamepadInputs.h"

#include <regex>

namespace scripts {

bool isGamepadInputId(const std::string& id) {
  static const std::regex INPUT_ID(R"((\d{1,2}, )?(\d{1,3}|[+-]axis \d{1,2}|(up|down|left|right) hat))");
  return id.size() <= 24 && std::regex_match(id, INPUT_ID);
}

}  // namespace scripts
