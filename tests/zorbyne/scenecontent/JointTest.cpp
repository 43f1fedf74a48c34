// Joints between scene bodies: numbering, parameters, ground pins, and the bodies'
// mass centres left as they were.
#include "SceneFixture.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2World.h"
#include "box2D/dynamics/joints/B2DistanceJoint.h"
#include "box2D/dynamics/joints/B2LineJoint.h"
#include "box2D/dynamics/joints/B2RevoluteJoint.h"
#include "zorbyne/models/Actor.h"

using namespace scenetest;
using box2D::dynamics::B2Body;
using zorbyne::models::Actor;

namespace {
std::vector<B2Body*> bodiesOf(zorbyne::SceneContent& c) {
  std::vector<B2Body*> out;
  for (auto& [id, a] : c.allActors)
    if (a->getBody() && a->physicsMode == Actor::NORMAL_PHYSICS) out.push_back(a->getBody());
  return out;
}
}  // namespace

TEST_F(SceneFixture, JointsAreNumberedAndKeepTheirParameters) {
  auto& c = loadScene(14);
  auto bodies = bodiesOf(c);
  ASSERT_GE(bodies.size(), 2u);
  B2Body* one = bodies[0];
  B2Body* two = bodies[1];
  const auto centreBefore = one->getLocalCenter();
  const auto worldBefore = one->getWorldCenter();

  auto* s0 = c.createStickJoint(one, two);
  auto* s1 = c.createStickJoint(one, two);
  auto* s5 = c.createStickJoint(one, two, 5);
  auto* s6 = c.createStickJoint(one, two);
  EXPECT_EQ(s0->ID, 0);
  EXPECT_EQ(s1->ID, 1);
  EXPECT_EQ(s5->ID, 5);
  EXPECT_EQ(s6->ID, 6);
  EXPECT_EQ(c.getJoint(5), s5);

  // Hinge without a point: body one's mass centre, on the ground body.
  auto* hinge = static_cast<box2D::dynamics::joints::B2RevoluteJoint*>(
      c.createHingeJoint(one, nullptr, nullptr, -1, false, true, true, -0.5, 0.5, 3, 2));
  ASSERT_NE(hinge, nullptr);
  EXPECT_EQ(hinge->getBodyB(), c.world->getGroundBody());
  EXPECT_DOUBLE_EQ(hinge->m_localAnchor1.x, centreBefore.x);
  EXPECT_DOUBLE_EQ(hinge->m_localAnchor1.y, centreBefore.y);
  EXPECT_DOUBLE_EQ(hinge->getLowerLimit(), -0.5);  // radians, not converted
  // A point in pixels becomes a local point in physics units: (32, 16) -> (3.2, 1.6).
  const double p[2] = {32, 16};
  auto* h2 = static_cast<box2D::dynamics::joints::B2RevoluteJoint*>(c.createHingeJoint(one, two, p));
  EXPECT_DOUBLE_EQ(h2->m_localAnchor1.x, 3.2);
  EXPECT_DOUBLE_EQ(h2->m_localAnchor1.y, 1.6);

  // Sliding limits are pixels: -50 and 50 become -5 and 5.
  const double axis[2] = {0, 5};
  auto* slide = static_cast<box2D::dynamics::joints::B2LineJoint*>(
      c.createSlidingJoint(one, nullptr, axis, -1, false, true, false, -50, 50));
  EXPECT_DOUBLE_EQ(slide->getLowerLimit(), -5);
  EXPECT_DOUBLE_EQ(slide->getUpperLimit(), 5);

  // No joint moved a body's mass centre.
  EXPECT_EQ(one->getLocalCenter().x, centreBefore.x);
  EXPECT_EQ(one->getLocalCenter().y, centreBefore.y);
  EXPECT_EQ(one->getWorldCenter().x, worldBefore.x);
  EXPECT_EQ(one->getWorldCenter().y, worldBefore.y);

  c.destroyJoint(s5);
  EXPECT_EQ(c.getJoint(5), nullptr);
  for (int i = 0; i < 10; ++i) c.step(10);
}

TEST_F(SceneFixture, CustomSticksAndAddedJointsAlwaysTakeTheNextId) {
  auto& c = loadScene(14);
  auto bodies = bodiesOf(c);
  ASSERT_GE(bodies.size(), 2u);
  B2Body* one = bodies[0];
  B2Body* two = bodies[1];
  c.createStickJoint(one, two, 7);
  // Local points in pixels: (10, 0) on one and (0, 20) on two.
  auto* custom =
      dynamic_cast<box2D::dynamics::joints::B2DistanceJoint*>(c.createCustomStickJoint(one, 10, 0, two, 0, 20));
  ASSERT_NE(custom, nullptr);
  EXPECT_EQ(custom->ID, 8);
  EXPECT_EQ(c.getJoint(8), custom);
  const auto a = one->getWorldPoint({1, 0});
  const auto b = two->getWorldPoint({0, 2});
  EXPECT_NEAR(custom->getLength(), std::hypot(b.x - a.x, b.y - a.y), 1e-9);
  // An added joint is renumbered even when it carries an id.
  auto* extra = c.createStickJoint(one, two, 3);
  c.addJoint(extra);
  EXPECT_EQ(extra->ID, 9);
  EXPECT_EQ(c.getJoint(9), extra);
  EXPECT_EQ(c.nextJointID(), 10);
}
