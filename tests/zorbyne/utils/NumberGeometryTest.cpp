/*
 * Pins the results of the number, angle, distance, point-moving and colour helpers in Utils and
 * Mathematics. The helpers are called statically, and each test feeds them literal arguments, so
 * no fixture or call order is needed. The movers write into the object they are handed, and the
 * tests then read its coordinates back. Much of the weight lies on the unusual inputs: NaN,
 * infinity, reversed bounds, touching rectangles and a distance of zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "zorbyne/utils/Mathematics.h"
#include "zorbyne/utils/Utils.h"

using zorbyne::utils::Mathematics;
using zorbyne::utils::Utils;

namespace {

// The movers are called with this plain struct, so public x and y members are enough for them. The
// zero defaults let a bare Pt start at the origin.
struct Pt {
  double x = 0, y = 0;
};

TEST(UtilsNumbers, SignApproachLerpClampScale) {
  EXPECT_EQ(Utils::sign(0), 0);
  EXPECT_EQ(Utils::sign(-0.001), -1);
  EXPECT_EQ(Utils::sign(7), 1);
  // NaN is neither above nor below zero, so it has no sign and gives 0.
  EXPECT_EQ(Utils::sign(std::nan("")), 0);

  EXPECT_EQ(Utils::approach(0, 10, 3), 3);
  // The step is cut short at the target: 9 + 3 would be 12, but the result stops at 10.
  EXPECT_EQ(Utils::approach(9, 10, 3), 10);
  EXPECT_EQ(Utils::approach(10, 0, 3), 7);

  // Without a third argument the fraction is 1, which gives the end value.
  EXPECT_EQ(Utils::lerp(2, 4), 4);
  EXPECT_EQ(Utils::lerp(2, 4, 0.25), 2.5);

  // Reversed bounds are accepted here: 5 lies between 0 and 10 whichever comes first.
  EXPECT_EQ(Utils::clamp(5, 10, 0), 5);
  EXPECT_EQ(Utils::clamp(20, 10, 0), 10);
  EXPECT_EQ(Utils::clamp(-3, 0, 10), 0);
  EXPECT_EQ(Utils::clamp(11, 0, 10), 10);

  EXPECT_EQ(Utils::scale(5, 0, 10, 100, 200), 150);
  EXPECT_EQ(Utils::scaleClamp(20, 0, 10, 100, 200), 200);
  // The target range runs downwards. Unclamped, 20 maps to 200 + 2 * (100 - 200) = 0, and the
  // clamp then lifts it to 100, the lower end.
  EXPECT_EQ(Utils::scaleClamp(20, 0, 10, 200, 100), 100);
}

TEST(UtilsNumbers, MathematicsClampAndRound) {
  // Unlike Utils::clamp, this one does not reorder its bounds: with a minimum of 10 and a maximum
  // of 0, the value 5 becomes 10. The two cannot be swapped for each other.
  EXPECT_EQ(Mathematics::clamp(5, 10, 0), 10);
  EXPECT_EQ(Mathematics::clamp(-5, 0, 10), 0);
  EXPECT_EQ(Mathematics::clamp(15, 0, 10), 10);
  EXPECT_EQ(Mathematics::fclamp(5, 10, 0), 10);
  EXPECT_EQ(Mathematics::fclamp(2.5, 0, 10), 2.5);

  struct Case {
    double in;
    int32_t out;
  };
  // Halves go away from zero on both sides, so -2.5 gives -3 and -1.5 gives -2.
  const Case cases[] = {{2.5, 3}, {-2.5, -3}, {-0.4, 0}, {0.4, 0}, {2.49, 2}, {-1.5, -2}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(Mathematics::round(c.in), c.out) << c.in;
  // NaN and infinity have no int32_t counterpart, so both are answered with 0.
  EXPECT_EQ(Mathematics::round(std::nan("")), 0);
  EXPECT_EQ(Mathematics::round(std::numeric_limits<double>::infinity()), 0);
}

TEST(UtilsGeometry, AnglesUseTheTruncatedPi) {
  // Dividing by a slightly short pi makes a quarter turn come out a little above 90. The
  // comparisons are exact, so a more precise pi would break them.
  EXPECT_EQ(Utils::angle(0, 0, 0, 10), 90.00000000000267);
  EXPECT_EQ(Utils::angle(0, 0, -10, 0), 180.00000000000534);
  // The negative angle is brought into the positive range: 360 - 90.00000000000267.
  EXPECT_EQ(Utils::angle(0, 0, 0, -10), 269.9999999999973);
  EXPECT_EQ(Utils::angle(0, 0, 0, 0), 0);
  EXPECT_EQ(Utils::angle(0, 0, 10, 0), 0);
}

TEST(UtilsGeometry, Distances) {
  EXPECT_EQ(Utils::distance(0, 0, 3, 4), 5);
  EXPECT_EQ(Utils::distance(3, 4), 5);
  EXPECT_EQ(Utils::distanceSquared(1, 1, 4, 5), 25);

  struct R {
    double x1, y1, w1, h1, x2, y2, w2, h2, d;
  };
  const R rects[] = {
      {0, 0, 10, 10, 10, 0, 10, 10, 0},   // touching: vertical overlap case, 10 - (0 + 10)
      {0, 0, 10, 10, 13, 14, 10, 10, 5},  // nearest corners (10,10)-(13,14)
      {0, 0, 10, 10, 5, 5, 10, 10, 0},    // overlapping
      {0, 0, 10, 10, 0, 25, 10, 10, 15},  // straight below
      {0, 30, 10, 10, 0, 0, 10, 10, 20},  // straight above
      {30, 0, 10, 10, 0, 0, 10, 10, 20},  // right of
      {13, 14, 10, 10, 0, 0, 10, 10, 5},  // corners (13,14)-(10,10)
      {13, 0, 10, 10, 0, 14, 10, 10, 5},  // x1 > x2, y1 <= y2: (13,10)-(10,14)
      {0, 14, 10, 10, 13, 0, 10, 10, 5},  // x1 <= x2, y1 > y2: (10,14)-(13,10)
  };
  for (const R& r : rects)
    EXPECT_EQ(Utils::distanceRects(r.x1, r.y1, r.w1, r.h1, r.x2, r.y2, r.w2, r.h2), r.d)
        << r.x1 << "," << r.y1 << " vs " << r.x2 << "," << r.y2;

  // The point is level with the rectangle in x, so just the vertical gap counts: 15 - 10 = 5.
  EXPECT_EQ(Utils::distanceRectPoint(5, 15, 0, 0, 10, 10), 5);
  EXPECT_EQ(Utils::distanceRectPoint(13, 14, 0, 0, 10, 10), 5);
  // A point on the corner counts as touching.
  EXPECT_EQ(Utils::distanceRectPoint(10, 10, 0, 0, 10, 10), 0);
  EXPECT_EQ(Utils::distanceRectPoint(5, -3, 0, 0, 10, 10), 3);
  EXPECT_EQ(Utils::distanceRectPoint(-4, 5, 0, 0, 10, 10), 4);
  EXPECT_EQ(Utils::distanceRectPoint(-3, -4, 0, 0, 10, 10), 5);
}

TEST(UtilsGeometry, MoversOnObjectsWithXY) {
  Pt p{10.5, 0};
  Utils::stepTowards(p, 11, 0);  // 0.5 away, step 1: lands exactly
  EXPECT_EQ(p.x, 11);
  EXPECT_EQ(p.y, 0);
  Pt q{0, 0};
  Utils::stepTowards(q, 6, 8, 5);  // 10 away: moves 5 along (0.6, 0.8)
  EXPECT_DOUBLE_EQ(q.x, 3);
  EXPECT_DOUBLE_EQ(q.y, 4);

  Pt anchor{1, 1};
  Pt a{4, 1};
  Utils::anchorTo(a, anchor, 5);  // 3 away, within 5: stays
  EXPECT_EQ(a.x, 4);
  EXPECT_EQ(a.y, 1);
  // Now 3 away with a limit of 1, so the point is pulled along the line to the anchor until it is
  // 1 away: 1 + 1 = 2.
  Utils::anchorTo(a, anchor, 1);
  EXPECT_EQ(a.x, 2);
  EXPECT_EQ(a.y, 1);
  Utils::anchorTo(a, anchor);  // default 0: onto the anchor
  EXPECT_EQ(a.x, 1);
  EXPECT_EQ(a.y, 1);

  Pt b;
  // Length 2 in direction 0, offset by (1, 1), gives (1 + 2, 1 + 0).
  Utils::angleXY(b, 0, 2, 1, 1);
  EXPECT_EQ(b.x, 3);
  EXPECT_EQ(b.y, 1);

  Pt c{10, 0};
  Utils::rotateAround(c, Pt{0, 0}, 90);  // relative quarter turn
  EXPECT_NEAR(c.x, 0, 1e-9);
  EXPECT_NEAR(c.y, 10, 1e-9);
  Pt d{0, 5};
  Utils::rotateAround(d, Pt{0, 0}, 0, false);  // absolute direction 0: on +x at distance 5
  EXPECT_EQ(d.x, 5);
  EXPECT_EQ(d.y, 0);

  Pt e{-5, 50};
  // Padding 2 narrows the allowed area to 2..98 by 2..38.
  Utils::clampInRect(e, 0, 0, 100, 40, 2);
  EXPECT_EQ(e.x, 2);
  EXPECT_EQ(e.y, 38);
  Pt f{30, 5};
  Utils::clampInRect(f, 0, 0, 10, 10, 8);  // padding beyond half the size: bounds swap
  EXPECT_EQ(f.x, 8);
  EXPECT_EQ(f.y, 5);
}

TEST(UtilsColours, PackUnpackAndLerp) {
  const int32_t c = 0x336699;
  EXPECT_EQ(Utils::getRed(c), 51);
  EXPECT_EQ(Utils::getGreen(c), 102);
  EXPECT_EQ(Utils::getBlue(c), 153);
  EXPECT_EQ(Utils::getColorRGB(51, 102, 153), c);
  EXPECT_EQ(Utils::getColorRGB(), 0);
  // The top byte is ignored, even when it makes the packed value negative.
  EXPECT_EQ(Utils::getRed(static_cast<int32_t>(0xFF336699u)), 51);

  EXPECT_EQ(Utils::convertColor(-1), 0xFFFFFF);
  EXPECT_EQ(Utils::convertColor(0x123456), 0x123456);

  const int32_t black = static_cast<int32_t>(0xFF000000u), white = static_cast<int32_t>(0xFFFFFFFFu);
  // Halfway between 0 and 255 is 127.5, which is cut to 127, or 0x7F. Alpha is 0xFF at both ends
  // and stays so.
  EXPECT_EQ(static_cast<uint32_t>(Utils::colorLerp(black, white, 0.5)), 0xFF7F7F7Fu);
  EXPECT_EQ(Utils::colorLerp(black, white, 0), black);
  // A fraction below 0 is held at the first colour.
  EXPECT_EQ(Utils::colorLerp(black, white, -1), black);
  EXPECT_EQ(Utils::colorLerp(black, white), white);
  // Alpha is read unsigned: 0x00 -> 0xFF at 0.25 gives 63; red 200 -> 100 gives 175.
  EXPECT_EQ(static_cast<uint32_t>(Utils::colorLerp(0x00C80000, white & 0xFF640000, 0.25)), 0x3FAF0000u);
}

}  // namespace
