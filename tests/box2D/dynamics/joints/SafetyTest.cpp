// Destroying joints in a running scene, and settings that would divide by
// zero: each ends in a defined state with one log line, never a NaN.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JointKit.h"
#include "runtime/Errors.h"
#include "support/state/TraceCapture.h"

using namespace jkit;

namespace {

using LogCapture = testsupport::TraceCapture;

bool allFinite(const B2World& w) {
  for (B2Body* b = w.getBodyList(); b; b = b->getNext())
    if (!finite(b)) return false;
  return true;
}

struct GearScene {
  std::unique_ptr<B2World> w = makeWorld();
  B2Body* g = ground(*w);
  B2Body* w1 = disc(*w, B2Body::b2_dynamicBody, 0, 0, 1.0);
  B2Body* w2 = disc(*w, B2Body::b2_dynamicBody, 3, 0, 0.5);
  B2RevoluteJoint* h1 = nullptr;
  B2RevoluteJoint* h2 = nullptr;
  B2GearJoint* gear = nullptr;
  GearScene() {
    B2RevoluteJointDef r1, r2;
    r1.initialize(g, w1, B2Vec2(0, 0));
    r1.enableMotor = true;
    r1.motorSpeed = 2.0;
    r1.maxMotorTorque = 1000.0;
    r2.initialize(g, w2, B2Vec2(3, 0));
    h1 = make<B2RevoluteJoint>(*w, r1);
    h2 = make<B2RevoluteJoint>(*w, r2);
    B2GearJointDef gd;
    gd.bodyA = w1;
    gd.bodyB = w2;
    gd.joint1 = h1;
    gd.joint2 = h2;
    gd.ratio = 2.0;
    gear = make<B2GearJoint>(*w, gd);
  }
};

TEST(JointSafety, DestroyingAJointUnderAGearLetsTheGearGo) {
  LogCapture log;
  GearScene s;
  steps(*s.w, 50);
  const double spin2 = s.w2->getAngularVelocity();
  EXPECT_NEAR(spin2, -1.0, 1e-3);
  s.w->destroyJoint(s.h1);
  EXPECT_TRUE(s.gear->isDetached());
  EXPECT_EQ(s.gear->m_revolute1, nullptr);
  EXPECT_EQ(s.w->getJointCount(), 2);
  steps(*s.w, 100);
  EXPECT_TRUE(allFinite(*s.w));
  // Wheel 1 falls free; wheel 2 keeps its hinge and turns on undriven.
  EXPECT_GT(s.w1->getPosition().y, 4.0);
  EXPECT_NEAR(s.w2->getAngularVelocity(), spin2, 1e-9);
  EXPECT_LT(dist(s.h2->getAnchorA(), s.h2->getAnchorB()), kLinearSlop);
  EXPECT_EQ(s.gear->getReactionForce(100).x, 0.0);
  EXPECT_EQ(log.count("coupled joint was destroyed"), 1);
  // Destroying the rest, gear included, in any order stays safe.
  s.w->destroyJoint(s.gear);
  s.w->destroyJoint(s.h2);
  EXPECT_EQ(s.w->getJointCount(), 0);
  steps(*s.w, 10);
  EXPECT_TRUE(allFinite(*s.w));
}

TEST(JointSafety, DestroyingABodyTakesItsJointsAndDetachesTheGear) {
  GearScene s;
  steps(*s.w, 20);
  // The ground holds both hinges: both go, and the gear lets go.
  s.w->destroyBody(s.g);
  EXPECT_TRUE(s.gear->isDetached());
  EXPECT_EQ(s.w->getJointCount(), 1);
  steps(*s.w, 50);
  EXPECT_TRUE(allFinite(*s.w));
  // Wheel 2 is the gear's own body: the gear goes with it.
  s.w->destroyBody(s.w2);
  EXPECT_EQ(s.w->getJointCount(), 0);
  steps(*s.w, 10);
  EXPECT_TRUE(allFinite(*s.w));
}

TEST(JointSafety, GearDestroyedFirstLeavesItsJointsUntouched) {
  GearScene s;
  steps(*s.w, 20);
  s.w->destroyJoint(s.gear);
  s.w->destroyJoint(s.h1);  // tells no one: the gear already let go of it
  EXPECT_FALSE(s.h2->isDestroyed());
  steps(*s.w, 20);
  EXPECT_TRUE(allFinite(*s.w));
  // The engine's cleanup walk: destroy, then step on through getNext.
  for (B2Joint* j = s.w->getJointList(); j;) {
    B2Joint* next = j->getNext();
    s.w->destroyJoint(j);
    j = next;
  }
  EXPECT_EQ(s.w->getJointCount(), 0);
}

TEST(JointSafety, DestroyingAJointTwiceChangesNothing) {
  GearScene s;
  B2DistanceJointDef dd;
  dd.initialize(s.w1, s.w2, B2Vec2(0, 0), B2Vec2(3, 0));
  B2Joint* rod = s.w->createJoint(dd);
  // List: rod, gear, h2, h1. A second call on h2 after its neighbour went
  // must not splice h2's stale links back in, nor count it twice.
  s.w->destroyJoint(s.h2);
  s.w->destroyJoint(s.gear);
  s.w->destroyJoint(s.h2);
  s.w->destroyJoint(s.h1);
  EXPECT_EQ(s.w->getJointCount(), 1);
  EXPECT_EQ(s.w->getJointList(), rod);
  EXPECT_EQ(rod->getNext(), nullptr);
  EXPECT_EQ(s.w2->getJointList()->joint, rod);
  EXPECT_EQ(s.w2->getJointList()->next, nullptr);
  steps(*s.w, 10);
  EXPECT_TRUE(allFinite(*s.w));
}

TEST(JointSafety, GearMadeOnADestroyedJointNeverActs) {
  GearScene s;
  s.w->destroyJoint(s.gear);
  s.w->destroyJoint(s.h2);
  B2GearJointDef gd;
  gd.bodyA = s.w1;
  gd.bodyB = s.w2;
  gd.joint1 = s.h1;
  gd.joint2 = s.h2;
  auto* late = make<B2GearJoint>(*s.w, gd);
  EXPECT_TRUE(late->isDetached());
  steps(*s.w, 20);
  EXPECT_TRUE(allFinite(*s.w));
}

TEST(JointSafety, GearOfMissingOrWrongJointsIsRefused) {
  GearScene s;
  B2GearJointDef gd;
  gd.bodyA = s.w1;
  gd.bodyB = s.w2;
  gd.joint1 = s.h1;
  EXPECT_THROW(s.w->createJoint(gd), runtime::NullObjectReference);
  B2DistanceJointDef dd;
  dd.initialize(s.g, s.w2, B2Vec2(0, 0), B2Vec2(3, 0));
  gd.joint2 = s.w->createJoint(dd);
  EXPECT_THROW(s.w->createJoint(gd), runtime::InvalidCast);
  EXPECT_EQ(s.w->getJointCount(), 4);
}

TEST(JointSafety, PulleyWithAZeroRatioOrAFixedSideStaysFinite) {
  {
    LogCapture log;
    auto w = makeWorld();
    B2Body* a = disc(*w, B2Body::b2_dynamicBody, -2, 3, 0.25);
    B2Body* b = disc(*w, B2Body::b2_dynamicBody, 2, 3, 0.25);
    B2PulleyJointDef def;
    // The rope's total minus the minimum length is 0 here, so side B's
    // limit would be 0 / 0.
    def.initialize(a, b, B2Vec2(-2, 0), B2Vec2(2, 0), B2Vec2(-2, 2), B2Vec2(2, 3), 0.0);
    EXPECT_EQ(def.lengthA, 2.0);
    auto* j = make<B2PulleyJoint>(*w, def);
    EXPECT_EQ(j->m_maxLength1, 2.0);
    steps(*w, 100);
    EXPECT_TRUE(allFinite(*w));
    // Side A hangs at the rope's length; side B is free and falls.
    EXPECT_NEAR(j->getLength1(), 2.0, kLinearSlop);
    EXPECT_GT(b->getPosition().y, 5.0);
    EXPECT_EQ(log.count("ratio 0"), 1);
  }
  {
    LogCapture log;
    auto w = makeWorld();
    B2Body* a = disc(*w, B2Body::b2_staticBody, -2, 3, 0.25);
    B2Body* b = disc(*w, B2Body::b2_dynamicBody, 2, 3, 0.25);
    B2PulleyJointDef def;
    def.initialize(a, b, B2Vec2(-2, 0), B2Vec2(2, 0), B2Vec2(-2, 3), B2Vec2(2, 3), 1.0);
    def.maxLengthA = 1.0;  // side A's limit row is active from the start
    auto* j = make<B2PulleyJoint>(*w, def);
    steps(*w, 100);
    EXPECT_TRUE(allFinite(*w));
    EXPECT_EQ(a->getPosition().y, 3.0);
    EXPECT_NEAR(j->getLength1() + j->getLength2(), 6.0, kLinearSlop);
    EXPECT_EQ(log.count("side A cannot move"), 1);
  }
}

TEST(JointSafety, DistanceJointWithCoincidentAnchorsStaysFinite) {
  LogCapture log;
  auto w = makeWorld(0, 0);
  B2Body* a = ground(*w);
  B2Body* b = disc(*w, B2Body::b2_dynamicBody, 0, 0, 0.25);
  B2DistanceJointDef def;
  def.bodyA = a;
  def.bodyB = b;
  def.length = 1.0;
  auto* j = make<B2DistanceJoint>(*w, def);
  steps(*w, 10);
  EXPECT_TRUE(allFinite(*w));
  EXPECT_EQ(b->getPosition().x, 0.0);
  EXPECT_EQ(log.count("anchors coincide"), 1);
  // Once apart, the rod takes its length again.
  b->setPosition(B2Vec2(0.5, 0));
  steps(*w, 20);
  EXPECT_NEAR(dist(j->getAnchorA(), j->getAnchorB()), 1.0, kLinearSlop);
}

TEST(JointSafety, RevoluteBetweenImmovableBodiesMovesNothing) {
  LogCapture log;
  auto w = makeWorld(0, 0);
  B2Body* a = ground(*w);
  B2Body* b = body(*w, B2Body::b2_kinematicBody, 1, 0);
  B2RevoluteJointDef def;
  def.bodyA = a;
  def.bodyB = b;
  def.enableLimit = true;
  def.enableMotor = true;
  def.maxMotorTorque = 10;
  auto* j = make<B2RevoluteJoint>(*w, def);
  steps(*w, 5);
  EXPECT_TRUE(allFinite(*w));
  EXPECT_EQ(b->getPosition().x, 1.0);
  EXPECT_FALSE(j->solvePositionConstraints(0.2));
  EXPECT_EQ(log.count("without inverse mass"), 1);
}

}  // namespace
