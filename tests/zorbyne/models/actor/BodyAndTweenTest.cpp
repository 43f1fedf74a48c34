// Shape rebuilds on animation changes, body scaling and the actor's tweens.
#include "ActorTestSupport.h"
#include "box2D/collision/B2AABB.h"
#include "box2D/collision/shapes/B2CircleShape.h"
#include "box2D/collision/shapes/B2PolygonShape.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2ContactFilter.h"
#include "box2D/dynamics/B2Fixture.h"
#include "box2D/dynamics/B2World.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/models/Region.h"
#include "zorbyne/models/Terrain.h"
#include "zorbyne/utils/motion/TweenManager.h"

namespace actortest {
namespace {

using box2D::collision::shapes::B2CircleShape;
using box2D::collision::shapes::B2PolygonShape;
using box2D::collision::shapes::B2Shape;
using box2D::dynamics::B2World;
using zorbyne::utils::motion::TweenManager;

std::shared_ptr<actor::ShapeDef> boxDef(double hw, double hh, bool sensor = false) {
  auto d = std::make_shared<actor::ShapeDef>();
  auto p = std::make_shared<B2PolygonShape>();
  p->setAsBox(hw, hh);
  d->shape = p;
  d->density = 1;
  d->isSensor = sensor;
  d->groupID = -1000;
  return d;
}

struct Bodies : Scene {
  std::unique_ptr<B2World> world;
  std::vector<std::vector<bool>> table = std::vector<std::vector<bool>>(5, std::vector<bool>(5, true));
  void SetUp() override {
    Scene::SetUp();
    box2D::dynamics::B2ContactFilter::s_collisionMap = &table;
    zorbyne::EngineStatics::NO_PHYSICS = false;
    zorbyne::EngineStatics::physicsScale = 10;
    world = std::make_unique<B2World>(box2D::common::math::B2Vec2(0, 10), false);
    eng.world = world.get();
    TweenManager::resetStatics();
  }
  void TearDown() override {
    eng.cleanup();
    eng.world = nullptr;
    world.reset();
    box2D::dynamics::B2ContactFilter::s_collisionMap = nullptr;
    TweenManager::resetStatics();
    Scene::TearDown();
  }
  // A normal-mode actor whose sprite has the given animations, each with one physics box.
  Actor* withShapes(std::vector<std::pair<std::string, std::shared_ptr<actor::ShapeDef>>> anims) {
    auto s = std::make_shared<actor::Sprite>(77, -1, "s", 0, false);
    std::int32_t id = 0;
    for (auto& [n, def] : anims) {
      auto phys = std::make_shared<std::map<std::int32_t, actor::ShapeDefRef>>();
      (*phys)[0] = def;
      s->animations[id] = std::make_shared<actor::Animation>(id, n, s.get(), nullptr, phys, true, false, 16, 16, 8, 8,
                                                             std::vector<std::int32_t>{100}, 1, 1, 1);
      ++id;
    }
    sprites.push_back(s);
    ActorArgs a;
    a.sprite = s;
    a.x = 100;
    a.y = 100;
    Actor* actor = eng.make<Actor>(&eng, 1, 3, a);
    eng.addActor(actor);
    return actor;
  }
};

TEST_F(Bodies, SameSingleShapeKeepsFixturesDifferentSensorRebuilds) {
  Actor* a = withShapes({{"a", boxDef(0.8, 0.8)}, {"b", boxDef(0.8, 0.8)}, {"c", boxDef(0.8, 0.8, true)}});
  ASSERT_NE(a->body, nullptr);
  auto* f = a->body->getFixtureList();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(a->currAnimationName, "a");
  a->switchAnimation("b");
  EXPECT_EQ(a->body->getFixtureList(), f);  // kept
  a->switchAnimation("c");
  ASSERT_NE(a->body->getFixtureList(), nullptr);
  EXPECT_TRUE(a->body->getFixtureList()->isSensor());
  EXPECT_EQ(a->contactCount, 0);
  EXPECT_EQ(a->collisionsCount, 0);
  EXPECT_EQ(a->bodyScale->x, 1);
}

TEST_F(Bodies, RebuildReturnsPointsAndReentersRegions) {
  Actor* a = withShapes({{"a", boxDef(0.8, 0.8)}, {"big", boxDef(1.0, 1.0)}});
  a->whenCollided->add(
      runtime::Dynamic(runtime::makeFunction([](const runtime::Args&) { return runtime::Dynamic(); })));
  auto floorShape = std::make_shared<B2PolygonShape>();
  floorShape->setAsBox(10, 1);
  auto* t = eng.make<Terrain>(&eng, 100, 120, std::vector<std::shared_ptr<B2Shape>>{floorShape}, 1);
  auto regionShape = std::make_shared<B2PolygonShape>();
  regionShape->setAsBox(5, 5);
  auto* r = eng.make<Region>(&eng, 0, 0, std::vector<std::shared_ptr<B2Shape>>{regionShape}, std::nullopt);
  r->ID = 9;
  r->setXY(100, 100);
  for (int i = 0; i < 100; ++i) {
    world->step(0.01, 3, 3);
    a->innerUpdate(10, false);
    r->innerUpdate(10, true);
  }
  ASSERT_GT(a->collisionsCount, 0);
  ASSERT_TRUE(r->containsActor(a));
  std::size_t pooled = actor::CollisionPoint::freedCollisionPoints.size();
  std::size_t held = 0;
  for (auto& [k, rec] : a->collisions->entries) held += rec->points->size();
  ASSERT_GT(held, 0u);
  a->switchAnimation("big");
  EXPECT_EQ(a->collisionsCount, 0);
  EXPECT_EQ(a->contactCount, 0);
  EXPECT_EQ(actor::CollisionPoint::freedCollisionPoints.size(), pooled + held);
  // Still overlapping the region after the rebuild: it is inside again.
  EXPECT_TRUE(r->containsActor(a));
  (void)t;
}

TEST_F(Bodies, ScalingMirrorsPolygonsAndCircles) {
  Actor* a = withShapes({{"a", boxDef(0.8, 0.4)}});
  auto* poly = static_cast<B2PolygonShape*>(a->body->getFixtureList()->getShape());
  auto before = poly->m_vertices;
  a->scaleBody(-1, 1);
  auto* p2 = static_cast<B2PolygonShape*>(a->body->getFixtureList()->getShape());
  EXPECT_DOUBLE_EQ(p2->m_vertices[0].x, -before[3].x);  // mirrored and reversed
  a->scaleBody(1, 1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(p2->m_vertices[i].x, before[i].x, 1e-12);
    EXPECT_NEAR(p2->m_vertices[i].y, before[i].y, 1e-12);
  }
  a->addCircularShape(0, 0, 10);
  auto* c = static_cast<B2CircleShape*>(a->body->getFixtureList()->getShape());
  EXPECT_DOUBLE_EQ(c->m_radius, 1);
  a->scaleBody(2, 3);
  EXPECT_DOUBLE_EQ(c->m_radius, 2);
  // A zero scale is refused rather than divided by later.
  a->realScaleX = 0;
  a->updateBodyScale();
  EXPECT_DOUBLE_EQ(c->m_radius, 2);
}

// The screen box the world switches a body by spans from the body's position plus
// `origin` (the frame's top-left) over `size`. A stretch about the centre writes the
// size alone: the box keeps the unstretched corner and grows from it, so a body
// stretched downward out of its box's reach is switched off though its shape is in
// bounds (level 79's wide floor block).
TEST_F(Bodies, AStretchGrowsTheScreenBoxFromTheCornerItKeeps) {
  Actor* a = withShapes({{"a", boxDef(0.8, 0.8)}});  // 16 x 16 at (100, 100)
  EXPECT_DOUBLE_EQ(a->body->getPosition().x, 10.8);
  EXPECT_DOUBLE_EQ(a->body->getPosition().y, 10.8);
  EXPECT_DOUBLE_EQ(a->body->origin.x, -0.8);
  EXPECT_DOUBLE_EQ(a->body->origin.y, -0.8);
  EXPECT_DOUBLE_EQ(a->body->size.x, 1.6);
  EXPECT_DOUBLE_EQ(a->body->size.y, 1.6);
  a->scaleBody(35, 11);
  EXPECT_DOUBLE_EQ(a->body->origin.x, -0.8);
  EXPECT_DOUBLE_EQ(a->body->origin.y, -0.8);
  EXPECT_DOUBLE_EQ(a->body->size.x, 56);
  EXPECT_NEAR(a->body->size.y, 17.6, 1e-12);
  // Bounds above y 10: the stretched shape reaches up to 10.8 - 8.8 = 2, its box only to 10.
  box2D::collision::B2AABB bounds;
  bounds.lowerBound.set(-100, 0);
  bounds.upperBound.set(100, 9);
  world->setScreenBounds(bounds);
  world->step(0.01, 3, 3);
  EXPECT_FALSE(a->body->isActive());
}

TEST_F(Scene, TweensMoveAndCancel) {
  TweenManager::resetStatics();
  Actor* a = box(1, 3, 100, 100, 16, 16, true, Actor::MINIMAL_PHYSICS);
  a->moveTo(192, 92, 0.1);  // top-left from (92, 92)
  for (int i = 0; i < 5; ++i) TweenManager::update(10);
  EXPECT_NEAR(a->getX(false), 142, 1e-9);
  a->cancelTweens();
  TweenManager::update(10);
  EXPECT_NEAR(a->getX(false), 142, 1e-9);
  EXPECT_FALSE(a->tweenProps->xy.active);
  a->tweenProps->pause();
  EXPECT_TRUE(a->tweenProps->alpha.paused);
  a->tweenProps->cancel();  // nothing running: nothing happens
  a->tweenProps->unpause();
  a->moveTo(0, 0, 0.0005);  // no whole millisecond: done at the next step
  TweenManager::update(10);
  EXPECT_FALSE(a->tweenProps->xy.active);
  EXPECT_EQ(a->getX(false), 0);
  a->fadeTo(0.5, 0.01);
  for (int i = 0; i < 3; ++i) TweenManager::update(10);
  EXPECT_EQ(a->alpha, 0.5);
  // A destroyed actor's tweens are gone from the manager.
  a->spinTo(90, 1);
  eng.removeActor(a);
  EXPECT_FALSE(a->tweenProps->angle.active);
  TweenManager::update(10);
  TweenManager::resetStatics();
}

}  // namespace
}  // namespace actortest
