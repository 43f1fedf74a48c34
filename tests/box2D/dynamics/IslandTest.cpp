// The island solver's integration, limits, sleep and report, and the contact
// solver's exact rules.

#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsKit.h"
#include "box2D/dynamics/contacts/B2ContactSolver.h"

using namespace kit;
using box2D::dynamics::contacts::B2ContactConstraint;
using box2D::dynamics::contacts::B2ContactSolver;

namespace {

TEST(Island, GravityForceAndDamping) {
  auto w = makeWorld(0, 10);
  B2Body* free = circle(*w, B2Body::b2_dynamicBody, 0, 0, 0.5);
  free->setIgnoreGravity(true);
  free->setLinearVelocity(B2Vec2(1, 0));
  B2Body* kin = body(*w, B2Body::b2_kinematicBody, 0, 0);
  kin->setLinearVelocity(B2Vec2(0, 3));
  B2Body* stop = circle(*w, B2Body::b2_dynamicBody, 10, 0, 0.5);
  stop->setLinearDamping(100.0);  // 1 - dt * 100 = 0
  stop->setLinearVelocity(B2Vec2(5, 5));
  B2Body* neg = circle(*w, B2Body::b2_dynamicBody, 20, 0, 0.5);
  neg->setIgnoreGravity(true);
  neg->setLinearDamping(-50.0);  // clamps at 1
  neg->setLinearVelocity(B2Vec2(2, 0));
  steps(*w, 10);
  EXPECT_EQ(free->getLinearVelocity().x, 1.0);
  EXPECT_EQ(free->getLinearVelocity().y, 0.0);
  EXPECT_EQ(kin->getLinearVelocity().y, 3.0);
  EXPECT_NEAR(kin->getPosition().y, 0.3, 1e-12);
  EXPECT_EQ(stop->getLinearVelocity().x, 0.0);
  EXPECT_EQ(neg->getLinearVelocity().x, 2.0);
}

TEST(Island, AngularSpeedIsCappedAtAQuarterTurnPerStep) {
  auto w = makeWorld(0, 0);
  B2Body* b = box(*w, B2Body::b2_dynamicBody, 0, 0, 0.5, 0.5);
  b->setAngularVelocity(-500.0);
  steps(*w, 1);
  EXPECT_EQ(b->getAngularVelocity(), -(3.141592653589793 * 0.5) * 100.0);
}

TEST(Island, IslandSleepsAtTheFiftiethQuietStepOnly) {
  auto w = makeWorld(0, 0, true);
  B2Body* g = box(*w, B2Body::b2_staticBody, 0, 0, 1, 1);
  B2BodyDef d;
  d.type = B2Body::b2_dynamicBody;
  B2Body* b = w->createBody(d);
  boxFixture(b, 0.5, 0.5);
  steps(*w, 49);
  EXPECT_TRUE(b->isAwake());
  EXPECT_NEAR(b->m_sleepTime, 0.49, 1e-12);
  steps(*w, 1);
  EXPECT_FALSE(b->isAwake());
  EXPECT_EQ(b->m_sleepTime, 0.0);
  // A body that may not sleep keeps its island awake.
  B2Body* c = box(*w, B2Body::b2_dynamicBody, 5, 0, 0.5, 0.5);
  steps(*w, 100);
  EXPECT_TRUE(c->isAwake());
  EXPECT_EQ(c->m_sleepTime, 0.0);
  (void)g;
}

TEST(ContactSolver, PositionCorrectionClampsAndStopsAtTheSlop) {
  // One box on a static box; separations are set through the box's height.
  struct Case {
    double separation;
    double expectedMove;  // upward correction of the first pass
  };
  for (Case c : {Case{-0.005, 0.0}, Case{-0.001, 0.0}, Case{-0.105, 0.02}, Case{-1.2, 0.2}}) {
    auto w = makeWorld(0, 0);
    box(*w, B2Body::b2_staticBody, 0, 0, 5, 1);
    // Skins: 0.005 each, so the cores are c.separation + 0.01 apart.
    const double y = -1.0 - 0.5 - (c.separation + 0.01);
    B2Body* b = box(*w, B2Body::b2_dynamicBody, 0, y, 0.5, 0.5);
    b->setFixedRotation(true);
    w->step(0.0, 3, 3);  // contact and manifold, no solving
    B2Contact* contact = w->getContactList();
    ASSERT_TRUE(contact && contact->isTouching()) << c.separation;
    B2ContactSolver solver;
    std::vector<B2Contact*> list{contact};
    B2TimeStep step;
    step.dt = 0.01;
    step.inv_dt = 100;
    solver.initialize(step, list, 1, nullptr);
    const bool done = solver.solvePositionConstraints(0.2);
    // Without rotation the two rows of K are equal, so the constraint falls
    // back to its first point, with equalized mass 1 and
    // C = clamp(0.2 (s + 0.005), -0.2, 0): -0.02 at -0.105, -0.2
    // (clamped) at -1.2.
    EXPECT_EQ(solver.constraint(0).pointCount, 1);
    const double moved = y - b->getPosition().y;
    EXPECT_NEAR(moved, c.expectedMove, 1e-12) << c.separation;
    EXPECT_EQ(done, c.separation > -0.0075) << c.separation;
  }
}

TEST(ContactSolver, MixedMaterialsAndRestitutionThreshold) {
  auto w = makeWorld(0, 0);
  box(*w, B2Body::b2_staticBody, 0, 0, 5, 1, 0.0, 0.2, 0.2);
  B2Body* b = circle(*w, B2Body::b2_dynamicBody, 0, -1.49, 0.5, 1.0, 0.8, 0.7);
  w->step(0.0, 3, 3);
  B2Contact* contact = w->getContactList();
  B2ContactSolver solver;
  std::vector<B2Contact*> list{contact};
  B2TimeStep step;
  for (double speed : {1.0, 1.0 + 1e-9, 3.0}) {
    b->setLinearVelocity(B2Vec2(0, speed));
    solver.initialize(step, list, 1, nullptr);
    const B2ContactConstraint& cc = solver.constraint(0);
    EXPECT_DOUBLE_EQ(cc.friction, std::sqrt(0.2 * 0.8));
    EXPECT_EQ(cc.restitution, 0.7);
    EXPECT_DOUBLE_EQ(cc.points[0].velocityBias, speed > 1.0 ? 0.7 * speed : 0.0) << speed;
  }
}

TEST(Island, ReportLeavesStaleEntriesOfEarlierContacts) {
  struct Impulses : B2ContactListener {
    std::vector<std::pair<int, size_t>> reports;  // (point count, array size)
    void postSolve(B2Contact* c, const B2ContactImpulse* impulse) override {
      reports.emplace_back(c->getManifold()->m_pointCount, impulse->normalImpulses.size());
    }
  } listener;
  auto w = makeWorld(0, 10);
  w->setContactListener(&listener);
  box(*w, B2Body::b2_staticBody, 0, 0, 10, 1);
  box(*w, B2Body::b2_dynamicBody, -3, -1.5, 0.5, 0.5);
  circle(*w, B2Body::b2_dynamicBody, 3, -1.5, 0.5);
  steps(*w, 20);
  bool sawTwo = false, sawOneAfterTwo = false;
  for (auto [points, size] : listener.reports) {
    EXPECT_GE(size, static_cast<size_t>(points));
    if (sawTwo) {
      EXPECT_EQ(size, 2u);
      if (points == 1) sawOneAfterTwo = true;
    }
    if (points == 2) sawTwo = true;
  }
  EXPECT_TRUE(sawOneAfterTwo);
}

}  // namespace
