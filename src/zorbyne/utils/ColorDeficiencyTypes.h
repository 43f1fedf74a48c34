#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zorbyne::utils {

// The kinds of colour-vision deficiency a colour matrix can simulate.
enum class ColorDeficiencyTypes : int {
  Protanopia = 0,
  Protanomaly = 1,
  Deuteranopia = 2,
  Deuteranomaly = 3,
  Tritanopia = 4,
  Tritanomaly = 5,
  Achromatopsia = 6,
  Achromatomaly = 7,
};

inline constexpr int kColorDeficiencyCount = 8;

inline int colorDeficiencyIndex(ColorDeficiencyTypes type) { return static_cast<int>(type); }

// The constructor name ("Protanopia" ...), or an empty view for an index
// outside the eight.
std::string_view colorDeficiencyName(ColorDeficiencyTypes type);

// "ColorDeficiencyTypes." followed by the constructor name.
std::string toString(ColorDeficiencyTypes type);

// Looks a value up by its constructor name; throws std::invalid_argument for
// any other name.
ColorDeficiencyTypes colorDeficiencyByName(std::string_view name);

// Makes a value by name with an argument list of argCount elements. No
// constructor takes arguments, so a non-empty list throws
// std::invalid_argument, as does an unknown name.
ColorDeficiencyTypes createColorDeficiency(std::string_view name, std::size_t argCount);

// The 4 x 5 matrix of a type, 20 numbers in row order, or nullptr for an
// index outside the eight.
const std::array<double, 20>* colorDeficiencyMatrix(ColorDeficiencyTypes type);

}  // namespace zorbyne::utils
