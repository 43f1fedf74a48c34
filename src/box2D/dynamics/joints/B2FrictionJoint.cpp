/*
 * Applies friction between two bodies by driving their relative spin and anchor velocity towards
 * zero within set limits. initVelocityConstraints builds the effective masses and reapplies the
 * last step's impulses. solveVelocityConstraints then corrects rotation first and translation
 * second, bounding the accumulated totals and not the single corrections.
 */
#include "box2D/dynamics/joints/B2FrictionJoint.h"

#include "box2D/common/math/B2Math.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/joints/JointMath.h"

namespace box2D::dynamics::joints {

using common::math::B2Math;
using detail::arm;

B2FrictionJointDef::B2FrictionJointDef() { type = 9; }

void B2FrictionJointDef::initialize(B2Body* bA, B2Body* bB, const B2Vec2& anchor) {
  detail::requireBodies(bA, bB);
  bodyA = bA;
  bodyB = bB;
  // Both local anchors come from one world point, so they coincide when the joint is made. Later
  // they may drift apart, as nothing pulls them back.
  localAnchorA.setV(bodyA->getLocalPoint(anchor));
  localAnchorB.setV(bodyB->getLocalPoint(anchor));
}

B2FrictionJoint::B2FrictionJoint(const B2FrictionJointDef& def) : B2Joint(def) {
  m_localAnchorA.setV(def.localAnchorA);
  m_localAnchorB.setV(def.localAnchorB);
  m_linearMass.setZero();
  m_maxForce = def.maxForce;
  m_maxTorque = def.maxTorque;
}

B2Joint::B2Vec2 B2FrictionJoint::getAnchorA() const { return m_bodyA->getWorldPoint(m_localAnchorA); }

B2Joint::B2Vec2 B2FrictionJoint::getAnchorB() const { return m_bodyB->getWorldPoint(m_localAnchorB); }

B2Joint::B2Vec2 B2FrictionJoint::getReactionForce(double inv_dt) const {
  return B2Vec2(inv_dt * m_linearImpulse.x, inv_dt * m_linearImpulse.y);
}

double B2FrictionJoint::getReactionTorque(double inv_dt) const { return inv_dt * m_angularImpulse; }

void B2FrictionJoint::initVelocityConstraints(const B2TimeStep& step) {
  B2Body* bA = m_bodyA;
  B2Body* bB = m_bodyB;
  const B2Vec2 rA = arm(bA->m_xf.R, m_localAnchorA, bA->m_sweep.localCenter);
  const B2Vec2 rB = arm(bB->m_xf.R, m_localAnchorB, bB->m_sweep.localCenter);
  const double mA = bA->m_invMass, mB = bB->m_invMass;
  const double iA = bA->m_invI, iB = bB->m_invI;

  B2Mat22 K;
  // K maps an impulse at the anchor to the change in relative anchor velocity. It is symmetric,
  // and its inverse turns a velocity error into the impulse that cancels it.
  K.col1.x = mA + mB + iA * rA.y * rA.y + iB * rB.y * rB.y;
  K.col2.x = -iA * rA.x * rA.y - iB * rB.x * rB.y;
  K.col1.y = -iA * rA.x * rA.y - iB * rB.x * rB.y;
  K.col2.y = mA + mB + iA * rA.x * rA.x + iB * rB.x * rB.x;
  K.getInverse(m_linearMass);

  m_angularMass = iA + iB;
  // If neither body can rotate the sum is zero and is left so, which avoids a division by zero and
  // disables the angular part.
  if (m_angularMass > 0.0) m_angularMass = 1.0 / m_angularMass;

  if (step.warmStarting) {
    m_linearImpulse.x *= step.dtRatio;
    m_linearImpulse.y *= step.dtRatio;
    m_angularImpulse *= step.dtRatio;
    const B2Vec2& P = m_linearImpulse;
    bA->m_linearVelocity.x -= mA * P.x;
    bA->m_linearVelocity.y -= mA * P.y;
    bA->m_angularVelocity -= iA * ((rA.x * P.y - rA.y * P.x) + m_angularImpulse);
    bB->m_linearVelocity.x += mB * P.x;
    bB->m_linearVelocity.y += mB * P.y;
    bB->m_angularVelocity += iB * ((rB.x * P.y - rB.y * P.x) + m_angularImpulse);
  } else {
    m_linearImpulse.setZero();
    m_angularImpulse = 0.0;
  }
}

void B2FrictionJoint::solveVelocityConstraints(const B2TimeStep& step) {
  B2Body* bA = m_bodyA;
  B2Body* bB = m_bodyB;
  B2Vec2& vA = bA->m_linearVelocity;
  B2Vec2& vB = bB->m_linearVelocity;
  // The angular velocities are local copies, unlike the linear ones, which are references. They
  // must be written back at the end.
  double wA = bA->m_angularVelocity;
  double wB = bB->m_angularVelocity;
  const double mA = bA->m_invMass, mB = bB->m_invMass;
  const double iA = bA->m_invI, iB = bB->m_invI;
  const B2Vec2 rA = arm(bA->m_xf.R, m_localAnchorA, bA->m_sweep.localCenter);
  const B2Vec2 rB = arm(bB->m_xf.R, m_localAnchorB, bB->m_sweep.localCenter);

  {
    const double Cdot = wB - wA;
    double impulse = -m_angularMass * Cdot;
    const double oldImpulse = m_angularImpulse;
    const double maxImpulse = step.dt * m_maxTorque;
    // The total is clamped and only the difference applied, so later iterations can take back
    // earlier excess. With a limit of 1, a total of 0.8 and a new impulse of 0.5, the total
    // becomes 1 and 0.2 is applied.
    m_angularImpulse = B2Math::clamp(m_angularImpulse + impulse, -maxImpulse, maxImpulse);
    impulse = m_angularImpulse - oldImpulse;
    wA -= iA * impulse;
    wB += iB * impulse;
  }

  {
    // Uses the spin just corrected above, so the linear part sees the anchor velocity that
    // remains.
    const double CdotX = vB.x - wB * rB.y - vA.x + wA * rA.y;
    const double CdotY = vB.y + wB * rB.x - vA.y - wA * rA.x;
    B2Vec2 impulseV = B2Math::mulMV(m_linearMass, B2Vec2(-CdotX, -CdotY));
    const B2Vec2 oldImpulse = m_linearImpulse.copy();
    m_linearImpulse.add(impulseV);
    const double maxImpulse = step.dt * m_maxForce;
    // The limit bounds the vector's length, so friction is equal in all directions. With a limit
    // of 1, a total of (3, 4) has length 5 and is scaled to (0.6, 0.8).
    if (m_linearImpulse.lengthSquared() > maxImpulse * maxImpulse) {
      m_linearImpulse.normalize();
      m_linearImpulse.multiply(maxImpulse);
    }
    impulseV.x = m_linearImpulse.x - oldImpulse.x;
    impulseV.y = m_linearImpulse.y - oldImpulse.y;
    vA.x -= mA * impulseV.x;
    vA.y -= mA * impulseV.y;
    wA -= iA * (rA.x * impulseV.y - rA.y * impulseV.x);
    vB.x += mB * impulseV.x;
    vB.y += mB * impulseV.y;
    wB += iB * (rB.x * impulseV.y - rB.y * impulseV.x);
  }

  bA->m_angularVelocity = wA;
  bB->m_angularVelocity = wB;
}

// There is no position error to remove, so the joint reports itself solved at once.
bool B2FrictionJoint::solvePositionConstraints(double) { return true; }

}  // namespace box2D::dynamics::joints
