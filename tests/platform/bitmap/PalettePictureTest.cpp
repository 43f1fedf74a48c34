#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bitmap/PNG.h"
#include "platform/bitmap/PalettePicture.h"
#include "support/media/TestMedia.h"

using namespace platform::bitmap;
using testmedia::palettePng;

namespace {

// Indices 0, 1, 2, ... repeating over the picture, wrapped at `count`.
std::vector<uint8_t> counting(int w, int h, int count) {
  std::vector<uint8_t> v(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<uint8_t>((i * 7 + i / 3) % count);
  return v;
}

struct PaletteCase {
  const char* name;
  int width, height, bits;
  std::vector<uint32_t> colours;
  std::vector<uint8_t> alphas;
  int indices;  // how many index values the pixels take (past the colours: out of range)
  bool interlaced;
};

}  // namespace

// Whatever the bits, the transparency and the interlacing, and with indices past the
// palette's colours, every pixel is the one decodePNG gives.
TEST(PalettePicture, PixelsAreThoseTheWholeDecodeGives) {
  const std::vector<PaletteCase> cases{
      {"a font page: clear and one colour", 29, 7, 1, {0x000000, 0xF5D547}, {0}, 2, false},
      {"two opaque colours", 9, 3, 1, {0x102030, 0xFFFFFF}, {}, 2, false},
      {"four colours, two bits", 13, 5, 2, {0x010203, 0x405060, 0x708090, 0xA0B0C0}, {0, 128}, 4, false},
      {"sixteen at four bits, odd width", 7, 4, 4, std::vector<uint32_t>(16, 0x336699),
       std::vector<uint8_t>{10, 20, 30}, 16, false},
      {"a byte an index", 31, 6, 8, std::vector<uint32_t>(200, 0xABCDEF), std::vector<uint8_t>(50, 77), 200, false},
      {"indices past the colours", 11, 4, 4, {0x112233, 0x445566, 0x778899}, {255, 0}, 16, false},
      {"interlaced", 19, 13, 2, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF}, {0}, 4, true},
  };
  for (const auto& c : cases) {
    std::vector<uint32_t> colours = c.colours;
    for (size_t i = 0; i < colours.size(); ++i) colours[i] ^= static_cast<uint32_t>(i * 0x010305);
    const auto png =
        palettePng(c.width, c.height, c.bits, colours, c.alphas, counting(c.width, c.height, c.indices), c.interlaced);
    const auto whole = decodePNG(png.data(), png.size());
    std::string why;
    const auto palette = decodePalettePNG(png.data(), png.size(), &why);
    ASSERT_NE(whole, nullptr) << c.name;
    ASSERT_NE(palette, nullptr) << c.name << ": " << why;
    EXPECT_EQ(palette->width(), c.width) << c.name;
    EXPECT_EQ(palette->height(), c.height) << c.name;
    EXPECT_EQ(palette->bits(), c.bits) << c.name;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        ASSERT_EQ(palette->getPixel32(x, y), whole->getPixel32(x, y)) << c.name << " at " << x << ", " << y;
  }
}

// A page of clear and gold, one bit a pixel: the colours as its palette gives them, and
// an eighth of a byte a pixel held.
TEST(PalettePicture, AFontPageOfTwoColoursHoldsABitAPixel) {
  // Row 0: gold at 0 and 9; row 1: gold at 3.
  std::vector<uint8_t> indices(10 * 2, 0);
  indices[0] = indices[9] = indices[10 + 3] = 1;
  const auto png = palettePng(10, 2, 1, {0x000000, 0xF5D547}, {0}, indices);
  const auto page = decodePalettePNG(png.data(), png.size());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->getPixel32(0, 0), 0xFFF5D547u);
  EXPECT_EQ(page->getPixel32(9, 0), 0xFFF5D547u);
  EXPECT_EQ(page->getPixel32(1, 0), 0x00000000u);
  EXPECT_EQ(page->getPixel32(3, 1), 0xFFF5D547u);
  EXPECT_EQ(page->getPixel32(9, 1), 0x00000000u);
  EXPECT_EQ(page->getPixel32(-1, 0), 0u);
  EXPECT_EQ(page->getPixel32(10, 1), 0u);
  // Two rows of two bytes (10 bits), and the two colours.
  EXPECT_EQ(page->heldBytes(), 2u * 2 + 2 * 4);
}

TEST(PalettePicture, AnAreaIsCopiedCutToThePicture) {
  std::vector<uint8_t> indices(6 * 4);
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint8_t>(i % 3);
  const auto png = palettePng(6, 4, 2, {0x0000FF, 0x00FF00, 0xFF0000}, {}, indices);
  const auto page = decodePalettePNG(png.data(), png.size());
  ASSERT_NE(page, nullptr);
  const auto inside = page->copyArea({1, 2, 4, 4});
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(inside->width(), 3);
  EXPECT_EQ(inside->height(), 2);
  // Pixel (1, 2) is index 13 % 3 = 1, green; (3, 3) is index 21 % 3 = 0, blue.
  EXPECT_EQ(inside->getPixel32(0, 0), 0xFF00FF00u);
  EXPECT_EQ(inside->getPixel32(2, 1), 0xFF0000FFu);
  const auto over = page->copyArea({4, -3, 9, 1});
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(over->width(), 2);
  EXPECT_EQ(over->height(), 1);
  EXPECT_EQ(over->getPixel32(1, 0), 0xFFFF0000u);  // (5, 0): index 5 % 3 = 2, red
  EXPECT_EQ(page->copyArea({6, 0, 8, 4}), nullptr);
  EXPECT_EQ(page->copyArea({2, 2, 2, 3}), nullptr);
}

// A picture of another colour type is left to decodePNG; a broken one and one past the
// limits are refused with their reason.
TEST(PalettePicture, OnlyPalettePicturesDecodeSo) {
  std::string why;
  const auto rgba = encodePNG(BitmapData(3, 2, true, 0x80FF0000));
  EXPECT_EQ(decodePalettePNG(rgba.data(), rgba.size(), &why), nullptr);
  EXPECT_EQ(why, "not a palette picture");
  auto png = palettePng(8, 8, 1, {0, 0xFFFFFF}, {}, std::vector<uint8_t>(64, 1));
  png.resize(png.size() - 20);
  EXPECT_EQ(decodePalettePNG(png.data(), png.size(), &why), nullptr);
  EXPECT_FALSE(why.empty());
  const auto wide =
      palettePng(int(kMaxImageSide) + 1, 1, 1, {0, 0xFFFFFF}, {}, std::vector<uint8_t>(kMaxImageSide + 1));
  EXPECT_EQ(decodePalettePNG(wide.data(), wide.size(), &why), nullptr);
  EXPECT_EQ(why, "image of 16385 x 1 pixels is larger than the game can use");
  const std::string text = "not a picture";
  EXPECT_EQ(decodePalettePNG(reinterpret_cast<const uint8_t*>(text.data()), text.size(), &why), nullptr);
  EXPECT_EQ(why, "not a PNG image");
}

TEST(PalettePicture, PartsThatDoNotAgreeMakeNone) {
  EXPECT_NE(PalettePicture::make(9, 2, 1, {0, 1}, std::vector<uint8_t>(4)), nullptr);
  EXPECT_EQ(PalettePicture::make(9, 2, 1, {0, 1}, std::vector<uint8_t>(3)), nullptr);  // rows too short
  EXPECT_EQ(PalettePicture::make(9, 2, 1, {0, 1}, std::vector<uint8_t>(5)), nullptr);  // a byte over
  EXPECT_EQ(PalettePicture::make(9, 2, 1, {0}, std::vector<uint8_t>(4)), nullptr);     // a colour short
  EXPECT_EQ(PalettePicture::make(9, 2, 3, {0, 1, 2, 3, 4, 5, 6, 7}, std::vector<uint8_t>(8)), nullptr);
  EXPECT_EQ(PalettePicture::make(0, 2, 1, {0, 1}, {}), nullptr);
  EXPECT_EQ(PalettePicture::make(9, -1, 1, {0, 1}, {}), nullptr);
}
