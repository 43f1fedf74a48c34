/*
 * Maps each ColorDeficiencyTypes value to its name and its colour matrix through two tables
 * indexed by the enum's number. Lookups by value check the range first and answer an out-of-range
 * value with an empty name, its number as text or a null matrix. Lookups by name throw instead.
 */
#include "zorbyne/utils/ColorDeficiencyTypes.h"

#include <stdexcept>

namespace zorbyne::utils {

namespace {

// The order must follow the enum's numbers and match kMatrices, because colorDeficiencyByName()
// casts the position found here straight back to the enum.
constexpr std::string_view kNames[kColorDeficiencyCount] = {
    "Protanopia", "Protanomaly", "Deuteranopia",  "Deuteranomaly",
    "Tritanopia", "Tritanomaly", "Achromatopsia", "Achromatomaly",
};

// Red, green, blue and alpha rows; the alpha row is always (0, 0, 0, 1, 0).
constexpr std::array<double, 20> kMatrices[kColorDeficiencyCount] = {
    {0.567, 0.433, 0, 0, 0, 0.558, 0.442, 0, 0, 0, 0, 0.242, 0.758, 0, 0, 0, 0, 0, 1, 0},
    {0.817, 0.183, 0, 0, 0, 0.333, 0.667, 0, 0, 0, 0, 0.125, 0.875, 0, 0, 0, 0, 0, 1, 0},
    {0.625, 0.375, 0, 0, 0, 0.7, 0.3, 0, 0, 0, 0, 0.3, 0.7, 0, 0, 0, 0, 0, 1, 0},
    {0.8, 0.2, 0, 0, 0, 0.258, 0.742, 0, 0, 0, 0, 0.142, 0.858, 0, 0, 0, 0, 0, 1, 0},
    {0.95, 0.05, 0, 0, 0, 0, 0.433, 0.567, 0, 0, 0, 0.475, 0.525, 0, 0, 0, 0, 0, 1, 0},
    {0.967, 0.033, 0, 0, 0, 0, 0.733, 0.267, 0, 0, 0, 0.183, 0.817, 0, 0, 0, 0, 0, 1, 0},
    {0.299, 0.587, 0.114, 0, 0, 0.299, 0.587, 0.114, 0, 0, 0.299, 0.587, 0.114, 0, 0, 0, 0, 0, 1, 0},
    {0.618, 0.32, 0.062, 0, 0, 0.163, 0.775, 0.062, 0, 0, 0.163, 0.32, 0.516, 0, 0, 0, 0, 0, 1, 0},
};

// The enum has int as its underlying type, so a cast can produce values outside the eight names;
// this check keeps them away from the tables.
bool inRange(ColorDeficiencyTypes type) {
  int i = colorDeficiencyIndex(type);
  return i >= 0 && i < kColorDeficiencyCount;
}

}  // namespace

std::string_view colorDeficiencyName(ColorDeficiencyTypes type) {
  return inRange(type) ? kNames[colorDeficiencyIndex(type)] : std::string_view();
}

std::string toString(ColorDeficiencyTypes type) {
  std::string text = "ColorDeficiencyTypes.";
  if (inRange(type)) {
    text += colorDeficiencyName(type);
  } else {
    // A value of 9, for example, prints as "ColorDeficiencyTypes.9".
    text += std::to_string(colorDeficiencyIndex(type));
  }
  return text;
}

ColorDeficiencyTypes colorDeficiencyByName(std::string_view name) {
  for (int i = 0; i < kColorDeficiencyCount; ++i) {
    if (kNames[i] == name) return static_cast<ColorDeficiencyTypes>(i);
  }
  throw std::invalid_argument("ColorDeficiencyTypes has no constructor " + std::string(name));
}

ColorDeficiencyTypes createColorDeficiency(std::string_view name, std::size_t argCount) {
  // The name is resolved first, so an unknown name is reported as such even when arguments were
  // passed too.
  ColorDeficiencyTypes type = colorDeficiencyByName(name);
  if (argCount != 0) {
    throw std::invalid_argument("ColorDeficiencyTypes." + std::string(name) + " takes no arguments");
  }
  return type;
}

const std::array<double, 20>* colorDeficiencyMatrix(ColorDeficiencyTypes type) {
  // Points into the constant table, so the caller neither frees it nor has to copy it.
  return inRange(type) ? &kMatrices[colorDeficiencyIndex(type)] : nullptr;
}

}  // namespace zorbyne::utils
