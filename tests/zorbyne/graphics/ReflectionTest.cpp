/*
 * Checks that graphics classes can be found by name in a registry, and that font and drawing
 * members can be called or set by name with the same effect as direct use.
 */
#include <gtest/gtest.h>

#include "TestFonts.h"
#include "runtime/Registry.h"
#include "support/state/EngineStatics.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/graphics/GraphicsClasses.h"

using runtime::Dynamic;

TEST(GraphicsReflection, ClassesByNameAndMembersByName) {
  runtime::Registry reg;
  zorbyne::graphics::registerGraphicsClasses(reg);
  for (const char* name : {"com.zorbyne.graphics.G", "com.zorbyne.graphics.fonts.BitmapFont",
                           "com.zorbyne.graphics.BitmapWrapper", "com.zorbyne.graphics.BlendModes",
                           "com.zorbyne.graphics.Scale", "com.zorbyne.graphics._ScaleMode.ScaleMode_Impl_"})
    EXPECT_NE(reg.find(name), nullptr) << name;
  // The abstract's implementation class is registered only under its `_ScaleMode` package, so the
  // shorter path must miss.
  EXPECT_EQ(reg.find("com.zorbyne.graphics.ScaleMode_Impl_"), nullptr);

  auto font = testfonts::makeFont({{U'A', 2, 2, 0, 0, 5, 0xFFFFFFFF}}, "1,0", 4);
  // Two advances of 5 plus one spacing of 1 between them make 11; the optional scale of 2 below
  // doubles that to 22.
  EXPECT_EQ(font->callMethod("getTextWidth", {Dynamic("AA")}), Dynamic(11));
  EXPECT_EQ(font->callMethod("getTextWidth", {Dynamic("AA"), Dynamic(2.0)}), Dynamic(22));
  EXPECT_EQ(font->callMethod("getFontHeight", {}), Dynamic(4));

  testsupport::resetEngineStatics();
  platform::display::Graphics gr;
  zorbyne::graphics::G g;
  g.graphics = &gr;
  // The colour set by name must be the one fillRect then uses, which the recorded path shows.
  g.setFieldByName("fillColor", Dynamic(0xFF0000));
  g.callMethod("fillRect", {Dynamic(1), Dynamic(2), Dynamic(3), Dynamic(4)});
  ASSERT_EQ(gr.paths().size(), 1u);
  EXPECT_EQ(gr.paths()[0].fill.color, 0xFF0000u);
  EXPECT_EQ(g.defaultFont->ID, -1);
  EXPECT_TRUE(g.defaultFont->isDefault);
}
