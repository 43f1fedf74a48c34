// Tiles, tilesets and autotiles: animation timing, corner sets and their numbering,
// the neighbourhood rule on a tile layer, variant images and the padded sheet.
#include "ModelTestSupport.h"
#include "platform/bitmap/BitmapData.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/models/scene/Autotile.h"
#include "zorbyne/models/scene/TileLayer.h"
#include "zorbyne/models/scene/Tileset.h"

using namespace modeltest;
using namespace zorbyne::models::scene;
using platform::bitmap::BitmapData;

namespace {

class TilesTest : public ModelTest {
 protected:
  std::shared_ptr<Tileset> tileset(int id = 8, int across = 4) {
    return std::make_shared<Tileset>(id, -1, "ts", across, 4, 16, 16, false, nullptr);
  }
  TileRef addTile(Tileset& ts, int id, std::vector<int> durations = {0}, AutotileFormatRef f = nullptr,
                  int collision = -1, int frameIndex = 0) {
    auto t = std::make_shared<Tile>(id, collision, "", frameIndex, std::move(durations), f, nullptr, &ts);
    if (static_cast<std::size_t>(id) >= ts.tiles->size()) ts.tiles->resize(id + 1);
    (*ts.tiles)[id] = t;
    return t;
  }
  // 256 distinct corner sets: the corner-set index equals the neighbourhood value.
  static AutotileFormatRef identityFormat() {
    std::vector<CornersRef> cs;
    for (int i = 0; i < 256; ++i)
      cs.push_back(std::make_shared<Corners>(platform::geom::Point(i, 0), platform::geom::Point(),
                                             platform::geom::Point(), platform::geom::Point()));
    return std::make_shared<AutotileFormat>("id", 1, 3, 2, cs);
  }
};

TEST_F(TilesTest, AnimatedTileAdvancesOnlyWhenItsDurationIsExceeded) {
  auto ts = tileset();
  auto t = addTile(*ts, 0, {100, 200});
  struct Step {
    int steps;
    int frame;
    int time;
  };
  // Cumulative 10 ms steps: 100 alone is not enough; 110 moves on keeping 10.
  const Step table[] = {{10, 0, 100}, {11, 1, 10}, {30, 1, 200}, {31, 0, 10}, {40, 0, 100}, {41, 1, 10}};
  int done = 0;
  for (const auto& s : table) {
    for (; done < s.steps; ++done) t->update(10);
    EXPECT_EQ(t->currFrame, s.frame) << "after " << s.steps << " steps";
    EXPECT_EQ(t->currTime, s.time) << "after " << s.steps << " steps";
  }
  EXPECT_TRUE(t->updateSource);

  // One frame, no frames at all, or the engine paused: nothing moves.
  auto still = addTile(*ts, 1, {100});
  auto none = addTile(*ts, 2, {});
  for (int i = 0; i < 50; ++i) {
    still->update(10);
    none->update(10);
  }
  EXPECT_EQ(still->currFrame, 0);
  EXPECT_EQ(none->currFrame, 0);
  zorbyne::EngineStatics::paused = true;
  auto p = addTile(*ts, 3, {10, 10});
  p->update(500);
  EXPECT_EQ(p->currTime, 0);
}

TEST_F(TilesTest, CornerSetsAreNumberedByFirstOccurrence) {
  auto one = std::make_shared<Corners>(platform::geom::Point(), platform::geom::Point(), platform::geom::Point(),
                                       platform::geom::Point());
  AutotileFormat same("same", 0, 1, 1, std::vector<CornersRef>(256, one));
  EXPECT_EQ(same.autotileArrayLength, 1);
  EXPECT_EQ(same.defaultAnimationIndex, 0);
  for (int v : same.animIndex) EXPECT_EQ(v, 0);

  // Sixteen sets chosen by the four corner bits of the value.
  std::vector<CornersRef> sets, byValue;
  for (int i = 0; i < 16; ++i) sets.push_back(std::make_shared<Corners>(*one));
  for (int v = 0; v < 256; ++v) byValue.push_back(sets[v & 15]);
  AutotileFormat f("corners", 2, 1, 1, byValue);
  EXPECT_EQ(f.autotileArrayLength, 16);
  EXPECT_EQ(f.animIndex[0], 0);
  EXPECT_EQ(f.animIndex[7], 7);
  EXPECT_EQ(f.animIndex[16 + 5], 5);
  EXPECT_EQ(f.defaultAnimationIndex, 15);
  EXPECT_EQ(f.animCorners[5], sets[5]);
}

TEST_F(TilesTest, AShortCornerListIsLoggedAndFilled) {
  auto a = std::make_shared<Corners>(platform::geom::Point(), platform::geom::Point(), platform::geom::Point(),
                                     platform::geom::Point());
  auto b = std::make_shared<Corners>(*a);
  AutotileFormat f("short", 3, 1, 1, {a, b, nullptr, b});
  EXPECT_TRUE(logged("has 4 corner entries instead of 256"));
  // a, b, null; the rest repeat the last given set.
  EXPECT_EQ(f.autotileArrayLength, 3);
  EXPECT_EQ(f.animIndex[255], 1);
  EXPECT_EQ(f.defaultAnimationIndex, 1);
  AutotileFormat empty("none", 4, 1, 1, {});
  EXPECT_EQ(empty.autotileArrayLength, 1);
}

TEST_F(TilesTest, NeighbourhoodValuesOnATileLayer) {
  auto ts = tileset();
  auto fmt = identityFormat();
  auto at = addTile(*ts, 0, {0}, fmt);
  auto plain = addTile(*ts, 1);
  ASSERT_EQ(at->autotiles.size(), 256u);
  TileLayer layer(1, nullptr, 5, 5);

  // Alone in the middle: every neighbour differs.
  layer.setTileAt(2, 2, at);
  EXPECT_EQ(layer.autotileData[2][2], 255);
  // An ordinary tile next to it recomputes nothing.
  layer.setTileAt(2, 3, plain);
  EXPECT_EQ(layer.autotileData[2][2], 255);
  // Left and top the same tile: 1 + 2 + 4 + 8 + 64 + 128 = 207 for the centre.
  layer.setTileAt(2, 3, nullptr);
  layer.setTileAt(2, 1, at);
  layer.setTileAt(1, 2, at);
  EXPECT_EQ(layer.autotileData[2][2], 207);
  // Surrounded on all eight sides: 0.
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c) layer.setTileAt(r, c, at);
  EXPECT_EQ(layer.autotileData[2][2], 0);
  // A corner cell of the layer: cells outside count as the same tile.
  layer.setTileAt(0, 0, at);
  // Right and bottom are empty (64 + 128); bottom-right is the same tile.
  EXPECT_EQ(layer.autotileData[0][0], 192);

  TileLayer single(2, nullptr, 1, 1);
  single.setTileAt(0, 0, at);
  EXPECT_EQ(single.autotileData[0][0], 0);
  // With the refresh off the data stays 0 until something writes it.
  TileLayer quiet(3, nullptr, 3, 3);
  quiet.setTileAt(1, 1, at, false);
  EXPECT_EQ(quiet.autotileData[1][1], 0);
}

TEST_F(TilesTest, PositionsOutsideTheGridAreIgnored) {
  auto ts = tileset();
  auto t = addTile(*ts, 0);
  TileLayer layer(1, nullptr, 4, 3);
  for (auto [r, c] : std::vector<std::pair<int, int>>{{-1, 0}, {0, 4}, {3, 0}, {0, -1}}) {
    layer.setTileAt(r, c, t);
    EXPECT_EQ(layer.getTileAt(r, c), nullptr);
  }
  EXPECT_TRUE(layer.noTiles);
  layer.setTileAt(2, 3, t);
  EXPECT_FALSE(layer.noTiles);
  layer.clear();
  EXPECT_TRUE(layer.noTiles);
  EXPECT_EQ(layer.getTileAt(2, 3), nullptr);
  TileLayer bad(4, nullptr, -5, -5);
  EXPECT_EQ(bad.numCols, 0);
  EXPECT_EQ(bad.getTileAt(0, 0), nullptr);
}

TEST_F(TilesTest, VariantImagesTakeTheirQuarterPiecesFromTheTemplate) {
  auto ts = tileset();
  // A 144 x 96 template whose pixel (x, y) is 0xFF000000 | x << 8 | y.
  BitmapData tpl(144, 96, true, 0);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 144; ++x) tpl.setPixel32(x, y, 0xFF000000u | (x << 8) | y);
  auto c = std::make_shared<Corners>(platform::geom::Point(2, 1), platform::geom::Point(0, 0),
                                     platform::geom::Point(1, 3), platform::geom::Point(5, 3));
  AutotileFormat f("one", 5, 3, 2, std::vector<CornersRef>(256, c));
  auto t = addTile(*ts, 0, {0}, std::make_shared<AutotileFormat>(f));
  auto images = t->createAutotileAnimations(tpl, f);
  ASSERT_EQ(images.size(), 1u);
  const auto& img = *images[0];
  EXPECT_EQ(img.width(), 48);
  EXPECT_EQ(img.height(), 48);
  // tl = (2, 1): source (48, 24, 24, 24) to (0, 0).
  EXPECT_EQ(img.getPixel32(0, 0), 0xFF000000u | (48 << 8) | 24);
  EXPECT_EQ(img.getPixel32(23, 23), 0xFF000000u | (71 << 8) | 47);
  // tr = (0, 0) to (24, 0); br = (5, 3) from (120, 72) to (24, 24); bl = (1, 3) from (24, 72) to (0, 24).
  EXPECT_EQ(img.getPixel32(24, 0), 0xFF000000u);
  EXPECT_EQ(img.getPixel32(24, 24), 0xFF000000u | (120 << 8) | 72);
  EXPECT_EQ(img.getPixel32(0, 24), 0xFF000000u | (24 << 8) | 72);
}

TEST_F(TilesTest, PaddedSheetAndSourceRectangles) {
  auto ts = std::make_shared<Tileset>(8, -1, "ts", 2, 1, 48, 48, false, nullptr);
  BitmapData sheet(96, 48, true, 0);
  sheet.fillRect(platform::geom::Rectangle(0, 0, 48, 48), 0xFFFF0000u);
  sheet.fillRect(platform::geom::Rectangle(48, 0, 48, 48), 0xFF00FF00u);
  auto padded = ts->convertPixels(sheet);
  EXPECT_EQ(padded->width(), 100);
  EXPECT_EQ(padded->height(), 50);
  EXPECT_EQ(padded->getPixel32(1, 1), 0xFFFF0000u);
  EXPECT_EQ(padded->getPixel32(51, 1), 0xFF00FF00u);
  // Borders repeat the edge; the corners stay transparent.
  EXPECT_EQ(padded->getPixel32(0, 10), 0xFFFF0000u);
  EXPECT_EQ(padded->getPixel32(49, 10), 0xFFFF0000u);
  EXPECT_EQ(padded->getPixel32(50, 10), 0xFF00FF00u);
  EXPECT_EQ(padded->getPixel32(10, 49), 0xFFFF0000u);
  EXPECT_EQ(padded->getPixel32(0, 0), 0u);
  EXPECT_EQ(padded->getPixel32(49, 49), 0u);

  zorbyne::EngineStatics::SCALE = 3;
  auto ts4 = tileset(9, 4);
  addTile(*ts4, 0, {0}, nullptr, -1, 5);
  const auto r = ts4->getImageSourceForTile(0, 16, 16);
  EXPECT_EQ(r, platform::geom::Rectangle(51, 51, 48, 48));
  EXPECT_EQ(ts4->getImageSourceForTile(77, 16, 16), platform::geom::Rectangle(0, 0, 48, 48));
  // A zero across count cannot address the sheet: taken as 1 and logged.
  Tileset zero(10, -1, "z", 0, 0, 16, 16, false, nullptr);
  EXPECT_EQ(zero.framesAcross, 1);
  EXPECT_TRUE(logged("tiles across; taken as 1"));
}

}  // namespace
