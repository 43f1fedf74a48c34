/*
 * Turns joystick input ids from text into number lists that are kept for the life of the program.
 * A lookup goes to the shared cache first and parses only on a miss, so callers asking for the
 * same text share one object. The multiple-gamepads flag in Input decides whether a device prefix
 * is split off or stays part of the text.
 */
#include "zorbyne/input/JoystickButton.h"

#include <cctype>

#include "zorbyne/input/Input.h"

namespace zorbyne {

std::map<std::string, std::shared_ptr<JoystickButton>> JoystickButton::cacheFromID;

std::string JoystickButton::normalize(const std::string& id) {
  if (Input::multipleGamepadsEnabled) return id;
  auto at = id.find(", ");
  // Skips the comma and the blank: "0, +axis 1" becomes "+axis 1".
  return at == std::string::npos ? id : id.substr(at + 2);
}

std::int32_t JoystickButton::parseInt(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Unsigned, so that too many digits wrap instead of overflowing a signed integer, which would be
  // undefined.
  std::uint32_t value = 0;
  bool digits = false;
  // The prefix counts only with a hex digit after it: "0x1F" gives 31, while "0xg" takes the
  // decimal branch and gives 0.
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') && i + 2 < text.size() &&
      std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
    for (i += 2; i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])); ++i) {
      char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
      value = value * 16 + static_cast<std::uint32_t>(c <= '9' ? c - '0' : c - 'a' + 10);
      digits = true;
    }
  } else {
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
      value = value * 10 + static_cast<std::uint32_t>(text[i] - '0');
      digits = true;
    }
  }
  if (!digits) return 0;
  // Wraps like the 32-bit integers it stands for.
  if (negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

std::shared_ptr<JoystickButton> JoystickButton::fromID(const std::string& idText) {
  auto cached = cacheFromID.find(idText);
  if (cached != cacheFromID.end()) return cached->second;

  auto b = std::make_shared<JoystickButton>();
  b->id = idText;
  std::int32_t device = 0;
  std::string work = idText;
  if (Input::multipleGamepadsEnabled) {
    auto comma = idText.find(',');
    if (comma != std::string::npos) {
      device = parseInt(idText.substr(0, comma));
      // The length check keeps substr from throwing when the text ends at the comma.
      work = comma + 2 <= idText.size() ? idText.substr(comma + 2) : std::string();
    }
  }
  if (work.find("axis") != std::string::npos) {
    auto space = work.rfind(' ');
    std::int32_t index = parseInt(space == std::string::npos ? work : work.substr(space + 1));
    // With several gamepads, "1, -axis 2" gives {1, AXIS, 2, -1}; without a leading plus the
    // direction is -1.
    b->a = {device, AXIS, index, !work.empty() && work[0] == '+' ? 1 : -1};
  } else if (work.find("hat") != std::string::npos) {
    std::string word = work.substr(0, work.find(' '));
    std::int32_t component = 0, direction = 0;
    // An unknown word leaves both numbers at 0.
    if (word == "down") component = 1, direction = 1;
    else if (word == "left") component = 0, direction = -1;
    else if (word == "right") component = 0, direction = 1;
    else if (word == "up") component = 1, direction = -1;
    b->a = {device, HAT, component, direction};
  } else {
    b->a = {device, BUTTON, parseInt(work)};
  }
  cacheFromID[idText] = b;
  return b;
}

}  // namespace zorbyne
