#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../bitmap/BlendTable.h"
#include "GLFixture.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/PNG.h"
#include "platform/bitmap/Pixel.h"
#include "platform/display/Filters.h"
#include "platform/display/Sprite.h"
#include "platform/files/NamedFile.h"
#include "platform/gl/GLTexture.h"
#include "platform/gl/RenderTexture.h"
#include "platform/render/DrawList.h"
#include "platform/render/Rasterizer.h"
#include "support/files/TempFolder.h"

using namespace platform;
using namespace platform::display;
using bitmap::BitmapData;

// The largest channel difference between a GPU frame and the CPU compositor's
// picture of the same stage over a background.
template <class StageT>
int worstAgainstCompositor(StageT& stage, uint32_t background, const BitmapData& shot) {
  BitmapData cpu(shot.width(), shot.height(), false, background);
  render::composite(cpu, render::buildDrawList(stage, render::DrawListOptions{}));
  int worst = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      worst = std::max(worst, channelDiff(cpu.getPixel32(x, y), shot.getPixel32(x, y)));
  return worst;
}

// The stage emptied but for a blue band at (x, y), w x h, for a test to draw over.
void clearToBand(Stage& stage, double x, double y, double w, double h) {
  while (stage.numChildren() > 0) stage.removeChildAt(0);
  auto back = std::make_shared<Shape>();
  back->graphics().beginFill(0x3060F0);
  back->graphics().drawRect(x, y, w, h);
  stage.addChild(back);
}

// Pixels of `a` in the area w x h from its corner that differ from `b`'s at the
// same place moved by (dx, dy).
int differingPixels(const BitmapData& a, const BitmapData& b, int w, int h, int dx = 0, int dy = 0) {
  int differing = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) differing += a.getPixel32(x, y) != b.getPixel32(x + dx, y + dy);
  return differing;
}

// Gives every pixel of a 16 x 8 picture its own value, translucent ones among them.
void paintPattern(BitmapData& picture) {
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) picture.setPixel32(x, y, (uint32_t(x * 16) << 24) | uint32_t(y * 0x1F2E3D + x));
}

// The framebuffer keeps premultiplied 8-bit colour, so translucent results
// may differ from the exact value by one step.
TEST_F(GLTest, ScreenReproducesTheBlendTable) {
  for (const auto& row : blendtable::kRows) {
    auto stage = window->stage();
    while (stage->numChildren() > 0) stage->removeChildAt(0);
    ASSERT_EQ(row.dst >> 24, 0xFFu);  // the screen is opaque
    stage->color = row.dst & 0xFFFFFF;
    auto bm = std::make_shared<Bitmap>(std::make_shared<BitmapData>(1, 1, true, row.src));
    bm->scaleX = bm->scaleY = 8;
    bm->x = 8;
    bm->y = 8;
    bm->blendMode = row.mode;
    stage->addChild(bm);
    auto shot = window->captureFrame();
    ASSERT_TRUE(shot);
    // The screen has no alpha of its own: compare colour, alpha modes aside.
    if (row.mode == BlendMode::ALPHA || row.mode == BlendMode::ERASE) continue;
    EXPECT_LE(channelDiff(shot->getPixel32(10, 10), row.expected), 1)
        << row.name << std::hex << " got " << shot->getPixel32(10, 10);
    EXPECT_EQ(shot->getPixel32(2, 2), row.dst) << row.name;
  }
  window->stage()->color = 0;
}

TEST_F(GLTest, BitmapDrawThroughTheGpuReproducesTheBlendTable) {
  for (const auto& row : blendtable::kRows) {
    BitmapData src(1, 1, true, row.src);
    BitmapData dst(2, 2, true, row.dst);
    dst.draw(src, nullptr, nullptr, row.mode);
    EXPECT_LE(channelDiff(dst.getPixel32(0, 0), row.expected), 1)
        << row.name << std::hex << " got " << dst.getPixel32(0, 0);
    EXPECT_EQ(dst.getPixel32(1, 1), row.dst) << row.name;
  }
}

TEST_F(GLTest, DrawnSubtreeMatchesTheScreenAndBatchesOneSheet) {
  auto stage = window->stage();
  stage->color = 0x203040;
  auto sheet = std::make_shared<BitmapData>(8, 8, true, 0xFFFF0000);
  sheet->fillRect(geom::Rectangle(4, 0, 4, 8), 0x800000FF);
  auto root = std::make_shared<Sprite>();
  for (int i = 0; i < 10; ++i) {
    auto b = std::make_shared<Bitmap>(sheet);
    b->x = 3 * i;
    b->y = 2 * i;
    b->alpha = 0.6 + 0.04 * i;
    root->addChild(b);
  }
  auto s = std::make_shared<Shape>();
  s->graphics().beginFill(0x00FF00, 0.75);
  s->graphics().drawRect(40, 4, 16, 16);
  root->addChild(s);
  stage->addChild(root);
  auto shot = window->captureFrame();
  ASSERT_TRUE(shot);
  // Ten bitmaps of one sheet and one shape: two draw calls.
  EXPECT_EQ(window->renderer()->lastFrameStats().drawCalls, 2);
  BitmapData drawn(64, 64, false, 0xFF203040);
  drawn.draw(stage.get());
  int worst = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) worst = std::max(worst, channelDiff(drawn.getPixel32(x, y), shot->getPixel32(x, y)));
  EXPECT_LE(worst, 1);
  // Worked out by hand: only the first bitmap (alpha 0.6) covers (1, 1); red
  // over 0x203040: 255 * 0.6 + 32 * 0.4 = 165.8, 48 * 0.4 = 19.2, 64 * 0.4 = 25.6.
  EXPECT_EQ(shot->getPixel32(1, 1), 0xFFA6131Au);
  EXPECT_EQ(drawn.getPixel32(1, 1), 0xFFA6131Au);
  stage->color = 0;
}

// The screenshot file is read and encoded a band of rows at a time: it must be
// the very picture captureFrame gives, rows in order and colours un-premultiplied.
TEST_F(GLTest, ScreenshotFileIsTheCapturedFrame) {
  auto stage = window->stage();
  stage->color = 0x102030;
  auto s = std::make_shared<Shape>();
  s->graphics().beginFill(0xFF0000);
  s->graphics().drawRect(0, 0, 64, 5);  // the top rows only
  s->graphics().beginFill(0x00FF80, 0.5);
  s->graphics().drawRect(8, 20, 40, 40);  // across both bands, translucent
  stage->addChild(s);
  auto shot = window->captureFrame();
  ASSERT_TRUE(shot);
  const testsupport::TempFolder folder;
  const std::string path = (folder.path / "screenshot.png").string();
  ASSERT_TRUE(window->saveScreenshot(platform::files::NamedFile(path, bitmap::pngFile())));
  auto file = bitmap::loadPNG(path);
  ASSERT_TRUE(file);
  ASSERT_EQ(file->width(), shot->width());
  ASSERT_EQ(file->height(), shot->height());
  EXPECT_EQ(file->getPixel32(3, 2), 0xFFFF0000u);
  EXPECT_EQ(differingPixels(*file, *shot, shot->width(), shot->height()), 0);
  stage->color = 0;
}

// A decoded picture drawn from its texture lets go of its CPU pixels; read, it
// gives them back as decoded, and keeps them. One changed since decoded keeps them.
TEST_F(GLTest, DecodedPictureLetsGoOfItsPixelsOnceDrawnAndGivesThemBackTheSame) {
  BitmapData original(16, 8, true, 0);
  paintPattern(original);
  const std::vector<uint8_t> png = bitmap::encodePNG(original);
  auto pic = bitmap::decodePNG(png.data(), png.size());
  auto edited = bitmap::decodePNG(png.data(), png.size());
  ASSERT_TRUE(pic && edited);
  pic->keepSource(png);
  edited->keepSource(png);
  edited->setPixel32(0, 0, 0xFF123456);
  auto stage = window->stage();
  stage->color = 0x102030;
  auto shown = std::make_shared<Bitmap>(pic);
  shown->scaleX = shown->scaleY = 2;
  stage->addChild(shown);
  auto other = std::make_shared<Bitmap>(edited);
  other->y = 40;
  stage->addChild(other);
  auto first = window->captureFrame();
  ASSERT_TRUE(first);
  EXPECT_TRUE(pic->pixelsReleased());
  EXPECT_TRUE(pic->readable());
  EXPECT_FALSE(edited->pixelsReleased());
  auto second = window->captureFrame();  // drawn from the texture alone
  EXPECT_EQ(differingPixels(*first, *second, first->width(), first->height()), 0);
  EXPECT_LE(worstAgainstCompositor(*stage, 0xFF102030, *second), 1);
  EXPECT_FALSE(pic->pixelsReleased());  // the compositor read them back
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(pic->getPixel32(x, y), original.getPixel32(x, y)) << x << ", " << y;
  EXPECT_FALSE(pic->releasePixels());
  EXPECT_EQ(edited->getPixel32(0, 0), 0xFF123456u);
  stage->color = 0;
}

// A picture that let go of its pixels before it was ever drawn (a look that waits
// to show) is drawn as decoded, and lets go of them again once uploaded.
TEST_F(GLTest, PictureReleasedBeforeItsFirstDrawIsDrawnAsDecodedAndReleasedAgain) {
  BitmapData original(16, 8, true, 0);
  paintPattern(original);
  const std::vector<uint8_t> png = bitmap::encodePNG(original);
  auto decoded = bitmap::decodePNG(png.data(), png.size());
  auto waiting = bitmap::decodePNG(png.data(), png.size());
  ASSERT_TRUE(decoded && waiting);
  waiting->keepSource(png);
  ASSERT_TRUE(waiting->releasePixels());
  auto stage = window->stage();
  stage->color = 0x102030;
  auto a = std::make_shared<Bitmap>(decoded);
  auto b = std::make_shared<Bitmap>(waiting);
  b->x = 20;
  stage->addChild(a);
  stage->addChild(b);
  auto frame = window->captureFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(waiting->pixelsReleased());
  EXPECT_EQ(differingPixels(*frame, *frame, 16, 8, 20), 0);
  stage->removeChild(a);
  stage->removeChild(b);
  stage->color = 0;
}

// A stage fitted to the screen off the pixel grid, as the letterbox fits it: 40 x 30 at
// 1.6 pixels a pixel, 8.3 rows down, its backdrop under an actor that reaches above it
// and the bars over them. Their opaque parts are cleared in, their edges are texels
// stretched along them and the actor is not drawn where a bar hides it: the screen is
// what the rasters of the two drawings give, pixel for pixel.
TEST_F(GLTest, LetterboxedStageIsTheRastersPictureWithoutThem) {
  auto stage = window->stage();
  stage->color = 0;
  const geom::Matrix fit(1.6, 0, 0, 1.6, 0, 8.3);
  auto backdrop = std::make_shared<Shape>();
  backdrop->graphics().beginFill(0x336699);
  backdrop->graphics().drawRect(0, 0, 40, 30);
  auto actor = std::make_shared<BitmapData>(6, 6, true, 0xFFF0C020);
  auto bars = std::make_shared<Shape>();
  bars->graphics().beginFill(0x000000);
  bars->graphics().drawRect(0, -8.3 / 1.6, 40, 8.3 / 1.6);
  bars->graphics().drawRect(0, 30, 40, 7.7 / 1.6);
  bars->graphics().endFill();
  // The same frame twice: the drawings themselves in the fitted root, then their
  // rasters as pictures on the stage.
  const auto frame = [&](bool rasters) {
    while (stage->numChildren() > 0) stage->removeChildAt(0);
    auto root = std::make_shared<Sprite>();
    root->setMatrix(fit);
    stage->addChild(root);
    const auto add = [&](const std::shared_ptr<Shape>& drawing) {
      if (!rasters) {
        root->addChild(drawing);
        return;
      }
      const auto r = render::rasterizeGraphics(drawing->graphics(), fit, geom::Rectangle(0, 0, 64, 64));
      auto picture = std::make_shared<Bitmap>(r.bitmap);
      picture->x = r.x;
      picture->y = r.y;
      stage->addChild(picture);
    };
    add(backdrop);
    auto a = std::make_shared<Bitmap>(actor);
    a->x = 10;
    a->y = -4;
    if (rasters) a->setMatrix(multiply(a->getMatrix(), fit));
    if (rasters) stage->addChild(a);
    else root->addChild(a);
    add(bars);
    // Drawn after the bars, over one: it shows.
    auto over = std::make_shared<Bitmap>(std::make_shared<BitmapData>(4, 2, true, 0xFF20E040));
    over->x = 2;
    over->y = 1;
    stage->addChild(over);
    return window->captureFrame();
  };
  const auto drawn = frame(false);
  const auto fromRasters = frame(true);
  ASSERT_TRUE(drawn && fromRasters);
  EXPECT_EQ(differingPixels(*drawn, *fromRasters, 64, 64), 0);
  EXPECT_EQ(drawn->getPixel32(32, 30), 0xFF336699u);  // the backdrop
  EXPECT_EQ(drawn->getPixel32(20, 4), 0xFF000000u);   // the bar over the actor
  EXPECT_EQ(drawn->getPixel32(20, 10), 0xFFF0C020u);  // the actor below the bar
  EXPECT_EQ(drawn->getPixel32(3, 2), 0xFF20E040u);    // what is drawn over the bar
  while (stage->numChildren() > 0) stage->removeChildAt(0);
}

TEST_F(GLTest, RenderTextureRoundTrip) {
  gl::RenderTexture rt(16, 16);
  ASSERT_TRUE(rt.valid());
  auto src = std::make_shared<Sprite>();
  src->graphics().beginFill(0xFF8000);
  src->graphics().drawRect(0, 0, 8, 16);
  render::DrawListOptions opt;
  window->renderer()->renderToTexture(rt, *src, opt);
  auto back = rt.readPixels();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->getPixel32(3, 2), 0xFFFF8000u);
  EXPECT_EQ(back->getPixel32(12, 2), 0u);
  // Drawn again as a texture-only bitmap, scaled twice.
  auto tex = rt.releaseAsBitmap();
  EXPECT_FALSE(tex->readable());
  auto stage = window->stage();
  auto b = std::make_shared<Bitmap>(tex);
  b->scaleX = b->scaleY = 2;
  stage->addChild(b);
  auto shot = window->captureFrame();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->getPixel32(15, 30), 0xFFFF8000u);
  EXPECT_EQ(shot->getPixel32(17, 30), 0xFF000000u);
}

TEST_F(GLTest, TextureHelpersAndVectorRasterReuse) {
  auto* r = gl::Renderer::current();
  ASSERT_EQ(r, window->renderer());
  auto pic = std::make_shared<BitmapData>(4, 4, true, 0xFF00FF00);
  r->uploadTexture(*pic, true);
  EXPECT_FALSE(pic->readable());
  auto stage = window->stage();
  auto b = std::make_shared<Bitmap>(pic);
  stage->addChild(b);
  auto shape = std::make_shared<Shape>();
  shape->graphics().beginFill(0x0000FF);
  shape->graphics().drawCircle(30, 30, 10);
  stage->addChild(shape);
  auto first = window->captureFrame();
  EXPECT_EQ(first->getPixel32(1, 1), 0xFF00FF00u);  // drawn from the GPU copy alone
  EXPECT_EQ(first->getPixel32(30, 30), 0xFF0000FFu);
  window->captureFrame();
  // Nothing changed: the circle's raster and its texture are reused.
  EXPECT_EQ(r->lastFrameStats().textureUploads, 0);
  shape->x = 5;
  window->captureFrame();
  EXPECT_EQ(r->lastFrameStats().textureUploads, 1);

  auto tex = r->createTextureBitmap(64);
  EXPECT_EQ(tex->width(), 64);
  EXPECT_FALSE(tex->readable());
  EXPECT_NE(tex->gpu(), nullptr);
  r->clearTexture(*tex);

  const testsupport::TempFolder folder;
  const std::string path = (folder.path / "shot.png").string();
  ASSERT_TRUE(window->saveScreenshot(platform::files::NamedFile(path, bitmap::pngFile())));
  auto back = bitmap::BitmapData::loadFromFile(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 64);
  EXPECT_EQ(back->getPixel32(36, 30), 0xFF0000FFu);
}

TEST_F(GLTest, FiltersAndColorTransformsMatchTheCpuCompositor) {
  auto stage = window->stage();
  stage->color = 0x102030;
  auto group = std::make_shared<Sprite>();
  group->filters.push_back(std::make_shared<ColorMatrixFilter>(
      std::vector<double>{0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0}));
  auto pic = std::make_shared<BitmapData>(8, 8, true, 0xC0FF8040);
  pic->fillRect(geom::Rectangle(4, 0, 4, 8), 0xFF20A0E0);
  auto b = std::make_shared<Bitmap>(pic);
  b->scaleX = b->scaleY = 3;
  b->colorTransform = geom::ColorTransform(0.5, 1, 1, 0.8, 40, 0, -20, 0);
  b->filters.push_back(std::make_shared<ColorMatrixFilter>(
      std::vector<double>{1, 0, 0, 0, 30, 0, 0.5, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}));
  group->addChild(b);
  stage->addChild(group);
  auto shot = window->captureFrame();
  ASSERT_TRUE(shot);
  EXPECT_GE(window->renderer()->lastFrameStats().drawCalls, 1);
  const int worst = worstAgainstCompositor(*stage, 0xFF102030, *shot);
  EXPECT_LE(worst, 1);
  stage->color = 0;
}

// A picture enlarged 1.5 times (pictures of the 2x assets in a window three times the
// stage) has rows and columns of screen pixels whose sample falls exactly on a line
// between two texels. The whole quad takes the same texel there, the one the CPU
// compositor takes, on both sides of the diagonal where its two triangles meet.
TEST_F(GLTest, NearestSamplesOnTexelLinesAgreeAcrossTheQuadAndWithTheCpuCompositor) {
  auto stage = window->stage();
  auto pic = std::make_shared<BitmapData>(42, 42, true, 0);
  for (int y = 0; y < 42; ++y)
    for (int x = 0; x < 42; ++x) pic->setPixel32(x, y, (x + y) % 2 ? 0xFFE04020u : 0xFF2040E0u);
  auto b = std::make_shared<Bitmap>(pic);
  b->scaleX = b->scaleY = 1.5;
  stage->addChild(b);
  auto shot = window->captureFrame();
  ASSERT_TRUE(shot);
  BitmapData cpu(64, 64, false, 0xFF000000);
  render::composite(cpu, render::buildDrawList(*stage, render::DrawListOptions{}));
  EXPECT_EQ(differingPixels(*shot, cpu, 63, 63), 0);
}

TEST_F(GLTest, SmoothedTurnedBitmapMatchesTheCpuCompositorInside) {
  auto stage = window->stage();
  auto pic = std::make_shared<BitmapData>(16, 16, true, 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      pic->setPixel32(x, y,
                      0xFF000000u | static_cast<uint32_t>(x * 16) << 16 | static_cast<uint32_t>(y * 16) << 8 | 0x40);
  auto b = std::make_shared<Bitmap>(pic, PixelSnapping::NEVER, true);
  b->x = 30;
  b->y = 2;
  b->rotation = 30;
  b->scaleX = b->scaleY = 2.5;
  stage->addChild(b);
  auto shot = window->captureFrame();
  ASSERT_TRUE(shot);
  BitmapData cpu(64, 64, false, 0xFF000000);
  render::composite(cpu, render::buildDrawList(*stage, render::DrawListOptions{}));
  // Away from the quad's edges, where the two rasterisers may round a
  // boundary pixel differently, the filtered colours agree.
  int worst = 0, compared = 0;
  for (int y = 1; y < 63; ++y)
    for (int x = 1; x < 63; ++x) {
      bool inside = true;
      for (int dy = -1; dy <= 1 && inside; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (cpu.getPixel32(x + dx, y + dy) == 0xFF000000u) inside = false;
      if (!inside) continue;
      ++compared;
      worst = std::max(worst, channelDiff(cpu.getPixel32(x, y), shot->getPixel32(x, y)));
    }
  EXPECT_GT(compared, 500);
  EXPECT_LE(worst, 2);
}

TEST_F(GLTest, GroupBlendModesMatchTheCpuCompositor) {
  auto stage = window->stage();
  stage->color = 0xFFFFFF;
  auto group = std::make_shared<Sprite>();
  group->blendMode = BlendMode::MULTIPLY;
  group->alpha = 0.75;
  group->x = 3;
  for (int i = 0; i < 3; ++i) {
    auto b = std::make_shared<Bitmap>(std::make_shared<BitmapData>(12, 12, true, 0xFF808040 + i * 0x101010));
    b->x = 5 * i;
    b->y = 4 * i;
    group->addChild(b);
  }
  auto layer = std::make_shared<Sprite>();
  layer->blendMode = BlendMode::LAYER;
  layer->y = 36;
  layer->addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(20, 10, true, 0xFFFF0000)));
  auto eraser = std::make_shared<Bitmap>(std::make_shared<BitmapData>(8, 10, true, 0xFF000000));
  eraser->blendMode = BlendMode::ERASE;
  layer->addChild(eraser);
  stage->addChild(group);
  stage->addChild(layer);
  auto shot = window->captureFrame();
  ASSERT_TRUE(shot);
  const int worst = worstAgainstCompositor(*stage, 0xFFFFFFFF, *shot);
  EXPECT_LE(worst, 1);
  EXPECT_EQ(shot->getPixel32(4, 40), 0xFFFFFFFFu);  // erased inside the layer: white shows
  EXPECT_EQ(shot->getPixel32(12, 40), 0xFFFF0000u);
  stage->color = 0;
}

TEST_F(GLTest, BlurredObjectsMatchTheCpuCompositor) {
  auto stage = window->stage();
  stage->color = 0x203040;
  auto pic = std::make_shared<BitmapData>(10, 10, true, 0);
  pic->fillRect(geom::Rectangle(3, 3, 4, 4), 0xFFFFC000);
  auto b = std::make_shared<Bitmap>(pic);
  b->x = 20;
  b->y = 20;
  b->scaleX = b->scaleY = 2;
  b->filters.push_back(std::make_shared<BlurFilter>(5, 3, 2));
  stage->addChild(b);
  auto shot = window->captureFrame();
  ASSERT_TRUE(shot);
  const int worst = worstAgainstCompositor(*stage, 0xFF203040, *shot);
  EXPECT_LE(worst, 2);
  EXPECT_NE(shot->getPixel32(24, 30), 0xFF203040u);  // the blur reaches past the square (26..33)
  stage->color = 0;
}

// Gradient backgrounds drawn on the GPU: a window-sized gradient down the rows (a
// stretched column of texels), one along the columns and one turned by 45 degrees
// (rasterised whole) give the CPU compositor's picture.
TEST_F(GLTest, GradientFillsMatchTheCpuCompositor) {
  auto stage = window->stage();
  const std::vector<uint32_t> colors{0x203060, 0xE08020, 0x40C0FF};
  const std::vector<double> alphas{1, 1, 1};
  const std::vector<double> ratios{0, 100, 255};
  auto gradient = [&](double x, double y, double w, double h, double rotation, double alpha) {
    auto s = std::make_shared<Shape>();
    geom::Matrix box;
    box.createGradientBox(w, h, rotation, x, y);
    std::vector<double> a = alphas;
    for (double& v : a) v *= alpha;
    s->graphics().beginGradientFill(GradientType::LINEAR, colors, a, ratios, box);
    s->graphics().drawRect(x, y, w, h);
    stage->addChild(s);
  };
  gradient(0, 0, 64, 64, 3.141592653589793 / 2, 1);
  gradient(4, 40, 40, 12, 0, 0.6);
  gradient(30, 4, 20, 20, 3.141592653589793 / 4, 1);
  auto shot = window->captureFrame();
  ASSERT_TRUE(shot);
  BitmapData cpu(64, 64, false, 0xFF000000);
  render::composite(cpu, render::buildDrawList(*stage, render::DrawListOptions{}));
  EXPECT_NE(cpu.getPixel32(2, 1), cpu.getPixel32(2, 62));  // the colours do change
  int worst = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) worst = std::max(worst, channelDiff(cpu.getPixel32(x, y), shot->getPixel32(x, y)));
  EXPECT_LE(worst, 1);
}

// An overlay cleared and drawn again each frame sends only what was drawn then
// or now: what was drawn last frame and not this one is gone from the screen.
TEST_F(GLTest, OverlayRedrawnEachFrameShowsOnlyTheLatestDrawing) {
  auto stage = window->stage();
  stage->color = 0x102030;
  auto overlay = std::make_shared<BitmapData>(32, 32, true, 0);
  auto b = std::make_shared<Bitmap>(overlay);
  b->scaleX = b->scaleY = 2;
  stage->addChild(b);
  auto* r = window->renderer();
  const struct {
    geom::Rectangle drawn;  // in the overlay's pixels, shown twice as large
    uint32_t color;
  } frames[] = {{{2, 2, 4, 4}, 0xFFFF0000}, {{20, 20, 4, 4}, 0x800000FF}, {{}, 0}, {{10, 2, 3, 3}, 0xFF00FF00}};
  for (const auto& f : frames) {
    overlay->fillRect(overlay->rect(), 0);
    if (!f.drawn.isEmpty()) overlay->fillRect(f.drawn, f.color);
    auto shot = window->captureFrame();
    ASSERT_TRUE(shot);
    EXPECT_LE(r->lastFrameStats().textureUploads, 1);
    const int worst = worstAgainstCompositor(*stage, 0xFF102030, *shot);
    EXPECT_LE(worst, 1) << "drawn at " << f.drawn.x << ", " << f.drawn.y;
  }
  EXPECT_EQ(window->captureFrame()->getPixel32(5, 5), 0xFF102030u);  // the first square is long gone
  stage->color = 0;
}

// An overlay painted anew each frame, mostly as it was, shows each frame's painting:
// a square painted again the same, then in another colour, then as at first, and
// after pixels written straight into the overlay, in a third colour and as at first.
TEST_F(GLTest, OverlayPaintedAgainShowsEachFramesPainting) {
  auto stage = window->stage();
  stage->color = 0x102030;
  auto overlay = std::make_shared<BitmapData>(32, 32, true, 0);
  auto b = std::make_shared<Bitmap>(overlay);
  b->scaleX = b->scaleY = 2;
  stage->addChild(b);
  const struct {
    uint32_t color;
    bool written;  // into the pixels as they are, not cleared and painted
  } frames[] = {{0xFFFF0000, false}, {0xFFFF0000, false}, {0x8000FF00, false}, {0xFFFF0000, false},
                {0xFF0000FF, true},  {0xFF00FF00, false}, {0xFFFF0000, false}};
  for (int n = 0; n < 7; ++n) {
    const auto& f = frames[n];
    if (f.written) {
      auto& px = overlay->mutableData();
      for (int y = 8; y < 14; ++y)
        for (int x = 6; x < 12; ++x) px[size_t(y) * 32 + size_t(x)] = f.color;
    } else {
      overlay->fillRect(overlay->rect(), 0);
      overlay->fillRect(geom::Rectangle(6, 8, 6, 6), f.color);
    }
    auto shot = window->captureFrame();
    ASSERT_TRUE(shot);
    EXPECT_LE(worstAgainstCompositor(*stage, 0xFF102030, *shot), 1) << "frame " << n;
  }
  stage->color = 0;
}

// A container of one picture drawn with a blend mode, alpha and a scroll window, on
// whole pixels and off them: each gives the CPU compositor's picture.
TEST_F(GLTest, SingleChildGroupsMatchTheCpuCompositor) {
  const struct {
    double x, y;
    BlendMode mode;
    double alpha;
    bool window;
  } rows[] = {{3, 2, BlendMode::MULTIPLY, 1, false},
              {-5, 4, BlendMode::MULTIPLY, 0.6, true},
              {2, 1, BlendMode::SCREEN, 1, true},
              {2.5, 1, BlendMode::MULTIPLY, 1, false},
              {0, 0, BlendMode::LAYER, 0.5, false}};
  for (const auto& row : rows) {
    auto stage = window->stage();
    stage->color = 0xC0A080;
    clearToBand(*stage, 0, 32, 64, 32);
    auto tint = std::make_shared<BitmapData>(20, 20, true, 0xFF406080);
    tint->fillRect(geom::Rectangle(0, 10, 20, 10), 0x80FF2000);
    auto group = std::make_shared<Sprite>();
    group->blendMode = row.mode;
    group->alpha = row.alpha;
    group->x = row.x;
    group->y = row.y;
    if (row.window) group->scrollRect = geom::Rectangle(4, 0, 40, 50);
    auto b = std::make_shared<Bitmap>(tint, PixelSnapping::NEVER, true);
    b->scaleX = b->scaleY = 3.1;
    b->x = -2;
    group->addChild(b);
    stage->addChild(group);
    auto shot = window->captureFrame();
    ASSERT_TRUE(shot);
    const int worst = worstAgainstCompositor(*stage, 0xFFC0A080, *shot);
    EXPECT_LE(worst, 2) << "group at " << row.x << ", " << row.y;
  }
  window->stage()->color = 0;
}

// A tint multiplied over the stage, which is opaque, is blended by GL's blending
// rather than through a copy of the stage, at full strength and faded: both give
// the CPU compositor's picture.
TEST_F(GLTest, MultiplyOverTheStageMatchesTheCompositor) {
  for (const double alpha : {1.0, 0.6}) {
    auto stage = window->stage();
    stage->color = 0xC0A080;
    clearToBand(*stage, 0, 32, 64, 32);
    auto tint = std::make_shared<Bitmap>(std::make_shared<BitmapData>(22, 22, true, 0xFF406080));
    tint->scaleX = tint->scaleY = 3;
    tint->alpha = alpha;
    tint->blendMode = BlendMode::MULTIPLY;
    stage->addChild(tint);
    auto shot = window->captureFrame();
    ASSERT_TRUE(shot);
    EXPECT_LE(worstAgainstCompositor(*stage, 0xFFC0A080, *shot), 2) << "at " << alpha;
  }
  window->stage()->color = 0;
}

// Of a screen-sized overlay that is clear but for a small painting, only that part is
// drawn; smoothed and scaled, its edges still come out as the compositor's.
TEST_F(GLTest, AMostlyClearOverlayShowsItsPaintingSmoothedAsTheCompositorDoes) {
  auto stage = window->stage();
  stage->color = 0x102030;
  auto overlay = std::make_shared<BitmapData>(32, 32, true, 0);
  overlay->fillRect(geom::Rectangle(9, 7, 3, 4), 0xFFF0C020);
  auto b = std::make_shared<Bitmap>(overlay, PixelSnapping::NEVER, true);
  b->scaleX = b->scaleY = 2.5;
  b->x = 1.5;
  stage->addChild(b);
  auto shot = window->captureFrame();
  ASSERT_TRUE(shot);
  EXPECT_LE(worstAgainstCompositor(*stage, 0xFF102030, *shot), 2);
  stage->removeChild(b);
  stage->color = 0;
}

// A picture of the whole screen fading over the scene (a crossfade's old frame) looks
// the same drawn as a bitmap as filled into a rectangle, on the GPU and on the CPU.
TEST_F(GLTest, ScreenPictureAsABitmapMatchesItsFilledRectangle) {
  auto stage = window->stage();
  auto first = window->captureFrame();
  ASSERT_TRUE(first);
  const int w = first->width(), h = first->height();
  auto picture = std::make_shared<BitmapData>(w, h);
  picture->fillRect(geom::Rectangle(0, 0, w / 2.0, h), 0xFF99260D);
  picture->fillRect(geom::Rectangle(w / 2.0, 0, w / 2.0, h / 3.0), 0xFF1B1030);
  for (int x = 0; x < w; x += 3)
    picture->setPixel32(x, (x * 7) % h, 0xFF000000u | static_cast<uint32_t>(x * 2654435761u));
  for (double alpha : {1.0, 0.6, 0.25}) {
    std::shared_ptr<BitmapData> shots[2], cpus[2];
    for (int asBitmap = 0; asBitmap < 2; ++asBitmap) {
      clearToBand(*stage, 0, 0, w, h / 2.0);
      DisplayObjectPtr over;
      if (asBitmap) {
        over = std::make_shared<Bitmap>(picture);
      } else {
        auto rect = std::make_shared<Shape>();
        rect->graphics().beginBitmapFill(picture);
        rect->graphics().drawRect(0, 0, w, h);
        rect->graphics().endFill();
        over = rect;
      }
      over->alpha = alpha;
      stage->addChild(over);
      shots[asBitmap] = window->captureFrame();
      ASSERT_TRUE(shots[asBitmap]);
      cpus[asBitmap] = std::make_shared<BitmapData>(w, h, false, 0xFF000000u);
      render::composite(*cpus[asBitmap], render::buildDrawList(*stage, render::DrawListOptions{}));
    }
    EXPECT_EQ(shots[0]->data(), shots[1]->data()) << "alpha " << alpha;
    EXPECT_EQ(cpus[0]->data(), cpus[1]->data()) << "alpha " << alpha;
  }
  while (stage->numChildren() > 0) stage->removeChildAt(0);
}

// A picture of a scene drawn on the GPU and kept there (a crossfade's old frame)
// shows over the screen as one read back at once does, at any alpha, without
// being read back by the frames; its pixels, read when asked, are the same too.
// The frames sample it as a plain texture, copied from the one drawn into.
TEST_F(GLTest, PictureKeptOnTheGpuShowsAndReadsAsOneReadBack) {
  auto stage = window->stage();
  auto first = window->captureFrame();
  ASSERT_TRUE(first);
  const int w = first->width(), h = first->height();
  auto scene = std::make_shared<Sprite>();
  auto ground = std::make_shared<Shape>();
  ground->graphics().beginFill(0x99260D);
  ground->graphics().drawRect(0, h / 2.0, w, h / 2.0);
  scene->addChild(ground);
  auto sheet = std::make_shared<BitmapData>(8, 4, true, 0xFF1B1030);
  sheet->fillRect(geom::Rectangle(4, 0, 4, 4), 0x8040C020);
  auto sprite = std::make_shared<Bitmap>(sheet);
  sprite->x = 5;
  sprite->y = 3;
  sprite->scaleX = sprite->scaleY = 3;
  sprite->alpha = 0.7;
  scene->addChild(sprite);
  std::shared_ptr<BitmapData> pictures[2];
  for (int kept = 0; kept < 2; ++kept) {
    pictures[kept] = std::make_shared<BitmapData>(w, h);
    pictures[kept]->setKeptOnGpu(kept == 1);
    pictures[kept]->draw(scene.get());
  }
  ASSERT_TRUE(pictures[1]->pixelsReleased()) << "the kept picture was read back";
  auto* texture = dynamic_cast<gl::GLTexture*>(pictures[1]->gpu());
  ASSERT_TRUE(texture);
  EXPECT_NE(texture->framebuffer, 0u);
  for (double alpha : {1.0, 0.6, 0.25}) {
    std::shared_ptr<BitmapData> shots[2];
    for (int kept = 0; kept < 2; ++kept) {
      clearToBand(*stage, 0, 0, w, h / 3.0);
      auto over = std::make_shared<Bitmap>(pictures[kept]);
      over->alpha = alpha;
      stage->addChild(over);
      shots[kept] = window->captureFrame();
      ASSERT_TRUE(shots[kept]);
    }
    EXPECT_EQ(shots[0]->data(), shots[1]->data()) << "alpha " << alpha;
    EXPECT_EQ(texture->framebuffer, 0u) << "sampled as drawn into";
  }
  EXPECT_TRUE(pictures[1]->pixelsReleased()) << "a frame read the kept picture back";
  EXPECT_EQ(pictures[1]->data(), pictures[0]->data());
  EXPECT_FALSE(pictures[1]->pixelsReleased());
  while (stage->numChildren() > 0) stage->removeChildAt(0);
  // One let go of before a frame could settle it is forgotten by the frame.
  auto dropped = std::make_shared<BitmapData>(w, h);
  dropped->setKeptOnGpu(true);
  dropped->draw(scene.get());
  dropped.reset();
  EXPECT_TRUE(window->captureFrame());
}

// A picture drawn on whole pixels into part of a larger bitmap gives there what a
// drawing of the whole bitmap through the GPU gives (a picture kept on the GPU takes
// that way and reads its pixels back), at every alpha: onto untouched transparent
// pixels or transparent ones of a colour, in runs of one texel, over others, with only opaque and clear
// texels over others, enlarged, clipped, partly off the edge, into an opaque bitmap;
// the pixels around the drawn area are left as they were.
TEST_F(GLTest, DrawingIntoPartOfABitmapMatchesTheWholeBitmapOnTheGpu) {
  BitmapData everyAlpha(16, 16, true, 0), sharp(16, 16, true, 0), runs(16, 16, true, 0);
  for (uint32_t y = 0; y < 16; ++y)
    for (uint32_t x = 0; x < 16; ++x) {
      const uint32_t rgb = (((x * 37) & 255) << 16) | (((y * 53) & 255) << 8) | ((x + y) * 29 & 255);
      everyAlpha.setPixel32(int(x), int(y), ((y * 16 + x) << 24) | rgb);
      sharp.setPixel32(int(x), int(y), ((x + y) % 3 == 0 ? 0u : 0xFF000000u) | rgb);
      runs.setPixel32(int(x), int(y), x % 6 == 5 ? 0u : y % 2 ? 0x80C05A33u : 0x3371D0F5u);
    }
  const struct {
    const char* name;
    const BitmapData& picture;
    double x, y, scale;
    std::optional<geom::Rectangle> clip;
    uint32_t under;  // drawn where the picture goes, when not 0
    bool opaque;
  } rows[] = {{"onto transparent", everyAlpha, 3, 2, 1, {}, 0, false},
              {"onto transparent of a colour", everyAlpha, 3, 2, 1, {}, 0x00FF30C0, false},
              {"runs of one texel onto transparent", runs, 3, 2, 1, {}, 0, false},
              {"over a drawing", everyAlpha, 3, 2, 1, {}, 0x80C05A33, false},
              {"opaque and clear over a drawing", sharp, 3, 2, 1, {}, 0x80C05A33, false},
              {"enlarged and clipped", everyAlpha, 5, 4, 2, geom::Rectangle(6, 6, 20, 17), 0x80C05A33, false},
              {"off the edge", everyAlpha, -5, 30, 1, {}, 0, false},
              {"into an opaque bitmap", everyAlpha, 7, 9, 1, {}, 0, true},
              {"opaque and clear into an opaque bitmap", sharp, 7, 9, 1, {}, 0, true}};
  for (const auto& row : rows) {
    std::shared_ptr<BitmapData> targets[2];
    for (int whole = 0; whole < 2; ++whole) {
      auto& t = targets[whole];
      t = std::make_shared<BitmapData>(40, 40, !row.opaque, row.opaque ? 0xFF204060 : 0);
      t->fillRect(geom::Rectangle(0, 0, 40, 40), row.opaque ? 0xFF204060 : 0);
      t->fillRect(geom::Rectangle(30, 0, 10, 10), 0x80C05A33);  // away from the picture
      if (row.under) t->fillRect(geom::Rectangle(4, 4, 8, 8), row.under);
      t->setKeptOnGpu(whole == 1);
    }
    const auto before = targets[0]->data();
    geom::Matrix m(row.scale, 0, 0, row.scale, row.x, row.y);
    for (auto& t : targets) t->draw(row.picture, &m, nullptr, BlendMode::NORMAL, row.clip ? &*row.clip : nullptr);
    geom::Rectangle covered = m.transformRect(row.picture.rect());
    if (row.clip) covered = covered.intersection(*row.clip);
    const auto area = bitmap::clipRect(covered, 40, 40);
    int inside = 0, outside = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        const bool in = x >= area.x0 && x < area.x1 && y >= area.y0 && y < area.y1;
        const uint32_t got = targets[0]->getPixel32(x, y);
        const uint32_t want = in ? targets[1]->getPixel32(x, y) : before[size_t(y) * 40 + size_t(x)];
        if (got != want) ++(in ? inside : outside);
      }
    EXPECT_EQ(inside, 0) << row.name;
    EXPECT_EQ(outside, 0) << row.name;
  }
}

// A texel read back is made straight as the CPU's unpremultiply makes it, at every
// alpha and channel, rows turned upright when stored from the bottom.
TEST(GLTexels, ReadBackTexelsComeStraightAsTheCpuMakesThem) {
  std::vector<uint32_t> texels;
  for (uint32_t a = 0; a < 256; ++a)
    for (uint32_t p = 0; p <= a; ++p) texels.push_back(a << 24 | p << 16 | (a - p) << 8 | p / 2);
  const int width = 256, height = int(texels.size() / 256);
  texels.resize(size_t(width) * size_t(height));
  auto turned = texels;
  gl::straightenTexels(turned.data(), width, height, true, true);
  int wrong = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint32_t v = texels[size_t(height - 1 - y) * width + size_t(x)];
      const bitmap::pixel::RGBA c{bitmap::pixel::r(v) / 255.0, bitmap::pixel::g(v) / 255.0, bitmap::pixel::b(v) / 255.0,
                                  bitmap::pixel::a(v) / 255.0};
      if (turned[size_t(y) * width + size_t(x)] != bitmap::pixel::unpremultiply(c)) ++wrong;
    }
  EXPECT_EQ(wrong, 0);
}
