#pragma once
// The pictures of the content, drawn by code at unscaled size.
#include <string>

#include "Image.h"

namespace gen {

// One frame of an actor animation of the named look; throws for an unknown look.
Image drawFrame(const std::string& look, int frame, int width, int height);
// One frame of a tile of the named look.
Image drawTile(const std::string& look, int frame, int width, int height);
// A background picture of the named look.
Image drawBackground(const std::string& look, int width, int height);
// The colour with `delta` added to each of red, green and blue (kept in 0..255).
uint32_t shade(uint32_t c, int delta);
// Text in the 5 x 7 pixel font, 6 pixels a character, its top-left at (x, y).
void drawLabel(Image& img, int x, int y, const std::string& text, uint32_t colour);

}  // namespace gen
