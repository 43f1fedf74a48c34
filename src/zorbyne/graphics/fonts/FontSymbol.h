#pragma once
#include <cstdint>

namespace zorbyne::graphics::fonts {

// One glyph of a bitmap font, in page pixels.
struct FontSymbol {
  // Index of the glyph's tile in the font's tile set; -1 when nothing is drawn.
  std::int32_t tileID = -1;
  std::int32_t xoffset = 0;
  std::int32_t yoffset = 0;
  std::int32_t xadvance = 0;
};

}  // namespace zorbyne::graphics::fonts
