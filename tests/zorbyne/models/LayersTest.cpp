// Scene layers following the camera, tile redraw windows, background layers and the
// scrolling bitmap, and the colour backgrounds.
#include "ModelTestSupport.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/display/Graphics.h"
#include "zorbyne/config/Config.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/background/Backgrounds.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/models/scene/Tileset.h"
#include "zorbyne/models/scene/layers/BackgroundLayer.h"

using namespace modeltest;
using namespace zorbyne::models;
using platform::bitmap::BitmapData;
using platform::display::BlendMode;

namespace {

class LayersTest : public ModelTest {
 protected:
  // Uses one scroll factor for both axes. Without tiles the layer holds just its containers, which
  // is enough for the camera tests.
  std::shared_ptr<scene::Layer> layer(double sf = 1.0, std::shared_ptr<scene::TileLayer> tiles = nullptr) {
    return std::make_shared<scene::Layer>(2, "Main", 0, sf, sf, 1.0, BlendMode::NORMAL, tiles);
  }
  // One opaque colour, so a test can tell painted pixels from empty ones.
  static std::shared_ptr<BitmapData> image(int w, int h) {
    return std::make_shared<BitmapData>(w, h, true, 0xFF336699u);
  }
};

// With pixel snapping a layer is marked for redrawing when the camera enters another cell. A cell
// is tile size times scale, 16 x 3 = 48 pixels, so positions 0 to 47 share cell 0 and 48 starts
// cell 1.
TEST_F(LayersTest, CameraCellsDecideTheRedrawWithPixelSnapping) {
  zorbyne::Config::pixelsnap = true;
  zorbyne::EngineStatics::SCALE = 3;
  ActorEngine::tileWidth = ActorEngine::tileHeight = 16;
  auto l = layer();
  EXPECT_TRUE(l->cameraMoved);  // drawn in the first frame whatever the camera does
  l->updatePosition(0, 0, 10);
  // Drawing clears the mark that a new layer starts with; without this call the loop below would
  // find it still set.
  l->drawTiles(0, 0, false);
  EXPECT_FALSE(l->cameraMoved);
  for (int x = 1; x <= 47; ++x) {
    l->updatePosition(x, 0, 10);
    EXPECT_FALSE(l->cameraMoved) << x;
  }
  l->updatePosition(48, 0, 10);
  EXPECT_TRUE(l->cameraMoved);
  EXPECT_DOUBLE_EQ(l->x, -48);
  // Half-way positions round up for the layer but not for the cell.
  l->updatePosition(10.5, 20.4, 10);
  // The layer moves against the camera: 10.5 rounds to 11 and becomes -11, while 20.4 rounds to 20
  // and becomes -20.
  EXPECT_DOUBLE_EQ(l->x, -11);
  EXPECT_DOUBLE_EQ(l->y, -20);
}

// Factor 0 cancels the camera for the layer, 120 x 0 = 0, while its overlay takes the full camera
// position.
TEST_F(LayersTest, ScrollFactorZeroStaysAndTheOverlayFollowsTheCamera) {
  auto l = layer(0.0);
  l->updatePosition(120, 35, 10);
  EXPECT_DOUBLE_EQ(l->x, 0);
  EXPECT_DOUBLE_EQ(l->y, 0);
  EXPECT_DOUBLE_EQ(l->overlay->x, 120);
  EXPECT_DOUBLE_EQ(l->overlay->y, 35);
  // Without pixel snapping any motion marks the layer.
  l->cameraMoved = false;
  auto m = layer(1.0);
  m->updatePosition(0, 0, 10);
  // The mark is cleared by hand because a new layer starts with it set. The next step of a quarter
  // pixel must then set it again.
  m->cameraMoved = false;
  m->updatePosition(0.25, 0, 10);
  EXPECT_TRUE(m->cameraMoved);
  // No tile layer: only the actor container and the overlay.
  EXPECT_EQ(l->numChildren(), 2);
  auto img = std::make_shared<platform::display::Bitmap>(image(2, 2));
  l->addChild(img);
  l->attachedImages.push_back(img);
  l->actorContainer->addChild(std::make_shared<platform::display::Sprite>());
  // Clearing takes attached images off the display list as well as out of attachedImages, and
  // empties the actor container.
  l->clear();
  EXPECT_TRUE(l->attachedImages.empty());
  EXPECT_FALSE(l->contains(img.get()));
  EXPECT_EQ(l->actorContainer->numChildren(), 0);
}

// The view is 427 x 240 and a tile 16 pixels, so 26 whole columns and 15 whole rows fit. The
// window has two more of each, 28 and 17, which covers cells cut off at both edges.
TEST_F(LayersTest, RedrawAddsOnlyTheVisibleWindow) {
  zorbyne::EngineStatics::SCALE = 1;
  zorbyne::EngineStatics::screenWidth = 427;
  zorbyne::EngineStatics::screenHeight = 240;
  zorbyne::EngineStatics::sceneWidth = zorbyne::EngineStatics::sceneHeight = 1600;
  Scene s(1, "s");
  s.tileWidth = s.tileHeight = 16;
  auto ts = std::make_shared<scene::Tileset>(8, -1, "ts", 1, 1, 16, 16, false, nullptr);
  // The tile gets a raw pointer back to its tileset, so ts must outlive its use.
  auto t = std::make_shared<scene::Tile>(0, -1, "", 0, std::vector<int>{0}, nullptr, nullptr, ts.get());
  ts->tiles->push_back(t);
  ts->pixels = image(16, 16);
  ts->setupFLTileset();
  scene::TileLayer tl(1, &s, 100, 100);
  tl.draw(0, 0);
  EXPECT_TRUE(tl.tilemaps.empty());  // nothing placed yet
  for (int r = 0; r < 100; ++r)
    for (int c = 0; c < 100; ++c) tl.setTileAt(r, c, t);
  tl.draw(0, 0);
  // The cells share one tileset, so a single tilemap holds them.
  ASSERT_EQ(tl.tilemaps.size(), 1u);
  // Rows 0..16 and columns 0..27: 17 x 28 tiles.
  EXPECT_EQ(tl.tilemaps[0].second->numTiles(), 17 * 28);
  const auto& last = tl.tilemaps[0].second->tiles().back();
  EXPECT_DOUBLE_EQ(last->x, 27 * 16);
  EXPECT_DOUBLE_EQ(last->y, 16 * 16);
  // Left of the scene: the window starts at column -2, whose cells are skipped, and
  // still ends 28 columns later, at column 25.
  tl.draw(-40, 0);
  // -40 / 16 = -2.5 is cut to -2. Of the 28 columns, -2 and -1 lie outside the scene, which leaves
  // 26.
  EXPECT_EQ(tl.tilemaps[0].second->numTiles(), 17 * 26);
  tl.clear();
  tl.draw(0, 0);
  // The tilemap stays in the list after clearing; it is the redraw that finds no tiles to put in
  // it.
  EXPECT_EQ(tl.tilemaps[0].second->numTiles(), 0);
}

// The expected 0.5 is the image's spare width over the camera's range: (854 - 427) / (1281 - 427)
// = 427 / 854. An image as wide as the view has nothing to spare, and one at least as wide as the
// scene gets factor 0 too.
TEST_F(LayersTest, DerivedParallaxForAPlainImage) {
  zorbyne::EngineStatics::SCALE = 1;
  zorbyne::EngineStatics::screenWidth = 427;
  zorbyne::EngineStatics::screenHeight = 240;
  zorbyne::EngineStatics::sceneWidth = 1281;
  zorbyne::EngineStatics::sceneHeight = 240;
  struct Case {
    int width;
    double fx;
  };
  const Case cases[] = {{854, 0.5}, {427, 0}, {1281, 0}, {2000, 0}};
  for (const auto& c : cases) {
    auto bg = std::make_shared<background::ImageBackground>(22, -1, "b", std::vector<int>{}, 0, 0, false);
    bg->img = image(c.width, 240);
    bg->frames = std::make_shared<std::vector<background::ImageBackground::Bitmap>>(1, bg->img);
    // The layer finds its background by id, so the entry must be in place before it loads. Each
    // case replaces the one before.
    resources[22] = bg;
    scene::layers::BackgroundLayer l(3, "Sky", 0, 1, 1, 1, BlendMode::NORMAL, 22, false);
    l.load();
    EXPECT_DOUBLE_EQ(l.scrollFactorX, c.fx) << c.width;
    EXPECT_EQ(l.bgChild, l.bitmap);
    if (c.width == 854) {
      l.updatePosition(854, 0, 10);
      // 854 is the camera's last position, 1281 - 427. The image then covers -427 to 427, so its
      // right edge meets that of the view.
      EXPECT_DOUBLE_EQ(l.x, -427);
    }
  }
  // No model: a warning and nothing shown.
  scene::layers::BackgroundLayer none(4, "None", 0, 1, 1, 1, BlendMode::NORMAL, 999, false);
  none.load();
  EXPECT_TRUE(logged("Warning: Could not load a background. Ignoring..."));
  EXPECT_EQ(none.bgChild, nullptr);
  // Another kind of resource is a type error: logged, no model.
  resources[30] = std::make_shared<Resource>(30, "x", -1);
  scene::layers::BackgroundLayer wrong(5, "W", 0, 1, 1, 1, BlendMode::NORMAL, 30, false);
  EXPECT_EQ(wrong.model, nullptr);
}

// A speed of 20 moves the picture 2 pixels in a 10 ms update. After 50 updates it stands at 100,
// which is still allowed. The next step would give 102, and passing the width puts it back to 0,
// not to the remainder 2.
TEST_F(LayersTest, ScrollingBitmapStepsAndWraps) {
  zorbyne::EngineStatics::SCALE = 1;
  scene::ScrollingBitmap sb(image(100, 50), 20, 0);
  std::vector<double> xs;
  for (int i = 0; i < 52; ++i) {
    sb.update(0, 0, 10);
    xs.push_back(sb.image1->x);
  }
  EXPECT_DOUBLE_EQ(xs[0], 2);
  EXPECT_DOUBLE_EQ(xs[1], 4);
  EXPECT_DOUBLE_EQ(xs[49], 100);
  EXPECT_DOUBLE_EQ(xs[50], 0);  // 102 wraps to 0
  // The copies keep fixed offsets from image1: image3 is one picture width to the right and image5
  // one height above.
  EXPECT_DOUBLE_EQ(sb.image3->x, xs[51] + 100);
  EXPECT_DOUBLE_EQ(sb.image5->y, -50);
  // Stopped without parallax: the copies stay where they were.
  sb.stop();
  const double before = sb.image1->x;
  sb.update(500, 0, 10);
  EXPECT_DOUBLE_EQ(sb.image1->x, before);

  scene::ScrollingBitmap par(image(100, 50), 0, 0, 0.5, 0);
  // Parallax moves against the camera: 250 x 0.5 gives -125, and the remainder after the width of
  // 100 keeps the sign, so -25.
  par.update(250, 0, 10);
  EXPECT_DOUBLE_EQ(par.xPos, -25);  // -125 wrapped by fmod
  EXPECT_DOUBLE_EQ(par.image1->x, -25);
  // Without repeat only image1 exists.
  scene::ScrollingBitmap one(image(10, 10), 0, 0, 0, 0, 0, false);
  EXPECT_EQ(one.numChildren(), 1);
}

TEST_F(LayersTest, RepeatedImagesCoverTheView) {
  background::ImageBackground bg(1, -1, "b", {}, 0, 0, true);
  bg.img = image(100, 50);
  bg.drawRepeated(nullptr, 427, 240);
  // Whole copies are added until the view is covered: 427 / 100 needs 5 copies, 500 pixels, and
  // 240 / 50 needs 5 rows, 250 pixels.
  EXPECT_EQ(bg.img->width(), 500);
  EXPECT_EQ(bg.img->height(), 250);
  EXPECT_TRUE(bg.repeated);
  // The far corner belongs to the last copy, so its colour shows that the tiling reached the end.
  EXPECT_EQ(bg.img->getPixel32(499, 249), 0xFF336699u);
  background::ImageBackground tall(2, -1, "t", {}, 0, 0, true);
  tall.img = image(100, 300);
  tall.drawRepeated(nullptr, 427, 240);
  EXPECT_EQ(tall.img->width(), 500);
  // A height of 300 already covers 240, so the picture is repeated sideways alone.
  EXPECT_EQ(tall.img->height(), 300);
  background::ImageBackground big(3, -1, "g", {}, 0, 0, true);
  auto orig = image(500, 300);
  big.img = orig;
  big.drawRepeated(nullptr, 427, 240);
  // A picture larger than the view is kept as the same object, yet still marked as repeated.
  EXPECT_EQ(big.img, orig);
  EXPECT_TRUE(big.repeated);
}

TEST_F(LayersTest, ColourBackgrounds) {
  background::ColorBackground white(-1);
  EXPECT_EQ(white.bgColor, 0xFFFFFF);
  EXPECT_EQ(white.sID, "0,Color Background");
  platform::display::Graphics g;
  background::ColorBackground red(0xFF0000);
  red.draw(g, 0, 0, 427, 240);
  const auto bounds = g.getBounds(false);
  EXPECT_DOUBLE_EQ(bounds.width, 427);
  // The version changes when something is drawn, so an equal number afterwards shows that the
  // colour -2 drew nothing.
  const auto version = g.version();
  background::ColorBackground clear(-2);
  clear.draw(g, 0, 0, 427, 240);
  EXPECT_EQ(g.version(), version);  // the earlier drawing stays
  background::GradientBackground grad(0x000000, 0xFFFFFF);
  grad.draw(g, 0, 0, 100, 50);
  // The red fill was 240 high. A height of 50 shows that the gradient replaces the earlier drawing
  // instead of adding to it.
  EXPECT_DOUBLE_EQ(g.getBounds(false).height, 50);
}

TEST_F(LayersTest, AnimatedBackgroundFrames) {
  // Three frames but one duration: frame 0 lasts 30 ms, three updates of 10 ms.
  auto bg = std::make_shared<background::ImageBackground>(22, -1, "b", std::vector<int>{30}, 0, 0, false);
  auto f0 = image(10, 10), f1 = image(10, 10), f2 = image(10, 10);
  bg->img = f0;
  bg->frames = std::make_shared<std::vector<background::ImageBackground::Bitmap>>(
      std::vector<background::ImageBackground::Bitmap>{f0, f1, f2});
  resources[22] = bg;
  scene::layers::BackgroundLayer l(3, "Anim", 0, 1, 1, 1, BlendMode::NORMAL, 22, false);
  l.load();
  EXPECT_TRUE(l.isAnimated);
  l.updatePosition(0, 0, 10);
  l.updatePosition(0, 0, 10);
  EXPECT_EQ(l.currIndex, 0);
  l.updatePosition(0, 0, 10);  // 30 reached
  EXPECT_EQ(l.currIndex, 1);
  EXPECT_EQ(l.bitmap->bitmapData, f1);
  // Frames beyond the duration list last no time at all.
  l.updatePosition(0, 0, 10);
  EXPECT_EQ(l.currIndex, 2);
  l.updatePosition(0, 0, 10);
  // The last frame has no duration either, so one update leads back to the first.
  EXPECT_EQ(l.currIndex, 0);
}

}  // namespace
