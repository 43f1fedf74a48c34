// The raw tile stream: written with the .scn writer, read back into tile layers,
// autotile values and collision grids; bad streams end with an error, bad ids give
// empty cells.
#include <random>

#include "ModelTestSupport.h"
#include "support/files/Damage.h"
#include "zorbyne/io/vrk/ScnWriter.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/scene/TileLayer.h"
#include "zorbyne/models/scene/Tileset.h"

using namespace modeltest;
using namespace zorbyne::models;
using zorbyne::io::vrk::ScnBlock;
using zorbyne::io::vrk::ScnRun;
using zorbyne::io::vrk::ScnWriter;

namespace {

class RawTileStreamTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    ts = std::make_shared<scene::Tileset>(8, -1, "ts", 4, 4, 16, 16, false, nullptr);
    solid = add(0, 0, {0});
    clear = add(1, -1, {0});
    animated = add(2, -1, {100, 100});
    resources[8] = ts;
    resources[9] = std::make_shared<Resource>(9, "not a tileset", -1);
  }
  scene::TileRef add(int id, int collision, std::vector<int> durations) {
    auto t = std::make_shared<scene::Tile>(id, collision, "", id, durations, nullptr, nullptr, ts.get());
    if (static_cast<std::size_t>(id) >= ts->tiles->size()) ts->tiles->resize(id + 1);
    (*ts->tiles)[id] = t;
    return t;
  }
  Scene sized(int w, int h, int tw = 16, int th = 16) {
    Scene s(1, "s");
    s.sceneWidth = w;
    s.sceneHeight = h;
    s.tileWidth = tw;
    s.tileHeight = th;
    s.animatedTiles = std::make_shared<std::vector<scene::TileRef>>();
    return s;
  }
  static Scene::TileLayerMap read(Scene& s, const std::vector<ScnBlock>& blocks, int depth = -1) {
    ByteStream bytes(ScnWriter::write(blocks));
    return s.readRawLayers(&bytes, depth < 0 ? static_cast<int>(blocks.size()) : depth);
  }
  std::shared_ptr<scene::Tileset> ts;
  scene::TileRef solid, clear, animated;
};

TEST_F(RawTileStreamTest, RunsCoverCellsRowByRowAcrossRows) {
  // 100 x 50 with 16-pixel tiles: 6 columns, 3 rows.
  Scene s = sized(100, 50);
  auto layers = read(s, {{4, 0, {{0, 8, 0, 8}, {0, -1, 0, 1}}}, {5, 0, {}}});
  ASSERT_EQ(layers.size(), 2u);
  auto& l = *layers.at(4);
  EXPECT_EQ(l.numCols, 6);
  EXPECT_EQ(l.numRows, 3);
  for (int c = 0; c < 6; ++c) EXPECT_EQ(l.getTileAt(0, c), solid) << c;
  EXPECT_EQ(l.getTileAt(1, 0), solid);
  EXPECT_EQ(l.getTileAt(1, 1), solid);
  EXPECT_EQ(l.getTileAt(1, 2), nullptr);
  EXPECT_TRUE(l.grid->getTile(1, 1));
  EXPECT_FALSE(l.grid->getTile(2, 1));
  // The second block (length 8) has no tiles but still a grid.
  auto& empty = *layers.at(5);
  EXPECT_TRUE(empty.noTiles);
  ASSERT_NE(empty.grid, nullptr);
  EXPECT_EQ(empty.grid->columns, 6);
}

TEST_F(RawTileStreamTest, CellValuesGridMarksAndAnimatedTiles) {
  Scene s = sized(64, 48);  // 4 x 3
  struct Case {
    ScnRun run;
    int row, col;
    scene::Tile* tile;
    int autotile;
    bool solid;
  };
  const std::vector<ScnRun> runs = {
      {-1, 8, 0, 1},     // (0,0) solid, autotile -1 -> 0
      {-256, 8, 1, 1},   // (0,1) clear, -256 -> 255
      {7, 8, 2, 1},      // (0,2) animated, 7
      {3, -1, 0, 5},     // (0,3) .. (1,3) empty: no value, no mark
      {0, 8, 3, 1},      // (2,0) tile id = tile count: empty
      {0, 8, 30000, 1},  // (2,1) far beyond the tileset: empty
      {0, 9, 0, 1},      // (2,2) not a tileset: empty
      {0, 77, 0, 0},     // a zero-length run covers nothing
      {0, 8, 2, 1},      // (2,3) the animated tile again
  };
  auto layers = read(s, {{2, 0, runs}});
  auto& l = *layers.at(2);
  const Case cases[] = {
      {{}, 0, 0, solid.get(), 0, true}, {{}, 0, 1, clear.get(), 255, false}, {{}, 0, 2, animated.get(), 7, false},
      {{}, 0, 3, nullptr, 0, false},    {{}, 1, 3, nullptr, 0, false},       {{}, 2, 0, nullptr, 0, false},
      {{}, 2, 1, nullptr, 0, false},    {{}, 2, 2, nullptr, 0, false},       {{}, 2, 3, animated.get(), 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(l.getTileAt(c.row, c.col).get(), c.tile) << c.row << "," << c.col;
    EXPECT_EQ(l.autotileData[c.row][c.col], c.autotile) << c.row << "," << c.col;
    EXPECT_EQ(l.grid->getTile(c.col, c.row), c.solid) << c.row << "," << c.col;
  }
  ASSERT_EQ(s.animatedTiles->size(), 1u);
  // A tile id never grows the tileset.
  EXPECT_EQ(ts->tiles->size(), 3u);
}

TEST_F(RawTileStreamTest, AnAnimatedTileInManyCellsJoinsOnce) {
  Scene s = sized(16 * 8, 16 * 5);
  read(s, {{1, 0, {{0, 8, 2, 40}}}, {2, 0, {{0, 8, 2, 3}}}});
  EXPECT_EQ(s.animatedTiles->size(), 1u);
}

TEST_F(RawTileStreamTest, RunsPastTheLastCellAreIgnored) {
  Scene s = sized(32, 32);  // 2 x 2
  auto layers = read(s, {{1, 0, {{0, 8, 0, 3}, {5, 8, 1, 1000}}}});
  auto& l = *layers.at(1);
  EXPECT_EQ(l.getTileAt(1, 0), solid);
  EXPECT_EQ(l.getTileAt(1, 1), clear);
  EXPECT_EQ(l.autotileData[1][1], 5);
}

TEST_F(RawTileStreamTest, BadStreamsAndSizes) {
  // Nothing to read.
  Scene s = sized(64, 64);
  EXPECT_TRUE(s.readRawLayers(nullptr, 3).empty());
  ByteStream none({});
  EXPECT_TRUE(s.readRawLayers(&none, 0).empty());
  // A stream cut short ends with the end-of-stream error.
  auto bytes = ScnWriter::write({{1, 0, {{0, 8, 0, 4}, {0, 8, 1, 4}}}});
  bytes.resize(bytes.size() - 3);
  ByteStream cut(bytes);
  EXPECT_THROW(s.readRawLayers(&cut, 1), EndOfStream);
  // A depth the stream cannot hold fails before reserving anything.
  ByteStream small(ScnWriter::write({{1, 0, {}}}));
  EXPECT_THROW(s.readRawLayers(&small, 2000000000), EndOfStream);
  // A zero tile size gives an empty grid and no crash.
  Scene z = sized(64, 64, 0, 0);
  auto layers = read(z, {{1, 0, {{0, 8, 0, 10}}}});
  EXPECT_EQ(layers.at(1)->numCols, 0);
  EXPECT_TRUE(layers.at(1)->noTiles);
  // A scene far too large for a tile grid has its rows cut down.
  Scene huge = sized(1 << 30, 1 << 30, 1, 1);
  EXPECT_LE(static_cast<std::int64_t>(huge.numCols()) * huge.numRows(), Scene::MAX_TILE_CELLS);
  auto big = read(huge, {{1, 0, {{0, 8, 0, 2}}}});
  EXPECT_EQ(big.at(1)->getTileAt(0, 1), solid);
  EXPECT_LE(big.at(1)->grid->cells.size(), static_cast<std::size_t>(Scene::MAX_TILE_CELLS));
  EXPECT_TRUE(logged("too large for a tile grid"));
}

// Damaged streams: every single-byte change or cut of a valid two-block stream
// either reads or ends with an error, and never writes past a layer's cells.
TEST_F(RawTileStreamTest, DamagedStreamsNeverCrash) {
  const auto good =
      ScnWriter::write({{1, 0, {{0, 8, 0, 5}, {3, 8, 2, 4}, {-1, -1, 0, 3}}}, {4, 0, {{255, 8, 1, 100}}}});
  std::mt19937 rng(20261217);
  int read = 0, failed = 0;
  for (int i = 0; i < 2000; ++i) {
    auto bytes = testsupport::damaged(good, rng, i, 4);
    Scene s = sized(64, 48);
    ByteStream stream(bytes);
    try {
      auto layers = s.readRawLayers(&stream, 2);
      for (auto& [id, l] : layers) {
        ASSERT_EQ(l->numCols, 4);
        ASSERT_EQ(l->numRows, 3);
      }
      ++read;
    } catch (const std::exception&) {
      ++failed;
    }
  }
  EXPECT_GT(read, 0);
  EXPECT_GT(failed, 0);
}

}  // namespace
