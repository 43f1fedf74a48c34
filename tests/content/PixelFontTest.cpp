// The game's pixel font as its files draw it: capitals stand on the baseline the font
// names, and the descenders of g, j, p, q and y hang in the two rows below it, inside
// the line, at every asset scale.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ContentFiles.h"
#include "platform/bitmap/BitmapData.h"
#include "zorbyne/graphics/fonts/BitmapFont.h"

using contenttest::gamePath;
using zorbyne::graphics::fonts::BitmapFont;

namespace {

// The letters as drawn in a 6 x 10 cell: a blank row, the capitals' seven rows on
// rows 1 to 7, the baseline under row 7 and the descenders on rows 8 and 9.
struct Letter {
  char c;
  const char* rows[10];
};
const Letter kLetters[] = {
    {'E', {".....", "#####", "#....", "#....", "####.", "#....", "#....", "#####", ".....", "....."}},
    {'g', {".....", ".....", ".....", ".####", "#...#", "#...#", "#...#", ".####", "....#", ".###."}},
    {'j', {".....", "...#.", ".....", "..##.", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'p', {".....", ".....", ".....", "####.", "#...#", "#...#", "#...#", "####.", "#....", "#...."}},
    {'q', {".....", ".....", ".....", ".####", "#...#", "#...#", "#...#", ".####", "....#", "....#"}},
    {'y', {".....", ".....", ".....", "#...#", "#...#", "#...#", "#...#", ".####", "....#", ".###."}},
};
constexpr int kCellWidth = 6, kCellRows = 10, kBaselineRow = 8;

struct Face {
  int id;
  int lineRows;  // the line's height in unscaled rows
  int drop;      // rows from the line's top to the cell's top
};
// The label font, and the menu font that also carries the other languages' glyphs in
// a line 17 rows high, its ASCII cells moved 7 rows down.
const Face kFaces[] = {{543, 10, 0}, {1113, 17, 7}};

const std::pair<const char*, int> kScales[] = {{"1x", 1}, {"2x", 2}, {"4x", 4}};

std::shared_ptr<BitmapFont> load(int id, const std::string& scale) {
  const std::string base = gamePath("assets/graphics/" + scale + "/font-" + std::to_string(id));
  return BitmapFont::loadFiles(base + ".fnt", base + ".png");
}

TEST(PixelFont, DescendersHangBelowTheBaselineInsideTheLine) {
  std::string text;
  for (const Letter& l : kLetters) text += l.c;
  for (const Face& face : kFaces) {
    for (const auto& [word, k] : kScales) {
      SCOPED_TRACE("font " + std::to_string(face.id) + " at " + word);
      auto font = load(face.id, word);
      ASSERT_NE(font, nullptr);
      EXPECT_EQ(font->lineHeight, face.lineRows * k);
      // Everything a cell holds, descenders included, lies inside the line.
      EXPECT_LE(face.drop + kCellRows, face.lineRows);
      if (face.drop == 0) EXPECT_EQ(font->baseline, kBaselineRow * k);

      platform::bitmap::BitmapData img(int(text.size()) * kCellWidth * k, face.lineRows * k, true, 0);
      font->renderToImg(img, text, 0xFFFFFF, 1, 0, 0, 1, runtime::Dynamic(0), false);
      for (std::size_t i = 0; i < text.size(); ++i) {
        const Letter& l = kLetters[i];
        for (int row = 0; row < face.lineRows; ++row) {
          const int cellRow = row - face.drop;
          for (int col = 0; col < kCellWidth; ++col) {
            const bool want = cellRow >= 0 && cellRow < kCellRows && col < 5 && l.rows[cellRow][col] == '#';
            // The middle of the scaled pixel.
            const int x = (int(i) * kCellWidth + col) * k + k / 2, y = row * k + k / 2;
            const bool drawn = (img.getPixel32(x, y) >> 24) != 0;
            EXPECT_EQ(drawn, want) << "'" << l.c << "' row " << cellRow << " column " << col;
          }
        }
      }
    }
  }
}

// The text entry's fonts carry the letters keyboards type, each glyph in its own place
// on the page, at every asset scale: Latin letters of every accent, Greek, Cyrillic,
// Armenian, Georgian, the marks of dead keys and the signs keyboards type alone.
TEST(PixelFont, TheTextEntrysFontsCarryTheTypedLettersEachInItsOwnPlace) {
  const std::u32string typed =
      U"öüßÄâàùë€©çğışţăấЖжЁёЇїҐґωΣάςՃაˇ–„…№™₽₴£¥µ§°";
  for (const int id : {9025, 9027}) {
    for (const auto& [word, k] : kScales) {
      SCOPED_TRACE("font " + std::to_string(id) + " at " + word);
      auto font = load(id, word);
      ASSERT_NE(font, nullptr);
      for (const char32_t c : typed) {
        EXPECT_TRUE(font->hasGlyph(static_cast<std::int32_t>(c))) << static_cast<std::uint32_t>(c);
        // Drawn alone, each shows.
        std::string utf8;
        const auto put = [&utf8](unsigned v) { utf8 += static_cast<char>(v); };
        if (c < 0x800) put(0xC0 | (c >> 6)), put(0x80 | (c & 0x3F));
        else put(0xE0 | (c >> 12)), put(0x80 | ((c >> 6) & 0x3F)), put(0x80 | (c & 0x3F));
        platform::bitmap::BitmapData img(16 * k, font->lineHeight, true, 0);
        font->renderToImg(img, utf8, 0xFFFFFF, 1, 0, 0, 1, runtime::Dynamic(0), false);
        bool ink = false;
        for (int y = 0; y < img.height() && !ink; ++y)
          for (int x = 0; x < img.width() && !ink; ++x) ink = (img.getPixel32(x, y) >> 24) != 0;
        EXPECT_TRUE(ink) << static_cast<std::uint32_t>(c);
      }
      // No two glyphs of the page overlap, and each lies on it.
      pugi::xml_document fnt;
      ASSERT_TRUE(fnt.load_file(
          gamePath("assets/graphics/" + std::string(word) + "/font-" + std::to_string(id) + ".fnt").c_str()));
      const pugi::xml_node common = fnt.child("font").child("common");
      const int width = common.attribute("scaleW").as_int(), height = common.attribute("scaleH").as_int();
      struct Rect {
        int x, y, w, h;
      };
      std::vector<Rect> rects;
      for (const pugi::xml_node c : fnt.child("font").child("chars").children("char"))
        rects.push_back({c.attribute("x").as_int(), c.attribute("y").as_int(), c.attribute("width").as_int(),
                         c.attribute("height").as_int()});
      EXPECT_GT(rects.size(), 1400u);
      for (std::size_t i = 0; i < rects.size(); ++i) {
        const Rect& a = rects[i];
        ASSERT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= width && a.y + a.h <= height) << i;
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
          const Rect& b = rects[j];
          ASSERT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h) << i << " and " << j;
        }
      }
    }
  }
}

}  // namespace
