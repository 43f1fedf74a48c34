#pragma once
// A 5 x 7 pixel font for the printable ASCII characters, turned into a bitmap-font
// page image and its AngelCode XML descriptor at any asset scale; other characters
// come as 8 x 16 or 16 x 16 glyphs (Unifont) added below the ASCII cells.
#include <string>

#include "Image.h"
#include "Unifont.h"

namespace gen {

struct FontPage {
  Image page;
  std::string descriptor;  // .fnt text
};

// Glyph cells of 6 x 10 unscaled pixels, 16 to a row, on lines 10 high whose baseline
// is 8 down: the descenders of g, j, p, q and y take the two rows below it. Every size
// is multiplied by `scale` and cut to whole pixels. With wide glyphs the line grows to
// their 16 rows and the ASCII glyphs move down onto the wide glyphs' baseline; `wideGap`
// columns of space go before and after each full-width (16 columns) glyph.
FontPage makeFontPage(double scale, uint32_t colour, const std::string& face, const GlyphTable& wide = {},
                      int wideGap = 0);

// A 3 x 5 pixel font for ASCII (small letters drawn as capitals) in cells of 4 x 6:
// lines 6 pixels apart do not touch.
FontPage makeSmallFontPage(double scale, uint32_t colour, const std::string& face);

// Column bits of the glyph for code c (32..126), bit 0 at the top, nine rows, the
// baseline below row 6; 0 for others.
const uint16_t* glyphColumns(int c);

}  // namespace gen
