// The game attributes as the scripts read them, and the save they go to.
#pragma once

#include <limits>
#include <string>
#include <string_view>

#include "runtime/Dynamic.h"

namespace scripts {

// The save every setting and progress change goes to.
inline constexpr const char* SAVE = "mySave";
// Whether the player plays full screen (true) or in a window, as last chosen.
inline constexpr const char* FULL_SCREEN = "Fullscreen";
// The gamepad bindings of the controls for any controller (the controls menu's
// attribute map names it for "-"): control name to its input ids joined by "/".
inline constexpr const char* GAME_CONTROLS = "Game Controls";

// getGameAttribute: null when the name was never set.
runtime::Dynamic gameAttribute(std::string_view name);
// setGameAttribute.
void setGameAttribute(const std::string& name, const runtime::Dynamic& value);
// A value counts as true when it is present and neither false nor 0.
bool countsAsTrue(const runtime::Dynamic& value);
// The attribute counted as true; an absent one is false.
bool isTrue(std::string_view name);
// The attribute set and its integer form not 0: 0.5, "0" and "false" are false, where
// isTrue takes them as true (the second secret's unlock is read so).
bool isNonZero(std::string_view name);
// The attribute as a number; an absent one is 0.
double numberOf(std::string_view name);
// The attribute's text form; an absent one reads as "null". (A value's text is
// runtime::toText, or pack::textOf in the pack.)
std::string attributeText(std::string_view name);
// The highest count of deaths and of attempts: a save that holds more is put right
// at the start, so a count that reaches it stays there.
inline constexpr double HIGHEST_COUNT = 1e9;
// A count one up: a whole one (absent, an Int, or a whole Float an Int holds) stays a
// whole number, saved as such (777 -> 778, not 778.0); any other is a number plus 1.
// It goes no higher than `highest`.
runtime::Dynamic oneMore(const runtime::Dynamic& count, double highest = std::numeric_limits<double>::infinity());

}  // namespace scripts
