/*
 * Checks the colour vision deficiency table from two sides: the 4x5 matrix that each type produces
 * and the index, name and text that identify it. One shared table, kCases, drives the first two
 * tests, so the numbers and the lookups are checked against the same rows. The remaining tests
 * apply a type to a matrix that already holds other values, where the new weights combine with the
 * old ones and the old offsets vanish. They also cover an out-of-range type, which must leave the
 * matrix as it was.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "zorbyne/utils/ColorDeficiencyTypes.h"
#include "zorbyne/utils/ColorMatrix.h"

namespace {

using zorbyne::utils::ColorDeficiencyTypes;
using zorbyne::utils::ColorMatrix;
using Entries = std::array<double, 20>;

// Compares with exact equality, so expected values must be the very doubles the code produces. The
// failure text turns the flat index into row and column: k = 7 gives 7 / 5 + 1 = 2 and 7 % 5 + 1 =
// 3, entry m23.
void expectEntries(const ColorMatrix& m, const Entries& expected) {
  const Entries got = m.values();
  for (int k = 0; k < 20; ++k) {
    EXPECT_EQ(got[k], expected[k]) << "entry m" << (k / 5 + 1) << (k % 5 + 1);
  }
}

struct Case {
  ColorDeficiencyTypes type;
  int index;
  const char* name;
  Entries rows;
};

// Each row lists red, green, blue and alpha output in turn, four weights followed by an offset.
// The second field must equal the value returned by colorDeficiencyIndex, and the name must match
// the lookup spelling exactly.
const Case kCases[] = {
    {ColorDeficiencyTypes::Protanopia, 0, "Protanopia", {0.567, 0.433, 0,     0, 0, 0.558, 0.442, 0, 0, 0,
                                                         0,     0.242, 0.758, 0, 0, 0,     0,     0, 1, 0}},
    {ColorDeficiencyTypes::Protanomaly, 1, "Protanomaly", {0.817, 0.183, 0,     0, 0, 0.333, 0.667, 0, 0, 0,
                                                           0,     0.125, 0.875, 0, 0, 0,     0,     0, 1, 0}},
    {ColorDeficiencyTypes::Deuteranopia, 2, "Deuteranopia", {0.625, 0.375, 0,   0, 0, 0.7, 0.3, 0, 0, 0,
                                                             0,     0.3,   0.7, 0, 0, 0,   0,   0, 1, 0}},
    {ColorDeficiencyTypes::Deuteranomaly, 3, "Deuteranomaly", {0.8, 0.2,   0,     0, 0, 0.258, 0.742, 0, 0, 0,
                                                               0,   0.142, 0.858, 0, 0, 0,     0,     0, 1, 0}},
    {ColorDeficiencyTypes::Tritanopia, 4, "Tritanopia", {0.95, 0.05,  0,     0, 0, 0, 0.433, 0.567, 0, 0,
                                                         0,    0.475, 0.525, 0, 0, 0, 0,     0,     1, 0}},
    {ColorDeficiencyTypes::Tritanomaly, 5, "Tritanomaly", {0.967, 0.033, 0,     0, 0, 0, 0.733, 0.267, 0, 0,
                                                           0,     0.183, 0.817, 0, 0, 0, 0,     0,     1, 0}},
    {ColorDeficiencyTypes::Achromatopsia, 6, "Achromatopsia", {0.299, 0.587, 0.114, 0, 0, 0.299, 0.587, 0.114, 0, 0,
                                                               0.299, 0.587, 0.114, 0, 0, 0,     0,     0,     1, 0}},
    {ColorDeficiencyTypes::Achromatomaly, 7, "Achromatomaly", {0.618, 0.32, 0.062, 0, 0, 0.163, 0.775, 0.062, 0, 0,
                                                               0.163, 0.32, 0.516, 0, 0, 0,     0,     0,     1, 0}},
};

TEST(ColorDeficiency, EachTypeOnIdentityGivesItsMatrix) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ColorMatrix m;
    ColorMatrix& ret = m.applyColorDeficiency(c.type);
    EXPECT_EQ(&ret, &m);
    // Exact comparison works here because the identity multiplies each weight by 1 and adds zeros,
    // so no rounding enters.
    expectEntries(m, c.rows);
  }
}

TEST(ColorDeficiency, IndexNameTextAndLookup) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(zorbyne::utils::colorDeficiencyIndex(c.type), c.index);
    EXPECT_EQ(zorbyne::utils::colorDeficiencyName(c.type), c.name);
    EXPECT_EQ(zorbyne::utils::toString(c.type), std::string("ColorDeficiencyTypes.") + c.name);
    EXPECT_EQ(zorbyne::utils::colorDeficiencyByName(c.name), c.type);
    // The second argument is 0 for a successful creation; the same call with 1 is expected to
    // throw below.
    EXPECT_EQ(zorbyne::utils::createColorDeficiency(c.name, 0), c.type);
  }
  EXPECT_EQ(zorbyne::utils::toString(ColorDeficiencyTypes::Tritanopia), "ColorDeficiencyTypes.Tritanopia");
  EXPECT_THROW(zorbyne::utils::colorDeficiencyByName("Monochromacy"), std::invalid_argument);
  EXPECT_THROW(zorbyne::utils::createColorDeficiency("Tritanopia", 1), std::invalid_argument);
}

TEST(ColorDeficiency, ComposesWithCurrentWeightsAndDropsOffsets) {
  ColorMatrix m;
  // invert leaves -1 on the colour diagonal and offsets of 255. The next operation negates the
  // Protanopia weights and discards the 255s, which is why the fifth column is 0.
  m.invert().applyColorDeficiency(ColorDeficiencyTypes::Protanopia);
  expectEntries(m, {-0.567, -0.433, 0, 0, 0, -0.558, -0.442, 0, 0, 0, 0, -0.242, -0.758, 0, 0, 0, 0, 0, 1, 0});

  ColorMatrix two;
  // The rows of Tritanopia each sum to 1 and the three colour rows of Achromatopsia are equal, so
  // the product is the Achromatopsia row again: 0.95 * 0.299 + 0.05 * 0.299 = 0.299. Rounding of
  // the sums calls for the small tolerance.
  two.applyColorDeficiency(ColorDeficiencyTypes::Tritanopia).applyColorDeficiency(ColorDeficiencyTypes::Achromatopsia);
  const double row[5] = {0.299, 0.587, 0.114, 0, 0};
  const Entries got = two.values();
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 5; ++j) EXPECT_NEAR(got[i * 5 + j], row[j], 1e-15);
  }
  // Exact where the table makes the product exact: blue weight 0.95 * 0.114 + 0.05 * 0.114.
  EXPECT_EQ(got[2], 0.95 * 0.114 + 0.05 * 0.114);
  EXPECT_EQ(got[15 + 3], 1);
}

TEST(ColorDeficiency, UnknownIndexLeavesMatrixUnchanged) {
  ColorMatrix m;
  // Non-zero offsets make the check stricter: even composing with an identity would drop the
  // 25.5s, so the entries stay equal only if nothing is composed.
  m.adjustBrightness(0.1);
  const Entries before = m.values();
  // The valid indices run from 0 to 7, so 8 and -1 probe just past both ends.
  ColorMatrix& ret = m.applyColorDeficiency(static_cast<ColorDeficiencyTypes>(8));
  EXPECT_EQ(&ret, &m);
  expectEntries(m, before);
  m.applyColorDeficiency(static_cast<ColorDeficiencyTypes>(-1));
  expectEntries(m, before);
}

}  // namespace
