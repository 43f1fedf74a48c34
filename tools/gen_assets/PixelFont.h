#pragma once
// A 5 x 7 pixel font for the printable ASCII characters, turned into a bitmap-font
// page image and its AngelCode XML descriptor at any asset scale.
#include <string>

#include "Image.h"

namespace gen {

struct FontPage {
    Image page;
    std::string descriptor;  // .fnt text
};

// Glyph cells of 6 x 9 unscaled pixels, 16 to a row; every size is multiplied by
// `scale` and cut to whole pixels.
FontPage makeFontPage(double scale, uint32_t colour, const std::string& face);

// Column bits of the glyph for code c (32..126), bit 0 at the top; 0 for others.
const unsigned char* glyphColumns(int c);

}  // namespace gen
