/*
 * Locks two bodies together at an anchor and at a fixed relative angle, solving both as one
 * three-row system. The definition records the anchor in each body's frame and the current angle
 * difference. initVelocityConstraints fills the mass matrix and applies the stored impulse,
 * solveVelocityConstraints removes relative velocity and adds to that impulse, and
 * solvePositionConstraints refills the matrix for the current pose and corrects drift.
 */
#include "box2D/dynamics/joints/B2WeldJoint.h"

#include <cmath>

#include "box2D/common/B2Settings.h"
#include "box2D/common/math/B2Math.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/joints/JointMath.h"

namespace box2D::dynamics::joints {

using common::B2Settings;
using common::math::B2Math;
using detail::arm;

B2WeldJointDef::B2WeldJointDef() { type = 8; }

// The pose at this call is the one the weld keeps: bodies at angles 1.0 and 1.5 store 0.5, and a
// later difference of 0.6 counts as an error of 0.1.
void B2WeldJointDef::initialize(B2Body* bA, B2Body* bB, const B2Vec2& anchor) {
  detail::requireBodies(bA, bB);
  bodyA = bA;
  bodyB = bB;
  localAnchorA.setV(bodyA->getLocalPoint(anchor));
  localAnchorB.setV(bodyB->getLocalPoint(anchor));
  referenceAngle = bodyB->getAngle() - bodyA->getAngle();
}

B2WeldJoint::B2WeldJoint(const B2WeldJointDef& def) : B2Joint(def) {
  m_localAnchorA.setV(def.localAnchorA);
  m_localAnchorB.setV(def.localAnchorB);
  m_referenceAngle = def.referenceAngle;
}

B2Joint::B2Vec2 B2WeldJoint::getAnchorA() const { return m_bodyA->getWorldPoint(m_localAnchorA); }

B2Joint::B2Vec2 B2WeldJoint::getAnchorB() const { return m_bodyB->getWorldPoint(m_localAnchorB); }

B2Joint::B2Vec2 B2WeldJoint::getReactionForce(double inv_dt) const {
  return B2Vec2(inv_dt * m_impulse.x, inv_dt * m_impulse.y);
}

double B2WeldJoint::getReactionTorque(double inv_dt) const { return inv_dt * m_impulse.z; }

// Fills the symmetric matrix for the given arms: x and y for the anchor, z for the angle. Velocity
// and position passes share m_mass, so whoever solves with it needs it filled for the matching
// pose first.
void B2WeldJoint::fillMass(const B2Vec2& rA, const B2Vec2& rB) {
  const double mA = m_bodyA->m_invMass, mB = m_bodyB->m_invMass;
  const double iA = m_bodyA->m_invI, iB = m_bodyB->m_invI;
  m_mass.col1.x = mA + mB + rA.y * rA.y * iA + rB.y * rB.y * iB;
  m_mass.col2.x = -rA.y * rA.x * iA - rB.y * rB.x * iB;
  m_mass.col3.x = -rA.y * iA - rB.y * iB;
  m_mass.col1.y = m_mass.col2.x;
  m_mass.col2.y = mA + mB + rA.x * rA.x * iA + rB.x * rB.x * iB;
  m_mass.col3.y = rA.x * iA + rB.x * iB;
  m_mass.col1.z = m_mass.col3.x;
  m_mass.col2.z = m_mass.col3.y;
  m_mass.col3.z = iA + iB;
}

void B2WeldJoint::initVelocityConstraints(const B2TimeStep& step) {
  B2Body* bA = m_bodyA;
  B2Body* bB = m_bodyB;
  const B2Vec2 rA = arm(bA->m_xf.R, m_localAnchorA, bA->m_sweep.localCenter);
  const B2Vec2 rB = arm(bB->m_xf.R, m_localAnchorB, bB->m_sweep.localCenter);
  fillMass(rA, rB);
  if (step.warmStarting) {
    // Scales the whole stored impulse, angle part included, to the new step length; a dtRatio of
    // 0.5 turns 4 into 2.
    m_impulse.multiply(step.dtRatio);
    const double PX = m_impulse.x, PY = m_impulse.y;
    bA->m_linearVelocity.x -= bA->m_invMass * PX;
    bA->m_linearVelocity.y -= bA->m_invMass * PY;
    bA->m_angularVelocity -= bA->m_invI * ((rA.x * PY - rA.y * PX) + m_impulse.z);
    bB->m_linearVelocity.x += bB->m_invMass * PX;
    bB->m_linearVelocity.y += bB->m_invMass * PY;
    bB->m_angularVelocity += bB->m_invI * ((rB.x * PY - rB.y * PX) + m_impulse.z);
  } else {
    m_impulse.setZero();
  }
}

// Relies on m_mass from initVelocityConstraints. A weld may push or pull in any direction, so the
// impulse is accumulated without a clamp.
void B2WeldJoint::solveVelocityConstraints(const B2TimeStep&) {
  B2Body* bA = m_bodyA;
  B2Body* bB = m_bodyB;
  B2Vec2& vA = bA->m_linearVelocity;
  B2Vec2& vB = bB->m_linearVelocity;
  double wA = bA->m_angularVelocity;
  double wB = bB->m_angularVelocity;
  const B2Vec2 rA = arm(bA->m_xf.R, m_localAnchorA, bA->m_sweep.localCenter);
  const B2Vec2 rB = arm(bB->m_xf.R, m_localAnchorB, bB->m_sweep.localCenter);
  const double Cdot1X = vB.x - wB * rB.y - vA.x + wA * rA.y;
  const double Cdot1Y = vB.y + wB * rB.x - vA.y - wA * rA.x;
  const double Cdot2 = wB - wA;
  B2Vec3 impulse;
  m_mass.solve33(impulse, -Cdot1X, -Cdot1Y, -Cdot2);
  m_impulse.add(impulse);
  vA.x -= bA->m_invMass * impulse.x;
  vA.y -= bA->m_invMass * impulse.y;
  wA -= bA->m_invI * ((rA.x * impulse.y - rA.y * impulse.x) + impulse.z);
  vB.x += bB->m_invMass * impulse.x;
  vB.y += bB->m_invMass * impulse.y;
  wB += bB->m_invI * ((rB.x * impulse.y - rB.y * impulse.x) + impulse.z);
  // The spins were changed in local copies and must be stored back, unlike vA and vB, which are
  // references.
  bA->m_angularVelocity = wA;
  bB->m_angularVelocity = wB;
}

// Takes a full correction in one pass, with no cap on its size, and ignores the argument.
bool B2WeldJoint::solvePositionConstraints(double) {
  B2Body* bA = m_bodyA;
  B2Body* bB = m_bodyB;
  const B2Vec2 rA = arm(bA->m_xf.R, m_localAnchorA, bA->m_sweep.localCenter);
  const B2Vec2 rB = arm(bB->m_xf.R, m_localAnchorB, bB->m_sweep.localCenter);
  const double C1X = bB->m_sweep.c.x + rB.x - bA->m_sweep.c.x - rA.x;
  const double C1Y = bB->m_sweep.c.y + rB.y - bA->m_sweep.c.y - rA.y;
  const double C2 = bB->m_sweep.a - bA->m_sweep.a - m_referenceAngle;
  // Both errors describe the pose before this correction, so true means the joint was already
  // within tolerance when the pass began.
  const double positionError = std::sqrt(C1X * C1X + C1Y * C1Y);
  const double angularError = B2Math::abs(C2);
  // The arms may have turned since the velocity passes, so the matrix is rebuilt before solving.
  fillMass(rA, rB);
  B2Vec3 impulse;
  m_mass.solve33(impulse, -C1X, -C1Y, -C2);
  bA->m_sweep.c.x -= bA->m_invMass * impulse.x;
  bA->m_sweep.c.y -= bA->m_invMass * impulse.y;
  bA->m_sweep.a -= bA->m_invI * ((rA.x * impulse.y - rA.y * impulse.x) + impulse.z);
  bB->m_sweep.c.x += bB->m_invMass * impulse.x;
  bB->m_sweep.c.y += bB->m_invMass * impulse.y;
  bB->m_sweep.a += bB->m_invI * ((rB.x * impulse.y - rB.y * impulse.x) + impulse.z);
  // Centres and angles were changed directly, so the transforms must be brought up to date for the
  // next pass, which reads m_xf.R.
  bA->synchronizeTransform();
  bB->synchronizeTransform();
  return positionError <= B2Settings::b2_linearSlop && angularError <= B2Settings::b2_angularSlop;
}

}  // namespace box2D::dynamics::joints
