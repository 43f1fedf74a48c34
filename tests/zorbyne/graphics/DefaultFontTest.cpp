#include <gtest/gtest.h>

#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "support/state/EngineStatics.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/graphics/fonts/Font.h"

using zorbyne::graphics::G;

// The built-in font read by the font model from the asset folder (a committed
// descriptor and page with Latin, Chinese and Japanese glyphs) and drawn by the
// drawing object at the engine scale.
TEST(DefaultFont, LoadedByTheFontModelAndDrawn) {
  testsupport::resetEngineStatics();
  zorbyne::EngineStatics::SCALE = 2;
  G::clearStringCache();
  zorbyne::models::Font::resetStatics();
  platform::Assets::registerLibrary("default",
                                    platform::AssetLibrary::fromFolder(std::string(SKV_FIXTURES) + "/graphics"));
  G g;
  g.defaultFont->loadGraphics();
  platform::Assets::unloadLibrary("default");
  ASSERT_NE(g.defaultFont->font, nullptr);
  EXPECT_TRUE(g.defaultFont->font->isDefault);
  EXPECT_EQ(g.defaultFont->fontScale, 2);
  EXPECT_EQ(g.defaultFont->get_letterSpacing(), 1);
  EXPECT_EQ(g.defaultFont->get_lineSpacing(), 1);
  // (4 + 6 + 2 + 6 + 3 spacings) x 2 and int(6 x 2).
  EXPECT_EQ(g.defaultFont->getTextWidth("A你 は"), 42);
  EXPECT_EQ(g.defaultFont->getHeight(), 12);

  platform::display::Graphics gr;
  g.graphics = &gr;
  g.drawString("A你 は", 0, 0);
  ASSERT_EQ(gr.paths().size(), 1u);
  auto img = gr.paths()[0].fill.bitmap;
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->width(), 42);
  EXPECT_EQ(img->height(), 12);
  EXPECT_EQ(img->getPixel32(1, 0), 0u);            // above A (offset 1, doubled)
  EXPECT_EQ(img->getPixel32(1, 3), 0xFFFF0000u);   // A at pen 0
  EXPECT_EQ(img->getPixel32(11, 1), 0xFF00FF00u);  // 你 at pen 10
  EXPECT_EQ(img->getPixel32(26, 5), 0u);           // the space draws nothing
  EXPECT_EQ(img->getPixel32(31, 1), 0xFF0000FFu);  // は at pen 30
  EXPECT_EQ(img->getPixel32(39, 9), 0xFF0000FFu);
  EXPECT_EQ(img->getPixel32(41, 9), 0u);
  G::clearStringCache();
  zorbyne::models::Font::resetStatics();
  testsupport::resetEngineStatics();
}
