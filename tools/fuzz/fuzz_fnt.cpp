// libFuzzer target over bitmap-font descriptors (.fnt text): any text loads some
// glyphs or none, and drawing every loaded glyph into an image reads only the
// page, wherever the descriptor puts its rectangles.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/bitmap/BitmapData.h"
#include "zorbyne/graphics/fonts/BitmapFont.h"

using platform::bitmap::BitmapData;
using zorbyne::graphics::fonts::BitmapFont;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const auto page = std::make_shared<BitmapData>(16, 16, true, 0xFFFFFFFF);
  BitmapFont font;
  font.loadAngelCodeText(page, std::string(reinterpret_cast<const char*>(data), size));
  const std::string& glyphs = font._glyphString;
  font.getTextWidth(glyphs, 1.5);
  font.getFontHeight(2);
  BitmapData target(24, 12, true, 0);
  // Small scales keep huge offsets and advances cheap: what lies off the image is cut.
  font.renderToImg(target, glyphs.substr(0, 64), 0xFF8040, 1, 0, 0, 1);
  font.renderToImg(target, glyphs.substr(0, 16), 0, 0.5, -3, 2, 0.5, runtime::Dynamic(0), false);
  return 0;
}
