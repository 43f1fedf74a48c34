/*
 * Pins down the arithmetic of a 4x5 colour matrix, mostly by exact comparison of its twenty
 * entries. Composing operations multiply the current weights by an operand and replace the old
 * offsets, while rotations, shears, set and identity overwrite the whole matrix. Further tests
 * follow the values outwards: into the number list shared with filters, into plain vectors and
 * into single pixels with rounding and clamping. The static helpers are checked with the result
 * aliasing one of their inputs. Since the luminance constants are mutable statics, a test that
 * changes one has to put it back.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "zorbyne/utils/ColorMatrix.h"

namespace {

using zorbyne::utils::ARGB;
using zorbyne::utils::ColorMatrix;
using Entries = std::array<double, 20>;

// Row-major order with five entries per row: the weights of 1 sit at indices 0, 6, 12 and 18, and
// the offsets at 4, 9, 14 and 19.
constexpr Entries kIdentity = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

void expectEntries(const ColorMatrix& m, const Entries& expected) {
  const Entries got = m.values();
  for (int k = 0; k < 20; ++k) {
    EXPECT_EQ(got[k], expected[k]) << "entry m" << (k / 5 + 1) << (k % 5 + 1);
  }
}

TEST(ColorMatrix, NewMatrixIsIdentityWithEmptyList) {
  ColorMatrix m;
  expectEntries(m, kIdentity);
  // The list starts empty and is filled by filterList, so the entries live in the object's own
  // fields until then.
  EXPECT_TRUE(m.matrix->empty());
  EXPECT_FALSE(m.hueInitialized);
  EXPECT_EQ(m.preHue, nullptr);
  auto list = m.filterList();
  EXPECT_EQ(*list, std::vector<double>(kIdentity.begin(), kIdentity.end()));
  EXPECT_EQ(m.toString(), "ColorMatrix");
}

TEST(ColorMatrix, StaticConstants) {
  EXPECT_EQ(ColorMatrix::LUMA_R, 0.212671);
  EXPECT_EQ(ColorMatrix::LUMA_G, 0.71516);
  EXPECT_EQ(ColorMatrix::LUMA_B, 0.072169);
  EXPECT_EQ(ColorMatrix::LUMA_R2, 0.3086);
  EXPECT_EQ(ColorMatrix::LUMA_G2, 0.6094);
  EXPECT_EQ(ColorMatrix::LUMA_B2, 0.082);
  EXPECT_EQ(ColorMatrix::INV3, 0.3333333333333333);
}

// Each composing operation on the identity leaves exactly its operand.
TEST(ColorMatrix, OperandsOnIdentity) {
  // Literal copies rather than the ColorMatrix statics, so that a changed constant shows up as a
  // failure here.
  const double lr = 0.212671, lg = 0.71516, lb = 0.072169, third = 0.3333333333333333;
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*apply)(ColorMatrix&);
    Entries expected;
  };
  // Expected entries follow from the arguments. Brightness 0.1 gives an offset of 0.1 * 255 =
  // 25.5, and contrast 0.5 gives weight 1.5 with offset -128 * 0.5 = -64. threshold(100) scales
  // the luminance weights by 256 and subtracts 256 * 100 = 25600. In setChannels the bits 1, 2, 4
  // and 8 pick red, green, blue and alpha, and the picked channels share the weight equally: 6
  // takes green and blue at 0.5 each, 15 takes all four at 0.25, and 0 leaves a row of zeros.
  const Case cases[] = {
      {"adjustBrightness(0.1)", [](ColorMatrix& m) { m.adjustBrightness(0.1); }, {1, 0, 0, 0, 25.5, 0, 1, 0, 0, 25.5,
                                                                                  0, 0, 1, 0, 25.5, 0, 0, 0, 1, 0}},
      {"adjustBrightnessRGB(0.1, 0.2, 0.3)",
       [](ColorMatrix& m) { m.adjustBrightnessRGB(0.1, 0.2, 0.3); },
       {1, 0, 0, 0, 25.5, 0, 1, 0, 0, 51, 0, 0, 1, 0, 76.5, 0, 0, 0, 1, 0}},
      {"adjustContrast(0.5)", [](ColorMatrix& m) { m.adjustContrast(0.5); }, {1.5, 0, 0,   0, -64, 0, 1.5, 0, 0, -64,
                                                                              0,   0, 1.5, 0, -64, 0, 0,   0, 1, 0}},
      {"adjustContrastRGB(0.5, -0.5, 1)",
       [](ColorMatrix& m) { m.adjustContrastRGB(0.5, -0.5, 1); },
       {1.5, 0, 0, 0, -64, 0, 0.5, 0, 0, 64, 0, 0, 2, 0, -128, 0, 0, 0, 1, 0}},
      {"adjustAlphaContrast(0.5)",
       [](ColorMatrix& m) { m.adjustAlphaContrast(0.5); },
       {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1.5, -64}},
      {"adjustSaturation(0)", [](ColorMatrix& m) { m.adjustSaturation(0); }, {lr, lg, lb, 0, 0, lr, lg, lb, 0, 0,
                                                                              lr, lg, lb, 0, 0, 0,  0,  0,  1, 0}},
      {"adjustSaturation(1)", [](ColorMatrix& m) { m.adjustSaturation(1); }, kIdentity},
      {"desaturate", [](ColorMatrix& m) { m.desaturate(); }, {lr, lg, lb, 0, 0, lr, lg, lb, 0, 0,
                                                              lr, lg, lb, 0, 0, 0,  0,  0,  1, 0}},
      {"average()",
       [](ColorMatrix& m) { m.average(); },
       {0.33333333, 0.33333333, 0.33333333, 0, 0, 0.33333333, 0.33333333, 0.33333333, 0, 0,
        0.33333333, 0.33333333, 0.33333333, 0, 0, 0,          0,          0,          1, 0}},
      {"average(0.5, {}, 0.25)",
       [](ColorMatrix& m) { m.average(0.5, std::nullopt, 0.25); },
       {0.5, 0.33333333, 0.25, 0, 0, 0.5, 0.33333333, 0.25, 0, 0, 0.5, 0.33333333, 0.25, 0, 0, 0, 0, 0, 1, 0}},
      {"averageRGB2Alpha", [](ColorMatrix& m) { m.averageRGB2Alpha(); }, {0, 0, 0, 0, 255, 0,     0,     0,     0, 255,
                                                                          0, 0, 0, 0, 255, third, third, third, 0, 0}},
      {"luminance2Alpha", [](ColorMatrix& m) { m.luminance2Alpha(); }, {0, 0, 0, 0, 255, 0,  0,  0,  0, 255,
                                                                        0, 0, 0, 0, 255, lr, lg, lb, 0, 0}},
      {"rgb2Alpha(0.1, 0.2, 0.3)",
       [](ColorMatrix& m) { m.rgb2Alpha(0.1, 0.2, 0.3); },
       {0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0.1, 0.2, 0.3, 0, 0}},
      {"invert", [](ColorMatrix& m) { m.invert(); }, {-1, 0, 0,  0, 255, 0, -1, 0, 0, 255,
                                                      0,  0, -1, 0, 255, 0, 0,  0, 1, 0}},
      {"invertAlpha", [](ColorMatrix& m) { m.invertAlpha(); }, {1, 0, 0, 0, 0, 0, 1, 0, 0,  0,
                                                                0, 0, 1, 0, 0, 0, 0, 0, -1, 255}},
      {"setAlpha(0.5)", [](ColorMatrix& m) { m.setAlpha(0.5); }, {1, 0, 0, 0, 0, 0, 1, 0, 0,   0,
                                                                  0, 0, 1, 0, 0, 0, 0, 0, 0.5, 0}},
      {"setMultiplicators(2, {}, 3, 4)",
       [](ColorMatrix& m) { m.setMultiplicators(2, std::nullopt, 3, 4); },
       {2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 4, 0}},
      {"setChannels(3, 6, 0, 15)",
       [](ColorMatrix& m) { m.setChannels(3, 6, 0, 15); },
       {0.5, 0.5, 0, 0, 0, 0, 0.5, 0.5, 0, 0, 0, 0, 0, 0, 0, 0.25, 0.25, 0.25, 0.25, 0}},
      {"setChannels() keeps every channel", [](ColorMatrix& m) { m.setChannels(); }, kIdentity},
      {"setChannels(7 | 16, ...) ignores high bits",
       [](ColorMatrix& m) { m.setChannels(7 | 16, 2, 4, 8); },
       {third, third, third, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}},
      {"threshold(100)",
       [](ColorMatrix& m) { m.threshold(100); },
       {54.443776, 183.08096, 18.475264, 0, -25600, 54.443776, 183.08096, 18.475264, 0, -25600,
        54.443776, 183.08096, 18.475264, 0, -25600, 0,         0,         0,         1, 0}},
      {"threshold(0.5, 2)",
       [](ColorMatrix& m) { m.threshold(0.5, 2); },
       {lr * 2, lg * 2, lb * 2, 0, -1, lr * 2, lg * 2, lb * 2, 0, -1, lr * 2, lg * 2, lb * 2, 0, -1, 0, 0, 0, 1, 0}},
      {"thresholdAlpha(0.5)", [](ColorMatrix& m) { m.thresholdAlpha(0.5); }, {1, 0, 0, 0, 0, 0, 1, 0, 0,   0,
                                                                              0, 0, 1, 0, 0, 0, 0, 0, 256, -128}},
      {"adjustHue(0)", [](ColorMatrix& m) { m.adjustHue(0); }, kIdentity},
      {"colorize(0x123456, 0)", [](ColorMatrix& m) { m.colorize(0x123456, 0); }, kIdentity},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh matrix for each case keeps the operand visible; on a used one the entries would be a
    // product.
    ColorMatrix m;
    c.apply(m);
    expectEntries(m, c.expected);
  }
}

TEST(ColorMatrix, ColorizeWeighsEachChannelByteByLuminance) {
  // k is 1 / 255 and brings a colour byte into the range 0 to 1, so 0x33 = 51 becomes 0.2.
  const double k = 0.00392156862745098, lr = 0.212671, lg = 0.71516, lb = 0.072169;
  // High bits of the colour are ignored.
  const int32_t colour = static_cast<int32_t>(0x7F336699);
  const double r = 0x33 * k, g = 0x66 * k, b = 0x99 * k, amt = 0.75, q = 1 - amt;
  ColorMatrix m;
  m.colorize(colour, amt);
  // The result mixes the unchanged colour, weighted q, with the tinted luminance, weighted amt.
  // For m11 that is 0.25 + 0.75 * 0.2 * 0.212671 = 0.28190065. The terms are written in this order
  // because the comparison is exact and floating-point results can depend on the order.
  expectEntries(m, {q + amt * r * lr,
                    amt * r * lg,
                    amt * r * lb,
                    0,
                    0,  //
                    amt * g * lr,
                    q + amt * g * lg,
                    amt * g * lb,
                    0,
                    0,  //
                    amt * b * lr,
                    amt * b * lg,
                    q + amt * b * lb,
                    0,
                    0,  //
                    0,
                    0,
                    0,
                    1,
                    0});
  // Leaving out the amount must equal passing 1, a full tint with none of the old colour kept.
  ColorMatrix omitted, one;
  omitted.colorize(0x336699);
  one.colorize(0x336699, 1);
  expectEntries(omitted, one.values());
}

TEST(ColorMatrix, AdjustHueRows) {
  const double lr = 0.212671, lg = 0.71516, lb = 0.072169;
  // The factor turns degrees into radians; the cosine is then about 0.5 and the sine about 0.866.
  const double c = std::cos(60 * 0.01745329251994278), s = std::sin(60 * 0.01745329251994278);
  ColorMatrix m;
  m.adjustHue(60);
  // Each colour row sums to 1 apart from rounding, since the luminance weights sum to 1 and the
  // sine terms cancel, as in 0.143 + 0.14 - 0.283 = 0. A grey therefore stays the same grey at
  // this angle.
  expectEntries(m, {lr + c * (1 - lr) - s * lr,
                    lg - c * lg - s * lg,
                    lb - c * lb + s * (1 - lb),
                    0,
                    0,  //
                    lr - c * lr + 0.143 * s,
                    lg + c * (1 - lg) + 0.14 * s,
                    lb - c * lb - 0.283 * s,
                    0,
                    0,  //
                    lr - c * lr - s * (1 - lr),
                    lg - c * lg + s * lg,
                    lb + c * (1 - lb) + s * lb,
                    0,
                    0,  //
                    0,
                    0,
                    0,
                    1,
                    0});
}

TEST(ColorMatrix, CompositionDropsOldOffsetsAndAppliesOperandFirst) {
  ColorMatrix m;
  // A contrast of 0 is an identity operand, yet it still removes the 25.5 offsets left by the
  // brightness step.
  m.adjustBrightness(0.1).adjustContrast(0);
  expectEntries(m, kIdentity);

  // Operand first, then the old weights: the brightness offset is doubled.
  ColorMatrix n;
  // The new offset is 2 * 25.5 = 51. In the opposite order the 25.5 would be dropped instead of
  // scaled.
  n.setMultiplicators(2, 2, 2, 1).adjustBrightness(0.1);
  expectEntries(n, {2, 0, 0, 0, 51, 0, 2, 0, 0, 51, 0, 0, 2, 0, 51, 0, 0, 0, 1, 0});

  // The offsets left by invert are dropped by the next composition.
  ColorMatrix o;
  o.invert().setAlpha(1);
  expectEntries(o, {-1, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0});
}

TEST(ColorMatrix, LuminanceConstantsAreReadAtEachCall) {
  // The constant is shared by the whole process, so it is restored before the checks and later
  // tests see the usual value. The changed weight appears in m11 and m21, while m12 still carries
  // the untouched green one.
  const double saved = ColorMatrix::LUMA_R;
  ColorMatrix::LUMA_R = 0.5;
  ColorMatrix m;
  m.desaturate();
  ColorMatrix::LUMA_R = saved;
  EXPECT_EQ(m.m11, 0.5);
  EXPECT_EQ(m.m21, 0.5);
  EXPECT_EQ(m.m12, 0.71516);
}

TEST(ColorMatrix, ReplacingOperations) {
  // The sine is slightly below 0.5 because the degree factor is rounded. With exact comparison, a
  // more precise factor would fail these checks.
  const double c30 = 0.8660254037844464, s30 = 0.49999999999998657;
  ColorMatrix m;
  // Leaves negative weights and offsets behind, so that the next check shows the rotation
  // overwriting them rather than composing. The later calls on the same object rely on this too:
  // no trace of the previous rotation or shear may remain.
  m.adjustBrightness(0.3).invert();
  m.rotateRed(30);
  expectEntries(m, {1, 0, 0, 0, 0, 0, c30, -s30, 0, 0, 0, s30, c30, 0, 0, 0, 0, 0, 1, 0});
  m.rotateGreen(30);
  expectEntries(m, {c30, 0, s30, 0, 0, 0, 1, 0, 0, 0, -s30, 0, c30, 0, 0, 0, 0, 0, 1, 0});
  m.rotateBlue(30);
  expectEntries(m, {c30, -s30, 0, 0, 0, s30, c30, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0});
  // The two arguments fill the other colour weights of the row from left to right: green 2 and
  // blue 3 for red, red 2 and blue 3 for green, red 2 and green 3 for blue.
  m.shearRed(2, 3);
  expectEntries(m, {1, 2, 3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0});
  m.shearGreen(2, 3);
  expectEntries(m, {1, 0, 0, 0, 0, 2, 1, 3, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0});
  m.shearBlue(2, 3);
  expectEntries(m, {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 3, 1, 0, 0, 0, 0, 0, 1, 0});

  Entries v;
  // Twenty different non-zero values make a swapped or skipped entry visible.
  for (int k = 0; k < 20; ++k) v[k] = k + 0.5;
  m.set(v);
  expectEntries(m, v);
  m.identity();
  expectEntries(m, kIdentity);

  ColorMatrix cleared;
  cleared.set(v);
  // The flags stand for red, green, blue and alpha. A cleared row loses its offset as well as its
  // weights, while the green and blue rows keep 5.5 to 14.5.
  cleared.clearChannels(true, false, false, true);
  expectEntries(cleared, {0, 0, 0, 0, 0, 5.5, 6.5, 7.5, 8.5, 9.5, 10.5, 11.5, 12.5, 13.5, 14.5, 0, 0, 0, 0, 0});
}

TEST(ColorMatrix, HueSetUpAndRotation) {
  ColorMatrix m;
  // The first hue rotation sets up preHue and postHue, which are null on a new matrix. The ASSERT
  // lines stop the test before a null pointer would be dereferenced below.
  m.rotateHue(30);
  ASSERT_TRUE(m.hueInitialized);
  ASSERT_NE(m.preHue, nullptr);
  ASSERT_NE(m.postHue, nullptr);

  const ColorMatrix& post = *m.postHue;
  // postHue turns green and blue by about 45 degrees. Sine and cosine differ in their last digits,
  // so they are compared separately.
  EXPECT_EQ(post.m22, 0.707106781186564);
  EXPECT_EQ(post.m33, 0.707106781186564);
  EXPECT_EQ(post.m23, 0.7071067811865311);
  EXPECT_EQ(post.m32, -0.7071067811865311);
  EXPECT_EQ(post.m11, 1);
  EXPECT_EQ(post.m44, 1);

  const ColorMatrix& pre = *m.preHue;
  // The doubles are compared to within 4 units in the last place, unlike the exact EXPECT_EQ
  // checks around them.
  EXPECT_DOUBLE_EQ(pre.m31, 0.7248581825225481);
  EXPECT_DOUBLE_EQ(pre.m32, 2.3571461543350094);
  EXPECT_EQ(pre.m11, 1);
  EXPECT_EQ(pre.m13, 0);
  EXPECT_EQ(pre.m33, 1);

  // These entries are the rows of a 30 degree blue rotation multiplied by postHue: m12 is -0.5 *
  // 0.7071 = -0.35355 and m22 is 0.8660 * 0.7071 = 0.61237. The third row is that of postHue
  // itself.
  expectEntries(m, {0.8660254037844464,
                    -0.3535533905932725,
                    -0.3535533905932561,
                    0,
                    0,
                    0.49999999999998657,
                    0.6123724356958142,
                    0.6123724356957858,
                    0,
                    0,  //
                    0,
                    -0.7071067811865311,
                    0.707106781186564,
                    0,
                    0,  //
                    0,
                    0,
                    0,
                    1,
                    0});

  // The auxiliary matrices are built once per object.
  const ColorMatrix* firstPre = m.preHue.get();
  m.rotateHue(10);
  EXPECT_EQ(m.preHue.get(), firstPre);
}

TEST(ColorMatrix, FilterListIsSharedAndHoldsLatestValues) {
  ColorMatrix m;
  auto first = m.filterList();
  m.adjustBrightness(0.1);
  auto second = m.filterList();
  // Both calls return the same list object, so a holder of the first pointer reads the new offsets
  // too. The values are read after the second call, and the test says nothing about when between
  // the two the list changes.
  EXPECT_EQ(first, second);
  EXPECT_EQ((*first)[4], 25.5);
  EXPECT_EQ((*first)[9], 25.5);
}

TEST(ColorMatrix, FiltersOfOneMatrixShareItsLatestValues) {
  ColorMatrix m;
  auto first = m.getFilter();
  // A new matrix's filter is the identity.
  EXPECT_EQ(first->applyToPixel(0x80102030u), 0x80102030u);
  m.adjustBrightness(0.1);  // offsets of 25.5 on red, green and blue
  auto second = m.getFilter();
  // Filters taken at different times hold one list, so the older filter also applies the
  // brightness that was added after it was created.
  EXPECT_EQ(first->sharedList(), second->sharedList());
  // floor(0x10 + 25.5 + 0.5) = 42 = 0x2A, and so on; alpha unchanged.
  EXPECT_EQ(first->applyToPixel(0x80102030u), 0x802A3A4Au);
  EXPECT_EQ(second->applyToPixel(0x80102030u), 0x802A3A4Au);
}

TEST(ColorMatrix, SetArrayAdoptsTheList) {
  // Five numbers cover just the red row. The remaining fifteen entries are read as 0, including
  // the alpha weight, and not as identity values.
  auto list = std::make_shared<std::vector<double>>(std::vector<double>{2, 3, 4, 5, 6});
  ColorMatrix m;
  m.setArray(list);
  expectEntries(m, {2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  // The matrix keeps the caller's pointer, not a copy. Adopting a short list does not resize it;
  // filterList does, padding it to 20, and the caller sees that growth.
  EXPECT_EQ(m.matrix, list);
  EXPECT_EQ(list->size(), 5u);
  m.filterList();
  EXPECT_EQ(list->size(), 20u);
  EXPECT_EQ((*list)[4], 6);
  EXPECT_EQ((*list)[19], 0);
}

TEST(ColorMatrix, ToArrayAndTransformVectorGrowShortLists) {
  ColorMatrix m;
  m.adjustBrightness(0.1);
  // Two entries more than the matrix needs: the first 20 are overwritten and the tail keeps its
  // 7.0.
  std::vector<double> longList(22, 7.0);
  m.toArray(longList);
  EXPECT_EQ(longList.size(), 22u);
  EXPECT_EQ(longList[4], 25.5);
  EXPECT_EQ(longList[18], 1);
  EXPECT_EQ(longList[20], 7.0);

  // Missing blue and alpha count as 0, so the vector grows to four entries: 10 + 25.5, 20 + 25.5,
  // 0 + 25.5 and 0.
  std::vector<double> v = {10, 20};
  m.transformVector(v);
  EXPECT_EQ(v, (std::vector<double>{35.5, 45.5, 25.5, 0}));

  ColorMatrix s;
  // Red becomes 1 + 2 + 3 + 4 + 5 = 15 with its offset, green is its offset 1 alone, and alpha is
  // doubled to 2. The fifth number of the vector is not a channel and keeps its 99.
  s.set({1, 2, 3, 4, 5, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0});
  std::vector<double> w = {1, 1, 1, 1, 99};
  s.transformVector(w);
  EXPECT_EQ(w, (std::vector<double>{15, 1, 0, 2, 99}));
}

TEST(ColorMatrix, ApplyMatrixRoundsTruncatesAndClamps) {
  ColorMatrix m;
  // The constructor takes alpha first, then red, green and blue. Source and destination are the
  // same object here, and the returned reference is that destination.
  ARGB c(300, 127.5, -3, 0);
  ARGB& out = m.applyMatrix(c, c);
  EXPECT_EQ(&out, &c);
  // Alpha 300 is clamped to 255, red 127.5 + 0.5 becomes 128, and blue 0 + 0.5 truncates back to
  // 0. The negative green ends at 0.
  EXPECT_EQ(c.a, 255);
  EXPECT_EQ(c.r, 128);
  EXPECT_EQ(c.g, 0);
  EXPECT_EQ(c.b, 0);

  // The 0.5 is added to the red term only; each output uses its own row.
  ColorMatrix swap;
  // Red takes blue, green takes red and blue takes green, so an output computed from the wrong row
  // or channel gives a different number.
  swap.set({0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, -10});
  ARGB src(100.9, 20.7, 30.2, 40.6), dst;
  swap.applyMatrix(src, dst);
  EXPECT_EQ(dst.r, 41);  // 0.5 + b 40.6
  EXPECT_EQ(dst.g, 21);  // r 20.7 + 0.5
  EXPECT_EQ(dst.b, 30);  // 0.5 + g 30.2
  EXPECT_EQ(dst.a, 91);  // 0.5 + a 100.9 - 10
  // With a separate destination the source keeps its fractional values.
  EXPECT_EQ(src.r, 20.7);

  // Huge or undefined values end inside 0 ... 255.
  ARGB big(1e300, -1e300, 0, 0), res;
  m.applyMatrix(big, res);
  EXPECT_EQ(res.a, 255);
  EXPECT_EQ(res.r, 0);
  ARGB undefinedGreen(255, 255, std::nan(""), 255);  // NaN * 0 poisons every row
  m.applyMatrix(undefinedGreen, res);
  EXPECT_EQ(res.a, 0);
  EXPECT_EQ(res.b, 0);
}

TEST(ColorMatrix, StaticMultiplyAndBlend) {
  ColorMatrix a, b;
  a.setMultiplicators(2, 3, 4, 5).adjustBrightness(0.2);  // offsets dropped in the product
  b.adjustBrightness(0.1);
  // The product overwrites its own left operand, so the result must not depend on entries already
  // replaced. The 51 is the red weight 2 times the offset 25.5 of b; the offsets that a held
  // before play no part.
  ColorMatrix::mulMatrixMatrix(a, b, a);
  expectEntries(a, {2, 0, 0, 0, 51, 0, 3, 0, 0, 76.5, 0, 0, 4, 0, 102, 0, 0, 0, 5, 0});

  // The result may also be the operand.
  ColorMatrix c, d;
  c.setMultiplicators(2, 2, 2, 2);
  d.adjustBrightness(0.1);
  ColorMatrix::mulMatrixMatrix(c, d, d);
  expectEntries(d, {2, 0, 0, 0, 51, 0, 2, 0, 0, 51, 0, 0, 2, 0, 51, 0, 0, 0, 2, 0});

  ColorMatrix r;
  // The last argument is the share of b: 0 gives a exactly, 1 gives b exactly. At 0.5 the red
  // weight is the mean of 2 and 1, which is 1.5.
  ColorMatrix::blendMatrixMatrix(a, b, r, 0);
  expectEntries(r, a.values());
  ColorMatrix::blendMatrixMatrix(a, b, r, 1);
  expectEntries(r, b.values());
  ColorMatrix::blendMatrixMatrix(a, b, r, 0.5);
  expectEntries(r, {1.5, 0, 0,   0, 0.5 * 51 + 0.5 * 25.5,  0, 2, 0, 0, 0.5 * 76.5 + 0.5 * 25.5,
                    0,   0, 2.5, 0, 0.5 * 102 + 0.5 * 25.5, 0, 0, 0, 3, 0});
}

TEST(ColorMatrix, MulComposesWithGivenNumbers) {
  ColorMatrix m;
  m.adjustContrast(0.5);
  // The given numbers act as the operand, like any other composing step: the old offset -64 is
  // dropped and 10 is scaled by the weight 1.5 to 15.
  m.mul({1, 0, 0, 0, 10, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0});
  expectEntries(m, {1.5, 0, 0, 0, 15, 0, 1.5, 0, 0, 0, 0, 0, 1.5, 0, 0, 0, 0, 0, 1, 0});
}

}  // namespace
