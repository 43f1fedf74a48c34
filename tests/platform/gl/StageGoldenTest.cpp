#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "GLFixture.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/PNG.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tilemap.h"
#include "platform/gl/RenderTexture.h"

using testsupport::channelDiff;
using namespace platform;
using namespace platform::display;
using bitmap::BitmapData;
using geom::Matrix;
using geom::Rectangle;

namespace {

// Every kind of display object on one 64 x 64 stage over a 0x102030 background.
void buildScene(Stage& stage, gl::Renderer& renderer) {
  stage.color = 0x102030;

  // Vector shapes: an opaque rectangle, a stroked circle, a rounded rectangle
  // and a triangle.
  auto shapes = std::make_shared<Sprite>();
  auto& g = shapes->graphics();
  g.beginFill(0xFFCC00);
  g.drawRect(2, 2, 12, 8);
  g.endFill();
  g.lineStyle(2, 0xFFFFFF);
  g.beginFill(0x00AA00, 0.5);
  g.drawCircle(24, 8, 6);
  g.endFill();
  g.lineStyle();
  g.beginFill(0xAA00AA);
  g.drawRoundRect(34, 2, 12, 10, 6);
  g.endFill();
  g.beginFill(0x00FFFF);
  g.moveTo(50, 12);
  g.lineTo(62, 12);
  g.lineTo(56, 2);
  g.endFill();
  stage.addChild(shapes);

  // A 4 x 2 bitmap turned 90 degrees, scaled by 2 and at half alpha:
  // (u, v) -> (x - 2 v, y + 2 u).
  auto tex = std::make_shared<BitmapData>(4, 2, true, 0xFFFF0000);
  tex->fillRect(Rectangle(2, 0, 2, 2), 0xFF0000FF);
  auto bm = std::make_shared<Bitmap>(tex);
  bm->x = 12;
  bm->y = 16;
  bm->rotation = 90;
  bm->scaleX = bm->scaleY = 2;
  bm->alpha = 0.5;
  stage.addChild(bm);

  // A tile map of 4 x 4 tiles from a two-tile sheet, one tile faded.
  auto sheet = std::make_shared<BitmapData>(8, 4, true, 0xFF00FF00);
  sheet->fillRect(Rectangle(4, 0, 4, 4), 0xFFFFFFFF);
  sheet->setPixel32(5, 1, 0xFF000000);
  auto ts = std::make_shared<Tileset>(sheet, std::vector<Rectangle>{{0, 0, 4, 4}, {4, 0, 4, 4}});
  auto map = std::make_shared<Tilemap>(16, 8, ts, false);
  map->x = 20;
  map->y = 16;
  for (int i = 0; i < 4; ++i) map->addTile(std::make_shared<Tile>(i % 2, 4.0 * i, 0));
  auto faded = std::make_shared<Tile>(1, 0, 4);
  faded->alpha = 0.5;
  map->addTile(faded);
  stage.addChild(map);

  // A bitmap fill of a 2 x 2 checker, repeated over 12 x 8.
  auto checker = std::make_shared<BitmapData>(2, 2, true, 0xFF000000);
  checker->setPixel32(1, 0, 0xFFFFFFFF);
  checker->setPixel32(0, 1, 0xFFFFFFFF);
  auto fill = std::make_shared<Shape>();
  fill->graphics().beginBitmapFill(checker, Matrix(1, 0, 0, 1, 40, 16));
  fill->graphics().drawRect(40, 16, 12, 8);
  stage.addChild(fill);

  // Render to a texture and back: a small sprite drawn into a 16 x 16
  // texture, shown at (2, 30) through a texture-only bitmap.
  auto src = std::make_shared<Sprite>();
  src->graphics().beginFill(0xFF8000);
  src->graphics().drawRect(0, 0, 16, 8);
  src->graphics().beginFill(0x0080FF);
  src->graphics().drawRect(0, 8, 16, 8);
  gl::RenderTexture rt(16, 16);
  renderer.renderToTexture(rt, *src, render::DrawListOptions{});
  auto rtb = std::make_shared<Bitmap>(rt.releaseAsBitmap());
  rtb->x = 2;
  rtb->y = 30;
  stage.addChild(rtb);

  // The same sprite drawn into a readable bitmap (through the GPU) and
  // shown with the multiply blend mode at (24, 30).
  auto drawn = std::make_shared<BitmapData>(16, 16, true, 0);
  drawn->draw(src.get());
  auto db = std::make_shared<Bitmap>(drawn);
  db->x = 24;
  db->y = 30;
  db->blendMode = BlendMode::MULTIPLY;
  stage.addChild(db);

  // Nested, scrolled container: a 20 x 20 red square seen through an 8 x 8 window.
  auto window = std::make_shared<Sprite>();
  window->x = 46;
  window->y = 34;
  window->scrollRect = Rectangle(6, 6, 8, 8);
  auto inner = std::make_shared<Shape>();
  inner->graphics().beginFill(0xFF0000);
  inner->graphics().drawRect(0, 0, 20, 20);
  window->addChild(inner);
  stage.addChild(window);
}

}  // namespace

TEST_F(GLTest, StageWithEveryKindMatchesHandValuesAndGolden) {
  auto stage = window->stage();
  buildScene(*stage, *window->renderer());
  auto shot = window->captureFrame();
  ASSERT_TRUE(shot);

  // Pixels worked out by hand.
  EXPECT_EQ(shot->getPixel32(0, 0), 0xFF102030u);  // background
  EXPECT_EQ(shot->getPixel32(8, 6), 0xFFFFCC00u);  // opaque rectangle
  // Circle inside: green at half over the background: (16, 32 + 170 = 101, 48 -> 24).
  EXPECT_EQ(shot->getPixel32(24, 8), 0xFF086518u);
  // Rotated bitmap: (11, 17) maps to texel (0, 0) red at half:
  // 255 / 2 + 16 / 2 = 135.5, 32 / 2 = 16, 48 / 2 = 24.
  EXPECT_LE(channelDiff(shot->getPixel32(11, 17), 0xFF881018u), 1);
  // (9, 22) maps to texel (3, 1) blue: 8, 16, 151.5.
  EXPECT_LE(channelDiff(shot->getPixel32(9, 22), 0xFF081098u), 1);
  // Tile map: tile 0 green at (21, 17), tile 1 white at (25, 17) with its
  // black texel at (25, 17), the faded white tile at (22, 22):
  // 255 / 2 + 16 / 2 = 135.5, 143.5, 151.5.
  EXPECT_EQ(shot->getPixel32(21, 17), 0xFF00FF00u);
  EXPECT_EQ(shot->getPixel32(25, 17), 0xFF000000u);
  EXPECT_EQ(shot->getPixel32(26, 17), 0xFFFFFFFFu);
  EXPECT_LE(channelDiff(shot->getPixel32(22, 22), 0xFF889098u), 1);
  // Bitmap fill: the checker starts at (40, 16).
  EXPECT_EQ(shot->getPixel32(40, 16), 0xFF000000u);
  EXPECT_EQ(shot->getPixel32(41, 16), 0xFFFFFFFFu);
  EXPECT_EQ(shot->getPixel32(45, 23), 0xFF000000u);
  // Render-to-texture round trip: orange above, blue below.
  EXPECT_EQ(shot->getPixel32(5, 33), 0xFFFF8000u);
  EXPECT_EQ(shot->getPixel32(5, 41), 0xFF0080FFu);
  // Multiplied copy: background x orange = (16, 32 * 128 / 255 = 16.06, 0).
  EXPECT_EQ(shot->getPixel32(27, 33), 0xFF101000u);
  // Scroll window shows red inside (46..54, 34..42) only.
  EXPECT_EQ(shot->getPixel32(47, 35), 0xFFFF0000u);
  EXPECT_EQ(shot->getPixel32(55, 35), 0xFF102030u);
  EXPECT_EQ(shot->getPixel32(47, 43), 0xFF102030u);

  // Whole frame against the reviewed golden picture.
  std::string golden = std::string(SKV_FIXTURES) + "/platform/stage_golden.png";
  EXPECT_TRUE(testsupport::matchesGolden(*shot, golden));
  stage->color = 0;
}
