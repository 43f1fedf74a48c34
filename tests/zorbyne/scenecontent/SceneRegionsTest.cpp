// Regions, terrain regions, group lookup and tile collision on content: region
// shapes in both modes, ids, the in-region test, actors resting on terrain regions
// and on the scene's floor in both physics modes.
#include "SceneFixture.h"
#include "box2D/collision/shapes/B2PolygonShape.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2Fixture.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/Region.h"
#include "zorbyne/models/Terrain.h"
#include "zorbyne/models/actor/ActorType.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/models/scene/Placements.h"

using namespace scenetest;
using box2D::collision::shapes::B2PolygonShape;
using zorbyne::SceneContent;
using zorbyne::models::Actor;
using zorbyne::models::Region;
using zorbyne::models::Terrain;

namespace {
// Runs scenes with and without physics. NO_PHYSICS is static and outlives a test, so it is set
// before each load, for the scene to be built in that mode, and cleared on teardown.
class SceneModes : public SceneFixture {
 protected:
  void TearDown() override {
    zorbyne::EngineStatics::NO_PHYSICS = false;
    SceneFixture::TearDown();
  }
  SceneContent& load(bool physics) {
    zorbyne::EngineStatics::NO_PHYSICS = !physics;
    return loadScene(14, physics);
  }
  std::shared_ptr<zorbyne::models::actor::ActorType> hero() {
    for (auto& t : zorbyne::Data::get()->getAllActorTypes())
      if (t->name == "Hero") return t;
    return nullptr;
  }
  // Steps until the actor's y stays put for 50 steps; the resting y, or NaN.
  double restingY(SceneContent& c, Actor* a) {
    double last = a->getY(false);
    int still = 0;
    for (int i = 0; i < 1000; ++i) {
      c.step(10);
      const double y = a->getY(false);
      // One larger move sets the counter back to zero, so a brief slow moment in a fall does not
      // pass for rest.
      still = std::abs(y - last) < 0.01 ? still + 1 : 0;
      last = y;
      if (still >= 50) return y;
    }
    // NaN fails every EXPECT_NEAR, so an actor that never settles fails the test without a check
    // of its own.
    return std::nan("");
  }
  // A box shape is centred on its body, so its largest vertex x is half its width, in physics
  // units. Needs a region with a body, hence physics mode.
  double halfExtentX(Region* r) {
    double m = 0;
    auto* poly = dynamic_cast<B2PolygonShape*>(r->body->getFixtureList()->getShape());
    for (int i = 0; i < poly->getVertexCount(); ++i) m = std::max(m, poly->getVertices()[i].x);
    return m;
  }
};
}  // namespace

// The same region is built in both modes: with physics it is a body with a shape, without physics
// it has no body and only simpleBounds in pixels.
TEST_F(SceneModes, BoxRegionsTakeHalfSizesInPhysicsAndBoundsWithout) {
  {
    SceneContent& c = load(true);
    Region* r = c.createBoxRegion(100, 50, 40, 20);
    EXPECT_EQ(r->regionWidth, 40);
    EXPECT_EQ(r->regionHeight, 20);
    EXPECT_DOUBLE_EQ(halfExtentX(r), 2.0);  // (40 / 10) × 0.5
    // Moved to (100 + 20, 50 + 10): the body sits at the middle of the box.
    EXPECT_DOUBLE_EQ(r->body->getPosition().x, 12);
    EXPECT_DOUBLE_EQ(r->body->getPosition().y, 6);
    // With physics the region stays out of the list of group -2; without physics, further down,
    // the list must contain it.
    auto* g = c.getGroup(-2);
    EXPECT_EQ(std::find(g->list.begin(), g->list.end(), r), g->list.end());
    // Drops the first scene before the other mode is loaded.
    content.reset();
  }
  SceneContent& c = load(false);
  Region* box = c.createBoxRegion(100, 50, 40, 20);
  ASSERT_TRUE(box->simpleBounds);
  EXPECT_EQ(box->simpleBounds->width, 40);
  EXPECT_EQ(box->simpleBounds->height, 20);
  EXPECT_EQ(box->body, nullptr);
  Region* circle = c.createCircularRegion(0, 0, 16);
  ASSERT_TRUE(circle->simpleBounds);
  // The radius 16 becomes a square of 2 × 16 = 32 on each side.
  EXPECT_EQ(circle->simpleBounds->width, 32);
  EXPECT_EQ(circle->simpleBounds->height, 32);
  auto* g = c.getGroup(-2);
  EXPECT_NE(std::find(g->list.begin(), g->list.end(), box), g->list.end());
  c.removeRegion(box->ID);
  EXPECT_EQ(std::find(g->list.begin(), g->list.end(), box), g->list.end());
}

// A new ID is the highest one in use plus 1, or 0 when there are no regions.
TEST_F(SceneModes, RegionIdsFollowTheHighestAndRemovedRegionsDoNotExist) {
  SceneContent& c = load(true);
  EXPECT_EQ(c.nextRegionID(), 0);
  Region* r0 = c.createBoxRegion(0, 0, 10, 10);
  Region* r1 = c.createBoxRegion(0, 0, 10, 10);
  EXPECT_EQ(r0->ID, 0);
  EXPECT_EQ(r1->ID, 1);
  auto shape = std::make_shared<B2PolygonShape>();
  shape->setAsBox(1, 1);
  auto* r5 = c.make<Region>(&c, 0.0, 0.0, std::vector<zorbyne::models::scene::ShapeRef>{shape}, std::nullopt);
  // Set by hand before adding, to leave a gap: with 0, 1 and 5 in use the next ID is 6, and 2 to 4
  // are not filled.
  r5->ID = 5;
  c.addRegion(r5);
  EXPECT_EQ(c.nextRegionID(), 6);
  EXPECT_EQ(c.getRegion(5), r5);
  c.removeRegion(5);
  // With 5 gone the highest is 1, so the next is 2; IDs of removed regions can therefore be given
  // out again.
  EXPECT_EQ(c.nextRegionID(), 2);
  EXPECT_EQ(c.getRegion(5), nullptr);
  c.removeRegion(77);  // nothing there: nothing happens

  logs.clear();
  // The pointer still works, but the region is no longer registered. The answer is false with a
  // log line, the same as for a null region.
  EXPECT_FALSE(c.isInRegion(c.getActor(1), r5));
  EXPECT_EQ(countLogged("Region does not exist."), 1u);
  EXPECT_FALSE(c.isInRegion(c.getActor(1), nullptr));
  EXPECT_EQ(countLogged("Region does not exist."), 2u);
}

TEST_F(SceneModes, RegionsFindTheActorsInsideThem) {
  SceneContent& c = load(true);
  Actor* heroActor = c.getActor(1);  // placed at (16, 112), 16 × 16, resting on the floor
  ASSERT_NE(heroActor, nullptr);
  // Covers x 0 to 64 and y 92 to 152, which holds the hero's whole box of 16 to 32 by 112 to 128.
  Region* around = c.createBoxRegion(0, 92, 64, 60);
  Region* away = c.createBoxRegion(300, 20, 40, 40);
  // Box2D finds the overlaps of new bodies while stepping, so a region needs some steps before it
  // can be asked.
  for (int i = 0; i < 5; ++i) c.step(10);
  EXPECT_TRUE(c.isInRegion(heroActor, around));
  EXPECT_FALSE(c.isInRegion(heroActor, away));
}

TEST_F(SceneModes, TerrainRegionsAreNumberedAndCarryActors) {
  SceneContent& c = load(true);
  EXPECT_EQ(c.nextTerrainRegionID(), 0);
  Terrain* ledge = c.createBoxTerrainRegion(80, 100, 64, 16);
  EXPECT_EQ(ledge->ID, 0);
  // Group 1 is what a terrain region gets when no group is passed; the circle below asks for 4.
  EXPECT_EQ(ledge->groupID, 1);
  EXPECT_EQ(c.getTerrainRegion(0), ledge);
  Terrain* other = c.createCircularTerrainRegion(300, 40, 8, 4);
  EXPECT_EQ(other->ID, 1);
  EXPECT_EQ(other->groupID, 4);

  // A hero dropped above the ledge rests on its top edge (y 100).
  Actor* a = c.createActorOfType(hero(), 104, 40, c.bottomLayer->ID);
  const double y = restingY(c, a);
  // y is the top of the actor, so its bottom edge is y plus its height. The ledge spans x 80 to
  // 144, and the hero falls at x 104.
  EXPECT_NEAR(y + a->getHeight(), 100, 0.5);

  c.removeTerrainRegion(1);
  EXPECT_EQ(c.getTerrainRegion(1), nullptr);
  EXPECT_TRUE(other->destroyed);
  EXPECT_EQ(c.nextTerrainRegionID(), 1);
  // An unknown ID is ignored.
  c.removeTerrainRegion(42);
}

TEST_F(SceneModes, StoredTerrainRegionsWithoutIdGetTheNextOne) {
  SceneContent& c = load(true);
  auto shape = std::make_shared<B2PolygonShape>();
  // Half sizes in physics units: 2 by 1 makes a box of 40 × 20 px.
  shape->setAsBox(2, 1);
  (*(c.scene->terrainRegions =
         std::make_shared<std::map<std::int32_t, std::shared_ptr<zorbyne::models::scene::TerrainDef>>>()))[0] =
      std::make_shared<zorbyne::models::scene::TerrainDef>(std::vector<zorbyne::models::scene::ShapeRef>{shape}, 3,
                                                           "kept", 1.0, 2.0, 1);
  (*c.scene->terrainRegions)[1] = std::make_shared<zorbyne::models::scene::TerrainDef>(
      std::vector<zorbyne::models::scene::ShapeRef>{shape}, -1, "fresh", 5.0, 2.0, 1);
  // The map is walked by ascending key, so the definition with ID 3 is loaded first and the one
  // with -1 then gets 3 + 1 = 4.
  c.loadTerrainRegions();
  ASSERT_EQ(c.terrainRegions.size(), 2u);
  EXPECT_EQ(c.getTerrainRegion(3)->name, "kept");
  EXPECT_EQ(c.getTerrainRegion(4)->name, "fresh");
  // Stored in physics units: x 1.0 is 10 px, plus half the 40 px width.
  EXPECT_DOUBLE_EQ(c.getTerrainRegion(3)->body->getPosition().x, 3.0);
  // The definitions were put on the scene object, not on the content, so they are taken off again
  // here.
  c.scene->terrainRegions.reset();
}

TEST_F(SceneModes, GroupsByIdOwnerAndName) {
  SceneContent& c = load(true);
  Actor* a = c.getActor(1);
  // -1000 means the group of the actor passed along; without an actor there is nothing to resolve
  // and the result is null.
  EXPECT_EQ(c.getGroup(-1000, a), c.getGroup(a->groupID));
  EXPECT_EQ(c.getGroup(-1000), nullptr);
  EXPECT_EQ(c.getGroup(4242), nullptr);
  auto* named = c.getGroup(4);
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(c.getGroupByName(named->name), named);
  // An unknown name falls back to group 3, whereas an unknown ID gives null.
  EXPECT_EQ(c.getGroupByName("no group has this name"), c.getGroup(3));
}

TEST_F(SceneModes, AnActorLandsOnTheFloorAndRestsInBothModes) {
  // The floor of the first pit scene is its tile row 9 (y 144), as outlines
  // with physics and as the tile grid without.
  for (bool physics : {true, false}) {
    SceneContent& c = load(physics);
    Actor* grid = nullptr;
    // In both modes the terrain is an actor of group 1 with a shape, though the shape is built
    // differently.
    for (Actor* t : c.getGroup(1)->list)
      if (t->isTerrain && t->get_shape()) grid = t;
    ASSERT_NE(grid, nullptr) << physics;
    EXPECT_EQ(grid->name, "Terrain");
    EXPECT_EQ(grid->typeID, -1);
    EXPECT_TRUE(grid->ignoreGravity);
    EXPECT_FALSE(grid->visible);
    Actor* a = c.createActorOfType(hero(), 100, 40, c.bottomLayer->ID);
    const double y = restingY(c, a);
    // The hero's bottom edge must meet y 144 in either mode; the streamed flag tells which one
    // failed.
    EXPECT_NEAR(y + a->getHeight(), 144, 0.5) << physics;
    content.reset();
  }
}

TEST_F(SceneModes, PlacedActorsTakeTheirTypesGroup) {
  SceneContent& c = load(true);
  std::size_t typed = 0;
  for (auto& [id, a] : c.allActors) {
    // Actors without a type, such as the terrain, have no type group to compare with.
    if (!a->type) continue;
    ++typed;
    EXPECT_EQ(a->groupID, a->type->groupID) << a->name;
    auto* g = c.getGroup(a->type->groupID);
    ASSERT_NE(g, nullptr);
    EXPECT_NE(std::find(g->list.begin(), g->list.end(), a), g->list.end()) << a->name;
  }
  // Guards against a pass in which the loop compared nothing.
  EXPECT_GT(typed, 0u);
}
