// The island solver's integration, limits, sleep and report, and the contact
// solver's exact rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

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
  // A circle (one point) and a box landing flat (two points, set up side by side).
  for (const bool flatBox : {false, true}) {
    auto w = makeWorld(0, 0);
    box(*w, B2Body::b2_staticBody, 0, 0, 5, 1, 0.0, 0.2, 0.2);
    B2Body* b = flatBox ? box(*w, B2Body::b2_dynamicBody, 0, -1.49, 0.5, 0.5, 1.0, 0.8, 0.7)
                        : circle(*w, B2Body::b2_dynamicBody, 0, -1.49, 0.5, 1.0, 0.8, 0.7);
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
      ASSERT_EQ(cc.pointCount, flatBox ? 2 : 1);
      for (int32_t k = 0; k < cc.pointCount; ++k)
        EXPECT_DOUBLE_EQ(cc.points[static_cast<size_t>(k)].velocityBias, speed > 1.0 ? 0.7 * speed : 0.0) << speed;
    }
  }
}

TEST(ContactSolver, ConstraintsSolvedSideBySideGiveTheBitsOfOneByOne) {
  // Boxes on grounds of their own, each in a case of its own: resting,
  // sliding either way past the friction bound, lifting off, turning onto
  // either corner, pressing down, and one with a speed of NaN. Their contacts
  // share no body, so the solver takes them two by two; each must come out
  // as from a solver that has it alone.
  struct Motion {
    double vx, vy, omega;
  };
  const double nan = std::nan("");
  const std::vector<Motion> motions{{0, 0, 0}, {5, 0, 0},  {0, 2, 0},  {-5, 0, 0},
                                    {0, 0, 4}, {0, 0, -4}, {0, -3, 0}, {nan, 0, 0}};
  auto w = makeWorld(0, 10);
  std::vector<B2Body*> boxes;
  for (size_t i = 0; i < motions.size(); ++i) {
    box(*w, B2Body::b2_staticBody, 10.0 * static_cast<double>(i), 0, 1, 1);
    boxes.push_back(box(*w, B2Body::b2_dynamicBody, 10.0 * static_cast<double>(i), -1.49, 0.5, 0.5, 1.0, 0.4));
  }
  steps(*w, 30);  // resting, with impulses to start from
  std::vector<B2Contact*> list;
  for (B2Contact* c = w->getContactList(); c; c = c->getNext()) list.push_back(c);
  ASSERT_EQ(list.size(), motions.size());
  // In the order of the boxes, so that the solver pairs neighbours.
  auto place = [](const B2Contact* c) { return c->getFixtureA()->getBody()->getPosition().x; };
  std::sort(list.begin(), list.end(), [&](const B2Contact* a, const B2Contact* b) { return place(a) < place(b); });
  auto setMotions = [&]() {
    for (size_t i = 0; i < motions.size(); ++i) {
      boxes[i]->m_linearVelocity.set(motions[i].vx, motions[i].vy);
      boxes[i]->m_angularVelocity = motions[i].omega;
    }
  };
  auto bits = [](double v) {
    // Any NaN alike: the compiler keeps no NaN's sign, not even between two
    // builds of the same scalar code.
    if (std::isnan(v)) return uint64_t{1};
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
  };
  auto state = [&](auto&& constraintOf) {
    std::vector<uint64_t> out;
    for (size_t i = 0; i < motions.size(); ++i) {
      out.push_back(bits(boxes[i]->m_linearVelocity.x));
      out.push_back(bits(boxes[i]->m_linearVelocity.y));
      out.push_back(bits(boxes[i]->m_angularVelocity));
      const B2ContactConstraint& cc = constraintOf(i);
      for (const auto& p : cc.points) {
        out.push_back(bits(p.normalImpulse));
        out.push_back(bits(p.tangentImpulse));
      }
    }
    return out;
  };
  B2TimeStep step;
  step.dt = 0.01;
  step.inv_dt = 100;

  setMotions();
  B2ContactSolver together;
  together.initialize(step, list, static_cast<int32_t>(list.size()), nullptr);
  size_t pairs = 0;
  for (const auto& slot : together.m_slots) pairs += slot.second >= 0 ? 1 : 0;
  EXPECT_EQ(pairs, motions.size() / 2);
  for (int k = 0; k < 3; ++k) together.solveVelocityConstraints();
  const auto sideBySide =
      state([&](size_t i) -> const B2ContactConstraint& { return together.constraint(static_cast<int32_t>(i)); });

  setMotions();
  std::vector<std::unique_ptr<B2ContactSolver>> alone;
  for (B2Contact* c : list) {
    alone.push_back(std::make_unique<B2ContactSolver>());
    alone.back()->initialize(step, std::vector<B2Contact*>{c}, 1, nullptr);
    for (int k = 0; k < 3; ++k) alone.back()->solveVelocityConstraints();
  }
  const auto oneByOne = state([&](size_t i) -> const B2ContactConstraint& { return alone[i]->constraint(0); });
  EXPECT_EQ(sideBySide, oneByOne);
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
