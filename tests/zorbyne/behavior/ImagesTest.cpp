// Picture calls: exact pixel values after pixel writes, masks, drawing, flips,
// filters and the text form.
#include "BehaviorFixture.h"
#include "zorbyne/behavior/ScriptImages.h"

namespace behaviortest {
namespace {

using platform::bitmap::BitmapData;
using platform::display::BlendMode;

// Checks picture calls pixel by pixel on tiny pictures whose results can be worked out by hand.
// Tests build a picture with a known ARGB fill, apply one ScriptImages call that changes it in
// place or returns a new one, and read back with getPixel32, which includes alpha. Script colours
// carry no alpha, so expected values show what each call does with that byte.
class ImagesTest : public BehaviorTest {
 protected:
  static Picture picture(int w, int h, std::uint32_t fill) { return std::make_shared<BitmapData>(w, h, true, fill); }
  // One pixel put through a filter.
  static std::uint32_t filtered(const Filter& f, std::uint32_t argb) {
    Picture p = picture(1, 1, argb);
    // The filter changes the picture in place, so the result is read from the same object.
    ScriptImages::filterImage(p, f);
    return p->getPixel32(0, 0);
  }
};

TEST_F(ImagesTest, PixelWritesAreOpaque) {
  Picture p = picture(4, 3, 0);
  // The 0x80 in the alpha byte is ignored: the fill comes out as 0xFF123456.
  ScriptImages::fillImage(p, static_cast<std::int32_t>(0x80123456));
  EXPECT_EQ(p->getPixel32(3, 2), 0xFF123456u);
  p->setPixel32(1, 1, 0x80FF0000);
  // Reading through the script call drops alpha, so 0x80FF0000 gives 0xFF0000.
  EXPECT_EQ(ScriptImages::imageGetPixel(p, 1, 1), 0xFF0000);
  // A missing picture reads as 0, the same value as black.
  EXPECT_EQ(ScriptImages::imageGetPixel(nullptr, 1, 1), 0);
  // The area is x, y, width, height: columns 0 and 1 of the first row are cleared, column 2 is
  // kept.
  ScriptImages::clearImagePartially(p, 0, 0, 2, 1);
  EXPECT_EQ(p->getPixel32(1, 0), 0u);
  EXPECT_EQ(p->getPixel32(2, 0), 0xFF123456u);
  ScriptImages::clearImage(p);
  EXPECT_EQ(p->getPixel32(3, 2), 0u);
}

TEST_F(ImagesTest, SetPixelCoversTheScenePixel) {
  engine->scale = 2;
  Picture p = picture(12, 12, 0);
  // At scale 2 the script pixel (3, 4) is the block of columns 6 to 7 and rows 8 to 9.
  ScriptImages::imageSetPixel(p, 3, 4, 0x00FF00);
  int set = 0;
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      if (p->getPixel32(x, y) == 0xFF00FF00u) {
        ++set;
        EXPECT_TRUE(x >= 6 && x <= 7 && y >= 8 && y <= 9) << x << "," << y;
      }
    }
  }
  // Four matches, each checked to lie in the block, prove that the block is full and nothing else
  // was painted.
  EXPECT_EQ(set, 4);
  // Scaled reads land on the block too.
  EXPECT_EQ(ScriptImages::imageGetPixel(p, 3, 4), 0x00FF00);

  engine->scale = 1;
  Picture q = picture(12, 12, 0);
  ScriptImages::imageSetPixel(q, 3, 4, 0x0000FF);
  EXPECT_EQ(q->getPixel32(3, 4), 0xFF0000FFu);
  // At scale 1 the block is a single pixel, so the neighbour stays clear.
  EXPECT_EQ(q->getPixel32(4, 4), 0u);
}

TEST_F(ImagesTest, SwapColorTouchesOpaqueMatchesOnly) {
  Picture p = picture(3, 1, 0xFF00FF00);
  // Same colour but half transparent, so it must not be swapped; the next pixel is opaque but
  // differs by 1 in blue.
  p->setPixel32(1, 0, 0x8000FF00);
  p->setPixel32(2, 0, 0xFF00FF01);
  ScriptImages::imageSwapColor(p, 0x00FF00, 0x123456);
  EXPECT_EQ(p->getPixel32(0, 0), 0xFF123456u);
  EXPECT_EQ(p->getPixel32(1, 0), 0x8000FF00u);
  EXPECT_EQ(p->getPixel32(2, 0), 0xFF00FF01u);
}

TEST_F(ImagesTest, ClearUsingMask) {
  Picture p = picture(10, 1, 0xFFFFFFFF);
  Picture mask = picture(8, 1, 0);
  mask->setPixel32(5, 0, 0x80000000);
  mask->setPixel32(6, 0, 0xFF000000);
  mask->setPixel32(7, 0, 0xFF000000);
  // Placed at x = -5: mask columns 5..7 fall on picture columns 0..2.
  ScriptImages::clearImageUsingMask(p, mask, -5, 0);
  EXPECT_EQ(p->getPixel32(0, 0), 0x7FFFFFFFu);  // (256 - 128) * 255 >> 8 = 127
  // Only alpha is cleared; the colour bits stay in the pixel.
  EXPECT_EQ(p->getPixel32(1, 0), 0x00FFFFFFu);
  EXPECT_EQ(p->getPixel32(2, 0), 0x00FFFFFFu);
  EXPECT_EQ(p->getPixel32(3, 0), 0xFFFFFFFFu);

  // A mask of alpha 0 changes nothing; a mask past the edge is cut.
  Picture q = picture(4, 2, 0xFF336699);
  // The mask is white but its alpha is 0: its colour plays no part.
  ScriptImages::clearImageUsingMask(q, picture(2, 2, 0x00FFFFFF), 0, 0);
  EXPECT_EQ(q->getPixel32(0, 0), 0xFF336699u);
  // Placed at (2, 1) on a 4 x 2 picture, the 3 x 3 mask reaches only columns 2 and 3 of the last
  // row.
  ScriptImages::clearImageUsingMask(q, picture(3, 3, 0xFF000000), 2, 1);
  EXPECT_EQ(q->getPixel32(2, 1), 0x00336699u);
  EXPECT_EQ(q->getPixel32(3, 1), 0x00336699u);
  EXPECT_EQ(q->getPixel32(1, 1), 0xFF336699u);
  EXPECT_EQ(q->getPixel32(3, 0), 0xFF336699u);
  // Starts just right of the last column, so there is no overlap.
  ScriptImages::clearImageUsingMask(q, picture(3, 3, 0xFF000000), 4, 0);  // nothing on it
  EXPECT_EQ(q->getPixel32(0, 0), 0xFF336699u);
}

TEST_F(ImagesTest, RetainUsingMaskCopiesTheMaskAlpha) {
  Picture p = picture(3, 1, 0x00102030);
  p->setPixel32(0, 0, 0xFF102030);
  Picture mask = picture(2, 1, 0);
  mask->setPixel32(1, 0, 0xFF000000);
  ScriptImages::retainImageUsingMask(p, mask, 0, 0);
  // An opaque pixel under mask alpha 0 becomes transparent but keeps its colour.
  EXPECT_EQ(p->getPixel32(0, 0), 0x00102030u);
  // The alpha is replaced, not multiplied: this pixel had alpha 0 and becomes opaque, showing the
  // colour it had kept.
  EXPECT_EQ(p->getPixel32(1, 0), 0xFF102030u);
  // Beyond the two-pixel mask; it was transparent before and is so afterwards.
  EXPECT_EQ(p->getPixel32(2, 0), 0x00102030u);
}

TEST_F(ImagesTest, DrawOnImage) {
  // Leaving the mode out must give the same result as NORMAL.
  for (auto mode : {std::optional<BlendMode>(BlendMode::NORMAL), std::optional<BlendMode>()}) {
    Picture target = picture(3, 1, 0xFF202020);
    ScriptImages::drawImageOnImage(picture(1, 1, 0xFF404040), target, 1, 0, mode);
    EXPECT_EQ(target->getPixel32(1, 0), 0xFF404040u);
    EXPECT_EQ(target->getPixel32(0, 0), 0xFF202020u);
  }
  Picture target = picture(3, 1, 0xFF202020);
  ScriptImages::drawImageOnImage(picture(1, 1, 0xFF404040), target, 2, 0, BlendMode::ADD);
  // Each channel is summed, 0x20 + 0x40 = 0x60, and alpha stops at 0xFF.
  EXPECT_EQ(target->getPixel32(2, 0), 0xFF606060u);
  ScriptImages::drawImageOnImage(nullptr, target, 0, 0);
}

TEST_F(ImagesTest, FlipsAndResize) {
  const std::uint32_t A = 0xFF0000AA, B = 0xFF0000BB, C = 0xFF0000CC;
  Picture row = picture(3, 1, 0);
  row->setPixel32(0, 0, A);
  row->setPixel32(1, 0, B);
  row->setPixel32(2, 0, C);
  ScriptImages::flipImageHorizontal(row);
  EXPECT_EQ(row->getPixel32(0, 0), C);
  // With an odd width the middle pixel stays where it is.
  EXPECT_EQ(row->getPixel32(1, 0), B);
  EXPECT_EQ(row->getPixel32(2, 0), A);
  Picture column = picture(1, 3, 0);
  column->setPixel32(0, 0, A);
  column->setPixel32(0, 2, C);
  ScriptImages::flipImageVertical(column);
  EXPECT_EQ(column->getPixel32(0, 0), C);
  EXPECT_EQ(column->getPixel32(0, 1), 0u);
  EXPECT_EQ(column->getPixel32(0, 2), A);

  Picture big = ScriptImages::resizeImage(row, 2, 1.5, false);
  EXPECT_EQ(big->width(), 6);
  // 1 x 1.5 = 1.5 is cut to 1, while the width is exactly 3 x 2 = 6.
  EXPECT_EQ(big->height(), 1);
  EXPECT_EQ(row->width(), 3);  // the source is unchanged
}

TEST_F(ImagesTest, TextForm) {
  // Width, height, then the pixel bytes in Base64: four bytes of 0xFF become /////w==.
  EXPECT_EQ(ScriptImages::imageToText(picture(1, 1, 0xFFFFFFFF)), "1;1;/////w==");
  Picture p = picture(3, 2, 0);
  p->setPixel32(0, 0, 0x80FF0000);
  p->setPixel32(2, 1, 0xFF00FF7F);
  Picture back = ScriptImages::imageFromText(ScriptImages::imageToText(p));
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->width(), 3);
  ASSERT_EQ(back->height(), 2);
  // Comparing the whole data shows that alpha and colours survive the round trip.
  EXPECT_EQ(back->data(), p->data());

  // Sizes come from outside: absurd ones are refused, missing ones count as 0.
  EXPECT_EQ(ScriptImages::imageFromText("-1;2;AAAA"), nullptr);
  EXPECT_EQ(ScriptImages::imageFromText("100000;100000;"), nullptr);
  // One line for each of the two refused sizes.
  EXPECT_EQ(logged("imageFromText: cannot make a picture of size "), 2);
  // Text without usable sizes gives an empty picture, not null.
  Picture empty = ScriptImages::imageFromText("abc");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->width(), 0);
  // Too few bytes: the rest stays transparent.
  Picture shortOne = ScriptImages::imageFromText("2;1;/////w==");
  // The text holds 4 bytes where 2 x 1 pixels need 8, so only the first pixel is filled.
  EXPECT_EQ(shortOne->getPixel32(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(shortOne->getPixel32(1, 0), 0u);
}

TEST_F(ImagesTest, FilterMatrices) {
  EXPECT_EQ(filtered(ScriptImages::createBrightnessFilter(100), 0xFF102030), 0xFFFFFFFFu);
  // Half of full brightness added to black: 127.5 rounds up to 128, 0x80.
  EXPECT_EQ(filtered(ScriptImages::createBrightnessFilter(50), 0xFF000000), 0xFF808080u);
  // Grey of pure red: 0.212671 * 255 = 54.23.
  EXPECT_EQ(filtered(ScriptImages::createSaturationFilter(0), 0xFFFF0000), 0xFF363636u);
  // Saturation 100 and hue 0 are the neutral settings and must return the colour exactly.
  EXPECT_EQ(filtered(ScriptImages::createSaturationFilter(100), 0xFF123456), 0xFF123456u);
  EXPECT_EQ(filtered(ScriptImages::createHueFilter(0), 0xFF123456), 0xFF123456u);
  // Each colour is taken from 255, so 16, 32, 48 become 239, 223, 207; alpha stays 0x80.
  EXPECT_EQ(filtered(ScriptImages::createNegativeFilter(), 0x80102030), 0x80EFDFCFu);
  // Grey-scale weights sum to 1.5: (16 + 32 + 48) * 0.5 = 48.
  EXPECT_EQ(filtered(ScriptImages::createGrayscaleFilter(), 0xFF102030), 0xFF303030u);
  // Sepia of black: the offsets 30, 20, 0.
  EXPECT_EQ(filtered(ScriptImages::createSepiaFilter(), 0xFF000000), 0xFF1E1400u);
  // Tint pure red, amount 1: red = 0.212671*100 + 0.71516*200 + 0.072169*50 = 167.9.
  EXPECT_EQ(filtered(ScriptImages::createTintFilter(0xFF0000), 0xFF64C832), 0xFFA80000u);
}

}  // namespace
}  // namespace behaviortest
