// Picture-making calls, image instance order, placing and filters, and text drawn
// onto pictures.
#include "../graphics/TestFonts.h"
#include "BehaviorFixture.h"
#include "platform/display/Sprite.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/utils/Utils.h"

namespace behaviortest {
namespace {

using platform::bitmap::BitmapData;
using zorbyne::graphics::BitmapWrapper;

// Exercises ScriptImages on small hand-built pictures, wrappers and plain sprites, with no scene
// or actor involved. Pixel results depend on engine->scale and on the static autoscale switch,
// which tests change to see sizes and positions follow. Several tests end by passing null or
// detached instances, which must pass without effect.
class InstanceCalls : public BehaviorTest {
 protected:
  static Instance instance() {
    return std::make_shared<BitmapWrapper>(nullptr, std::make_shared<BitmapData>(2, 2, true, 0xFF00FF00));
  }
  // Four rows of five: each row gives one of red, green, blue and alpha, and its fifth entry is an
  // added offset. This is the identity except for the offset on red.
  static Filter matrix(double redOffset) {
    std::vector<double> m = {1, 0, 0, 0, redOffset, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    return std::make_shared<platform::display::ColorMatrixFilter>(m);
  }
};

TEST_F(InstanceCalls, NewImageIsScaledAndTransparent) {
  engine->scale = 1.5;
  Picture p = ScriptImages::newImage(3, 3);
  ASSERT_TRUE(p);
  // 3 x 1.5 = 4.5 is cut to 4.
  EXPECT_EQ(p->width(), 4);
  EXPECT_EQ(p->height(), 4);
  EXPECT_EQ(p->getPixel32(3, 3), 0u);
  // With autoscaling off the size is taken as pixels, even though the scale is still 1.5.
  Script::imageApiAutoscale = false;
  EXPECT_EQ(ScriptImages::newImage(3, 3)->width(), 3);
  // The switch is static, so it is put back for the tests that follow.
  Script::imageApiAutoscale = true;
}

TEST_F(InstanceCalls, SubImageKeepsTheSizeAndFillsTheOverflowWhite) {
  Picture src = std::make_shared<BitmapData>(4, 2, true, 0);
  src->setPixel32(2, 1, 0x80112233);
  src->setPixel32(3, 0, 0xFF445566);
  // Asks for columns 2 to 4 of a source that ends at column 3. Source (2, 1) lands on (0, 1), (3,
  // 0) on (1, 0), and the third column has no source.
  Picture sub = ScriptImages::getSubImage(src, 2, 0, 3, 2);
  ASSERT_EQ(sub->width(), 3);
  ASSERT_EQ(sub->height(), 2);
  EXPECT_EQ(sub->getPixel32(0, 1), 0x80112233u);  // copied without blending
  EXPECT_EQ(sub->getPixel32(1, 0), 0xFF445566u);
  EXPECT_EQ(sub->getPixel32(0, 0), 0u);
  EXPECT_EQ(sub->getPixel32(2, 0), 0xFFFFFFFFu);  // beyond the source
  EXPECT_EQ(sub->getPixel32(2, 1), 0xFFFFFFFFu);

  engine->scale = 2;
  Picture big = std::make_shared<BitmapData>(8, 8, true, 0xFF0000FF);
  // Position and size are both scaled: the region starts at pixel (2, 2) and is 4 x 4. It lies
  // inside the 8 x 8 source, so no white appears.
  Picture scaled = ScriptImages::getSubImage(big, 1, 1, 2, 2);
  EXPECT_EQ(scaled->width(), 4);
  EXPECT_EQ(scaled->getPixel32(3, 3), 0xFF0000FFu);
  engine->scale = 1;

  // Null source, negative start, zero size, and a start exactly at the width (4) or height (2),
  // which is already outside.
  struct Bad {
    Picture p;
    int x, y, w, h;
  } bad[] = {{nullptr, 0, 0, 1, 1}, {src, -1, 0, 1, 1}, {src, 0, -1, 1, 1}, {src, 0, 0, 0, 1},
             {src, 0, 0, 1, 0},     {src, 4, 0, 1, 1},  {src, 0, 2, 1, 1}};
  for (const auto& b : bad) {
    Picture one = ScriptImages::getSubImage(b.p, b.x, b.y, b.w, b.h);
    // Bad input gives a 1 x 1 white picture and not null, so a caller can go on using the result.
    ASSERT_TRUE(one);
    EXPECT_EQ(one->width(), 1);
    EXPECT_EQ(one->height(), 1);
    EXPECT_EQ(one->getPixel32(0, 0), 0xFFFFFFFFu);
  }
}

TEST_F(InstanceCalls, ExternalImagesOutsideTheAssetsAreNotRead) {
  EXPECT_EQ(ScriptImages::getExternalImage("missing.png"), nullptr);
  // A path that climbs out of the assets gives the same null as a missing file.
  EXPECT_EQ(ScriptImages::getExternalImage("../../../etc/passwd"), nullptr);
}

TEST_F(InstanceCalls, OrderWithinTheParent) {
  auto parent = std::make_shared<platform::display::Sprite>();
  auto other = std::make_shared<platform::display::Sprite>();
  auto a = instance(), b = instance();
  // Starting order: other 0, a 1, b 2. A higher index is nearer the front.
  parent->addChild(other);
  parent->addChild(a);
  parent->addChild(b);
  EXPECT_EQ(ScriptImages::getOrderForImage(a), 1);
  ScriptImages::bringImageToBack(a);
  EXPECT_EQ(ScriptImages::getOrderForImage(a), 0);
  ScriptImages::bringImageBack(a);  // already at the back
  EXPECT_EQ(ScriptImages::getOrderForImage(a), 0);
  ScriptImages::bringImageForward(a);
  EXPECT_EQ(ScriptImages::getOrderForImage(a), 1);
  ScriptImages::bringImageToFront(a);
  EXPECT_EQ(ScriptImages::getOrderForImage(a), 2);
  ScriptImages::bringImageForward(a);  // already in front
  EXPECT_EQ(ScriptImages::getOrderForImage(a), 2);
  ScriptImages::bringImageBack(a);
  EXPECT_EQ(ScriptImages::getOrderForImage(a), 1);
  // Valid positions run from 0 to 2 here; values outside leave the order as it was.
  ScriptImages::setOrderForImage(b, 3);  // the number of children: nothing
  ScriptImages::setOrderForImage(b, -1);
  EXPECT_EQ(ScriptImages::getOrderForImage(b), 2);
  ScriptImages::setOrderForImage(b, 0);
  EXPECT_EQ(ScriptImages::getOrderForImage(b), 0);

  ScriptImages::removeImage(b);
  EXPECT_EQ(b->parent(), nullptr);
  EXPECT_EQ(b->cacheParentAnchor, zorbyne::utils::Utils::zero);
  // Only b has left; other and a remain.
  EXPECT_EQ(parent->numChildren(), 2);
  EXPECT_EQ(ScriptImages::getOrderForImage(b), -1);
  // Without a parent or an instance nothing happens.
  for (const Instance& i : {b, Instance()}) {
    ScriptImages::bringImageBack(i);
    ScriptImages::bringImageForward(i);
    ScriptImages::bringImageToBack(i);
    ScriptImages::bringImageToFront(i);
    ScriptImages::setOrderForImage(i, 0);
    ScriptImages::removeImage(i);
    EXPECT_EQ(ScriptImages::getOrderForImage(i), -1);
  }
}

TEST_F(InstanceCalls, PlacingSetsTheInstancePosition) {
  auto a = instance();
  // Placing works without a parent, and fractions are kept.
  ScriptImages::setXForImage(a, 10);
  ScriptImages::setYForImage(a, -4.5);
  EXPECT_EQ(a->get_imgX(), 10);
  EXPECT_EQ(a->get_imgY(), -4.5);
  ScriptImages::setXForImage(nullptr, 1);
  ScriptImages::setYForImage(nullptr, 1);
}

TEST_F(InstanceCalls, FiltersAppendOneAtATimeAndClear) {
  auto w = instance();
  auto a = matrix(10), b = matrix(20);
  ScriptImages::setFilterForImage(w, a);
  ScriptImages::setFilterForImage(w, b);
  ASSERT_EQ(w->bitmapFilters.size(), 2u);
  EXPECT_EQ(w->bitmapFilters[0], a);
  EXPECT_EQ(w->bitmapFilters[1], b);
  // The shader exists while filters are set and must be dropped together with the list when they
  // are cleared.
  EXPECT_TRUE(w->filtersAsShader);
  ScriptImages::clearFiltersForImage(w);
  EXPECT_TRUE(w->bitmapFilters.empty());
  EXPECT_EQ(w->filtersAsShader, nullptr);
  ScriptImages::setFilterForImage(nullptr, a);
  ScriptImages::clearFiltersForImage(nullptr);
}

TEST_F(InstanceCalls, TextKeepsTheGlyphColoursAndIsScaledIntoPlace) {
  // Two glyphs of 2 x 2 pixels with an advance of 3, which leaves one empty column between them.
  auto font = testfonts::makeFont({{U'W', 2, 2, 0, 0, 3, 0xFFFFFFFF}, {U'G', 2, 2, 0, 0, 3, 0xFF00FF00}}, "0,0", 2);
  Picture p = std::make_shared<BitmapData>(12, 4, true, 0xFF0000FF);
  // The scale applies to the position only; the glyphs keep their size. W covers columns 2 and 3,
  // column 4 is the gap, and G starts at 2 + 3 = 5.
  engine->scale = 2;
  ScriptImages::drawTextOnImage(p, "WG", 1, 1, font.get());  // at (2, 2)
  EXPECT_EQ(p->getPixel32(2, 2), 0xFFFFFFFFu);
  EXPECT_EQ(p->getPixel32(3, 3), 0xFFFFFFFFu);
  EXPECT_EQ(p->getPixel32(4, 2), 0xFF0000FFu);  // the gap keeps what was there
  EXPECT_EQ(p->getPixel32(5, 2), 0xFF00FF00u);
  EXPECT_EQ(p->getPixel32(1, 1), 0xFF0000FFu);
  ScriptImages::drawTextOnImage(nullptr, "W", 0, 0, font.get());
  // The cast selects the bitmap font overload; a null font of this kind is ignored.
  ScriptImages::drawTextOnImage(p, "W", 0, 0, static_cast<zorbyne::graphics::fonts::BitmapFont*>(nullptr));
}

}  // namespace
}  // namespace behaviortest
