// The shipped fonts' pages are palette pictures, held so by the game, and every glyph
// of every font at every asset scale draws from its palette page the pixels it draws
// from the page's whole pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ContentFiles.h"
#include "platform/WholeFile.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/PNG.h"
#include "zorbyne/graphics/fonts/BitmapFont.h"
#include "zorbyne/graphics/fonts/Utf8.h"

using contenttest::gamePath;
using zorbyne::graphics::fonts::BitmapFont;

namespace {

// The font's characters, a line of `perLine` at a time.
std::vector<std::string> linesOf(const BitmapFont& font, std::size_t perLine) {
  std::vector<std::string> lines;
  std::size_t n = 0;
  for (char32_t c : zorbyne::graphics::fonts::decodeUtf8(font._glyphString)) {
    if (n++ % perLine == 0) lines.emplace_back();
    lines.back() += zorbyne::graphics::fonts::encodeUtf8(c);
  }
  return lines;
}

}  // namespace

TEST(FontPages, EveryGlyphDrawsFromThePaletteThePixelsOfThePage) {
  int fonts = 0;
  for (const char* scale : {"1x", "1.5x", "2x", "4x"}) {
    const std::filesystem::path folder = gamePath(std::string("assets/graphics/") + scale);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() != ".fnt") continue;
      const std::string fnt = entry.path().string();
      const std::string png = std::filesystem::path(entry.path()).replace_extension(".png").string();
      SCOPED_TRACE(fnt);
      const auto held = BitmapFont::loadFiles(fnt, png);
      ASSERT_NE(held, nullptr);
      ASSERT_NE(held->getTileset(), nullptr);
      EXPECT_EQ(held->getTileset()->bitmapData, nullptr) << "its page is not held as a palette";
      BitmapFont whole;
      const auto descriptor = platform::readWholeFile(fnt, platform::kMaxWholeFileBytes);
      ASSERT_TRUE(descriptor);
      whole.loadAngelCodeText(platform::bitmap::loadPNG(png), std::string(descriptor->begin(), descriptor->end()));
      ASSERT_NE(whole.getTileset()->bitmapData, nullptr);
      EXPECT_EQ(held->fault, "");
      for (const std::string& line : linesOf(whole, 40)) {
        const int w = whole.getTextWidth(line) + 2, h = whole.getFontHeight() + 2;
        platform::bitmap::BitmapData fromPixels(w, h, true, 0), fromPalette(w, h, true, 0);
        whole.renderToImg(fromPixels, line, 0, 1, 1, 1, 1, runtime::Dynamic(0), false);
        held->renderToImg(fromPalette, line, 0, 1, 1, 1, 1, runtime::Dynamic(0), false);
        ASSERT_EQ(fromPalette.data(), fromPixels.data()) << line;
      }
      ++fonts;
    }
  }
  // The pack's typed fonts and the game's own at each scale, the default font aside.
  EXPECT_GE(fonts, 4 * 13);
}
