/*
 * Joins two bodies by a rope over two ground anchors, so that length one plus ratio times length
 * two may not exceed a constant, and each side also has its own maximum length. The init pass
 * decides which of these three limits are active and stores their directions and masses. The
 * velocity and position passes then work only on the active ones, rope first and sides afterwards,
 * so the init pass must run before them in a step. Impulses act along the rope and only ever pull
 * towards the ground anchors.
 */
#include "box2D/dynamics/joints/B2PulleyJoint.h"

#include <cmath>

#include "box2D/common/B2Settings.h"
#include "box2D/common/math/B2Math.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2World.h"
#include "box2D/dynamics/joints/JointMath.h"

namespace box2D::dynamics::joints {

using common::B2Settings;
using common::math::B2Math;
using detail::arm;
using detail::cross;

// Read when a definition is initialized and when a joint is built; changing it later does not
// alter the maximum lengths of existing joints.
double B2PulleyJoint::b2_minPulleyLength = 2.0;

namespace {

// The longest a side may become while the other is drawn to the minimum
// length. With a zero ratio side B does not count in the rope, so the rope
// sets no limit on it.
double maxLengthOfB(double total, double ratio) {
  if (ratio == 0.0) return B2Math::MAX_VALUE;
  return (total - B2PulleyJoint::b2_minPulleyLength) / ratio;
}

// Sets u to the unit vector of u, or to zero for a side too short to have a direction.
double normalizeSide(B2Joint::B2Vec2& u) {
  const double length = u.length();
  // The measured length is returned even when the direction is dropped, so the length tests stay
  // correct. A zero direction makes the impulses along that side zero.
  if (length > B2Settings::b2_linearSlop) u.multiply(1.0 / length);
  else u.setZero();
  return length;
}

}  // namespace

B2PulleyJointDef::B2PulleyJointDef() {
  type = 4;
  // Unlike the base default, the two bodies keep colliding with each other, since the rope does
  // not hold them together.
  collideConnected = true;
}

// Takes world points and measures the rope as it lies now. With lengths 4 and 3, ratio 2 and a
// minimum length of 2, the constant is 10, side A may reach 10 - 2 * 2 = 6 and side B (10 - 2) / 2
// = 4.
void B2PulleyJointDef::initialize(B2Body* bA, B2Body* bB, const B2Vec2& gaA, const B2Vec2& gaB, const B2Vec2& anchorA,
                                  const B2Vec2& anchorB, double r) {
  detail::requireBodies(bA, bB);
  bodyA = bA;
  bodyB = bB;
  groundAnchorA.setV(gaA);
  groundAnchorB.setV(gaB);
  localAnchorA.setV(bodyA->getLocalPoint(anchorA));
  localAnchorB.setV(bodyB->getLocalPoint(anchorB));
  const double d1X = anchorA.x - gaA.x;
  const double d1Y = anchorA.y - gaA.y;
  lengthA = std::sqrt(d1X * d1X + d1Y * d1Y);
  const double d2X = anchorB.x - gaB.x;
  const double d2Y = anchorB.y - gaB.y;
  lengthB = std::sqrt(d2X * d2X + d2Y * d2Y);
  ratio = r;
  const double C = lengthA + ratio * lengthB;
  maxLengthA = C - ratio * B2PulleyJoint::b2_minPulleyLength;
  maxLengthB = maxLengthOfB(C, ratio);
}

B2PulleyJoint::B2PulleyJoint(const B2PulleyJointDef& def) : B2Joint(def) {
  // Body A must exist and belong to a world, as the ground body is found through it.
  m_ground = m_bodyA->m_world->m_groundBody;
  const B2Vec2& g = m_ground->m_xf.position;
  // Kept relative to the ground body's position, so the anchors follow it if it moves. Its
  // rotation is not taken into account here or in the solver passes.
  m_groundAnchor1.set(def.groundAnchorA.x - g.x, def.groundAnchorA.y - g.y);
  m_groundAnchor2.set(def.groundAnchorB.x - g.x, def.groundAnchorB.y - g.y);
  m_localAnchor1.setV(def.localAnchorA);
  m_localAnchor2.setV(def.localAnchorB);
  m_ratio = def.ratio;
  m_constant = def.lengthA + m_ratio * def.lengthB;
  // The definition may shorten a side's maximum but not lengthen it beyond what the rope allows,
  // even when its fields were filled in by hand.
  m_maxLength1 = B2Math::min(def.maxLengthA, m_constant - m_ratio * b2_minPulleyLength);
  m_maxLength2 = B2Math::min(def.maxLengthB, maxLengthOfB(m_constant, m_ratio));
  if (m_ratio == 0.0) reportOnce(1, "B2PulleyJoint: ratio 0, side B is not held by the rope");
}

B2Joint::B2Vec2 B2PulleyJoint::getAnchorA() const { return m_bodyA->getWorldPoint(m_localAnchor1); }

B2Joint::B2Vec2 B2PulleyJoint::getAnchorB() const { return m_bodyB->getWorldPoint(m_localAnchor2); }

B2Joint::B2Vec2 B2PulleyJoint::getReactionForce(double inv_dt) const {
  return B2Vec2(inv_dt * m_impulse * m_u2.x, inv_dt * m_impulse * m_u2.y);
}

double B2PulleyJoint::getReactionTorque(double) const { return 0.0; }

B2Joint::B2Vec2 B2PulleyJoint::getGroundAnchorA() const {
  B2Vec2 a = m_ground->m_xf.position.copy();
  a.add(m_groundAnchor1);
  return a;
}

B2Joint::B2Vec2 B2PulleyJoint::getGroundAnchorB() const {
  B2Vec2 a = m_ground->m_xf.position.copy();
  a.add(m_groundAnchor2);
  return a;
}

// Measures from the current transforms instead of the solver's stored direction, so it also works
// before the first step.
double B2PulleyJoint::getLength1() const {
  const B2Vec2 p = m_bodyA->getWorldPoint(m_localAnchor1);
  const double dX = p.x - (m_ground->m_xf.position.x + m_groundAnchor1.x);
  const double dY = p.y - (m_ground->m_xf.position.y + m_groundAnchor1.y);
  return std::sqrt(dX * dX + dY * dY);
}

double B2PulleyJoint::getLength2() const {
  const B2Vec2 p = m_bodyB->getWorldPoint(m_localAnchor2);
  const double dX = p.x - (m_ground->m_xf.position.x + m_groundAnchor2.x);
  const double dY = p.y - (m_ground->m_xf.position.y + m_groundAnchor2.y);
  return std::sqrt(dX * dX + dY * dY);
}

// Turns a resistance into a mass. A zero result makes the impulses computed from it zero, so a
// pair of immovable bodies produces no infinities.
double B2PulleyJoint::invert(double k, uint32_t kind, const char* text) {
  if (k > 0.0) return 1.0 / k;
  reportOnce(kind, text);
  return 0.0;
}

void B2PulleyJoint::initVelocityConstraints(const B2TimeStep& step) {
  B2Body* bA = m_bodyA;
  B2Body* bB = m_bodyB;
  const B2Vec2 r1 = arm(bA->m_xf.R, m_localAnchor1, bA->m_sweep.localCenter);
  const B2Vec2 r2 = arm(bB->m_xf.R, m_localAnchor2, bB->m_sweep.localCenter);
  const B2Vec2& g = m_ground->m_xf.position;
  m_u1.set(bA->m_sweep.c.x + r1.x - (g.x + m_groundAnchor1.x), bA->m_sweep.c.y + r1.y - (g.y + m_groundAnchor1.y));
  m_u2.set(bB->m_sweep.c.x + r2.x - (g.x + m_groundAnchor2.x), bB->m_sweep.c.y + r2.y - (g.y + m_groundAnchor2.y));
  // Normalizes m_u1 in place, so the length must be taken here; afterwards the vector holds only
  // the direction from the ground anchor to the body.
  const double length1 = normalizeSide(m_u1);
  const double length2 = normalizeSide(m_u2);

  // Positive means slack. With a constant of 10 and ratio 2, lengths 5 and 2 leave 1 to spare,
  // while 5 and 3 overshoot by 1 and make the rope taut.
  const double C = m_constant - length1 - m_ratio * length2;
  if (C > 0.0) {
    m_state = e_inactiveLimit;
    // A slack rope carries no tension, so the old impulse must not be warm started when it next
    // becomes taut.
    m_impulse = 0.0;
  } else {
    m_state = e_atUpperLimit;
  }
  // Tested apart from the rope, because a side can reach its own maximum while the rope as a whole
  // is slack. A length equal to the maximum already counts as at the limit.
  if (length1 < m_maxLength1) {
    m_limitState1 = e_inactiveLimit;
    m_limitImpulse1 = 0.0;
  } else {
    m_limitState1 = e_atUpperLimit;
  }
  if (length2 < m_maxLength2) {
    m_limitState2 = e_inactiveLimit;
    m_limitImpulse2 = 0.0;
  } else {
    m_limitState2 = e_atUpperLimit;
  }

  const double cr1u = cross(r1, m_u1);
  const double cr2u = cross(r2, m_u2);
  // How much speed along the rope a unit impulse gives side A: its inverse mass plus the spin
  // caused by pulling off-centre.
  const double k1 = bA->m_invMass + bA->m_invI * cr1u * cr1u;
  const double k2 = bB->m_invMass + bB->m_invI * cr2u * cr2u;
  // A side that cannot move along its rope (or a rope too short to have a
  // direction) gets no mass rather than an infinite one.
  m_limitMass1 = invert(k1, 2, "B2PulleyJoint: side A cannot move along its rope");
  m_limitMass2 = invert(k2, 4, "B2PulleyJoint: side B cannot move along its rope");
  // The ratio counts twice for side B, once in the impulse it receives and once in how its speed
  // enters the rope length. With k1 and k2 both 1 and ratio 2, the sum is 5 and the mass 0.2.
  m_pulleyMass = invert(k1 + m_ratio * m_ratio * k2, 8, "B2PulleyJoint: neither side can move along the rope");

  if (step.warmStarting) {
    m_impulse *= step.dtRatio;
    m_limitImpulse1 *= step.dtRatio;
    m_limitImpulse2 *= step.dtRatio;
    // The minus signs turn the outward directions into pulls towards the ground anchors. Side B
    // receives the rope impulse times the ratio, but its own limit impulse unscaled.
    const double P1X = (-m_impulse - m_limitImpulse1) * m_u1.x;
    const double P1Y = (-m_impulse - m_limitImpulse1) * m_u1.y;
    const double P2X = (-m_ratio * m_impulse - m_limitImpulse2) * m_u2.x;
    const double P2Y = (-m_ratio * m_impulse - m_limitImpulse2) * m_u2.y;
    bA->m_linearVelocity.x += bA->m_invMass * P1X;
    bA->m_linearVelocity.y += bA->m_invMass * P1Y;
    bA->m_angularVelocity += bA->m_invI * (r1.x * P1Y - r1.y * P1X);
    bB->m_linearVelocity.x += bB->m_invMass * P2X;
    bB->m_linearVelocity.y += bB->m_invMass * P2Y;
    bB->m_angularVelocity += bB->m_invI * (r2.x * P2Y - r2.y * P2X);
  } else {
    m_impulse = 0.0;
    m_limitImpulse1 = 0.0;
    m_limitImpulse2 = 0.0;
  }
}

// Solves the active limits one after another, writing to the bodies directly, so each block reads
// velocities already changed by the one before. The directions stay those of the init pass.
void B2PulleyJoint::solveVelocityConstraints(const B2TimeStep&) {
  B2Body* bA = m_bodyA;
  B2Body* bB = m_bodyB;
  const B2Vec2 r1 = arm(bA->m_xf.R, m_localAnchor1, bA->m_sweep.localCenter);
  const B2Vec2 r2 = arm(bB->m_xf.R, m_localAnchor2, bB->m_sweep.localCenter);

  if (m_state == e_atUpperLimit) {
    const double v1X = bA->m_linearVelocity.x - bA->m_angularVelocity * r1.y;
    const double v1Y = bA->m_linearVelocity.y + bA->m_angularVelocity * r1.x;
    const double v2X = bB->m_linearVelocity.x - bB->m_angularVelocity * r2.y;
    const double v2Y = bB->m_linearVelocity.y + bB->m_angularVelocity * r2.x;
    // The rate at which slack grows; a negative value means the rope is being stretched.
    const double Cdot = -(m_u1.x * v1X + m_u1.y * v1Y) - m_ratio * (m_u2.x * v2X + m_u2.y * v2Y);
    double impulse = m_pulleyMass * (-Cdot);
    const double oldImpulse = m_impulse;
    // A rope can pull but not push, so the total stays at or above zero while a single correction
    // may be negative. With a total of 0.3 and a correction of -0.5, the total becomes 0 and only
    // -0.3 is applied.
    m_impulse = B2Math::max(0.0, m_impulse + impulse);
    impulse = m_impulse - oldImpulse;
    const double P1X = -impulse * m_u1.x;
    const double P1Y = -impulse * m_u1.y;
    const double P2X = -m_ratio * impulse * m_u2.x;
    const double P2Y = -m_ratio * impulse * m_u2.y;
    bA->m_linearVelocity.x += bA->m_invMass * P1X;
    bA->m_linearVelocity.y += bA->m_invMass * P1Y;
    bA->m_angularVelocity += bA->m_invI * (r1.x * P1Y - r1.y * P1X);
    bB->m_linearVelocity.x += bB->m_invMass * P2X;
    bB->m_linearVelocity.y += bB->m_invMass * P2Y;
    bB->m_angularVelocity += bB->m_invI * (r2.x * P2Y - r2.y * P2X);
  }

  // Stops side A from moving further out, using its own mass and total, independently of the
  // rope's impulse. Body B is not touched.
  if (m_limitState1 == e_atUpperLimit) {
    const double v1X = bA->m_linearVelocity.x - bA->m_angularVelocity * r1.y;
    const double v1Y = bA->m_linearVelocity.y + bA->m_angularVelocity * r1.x;
    const double Cdot = -(m_u1.x * v1X + m_u1.y * v1Y);
    double impulse = -m_limitMass1 * Cdot;
    const double oldImpulse = m_limitImpulse1;
    m_limitImpulse1 = B2Math::max(0.0, m_limitImpulse1 + impulse);
    impulse = m_limitImpulse1 - oldImpulse;
    const double P1X = -impulse * m_u1.x;
    const double P1Y = -impulse * m_u1.y;
    bA->m_linearVelocity.x += bA->m_invMass * P1X;
    bA->m_linearVelocity.y += bA->m_invMass * P1Y;
    bA->m_angularVelocity += bA->m_invI * (r1.x * P1Y - r1.y * P1X);
  }

  if (m_limitState2 == e_atUpperLimit) {
    const double v2X = bB->m_linearVelocity.x - bB->m_angularVelocity * r2.y;
    const double v2Y = bB->m_linearVelocity.y + bB->m_angularVelocity * r2.x;
    const double Cdot = -(m_u2.x * v2X + m_u2.y * v2Y);
    double impulse = -m_limitMass2 * Cdot;
    const double oldImpulse = m_limitImpulse2;
    m_limitImpulse2 = B2Math::max(0.0, m_limitImpulse2 + impulse);
    impulse = m_limitImpulse2 - oldImpulse;
    const double P2X = -impulse * m_u2.x;
    const double P2Y = -impulse * m_u2.y;
    bB->m_linearVelocity.x += bB->m_invMass * P2X;
    bB->m_linearVelocity.y += bB->m_invMass * P2Y;
    bB->m_angularVelocity += bB->m_invI * (r2.x * P2Y - r2.y * P2X);
  }
}

// Corrects stretch by moving the bodies' centres and angles. Which limits are handled was decided
// in the init pass; one that was inactive then is skipped here, even if it has been passed since.
bool B2PulleyJoint::solvePositionConstraints(double) {
  B2Body* bA = m_bodyA;
  B2Body* bB = m_bodyB;
  const B2Vec2& g = m_ground->m_xf.position;
  const double s1X = g.x + m_groundAnchor1.x;
  const double s1Y = g.y + m_groundAnchor1.y;
  const double s2X = g.x + m_groundAnchor2.x;
  const double s2Y = g.y + m_groundAnchor2.y;
  double linearError = 0.0;

  if (m_state == e_atUpperLimit) {
    // The arms and directions are measured afresh, since earlier position passes may have moved
    // the bodies.
    const B2Vec2 r1 = arm(bA->m_xf.R, m_localAnchor1, bA->m_sweep.localCenter);
    const B2Vec2 r2 = arm(bB->m_xf.R, m_localAnchor2, bB->m_sweep.localCenter);
    m_u1.set(bA->m_sweep.c.x + r1.x - s1X, bA->m_sweep.c.y + r1.y - s1Y);
    m_u2.set(bB->m_sweep.c.x + r2.x - s2X, bB->m_sweep.c.y + r2.y - s2Y);
    const double length1 = normalizeSide(m_u1);
    const double length2 = normalizeSide(m_u2);
    double C = m_constant - length1 - m_ratio * length2;
    // Overshoot is a negative C, so its negation is the error. Starting from zero keeps slack from
    // counting as one.
    linearError = B2Math::max(linearError, -C);
    // Leaves a slop's width of stretch, so the limit stays active instead of switching on and off.
    // The upper bound of zero prevents pushing, and the lower bound limits the move made in one
    // pass.
    C = B2Math::clamp(C + B2Settings::b2_linearSlop, -B2Settings::b2_maxLinearCorrection, 0.0);
    const double impulse = -m_pulleyMass * C;
    const double P1X = -impulse * m_u1.x;
    const double P1Y = -impulse * m_u1.y;
    const double P2X = -m_ratio * impulse * m_u2.x;
    const double P2Y = -m_ratio * impulse * m_u2.y;
    bA->m_sweep.c.x += bA->m_invMass * P1X;
    bA->m_sweep.c.y += bA->m_invMass * P1Y;
    bA->m_sweep.a += bA->m_invI * (r1.x * P1Y - r1.y * P1X);
    bB->m_sweep.c.x += bB->m_invMass * P2X;
    bB->m_sweep.c.y += bB->m_invMass * P2Y;
    bB->m_sweep.a += bB->m_invI * (r2.x * P2Y - r2.y * P2X);
    // The next blocks read the rotation from the transform, so it must match the new sweep before
    // they run.
    bA->synchronizeTransform();
    bB->synchronizeTransform();
  }

  if (m_limitState1 == e_atUpperLimit) {
    // Measured again because the rope block may have just moved body A; the old arm and length
    // would correct an error that is already partly gone.
    const B2Vec2 r1 = arm(bA->m_xf.R, m_localAnchor1, bA->m_sweep.localCenter);
    m_u1.set(bA->m_sweep.c.x + r1.x - s1X, bA->m_sweep.c.y + r1.y - s1Y);
    const double length1 = normalizeSide(m_u1);
    double C = m_maxLength1 - length1;
    linearError = B2Math::max(linearError, -C);
    C = B2Math::clamp(C + B2Settings::b2_linearSlop, -B2Settings::b2_maxLinearCorrection, 0.0);
    const double impulse = -m_limitMass1 * C;
    const double P1X = -impulse * m_u1.x;
    const double P1Y = -impulse * m_u1.y;
    bA->m_sweep.c.x += bA->m_invMass * P1X;
    bA->m_sweep.c.y += bA->m_invMass * P1Y;
    bA->m_sweep.a += bA->m_invI * (r1.x * P1Y - r1.y * P1X);
    bA->synchronizeTransform();
  }

  if (m_limitState2 == e_atUpperLimit) {
    const B2Vec2 r2 = arm(bB->m_xf.R, m_localAnchor2, bB->m_sweep.localCenter);
    m_u2.set(bB->m_sweep.c.x + r2.x - s2X, bB->m_sweep.c.y + r2.y - s2Y);
    const double length2 = normalizeSide(m_u2);
    // Side B's own maximum, without the ratio. When a zero ratio leaves it at MAX_VALUE, the
    // definition's maxLengthB can still set a smaller one.
    double C = m_maxLength2 - length2;
    linearError = B2Math::max(linearError, -C);
    C = B2Math::clamp(C + B2Settings::b2_linearSlop, -B2Settings::b2_maxLinearCorrection, 0.0);
    const double impulse = -m_limitMass2 * C;
    const double P2X = -impulse * m_u2.x;
    const double P2Y = -impulse * m_u2.y;
    bB->m_sweep.c.x += bB->m_invMass * P2X;
    bB->m_sweep.c.y += bB->m_invMass * P2Y;
    bB->m_sweep.a += bB->m_invI * (r2.x * P2Y - r2.y * P2X);
    bB->synchronizeTransform();
  }

  // Reports success only if the largest overshoot found before the corrections was under the slop,
  // so a pass that has just repaired a large error still returns false.
  return linearError < B2Settings::b2_linearSlop;
}

}  // namespace box2D::dynamics::joints
