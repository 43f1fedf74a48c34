// Actors in a physics world: bodies, collision sides and points, contacts turned
// into records, terrain and regions entered through contacts.
#include "ActorTestSupport.h"
#include "box2D/collision/shapes/B2PolygonShape.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2ContactFilter.h"
#include "box2D/dynamics/B2Fixture.h"
#include "box2D/dynamics/B2World.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/models/Region.h"
#include "zorbyne/models/Terrain.h"
#include "zorbyne/models/scene/Layer.h"

namespace actortest {
namespace {

using box2D::collision::shapes::B2PolygonShape;
using box2D::collision::shapes::B2Shape;
using box2D::dynamics::B2World;

struct Physics : Scene {
  std::unique_ptr<B2World> world;
  // Every game group collides with every other.
  std::vector<std::vector<bool>> table = std::vector<std::vector<bool>>(5, std::vector<bool>(5, true));
  void SetUp() override {
    Scene::SetUp();
    box2D::dynamics::B2ContactFilter::s_collisionMap = &table;
    zorbyne::EngineStatics::NO_PHYSICS = false;
    zorbyne::EngineStatics::physicsScale = 10;
    world = std::make_unique<B2World>(box2D::common::math::B2Vec2(0, 10), false);
    eng.world = world.get();
  }
  void TearDown() override {
    eng.cleanup();
    eng.world = nullptr;
    world.reset();
    box2D::dynamics::B2ContactFilter::s_collisionMap = nullptr;
    Scene::TearDown();
  }
  std::shared_ptr<B2Shape> boxShape(double w, double h) {
    auto s = std::make_shared<B2PolygonShape>();
    s->setAsBox(zorbyne::EngineStatics::toPhysicalUnits(w / 2), zorbyne::EngineStatics::toPhysicalUnits(h / 2));
    return s;
  }
  // A dynamic box actor of 16 x 16 pixels, its body origin at (x, y) pixels.
  Actor* faller(std::int32_t id, double x, double y, bool sensor = false, bool stationary = false) {
    ActorArgs a;
    a.x = x;
    a.y = y;
    a.width = 16;
    a.height = 16;
    a.isSensor = sensor;
    a.isStationary = stationary;
    Actor* f = eng.make<Actor>(&eng, id, 3, a);
    f->cacheWidth = f->cacheHeight = 16;
    eng.addActor(f);
    return f;
  }
  Terrain* floor(double x, double y, double w, double h) {
    auto* t = eng.make<Terrain>(&eng, x, y, std::vector<std::shared_ptr<B2Shape>>{boxShape(w, h)}, 1);
    t->ID = 900;
    return t;
  }
  void step(std::initializer_list<Actor*> actors, int n = 1) {
    for (int i = 0; i < n; ++i) {
      world->step(0.01, 3, 3);
      world->clearForces();
      for (Actor* a : actors) a->innerUpdate(10, false);
    }
  }
};

TEST_F(Physics, BodyFromShapeAndProperties) {
  Actor* a = faller(1, 100, 50);
  ASSERT_NE(a->body, nullptr);
  EXPECT_EQ(a->physicsMode, Actor::NORMAL_PHYSICS);
  EXPECT_EQ(a->body->getType(), box2D::dynamics::B2Body::b2_dynamicBody);
  auto* f = a->body->getFixtureList();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->groupID, -1000);
  EXPECT_EQ(f->getUserData(), a);
  EXPECT_DOUBLE_EQ(a->body->getPosition().x, 10);
  a->setFriction(0.5);
  EXPECT_EQ(a->getFriction(), 0.5);
  a->setIgnoreGravity(true);
  EXPECT_TRUE(a->ignoresGravity());
  EXPECT_TRUE(a->body->isIgnoringGravity());
  EXPECT_DOUBLE_EQ(a->getPhysicsWidth(), 1.6);
  auto box = Actor::createBox(32, 32);
  EXPECT_DOUBLE_EQ(box->m_vertices[2].x, 1.6);
  // Without mass data of its own the body answers; no null read.
  EXPECT_GT(a->getMass(), 0);
  a->setMass(2);
  EXPECT_EQ(a->getMass(), 2);
}

TEST_F(Physics, FallsAndRestsOnTerrainWithSidesAndPoints) {
  Terrain* t = floor(100, 100, 200, 20);  // top at y 90
  EXPECT_GE(t->regionWidth, 200);
  EXPECT_EQ(t->getWidth(), t->regionWidth);
  Actor* a = faller(1, 100, 40);
  std::vector<actor::CollisionRef> seen;
  a->whenCollided->add(runtime::Dynamic(runtime::makeFunction([&](const runtime::Args& args) {
    seen.push_back(std::static_pointer_cast<actor::Collision>(args[0].getObjectRef()));
    return runtime::Dynamic();
  })));
  step({a, t}, 300);
  EXPECT_NEAR(a->realY, 82, 0.2);  // resting: bottom on 90
  ASSERT_FALSE(seen.empty());
  auto r = seen.back();
  EXPECT_EQ(r->thisActor, a);
  EXPECT_EQ(r->otherActor, t);
  EXPECT_TRUE(r->thisFromBottom);
  EXPECT_TRUE(r->otherFromTop);
  EXPECT_FALSE(r->thisFromTop || r->thisFromLeft || r->thisFromRight);
  EXPECT_FALSE(r->otherFromBottom || r->otherFromLeft || r->otherFromRight);
  EXPECT_TRUE(r->thisCollidedWithTerrain);
  EXPECT_FALSE(r->thisCollidedWithActor);
  EXPECT_FALSE(r->points->empty());
  for (auto& p : *r->points) EXPECT_NEAR(p->y * 10, 90, 0.5);
  // The terrain's first shape carries two fixtures: two contacts, two records.
  EXPECT_EQ(a->collisionsCount, 2);
  EXPECT_EQ(a->contactCount, 2);
  // The same records every step while the contacts last.
  std::size_t n = seen.size();
  step({a}, 1);
  EXPECT_EQ(seen.size(), n + 2);
  EXPECT_EQ(seen.back(), r);
  EXPECT_EQ(Actor::getLastCollidedActor(), t);
}

// A "sensor" response between two groups lets their bodies pass through each other
// while the contacts still touch and still make records.
TEST_F(Physics, SensorResponsePassesThroughButStillCollides) {
  floor(100, 100, 200, 20);  // top at y 90
  actor::Collision::addResponse(3, 1, "sensor");
  Actor* a = faller(1, 100, 40);
  std::int32_t records = 0;
  a->whenCollided->add(runtime::Dynamic(runtime::makeFunction([&](const runtime::Args&) {
    ++records;
    return runtime::Dynamic();
  })));
  step({a}, 150);
  EXPECT_GT(a->realY, 120);  // well below the floor
  EXPECT_GT(records, 0);
  actor::Collision::addResponse(3, 1, "solid");  // any other text changes nothing
  Actor* b = faller(2, 100, 40);
  step({b}, 300);
  EXPECT_NEAR(b->realY, 82, 0.2);
}

TEST_F(Physics, NoListenerNoRecords) {
  Terrain* t = floor(100, 100, 200, 20);
  Actor* a = faller(1, 100, 70);
  step({a, t}, 100);
  EXPECT_EQ(a->contactCount, 2);
  EXPECT_EQ(a->collisionsCount, 0);
}

// A contact without manifold points (the other side is a sensor) must not take
// the points and normal of the contact handled before it.
TEST_F(Physics, SensorContactReadsNoStalePoints) {
  Terrain* t = floor(100, 100, 200, 20);
  Actor* a = faller(1, 100, 70);
  int calls = 0;
  a->whenCollided->add(runtime::Dynamic(runtime::makeFunction([&](const runtime::Args&) {
    ++calls;
    return runtime::Dynamic();
  })));
  step({a, t}, 200);
  Actor* s = faller(2, 104, 82, true, true);
  step({a, t, s}, 3);
  ASSERT_EQ(a->collisionsCount, 3);
  auto r = a->collisions->entries[2].second;
  EXPECT_EQ(r->otherActor, s);
  EXPECT_TRUE(r->points->empty());
  EXPECT_FALSE(r->thisFromBottom || r->thisFromTop || r->thisFromLeft || r->thisFromRight);
  // Kind flags are only set with a point or a sensor on this side.
  auto floorRecord = a->collisions->entries[0].second;
  EXPECT_TRUE(floorRecord->thisFromBottom);
  // The sensor's own record: flags but no points or sides.
  s->whenCollided->add(
      runtime::Dynamic(runtime::makeFunction([](const runtime::Args&) { return runtime::Dynamic(); })));
  step({s}, 1);
  ASSERT_EQ(s->collisionsCount, 1);
  auto mine = s->collisions->entries[0].second;
  EXPECT_TRUE(mine->points->empty());
  EXPECT_TRUE(mine->otherCollidedWithSensor);
  EXPECT_TRUE(mine->thisCollidedWithActor);
  EXPECT_FALSE(mine->thisFromBottom || mine->thisFromTop);
  (void)calls;
}

TEST_F(Physics, RegionEnteredAndLeftThroughContacts) {
  Region* r = eng.make<Region>(&eng, 0, 0, std::vector<std::shared_ptr<B2Shape>>{boxShape(40, 40)}, std::nullopt);
  r->ID = 5;
  EXPECT_EQ(r->regionWidth, 40);
  r->setXY(100 + r->regionWidth / 2, 100 + r->regionHeight / 2);
  std::vector<std::string> events;
  r->whenActorEntered->add(runtime::Dynamic(runtime::makeFunction([&](const runtime::Args& x) {
    events.push_back("in " + std::to_string(asActor(x[0])->ID));
    return runtime::Dynamic();
  })));
  r->whenActorExited->add(runtime::Dynamic(runtime::makeFunction([&](const runtime::Args& x) {
    events.push_back("out " + std::to_string(asActor(x[0])->ID));
    return runtime::Dynamic();
  })));
  Actor* a = faller(1, 120, 60);  // falls through the region
  for (int i = 0; i < 200 && events.size() < 2; ++i) {
    world->step(0.01, 3, 3);
    r->innerUpdate(10, true);
    a->innerUpdate(10, false);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"in 1", "out 1"}));
  EXPECT_EQ(a->collisionsCount, 0);  // regions make no collision records
}

TEST_F(Physics, DestroyEndsContactsAndIsSafe) {
  Terrain* t = floor(100, 100, 200, 20);
  Actor* a = faller(1, 100, 70);
  a->whenCollided->add(
      runtime::Dynamic(runtime::makeFunction([](const runtime::Args&) { return runtime::Dynamic(); })));
  t->whenCollided->add(
      runtime::Dynamic(runtime::makeFunction([](const runtime::Args&) { return runtime::Dynamic(); })));
  step({a, t}, 100);
  ASSERT_EQ(t->collisionsCount, 2);
  eng.removeActor(a);
  EXPECT_EQ(t->collisionsCount, 0);
  EXPECT_EQ(t->contactCount, 0);
  EXPECT_EQ(a->body, nullptr);
  a->setXY(1, 1);
  a->push(1, 0, 5);
  a->setMass(3);
  EXPECT_EQ(a->getMass(), 0);
  step({a, t}, 5);
}

// A body on the HUD stays awake whatever the camera; leaving the HUD gives it back
// the actor's own always-simulate setting.
TEST_F(Physics, HudBodiesAreAlwaysActive) {
  auto world0 = std::make_shared<zorbyne::models::scene::Layer>(0, "L0", 0, 1.0, 1.0, 1.0,
                                                                platform::display::BlendMode::NORMAL, nullptr);
  auto hud = std::make_shared<zorbyne::models::scene::Layer>(1, "__hud__", 1, 1.0, 1.0, 1.0,
                                                             platform::display::BlendMode::NORMAL, nullptr);
  eng.layers[0] = world0.get();
  eng.hudLayer = hud.get();
  for (bool always : {false, true}) {
    Actor* a = faller(always ? 2 : 1, 100, 50);
    eng.moveActorToLayer(*a, world0.get());
    if (always) a->makeAlwaysSimulate();
    a->anchorToScreen();
    EXPECT_TRUE(a->isHUD);
    EXPECT_TRUE(a->body->isAlwaysActive());
    a->unanchorFromScreen();
    EXPECT_FALSE(a->isHUD);
    EXPECT_EQ(a->layer, world0.get());
    EXPECT_EQ(a->body->isAlwaysActive(), always);
  }
  eng.cleanup();
  eng.hudLayer = nullptr;
}

}  // namespace
}  // namespace actortest
