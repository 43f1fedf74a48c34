// The time-of-impact pass of the world.

#include <gtest/gtest.h>

#include "PhysicsKit.h"

using namespace kit;

namespace {

// Both settings are statics shared by every world, so the destructor restores them at scope exit,
// even when a failed ASSERT returns early. Otherwise a later test would inherit them.
struct Ccd {
  explicit Ccd(bool on) { B2World::m_continuousPhysics = on; }
  ~Ccd() {
    B2World::m_continuousPhysics = false;
    B2ContactListener::s_preSolveRule = nullptr;
  }
};

TEST(Continuous, BulletDoesNotPassAThinDynamicBody) {
  for (bool bullet : {false, true}) {
    auto w = makeWorld(0, 0);
    Ccd on(true);
    // At 150 units per second and 0.01 s a step, the ball moves 1.5 per step, from -1 to 0.5. The
    // wall spans only -0.05 to 0.05, so neither end position overlaps it and discrete collision
    // alone sees nothing.
    B2Body* wall = box(*w, B2Body::b2_dynamicBody, 0, 0, 0.05, 2.0, 50.0);
    B2Body* ball = circle(*w, B2Body::b2_dynamicBody, -1, 0, 0.1);
    ball->setBullet(bullet);
    ball->setLinearVelocity(B2Vec2(150, 0));
    steps(*w, 3);
    // Two dynamic bodies take part only through a bullet.
    if (bullet) EXPECT_LT(ball->getPosition().x, wall->getPosition().x) << bullet;
    else EXPECT_GT(ball->getPosition().x, wall->getPosition().x) << bullet;
  }
}

TEST(Continuous, DisabledContactLeavesTheBodiesWhereTheyWere) {
  auto w = makeWorld(0, 0);
  Ccd on(true);
  // Set after makeWorld, which clears the rule; the Ccd destructor clears it again.
  B2ContactListener::s_preSolveRule = [](B2Contact& c, const box2D::collision::B2Manifold&) { c.setEnabled(false); };
  box(*w, B2Body::b2_staticBody, 0, 0, 0.05, 2.0);
  B2Body* ball = circle(*w, B2Body::b2_dynamicBody, -1, 0, 0.1);
  ball->setLinearVelocity(B2Vec2(150, 0));
  for (int n = 1; n <= 5; ++n) {
    steps(*w, 1);
    EXPECT_NEAR(ball->getPosition().x, -1 + 1.5 * n, 1e-12) << n;
    EXPECT_EQ(ball->getPosition().y, 0.0);
  }
}

TEST(Continuous, WithoutContinuousContactsOnlyResetsSweeps) {
  auto w = makeWorld(0, 10);
  Ccd on(true);
  B2Body* a = circle(*w, B2Body::b2_dynamicBody, 0, 0, 0.5);
  // The centres are about 0.943 apart, less than the radii's sum of 1, so the circles overlap from
  // the start. Neither is a bullet.
  B2Body* b = circle(*w, B2Body::b2_dynamicBody, 0.5, -0.8, 0.5);
  steps(*w, 3);
  EXPECT_EQ(a->m_sweep.t0, 0.0);
  EXPECT_EQ(b->m_sweep.t0, 0.0);
  // Free fall of the pair's first step was not disturbed by the pass.
  auto w2 = makeWorld(0, 10);
  // The first world has finished stepping by now, so changing the shared flag affects only the
  // second run.
  B2World::m_continuousPhysics = false;
  B2Body* a2 = circle(*w2, B2Body::b2_dynamicBody, 0, 0, 0.5);
  circle(*w2, B2Body::b2_dynamicBody, 0.5, -0.8, 0.5);
  steps(*w2, 3);
  EXPECT_EQ(a->getPosition().x, a2->getPosition().x);
  EXPECT_EQ(a->getPosition().y, a2->getPosition().y);
}

TEST(Continuous, SubStepIsTheRestOfTheStepWithoutWarmStarting) {
  auto w = makeWorld(0, 0);
  Ccd on(true);
  box(*w, B2Body::b2_staticBody, 0, 0, 0.05, 2.0);
  B2Body* ball = circle(*w, B2Body::b2_dynamicBody, -1, 0, 0.1);
  ball->setLinearVelocity(B2Vec2(150, 0));
  steps(*w, 1);
  // The static still holds the last sub-step after the step returns. The ball covers the 0.85 gap
  // in about 0.0057 s, which leaves roughly 0.0043 s.
  const B2TimeStep& sub = B2World::s_timestep;
  EXPECT_FALSE(sub.warmStarting);
  EXPECT_EQ(sub.dtRatio, 0.0);
  EXPECT_GT(sub.dt, 0.0);
  EXPECT_LT(sub.dt, 0.01);
  EXPECT_EQ(sub.inv_dt, 1.0 / sub.dt);
  EXPECT_EQ(sub.velocityIterations, kVel);
}

}  // namespace
