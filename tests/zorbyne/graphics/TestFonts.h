// Bitmap fonts made inside the tests: each glyph is a solid block of its own
// colour on a page laid out left to right with a one-pixel gap.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "zorbyne/graphics/fonts/BitmapFont.h"

namespace testfonts {

// Sizes, offsets and advance are in font pixels and go into the font description unchanged.
struct Glyph {
  char32_t code;
  int width, height, xoffset, yoffset, xadvance;
  std::uint32_t color;  // ARGB of the block
};

// The page and the description belong together: the x values in the XML point at the blocks
// painted on the page.
struct Made {
  std::shared_ptr<platform::bitmap::BitmapData> page;
  std::string xml;
  std::vector<int> pageX;  // where each glyph's block lies on the page
};

// Builds the page in two passes, since the bitmap's size must be known before a block can be
// painted. Widths 3 and 1 put the blocks at x 1 and 5 on a page 7 wide.
inline Made makePage(const std::vector<Glyph>& glyphs, const std::string& spacing, int lineHeight, int base = 0) {
  Made m;
  int w = 1, h = 1;
  for (auto& g : glyphs) {
    m.pageX.push_back(w);
    w += g.width + 1;
    // Two extra rows leave one empty row above and one below the tallest block, as blocks start at
    // y 1.
    h = std::max(h, g.height + 2);
  }
  m.page = std::make_shared<platform::bitmap::BitmapData>(w, h, true, 0);
  m.xml = "<?xml version=\"1.0\"?>\n<font>\n  <info face=\"t\" size=\"8\"";
  // Empty spacing leaves the attribute out altogether, so a font without one can be made as well.
  if (!spacing.empty()) m.xml += " spacing=\"" + spacing + "\"";
  m.xml += "/>\n  <common lineHeight=\"" + std::to_string(lineHeight) + "\" base=\"" + std::to_string(base) +
           "\" pages=\"1\"/>\n  <pages><page id=\"0\" file=\"p.png\"/></pages>\n";
  m.xml += "  <chars count=\"" + std::to_string(glyphs.size()) + "\">\n";
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& g = glyphs[i];
    // A glyph without area paints nothing but still gets its char entry, so it can advance the pen
    // as a space does.
    if (g.width > 0 && g.height > 0)
      m.page->fillRect({double(m.pageX[i]), 1, double(g.width), double(g.height)}, g.color);
    m.xml += "    <char id=\"" + std::to_string(static_cast<std::uint32_t>(g.code)) + "\" x=\"" +
             std::to_string(m.pageX[i]) + "\" y=\"1\" width=\"" + std::to_string(g.width) + "\" height=\"" +
             std::to_string(g.height) + "\" xoffset=\"" + std::to_string(g.xoffset) + "\" yoffset=\"" +
             std::to_string(g.yoffset) + "\" xadvance=\"" + std::to_string(g.xadvance) +
             "\" page=\"0\" chnl=\"15\"/>\n";
  }
  m.xml += "  </chars>\n  <kernings count=\"0\"/>\n</font>\n";
  return m;
}

// Goes through the font's own XML loader, so tests use parsed metrics; base stays at 0.
inline std::shared_ptr<zorbyne::graphics::fonts::BitmapFont> makeFont(const std::vector<Glyph>& glyphs,
                                                                      const std::string& spacing, int lineHeight) {
  Made m = makePage(glyphs, spacing, lineHeight);
  auto f = std::make_shared<zorbyne::graphics::fonts::BitmapFont>();
  f->loadAngelCodeText(m.page, m.xml);
  return f;
}

}  // namespace testfonts
