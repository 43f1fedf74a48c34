/*
 * Holds two bodies together at a shared anchor while they turn about it, and can drive or limit
 * the angle between them. A definition turns one world anchor into a local point per body plus a
 * reference angle, which the constructor copies. Within a step, initVelocityConstraints builds the
 * mass matrix, picks the limit state and applies stored impulses. solveVelocityConstraints then
 * corrects velocities from those results, and solvePositionConstraints shifts the bodies to reduce
 * the remaining gap and angle error. Impulses stay in the joint between steps so that the next
 * step can start from them.
 */
#include "box2D/dynamics/joints/B2RevoluteJoint.h"

#include <cmath>

#include "box2D/common/B2Settings.h"
#include "box2D/common/math/B2Math.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/joints/JointMath.h"

namespace box2D::dynamics::joints {

using common::B2Settings;
using common::math::B2Math;
using detail::arm;
using detail::cross;

B2Joint::B2Vec2 B2RevoluteJoint::tImpulse;

B2RevoluteJointDef::B2RevoluteJointDef() { type = 1; }

// The bodies are checked before their first use. With angles 0.2 and 0.5 the reference becomes
// 0.3, so getJointAngle reads 0 in this pose.
void B2RevoluteJointDef::initialize(B2Body* bA, B2Body* bB, const B2Vec2& anchor) {
  detail::requireBodies(bA, bB);
  bodyA = bA;
  bodyB = bB;
  localAnchorA.setV(bodyA->getLocalPoint(anchor));
  localAnchorB.setV(bodyB->getLocalPoint(anchor));
  referenceAngle = bodyB->getAngle() - bodyA->getAngle();
}

B2RevoluteJoint::B2RevoluteJoint(const B2RevoluteJointDef& def) : B2Joint(def) {
  m_localAnchor1.setV(def.localAnchorA);
  m_localAnchor2.setV(def.localAnchorB);
  m_referenceAngle = def.referenceAngle;
  m_lowerAngle = def.lowerAngle;
  m_upperAngle = def.upperAngle;
  m_maxMotorTorque = def.maxMotorTorque;
  m_motorSpeed = def.motorSpeed;
  m_enableLimit = def.enableLimit;
  m_enableMotor = def.enableMotor;
  m_motorImpulse = 0.0;
  m_limitState = e_inactiveLimit;
}

B2Joint::B2Vec2 B2RevoluteJoint::getAnchorA() const { return m_bodyA->getWorldPoint(m_localAnchor1); }

B2Joint::B2Vec2 B2RevoluteJoint::getAnchorB() const { return m_bodyB->getWorldPoint(m_localAnchor2); }

// An impulse divided by the step length is a force: an impulse of 0.5 with inv_dt 60 gives 30.
B2Joint::B2Vec2 B2RevoluteJoint::getReactionForce(double inv_dt) const {
  return B2Vec2(inv_dt * m_impulse.x, inv_dt * m_impulse.y);
}

// Covers the angular part of m_impulse; the motor's share is kept apart in m_motorImpulse and is
// not included.
double B2RevoluteJoint::getReactionTorque(double inv_dt) const { return inv_dt * m_impulse.z; }

double B2RevoluteJoint::getJointAngle() const { return m_bodyB->m_sweep.a - m_bodyA->m_sweep.a - m_referenceAngle; }

double B2RevoluteJoint::getJointSpeed() const { return m_bodyB->m_angularVelocity - m_bodyA->m_angularVelocity; }

bool B2RevoluteJoint::isMotorEnabled() const {
  m_bodyA->setAwake(true);
  m_bodyB->setAwake(true);
  return m_enableMotor;
}

void B2RevoluteJoint::setMotorSpeed(double speed) {
  m_bodyA->setAwake(true);
  m_bodyB->setAwake(true);
  m_motorSpeed = speed;
}

// Must run before the solve passes, which read m_mass, m_motorMass and m_limitState as left here.
void B2RevoluteJoint::initVelocityConstraints(const B2TimeStep& step) {
  B2Body* bA = m_bodyA;
  B2Body* bB = m_bodyB;
  const B2Vec2 rA = arm(bA->m_xf.R, m_localAnchor1, bA->m_sweep.localCenter);
  const B2Vec2 rB = arm(bB->m_xf.R, m_localAnchor2, bB->m_sweep.localCenter);
  const double mA = bA->m_invMass, mB = bB->m_invMass;
  const double iA = bA->m_invI, iB = bB->m_invI;

  // Symmetric matrix that maps an impulse to the change in relative velocity: x and y are the
  // anchor rows, z the angle row. With all inverse masses and inertias 1, rA (1, 0) and rB (-1,
  // 0), col1.x is 2, col2.y is 4, col3.y is 0 and col3.z is 2.
  m_mass.col1.x = mA + mB + rA.y * rA.y * iA + rB.y * rB.y * iB;
  m_mass.col2.x = -rA.y * rA.x * iA - rB.y * rB.x * iB;
  m_mass.col3.x = -rA.y * iA - rB.y * iB;
  m_mass.col1.y = m_mass.col2.x;
  m_mass.col2.y = mA + mB + rA.x * rA.x * iA + rB.x * rB.x * iB;
  m_mass.col3.y = rA.x * iA + rB.x * iB;
  m_mass.col1.z = m_mass.col3.x;
  m_mass.col2.z = m_mass.col3.y;
  m_mass.col3.z = iA + iB;

  m_motorMass = iA + iB;
  // Two bodies with zero inverse inertia keep a sum of 0 here, so motor and limit corrections come
  // out as 0 instead of dividing by zero.
  if (m_motorMass > B2Math::MIN_VALUE) m_motorMass = 1.0 / m_motorMass;

  // A motor that is switched off must not pass its old impulse on through warm starting.
  if (!m_enableMotor) m_motorImpulse = 0.0;

  if (m_enableLimit) {
    const double jointAngle = bB->m_sweep.a - bA->m_sweep.a - m_referenceAngle;
    // Limits this close together act as one fixed angle, held from both sides.
    if (B2Math::abs(m_upperAngle - m_lowerAngle) < 2.0 * B2Settings::b2_angularSlop) {
      m_limitState = e_equalLimits;
    } else if (jointAngle <= m_lowerAngle) {
      // The two limits push in opposite directions, so an angular impulse from another state is
      // dropped on entry. With limits -0.5 and 0.5, an angle of -0.6 selects the lower one.
      if (m_limitState != e_atLowerLimit) m_impulse.z = 0.0;
      m_limitState = e_atLowerLimit;
    } else if (jointAngle >= m_upperAngle) {
      if (m_limitState != e_atUpperLimit) m_impulse.z = 0.0;
      m_limitState = e_atUpperLimit;
    } else {
      m_limitState = e_inactiveLimit;
      m_impulse.z = 0.0;
    }
  } else {
    m_limitState = e_inactiveLimit;
  }

  if (step.warmStarting) {
    m_impulse.x *= step.dtRatio;
    m_impulse.y *= step.dtRatio;
    m_motorImpulse *= step.dtRatio;
    const double PX = m_impulse.x;
    const double PY = m_impulse.y;
    // Motor and limit both act on the relative angle, so their impulses are applied as one sum.
    const double L = m_motorImpulse + m_impulse.z;
    bA->m_linearVelocity.x -= mA * PX;
    bA->m_linearVelocity.y -= mA * PY;
    bA->m_angularVelocity -= iA * ((rA.x * PY - rA.y * PX) + L);
    bB->m_linearVelocity.x += mB * PX;
    bB->m_linearVelocity.y += mB * PY;
    bB->m_angularVelocity += iB * ((rB.x * PY - rB.y * PX) + L);
  } else {
    // Without warm starting the totals begin at zero, or the motor clamp would count impulses from
    // an earlier step.
    m_impulse.setZero();
    m_motorImpulse = 0.0;
  }
}

// vA and vB refer to the bodies' own velocities and change at once, while wA and wB are copies
// that take effect when written back at the end. The motor goes first, so the anchor solve sees
// the spin it added.
void B2RevoluteJoint::solveVelocityConstraints(const B2TimeStep& step) {
  B2Body* bA = m_bodyA;
  B2Body* bB = m_bodyB;
  B2Vec2& vA = bA->m_linearVelocity;
  B2Vec2& vB = bB->m_linearVelocity;
  double wA = bA->m_angularVelocity;
  double wB = bB->m_angularVelocity;
  const double mA = bA->m_invMass, mB = bB->m_invMass;
  const double iA = bA->m_invI, iB = bB->m_invI;

  // Equal limits fix the angle, so a motor would only fight them.
  if (m_enableMotor && m_limitState != e_equalLimits) {
    const double Cdot = wB - wA - m_motorSpeed;
    double impulse = m_motorMass * (-Cdot);
    const double oldImpulse = m_motorImpulse;
    const double maxImpulse = step.dt * m_maxMotorTorque;
    // The clamp bounds the step's total, not the single increment. With a maximum of 1, a total of
    // 0.8 and a wanted 0.5, the total becomes 1 and 0.2 is applied.
    m_motorImpulse = B2Math::clamp(m_motorImpulse + impulse, -maxImpulse, maxImpulse);
    impulse = m_motorImpulse - oldImpulse;
    wA -= iA * impulse;
    wB += iB * impulse;
  }

  if (m_enableLimit && m_limitState != e_inactiveLimit) {
    const B2Vec2 rA = arm(bA->m_xf.R, m_localAnchor1, bA->m_sweep.localCenter);
    const B2Vec2 rB = arm(bB->m_xf.R, m_localAnchor2, bB->m_sweep.localCenter);
    // Velocity of B's anchor minus that of A's, each made of linear velocity plus spin times arm.
    const double Cdot1X = vB.x + (-wB * rB.y) - vA.x - (-wA * rA.y);
    const double Cdot1Y = vB.y + (wB * rB.x) - vA.y - (wA * rA.x);
    const double Cdot2 = wB - wA;
    m_mass.solve33(impulse3, -Cdot1X, -Cdot1Y, -Cdot2);
    if (m_limitState == e_equalLimits) {
      m_impulse.add(impulse3);
    } else if (m_limitState == e_atLowerLimit) {
      const double newImpulse = m_impulse.z + impulse3.z;
      // A negative total would have the lower limit pull the angle down towards itself. The angle
      // row is then dropped: the 2x2 solve handles the anchors alone, and the applied z cancels
      // the stored one.
      if (newImpulse < 0.0) {
        m_mass.solve22(reduced, -Cdot1X, -Cdot1Y);
        impulse3.x = reduced.x;
        impulse3.y = reduced.y;
        impulse3.z = -m_impulse.z;
        m_impulse.x += reduced.x;
        m_impulse.y += reduced.y;
        m_impulse.z = 0.0;
      }
    } else if (m_limitState == e_atUpperLimit) {
      const double newImpulse = m_impulse.z + impulse3.z;
      // Mirror case: the upper limit may not push the angle upwards, so a positive total is
      // rejected.
      if (newImpulse > 0.0) {
        m_mass.solve22(reduced, -Cdot1X, -Cdot1Y);
        impulse3.x = reduced.x;
        impulse3.y = reduced.y;
        impulse3.z = -m_impulse.z;
        m_impulse.x += reduced.x;
        m_impulse.y += reduced.y;
        m_impulse.z = 0.0;
      }
    }
    vA.x -= mA * impulse3.x;
    vA.y -= mA * impulse3.y;
    wA -= iA * ((rA.x * impulse3.y - rA.y * impulse3.x) + impulse3.z);
    vB.x += mB * impulse3.x;
    vB.y += mB * impulse3.y;
    wB += iB * ((rB.x * impulse3.y - rB.y * impulse3.x) + impulse3.z);
  } else {
    const B2Vec2 rA = arm(bA->m_xf.R, m_localAnchor1, bA->m_sweep.localCenter);
    const B2Vec2 rB = arm(bB->m_xf.R, m_localAnchor2, bB->m_sweep.localCenter);
    const double CdotX = vB.x + (-wB * rB.y) - vA.x - (-wA * rA.y);
    const double CdotY = vB.y + (wB * rB.x) - vA.y - (wA * rA.x);
    // With no active limit the angle stays free, and the upper-left 2x2 block of m_mass is enough.
    m_mass.solve22(impulse2, -CdotX, -CdotY);
    m_impulse.x += impulse2.x;
    m_impulse.y += impulse2.y;
    vA.x -= mA * impulse2.x;
    vA.y -= mA * impulse2.y;
    wA -= iA * cross(rA, impulse2);
    vB.x += mB * impulse2.x;
    vB.y += mB * impulse2.y;
    wB += iB * cross(rB, impulse2);
  }

  bA->m_angularVelocity = wA;
  bB->m_angularVelocity = wB;
}

// Works on the sweep positions and angles, using the limit state chosen in initVelocityConstraints
// without choosing it again. The argument is ignored.
bool B2RevoluteJoint::solvePositionConstraints(double) {
  B2Body* bA = m_bodyA;
  B2Body* bB = m_bodyB;
  double angularError = 0.0;
  double positionError = 0.0;

  if (m_enableLimit && m_limitState != e_inactiveLimit) {
    const double angle = bB->m_sweep.a - bA->m_sweep.a - m_referenceAngle;
    double limitImpulse = 0.0;
    if (m_limitState == e_equalLimits) {
      // The clamp caps how far one pass may turn the bodies, and the reported error is the clamped
      // value.
      const double C = B2Math::clamp(angle - m_lowerAngle, -B2Settings::b2_maxAngularCorrection,
                                     B2Settings::b2_maxAngularCorrection);
      limitImpulse = -m_motorMass * C;
      angularError = B2Math::abs(C);
    } else if (m_limitState == e_atLowerLimit) {
      double C = angle - m_lowerAngle;
      angularError = -C;
      // The error is taken before the slop is added, and the slop is left uncorrected. At 0.1
      // below the limit with a slop of 0.03, the error is 0.1 and C becomes -0.07, if the cap
      // allows it.
      C = B2Math::clamp(C + B2Settings::b2_angularSlop, -B2Settings::b2_maxAngularCorrection, 0.0);
      limitImpulse = -m_motorMass * C;
    } else if (m_limitState == e_atUpperLimit) {
      double C = angle - m_upperAngle;
      angularError = C;
      C = B2Math::clamp(C - B2Settings::b2_angularSlop, 0.0, B2Settings::b2_maxAngularCorrection);
      limitImpulse = -m_motorMass * C;
    }
    bA->m_sweep.a -= bA->m_invI * limitImpulse;
    bB->m_sweep.a += bB->m_invI * limitImpulse;
    // The arms below are computed from m_xf.R, so the transforms must first follow the new angles.
    bA->synchronizeTransform();
    bB->synchronizeTransform();
  }

  {
    const B2Vec2 rA = arm(bA->m_xf.R, m_localAnchor1, bA->m_sweep.localCenter);
    const B2Vec2 rB = arm(bB->m_xf.R, m_localAnchor2, bB->m_sweep.localCenter);
    double CX = bB->m_sweep.c.x + rB.x - bA->m_sweep.c.x - rA.x;
    double CY = bB->m_sweep.c.y + rB.y - bA->m_sweep.c.y - rA.y;
    const double CLengthSquared = CX * CX + CY * CY;
    const double CLength = std::sqrt(CLengthSquared);
    // Measured before any correction, so a pass that closes the gap can still return false and be
    // confirmed by the next one.
    positionError = CLength;
    const double invMass1 = bA->m_invMass;
    const double invMass2 = bB->m_invMass;
    const double invI1 = bA->m_invI;
    const double invI2 = bB->m_invI;

    const double k_allowedStretch = 10.0 * B2Settings::b2_linearSlop;
    // A large gap is first halved by translation alone. With inverse masses of 1 and CX 4, m is
    // 0.5 and impulseX is -2, so A moves by 1, B by -1, and CX drops to 2.
    if (CLengthSquared > k_allowedStretch * k_allowedStretch) {
      const double massSum = invMass1 + invMass2;
      // Two bodies that cannot move have nothing to pull together.
      if (massSum != 0.0) {
        const double m = 1.0 / massSum;
        const double impulseX = m * (-CX);
        const double impulseY = m * (-CY);
        const double k_beta = 0.5;
        bA->m_sweep.c.x -= k_beta * invMass1 * impulseX;
        bA->m_sweep.c.y -= k_beta * invMass1 * impulseY;
        bB->m_sweep.c.x += k_beta * invMass2 * impulseX;
        bB->m_sweep.c.y += k_beta * invMass2 * impulseY;
        CX = bB->m_sweep.c.x + rB.x - bA->m_sweep.c.x - rA.x;
        CY = bB->m_sweep.c.y + rB.y - bA->m_sweep.c.y - rA.y;
      } else {
        reportOnce(1, "B2RevoluteJoint: anchors apart between two bodies without inverse mass");
      }
    }

    // K is the sum of a linear part and one turning part per body. It matches the anchor block of
    // m_mass but uses the current arms, as the bodies may have moved since that was built.
    K1.col1.x = invMass1 + invMass2;
    K1.col2.x = 0.0;
    K1.col1.y = 0.0;
    K1.col2.y = invMass1 + invMass2;
    K2.col1.x = invI1 * rA.y * rA.y;
    K2.col2.x = -invI1 * rA.x * rA.y;
    K2.col1.y = -invI1 * rA.x * rA.y;
    K2.col2.y = invI1 * rA.x * rA.x;
    K3.col1.x = invI2 * rB.y * rB.y;
    K3.col2.x = -invI2 * rB.x * rB.y;
    K3.col1.y = -invI2 * rB.x * rB.y;
    K3.col2.y = invI2 * rB.x * rB.x;
    K.setM(K1);
    K.addM(K2);
    K.addM(K3);
    // Solves for the impulse that cancels the remaining gap; A takes it negated and B as it is,
    // both shifting and turning.
    K.solve(tImpulse, -CX, -CY);
    const double impulseX = tImpulse.x;
    const double impulseY = tImpulse.y;
    bA->m_sweep.c.x -= invMass1 * impulseX;
    bA->m_sweep.c.y -= invMass1 * impulseY;
    bA->m_sweep.a -= invI1 * (rA.x * impulseY - rA.y * impulseX);
    bB->m_sweep.c.x += invMass2 * impulseX;
    bB->m_sweep.c.y += invMass2 * impulseY;
    bB->m_sweep.a += invI2 * (rB.x * impulseY - rB.y * impulseX);
    bA->synchronizeTransform();
    bB->synchronizeTransform();
  }

  return positionError <= B2Settings::b2_linearSlop && angularError <= B2Settings::b2_angularSlop;
}

}  // namespace box2D::dynamics::joints
