/*
 * Exercises BitmapData directly, with no display objects, by writing pixels through one method and
 * reading them back through getPixel32, getPixel, getPixels or getVector. Expected values are
 * exact 32-bit ARGB numbers with straight (not premultiplied) colour, so a rounding change of a
 * single step fails a test. Small bitmaps and case tables cover copying, merging, channels,
 * thresholds and colour changes. The last two tests look at bookkeeping instead: version numbers,
 * and the record of which area differs from a plain fill, both of which must stay right whichever
 * method did the writing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "platform/display/Filters.h"

using namespace platform::bitmap;
using platform::geom::ColorTransform;
using platform::geom::Point;
using platform::geom::Rectangle;

TEST(BitmapData, PixelAccessKeepsStraightValuesAndHonoursOpacity) {
  // The row 0x01020304 guards the straight storage: at alpha 1, a colour multiplied by its alpha
  // would round 2, 3 and 4 down to 0 and could not be read back. In the opaque rows the alpha
  // given is replaced by 0xFF, so 0x80FF0000 reads as 0xFFFF0000.
  struct Case {
    bool transparent;
    uint32_t set;
    uint32_t get32;
    uint32_t get;
  };
  const Case cases[] = {
      {true, 0x80FF0000, 0x80FF0000, 0xFF0000},  {true, 0x01020304, 0x01020304, 0x020304},
      {true, 0x00FFFFFF, 0x00FFFFFF, 0xFFFFFF},  {false, 0x80FF0000, 0xFFFF0000, 0xFF0000},
      {false, 0x00000000, 0xFF000000, 0x000000},
  };
  for (const auto& c : cases) {
    BitmapData bd(2, 2, c.transparent, 0);
    bd.setPixel32(1, 1, c.set);
    EXPECT_EQ(bd.getPixel32(1, 1), c.get32) << std::hex << c.set;
    EXPECT_EQ(bd.getPixel(1, 1), c.get) << std::hex << c.set;
  }
  BitmapData bd(2, 2, true, 0x40123456);
  bd.setPixel(0, 0, 0xABCDEF);
  EXPECT_EQ(bd.getPixel32(0, 0), 0x40ABCDEFu);  // setPixel keeps the alpha
  // Reads outside the bitmap give 0 on either side; x = 2 is the first column past a width of 2.
  EXPECT_EQ(bd.getPixel32(-1, 0), 0u);
  EXPECT_EQ(bd.getPixel32(2, 0), 0u);
  bd.setPixel32(5, 5, 0xFFFFFFFF);  // outside: ignored
  // The constructor's fill colour follows the same opaque rule as setPixel32: alpha 0x00 becomes
  // 0xFF.
  EXPECT_EQ(BitmapData(1, 1, false, 0x00112233).getPixel32(0, 0), 0xFF112233u);
}

TEST(BitmapData, FillRectClipsToTheBitmap) {
  BitmapData bd(4, 4, true, 0);
  // The rectangle spans 2 to 7 both ways, so only columns and rows 2 and 3 are on the bitmap.
  bd.fillRect(Rectangle(2, 2, 5, 5), 0xFF00FF00);
  EXPECT_EQ(bd.getPixel32(2, 2), 0xFF00FF00u);
  EXPECT_EQ(bd.getPixel32(3, 3), 0xFF00FF00u);
  EXPECT_EQ(bd.getPixel32(1, 1), 0u);
  EXPECT_EQ(bd.getPixel32(1, 3), 0u);
  // Clipping a negative origin must shorten the size too: -3 + 4 = 1 leaves just pixel (0, 0).
  // Moving the origin to 0 while keeping the width of 4 would also paint (1, 0).
  bd.fillRect(Rectangle(-3, -3, 4, 4), 0x11111111);
  EXPECT_EQ(bd.getPixel32(0, 0), 0x11111111u);
  EXPECT_EQ(bd.getPixel32(1, 0), 0u);
}

TEST(BitmapData, CopyPixelsReplaceMergeAndAlphaBitmap) {
  struct Case {
    const char* what;
    uint32_t src;
    uint32_t dst;
    bool merge;
    // A negative value means that no alpha bitmap is passed; otherwise this is the alpha of its
    // single pixel, which scales the source alpha before the copy or merge.
    int maskAlpha;
    uint32_t expected;
  };
  // Merging: out alpha = sa + da (1 - sa); out colour = (sc sa + dc da (1 - sa)) / out alpha.
  const Case cases[] = {
      {"replace", 0x80FF0000, 0xFF0000FF, false, -1, 0x80FF0000},
      {"merge onto opaque", 0x80FF0000, 0xFF0000FF, true, -1, 0xFF80007F},
      {"merge onto clear", 0x80FF0000, 0x00000000, true, -1, 0x80FF0000},
      {"merge two halves", 0x80FF0000, 0x800000FF, true, -1, 0xC0AA0055},
      {"merge opaque over half", 0xFF00FF00, 0x800000FF, true, -1, 0xFF00FF00},
      {"merge clear over half", 0x00FF0000, 0x80123456, true, -1, 0x80123456},
      {"merge clear onto clear of a colour", 0x00FF0000, 0x00123456, true, -1, 0x00000000},
      {"alpha bitmap, merged", 0xFFFF0000, 0xFF0000FF, true, 0x80, 0xFF80007F},
      {"alpha bitmap, replaced", 0xFFFF0000, 0xFF0000FF, false, 0x80, 0x80FF0000},
  };
  for (const auto& c : cases) {
    BitmapData src(1, 1, true, c.src), dst(1, 1, true, c.dst);
    BitmapData mask(1, 1, true, static_cast<uint32_t>(c.maskAlpha < 0 ? 0 : c.maskAlpha) << 24);
    dst.copyPixels(src, src.rect(), Point(0, 0), c.maskAlpha < 0 ? nullptr : &mask, Point(0, 0), c.merge);
    EXPECT_EQ(dst.getPixel32(0, 0), c.expected) << c.what;
  }
}

TEST(BitmapData, CopyPixelsClipsBothSidesAndHandlesOverlap) {
  BitmapData src(4, 4, true, 0);
  // Each value is x + 10 y, so a copied pixel tells which source pixel it came from.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) src.setPixel32(x, y, 0xFF000000u | static_cast<uint32_t>(x + 10 * y));
  BitmapData dst(3, 3, true, 0);
  // Clipping the source must move the destination by the same amount: source (0, 0) lands on (1,
  // 1), and source (1, 1), value 11 or 0x0B, on (2, 2).
  dst.copyPixels(src, Rectangle(-1, -1, 3, 3), Point(0, 0));
  EXPECT_EQ(dst.getPixel32(0, 0), 0u);  // falls on the part outside the source
  EXPECT_EQ(dst.getPixel32(1, 1), 0xFF000000u);
  EXPECT_EQ(dst.getPixel32(2, 2), 0xFF00000Bu);
  BitmapData dst2(3, 3, true, 0);
  // Here the destination is clipped instead: the first two source columns fall off the left, so
  // source (2, 0) lands on (0, 1).
  dst2.copyPixels(src, Rectangle(0, 0, 4, 4), Point(-2, 1));
  EXPECT_EQ(dst2.getPixel32(0, 1), 0xFF000002u);
  EXPECT_EQ(dst2.getPixel32(1, 2), 0xFF00000Du);  // source (3, 1): 3 + 10

  BitmapData row(4, 1, true, 0);
  for (int x = 0; x < 4; ++x) row.setPixel32(x, 0, static_cast<uint32_t>(x + 1));
  // Source and destination are the same bitmap and overlap by two pixels. Copying left to right in
  // place would read pixels already overwritten and give 1, 1, 1, 1.
  row.copyPixels(row, Rectangle(0, 0, 3, 1), Point(1, 0));
  EXPECT_EQ(row.getVector(row.rect()), (std::vector<uint32_t>{1, 1, 2, 3}));
}

TEST(BitmapData, CopyChannel) {
  struct Case {
    bool transparent;
    uint32_t from, to;
    uint32_t dst;
    uint32_t expected;
  };
  const Case cases[] = {
      {true, RED, ALPHA, 0xFF345678, 0x12345678},
      {true, ALPHA, BLUE, 0xFF345678, 0xFF3456AB},
      {true, GREEN, RED, 0x00000000, 0x00CD0000},
      {false, RED, ALPHA, 0xFF345678, 0xFF345678},  // an opaque bitmap keeps its alpha
      {true, 3, RED, 0xFF345678, 0xFF345678},       // not a single channel: nothing
  };
  for (const auto& c : cases) {
    // The four bytes all differ (alpha AB, red 12, green CD, blue EF), so the expected value shows
    // which channel was read as well as which was written.
    BitmapData src(1, 1, true, 0xAB12CDEF);
    BitmapData dst(1, 1, c.transparent, c.dst);
    dst.copyChannel(src, src.rect(), Point(0, 0), c.from, c.to);
    EXPECT_EQ(dst.getPixel32(0, 0), c.expected) << c.from << "->" << c.to;
  }
}

TEST(BitmapData, ThresholdOperations) {
  struct Case {
    const char* op;
    // The number of pixels that passed the comparison, which threshold returns.
    int hits;
    uint32_t p0, p1, p2;
  };
  // Source blue values 0x10, 0x20, 0x30 against 0x20, masked to the blue byte.
  const uint32_t hit = 0xFFFF0000;
  // The last operator, "=>", is not a known one: it must count no hits and leave the destination
  // untouched.
  const Case cases[] = {
      {"<", 1, hit, 0, 0},  {"<=", 2, hit, hit, 0}, {">", 1, 0, 0, hit}, {">=", 2, 0, hit, hit},
      {"==", 1, 0, hit, 0}, {"!=", 2, hit, 0, hit}, {"=>", 0, 0, 0, 0},
  };
  BitmapData src(3, 1, true, 0);
  src.setPixel32(0, 0, 0xFF000010);
  src.setPixel32(1, 0, 0xFF000020);
  src.setPixel32(2, 0, 0xFF000030);
  for (const auto& c : cases) {
    BitmapData dst(3, 1, true, 0);
    // Without the 0xFF mask the source alpha would take part, and 0xFF000010 would compare as far
    // above 0x20. Failed pixels stay 0 here because copying the source was not asked for.
    EXPECT_EQ(dst.threshold(src, src.rect(), Point(0, 0), c.op, 0x20, hit, 0xFF), c.hits) << c.op;
    EXPECT_EQ(dst.getPixel32(0, 0), c.p0) << c.op;
    EXPECT_EQ(dst.getPixel32(1, 0), c.p1) << c.op;
    EXPECT_EQ(dst.getPixel32(2, 0), c.p2) << c.op;
  }
  BitmapData dst(3, 1, true, 0);
  dst.threshold(src, src.rect(), Point(0, 0), "<", 0x20, hit, 0xFF, true);
  EXPECT_EQ(dst.getPixel32(1, 0), 0xFF000020u);  // failed pixels copied from the source
}

TEST(BitmapData, ColorTransformAndColorMatrixFilter) {
  BitmapData bd(2, 1, true, 0x80402010);
  bd.setPixel32(1, 0, 0xFFC00000);
  // Multipliers come first, then offsets, on straight colour: red 0x40 * 2 = 0x80, green 0x20 *
  // 0.5 = 0x10, blue 0x10 + 5 = 0x15. Alpha 0x80 takes no part in the colour results.
  bd.colorTransform(bd.rect(), ColorTransform(2, 0.5, 1, 1, 0, 0, 5, 0));
  EXPECT_EQ(bd.getPixel32(0, 0), 0x80801015u);
  EXPECT_EQ(bd.getPixel32(1, 0), 0xFFFF0005u);  // 0xC0 * 2 clamps at 0xFF

  // Four rows of five, for red, green, blue and alpha: weights of the four source channels, then
  // an offset in 0 to 255 units. Red is thus 0x33 + 10 = 0x3D.
  platform::display::ColorMatrixFilter swap({0, 0, 1, 0, 10, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0.5, 0});
  BitmapData src(1, 1, true, 0xFF112233);
  BitmapData dst(1, 1, true, 0);
  dst.applyFilter(src, src.rect(), Point(0, 0), swap);
  // red = blue + 10, blue = red, alpha halved: 127.5 rounds up.
  EXPECT_EQ(dst.getPixel32(0, 0), 0x803D2211u);
  EXPECT_EQ(swap.matrix.size(), 20u);
}

TEST(BitmapData, GetSetPixelsCloneDisposeAndLock) {
  BitmapData bd(2, 2, true, 0);
  // Bytes are read as alpha, red, green, blue for each pixel; the ninth byte is more than the two
  // pixels need and is ignored.
  bd.setPixels(Rectangle(0, 0, 2, 1), {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99});
  EXPECT_EQ(bd.getPixel32(0, 0), 0x11223344u);
  EXPECT_EQ(bd.getPixel32(1, 0), 0x55667788u);
  std::vector<uint8_t> bytes = bd.getPixels(Rectangle(1, 0, 1, 1));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x55, 0x66, 0x77, 0x88}));
  bd.setPixels(Rectangle(0, 1, 2, 1), {1, 2, 3, 4, 5});  // short: first pixel only
  EXPECT_EQ(bd.getPixel32(0, 1), 0x01020304u);
  EXPECT_EQ(bd.getPixel32(1, 1), 0u);

  // A clone owns its pixels, so clearing one in the copy must not show in the original.
  auto copy = bd.clone();
  copy->setPixel32(0, 0, 0);
  EXPECT_EQ(bd.getPixel32(0, 0), 0x11223344u);

  bd.lock();
  EXPECT_TRUE(bd.locked());
  bd.unlock();
  EXPECT_FALSE(bd.locked());
  uint64_t v = bd.version();
  bd.setPixel32(0, 0, 1);
  EXPECT_GT(bd.version(), v);

  bd.dispose();
  // After dispose the size is 0, so a read at (0, 0) counts as outside and gives 0.
  EXPECT_EQ(bd.width(), 0);
  EXPECT_FALSE(bd.readable());
  EXPECT_EQ(bd.getPixel32(0, 0), 0u);
  bd.fillRect(Rectangle(0, 0, 2, 2), 0xFFFFFFFF);  // harmless after dispose
}

// A bitmap cleared again after any kind of write is wholly the clear colour, with
// the clear colour changed, after a clone, and when a clear changes nothing its
// version stays (what was made from it stays good).
TEST(BitmapData, ClearingAfterAnyWriteLeavesNoPixelBehind) {
  BitmapData stamp(5, 4, true, 0x80FF0000u);
  platform::geom::Matrix turned;
  turned.rotate(0.5);
  turned.translate(20, 3);
  platform::geom::Matrix moved;
  moved.translate(27, 9);
  using Write = void (*)(BitmapData&, const BitmapData&, const platform::geom::Matrix&, const platform::geom::Matrix&);
  // Each entry writes by a different route, several of them across an edge. The last one goes
  // through the raw buffer, where the bitmap sees the call to mutableData but not which element is
  // then changed.
  const Write writes[] = {
      [](BitmapData& b, const BitmapData&, const auto&, const auto&) { b.setPixel32(31, 15, 0xFF123456u); },
      [](BitmapData& b, const BitmapData&, const auto&, const auto&) { b.setPixel(0, 0, 0x123456u); },
      [](BitmapData& b, const BitmapData& s, const auto&, const auto&) {
        b.copyPixels(s, s.rect(), Point(-2, 13), nullptr, Point(), true);
      },
      [](BitmapData& b, const BitmapData&, const auto&, const auto&) {
        b.fillRect(Rectangle(30, -3, 9, 5), 0xFF00FF00u);
      },
      [](BitmapData& b, const BitmapData& s, const auto& t, const auto&) { b.draw(s, &t); },
      [](BitmapData& b, const BitmapData& s, const auto&, const auto& m) { b.draw(s, &m); },
      [](BitmapData& b, const BitmapData&, const auto&, const auto&) {
        b.setVector(Rectangle(8, 8, 2, 2), {1, 2, 3, 4});
      },
      [](BitmapData& b, const BitmapData&, const auto&, const auto&) { b.mutableData()[40] = 7; },
  };
  BitmapData bd(32, 16, true, 0);
  std::uint32_t colour = 0;
  // Captures colour by reference, so it checks against the clear colour of the current round.
  auto cleared = [&](const BitmapData& b) {
    for (int y = 0; y < b.height(); ++y)
      for (int x = 0; x < b.width(); ++x)
        if (b.getPixel32(x, y) != colour) return false;
    return true;
  };
  // Every ordered pair of writes runs on the same bitmap, so a pixel missed by one clear would
  // also spoil later rounds.
  for (std::size_t i = 0; i < std::size(writes); ++i)
    for (std::size_t j = 0; j < std::size(writes); ++j) {
      SCOPED_TRACE(std::to_string(i) + " then " + std::to_string(j));
      writes[i](bd, stamp, turned, moved);
      writes[j](bd, stamp, turned, moved);
      // Cloned before the clear, so the copy still holds the written pixels and must be able to
      // clear them itself.
      auto copy = bd.clone();
      // Changes the clear colour only in some rounds, so clears to the same colour as before and
      // to a new one are both met; i * 8 + j makes each new colour different.
      if ((i + j) % 5 == 4) colour = 0xFF000000u | static_cast<std::uint32_t>(i * 8 + j);
      bd.fillRect(bd.rect(), colour);
      EXPECT_TRUE(cleared(bd));
      const std::uint64_t v = bd.version();
      bd.fillRect(bd.rect(), colour);
      EXPECT_EQ(bd.version(), v);
      copy->fillRect(copy->rect(), colour);
      EXPECT_TRUE(cleared(*copy));
    }
}

// A bitmap filled with one colour and then changed in part tells what part changed
// (so a redrawn overlay sends up only that): a rectangle filled, pixels copied in,
// bytes written whole and short.
TEST(BitmapData, ChangesInPartTellTheirArea) {
  BitmapData source(4, 4, true, 0xFF336699);
  // The 3 x 2 rectangle needs 24 bytes; the short list has 12, enough for its first row only. The
  // area expected is still the whole rectangle, so it may be larger than what really changed, but
  // never smaller.
  const std::vector<uint8_t> bytes(4 * 6, 0x80), shortBytes(4 * 3, 0x80);
  const struct {
    const char* what;
    std::function<void(BitmapData&)> change;
    // The right and bottom edges are exclusive: Rectangle(2, 3, 4, 2) becomes {2, 3, 6, 5}.
    platform::bitmap::PixelRect area;
  } rows[] = {
      {"fillRect", [](BitmapData& b) { b.fillRect(Rectangle(2, 3, 4, 2), 0xFF00FF00); }, {2, 3, 6, 5}},
      {"copyPixels", [&](BitmapData& b) { b.copyPixels(source, source.rect(), Point(5, 1)); }, {5, 1, 9, 5}},
      {"setPixels", [&](BitmapData& b) { b.setPixels(Rectangle(1, 6, 3, 2), bytes); }, {1, 6, 4, 8}},
      {"setPixels short", [&](BitmapData& b) { b.setPixels(Rectangle(1, 6, 3, 2), shortBytes); }, {1, 6, 4, 8}},
  };
  for (const auto& row : rows) {
    BitmapData b(10, 10, true, 0);
    // Filling the whole bitmap sets the plain colour that plainOutside reports for everything
    // outside the changed area.
    b.fillRect(b.rect(), 0xFF102030);
    row.change(b);
    platform::bitmap::PixelRect area;
    uint32_t colour = 0;
    ASSERT_TRUE(b.plainOutside(area, colour)) << row.what;
    EXPECT_EQ(colour, 0xFF102030u) << row.what;
    EXPECT_EQ(std::vector<int>({area.x0, area.y0, area.x1, area.y1}),
              std::vector<int>({row.area.x0, row.area.y0, row.area.x1, row.area.y1}))
        << row.what;
  }
}
