// Small text helpers: name prefixes and the drawn width of a text.
#pragma once

#include <string>

#include "scripts/support/Ids.h"

namespace scripts {

// Whether the text begins with the prefix (scene and attribute names).
bool startsWith(const std::string& text, const std::string& prefix);
// The width of the text in the font in game pixels (the font's measure over the
// engine's image scale); 0 without the font or its bitmap font.
double textWidth(FontId fontId, const std::string& text);

}  // namespace scripts
