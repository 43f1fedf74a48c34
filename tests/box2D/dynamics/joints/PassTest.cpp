// Single solver passes of the joints, called directly on bodies of known mass.

#include <gtest/gtest.h>

#include "JointKit.h"

using namespace jkit;

namespace {

// Runs a joint's solver methods by hand, without stepping the world, and compares the bodies with
// exact expected values. initVelocityConstraints comes first, because it derives the masses and
// limit states that the later passes read and also applies warm starting. A position pass then
// moves the bodies and returns whether it counts the joint as solved. In all but the gear test one
// body is static, so the whole correction shows on the other.
constexpr double kMaxAngularCorrection = kPi * 0.044444444444444446;

// Members are initialized in the order written, so w must stay first: a and b are made in it. Both
// bodies start at the origin.
struct Pair {
  std::unique_ptr<B2World> w = makeWorld(0, 0);
  B2Body* a = ground(*w);
  B2Body* b = disc(*w, B2Body::b2_dynamicBody, 0, 0, 0.5);
};

TEST(DistancePass, PositionErrorIsClampedAndSoftJointsMakeNone) {
  Pair p;
  p.b->setPosition(B2Vec2(2.5, 0));
  B2DistanceJointDef def;
  def.bodyA = p.a;
  def.bodyB = p.b;
  def.length = 2.0;
  auto* j = make<B2DistanceJoint>(*p.w, def);
  j->initVelocityConstraints(stepRecord());
  // The error is 2.5 - 2.0 = 0.5, but the argument caps one pass at 0.2. The passes after this one
  // reach 2.1 and then 2.0.
  EXPECT_FALSE(j->solvePositionConstraints(0.2));
  // The whole correction of 0.2 falls on the one movable body.
  EXPECT_NEAR(p.b->getPosition().x, 2.3, 1e-12);
  for (int i = 0; i < 3; ++i) j->solvePositionConstraints(0.2);
  EXPECT_TRUE(j->solvePositionConstraints(0.2));
  EXPECT_NEAR(p.b->getPosition().x, 2.0, 1e-12);

  // A frequency above zero turns the rod into a spring, which acts through velocities only, so the
  // position error of 1.0 stays and still counts as solved.
  j->setFrequency(2.0);
  p.b->setPosition(B2Vec2(3, 0));
  EXPECT_TRUE(j->solvePositionConstraints(0.2));
  EXPECT_EQ(p.b->getPosition().x, 3.0);
}

TEST(DistancePass, WarmStartingRuleAndReaction) {
  Pair p;
  p.b->setPosition(B2Vec2(2, 0));
  B2DistanceJointDef def;
  def.initialize(p.a, p.b, B2Vec2(0, 0), B2Vec2(2, 0));
  auto* j = make<B2DistanceJoint>(*p.w, def);
  // Plays the part of an impulse left by an earlier step. The reaction is that impulse times the
  // inverse step: 0.02 * 100 = 2 along the rod.
  j->m_impulse = 0.02;
  j->initVelocityConstraints(stepRecord(1.0, true));
  EXPECT_EQ(j->getReactionForce(100).x, 2.0);
  EXPECT_EQ(j->getReactionForce(100).y, 0.0);
  EXPECT_EQ(j->getReactionTorque(100), 0.0);
  EXPECT_NEAR(p.b->getLinearVelocity().x, 0.02 * p.b->m_invMass, 1e-15);
  p.b->setLinearVelocity(B2Vec2(0, 0));
  j->initVelocityConstraints(stepRecord(1.0, false));
  EXPECT_EQ(j->m_impulse, 0.0);
  EXPECT_EQ(p.b->getLinearVelocity().x, 0.0);
  j->m_impulse = 0.02;
  j->initVelocityConstraints(stepRecord(0.0, true));  // a world's first step
  EXPECT_EQ(j->m_impulse, 0.0);
}

TEST(RevolutePass, LimitStatesFollowTheAngle) {
  // a stays at angle 0, so b's angle is the joint's angle. Limits closer than twice the slop, 4
  // degrees, count as equal at any angle. Otherwise the lower limit wins when both are passed:
  // with the reversed pair, 0.0 is below 0.5 and also above -0.5, and the state is the lower one.
  struct Case {
    double lower, upper, angle;
    int32_t state;
  } cases[] = {
      {0.3, 0.3, 0.0, B2Joint::e_equalLimits},
      {0.0, 2 * kAngularSlop - 1e-9, 1.0, B2Joint::e_equalLimits},
      {0.0, 2 * kAngularSlop + 1e-9, 1.0, B2Joint::e_atUpperLimit},
      {-0.5, 0.5, -0.5, B2Joint::e_atLowerLimit},
      {-0.5, 0.5, 0.5, B2Joint::e_atUpperLimit},
      {-0.5, 0.5, 0.1, B2Joint::e_inactiveLimit},
      {0.5, -0.5, 0.0, B2Joint::e_atLowerLimit},  // reversed limits are never inactive
      {0.5, -0.5, 0.9, B2Joint::e_atUpperLimit},
  };
  for (const Case& c : cases) {
    Pair p;
    p.b->setAngle(c.angle);
    B2RevoluteJointDef def;
    def.bodyA = p.a;
    def.bodyB = p.b;
    def.enableLimit = true;
    def.lowerAngle = c.lower;
    def.upperAngle = c.upper;
    auto* j = make<B2RevoluteJoint>(*p.w, def);
    j->initVelocityConstraints(stepRecord());
    EXPECT_EQ(j->m_limitState, c.state) << c.lower << " " << c.upper << " " << c.angle;
  }
}

TEST(RevolutePass, EqualLimitsPullByAtMostEightDegrees) {
  Pair p;
  B2RevoluteJointDef def;
  def.bodyA = p.a;
  def.bodyB = p.b;
  def.enableLimit = true;
  def.lowerAngle = def.upperAngle = 0.3;
  auto* j = make<B2RevoluteJoint>(*p.w, def);
  j->initVelocityConstraints(stepRecord());
  // The gap of 0.3 is more than the cap of 8 degrees, about 0.1396, so the angle goes 0.1396,
  // 0.2793, 0.3, and the fourth pass finds nothing to do.
  EXPECT_FALSE(j->solvePositionConstraints(0.2));
  EXPECT_NEAR(p.b->getAngle(), kMaxAngularCorrection, 1e-12);
  j->solvePositionConstraints(0.2);
  j->solvePositionConstraints(0.2);
  EXPECT_TRUE(j->solvePositionConstraints(0.2));
  EXPECT_NEAR(p.b->getAngle(), 0.3, 1e-12);
}

TEST(RevolutePass, MotorBetweenBodiesThatCannotTurnAppliesNothing) {
  auto w = makeWorld(0, 0);
  B2Body* a = ground(*w);
  B2Body* b = disc(*w, B2Body::b2_dynamicBody, 0, 0, 0.5);
  // Leaves both bodies with zero inverse inertia. Their sum cannot be divided by, so the motor
  // mass must come out as 0, and the limit error of 1.0 never becomes motion.
  b->setFixedRotation(true);
  B2RevoluteJointDef def;
  def.bodyA = a;
  def.bodyB = b;
  def.enableMotor = true;
  def.motorSpeed = 5;
  def.maxMotorTorque = 100;
  def.enableLimit = true;
  def.lowerAngle = def.upperAngle = 1.0;
  auto* j = make<B2RevoluteJoint>(*w, def);
  j->initVelocityConstraints(stepRecord());
  EXPECT_EQ(j->m_motorMass, 0.0);
  j->solveVelocityConstraints(stepRecord());
  j->solvePositionConstraints(0.2);
  EXPECT_EQ(b->getAngle(), 0.0);
  EXPECT_EQ(b->getAngularVelocity(), 0.0);
}

// Prismatic and line joints share the limit rules of their position pass.
template <class Def, class Joint>
void checkAxialSlop() {
  // after is the place expected once a single pass has run. A push aims at the slop's edge, not at
  // the limit itself: 3.01 moves by 0.01 - 0.005 to 3.005, while 3.5 would need 0.495 and is cut
  // to 0.2.
  struct Case {
    double x;
    double after;
    bool done;
  } cases[] = {
      {1.0 - 0.003, 1.0 - 0.003, true},  // inside the slop: no axial push
      {1.0 - 0.01, 1.0 - 0.005, false},  // pushed back to the slop
      {3.0 + 0.003, 3.0 + 0.003, true}, {3.0 + 0.01, 3.0 + 0.005, false},
      {3.0 + 0.5, 3.0 + 0.3, false},  // at most 0.2 per pass
  };
  for (const Case& c : cases) {
    Pair p;
    p.b->setPosition(B2Vec2(c.x, 0));
    Def def;
    def.bodyA = p.a;
    def.bodyB = p.b;
    def.enableLimit = true;
    def.lowerTranslation = 1.0;
    def.upperTranslation = 3.0;
    auto* j = make<Joint>(*p.w, def);
    j->initVelocityConstraints(stepRecord());
    EXPECT_EQ(j->solvePositionConstraints(0.2), c.done) << c.x;
    EXPECT_NEAR(p.b->getPosition().x, c.after, 1e-12) << c.x;
    EXPECT_NEAR(j->getJointTranslation(), c.after, 1e-12) << c.x;
  }
}

TEST(PrismaticPass, LimitsPushBackOnlyBeyondTheSlop) { checkAxialSlop<B2PrismaticJointDef, B2PrismaticJoint>(); }

TEST(LinePass, LimitsPushBackOnlyBeyondTheSlop) { checkAxialSlop<B2LineJointDef, B2LineJoint>(); }

TEST(PrismaticPass, HoldsTheAngleWhileTheLineJointLetsItTurn) {
  for (int kind = 0; kind < 2; ++kind) {
    Pair p;
    p.b->setPositionAndAngle(B2Vec2(1, 0.1), 0.2);
    B2Joint* j;
    if (kind == 0) {
      B2PrismaticJointDef def;
      def.bodyA = p.a;
      def.bodyB = p.b;
      j = p.w->createJoint(def);
    } else {
      B2LineJointDef def;
      def.bodyA = p.a;
      def.bodyB = p.b;
      j = p.w->createJoint(def);
    }
    j->initVelocityConstraints(stepRecord());
    EXPECT_FALSE(j->solvePositionConstraints(0.2));
    // The perpendicular offset is corrected in full; only the prismatic
    // joint also corrects the angle.
    EXPECT_NEAR(p.b->getPosition().y, 0.0, 1e-12) << kind;
    // The prismatic joint takes out all 0.2 radians at once, more than the revolute limit's cap of
    // about 0.14 would allow.
    EXPECT_NEAR(p.b->getAngle(), kind == 0 ? 0.0 : 0.2, 1e-12) << kind;
    EXPECT_NEAR(p.b->getPosition().x, 1.0, 1e-12) << kind;
  }
}

TEST(WeldPass, SolvedAfterInitializeAndNotWithAnAngleError) {
  Pair p;
  B2WeldJointDef def;
  def.initialize(p.a, p.b, B2Vec2(0.5, 0));
  auto* j = make<B2WeldJoint>(*p.w, def);
  j->initVelocityConstraints(stepRecord());
  EXPECT_TRUE(j->solvePositionConstraints(0.2));
  p.b->setAngle(3 * kAngularSlop);
  // Turning about the anchor leaves the point error at zero.
  p.b->setPosition(B2Vec2(0.5 - 0.5 * std::cos(3 * kAngularSlop), -0.5 * std::sin(3 * kAngularSlop)));
  // Three slops, 6 degrees, are over the tolerance, and the weld corrects all of it in one pass.
  EXPECT_FALSE(j->solvePositionConstraints(0.2));
  EXPECT_NEAR(p.b->getAngle(), 0.0, 1e-12);
}

TEST(PulleyPass, RopeCorrectsOnlyBeyondTheSlop) {
  struct Case {
    double stretch;
    bool done;
    double moved;
  } cases[] = {{0.01, false, 0.005}, {0.004, true, 0.0}};
  for (const Case& c : cases) {
    auto w = makeWorld(0, 0);
    B2Body* a = disc(*w, B2Body::b2_dynamicBody, 0, 5, 0.5);
    B2Body* b = disc(*w, B2Body::b2_staticBody, 5, 5, 0.5);
    B2PulleyJointDef def;
    def.initialize(a, b, B2Vec2(0, 0), B2Vec2(5, 0), B2Vec2(0, 5), B2Vec2(5, 5), 1.0);
    def.maxLengthA = def.maxLengthB = 100;  // only the rope row
    auto* j = make<B2PulleyJoint>(*w, def);
    // Moved only after the joint is made from lengths 5 and 5, so the rope total stays 10 and the
    // shift is pure stretch. For 0.01 the pass pulls back 0.01 - 0.005.
    a->setPosition(B2Vec2(0, 5 + c.stretch));
    j->initVelocityConstraints(stepRecord());
    EXPECT_EQ(j->m_state, B2Joint::e_atUpperLimit);
    EXPECT_EQ(j->solvePositionConstraints(0.2), c.done);
    EXPECT_NEAR(5 + c.stretch - a->getPosition().y, c.moved, 1e-12);
  }
}

TEST(GearPass, TwoRevolutesMakeAUnitJacobianAndSetRatioKeepsTheConstant) {
  auto w = makeWorld(0, 0);
  B2Body* g = ground(*w);
  B2Body* a = disc(*w, B2Body::b2_dynamicBody, 0, 0, 1.0);
  B2Body* b = disc(*w, B2Body::b2_dynamicBody, 3, 0, 0.5);
  B2RevoluteJointDef r1, r2;
  r1.initialize(g, a, B2Vec2(0, 0));
  r2.initialize(g, b, B2Vec2(3, 0));
  B2GearJointDef gd;
  gd.joint1 = w->createJoint(r1);
  gd.joint2 = w->createJoint(r2);
  gd.bodyA = a;
  gd.bodyB = b;
  auto* gear = make<B2GearJoint>(*w, gd);
  gear->initVelocityConstraints(stepRecord());
  EXPECT_EQ(gear->m_J.angularA, -1.0);
  EXPECT_EQ(gear->m_J.angularB, -1.0);
  EXPECT_EQ(gear->m_J.linearA.x, 0.0);
  EXPECT_NEAR(gear->m_mass, 1.0 / (a->m_invI + b->m_invI), 1e-12);
  a->setAngle(0.4);
  // a has 16 times b's inertia, as a disc's grows with the fourth power of its radius, so b takes
  // 16/17 of the 0.4: a ends near 0.376 and b near -0.376.
  gear->solvePositionConstraints(0.2);
  // coordinate1 + coordinate2 is back at 0, the correction split by inverse inertia.
  EXPECT_NEAR(a->getAngle() + b->getAngle(), 0.0, 1e-12);
  // The constant stays 0, so the same angles now give 0.376 - 2 * 0.376, an error left for the
  // next position pass.
  gear->setRatio(2);
  EXPECT_EQ(gear->m_constant, 0.0);
  // The Jacobian and the mass depend on the ratio, so they must be rebuilt before that pass.
  gear->initVelocityConstraints(stepRecord());
  EXPECT_TRUE(gear->solvePositionConstraints(0.2));
  EXPECT_NEAR(a->getAngle() + 2 * b->getAngle(), 0.0, 1e-12);
}

TEST(MousePass, ForceBoundAndTheBodysAngularDamping) {
  Pair p;
  B2MouseJointDef def;
  def.bodyA = p.a;
  def.bodyB = p.b;
  def.target.set(0.0, 0.0);
  def.maxForce = 0.0;
  auto* j = make<B2MouseJoint>(*p.w, def);
  // getTarget hands out the joint's own vector, so setting it here moves the target.
  j->getTarget().set(3, 0);
  EXPECT_EQ(j->getAnchorA().x, 3.0);
  p.b->setAngularVelocity(1.0);
  j->initVelocityConstraints(stepRecord());
  EXPECT_EQ(p.b->getAngularVelocity(), 0.98);
  // The impulse bound is maxForce times dt, here 0, so b stays still though the target is 3 units
  // away.
  j->solveVelocityConstraints(stepRecord());
  EXPECT_EQ(j->m_impulse.x, 0.0);
  EXPECT_EQ(p.b->getLinearVelocity().x, 0.0);
  EXPECT_EQ(j->getReactionTorque(100), 0.0);
  EXPECT_TRUE(j->solvePositionConstraints(0.2));
}

TEST(FrictionPass, ImpulsesStayWithinTheirBounds) {
  Pair p;
  B2FrictionJointDef def;
  def.initialize(p.a, p.b, B2Vec2(0, 0));
  def.maxForce = 2.0;
  def.maxTorque = 1.0;
  auto* j = make<B2FrictionJoint>(*p.w, def);
  p.b->setLinearVelocity(B2Vec2(30, 40));
  p.b->setAngularVelocity(50);
  j->initVelocityConstraints(stepRecord());
  // Stopping a slip speed of 50 takes far more than the allowed 2.0 * 0.01 = 0.02, so the impulse
  // is scaled down to about (-0.012, -0.016).
  j->solveVelocityConstraints(stepRecord());
  // Bounded by a disc, not a box: the impulse keeps the slip's direction.
  EXPECT_NEAR(j->m_linearImpulse.length(), 2.0 * kDt, 1e-15);
  EXPECT_NEAR(j->m_linearImpulse.x / j->m_linearImpulse.y, 0.75, 1e-12);
  EXPECT_NEAR(j->m_angularImpulse, -1.0 * kDt, 1e-15);
  EXPECT_TRUE(j->solvePositionConstraints(0.2));
}

}  // namespace
