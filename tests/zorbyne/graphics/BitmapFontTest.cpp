/*
 * Tests BitmapFont from reading a descriptor to measuring text and placing or drawing glyphs. The
 * fonts come from small pages and XML made in memory, so expected positions can be worked out from
 * advances, offsets and spacing. Text is decoded to code points, looked up glyph by glyph, and
 * then either summed to a width, turned into tiles on a Tilemap, or painted into a BitmapData. The
 * last tests load one page both as pixels and as a palette picture and require identical output,
 * while checking when the palette font makes pixels at all.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <pugixml.hpp>

#include "TestFonts.h"
#include "platform/bitmap/PNG.h"
#include "platform/bitmap/PalettePicture.h"
#include "platform/display/Tilemap.h"
#include "support/media/TestMedia.h"
#include "zorbyne/config/Config.h"
#include "zorbyne/graphics/fonts/BitmapFont.h"
#include "zorbyne/graphics/fonts/Font.h"
#include "zorbyne/graphics/fonts/Utf8.h"

using platform::bitmap::BitmapData;
using testfonts::Glyph;
using zorbyne::graphics::fonts::BitmapFont;

namespace {

// A and B with advances 5 and 6, spacing 2 and 3, line height 10.
std::shared_ptr<BitmapFont> abFont() {
  // Each glyph lists its code, width, height, x offset, y offset, advance and colour.
  return testfonts::makeFont({{U'A', 4, 6, 1, 2, 5, 0xFFFFFFFF}, {U'B', 5, 6, 0, 2, 6, 0xFFFFFFFF}}, "2,3", 10);
}

}  // namespace

TEST(BitmapFont, ReadsTheDescriptor) {
  auto f = abFont();
  EXPECT_EQ(f->xSpacing, 2);
  EXPECT_EQ(f->ySpacing, 3);
  EXPECT_EQ(f->lineHeight, 10);
  EXPECT_EQ(f->get_numLetters(), 2);
  EXPECT_EQ(f->_glyphString, "AB");
  ASSERT_NE(f->glyph('A'), nullptr);
  // Tile numbers follow the order of the glyphs in the descriptor and index the tileset's
  // rectangles.
  EXPECT_EQ(f->glyph('A')->tileID, 0);
  EXPECT_EQ(f->glyph('B')->tileID, 1);
  EXPECT_EQ(f->glyph('A')->xoffset, 1);
  EXPECT_EQ(f->glyph('A')->yoffset, 2);
  EXPECT_EQ(f->getTileset()->numRects(), 2);
}

TEST(BitmapFont, MeasuresText) {
  auto f = abFont();
  // The width is the sum of the advances plus the spacing between neighbouring characters, scaled
  // and then cut to an integer: "AB" is 5 + 2 + 6 = 13, and at 0.5 the 6.5 becomes 6. A character
  // without a glyph, a newline included, adds no advance but still counts for spacing, so "A?B" is
  // 5 + 6 + 2 * 2 = 15.
  struct Case {
    const char* text;
    double scale;
    int width;
  } cases[] = {
      {"AB", 1, 13},   {"AB", 2, 26},  {"A?B", 1, 15}, {"", 1, 0},   {"A", 1, 5},
      {"A\nB", 1, 15}, {"AB", 0.5, 6}, {"BBB", 1, 22}, {"??", 1, 2}, {"AB", 1.5, 19},
  };
  for (const Case& c : cases) EXPECT_EQ(f->getTextWidth(c.text, c.scale), c.width) << c.text << " " << c.scale;
  EXPECT_EQ(f->getFontHeight(), 10);
  EXPECT_EQ(f->getFontHeight(1.5), 15);
  // Heights are cut the same way: 10 * 0.25 = 2.5 gives 2.
  EXPECT_EQ(f->getFontHeight(0.25), 2);
}

TEST(BitmapFont, RenderPlacesGlyphsAfterTheSpacing) {
  auto f = abFont();
  platform::display::Tilemap map(40, 20, f->getTileset());
  // Rendering treats an unknown character differently from measuring: '?' adds neither a tile nor
  // spacing here, although getTextWidth() counts a spacing for it.
  f->render(map, "A?B", 0.5, 3, 4, 1);
  ASSERT_EQ(map.numTiles(), 2);
  auto a = map.getTileAt(0), b = map.getTileAt(1);
  EXPECT_EQ(a->id, 0);
  EXPECT_DOUBLE_EQ(a->x, 3 + 1);  // pen 3 plus xoffset 1
  EXPECT_DOUBLE_EQ(a->y, 4 + 2);
  EXPECT_DOUBLE_EQ(a->alpha, 0.5);
  EXPECT_EQ(b->id, 1);
  EXPECT_DOUBLE_EQ(b->x, 3 + 7);  // after A's advance 5 and spacing 2; '?' does not move the pen
  platform::display::Tilemap scaled(40, 20, f->getTileset());
  f->render(scaled, "AB", 1, 0, 0, 2);
  // Offsets, advances and spacing all grow with the scale: A sits at 1 * 2 and 2 * 2, B at (5 + 2)
  // * 2 = 14.
  EXPECT_DOUBLE_EQ(scaled.getTileAt(0)->x, 2);
  EXPECT_DOUBLE_EQ(scaled.getTileAt(0)->y, 4);
  EXPECT_DOUBLE_EQ(scaled.getTileAt(0)->scaleX, 2);
  EXPECT_DOUBLE_EQ(scaled.getTileAt(1)->x, 14);
}

TEST(BitmapFont, SpacesAndEmptyGlyphsHaveNoTile) {
  auto f = testfonts::makeFont(
      {{U' ', 3, 3, 0, 0, 4, 0xFFFFFFFF}, {U'x', 0, 5, 0, 0, 2, 0}, {U'A', 2, 2, 0, 0, 5, 0xFFFFFFFF}}, "1,1", 8);
  // The space has a 3 x 3 rectangle and still gets no tile, while 'x' gets none because its width
  // is 0. Tile numbers count only glyphs that have a tile, so A is 0 although it is listed third.
  EXPECT_EQ(f->glyph(' ')->tileID, -1);
  EXPECT_EQ(f->glyph('x')->tileID, -1);
  EXPECT_EQ(f->glyph('A')->tileID, 0);
  platform::display::Tilemap map(40, 20, f->getTileset());
  f->render(map, " A", 1, 0, 0, 1);
  ASSERT_EQ(map.numTiles(), 1);
  EXPECT_DOUBLE_EQ(map.getTileAt(0)->x, 5);  // space advance 4 plus spacing 1
}

TEST(BitmapFont, DescriptorVariants) {
  auto page = std::make_shared<BitmapData>(8, 8, true, 0xFFFFFFFF);
  // Missing or unreadable numbers are read as 0, and a lone spacing number sets x only. A repeated
  // id counts as two letters, and a later chars block replaces the earlier one. A root other than
  // font, or text that is no XML, leaves the font empty without throwing.
  struct Case {
    const char* name;
    std::string xml;
    int xs, ys, letters;
    std::string glyphs;
  } cases[] = {
      {"one spacing number",
       R"(<font><info spacing="1"/><chars><char id="65" width="2" height="2" xadvance="3"/></chars></font>)", 1, 0, 1,
       "A"},
      {"no spacing", R"(<font><info/><chars><char id="65"/></chars></font>)", 0, 0, 1, "A"},
      {"junk spacing", R"(<font><info spacing="x,4"/></font>)", 0, 4, 0, ""},
      {"same id twice", R"(<font><chars><char id="65" xadvance="3"/><char id="65" xadvance="7"/></chars></font>)", 0, 0,
       2, "AA"},
      {"last chars wins", R"(<font><chars><char id="65"/></chars><chars><char id="66"/></chars></font>)", 0, 0, 1, "B"},
      {"other nodes skipped",
       R"(<font><!-- c --><info spacing="2,2"/>text<chars><x/><char id="67"/></chars><kernings/></font>)", 2, 2, 1,
       "C"},
      {"not a font", R"(<notfont><chars><char id="65"/></chars></notfont>)", 0, 0, 0, ""},
      {"not xml", "<<<", 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    BitmapFont f;
    f.loadAngelCodeText(page, c.xml);
    EXPECT_EQ(f.xSpacing, c.xs) << c.name;
    EXPECT_EQ(f.ySpacing, c.ys) << c.name;
    EXPECT_EQ(f.get_numLetters(), c.letters) << c.name;
    EXPECT_EQ(f._glyphString, c.glyphs) << c.name;
  }
  BitmapFont dup;
  // Row 3 is "same id twice": both entries are counted, but the lookup by code returns the later
  // one, with advance 7 and not 3.
  dup.loadAngelCodeText(page, cases[3].xml);
  EXPECT_EQ(dup.glyph('A')->xadvance, 7);
}

TEST(BitmapFont, AbsentPageLeavesTheFontEmpty) {
  BitmapFont f;
  // A value unlike the descriptor's 3 shows that loading stops before lineHeight is read when
  // there is no page.
  f.lineHeight = 9;
  f.loadAngelCodeText(nullptr, R"(<font><common lineHeight="3"/><chars><char id="65"/></chars></font>)");
  EXPECT_EQ(f.get_numLetters(), 0);
  EXPECT_EQ(f.getTileset(), nullptr);
  EXPECT_EQ(f.lineHeight, 9);
  EXPECT_EQ(f.getTextWidth("A"), 0);
}

TEST(BitmapFont, DisposedFontMeasuresNothingAndResetRestoresIt) {
  auto f = abFont();
  f->dispose();
  EXPECT_EQ(f->getTextWidth("AB"), 2);  // only the spacing of two characters
  EXPECT_EQ(f->getTileset(), nullptr);
  // The letter count stays at 0 after dispose() and reset(), while the spacing read from the
  // descriptor is kept.
  f->reset();
  EXPECT_EQ(f->get_numLetters(), 0);
  EXPECT_EQ(f->xSpacing, 2);
}

TEST(BitmapFont, ContainsCharacter) {
  auto f = abFont();
  // The argument is looked for as one run within the glyph string "AB". Order therefore matters,
  // "BA" is not found although both letters exist, and the empty string is found.
  EXPECT_TRUE(f->containsCharacter(""));
  EXPECT_TRUE(f->containsCharacter("AB"));
  EXPECT_TRUE(f->containsCharacter("B"));
  EXPECT_FALSE(f->containsCharacter("BA"));
  EXPECT_FALSE(f->containsCharacter("C"));
}

TEST(BitmapFont, RenderToImgTints) {
  auto f = testfonts::makeFont({{U'W', 2, 2, 0, 0, 3, 0xFFFFFFFF}, {U'G', 2, 2, 0, 0, 3, 0xFF00FF00}}, "0,0", 2);
  BitmapData tinted(6, 2, true, 0);
  // The last argument, true when left out, multiplies each glyph pixel by the colour; with false
  // the page's own colours are drawn. W fills columns 0 and 1, and G starts at 3, the advance of
  // W, which leaves column 2 clear.
  f->renderToImg(tinted, "WG", 0xFF0000, 1, 0, 0, 1);
  EXPECT_EQ(tinted.getPixel32(0, 0), 0xFFFF0000u);  // white becomes red
  EXPECT_EQ(tinted.getPixel32(3, 1), 0xFF000000u);  // green times red is black
  BitmapData plain(6, 2, true, 0);
  f->renderToImg(plain, "WG", 0xFF0000, 1, 0, 0, 1, runtime::Dynamic(0), false);
  EXPECT_EQ(plain.getPixel32(1, 1), 0xFFFFFFFFu);
  EXPECT_EQ(plain.getPixel32(4, 0), 0xFF00FF00u);
  EXPECT_EQ(plain.getPixel32(2, 0), 0u);  // the gap stays clear
  // Drawn over what the image holds.
  BitmapData under(6, 2, true, 0xFF0000FF);
  f->renderToImg(under, "W", 0, 1, 0, 0, 1, runtime::Dynamic(0), false);
  EXPECT_EQ(under.getPixel32(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(under.getPixel32(5, 1), 0xFF0000FFu);
}

TEST(BitmapFont, ToARGBAndRegistry) {
  // The result is a signed 32-bit value, so the unsigned literal needs the cast to compare equal;
  // alpha 128 becomes the top byte 0x80.
  EXPECT_EQ(BitmapFont::toARGB(0x00FF00, 128), static_cast<std::int32_t>(0x8000FF00u));
  EXPECT_EQ(BitmapFont::toARGB(0xFF0000, 255), static_cast<std::int32_t>(0xFFFF0000u));
  EXPECT_EQ(BitmapFont::fetch("never stored"), nullptr);
  auto a = abFont(), b = abFont();
  // The registry belongs to the class, not to a font, and a second store under the same name
  // replaces the first.
  BitmapFont::store("ui", a);
  BitmapFont::store("ui", b);
  EXPECT_EQ(BitmapFont::fetch("ui"), b);
}

TEST(BitmapFont, PrepareBitmapDataFindsGlyphsOnASheet) {
  // Background magenta; glyphs: a 2x3 block at (1,1), a 3x2 block at (4,1), a
  // 1x1 block at (2,5) on the next row.
  BitmapData sheet(8, 7, true, 0xFFFF00FF);
  sheet.fillRect({1, 1, 2, 3}, 0xFF000000);
  sheet.fillRect({4, 1, 3, 2}, 0xFFFFFFFF);
  // The half-transparent colour shows that a glyph need not be opaque to be found.
  sheet.fillRect({2, 5, 1, 1}, 0x80FF0000);
  std::vector<platform::geom::Rectangle> rects;
  auto out = BitmapFont::prepareBitmapData(sheet, rects);
  ASSERT_EQ(rects.size(), 3u);
  // Rectangles come row by row and left to right within a row, each drawn tightly around its
  // glyph.
  EXPECT_EQ(rects[0], platform::geom::Rectangle(1, 1, 2, 3));
  EXPECT_EQ(rects[1], platform::geom::Rectangle(4, 1, 3, 2));
  EXPECT_EQ(rects[2], platform::geom::Rectangle(2, 5, 1, 1));
  EXPECT_EQ(out->getPixel32(0, 0), 0u);
  EXPECT_EQ(out->getPixel32(7, 6), 0u);
  EXPECT_EQ(out->getPixel32(1, 1), 0xFF000000u);
  EXPECT_EQ(sheet.getPixel32(0, 0), 0xFFFF00FFu);  // the sheet itself is untouched
}

// A line in each of the game's languages: every character the font has is
// measured and drawn; one it lacks is skipped without moving the pen.
TEST(BitmapFont, DrawsAndMeasuresEveryLanguage) {
  const std::u32string chars = U"Hé ñüßçÀЯж你好世界こんにちはカタ";
  std::vector<Glyph> glyphs;
  for (size_t i = 0; i < chars.size(); ++i) {
    // The red and green sums outgrow their bytes for larger i, but the blue byte is untouched by
    // that and falls by 7 each time, from 200 to 60. No two glyphs share a colour, so a wrong
    // glyph shows up in the pixel checks.
    std::uint32_t colour =
        0xFF000000u | static_cast<std::uint32_t>((i * 37 + 11) << 16 | (i * 91 + 5) << 8 | (200 - i * 7));
    glyphs.push_back({chars[i], 3, 4, 0, 1, 4, colour});
  }
  auto made = testfonts::makePage(glyphs, "1,0", 6);
  BitmapFont font;
  font.loadAngelCodeText(made.page, made.xml);
  EXPECT_EQ(font.get_numLetters(), static_cast<int>(chars.size()));
  // Both words are found because their characters stand next to each other, in this order, in
  // chars.
  EXPECT_TRUE(font.containsCharacter("你好"));
  EXPECT_TRUE(font.containsCharacter("こんにちは"));

  // 9 characters with glyphs, one emoji without: 9 x 4 + 9 x 1 spacing.
  const std::string line = "Hé你好こん😀にちは";
  EXPECT_EQ(font.getTextWidth(line), 45);
  EXPECT_EQ(font.getTextWidth("你好世界"), 4 * 4 + 3);
  EXPECT_EQ(font.getTextWidth("こんにちは", 2), (5 * 4 + 4) * 2);

  BitmapData img(50, 6, true, 0);
  font.renderToImg(img, line, 0, 1, 0, 0, 1, runtime::Dynamic(0), false);
  const std::u32string shown = U"Hé你好こんにちは";
  for (size_t i = 0; i < shown.size(); ++i) {
    size_t k = chars.find(shown[i]);
    ASSERT_NE(k, std::u32string::npos);
    // Each glyph takes its advance 4 plus spacing 1, and the emoji takes nothing when drawn. The
    // third character after it, は, is therefore glyph 8 and starts at 40.
    int x = static_cast<int>(i) * 5;
    // A glyph is 3 wide and 4 high with y offset 1, so it covers columns x to x + 2 and rows 1 to
    // 4; column x + 3 and row 0 must stay clear.
    EXPECT_EQ(img.getPixel32(x + 1, 2), glyphs[k].color) << "glyph " << i;
    EXPECT_EQ(img.getPixel32(x + 3, 2), 0u) << "gap after glyph " << i;
    EXPECT_EQ(img.getPixel32(x + 1, 0), 0u) << "above glyph " << i;
  }
}

TEST(BitmapFont, BrokenUtf8CountsEachBadByteOnce) {
  using zorbyne::graphics::fonts::decodeUtf8;
  // Well-formed sequences give one code point, and every byte that cannot be part of one gives its
  // own U+FFFD. The encoded surrogate ED A0 80 thus gives three, not one.
  EXPECT_EQ(decodeUtf8("a\xC3\xA9"), (std::vector<char32_t>{U'a', U'é'}));
  EXPECT_EQ(decodeUtf8("\xE4\xBD"), (std::vector<char32_t>{0xFFFD, 0xFFFD}));  // cut short
  EXPECT_EQ(decodeUtf8("\x80z"), (std::vector<char32_t>{0xFFFD, U'z'}));
  EXPECT_EQ(decodeUtf8("\xC0\xAF"), (std::vector<char32_t>{0xFFFD, 0xFFFD}));  // overlong
  EXPECT_EQ(decodeUtf8("\xED\xA0\x80"), (std::vector<char32_t>{0xFFFD, 0xFFFD, 0xFFFD}));
  EXPECT_EQ(decodeUtf8("\xF0\x9F\x98\x80"), (std::vector<char32_t>{0x1F600}));
  auto f = abFont();
  // The literal is split because B is a hex digit and would otherwise be read as part of the
  // escape. The bad byte is measured like an unknown character: 5 + 6 + 2 * 2 = 15.
  EXPECT_EQ(f->getTextWidth("A\xFF"
                            "B"),
            15);
}

TEST(BitmapFont, FontModelBuildsBitmapFonts) {
  // install() has to come first: it makes the general Font loader build BitmapFont objects, which
  // the cast below relies on.
  BitmapFont::install();
  auto made = testfonts::makePage({{U'你', 2, 2, 0, 0, 3, 0xFFFFFFFF}}, "2,1", 7);
  auto face = zorbyne::models::Font::loadAngelCode(platform::bitmap::HeldPicture{nullptr, made.page}, made.xml);
  auto font = std::dynamic_pointer_cast<BitmapFont>(face);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(face->xSpacing, 2);
  EXPECT_EQ(face->ySpacing, 1);
  EXPECT_EQ(face->getFontHeight(2), 14);
  // Two advances of 3 and one spacing of 2.
  EXPECT_EQ(face->getTextWidth("你你", 1), 8);
}

TEST(BitmapFont, CodesBeyondTheBasicPlaneAreOneCharacter) {
  auto f = testfonts::makeFont({{0x1F600, 2, 2, 0, 0, 6, 0xFFFFFFFF}, {U'A', 2, 2, 0, 0, 5, 0xFFFFFFFF}}, "1,0", 4);
  // Four bytes make one character, so there is a single spacing between it and A, and A is drawn
  // at 6 + 1 = 7.
  EXPECT_EQ(f->getTextWidth("\xF0\x9F\x98\x80"
                            "A"),
            6 + 5 + 1);
  EXPECT_TRUE(f->containsCharacter("\xF0\x9F\x98\x80"));
  platform::display::Tilemap map(20, 4, f->getTileset());
  f->render(map,
            "\xF0\x9F\x98\x80"
            "A",
            1, 0, 0, 1);
  ASSERT_EQ(map.numTiles(), 2);
  EXPECT_DOUBLE_EQ(map.getTileAt(1)->x, 7);
}

// A glyph reaching past its page (x=60 on a 64-pixel page, or a negative x)
// draws only the page's own pixels.
TEST(BitmapFont, GlyphsReachingPastThePageDrawOnlyThePage) {
  auto page = std::make_shared<BitmapData>(64, 4, true, 0xFFFFFFFF);
  BitmapFont f;
  f.loadAngelCodeText(page,
                      "<font><common lineHeight=\"4\" base=\"4\"/><chars>"
                      "<char id=\"65\" x=\"60\" y=\"0\" width=\"8\" height=\"4\" xadvance=\"9\"/>"
                      "<char id=\"66\" x=\"-6\" y=\"0\" width=\"8\" height=\"4\" xadvance=\"9\"/>"
                      "<char id=\"67\" x=\"70\" y=\"0\" width=\"8\" height=\"4\" xadvance=\"9\"/>"
                      "</chars></font>");
  BitmapData img(30, 4, true, 0);
  f.renderToImg(img, "ABC", 0xFFFFFF, 1, 0, 0, 1, runtime::Dynamic(0), false);
  for (int x = 0; x < 30; ++x) {
    // A covers page columns 60 to 67, of which 60 to 63 exist. B covers -6 to 1, of which 0 and 1
    // exist, and these are drawn from the pen at 9 on, not moved right by the 6 columns cut off. C
    // begins past the page.
    const bool drawn = x < 4 || (x >= 9 && x < 11);  // A keeps 4 columns, B 2, C none
    EXPECT_EQ(img.getPixel32(x, 2), drawn ? 0xFFFFFFFFu : 0u) << x;
  }
}

// The reader says what is wrong with a descriptor, a cut or changed one above all, and
// loads what it can all the same.
TEST(BitmapFont, TheReaderSaysWhatIsWrongWithADescriptor) {
  auto page = std::make_shared<BitmapData>(16, 8, true, 0xFFFFFFFF);
  // Builds a two-glyph descriptor in which the count and the second glyph's x and width can be
  // set, so each row below spoils one value.
  auto descriptor = [](const std::string& count, const std::string& secondX, const std::string& secondWidth) {
    return R"(<font><common lineHeight="8"/><chars count=")" + count + R"(">)" +
           R"(<char id="65" x="0" y="0" width="8" height="8" xoffset="0" yoffset="0" xadvance="8"/>)" +
           R"(<char id="66" x=")" + secondX + R"(" y="0" width=")" + secondWidth +
           R"(" height="8" xoffset="0" yoffset="0" xadvance="8"/>)" + "</chars></font>";
  };
  const std::string good = descriptor("2", "8", "8");
  struct Case {
    const char* name;
    std::string xml;
    std::string fault;  // its start
    int letters;        // -1: whatever parsed
  } cases[] = {
      {"sound", good, "", 2},
      {"cut short", good.substr(0, good.size() - 30), "it is not well-formed XML (", -1},
      {"a count that is not the characters'", descriptor("3", "8", "8"), "it lists 3 characters and holds 2", 2},
      {"a number that is not one", descriptor("2", "8q", "8"), "character 2: its x is not a number", 2},
      {"a glyph past the page", descriptor("2", "8", "9"), "character 2 lies outside the 16 x 8 page", 2},
      {"no characters", R"(<font><common lineHeight="8"/></font>)", "it has no characters", 0},
  };
  for (const Case& c : cases) {
    BitmapFont f;
    f.loadAngelCodeText(page, c.xml);
    EXPECT_EQ(f.fault.substr(0, c.fault.size()), c.fault) << c.name << ": " << f.fault;
    // An empty prefix matches whatever the font reports, so the sound descriptor needs this exact
    // check.
    if (c.fault.empty()) EXPECT_EQ(f.fault, "") << c.name;
    if (c.letters >= 0) EXPECT_EQ(f.get_numLetters(), c.letters) << c.name;
  }
  BitmapFont none;
  none.loadAngelCodeText(nullptr, good);
  EXPECT_EQ(none.fault, "it has no page picture");
}

namespace {

// The same pixels as a palette picture, as the game's pages are stored.
std::shared_ptr<const platform::bitmap::PalettePicture> asPalette(const BitmapData& page) {
  // The palette lists colours in order of first appearance, with alpha as part of the colour. Each
  // index is one byte, so the page may hold at most 256 different values.
  std::vector<std::uint32_t> argb;
  std::vector<std::uint8_t> indices;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const std::uint32_t p = page.getPixel32(x, y);
      auto at = std::find(argb.begin(), argb.end(), p);
      // insert() can move the vector's storage, so the iterator is taken anew before the index is
      // computed from it.
      if (at == argb.end()) at = argb.insert(argb.end(), p);
      indices.push_back(static_cast<std::uint8_t>(at - argb.begin()));
    }
  std::vector<std::uint32_t> colours;
  std::vector<std::uint8_t> alphas;
  for (std::uint32_t p : argb) {
    colours.push_back(p & 0xFFFFFF);
    alphas.push_back(static_cast<std::uint8_t>(p >> 24));
  }
  // Picks the smallest depth that can number the palette: 3 colours need 2 bits, 5 need 4.
  const int bits = argb.size() <= 2 ? 1 : argb.size() <= 4 ? 2 : argb.size() <= 16 ? 4 : 8;
  const auto png = testmedia::palettePng(page.width(), page.height(), bits, colours, alphas, indices);
  return platform::bitmap::decodePalettePNG(png.data(), png.size());
}

}  // namespace

// A font whose page is held as a palette draws, at any scale, smoothed or not, tinted
// or not, the pixels the same font draws from the page's pixels; it keeps no pixels of
// the page, and those of a glyph only once the glyph is drawn.
TEST(BitmapFont, APalettePageDrawsThePixelsOfItsPixels) {
  auto made = testfonts::makePage({{U'A', 4, 6, 1, 2, 5, 0xFFF5D547},
                                   {U'B', 5, 6, 0, 2, 6, 0x80FF0000},
                                   {U'Ж', 3, 7, 0, 1, 4, 0xFF00FF00},
                                   {U'C', 2, 3, 0, 0, 3, 0xFFFFFFFF}},
                                  "1,0", 10);
  // A line of the block of B clear, and C's rectangle reaching past the page's edge.
  made.page->fillRect({double(made.pageX[1]), 3, 5, 1}, 0);
  // This must match the text makePage() wrote for C exactly; if it is not found, replace() throws
  // std::out_of_range.
  const std::string tail = "x=\"" + std::to_string(made.pageX[3]) + "\" y=\"1\" width=\"2\"";
  made.xml.replace(made.xml.find(tail), tail.size(), "x=\"" + std::to_string(made.pageX[3]) + "\" y=\"1\" width=\"9\"");
  BitmapFont pixels, palette;
  pixels.loadAngelCodeText(made.page, made.xml);
  // HeldPicture takes the palette picture first and the pixels second; only one of them is given
  // here.
  palette.loadAngelCodeText(platform::bitmap::HeldPicture{asPalette(*made.page), nullptr}, made.xml);
  ASSERT_EQ(palette.get_numLetters(), 4);
  EXPECT_EQ(palette.fault, pixels.fault);
  // The tileset has its rectangles but no bitmap yet: loading alone makes no pixels.
  EXPECT_EQ(palette.getTileset()->bitmapData, nullptr);
  EXPECT_EQ(palette.getTileset()->numRects(), pixels.getTileset()->numRects());
  EXPECT_EQ(palette.getTileset()->getRect(3), pixels.getTileset()->getRect(3));
  // The setting is static, so it is saved here and put back after the loops, ahead of the
  // assertions that could end the test early.
  const bool antialias = zorbyne::Config::antialias;
  for (const bool smooth : {false, true})
    for (const double scale : {1.0, 2.0, 1.5, 0.75})
      for (const bool tint : {false, true}) {
        SCOPED_TRACE(std::string(smooth ? "smoothed" : "not smoothed") + " at " + std::to_string(scale) +
                     (tint ? ", tinted" : ""));
        zorbyne::Config::antialias = smooth;
        // A translucent background makes the comparison cover blending as well, not only the
        // pixels a glyph replaces. The text includes Б, which has no glyph in either font.
        BitmapData fromPixels(70, 30, true, 0x40102030), fromPalette(70, 30, true, 0x40102030);
        pixels.renderToImg(fromPixels, "AБBЖ ACA", 0x3366CC, 0.8, 2, 3, scale, runtime::Dynamic(0), tint);
        palette.renderToImg(fromPalette, "AБBЖ ACA", 0x3366CC, 0.8, 2, 3, scale, runtime::Dynamic(0), tint);
        EXPECT_EQ(fromPalette.data(), fromPixels.data());
      }
  zorbyne::Config::antialias = antialias;
  // Drawn or not, a palette page's font never makes the page's pixels.
  platform::display::Tilemap map(40, 20, palette.getTileset());
  palette.render(map, "AA", 1, 0, 0, 1);
  ASSERT_EQ(map.numTiles(), 2);
  ASSERT_NE(map.getTileAt(0)->tileset, nullptr);
  // Each tile carries a tileset of its glyph's own pixels, 4 x 6 for A. Both tiles point to the
  // same one, so drawing A again does not build it a second time.
  EXPECT_EQ(map.getTileAt(0)->tileset, map.getTileAt(1)->tileset);
  EXPECT_EQ(map.getTileAt(0)->tileset->bitmapData->width(), 4);
  EXPECT_EQ(map.getTileAt(0)->tileset->bitmapData->height(), 6);
}

// Glyphs that overlap on the page make no more pixels than the page's: past them, the
// page's are made whole once and drawn from as a page of pixels is.
TEST(BitmapFont, GlyphsOfAPalettePageTakeNoMoreThanThePage) {
  auto page = std::make_shared<BitmapData>(8, 6, true, 0);
  page->fillRect({1, 1, 5, 3}, 0xFFF5D547);
  page->fillRect({2, 4, 6, 2}, 0xFF3366CC);
  const std::string xml = R"(<font><common lineHeight="6"/><chars count="3">
    <char id="65" x="0" y="0" width="8" height="6" xadvance="8"/>
    <char id="66" x="0" y="0" width="8" height="6" xadvance="8"/>
    <char id="67" x="2" y="3" width="2" height="2" xadvance="3"/></chars></font>)";
  BitmapFont pixels, palette;
  pixels.loadAngelCodeText(page, xml);
  palette.loadAngelCodeText(platform::bitmap::HeldPicture{asPalette(*page), nullptr}, xml);
  // Draws at y 1 into a clear image and returns all of its pixels, so the two fonts can be
  // compared as whole pictures.
  const auto draw = [](BitmapFont& font, const std::string& text) {
    BitmapData out(30, 8, true, 0);
    font.renderToImg(out, text, 0, 1, 0, 1, 1, runtime::Dynamic(0), false);
    return out.data();
  };
  // A repeated glyph counts once: two A's take 8 * 6 = 48 pixels, which equals the page and does
  // not exceed it.
  EXPECT_EQ(draw(palette, "AA"), draw(pixels, "AA"));
  EXPECT_EQ(palette.getTileset()->bitmapData, nullptr);  // A's 48 of the page's 48 pixels
  // With A at 48, the 2 x 2 pixels of C would bring the total to 52, more than the page's 48, so
  // the page is made whole instead.
  EXPECT_EQ(draw(palette, "ACB"), draw(pixels, "ACB"));
  ASSERT_NE(palette.getTileset()->bitmapData, nullptr);
  EXPECT_EQ(palette.getTileset()->bitmapData->data(), page->data());
  // Drawing again after the switch checks that glyphs now taken from the whole page still match.
  EXPECT_EQ(draw(palette, "BCA"), draw(pixels, "BCA"));
}
