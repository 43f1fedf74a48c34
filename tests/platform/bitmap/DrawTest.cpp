#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "BlendTable.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tilemap.h"
#include "platform/render/DrawList.h"
#include "platform/render/Rasterizer.h"

using namespace platform::bitmap;
using namespace platform::display;
using platform::geom::ColorTransform;
using platform::geom::Matrix;
using platform::geom::Rectangle;

TEST(BitmapDataDraw, BlendModeTableFromBitmapsAndDisplayObjects) {
  for (const auto& row : blendtable::kRows) {
    BitmapData src(1, 1, true, row.src);
    BitmapData dst(1, 1, true, row.dst);
    dst.draw(src, nullptr, nullptr, row.mode);
    EXPECT_EQ(dst.getPixel32(0, 0), row.expected) << row.name << " (bitmap)";

    auto holder = std::make_shared<Sprite>();
    auto bm = std::make_shared<Bitmap>(std::make_shared<BitmapData>(1, 1, true, row.src));
    bm->blendMode = row.mode;
    holder->addChild(bm);
    BitmapData dst2(1, 1, true, row.dst);
    dst2.draw(holder.get());
    EXPECT_EQ(dst2.getPixel32(0, 0), row.expected) << row.name << " (display object)";
  }
}

TEST(BitmapDataDraw, TransformedFadedBitmap) {
  // Two texels, red then blue, turned 90 degrees and stretched twice in x:
  // (u, v) -> (4 - v, 2 u), at half alpha over white.
  auto tex = std::make_shared<BitmapData>(2, 1, true, 0xFFFF0000);
  tex->setPixel32(1, 0, 0xFF0000FF);
  auto root = std::make_shared<Sprite>();
  auto bm = std::make_shared<Bitmap>(tex);
  bm->x = 4;
  bm->rotation = 90;
  bm->scaleX = 2;
  bm->alpha = 0.5;
  root->addChild(bm);
  BitmapData dst(6, 6, true, 0xFFFFFFFF);
  dst.draw(root.get());
  EXPECT_EQ(dst.getPixel32(3, 0), 0xFFFF8080u);  // red at half over white: 127.5 rounds up
  EXPECT_EQ(dst.getPixel32(3, 1), 0xFFFF8080u);
  EXPECT_EQ(dst.getPixel32(3, 2), 0xFF8080FFu);
  EXPECT_EQ(dst.getPixel32(3, 3), 0xFF8080FFu);
  EXPECT_EQ(dst.getPixel32(2, 0), 0xFFFFFFFFu);
  EXPECT_EQ(dst.getPixel32(4, 0), 0xFFFFFFFFu);
  EXPECT_EQ(dst.getPixel32(3, 4), 0xFFFFFFFFu);
}

TEST(BitmapDataDraw, MatrixColorTransformAndClip) {
  BitmapData src(2, 2, true, 0xFF204060);
  BitmapData dst(4, 4, true, 0);
  Matrix m(1, 0, 0, 1, 2, 1);
  ColorTransform ct(2, 1, 1, 1, 0, 0, 0x10, 0);
  Rectangle clip(0, 0, 3, 4);
  dst.draw(src, &m, &ct, BlendMode::NORMAL, &clip);
  EXPECT_EQ(dst.getPixel32(2, 1), 0xFF404070u);
  EXPECT_EQ(dst.getPixel32(2, 2), 0xFF404070u);
  EXPECT_EQ(dst.getPixel32(3, 1), 0u);  // clipped away
  EXPECT_EQ(dst.getPixel32(2, 0), 0u);
  EXPECT_EQ(dst.getPixel32(2, 3), 0u);
}

TEST(BitmapDataDraw, VectorFillsStrokesGradientsAndBitmapFills) {
  auto root = std::make_shared<Sprite>();
  auto rect = std::make_shared<Shape>();
  rect->graphics().beginFill(0xFF0000);
  rect->graphics().drawRect(2, 2, 4, 4);
  rect->graphics().endFill();
  root->addChild(rect);
  BitmapData a(8, 8, true, 0);
  a.draw(root.get());
  EXPECT_EQ(a.getPixel32(2, 2), 0xFFFF0000u);  // pixel-aligned edges cover whole pixels
  EXPECT_EQ(a.getPixel32(5, 5), 0xFFFF0000u);
  EXPECT_EQ(a.getPixel32(1, 1), 0u);
  EXPECT_EQ(a.getPixel32(6, 2), 0u);

  Shape line;
  line.graphics().lineStyle(2, 0x00FF00);
  line.graphics().moveTo(0, 5);
  line.graphics().lineTo(10, 5);
  BitmapData b(12, 12, true, 0);
  b.draw(&line);
  EXPECT_EQ(b.getPixel32(5, 4), 0xFF00FF00u);
  EXPECT_EQ(b.getPixel32(5, 5), 0xFF00FF00u);
  EXPECT_EQ(b.getPixel32(5, 3), 0u);
  EXPECT_EQ(b.getPixel32(5, 6), 0u);

  // Linear gradient red -> blue over 256 pixels; pixel 64 samples t = 64.5/256.
  Shape grad;
  Matrix gm;
  gm.createGradientBox(256, 1);
  grad.graphics().beginGradientFill(GradientType::LINEAR, {0xFF0000, 0x0000FF}, {1, 1}, {0, 255}, gm);
  grad.graphics().drawRect(0, 0, 256, 1);
  BitmapData c(256, 1, true, 0);
  c.draw(&grad);
  EXPECT_EQ(c.getPixel32(64, 0), 0xFFBF0040u);  // 255 (1 - 0.252) = 190.75, 255 (0.252) = 64.25

  // A 2 x 2 bitmap fill repeats every two pixels.
  auto checker = std::make_shared<BitmapData>(2, 2, true, 0xFF000000);
  checker->setPixel32(1, 0, 0xFFFFFFFF);
  checker->setPixel32(0, 1, 0xFF00FF00);
  Shape fill;
  fill.graphics().beginBitmapFill(checker);
  fill.graphics().drawRect(0, 0, 4, 4);
  BitmapData d(4, 4, true, 0);
  d.draw(&fill);
  EXPECT_EQ(d.getPixel32(2, 0), 0xFF000000u);
  EXPECT_EQ(d.getPixel32(3, 0), 0xFFFFFFFFu);
  EXPECT_EQ(d.getPixel32(2, 3), 0xFF00FF00u);
}

TEST(BitmapDataDraw, TilemapTilesNestedGroupsAndAlpha) {
  auto sheet = std::make_shared<BitmapData>(4, 2, true, 0xFFFF0000);
  sheet->fillRect(Rectangle(2, 0, 2, 2), 0xFF0000FF);
  auto ts = std::make_shared<Tileset>(sheet);
  EXPECT_EQ(ts->addRect(Rectangle(0, 0, 2, 2)), 0);
  EXPECT_EQ(ts->addRect(Rectangle(2, 0, 2, 2)), 1);
  auto map = std::make_shared<Tilemap>(8, 4, ts, false);
  map->addTile(std::make_shared<Tile>(1, 0, 0));
  auto group = std::make_shared<TileContainer>(0, 4, 0);
  auto faded = std::make_shared<Tile>(0, 2, 0);
  faded->alpha = 0.5;
  group->addTile(faded);
  map->addTile(group);
  map->addTile(std::make_shared<Tile>(0, 7, 0));  // half outside the map: clipped
  BitmapData dst(10, 4, true, 0xFFFFFFFF);
  dst.draw(map.get());
  EXPECT_EQ(dst.getPixel32(1, 1), 0xFF0000FFu);
  EXPECT_EQ(dst.getPixel32(6, 1), 0xFFFF8080u);
  EXPECT_EQ(dst.getPixel32(7, 0), 0xFFFF0000u);
  EXPECT_EQ(dst.getPixel32(8, 0), 0xFFFFFFFFu);
  EXPECT_EQ(dst.getPixel32(3, 3), 0xFFFFFFFFu);
}

TEST(BitmapDataDraw, FiltersAndInvisibleChildren) {
  auto root = std::make_shared<Sprite>();
  auto bm = std::make_shared<Bitmap>(std::make_shared<BitmapData>(1, 1, true, 0xFF112233));
  bm->filters.push_back(std::make_shared<ColorMatrixFilter>(
      std::vector<double>{0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0}));
  root->addChild(bm);
  auto hidden = std::make_shared<Bitmap>(std::make_shared<BitmapData>(1, 1, true, 0xFFFFFFFF));
  hidden->visible = false;
  root->addChild(hidden);
  BitmapData dst(1, 1, true, 0);
  dst.draw(root.get());
  EXPECT_EQ(dst.getPixel32(0, 0), 0xFF332211u);
}

TEST(BitmapDataDraw, ColourTransformThenOwnFiltersThenTheParents) {
  auto root = std::make_shared<Sprite>();
  auto parent = std::make_shared<Sprite>();
  parent->filters.push_back(std::make_shared<ColorMatrixFilter>(
      std::vector<double>{2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}));
  auto bm = std::make_shared<Bitmap>(std::make_shared<BitmapData>(1, 1, true, 0xFF402010));
  bm->colorTransform.redOffset = 0x10;
  bm->filters.push_back(std::make_shared<ColorMatrixFilter>(
      std::vector<double>{0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0}));
  parent->addChild(bm);
  root->addChild(parent);
  BitmapData dst(1, 1, true, 0);
  dst.draw(root.get());
  // Red 0x40 + 0x10 = 0x50; swapped with blue (0x10); then red doubled: 0x20.
  EXPECT_EQ(dst.getPixel32(0, 0), 0xFF202050u);
}

TEST(BitmapDataDraw, PixelSnappingRoundsUnscaledPositions) {
  struct Case {
    PixelSnapping snap;
    double x;
    int litPixel;
  };
  // At x = 0.5 the first pixel centre falls on the bitmap's left edge, which
  // counts as inside; snapping moves the bitmap to x = 1 first.
  const Case cases[] = {{PixelSnapping::NEVER, 0.5, 0}, {PixelSnapping::AUTO, 0.5, 1}, {PixelSnapping::ALWAYS, 0.5, 1}};
  for (const auto& c : cases) {
    auto root = std::make_shared<Sprite>();
    auto bm = std::make_shared<Bitmap>(std::make_shared<BitmapData>(1, 1, true, 0xFFFF0000), c.snap);
    bm->x = c.x;
    root->addChild(bm);
    BitmapData dst(3, 1, true, 0);
    dst.draw(root.get());
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(dst.getPixel32(x, 0), x == c.litPixel ? 0xFFFF0000u : 0u) << static_cast<int>(c.snap) << " " << x;
  }
}

TEST(BitmapDataDraw, HugeShapesRasteriseOnlyWhatTheTargetShows) {
  Shape s;
  s.graphics().beginFill(0x123456);
  s.graphics().drawRect(-1e6, -1e6, 2e6, 2e6);
  BitmapData dst(4, 4, true, 0);
  dst.draw(&s);
  EXPECT_EQ(dst.getPixel32(0, 0), 0xFF123456u);
  EXPECT_EQ(dst.getPixel32(3, 3), 0xFF123456u);
}

TEST(BitmapDataDraw, ContainerBlendModesApplyToTheWholeGroup) {
  // Two overlapping half-grey squares in a multiplied container over white:
  // the group is put together first, so the overlap is multiplied once.
  auto root = std::make_shared<Sprite>();
  auto group = std::make_shared<Sprite>();
  group->blendMode = BlendMode::MULTIPLY;
  for (int i = 0; i < 2; ++i) {
    auto b = std::make_shared<Bitmap>(std::make_shared<BitmapData>(4, 4, true, 0xFF808080));
    b->x = 2 * i;
    group->addChild(b);
  }
  root->addChild(group);
  BitmapData dst(8, 4, true, 0xFFFFFFFF);
  dst.draw(root.get());
  EXPECT_EQ(dst.getPixel32(3, 1), 0xFF808080u);  // overlap
  EXPECT_EQ(dst.getPixel32(0, 1), 0xFF808080u);
  EXPECT_EQ(dst.getPixel32(7, 1), 0xFFFFFFFFu);

  // A layer lets an erasing child cut through its siblings only.
  auto root2 = std::make_shared<Sprite>();
  auto layer = std::make_shared<Sprite>();
  layer->blendMode = BlendMode::LAYER;
  layer->addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(4, 1, true, 0xFFFF0000)));
  auto eraser = std::make_shared<Bitmap>(std::make_shared<BitmapData>(2, 1, true, 0xFF000000));
  eraser->blendMode = BlendMode::ERASE;
  layer->addChild(eraser);
  root2->addChild(layer);
  BitmapData dst2(4, 1, true, 0xFF0000FF);
  dst2.draw(root2.get());
  EXPECT_EQ(dst2.getPixel32(1, 0), 0xFF0000FFu);  // the background shows through
  EXPECT_EQ(dst2.getPixel32(3, 0), 0xFFFF0000u);
}

TEST(BitmapDataDraw, BlurFilterOnBitmapsAndDisplayObjects) {
  // One white pixel between transparent ones; a box of 3 spreads a third of it
  // over three pixels: alpha 255 / 3 = 85. A second pass gives 1/9, 2/9, 3/9.
  BitmapData src(5, 1, true, 0);
  src.setPixel32(2, 0, 0xFFFFFFFF);
  struct Case {
    int quality;
    uint32_t p0, p1, p2;
  };
  const Case cases[] = {{1, 0, 0x55FFFFFF, 0x55FFFFFF}, {2, 0x1CFFFFFF, 0x39FFFFFF, 0x55FFFFFF}};
  for (const auto& c : cases) {
    BitmapData dst(5, 1, true, 0);
    dst.applyFilter(src, src.rect(), platform::geom::Point(0, 0), BlurFilter(3, 1, c.quality));
    EXPECT_EQ(dst.getPixel32(0, 0), c.p0) << c.quality;
    EXPECT_EQ(dst.getPixel32(1, 0), c.p1) << c.quality;
    EXPECT_EQ(dst.getPixel32(2, 0), c.p2) << c.quality;
    EXPECT_EQ(dst.getPixel32(4, 0), c.p0) << c.quality;
  }
  // On a display object the blur spreads beyond the object's own bounds.
  auto root = std::make_shared<Sprite>();
  auto dot = std::make_shared<Bitmap>(std::make_shared<BitmapData>(1, 1, true, 0xFFFFFFFF));
  dot->x = 2;
  dot->filters.push_back(std::make_shared<BlurFilter>(3, 1, 1));
  root->addChild(dot);
  BitmapData dst(5, 1, true, 0);
  dst.draw(root.get());
  EXPECT_EQ(dst.getPixel32(0, 0), 0u);
  EXPECT_EQ(dst.getPixel32(1, 0), 0x55FFFFFFu);
  EXPECT_EQ(dst.getPixel32(3, 0), 0x55FFFFFFu);
}

// A solid rectangle whose edges land on whole target pixels needs no raster: one
// texel of its colour stretched over it. Off the pixel grid its edges are covered
// in part, so it is rasterised.
TEST(BitmapDataDraw, SolidRectanglesOnWholePixelsAreOneStretchedTexel) {
  Shape layer;
  layer.graphics().beginFill(0x336699, 0.5);
  layer.graphics().drawRect(0, 0, 4, 2);
  layer.graphics().endFill();
  layer.graphics().drawCircle(1, 1, 1);  // no fill, no line: draws nothing
  auto r = platform::render::rasterizeGraphics(layer.graphics(), Matrix(3, 0, 0, 3, 1, 2), std::nullopt);
  ASSERT_NE(r.bitmap, nullptr);
  EXPECT_EQ(r.bitmap->width(), 1);
  EXPECT_EQ(r.bitmap->height(), 1);
  EXPECT_EQ(r.bitmap->getPixel32(0, 0), 0x80336699u);  // alpha 0.5 * 255 rounds to 128
  EXPECT_EQ(std::vector<int>({r.x, r.y, r.width, r.height}), std::vector<int>({1, 2, 12, 6}));

  auto root = std::make_shared<Sprite>();
  auto shape = std::make_shared<Shape>();
  shape->graphics().beginFill(0x336699, 0.5);
  shape->graphics().drawRect(0, 0, 4, 2);
  shape->setMatrix(Matrix(3, 0, 0, 3, 1, 2));
  root->addChild(shape);
  BitmapData whole(16, 10, true, 0);
  whole.draw(root.get());
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 16; ++x)
      EXPECT_EQ(whole.getPixel32(x, y), x >= 1 && x < 13 && y >= 2 && y < 8 ? 0x80336699u : 0u) << x << "," << y;

  // Half a pixel off the grid: the left and right columns are half covered.
  Shape off;
  off.graphics().beginFill(0xFF0000);
  off.graphics().drawRect(0.5, 0, 2, 1);
  auto rr = platform::render::rasterizeGraphics(off.graphics(), Matrix(), std::nullopt);
  ASSERT_NE(rr.bitmap, nullptr);
  EXPECT_EQ(rr.width, rr.bitmap->width());
  BitmapData half(4, 1, true, 0);
  half.draw(&off);
  EXPECT_EQ(half.getPixel32(0, 0), 0x80FF0000u);
  EXPECT_EQ(half.getPixel32(1, 0), 0xFFFF0000u);
  EXPECT_EQ(half.getPixel32(2, 0), 0x80FF0000u);
  EXPECT_EQ(half.getPixel32(3, 0), 0u);
}

// Solid rectangles off the pixel grid that share no pixel (a letterboxed stage's bars,
// the backdrop between them) come as blocks of one colour, a texel stretched over each,
// and draw the picture their raster has, pixel for pixel. Rectangles that share a pixel
// are mixed there by their raster, which they stay.
TEST(BitmapDataDraw, SolidRectanglesOffThePixelGridAreBlocksOfTheirRaster) {
  struct Fill {
    uint32_t colour;
    double alpha;
    std::vector<Rectangle> rectangles;  // one path of them
  };
  struct Case {
    const char* name;
    Matrix placement;
    std::vector<Fill> paths;
    bool blocks;
  };
  // The stage of 427 x 240 fitted to 1280 x 800 as 40 x 24 to 48 x 30 is: 1.2 a pixel,
  // 3.6 rows above and below; bars 0.3 of a row on a 16:9 target; 4.25 columns beside.
  const Case cases[] = {
      {"bars above and below",
       Matrix(1.2, 0, 0, 1.2, 0, 3.6),
       {{0x000000, 1, {Rectangle(0, -3, 40, 3), Rectangle(0, 24, 40, 3)}}},
       true},
      {"bars a third of a row high",
       Matrix(1.2, 0, 0, 1.2, 0, 0.3),
       {{0x000000, 1, {Rectangle(0, -0.25, 40, 0.25), Rectangle(0, 24, 40, 0.25)}}},
       true},
      // A fit's rounding leaves bars beside that are no wider than 1e-13 of a pixel.
      {"bars above and below, and none beside",
       Matrix(),
       {{0x000000,
         1,
         {Rectangle(0, 0, 48, 0.42), Rectangle(0, 0.42, 1e-13, 29.16), Rectangle(48 - 1e-13, 0.42, 1e-13, 29.16),
          Rectangle(0, 29.58, 48, 0.42)}}},
       true},
      {"bars beside",
       Matrix(1, 0, 0, 1, 4.25, 0),
       {{0x000000, 1, {Rectangle(-4.25, 0, 4.25, 30), Rectangle(39.5, 0, 4.25, 30)}}},
       true},
      {"a backdrop off the grid both ways",
       Matrix(1.2, 0, 0, 1.2, 2.6, 3.6),
       {{0x336699, 1, {Rectangle(0, 0, 35, 20)}}},
       true},
      {"less than a pixel", Matrix(), {{0x336699, 1, {Rectangle(5.2, 3.1, 0.4, 0.7)}}}, true},
      {"at half alpha, two colours",
       Matrix(),
       {{0x336699, 0.5, {Rectangle(1.5, 1.25, 10, 4.6)}}, {0xFF8000, 1, {Rectangle(20.1, 7.9, 6.3, 12.2)}}},
       true},
      {"reaching past the target", Matrix(), {{0x336699, 1, {Rectangle(-10.3, 20.6, 70, 30)}}}, true},
      {"sharing a row", Matrix(), {{0x000000, 1, {Rectangle(0, 0, 48, 3.3), Rectangle(0, 3.3, 4.25, 20)}}}, false},
  };
  const Rectangle target(0, 0, 48, 30);
  for (const Case& c : cases) {
    Shape shape;
    for (const Fill& f : c.paths) {
      shape.graphics().beginFill(f.colour, f.alpha);
      for (const Rectangle& r : f.rectangles) shape.graphics().drawRect(r.x, r.y, r.width, r.height);
      shape.graphics().endFill();
    }
    const auto pieces = platform::render::drawingPieces(shape.graphics(), c.placement, target, true);
    bool allTexels = !pieces.empty();
    for (const auto& piece : pieces)
      allTexels =
          allTexels && !piece.picture && piece.raster.bitmap->width() == 1 && piece.raster.bitmap->height() == 1;
    EXPECT_EQ(allTexels, c.blocks) << c.name;

    // The raster of it all, over a ground, against what is drawn of the shape.
    const uint32_t ground = 0xFF204060;
    const auto raster = platform::render::rasterizeGraphics(shape.graphics(), c.placement, target);
    ASSERT_NE(raster.bitmap, nullptr) << c.name;
    EXPECT_GT(raster.bitmap->width() * raster.bitmap->height(), 1) << c.name;
    BitmapData fromRaster(48, 30, true, ground);
    const Matrix at(1, 0, 0, 1, raster.x, raster.y);
    fromRaster.draw(*raster.bitmap, &at);
    BitmapData drawn(48, 30, true, ground);
    drawn.draw(&shape, &c.placement);
    int differing = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 48; ++x) differing += drawn.getPixel32(x, y) != fromRaster.getPixel32(x, y);
    EXPECT_EQ(differing, 0) << c.name;
  }
}

// A linear gradient over a rectangle on whole pixels that changes only down its rows
// (or only along its columns) is one column (or row) of texels stretched over it.
// Black to blue over 6 x 10 at (1, 1): stop ratio at a pixel centre is 25.5 (y + 0.5)
// turned down, 42.5 (x + 0.5) across. Turned by 45 degrees it is rasterised whole.
TEST(BitmapDataDraw, GradientRectanglesOnWholePixelsAreOneStretchedStrip) {
  struct Row {
    const char* name;
    double rotation;
    int stripWidth, stripHeight;
  };
  const Row rows[] = {
      {"down", 3.141592653589793 / 2, 1, 10}, {"across", 0, 6, 1}, {"turned", 3.141592653589793 / 4, 0, 0}};
  for (const Row& row : rows) {
    auto shape = std::make_shared<Shape>();
    Matrix box;
    box.createGradientBox(6, 10, row.rotation, 0, 0);
    shape->graphics().beginGradientFill(GradientType::LINEAR, {0x000000, 0x0000FF}, {1, 1}, {0, 255}, box);
    shape->graphics().drawRect(0, 0, 6, 10);
    auto r = platform::render::rasterizeGraphics(shape->graphics(), Matrix(1, 0, 0, 1, 1, 1), std::nullopt);
    ASSERT_NE(r.bitmap, nullptr) << row.name;
    if (row.stripWidth == 0) {
      EXPECT_GT(r.bitmap->width(), 1) << row.name;
      EXPECT_GT(r.bitmap->height(), 1) << row.name;
      continue;
    }
    EXPECT_EQ(std::vector<int>({r.bitmap->width(), r.bitmap->height()}),
              std::vector<int>({row.stripWidth, row.stripHeight}))
        << row.name;
    EXPECT_EQ(std::vector<int>({r.x, r.y, r.width, r.height}), std::vector<int>({1, 1, 6, 10})) << row.name;
    shape->x = 1;
    shape->y = 1;
    auto root = std::make_shared<Sprite>();
    root->addChild(shape);
    BitmapData whole(8, 12, true, 0);
    whole.draw(root.get());
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 8; ++x) {
        bool inside = x >= 1 && x < 7 && y >= 1 && y < 11;
        double ratio = row.stripWidth == 1 ? 25.5 * (y - 1 + 0.5) : 42.5 * (x - 1 + 0.5);
        uint32_t expected = inside ? 0xFF000000u | static_cast<uint32_t>(std::floor(ratio + 0.5)) : 0u;
        EXPECT_EQ(whole.getPixel32(x, y), expected) << row.name << " " << x << "," << y;
      }
  }
}

// A bitmap fill that only places a picture on whole pixels is drawn as the
// picture itself, between rasters of the paths before and after it, in order.
TEST(BitmapDataDraw, PicturesPlacedOnWholePixelsAreDrawnAsThemselves) {
  auto pic = std::make_shared<BitmapData>(2, 2, true, 0xFF0000FF);
  pic->setPixel32(1, 1, 0x80FF0000);
  Shape s;
  auto& g = s.graphics();
  g.beginFill(0x00FF00);
  g.drawRect(0, 0, 8, 2);
  g.endFill();
  g.beginBitmapFill(pic, Matrix(1, 0, 0, 1, 4, 0), false);
  g.drawRect(4, 0, 2, 2);
  g.endFill();
  g.beginFill(0xFFFFFF);
  g.drawRect(5, 0, 1, 1);  // over the picture's top right texel
  g.endFill();
  auto pieces = platform::render::drawingPieces(g, Matrix(), std::nullopt, true);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].picture, nullptr);
  EXPECT_EQ(pieces[1].picture, pic);
  EXPECT_EQ(pieces[1].source, Rectangle(0, 0, 2, 2));
  EXPECT_EQ(pieces[2].picture, nullptr);
  BitmapData out(8, 2, true, 0);
  out.draw(&s);
  EXPECT_EQ(out.getPixel32(0, 0), 0xFF00FF00u);
  EXPECT_EQ(out.getPixel32(4, 0), 0xFF0000FFu);
  EXPECT_EQ(out.getPixel32(5, 0), 0xFFFFFFFFu);
  EXPECT_EQ(out.getPixel32(4, 1), 0xFF0000FFu);
  // Red at half alpha over green: 128 of 255 red over the rest green.
  EXPECT_EQ(out.getPixel32(5, 1), 0xFF807F00u);
  EXPECT_EQ(out.getPixel32(6, 1), 0xFF00FF00u);

  // Half a pixel off the grid it is part of the raster.
  Shape off;
  off.graphics().beginBitmapFill(pic, Matrix(1, 0, 0, 1, 0.5, 0), false);
  off.graphics().drawRect(0.5, 0, 2, 2);
  EXPECT_EQ(platform::render::drawingPieces(off.graphics(), Matrix(), std::nullopt, true)[0].picture, nullptr);
}

// Rectangles that reach past their sheet keep only their part on it; the
// sampler never reads outside the image, whatever region it is given.
TEST(BitmapDataDraw, TileRectanglesReachingPastTheSheetDrawOnlyTheSheet) {
  auto sheet = std::make_shared<BitmapData>(8, 2, true, 0xFF00FF00);
  auto ts = std::make_shared<Tileset>(sheet);
  ts->addRect(Rectangle(6, 0, 4, 2));   // right half outside
  ts->addRect(Rectangle(-3, 0, 4, 2));  // left part outside
  ts->addRect(Rectangle(20, 0, 4, 2));  // wholly outside
  EXPECT_EQ(*ts->getRect(0), Rectangle(6, 0, 2, 2));
  EXPECT_EQ(*ts->getRect(1), Rectangle(0, 0, 1, 2));
  EXPECT_TRUE(ts->getRect(2)->isEmpty());
  auto map = std::make_shared<Tilemap>(12, 2, ts, false);
  map->addTile(std::make_shared<Tile>(0, 0, 0));
  map->addTile(std::make_shared<Tile>(1, 5, 0));
  map->addTile(std::make_shared<Tile>(2, 8, 0));
  BitmapData dst(12, 2, true, 0);
  dst.draw(map.get());
  const uint32_t g = 0xFF00FF00;
  const uint32_t row[12] = {g, g, 0, 0, 0, g, 0, 0, 0, 0, 0, 0};
  for (int x = 0; x < 12; ++x) EXPECT_EQ(dst.getPixel32(x, 1), row[x]) << x;
}

TEST(Rasterizer, SamplerReadsOnlyTheImage) {
  BitmapData bd(4, 4, true, 0xFF0000FF);
  bd.setPixel32(0, 0, 0xFFFF0000);
  bd.setPixel32(3, 3, 0xFF00FF00);
  using platform::render::sampleBitmap;
  // A region above and left of the image: the nearest texel inside it.
  auto a = sampleBitmap(bd, -2.5, -2.5, false, -4, -4, 6, 6);
  EXPECT_EQ(a.r, 1.0);
  EXPECT_EQ(a.b, 0.0);
  auto b = sampleBitmap(bd, -0.5, -0.5, true, -4, -4, 6, 6);
  EXPECT_EQ(b.r, 1.0);
  // Below and right, bilinear: the footprint stays on the last texel.
  auto c = sampleBitmap(bd, 6, 6, true, 2, 2, 8, 8);
  EXPECT_EQ(c.g, 1.0);
  EXPECT_EQ(c.a, 1.0);
  // Wholly outside: transparent.
  EXPECT_EQ(sampleBitmap(bd, 61, 1, false, 60, 0, 8, 4).a, 0.0);
  EXPECT_EQ(sampleBitmap(bd, -9, 1, true, -10, 0, 4, 4).a, 0.0);
}

// A drawing cleared and drawn again alike (an overlay redrawn every frame) keeps its
// raster; a drawing that differs, or whose picture changed, is rasterised afresh.
TEST(BitmapDataDraw, ADrawingRedrawnAlikeKeepsItsRaster) {
  auto checker = std::make_shared<BitmapData>(2, 2, true, 0xFF000000);
  Shape shape;
  auto draw = [&](std::uint32_t to) {
    Matrix gm;
    gm.createGradientBox(8, 1);
    shape.graphics().clear();
    shape.graphics().beginGradientFill(GradientType::LINEAR, {0xFF0000, to}, {1, 1}, {0, 255}, gm);
    shape.graphics().drawRect(0, 0, 8, 2);
    shape.graphics().beginBitmapFill(checker, std::nullopt, true, true);  // smoothed: rasterised
    shape.graphics().drawRect(0, 2, 8, 2);
  };
  auto raster = [&] {
    auto quads = platform::render::buildDrawList(shape, platform::render::DrawListOptions{});
    return quads.size() == 1 ? quads[0].texture : nullptr;
  };
  draw(0x0000FF);
  const BitmapData* first = raster();
  ASSERT_NE(first, nullptr);
  draw(0x0000FF);
  EXPECT_EQ(raster(), first);
  const std::vector<std::uint32_t> black = first->data();
  checker->fillRect(checker->rect(), 0xFFFFFFFF);
  draw(0x0000FF);
  const BitmapData* repainted = raster();
  ASSERT_NE(repainted, nullptr);
  EXPECT_NE(repainted->data(), black);
  const std::vector<std::uint32_t> blue = repainted->data();
  draw(0x00FF00);
  const BitmapData* green = raster();
  ASSERT_NE(green, nullptr);
  EXPECT_NE(green->data(), blue);
}

// A picture composited shifted by whole pixels gives what the same picture a hair
// off whole pixels gives (the same texel under every pixel centre), at every alpha
// and with a colour transform: over a translucent ground, clipped, partly off the
// edge, from part of its texture; shifted far off the target it draws nothing.
TEST(BitmapDataDraw, WholePixelShiftMatchesTheWalkByTheInverseTransform) {
  BitmapData picture(16, 16, true, 0);
  for (uint32_t y = 0; y < 16; ++y)
    for (uint32_t x = 0; x < 16; ++x)
      picture.setPixel32(int(x), int(y), ((y * 16 + x) << 24) | (x * 37 & 255) << 16 | (y * 53 & 255) << 8 | 0x5A);
  const struct {
    const char* name;
    double x, y;
    std::optional<Rectangle> clip;
    Rectangle part;
  } rows[] = {{"shifted", 3, 2, {}, Rectangle(0, 0, 16, 16)},
              {"clipped off whole pixels", 5, 4, Rectangle(6.7, 7.2, 9, 5.1), Rectangle(0, 0, 16, 16)},
              {"off the edge", -5, 14, {}, Rectangle(0, 0, 16, 16)},
              {"part of the texture", 7, 1, {}, Rectangle(3, 5, 8, 6)},
              {"far off the target", -5.7e9, 3, {}, Rectangle(0, 0, 16, 16)}};
  for (const auto& row : rows) {
    BitmapData got(20, 20, true, 0x80306090), want(20, 20, true, 0x80306090);
    for (int hair = 0; hair < 2; ++hair) {
      platform::render::DrawQuad q;
      q.texture = &picture;
      q.srcRect = row.part;
      q.matrix = platform::geom::Matrix(1, 0, 0, 1, row.x + (hair ? 1e-9 : 0), row.y + (hair ? 1e-9 : 0));
      q.colorTransform = ColorTransform(0.8, 1, 0.6, 0.9, 10, 0, -20, 0);
      q.clip = row.clip;
      platform::render::compositeQuad(hair ? want : got, q);
    }
    EXPECT_EQ(got.data(), want.data()) << row.name;
    if (row.x < -1e9) EXPECT_EQ(got.data(), BitmapData(20, 20, true, 0x80306090).data()) << row.name;
  }
}
