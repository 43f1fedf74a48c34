/*
 * Checks two colour types that keep channels as fractions and convert them to packed integers,
 * together with their static helpers that work on packed integers directly. Two policies run side
 * by side: instances keep and pack out-of-range fractions as they are, while the static fraction
 * setters clamp first. Byte setters mask their input to eight bits, except for alpha, where the
 * shift itself drops the excess. Most fractions are compared as exact doubles, so the expected
 * values repeat the arithmetic of the code under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "zorbyne/utils/ARGB.h"
#include "zorbyne/utils/RGB.h"

namespace {

using zorbyne::utils::ARGB;
using zorbyne::utils::RGB;

// The factor that turns a byte into a fraction, about 1 / 255. Multiplying by it can differ from
// dividing by 255 in the last bit, so expected values have to use it too.
constexpr double kUnit = 0.00392156862745098;

// Hex literals with the top bit set do not fit int32_t. This keeps their bit pattern and makes
// them comparable with the signed packed values.
int32_t s32(uint32_t v) { return static_cast<int32_t>(v); }

TEST(PackedColor, NamedColours) {
  const int32_t rgb[] = {RGB::BLACK, RGB::WHITE, RGB::RED, RGB::GREEN, RGB::BLUE, RGB::CYAN, RGB::MAGENTA, RGB::YELLOW};
  const int32_t rgbWant[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x00FFFF, 0xFF00FF, 0xFFFF00};
  const int32_t argb[] = {ARGB::BLACK, ARGB::WHITE, ARGB::RED,     ARGB::GREEN,
                          ARGB::BLUE,  ARGB::CYAN,  ARGB::MAGENTA, ARGB::YELLOW};
  const uint32_t argbWant[] = {0xFF000000u, 0xFFFFFFFFu, 0xFFFF0000u, 0xFF00FF00u,
                               0xFF0000FFu, 0xFF00FFFFu, 0xFFFF00FFu, 0xFFFFFF00u};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(rgb[i], rgbWant[i]) << i;
    EXPECT_EQ(argb[i], s32(argbWant[i])) << i;
  }
  // All 32 bits set reads as -1 in a signed integer.
  EXPECT_EQ(ARGB::WHITE, -1);
}

TEST(PackedColor, ByteFromFractionRoundsHalfAwayFromZeroWithoutClamping) {
  struct Case {
    double x;
    int32_t byte;
  };
  // The fraction is multiplied by 255 and then rounded: 0.5 gives 127.5 and so 128, 0.1 gives 25.5
  // and so 26, and 1.2 gives 306, beyond a byte. NaN becomes 0.
  const Case cases[] = {{0.5, 128}, {-0.5, -128}, {1, 255},          {1.2, 306},
                        {0, 0},     {0.1, 26},    {std::nan(""), 0}, {0.001, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    RGB rgb(c.x, c.x, c.x);
    EXPECT_EQ(rgb.getR8(), c.byte);
    EXPECT_EQ(rgb.getG8(), c.byte);
    EXPECT_EQ(rgb.getB8(), c.byte);
    ARGB argb(c.x, 0, 0, 0);
    EXPECT_EQ(argb.getA8(), c.byte);
  }
}

TEST(PackedColor, InstancePackingSpillsOutOfRangeChannels) {
  // 306 is 0x132, so after the shift by 16 its ninth bit lands on bit 24, outside the red byte.
  EXPECT_EQ(RGB(1.2, 0, 0).get24(), 306 << 16);
  EXPECT_NE(RGB(1.2, 0, 0).get24() & (1 << 24), 0);
  EXPECT_EQ(RGB(1, 0.5, 0).get24(), 0xFF8000);
  EXPECT_EQ(ARGB(0.5, 1, 0, 0.5).get32(), s32(0x80FF0080u));
  // The 24-bit form leaves alpha out, even though this colour has one.
  EXPECT_EQ(ARGB(0.5, 1, 0, 0.5).get24(), 0xFF0080);
  EXPECT_EQ(ARGB(1, 1, 1, 1).get32(), -1);
  // A negative channel sets the high bits.
  EXPECT_EQ(RGB(0, 0, -0.5).get24(), -128);

  ARGB none;
  EXPECT_EQ(none.a, 0);
  EXPECT_EQ(none.r, 0);
  EXPECT_EQ(none.g, 0);
  EXPECT_EQ(none.b, 0);
  EXPECT_EQ(none.get32(), 0);
  EXPECT_EQ(none.toString(), "ARGB");
  EXPECT_EQ(RGB().toString(), "RGB");
}

TEST(PackedColor, SetFromBytesMultipliesByTheUnitFactor) {
  RGB c;
  // 0x1FF is reduced to 0xFF, and 255 times the factor is exactly 1.
  c.set24(33, 0x1FF, 0);
  EXPECT_EQ(c.r, 33 * kUnit);
  EXPECT_NE(c.r, 33 / 255.0);  // a multiplication, not a division
  EXPECT_EQ(c.g, 1);           // only the low byte counts
  EXPECT_EQ(c.b, 0);

  ARGB a(0.25, 0, 0, 0);
  // The three-channel setter must leave the alpha given to the constructor alone.
  a.set24(255, 128, 1);
  EXPECT_EQ(a.a, 0.25);
  EXPECT_EQ(a.r, 1);
  EXPECT_EQ(a.g, 128 * kUnit);
  EXPECT_EQ(a.b, kUnit);
  a.set32(128, 0, 255, 33);
  EXPECT_EQ(a.a, 0.5019607843137255);
  EXPECT_EQ(a.r, 0);
  EXPECT_EQ(a.g, 1);
  EXPECT_EQ(a.b, 33 * kUnit);
}

TEST(PackedColor, SetCopyAndLerp) {
  RGB from(0.2, 0.4, 0.6), to(1, 0, 0.5), out;
  from.lerp(to, out, 0);
  EXPECT_EQ(out.r, 0.2);
  EXPECT_EQ(out.g, 0.4);
  EXPECT_EQ(out.b, 0.6);
  from.lerp(to, out, 1);
  EXPECT_EQ(out.r, 1);
  EXPECT_EQ(out.g, 0);
  EXPECT_EQ(out.b, 0.5);
  from.lerp(to, out, 0.5);
  // Written in the same order as the interpolation, (to - from) * t + from, because a rearranged
  // formula could round differently and fail the exact comparison.
  EXPECT_EQ(out.r, (1 - 0.2) * 0.5 + 0.2);
  EXPECT_EQ(out.b, (0.5 - 0.6) * 0.5 + 0.6);

  ARGB af(0, 0.2, 0.4, 0.6), at(1, 1, 0, 0.5), ao;
  af.lerp(at, 0.5, ao);  // t before the result here
  EXPECT_EQ(ao.a, 0.5);
  EXPECT_EQ(ao.r, (1 - 0.2) * 0.5 + 0.2);
  EXPECT_EQ(ao.g, 0.2);
  // Source and result are the same object, so a channel must be read before it is overwritten.
  af.lerp(at, 1, af);  // into itself
  EXPECT_EQ(af.a, 1);
  EXPECT_EQ(af.b, 0.5);

  RGB dst;
  // The source is a temporary that dies with this statement. The returned reference stays usable
  // because it refers to the destination.
  RGB& r = RGB(7, 8, 9).copy(dst);
  EXPECT_EQ(&r, &dst);
  EXPECT_EQ(dst.b, 9);
  // Values outside 0..1 are stored unchanged.
  dst.set(-1, 2, 3.5);
  EXPECT_EQ(dst.r, -1);
  EXPECT_EQ(dst.b, 3.5);

  ARGB adst;
  ARGB(1, 2, 3, 4).copy(adst);
  EXPECT_EQ(adst.a, 1);
  EXPECT_EQ(adst.b, 4);
}

TEST(PackedColor, ChannelGetters) {
  // The top bit is set, so the packed value is negative. Alpha must still come back as 0x80 and
  // not sign-extended.
  const int32_t c = s32(0x80C04020u);
  EXPECT_EQ(ARGB::getA(c), 0x80);
  EXPECT_EQ(ARGB::getR(c), 0xC0);
  EXPECT_EQ(ARGB::getG(c), 0x40);
  EXPECT_EQ(ARGB::getB(c), 0x20);
  EXPECT_EQ(ARGB::getAf(c), 0x80 * kUnit);
  EXPECT_EQ(ARGB::getRf(c), 0xC0 * kUnit);
  EXPECT_EQ(ARGB::getGf(c), 0x40 * kUnit);
  EXPECT_EQ(ARGB::getBf(c), 0x20 * kUnit);
  EXPECT_EQ(RGB::getR(c), 0xC0);
  EXPECT_EQ(RGB::getG(c), 0x40);
  EXPECT_EQ(RGB::getB(c), 0x20);
  EXPECT_EQ(RGB::getRf(c), 0xC0 * kUnit);
  EXPECT_EQ(RGB::getGf(c), 0x40 * kUnit);
  EXPECT_EQ(RGB::getBf(c), 0x20 * kUnit);
  EXPECT_EQ(ARGB::getA(ARGB::WHITE), 255);
  EXPECT_EQ(ARGB::getRGB(ARGB::WHITE), 0xFFFFFF);
}

TEST(PackedColor, ChannelSettersKeepOtherBytes) {
  const int32_t c = s32(0x80C04020u);
  // A mixed pattern, all bits clear and all bits set: together they show a setter that disturbs a
  // neighbouring byte or fails to clear its own first.
  for (int32_t packed : {c, 0, -1}) {
    SCOPED_TRACE(packed);
    // The expected values are built unsigned, as the masks with the top bit set do not fit the
    // signed type.
    const uint32_t u = static_cast<uint32_t>(packed);
    EXPECT_EQ(RGB::setG(packed, 0x1FF), s32((u & 0xFFFF00FFu) | 0xFF00u));
    EXPECT_EQ(ARGB::setG(packed, 0x1FF), s32((u & 0xFFFF00FFu) | 0xFF00u));
    EXPECT_EQ(RGB::setR(packed, 0x1AB), s32((u & 0xFF00FFFFu) | 0xAB0000u));
    EXPECT_EQ(ARGB::setR(packed, 0x1AB), s32((u & 0xFF00FFFFu) | 0xAB0000u));
    EXPECT_EQ(RGB::setB(packed, 0x1AB), s32((u & 0xFFFFFF00u) | 0xABu));
    EXPECT_EQ(ARGB::setB(packed, 0x1AB), s32((u & 0xFFFFFF00u) | 0xABu));
    EXPECT_EQ(ARGB::setA(packed, 0x12), s32((u & 0x00FFFFFFu) | 0x12000000u));
    // The inputs are cut to 0xAB, 0xCD and 0xEF, and the old alpha is kept.
    EXPECT_EQ(ARGB::setRGB(packed, 0x1AB, 0x2CD, 0x3EF), s32((u & 0xFF000000u) | 0xABCDEFu));
  }
  // The alpha setters do not mask their value: bits past 8 are shifted out.
  EXPECT_EQ(ARGB::setA(0x123456, 0x1FF), s32(0xFF123456u));
  EXPECT_EQ(ARGB::setARGBi(0x1FF, 0x1AB, 0xCD, 0x3EF), s32(0xFFABCDEFu));
  EXPECT_EQ(RGB::setRGBi(0x1AB, 0xCD, 0x3EF), 0xABCDEF);
}

TEST(PackedColor, FractionSettersClamp) {
  // 2 is clamped to 1 and gives 255, -1 is clamped to 0, and 0.5 rounds to 128. The RGB
  // constructor would have let the first two spill over.
  const int32_t rgb = RGB::setRGBf(2, -1, 0.5);
  EXPECT_EQ(RGB::getR(rgb), 255);
  EXPECT_EQ(RGB::getG(rgb), 0);
  EXPECT_EQ(RGB::getB(rgb), 128);
  EXPECT_EQ(rgb, 0xFF0080);
  // NaN counts as 0 here as well.
  EXPECT_EQ(RGB::setRGBf(std::nan(""), 1, 0), 0x00FF00);
  EXPECT_EQ(ARGB::setARGBf(0.5, 2, -1, 1), s32(0x80FF00FFu));

  // Just the addressed byte changes: 0x12 becomes 0xFF and 0x3456 stays.
  EXPECT_EQ(RGB::setRf(0x123456, 1.5), 0xFF3456);
  EXPECT_EQ(RGB::setGf(0x123456, -3), 0x120056);
  EXPECT_EQ(RGB::setBf(0x123456, 0.5), 0x123480);
  EXPECT_EQ(ARGB::setAf(0x123456, 1), s32(0xFF123456u));
  // A NaN alpha clears the existing 0xFF rather than leaving it in place.
  EXPECT_EQ(ARGB::setAf(s32(0xFF123456u), std::nan("")), 0x123456);
  EXPECT_EQ(ARGB::setRf(0, 1), 0xFF0000);
  EXPECT_EQ(ARGB::setGf(0, 1), 0xFF00);
  EXPECT_EQ(ARGB::setBf(0, 2), 0xFF);
}

TEST(PackedColor, ToArgbUnpacks) {
  const ARGB c = ARGB::toARGB(s32(0x80FF0000u));
  // 0x80 is 128, and 128 times the byte factor gives this value, a little above one half.
  EXPECT_EQ(c.a, 0.5019607843137255);
  EXPECT_EQ(c.r, 1);
  EXPECT_EQ(c.g, 0);
  EXPECT_EQ(c.b, 0);
  const ARGB w = ARGB::toARGB(ARGB::WHITE);
  EXPECT_EQ(w.a, 1);
  EXPECT_EQ(w.b, 1);
}

}  // namespace
