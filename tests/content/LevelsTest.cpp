// The scene files of the shipped content: sizes, layers, tile streams, terrain
// outlines and the actor placements that the level scripts look up.
#include <cmath>
#include <set>
#include <tuple>

#include "ContentFiles.h"

using namespace zorbyne::io::vrk;
using contenttest::RecordFile;
using contenttest::solidCells;
using ::vrk::io::VrkList;

namespace {

using Placement = std::tuple<int, int, int>;  // actor type, x, y

std::multiset<Placement> placements(VrkScene* s) {
  std::multiset<Placement> out;
  auto& list = s->getActorInstances();
  for (int i = 0, n = list.length(); i < n; ++i) {
    auto* a = list.next<VrkActorInstance>();
    out.insert({a->getId(), a->getX(), a->getY()});
  }
  return out;
}

const int kLevels[] = {14, 15, 16, 27, 23};
const int kAllScenes[] = {61, 49, 14, 15, 16, 27, 23};

}  // namespace

TEST(ContentLevels, SizesGravityLayersAndTileStreams) {
  for (int id : kAllScenes) {
    SCOPED_TRACE("scene " + std::to_string(id));
    RecordFile f("assets/data/scene-" + std::to_string(id) + ".vrk");
    auto* s = f.as<VrkScene>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getWidth(), 432);
    EXPECT_EQ(s->getHeight(), 240);
    EXPECT_EQ(s->getTileWidth(), 16);
    EXPECT_EQ(s->getTileHeight(), 16);
    EXPECT_EQ(s->getGravityX(), 0.0);
    EXPECT_EQ(s->getGravityY(), 85.0);
    EXPECT_EQ(s->getDepth(), 1);
    EXPECT_FALSE(s->getRetainAtlases());

    // A colour background, then layers with ids 0 (front) to 2 (back).
    std::map<int, int> interactive;  // id -> order
    int colours = 0;
    auto& layers = s->getLayers();
    for (int i = 0, n = layers.length(); i < n; ++i) {
      auto v = layers.readObject();
      if (v.as<VrkColorBackground>()) ++colours;
      if (auto* l = v.as<VrkInteractiveLayer>()) interactive[l->getId()] = l->getOrder();
      if (auto* b = v.as<VrkImageBackground>()) {
        EXPECT_EQ(b->getResourceID(), 1210);
      }
    }
    EXPECT_EQ(colours, 1);
    EXPECT_EQ(interactive, (std::map<int, int>{{0, 0}, {1, 1}, {2, 2}}));
    auto& inst = s->getActorInstances();
    std::set<int> aids;
    for (int i = 0, n = inst.length(); i < n; ++i) {
      auto* a = inst.next<VrkActorInstance>();
      EXPECT_TRUE(interactive.count(a->getZ()));
      EXPECT_TRUE(aids.insert(a->getAid()).second) << "placement ids are unique";
      EXPECT_EQ(a->getScaleX(), 1.0);
      EXPECT_EQ(a->getScaleY(), 1.0);
    }
    solidCells(id, 27, 15);
  }
}

TEST(ContentLevels, PlacementsTheLevelScriptsLookUp) {
  // Each level: the hero, its exit door, the trap pieces its script moves and
  // the triggers that fire them.
  const std::map<int, std::multiset<Placement>> want = {
      {14, {{590, 16, 112}, {600, 208, 192}, {602, 208, 128}, {598, 400, 120}}},
      {15, {{590, 16, 112}, {600, 144, 192}, {602, 144, 128}, {645, 288, 192}, {604, 288, 128}, {598, 400, 120}}},
      {16, {{590, 16, 112}, {600, 208, 192}, {645, 304, -40}, {602, 240, 128}, {598, 400, 120}}},
      {27,
       {{590, 16, 112},
        {600, 160, 192},
        {602, 88, 128},
        {604, 200, 128},
        {877, 384, 8},
        {881, 32, 128},
        {875, 408, 32},
        {598, 400, 120}}},
      {23,
       {{590, 16, 112},
        {600, 160, 192},
        {645, 352, 192},
        {602, 64, 128},
        {604, 304, 128},
        {684, 200, 208},
        {598, 408, 120}}},
      {61, {}},
  };
  for (const auto& [id, places] : want) {
    RecordFile f("assets/data/scene-" + std::to_string(id) + ".vrk");
    EXPECT_EQ(placements(f.as<VrkScene>()), places) << "scene " << id;
  }
}

TEST(ContentLevels, FakeFloorsFillTheirPitsOnceStretched) {
  // The scripts stretch the fake floors about their centres in init. Stretched,
  // each piece must close its pit wall to wall with its top at the floor (y 144,
  // tile row 9), its own box inside the screen.
  struct Stretch {
    int scene, type;
    double sx, sy;
  };
  const Stretch stretches[] = {{14, 600, 1, 7},  {15, 600, 1, 7},  {15, 645, 1, 7},   {16, 600, 7, 7},
                               {27, 600, 13, 7}, {23, 600, 15, 7}, {23, 645, 5, 6.99}};
  for (const Stretch& st : stretches) {
    SCOPED_TRACE("scene " + std::to_string(st.scene) + " type " + std::to_string(st.type));
    RecordFile f("assets/data/scene-" + std::to_string(st.scene) + ".vrk");
    auto solid = solidCells(st.scene, 27, 15);
    int found = 0;
    for (auto [type, x, y] : placements(f.as<VrkScene>())) {
      if (type != st.type) continue;
      ++found;
      double cx = x + 8, cy = y + 8;
      double left = cx - 8 * st.sx, right = cx + 8 * st.sx, top = cy - 8 * st.sy;
      EXPECT_NEAR(top, 144.0, 0.1);
      EXPECT_LE(y + 16, 240);
      EXPECT_EQ(std::fmod(left, 16.0), 0.0);
      EXPECT_EQ(std::fmod(right, 16.0), 0.0);
      int c0 = int(left) / 16, c1 = int(right) / 16 - 1;
      for (int c = c0; c <= c1; ++c) EXPECT_FALSE(solid[size_t(9) * 27 + c]) << "column " << c << " is the pit";
      EXPECT_TRUE(solid[size_t(9) * 27 + c0 - 1]) << "floor left of the pit";
      EXPECT_TRUE(solid[size_t(9) * 27 + c1 + 1]) << "floor right of the pit";
    }
    EXPECT_EQ(found, 1);
  }
}

TEST(ContentLevels, TerrainOutlinesEncloseTheSolidTiles) {
  for (int id : kAllScenes) {
    SCOPED_TRACE("scene " + std::to_string(id));
    RecordFile f("assets/data/scene-" + std::to_string(id) + ".vrk");
    auto* s = f.as<VrkScene>();
    auto solid = solidCells(id, 27, 15);
    int cells = 0;
    for (bool b : solid) cells += b;

    // Signed areas: loops around solid ground run clockwise on screen (positive
    // with y down) and holes the other way, so the sum is the solid area.
    double area = 0;
    auto& loops = s->getTerrain();
    for (int i = 0, n = loops.length(); i < n; ++i) {
      auto* w = loops.next<VrkWireframe>();
      double px = w->getPosition().getX(), py = w->getPosition().getY();
      std::vector<std::pair<double, double>> pts;
      auto& pl = w->getPoints();
      for (int k = 0, m = pl.length(); k < m; ++k) {
        auto* p = pl.next<VrkPoint>();
        EXPECT_GE(p->getX(), 0.0);
        EXPECT_GE(p->getY(), 0.0);
        pts.push_back({px + p->getX(), py + p->getY()});
        EXPECT_EQ(std::fmod(pts.back().first, 16.0), 0.0);
        EXPECT_EQ(std::fmod(pts.back().second, 16.0), 0.0);
      }
      ASSERT_GE(pts.size(), 4u);
      for (size_t k = 0; k < pts.size(); ++k) {
        auto [x0, y0] = pts[k];
        auto [x1, y1] = pts[(k + 1) % pts.size()];
        EXPECT_TRUE(x0 == x1 || y0 == y1) << "sides follow the tile grid";
        area += x0 * y1 - x1 * y0;
      }
    }
    EXPECT_EQ(area / 2, cells * 256.0);
  }
}

TEST(ContentLevels, TheHeroStartsAboveGround) {
  for (int id : {49, 14, 15, 16, 27, 23}) {
    SCOPED_TRACE("scene " + std::to_string(id));
    RecordFile f("assets/data/scene-" + std::to_string(id) + ".vrk");
    auto solid = solidCells(id, 27, 15);
    for (auto [type, x, y] : placements(f.as<VrkScene>())) {
      if (type != 590) continue;
      // The hero is 16 x 16: its cells are free and it lands within a few tiles.
      int col0 = x / 16, col1 = (x + 15) / 16, row = y / 16;
      for (int c = col0; c <= col1; ++c) EXPECT_FALSE(solid[size_t(row) * 27 + c]);
      int ground = row + 1;
      while (ground < 15 && !solid[size_t(ground) * 27 + col0] && !solid[size_t(ground) * 27 + col1]) ++ground;
      EXPECT_LT(ground, 15) << "no ground under the hero";
      EXPECT_LE((ground - row - 1) * 16, 48) << "the hero would fall too far";
    }
  }
}
