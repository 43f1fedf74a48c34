#include <gtest/gtest.h>

#include "TestFonts.h"
#include "support/state/EngineStatics.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/graphics/G.h"

using platform::display::FillStyle;
using platform::display::Graphics;
using zorbyne::graphics::G;
using FontResource = zorbyne::models::Font;

namespace {

std::shared_ptr<FontResource> font(int id, const std::string& spacing) {
  auto f = std::make_shared<FontResource>(id, 0, "test", false);
  f->font = testfonts::makeFont({{U'H', 3, 4, 0, 1, 4, 0xFFFF0000},
                                 {U'i', 1, 4, 1, 1, 3, 0xFF00FF00},
                                 {U'你', 4, 5, 0, 0, 5, 0xFF0000FF},
                                 {U'は', 4, 5, 0, 0, 5, 0xFFFFFF00}},
                                spacing, 6);
  return f;
}

class TextCache : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::resetEngineStatics();
    G::clearStringCache();
    g = std::make_unique<G>(font(1, "1,0"));
    g->graphics = &gr;
  }
  void TearDown() override { G::clearStringCache(); }
  bool cached(const std::string& text) {
    return G::drawnStringCache().count(g->getCacheKey(text, *g->font, g->alpha)) > 0;
  }
  Graphics gr;
  std::unique_ptr<G> g;
};

}  // namespace

TEST_F(TextCache, DrawsTextAsItsCachedImage) {
  g->x = 2;
  g->drawString("Hi你", 1, 1);
  const auto& p = gr.paths().back();
  ASSERT_EQ(p.fill.kind, FillStyle::BITMAP);
  auto img = p.fill.bitmap;
  // Width 4 + 3 + 5 + 2 x 1 spacing = 14; height int(6 x 1) = 6.
  EXPECT_EQ(img->width(), 14);
  EXPECT_EQ(img->height(), 6);
  EXPECT_EQ(img->getPixel32(1, 2), 0xFFFF0000u);   // H at pen 0
  EXPECT_EQ(img->getPixel32(6, 2), 0xFF00FF00u);   // i at pen 5, offset 1
  EXPECT_EQ(img->getPixel32(10, 1), 0xFF0000FFu);  // 你 at pen 9
  EXPECT_EQ(img->getPixel32(4, 2), 0u);
  EXPECT_EQ(p.fill.matrix.tx, 3);
  EXPECT_EQ(p.fill.matrix.ty, 1);
  EXPECT_FALSE(p.fill.repeat);
  EXPECT_FALSE(p.line.enabled);

  // The same text again in the frame is drawn from the same image.
  g->drawString("Hi你", 5, 5);
  EXPECT_EQ(gr.paths().back().fill.bitmap, img);
  EXPECT_EQ(G::drawnStringCache().size(), 1u);
}

TEST_F(TextCache, TextFollowsTheFontScaleAndThePenAlpha) {
  g->font->fontScale = 2;
  g->alpha = 0.5;
  g->drawString("H", 0, 0);
  auto img = gr.paths().back().fill.bitmap;
  EXPECT_EQ(img->width(), 8);
  EXPECT_EQ(img->height(), 12);
  EXPECT_EQ(img->getPixel32(1, 3) & 0xFFFFFF, 0xFF0000u);
  EXPECT_NEAR(static_cast<int>(img->getPixel32(1, 3) >> 24), 128, 1);
}

TEST_F(TextCache, NothingToDraw) {
  g->drawString("", 0, 0);
  g->drawString("??", 0, 0);  // width 1 from the spacing only
  EXPECT_EQ(G::drawnStringCache().size(), 1u);
  G::clearStringCache();
  gr.clear();
  g->drawString("", 0, 0);
  auto noSpacing = font(3, "0,0");
  g->setFont(noSpacing);
  g->drawString("??", 0, 0);
  EXPECT_TRUE(gr.paths().empty());
  EXPECT_TRUE(G::drawnStringCache().empty());
  noSpacing->font = nullptr;  // graphics not loaded: nothing drawn
  g->drawString("Hi", 0, 0);
  EXPECT_TRUE(gr.paths().empty());
}

TEST_F(TextCache, KeysTellAlphaFontScaleAndSpacingApart) {
  g->drawString("Hi", 0, 0);
  g->alpha = 0.5;
  g->drawString("Hi", 0, 0);
  g->alpha = 1;
  auto sameIdOtherSpacing = font(1, "2,0");
  g->setFont(sameIdOtherSpacing);
  g->drawString("Hi", 0, 0);
  g->setFont(font(9, "1,0"));
  g->drawString("Hi", 0, 0);
  zorbyne::EngineStatics::SCALE = 2;
  g->drawString("Hi", 0, 0);
  EXPECT_EQ(G::drawnStringCache().size(), 5u);
  EXPECT_EQ(G::drawnStringCacheKeys().size(), 5u);
  EXPECT_EQ(g->getCacheKey("a", *g->font, 1), g->getCacheKey("a", *g->font, 1.0));
}

// Each row: the frame a text is drawn in (or -1) and whether it is still cached
// after that frame's ageing.
TEST_F(TextCache, AgesOutFourFramesAfterTheLastDraw) {
  struct Frame {
    bool drawA, drawB;
    bool aCached, bCached;
  } frames[] = {
      {true, false, true, false},    // frame n: A drawn
      {false, true, true, true},     // n+1
      {true, false, true, true},     // n+2: A drawn again, lifetime back to 5
      {false, false, true, true},    // n+3
      {false, false, true, true},    // n+4
      {false, false, true, false},   // n+5: B, last drawn at n+1, goes
      {false, false, false, false},  // n+6: A, last drawn at n+2, goes
  };
  int n = 0;
  for (const Frame& f : frames) {
    if (f.drawA) g->drawString("Hi", 0, 0);
    if (f.drawB) g->drawString("你は", 0, 0);
    G::visitStringCache();
    EXPECT_EQ(cached("Hi"), f.aCached) << "frame n+" << n;
    EXPECT_EQ(cached("你は"), f.bCached) << "frame n+" << n;
    EXPECT_EQ(G::drawnStringCacheKeys().size(), G::drawnStringCache().size());
    ++n;
  }
}

TEST_F(TextCache, AgeingVisitsEveryKeyOnceWhileRemoving) {
  // Texts drawn in three frames: removals move the last key into the freed slot.
  const char* texts[] = {"H", "i", "Hi", "iH", "HH", "ii"};
  for (int frame = 0; frame < 3; ++frame) {
    g->drawString(texts[frame * 2], 0, 0);
    g->drawString(texts[frame * 2 + 1], 0, 0);
    G::visitStringCache();
  }
  auto first = G::drawnStringCache().at(g->getCacheKey("H", *g->font, 1));
  auto img = first->img;
  EXPECT_EQ(first->lifetime, 2);
  G::visitStringCache();  // first pair at 1
  G::visitStringCache();  // first pair gone, lifetimes of the others 1 and 2
  EXPECT_EQ(G::drawnStringCache().size(), 4u);
  EXPECT_FALSE(img->readable());  // disposed
  EXPECT_EQ(G::drawnStringCache().at(g->getCacheKey("Hi", *g->font, 1))->lifetime, 1);
  EXPECT_EQ(G::drawnStringCache().at(g->getCacheKey("ii", *g->font, 1))->lifetime, 2);
  G::visitStringCache();
  G::visitStringCache();
  EXPECT_TRUE(G::drawnStringCache().empty());
  EXPECT_TRUE(G::drawnStringCacheKeys().empty());
  G::resetStatics();
}
