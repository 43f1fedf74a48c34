// A content scene loaded into live objects: layers, terrain, regions, actors and the
// camera; actor ids, pools and revival; type- and group-pair collision listeners;
// the stacking walk over bad orders; and repeated clean-up.
#include <set>

#include "SceneFixture.h"
#include "box2D/dynamics/B2World.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/Region.h"
#include "zorbyne/models/actor/ActorType.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/models/scene/Placements.h"

using namespace scenetest;
using runtime::Dynamic;
using zorbyne::SceneContent;
using zorbyne::models::Actor;
using zorbyne::models::actor::Collision;

TEST_F(SceneFixture, SceneLoadsWithAllItsContentKinds) {
  SceneContent& c = loadScene(14);
  auto& scene = *c.scene;
  ASSERT_FALSE(c.interactiveLayers.empty());
  ASSERT_NE(c.bottomLayer, nullptr);
  ASSERT_NE(c.topLayer, nullptr);
  // Data order 0 is drawn last.
  std::int32_t highest = -1;
  for (auto& [o, l] : c.layersToDraw) highest = std::max(highest, o);
  EXPECT_EQ(static_cast<std::size_t>(highest + 1), c.layersToDraw.size());
  // One actor per placement, live under its id.
  ASSERT_TRUE(scene.actors);
  std::size_t placed = 0;
  for (auto& [id, ai] : *scene.actors) {
    if (ai->elementID != SceneContent::NEW_ID) {
      EXPECT_NE(c.getActor(ai->elementID), nullptr) << ai->elementID;
    }
    ++placed;
  }
  EXPECT_EQ(c.actorsToCreate.size(), placed);
  // Terrain outlines join group 1 as invisible actors named "Terrain".
  std::size_t outlines = scene.wireframes ? scene.wireframes->size() : 0;
  auto* terrain = c.getGroup(1);
  ASSERT_NE(terrain, nullptr);
  std::size_t named = 0;
  for (Actor* a : terrain->list)
    if (a->name == "Terrain" && a->typeID == -1 && !a->visible) ++named;
  EXPECT_GE(named, outlines);
  // Regions are filed under their ids.
  EXPECT_EQ(c.regions.size(), scene.regions ? scene.regions->size() : 0u);
  ASSERT_NE(c.camera, nullptr);
  EXPECT_EQ(c.camera->name, "Camera");
  EXPECT_TRUE(c.camera->isCamera);
  EXPECT_NE(c.world, nullptr);
}

TEST_F(SceneFixture, WithoutPhysicsNoWorldAndNoTerrainOutlines) {
  SceneContent& c = loadScene(14, false);
  EXPECT_EQ(c.world, nullptr);
  // Only the tile layers' grid actors remain: they carry a mask, not outlines.
  for (Actor* a : c.getGroup(1)->list)
    if (a->name == "Terrain") {
      EXPECT_TRUE(a->isTerrain && a->get_shape() && !a->body);
    }
}

TEST_F(SceneFixture, NewIdsFollowTheHighestAndPoolsReviveTheOldestFirst) {
  SceneContent& c = loadScene(14);
  auto type = anyActorType();
  ASSERT_NE(type, nullptr);
  c.nextID = 50;
  Actor* a = c.createActorOfType(type, 10, 20, c.bottomLayer ? c.bottomLayer->ID : 0);
  Actor* b = c.createActorOfType(type, 30, 40, c.bottomLayer ? c.bottomLayer->ID : 0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->ID, 51);
  EXPECT_EQ(b->ID, 52);
  EXPECT_EQ(c.nextID, 52);
  EXPECT_EQ(c.getActor(51), a);

  // A placement with a lower id keeps nextID and is still filed under its id.
  zorbyne::models::scene::ActorInstance ai(40, 0, 0, 1.0, 1.0, 0, -1, 0, type->groupID, type->ID, nullptr, false);
  ai.actorType = type;
  Actor* low = c.createActor(ai);
  EXPECT_EQ(low->ID, 40);
  EXPECT_EQ(c.nextID, 52);

  c.recycleActor(b);
  c.recycleActor(a);
  c.recycleActor(a);  // twice: no effect
  EXPECT_EQ(c.getActor(51), nullptr);
  EXPECT_EQ(c.getActor(52), nullptr);
  auto* listed = c.getActorsOfType(type.get());
  ASSERT_NE(listed, nullptr);
  EXPECT_NE(std::find(listed->begin(), listed->end(), a), listed->end());
  // The one made earlier comes back first, under its old id.
  Actor* revived = c.getRecycledActorOfTypeOnLayer(type, 5, 6, 0);
  EXPECT_EQ(revived, a);
  EXPECT_EQ(c.getActor(51), a);
  EXPECT_FALSE(a->recycled);
  // Removed for good: skipped by reuse, out of the type list.
  c.removeActorForGood(low);
  EXPECT_TRUE(low->destroyed);
  EXPECT_EQ(std::find(listed->begin(), listed->end(), low), listed->end());
  Actor* next = c.getRecycledActorOfTypeOnLayer(type, 5, 6, 0);
  EXPECT_EQ(next, b);
  Actor* fresh = c.getRecycledActorOfTypeOnLayer(type, 5, 6, 0);
  EXPECT_EQ(fresh->ID, 53);
}

TEST_F(SceneFixture, OptimizePoolRemovesParkedActorsOnly) {
  SceneContent& c = loadScene(14);
  auto type = anyActorType();
  Actor* a = c.createActorOfType(type, 0, 0, 0);
  Actor* b = c.createActorOfType(type, 0, 0, 0);
  c.recycleActor(a);
  c.optimizePool();
  auto& pool = c.recycledActorsOfType[type->ID];
  EXPECT_EQ(std::find(pool.begin(), pool.end(), a), pool.end());
  EXPECT_NE(std::find(pool.begin(), pool.end(), b), pool.end());
  EXPECT_TRUE(a->destroyed);
  EXPECT_FALSE(b->destroyed);
}

TEST_F(SceneFixture, CollisionReachesTypeAndGroupPairsOncePerStep) {
  SceneContent& c = loadScene(14);
  auto types = zorbyne::Data::get()->getAllActorTypes();
  ASSERT_GE(types.size(), 2u);
  Actor* a = c.createActorOfType(types[0], 0, 0, 0);
  Actor* b = c.createActorOfType(types[1], 100, 0, 0);
  a->groupID = 5;
  b->groupID = 6;
  const std::int32_t tA = a->typeID, tB = b->typeID;
  ASSERT_NE(tA, tB);
  int fwd = 0, back = 0, gfwd = 0, gback = 0;
  std::vector<Actor*> backOthers;
  c.whenCollidedEvents->getOrCreate(tA, tB)->add(counter(fwd));
  c.whenCollidedEvents->getOrCreate(tB, tA)->add(counter(back, &backOthers));
  c.whenCollidedEvents->getOrCreate(5 + 1000000, 6 + 1000000)->add(counter(gfwd));
  c.whenCollidedEvents->getOrCreate(6 + 1000000, 5 + 1000000)->add(counter(gback));

  auto rec = std::make_shared<Collision>();
  rec->thisActor = a;
  rec->otherActor = b;
  c.handleCollision(*a, rec);
  auto twin = std::make_shared<Collision>();
  twin->thisActor = b;
  twin->otherActor = a;
  c.handleCollision(*b, twin);  // the same pair, the same step
  EXPECT_EQ(fwd, 1);
  EXPECT_EQ(back, 1);
  EXPECT_EQ(gfwd, 1);
  EXPECT_EQ(gback, 1);
  ASSERT_EQ(backOthers.size(), 1u);
  EXPECT_EQ(backOthers[0], a);  // seen from b's side

  // Next step: the pair runs again; terrain on the other side skips the forward type list.
  c.clearCollisionPairs();
  rec->otherCollidedWithTerrain = true;
  c.handleCollision(*a, rec);
  EXPECT_EQ(fwd, 1);
  EXPECT_EQ(back, 2);
  EXPECT_EQ(gfwd, 2);

  // Without the pair table every call dispatches.
  rec->otherCollidedWithTerrain = false;
  c.collisionPairs.reset();
  c.handleCollision(*a, rec);
  c.handleCollision(*a, rec);
  EXPECT_EQ(fwd, 3);
}

// The pair table is emptied each step and refilled from kept nodes: a later step shows
// only its own pairs, and a pair of an earlier step runs its listeners again.
TEST_F(SceneFixture, CollisionPairsShowOnlyThisStepsPairs) {
  SceneContent& c = loadScene(14);
  auto type = anyActorType();
  Actor* a = c.createActorOfType(type, 0, 0, 0);
  Actor* b = c.createActorOfType(type, 50, 0, 0);
  Actor* d = c.createActorOfType(type, 100, 0, 0);
  int runs = 0;
  c.whenCollidedEvents->getOrCreate(type->ID, type->ID)->add(counter(runs));
  auto hit = [&](Actor* self, Actor* other) {
    auto rec = std::make_shared<Collision>();
    rec->thisActor = self;
    rec->otherActor = other;
    c.handleCollision(*self, rec);
  };
  using Rows = SceneContent::PairRows;
  hit(a, b);
  hit(a, d);
  hit(b, a);  // the same pair, the same step
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(*c.collisionPairs,
            (Rows{{a->ID, {{b->ID, false}, {d->ID, false}}}, {b->ID, {{a->ID, false}}}, {d->ID, {{a->ID, false}}}}));

  c.clearCollisionPairs();
  EXPECT_TRUE(c.collisionPairs->empty());
  hit(d, b);
  hit(b, a);
  hit(b, d);
  EXPECT_EQ(runs, 4);
  EXPECT_EQ(*c.collisionPairs,
            (Rows{{a->ID, {{b->ID, false}}}, {b->ID, {{a->ID, false}, {d->ID, false}}}, {d->ID, {{b->ID, false}}}}));
}

TEST_F(SceneFixture, SameTypeAndSameGroupRunTheForwardListOnce) {
  SceneContent& c = loadScene(14);
  auto type = anyActorType();
  Actor* a = c.createActorOfType(type, 0, 0, 0);
  Actor* b = c.createActorOfType(type, 50, 0, 0);
  a->groupID = b->groupID = 5;
  int t = 0, g = 0;
  c.whenCollidedEvents->getOrCreate(type->ID, type->ID)->add(counter(t));
  c.whenCollidedEvents->getOrCreate(1000005, 1000005)->add(counter(g));
  auto rec = std::make_shared<Collision>();
  rec->thisActor = a;
  rec->otherActor = b;
  c.handleCollision(*a, rec);
  EXPECT_EQ(t, 1);
  EXPECT_EQ(g, 1);
}

TEST_F(SceneFixture, StackingWalkStopsOnOrdersThatAreNoPermutation) {
  SceneContent& c = loadScene(14);
  auto* layer = c.bottomLayer;
  ASSERT_NE(layer, nullptr);
  auto type = anyActorType();
  // Three placements on one fresh layer with orders 5, 0, 0: out of range and repeated.
  const std::int32_t orders[] = {5, 0, 0};
  layer->actorContainer->removeChildren();
  for (int i = 0; i < 3; ++i) {
    auto ai = std::make_shared<zorbyne::models::scene::ActorInstance>(700 + i, 0, 0, 1.0, 1.0, layer->ID, orders[i], 0,
                                                                      type->groupID, type->ID, nullptr, false);
    ai->actorType = type;
    (*c.scene->actors)[700 + i] = ai;
    c.createActor(*ai);
  }
  ASSERT_EQ(layer->actorContainer->numChildren(), 3);
  c.restoreStacking(*layer);  // returns instead of looping or swapping out of range
  EXPECT_EQ(layer->actorContainer->numChildren(), 3);

  // A true permutation, created in the opposite order, ends up sorted.
  layer->actorContainer->removeChildren();
  const std::int32_t good[] = {1, 0};
  std::vector<Actor*> made;
  for (int i = 0; i < 2; ++i) {
    auto ai = std::make_shared<zorbyne::models::scene::ActorInstance>(800 + i, 0, 0, 1.0, 1.0, layer->ID, good[i], 0,
                                                                      type->groupID, type->ID, nullptr, false);
    ai->actorType = type;
    (*c.scene->actors)[800 + i] = ai;
    made.push_back(c.createActor(*ai));
  }
  c.restoreStacking(*layer);
  EXPECT_EQ(layer->actorContainer->getChildAt(0).get(), static_cast<platform::display::DisplayObject*>(made[1]));
  EXPECT_EQ(layer->actorContainer->getChildAt(1).get(), static_cast<platform::display::DisplayObject*>(made[0]));
}

TEST_F(SceneFixture, CleanupTwiceIsHarmlessAndEmptiesEverything) {
  SceneContent& c = loadScene(14);
  auto type = anyActorType();
  Actor* a = c.createActorOfType(type, 0, 0, 0);
  c.recycleActor(a);  // parked and live actors both present at clean-up
  c.cleanup();
  EXPECT_TRUE(c.allActors.empty());
  EXPECT_TRUE(c.recycledActorsOfType.empty());
  EXPECT_EQ(c.world, nullptr);
  EXPECT_EQ(c.scene, nullptr);
  c.cleanup();
}

TEST_F(SceneFixture, StepsRunAndSwitchingBackKeepsTheFreshCounts) {
  auto* model = openGame();
  auto count = [&](std::int32_t id) {
    SceneContent& c = loadScene(id);
    for (int i = 0; i < 20; ++i) c.step(10);
    auto n = c.allActors.size();
    auto bodies = c.world ? c.world->getBodyCount() : 0;
    content.reset();
    return std::make_pair(n, bodies);
  };
  std::set<std::int32_t> ids;
  for (auto& [id, s] : model->scenes) ids.insert(id);
  ASSERT_TRUE(ids.count(14));
  auto first = count(14);
  for (std::int32_t id : ids) count(id);
  EXPECT_EQ(count(14), first);
}
