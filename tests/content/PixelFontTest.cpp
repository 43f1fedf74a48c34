// The game's pixel font as its files draw it: capitals stand on the baseline the font
// names, and the descenders of g, j, p, q and y hang in the two rows below it, inside
// the line, at every asset scale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
