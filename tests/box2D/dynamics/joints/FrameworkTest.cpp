// The joint base, factory, definitions and the world's linking of joints.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "JointKit.h"

using namespace jkit;

namespace {

// Checks how joints are made, described and linked. Definitions go either straight into
// B2Joint::create, which hands back a unique_ptr, or through createJoint, which also puts the
// joint at the head of the world's list and of both bodies' edge lists. Every test calls makeWorld
// before anything else, since that call also sets the shared collision map. errorText turns a
// thrown std::exception into its message, or into an empty string when nothing is thrown.
std::string errorText(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

TEST(JointFactory, MakesTheJointOfEachTypeAndNothingForUnknownTypes) {
  auto w = makeWorld();
  B2Body* a = box(*w, B2Body::b2_dynamicBody, 0, 0, 0.5, 0.5);
  B2Body* b = box(*w, B2Body::b2_dynamicBody, 2, 0, 0.5, 0.5);
  B2RevoluteJointDef rd;
  B2PrismaticJointDef pd;
  B2DistanceJointDef dd;
  B2PulleyJointDef pud;
  B2MouseJointDef md;
  B2LineJointDef ld;
  B2WeldJointDef wd;
  B2FrictionJointDef fd;
  struct Case {
    B2JointDef* def;
    int32_t type;
  } cases[] = {{&rd, 1}, {&pd, 2}, {&dd, 3}, {&pud, 4}, {&md, 5}, {&ld, 7}, {&wd, 8}, {&fd, 9}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.def->type, c.type);
    c.def->bodyA = a;
    c.def->bodyB = b;
    std::unique_ptr<B2Joint> j = B2Joint::create(*c.def, nullptr);
    ASSERT_NE(j, nullptr) << c.type;
    EXPECT_EQ(j->getType(), c.type);
    EXPECT_EQ(j->ID, 0);
  }
  EXPECT_NE(dynamic_cast<B2DistanceJoint*>(B2Joint::create(dd, nullptr).get()), nullptr);
  // A plain base definition has type 0. It and the values 12 and -1 give a null result, not an
  // exception, so a caller of create has to test for null.
  B2JointDef unknown;
  unknown.bodyA = a;
  unknown.bodyB = b;
  EXPECT_EQ(B2Joint::create(unknown, nullptr), nullptr);
  unknown.type = 12;
  EXPECT_EQ(B2Joint::create(unknown, nullptr), nullptr);
  unknown.type = -1;
  EXPECT_EQ(B2Joint::create(unknown, nullptr), nullptr);
}

TEST(JointFactory, RefusesAWrongDefinitionClassAndASingleBody) {
  auto w = makeWorld();
  B2Body* a = box(*w, B2Body::b2_dynamicBody, 0, 0, 0.5, 0.5);
  B2Body* b = box(*w, B2Body::b2_dynamicBody, 2, 0, 0.5, 0.5);
  B2RevoluteJointDef rd;
  // Type 3 picks the distance joint, but the object is a revolute definition, so the cast to the
  // definition class fails.
  rd.type = 3;
  rd.bodyA = a;
  rd.bodyB = b;
  EXPECT_EQ(errorText([&] { B2Joint::create(rd, nullptr); }), "Invalid Cast");
  B2DistanceJointDef same;
  same.bodyA = a;
  same.bodyB = a;
  EXPECT_EQ(errorText([&] { w->createJoint(same); }), "Assertion Failed");
  // Two unset bodies count as one body used twice, hence the same message as above. With only
  // bodyA set the bodies differ, and the null one is hit instead.
  B2DistanceJointDef none;
  EXPECT_EQ(errorText([&] { w->createJoint(none); }), "Assertion Failed");
  B2DistanceJointDef half;
  half.bodyA = a;
  EXPECT_EQ(errorText([&] { w->createJoint(half); }), "Null Object Reference");
  B2RevoluteJointDef rdn;
  EXPECT_EQ(errorText([&] { rdn.initialize(a, nullptr, B2Vec2(0, 0)); }), "Null Object Reference");
  // None of the refused calls may leave a half-linked joint behind, in the world or on the body.
  EXPECT_EQ(w->getJointCount(), 0);
  EXPECT_EQ(a->getJointList(), nullptr);
}

TEST(JointBase, DefinitionDefaultsAndJacobian) {
  B2JointDef def;
  EXPECT_EQ(def.type, 0);
  EXPECT_FALSE(def.collideConnected);
  EXPECT_EQ(def.ID, 0);
  EXPECT_EQ(def.actor1, 0);
  EXPECT_EQ(def.actor2, 0);
  EXPECT_EQ(std::string(B2JointDef::CENTER), "center");
  B2DistanceJointDef dd;
  EXPECT_EQ(dd.length, 1.0);
  EXPECT_EQ(dd.frequencyHz, 0.0);
  EXPECT_EQ(dd.dampingRatio, 0.0);
  B2PrismaticJointDef pd;
  EXPECT_EQ(pd.localAxisA.x, 1.0);
  EXPECT_EQ(pd.localAxisA.y, 0.0);
  B2MouseJointDef md;
  EXPECT_EQ(md.frequencyHz, 5.0);
  EXPECT_EQ(md.dampingRatio, 0.7);
  B2PulleyJointDef pud;
  EXPECT_TRUE(pud.collideConnected);
  EXPECT_EQ(pud.groundAnchorA.x, -1.0);
  EXPECT_EQ(pud.groundAnchorB.y, 1.0);
  EXPECT_EQ(pud.localAnchorA.x, -1.0);
  EXPECT_EQ(pud.ratio, 1.0);
  B2GearJointDef gd;
  EXPECT_EQ(gd.type, 6);
  EXPECT_EQ(gd.ratio, 1.0);

  B2Jacobian J;
  J.set(B2Vec2(1, 2), 3, B2Vec2(4, 5), 6);
  // With all velocities at 1 the result is the sum of the entries: 1 + 2 + 3 + 4 + 5 + 6 = 21.
  EXPECT_EQ(J.compute(B2Vec2(1, 1), 1, B2Vec2(1, 1), 1), 21.0);
  J.setZero();
  EXPECT_EQ(J.compute(B2Vec2(1, 1), 1, B2Vec2(1, 1), 1), 0.0);
}

TEST(JointWorld, LinksEdgesAtTheHeadsAndKeepsNextAfterDestroy) {
  auto w = makeWorld();
  B2Body* a = box(*w, B2Body::b2_dynamicBody, 0, 0, 0.5, 0.5);
  B2Body* b = box(*w, B2Body::b2_dynamicBody, 2, 0, 0.5, 0.5);
  B2DistanceJointDef def;
  def.initialize(a, b, B2Vec2(0, 0), B2Vec2(2, 0));
  B2Joint* j1 = w->createJoint(def);
  B2Joint* j2 = w->createJoint(def);
  EXPECT_EQ(w->getJointCount(), 2);
  // The newest joint comes first, so the list reads j2, j1. The body's edge list has the same
  // order, running through the edges stored inside the joints.
  EXPECT_EQ(w->getJointList(), j2);
  EXPECT_EQ(j2->getNext(), j1);
  EXPECT_EQ(a->getJointList(), &j2->m_edgeA);
  EXPECT_EQ(a->getJointList()->other, b);
  EXPECT_EQ(a->getJointList()->next, &j1->m_edgeA);
  EXPECT_EQ(b->getJointList(), &j2->m_edgeB);
  EXPECT_EQ(b->getJointList()->other, a);
  EXPECT_TRUE(j1->isActive());
  // Unlinking moves the heads back to j1, yet j2 can still be read and keeps its next pointer, so
  // a loop can destroy the joint it stands on and go on.
  w->destroyJoint(j2);
  EXPECT_TRUE(j2->isDestroyed());
  EXPECT_EQ(j2->getNext(), j1);
  EXPECT_EQ(w->getJointList(), j1);
  EXPECT_EQ(a->getJointList(), &j1->m_edgeA);
  a->setActive(false);
  EXPECT_FALSE(j1->isActive());
}

TEST(JointWorld, UnconnectedBodiesStopTouchingAndTouchAgainAfterDestroy) {
  auto w = makeWorld(0.0, 10.0, true);
  // Gravity is positive, so bodies fall towards larger y. The slab's upper edge is at 1 - 0.5 =
  // 0.5, just where b's lower edge lies, and the two touch from the start.
  B2Body* g = box(*w, B2Body::b2_staticBody, 0, 1, 5, 0.5);
  B2Body* b = box(*w, B2Body::b2_dynamicBody, 0, 0, 0.5, 0.5);
  steps(*w, 20);
  ASSERT_EQ(w->getContactCount(), 1);
  B2WeldJointDef def;
  def.initialize(g, b, B2Vec2(0, 0));
  B2Joint* j = w->createJoint(def);
  steps(*w, 1);
  EXPECT_EQ(w->getContactCount(), 0);
  w->destroyJoint(j);
  // The broad phase pairs the boxes again once b's box leaves its fattened
  // bounds (0.1 units), so b sinks by less than that before it rests again.
  for (int i = 0; i < 40 && w->getContactCount() == 0; ++i) steps(*w, 1);
  EXPECT_EQ(w->getContactCount(), 1);
  steps(*w, 100);
  EXPECT_EQ(w->getContactCount(), 1);
  EXPECT_LT(b->getPosition().y, 0.1);
}

TEST(JointDefinitions, InitializeCopiesLocalPointsAndMeasures) {
  auto w = makeWorld();
  // Both bodies sit unrotated at the origin, so world points and local points have the same
  // numbers.
  B2Body* a = body(*w, B2Body::b2_dynamicBody, 0, 0);
  B2Body* b = body(*w, B2Body::b2_dynamicBody, 0, 0);
  B2DistanceJointDef dd;
  // Set before initialize to show that it resets both to 0; a soft joint has to set them
  // afterwards.
  dd.frequencyHz = 3;
  dd.dampingRatio = 0.5;
  dd.initialize(a, b, B2Vec2(0, 0), B2Vec2(3, 4));
  EXPECT_EQ(dd.localAnchorB.x, 3.0);
  EXPECT_EQ(dd.localAnchorB.y, 4.0);
  EXPECT_EQ(dd.length, 5.0);
  EXPECT_EQ(dd.frequencyHz, 0.0);
  EXPECT_EQ(dd.dampingRatio, 0.0);
  // The pooled temporaries the local points came from are handed out again.
  for (int i = 0; i < 600; ++i) a->getLocalPoint(B2Vec2(9, 9));
  EXPECT_EQ(dd.localAnchorB.x, 3.0);

  B2Body* c = body(*w, B2Body::b2_dynamicBody, 1, 2, 0.5);
  B2RevoluteJointDef rd;
  rd.initialize(a, c, B2Vec2(1, 2));
  // c is turned by 0.5 and a by 0, so the reference angle is 0.5 - 0, and the new joint measures
  // its own angle as 0 from there.
  EXPECT_NEAR(rd.referenceAngle, 0.5, 1e-15);
  EXPECT_NEAR(rd.localAnchorB.x, 0.0, 1e-15);
  EXPECT_NEAR(rd.localAnchorB.y, 0.0, 1e-15);
  auto* rj = make<B2RevoluteJoint>(*w, rd);
  EXPECT_NEAR(rj->getJointAngle(), 0.0, 1e-15);

  B2Body* g = ground(*w);
  B2Body* p = body(*w, B2Body::b2_dynamicBody, 0, 5);
  B2Body* q = body(*w, B2Body::b2_dynamicBody, 5, 3);
  B2PulleyJointDef pd;
  // The ropes measure 10 - 5 = 5 and 10 - 3 = 7, so the constant is 5 + 1 * 7 = 12. Each maximum
  // leaves 2 units for the other side: 12 - 2 = 10.
  pd.initialize(p, q, B2Vec2(0, 10), B2Vec2(5, 10), B2Vec2(0, 5), B2Vec2(5, 3), 1.0);
  EXPECT_EQ(pd.lengthA, 5.0);
  EXPECT_EQ(pd.lengthB, 7.0);
  EXPECT_EQ(pd.maxLengthA, 10.0);
  EXPECT_EQ(pd.maxLengthB, 10.0);
  auto* pj = make<B2PulleyJoint>(*w, pd);
  EXPECT_EQ(pj->m_constant, 12.0);
  EXPECT_EQ(pj->m_maxLength1, 10.0);
  EXPECT_EQ(pj->m_maxLength2, 10.0);
  EXPECT_EQ(pj->getGroundAnchorA().y, 10.0);
  EXPECT_EQ(pj->getGroundAnchorB().x, 5.0);
  // With ratio 2 the constant is 5 + 2 * 7 = 19. Side A may reach 19 - 2 * 2 = 15 and side B (19 -
  // 2) / 2 = 8.5.
  pd.initialize(p, q, B2Vec2(0, 10), B2Vec2(5, 10), B2Vec2(0, 5), B2Vec2(5, 3), 2.0);
  EXPECT_EQ(pd.maxLengthA, 15.0);
  EXPECT_EQ(pd.maxLengthB, 8.5);
  EXPECT_EQ(make<B2PulleyJoint>(*w, pd)->m_constant, 19.0);
  (void)g;
}

TEST(JointBase, SettersThatWakeAndSettersThatDoNot) {
  auto w = makeWorld(0, 0);
  B2Body* a = box(*w, B2Body::b2_dynamicBody, 0, 0, 0.5, 0.5);
  B2Body* b = box(*w, B2Body::b2_dynamicBody, 1, 0, 0.5, 0.5);
  B2RevoluteJointDef rd;
  rd.initialize(a, b, B2Vec2(0.5, 0));
  auto* rj = make<B2RevoluteJoint>(*w, rd);
  B2PrismaticJointDef pd;
  pd.initialize(a, b, B2Vec2(0.5, 0), B2Vec2(1, 0));
  auto* pj = make<B2PrismaticJoint>(*w, pd);
  B2DistanceJointDef dd;
  dd.initialize(a, b, B2Vec2(0, 0), B2Vec2(1, 0));
  auto* dj = make<B2DistanceJoint>(*w, dd);
  auto sleep = [&] {
    a->setAwake(false);
    b->setAwake(false);
  };
  auto asleep = [&] { return !a->isAwake() && !b->isAwake(); };
  sleep();
  rj->enableLimit(true);
  rj->setLimits(-1, 1);
  rj->enableMotor(true);
  rj->setMaxMotorTorque(5);
  dj->setLength(2);
  dj->setFrequency(3);
  dj->setDampingRatio(1);
  // Must run before the two getters below: after them the bodies are no longer both asleep, with
  // no setter called in between.
  EXPECT_TRUE(asleep());
  EXPECT_EQ(rj->getMotorTorque(), 5.0);
  EXPECT_TRUE(rj->isMotorEnabled());
  EXPECT_FALSE(asleep());
  sleep();
  rj->setMotorSpeed(1);
  EXPECT_FALSE(asleep());
  sleep();
  // The same getter on the prismatic joint leaves the bodies asleep.
  EXPECT_FALSE(pj->isMotorEnabled());
  EXPECT_TRUE(asleep());
  pj->setMaxMotorForce(pj->m_maxMotorForce);  // unchanged value still wakes
  EXPECT_FALSE(asleep());
}

}  // namespace
