/*
 * Checks how text names turn into blend modes, scale modes and asset scales, and how the last two
 * turn back into text. The tests run tables of good and bad names through the lookups. A bad blend
 * name gives no value, while a bad scale mode or asset scale falls back to NO_SCALING or the 1x
 * instance. The last test puts the free functions of the zorbyne namespace through the same names,
 * so both routes must agree.
 */
#include <gtest/gtest.h>

#include "zorbyne/graphics/BlendModes.h"
#include "zorbyne/window/ScaleMode.h"
#include "zorbyne/window/UniversalScales.h"

using platform::display::BlendMode;
using runtime::Dynamic;
using zorbyne::graphics::BlendModes;
using zorbyne::graphics::Scale;
using zorbyne::graphics::ScaleMode;

TEST(BlendModes, NamesGiveTheirPlatformValues) {
  struct Case {
    const char* name;
    int value;
  } cases[] = {{"add", 0},       {"alpha", 1},   {"darken", 2},   {"difference", 3}, {"erase", 4},
               {"hardlight", 5}, {"invert", 6},  {"lighten", 8},  {"multiply", 9},   {"normal", 10},
               {"overlay", 11},  {"screen", 12}, {"subtract", 14}};
  for (const Case& c : cases) {
    auto m = BlendModes::get(c.name);
    ASSERT_TRUE(m.has_value()) << c.name;
    EXPECT_EQ(static_cast<int>(*m), c.value) << c.name;
  }
  // The table has 13 rows, so this size check makes it cover the whole map: a mode added to the
  // map fails here until it gets a row.
  EXPECT_EQ(BlendModes::stringBlendMap().size(), 13u);
  // Matching is exact: a capital letter or a trailing space is enough to miss.
  for (const char* bad : {"Normal", "", "layer", "shader", "normal "}) EXPECT_FALSE(BlendModes::get(bad)) << bad;
  EXPECT_EQ(BlendModes::getValue("hardlight"), Dynamic(5));
  // The dynamic lookup reports a miss as null, where get() returns an empty optional.
  EXPECT_TRUE(BlendModes::getValue("NORMAL").isNull());
}

TEST(ScaleMode, NamesBothWays) {
  struct Case {
    Dynamic text;
    int mode;
  } cases[] = {{Dynamic("NO_SCALING"), 0},
               {Dynamic("FULLSCREEN"), 1},
               {Dynamic("STRETCH_TO_FIT"), 2},
               {Dynamic("SCALE_TO_FIT_LETTERBOX"), 3},
               {Dynamic("SCALE_TO_FIT_FILL"), 4},
               {Dynamic("SCALE_TO_FIT_FULLSCREEN"), 5},
               {Dynamic("scale_to_fit_fullscreen"), 0},
               {Dynamic(""), 0},
               {Dynamic(), 0},
               {Dynamic(5), 0}};
  // Wrong case, empty text, null and a number that is itself a valid mode (5) all come out as 0.
  for (const Case& c : cases) EXPECT_EQ(ScaleMode::fromString(c.text), c.mode) << runtime::toText(c.text);
  EXPECT_EQ(ScaleMode::toString(3), "SCALE_TO_FIT_LETTERBOX");
  EXPECT_EQ(ScaleMode::toString(5), "SCALE_TO_FIT_FULLSCREEN");
  // Numbers outside the range, above or below, take the name of mode 0.
  EXPECT_EQ(ScaleMode::toString(9), "NO_SCALING");
  EXPECT_EQ(ScaleMode::toString(-1), "NO_SCALING");
  EXPECT_EQ(ScaleMode::_new(4), 4);
}

TEST(Scale, ParsesToTheSharedInstances) {
  struct Case {
    Dynamic text;
    // Points at the static itself, so the shared pointer is read at the comparison and not copied
    // into the table.
    const std::shared_ptr<Scale>* expected;
  } cases[] = {{Dynamic("1x"), &Scale::_1X}, {Dynamic("1.5x"), &Scale::_1_5X}, {Dynamic("2x"), &Scale::_2X},
               {Dynamic("3x"), &Scale::_3X}, {Dynamic("4x"), &Scale::_4X},     {Dynamic("1.5X"), &Scale::_1X},
               {Dynamic("5x"), &Scale::_1X}, {Dynamic(" 2x"), &Scale::_1X},    {Dynamic(""), &Scale::_1X},
               {Dynamic(), &Scale::_1X}};
  // Shared pointers compare by address, so an equal scale in a new object would fail.
  for (const Case& c : cases) EXPECT_EQ(Scale::fromString(c.text), *c.expected) << runtime::toText(c.text);
  EXPECT_EQ(Scale::fromString(Dynamic("1.5x")), Scale::fromString(Dynamic("1.5x")));
  EXPECT_EQ(Scale::_1_5X->value, 1.5);
  EXPECT_EQ(Scale::_1_5X->toString(), "1.5x");
  EXPECT_EQ(Scale::_4X->toString(), "4x");
  // A factor without a name of its own gives empty text, not the nearest name.
  EXPECT_EQ(Scale(2.5).toString(), "");
  // By name, as the configuration loader applies it.
  auto made = Scale::staticClass().callStatic("fromString", {Dynamic("3x")});
  // The call by name must hand back the shared instance too, not a copy.
  EXPECT_EQ(made.getObject(), Scale::_3X.get());
}

// The configuration and the root read the same modes and instances.
TEST(Scale, TheRootSpeaksTheSameScales) {
  EXPECT_EQ(zorbyne::parseScaleMode("SCALE_TO_FIT_FILL"), ScaleMode::SCALE_TO_FIT_FILL);
  EXPECT_EQ(zorbyne::parseScaleMode("fill"), ScaleMode::NO_SCALING);
  EXPECT_EQ(zorbyne::scaleModeName(2), "STRETCH_TO_FIT");
  EXPECT_EQ(zorbyne::parseAssetScale("1.5x"), Scale::_1_5X);
  EXPECT_EQ(zorbyne::parseAssetScale("2X"), Scale::_1X);
  struct Case {
    const std::shared_ptr<Scale>* scale;
    double factor;
    const char* word;
  } cases[] = {{&Scale::_1X, 1, "1x"},
               {&Scale::_1_5X, 1.5, "1.5x"},
               {&Scale::_2X, 2, "2x"},
               {&Scale::_3X, 3, "3x"},
               {&Scale::_4X, 4, "4x"}};
  for (const Case& c : cases) {
    EXPECT_EQ(zorbyne::assetScaleFactor(*c.scale), c.factor) << c.word;
    EXPECT_EQ(zorbyne::assetScaleWord(*c.scale), c.word);
  }
  // A null scale reads as 1x, the same fallback as an unknown word.
  EXPECT_EQ(zorbyne::assetScaleWord(nullptr), "1x");
}
