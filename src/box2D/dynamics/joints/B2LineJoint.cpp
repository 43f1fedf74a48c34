/*
 * Holds one point of body B on a line that turns with body A, using impulses split into a part
 * across the line (m_impulse.x) and parts along it (m_impulse.y for the limit, m_motorImpulse for
 * the motor). The init pass must come first in a step: it stores the masses, directions, lever
 * arms and limit state that the velocity pass reads. The velocity pass then corrects the speeds,
 * and the position pass moves the bodies themselves to remove leftover drift, reusing the stored
 * masses.
 */
#include "box2D/dynamics/joints/B2LineJoint.h"

#include "box2D/common/B2Settings.h"
#include "box2D/common/math/B2Math.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/joints/JointMath.h"

namespace box2D::dynamics::joints {

using common::B2Settings;
using common::math::B2Math;
using detail::arm;
using detail::cross;
using detail::rot;

B2LineJointDef::B2LineJointDef() { type = 7; }

// Turns the world anchor and axis into body-local values, so they stay valid as the bodies move.
// The axis length is kept, so pass a unit vector: with length 2, getJointTranslation would give
// twice the distance.
void B2LineJointDef::initialize(B2Body* bA, B2Body* bB, const B2Vec2& anchor, const B2Vec2& axis) {
  detail::requireBodies(bA, bB);
  bodyA = bA;
  bodyB = bB;
  localAnchorA.setV(bodyA->getLocalPoint(anchor));
  localAnchorB.setV(bodyB->getLocalPoint(anchor));
  localAxisA.setV(bodyA->getLocalVector(axis));
}

B2LineJoint::B2LineJoint(const B2LineJointDef& def) : B2Joint(def) {
  m_localAnchor1.setV(def.localAnchorA);
  m_localAnchor2.setV(def.localAnchorB);
  m_localXAxis1.setV(def.localAxisA);
  // The line's direction turned a quarter counter-clockwise: (1, 0) gives (0, 1). It is derived
  // only here, so code that changes m_localXAxis1 must change m_localYAxis1 too.
  m_localYAxis1.set(-def.localAxisA.y, def.localAxisA.x);
  m_lowerTranslation = def.lowerTranslation;
  m_upperTranslation = def.upperTranslation;
  m_maxMotorForce = def.maxMotorForce;
  m_motorSpeed = def.motorSpeed;
  m_enableLimit = def.enableLimit;
  m_enableMotor = def.enableMotor;
  m_limitState = e_inactiveLimit;
}

B2Joint::B2Vec2 B2LineJoint::getAnchorA() const { return m_bodyA->getWorldPoint(m_localAnchor1); }

B2Joint::B2Vec2 B2LineJoint::getAnchorB() const { return m_bodyB->getWorldPoint(m_localAnchor2); }

B2Joint::B2Vec2 B2LineJoint::getReactionForce(double inv_dt) const {
  const double s = m_motorImpulse + m_impulse.y;
  return B2Vec2(inv_dt * (m_impulse.x * m_perp.x + s * m_axis.x), inv_dt * (m_impulse.x * m_perp.y + s * m_axis.y));
}

double B2LineJoint::getReactionTorque(double inv_dt) const { return inv_dt * m_impulse.y; }

// Projects the gap between the anchors on the axis, with a sign: for axis (1, 0) and a gap of (3,
// 4) the result is 3.
double B2LineJoint::getJointTranslation() const {
  const B2Vec2 p1 = m_bodyA->getWorldPoint(m_localAnchor1);
  const B2Vec2 p2 = m_bodyB->getWorldPoint(m_localAnchor2);
  const B2Vec2 axis = m_bodyA->getWorldVector(m_localXAxis1);
  return axis.x * (p2.x - p1.x) + axis.y * (p2.y - p1.y);
}

double B2LineJoint::getJointSpeed() const {
  const B2Body* bA = m_bodyA;
  const B2Body* bB = m_bodyB;
  const B2Vec2 r1 = arm(bA->m_xf.R, m_localAnchor1, bA->m_sweep.localCenter);
  const B2Vec2 r2 = arm(bB->m_xf.R, m_localAnchor2, bB->m_sweep.localCenter);
  const double dX = (bB->m_sweep.c.x + r2.x) - (bA->m_sweep.c.x + r1.x);
  const double dY = (bB->m_sweep.c.y + r2.y) - (bA->m_sweep.c.y + r1.y);
  const B2Vec2 axis = bA->getWorldVector(m_localXAxis1);
  const B2Vec2& vA = bA->m_linearVelocity;
  const B2Vec2& vB = bB->m_linearVelocity;
  const double wA = bA->m_angularVelocity;
  const double wB = bB->m_angularVelocity;
  // The first two terms come from the axis turning with body A, which changes the projection even
  // when the anchors do not move apart. The rest is the anchors' velocity difference along the
  // axis.
  return dX * (-wA * axis.y) + dY * (wA * axis.x) + axis.x * (vB.x - wB * r2.y - vA.x + wA * r1.y) +
         axis.y * (vB.y + wB * r2.x - vA.y - wA * r1.x);
}

void B2LineJoint::wake() {
  m_bodyA->setAwake(true);
  m_bodyB->setAwake(true);
}

void B2LineJoint::enableLimit(bool flag) {
  wake();
  m_enableLimit = flag;
}

// Expects lower not above upper. The solver tests the lower bound first, so with 3 and 1 a
// translation of 2 would count as being at the lower limit.
void B2LineJoint::setLimits(double lower, double upper) {
  wake();
  m_lowerTranslation = lower;
  m_upperTranslation = upper;
}

// Switching the motor off makes the next init pass clear its accumulated impulse, so no old push
// is carried over.
void B2LineJoint::enableMotor(bool flag) {
  wake();
  m_enableMotor = flag;
}

void B2LineJoint::setMotorSpeed(double speed) {
  wake();
  m_motorSpeed = speed;
}

// The velocity pass multiplies this by the step length to cap the motor impulse, so it must not be
// negative; zero leaves the motor without effect.
void B2LineJoint::setMaxMotorForce(double force) {
  wake();
  m_maxMotorForce = force;
}

void B2LineJoint::initVelocityConstraints(const B2TimeStep& step) {
  B2Body* bA = m_bodyA;
  B2Body* bB = m_bodyB;
  m_localCenterA.setV(bA->getLocalCenter());
  m_localCenterB.setV(bB->getLocalCenter());
  const B2Vec2 r1 = arm(bA->m_xf.R, m_localAnchor1, m_localCenterA);
  const B2Vec2 r2 = arm(bB->m_xf.R, m_localAnchor2, m_localCenterB);
  const double dX = bB->m_sweep.c.x + r2.x - bA->m_sweep.c.x - r1.x;
  const double dY = bB->m_sweep.c.y + r2.y - bA->m_sweep.c.y - r1.y;
  m_invMassA = bA->m_invMass;
  m_invMassB = bB->m_invMass;
  m_invIA = bA->m_invI;
  m_invIB = bB->m_invI;
  const double mA = m_invMassA, mB = m_invMassB, iA = m_invIA, iB = m_invIB;
  // Reaches from A's centre to B's anchor. Body A's lever arms are taken to this point rather than
  // to A's own anchor, because the line turns with A and pushes where B touches it.
  const B2Vec2 dr(dX + r1.x, dY + r1.y);

  m_axis.setV(rot(bA->m_xf.R, m_localXAxis1.x, m_localXAxis1.y));
  m_a1 = cross(dr, m_axis);
  m_a2 = cross(r2, m_axis);
  m_motorMass = mA + mB + iA * m_a1 * m_a1 + iB * m_a2 * m_a2;
  // Zero stands for a pair that cannot move along the axis; the motor then computes a zero impulse
  // instead of dividing by zero.
  m_motorMass = m_motorMass > B2Math::MIN_VALUE ? 1.0 / m_motorMass : 0.0;

  m_perp.setV(rot(bA->m_xf.R, m_localYAxis1.x, m_localYAxis1.y));
  m_s1 = cross(dr, m_perp);
  m_s2 = cross(r2, m_perp);

  // Maps an impulse (across, along) to the velocity change it causes. The masses appear only on
  // the diagonal because the two directions are at right angles; the off-diagonal terms come from
  // rotation alone.
  m_K.col1.x = mA + mB + iA * m_s1 * m_s1 + iB * m_s2 * m_s2;
  m_K.col1.y = iA * m_s1 * m_a1 + iB * m_s2 * m_a2;
  m_K.col2.x = m_K.col1.y;
  m_K.col2.y = mA + mB + iA * m_a1 * m_a1 + iB * m_a2 * m_a2;

  if (m_enableLimit) {
    const double jointTranslation = m_axis.x * dX + m_axis.y * dY;
    // A range narrower than twice the slop is treated as one fixed position, which avoids flipping
    // between the two limits.
    if (B2Math::abs(m_upperTranslation - m_lowerTranslation) < 2.0 * B2Settings::b2_linearSlop) {
      m_limitState = e_equalLimits;
    } else if (jointTranslation <= m_lowerTranslation) {
      if (m_limitState != e_atLowerLimit) {
        m_limitState = e_atLowerLimit;
        // An impulse gathered in another limit state may point the wrong way for this one, so it
        // is dropped on entry. While the state stays the same, it is kept for warm starting.
        m_impulse.y = 0.0;
      }
    } else if (jointTranslation >= m_upperTranslation) {
      if (m_limitState != e_atUpperLimit) {
        m_limitState = e_atUpperLimit;
        m_impulse.y = 0.0;
      }
    } else {
      m_limitState = e_inactiveLimit;
      m_impulse.y = 0.0;
    }
  } else {
    m_limitState = e_inactiveLimit;
  }

  if (!m_enableMotor) m_motorImpulse = 0.0;

  if (step.warmStarting) {
    // Starting from the last step's impulses helps the few iterations converge. They are scaled
    // for a changed step length: a ratio of 0.5 halves them.
    m_impulse.x *= step.dtRatio;
    m_impulse.y *= step.dtRatio;
    m_motorImpulse *= step.dtRatio;
    const double s = m_motorImpulse + m_impulse.y;
    const double PX = m_impulse.x * m_perp.x + s * m_axis.x;
    const double PY = m_impulse.x * m_perp.y + s * m_axis.y;
    const double L1 = m_impulse.x * m_s1 + s * m_a1;
    const double L2 = m_impulse.x * m_s2 + s * m_a2;
    bA->m_linearVelocity.x -= mA * PX;
    bA->m_linearVelocity.y -= mA * PY;
    bA->m_angularVelocity -= iA * L1;
    bB->m_linearVelocity.x += mB * PX;
    bB->m_linearVelocity.y += mB * PY;
    bB->m_angularVelocity += iB * L2;
  } else {
    m_impulse.setZero();
    m_motorImpulse = 0.0;
  }
}

void B2LineJoint::solveVelocityConstraints(const B2TimeStep& step) {
  B2Body* bA = m_bodyA;
  B2Body* bB = m_bodyB;
  B2Vec2 vA = bA->m_linearVelocity;
  double wA = bA->m_angularVelocity;
  B2Vec2 vB = bB->m_linearVelocity;
  double wB = bB->m_angularVelocity;
  const double mA = m_invMassA, mB = m_invMassB, iA = m_invIA, iB = m_invIB;
  // Works on the local velocities, with opposite signs for the two bodies, so the later rows see
  // the earlier corrections. Nothing reaches the bodies until the copies are written back at the
  // end.
  auto apply = [&](double PX, double PY, double L1, double L2) {
    vA.x -= mA * PX;
    vA.y -= mA * PY;
    wA -= iA * L1;
    vB.x += mB * PX;
    vB.y += mB * PY;
    wB += iB * L2;
  };

  // The motor is solved before the limit and the line, so these have the last word in an
  // iteration. With equal limits the translation is fixed and the motor is left out.
  if (m_enableMotor && m_limitState != e_equalLimits) {
    const double Cdot = m_axis.x * (vB.x - vA.x) + m_axis.y * (vB.y - vA.y) + m_a2 * wB - m_a1 * wA;
    double impulse = m_motorMass * (m_motorSpeed - Cdot);
    const double oldImpulse = m_motorImpulse;
    const double maxImpulse = step.dt * m_maxMotorForce;
    // The running total is clamped, not the single correction, so later iterations can take back
    // an earlier push. With a cap of 1, a total of 0.8 and a correction of 0.5, the total becomes
    // 1 and only 0.2 is applied.
    m_motorImpulse = B2Math::clamp(m_motorImpulse + impulse, -maxImpulse, maxImpulse);
    impulse = m_motorImpulse - oldImpulse;
    apply(impulse * m_axis.x, impulse * m_axis.y, impulse * m_a1, impulse * m_a2);
  }

  const double Cdot1 = m_perp.x * (vB.x - vA.x) + m_perp.y * (vB.y - vA.y) + m_s2 * wB - m_s1 * wA;

  if (m_enableLimit && m_limitState != e_inactiveLimit) {
    const double Cdot2 = m_axis.x * (vB.x - vA.x) + m_axis.y * (vB.y - vA.y) + m_a2 * wB - m_a1 * wA;
    const B2Vec2 f1 = m_impulse.copy();
    B2Vec2 df;
    m_K.solve(df, -Cdot1, -Cdot2);
    m_impulse.add(df);
    // A limit can only push B back into the range: forwards along the axis at the lower end,
    // backwards at the upper end. Equal limits may push both ways.
    if (m_limitState == e_atLowerLimit) m_impulse.y = B2Math::max(m_impulse.y, 0.0);
    else if (m_limitState == e_atUpperLimit) m_impulse.y = B2Math::min(m_impulse.y, 0.0);
    // Clamping y spoils the joint solution, so x is solved again for the y change that was really
    // made. With K.col1.x = 2, Cdot1 = -1 and no change in y, x grows by 0.5.
    const double b = -Cdot1 - (m_impulse.y - f1.y) * m_K.col2.x;
    m_impulse.x = m_K.col1.x != 0.0 ? b / m_K.col1.x + f1.x : f1.x;
    df.x = m_impulse.x - f1.x;
    df.y = m_impulse.y - f1.y;
    apply(df.x * m_perp.x + df.y * m_axis.x, df.x * m_perp.y + df.y * m_axis.y, df.x * m_s1 + df.y * m_a1,
          df.x * m_s2 + df.y * m_a2);
  } else {
    const double df = m_K.col1.x != 0.0 ? -Cdot1 / m_K.col1.x : 0.0;
    m_impulse.x += df;
    apply(df * m_perp.x, df * m_perp.y, df * m_s1, df * m_s2);
  }

  bA->m_linearVelocity.setV(vA);
  bA->m_angularVelocity = wA;
  bB->m_linearVelocity.setV(vB);
  bB->m_angularVelocity = wB;
}

// Measures the error from the current sweep rather than from the stored limit state, so a limit
// crossed during the step is also corrected.
bool B2LineJoint::solvePositionConstraints(double) {
  B2Body* bA = m_bodyA;
  B2Body* bB = m_bodyB;
  // The centres are references, so changes reach the sweeps at once; the angles are copies and
  // must be written back.
  B2Vec2& cA = bA->m_sweep.c;
  double aA = bA->m_sweep.a;
  B2Vec2& cB = bB->m_sweep.c;
  double aB = bB->m_sweep.a;
  const B2Mat22 R1 = B2Mat22::fromAngle(aA);
  const B2Mat22 R2 = B2Mat22::fromAngle(aB);
  const double mA = m_invMassA, mB = m_invMassB, iA = m_invIA, iB = m_invIB;

  const B2Vec2 r1 = arm(R1, m_localAnchor1, m_localCenterA);
  const B2Vec2 r2 = arm(R2, m_localAnchor2, m_localCenterB);
  const double dX = cB.x + r2.x - cA.x - r1.x;
  const double dY = cB.y + r2.y - cA.y - r1.y;
  const B2Vec2 dr(dX + r1.x, dY + r1.y);

  double linearError = 0.0;
  bool active = false;
  double C2 = 0.0;

  if (m_enableLimit) {
    m_axis.setV(rot(R1, m_localXAxis1.x, m_localXAxis1.y));
    m_a1 = cross(dr, m_axis);
    m_a2 = cross(r2, m_axis);
    const double translation = m_axis.x * dX + m_axis.y * dY;
    if (B2Math::abs(m_upperTranslation - m_lowerTranslation) < 2.0 * B2Settings::b2_linearSlop) {
      C2 = B2Math::clamp(translation - m_lowerTranslation, -B2Settings::b2_maxLinearCorrection,
                         B2Settings::b2_maxLinearCorrection);
      linearError = B2Math::abs(translation - m_lowerTranslation);
      active = true;
    } else if (translation <= m_lowerTranslation) {
      // Aims a slop's width short of the limit, so the contact persists into the next step. The
      // clamp bounds the move per pass and rules out a push further past the limit.
      C2 = B2Math::clamp(translation - m_lowerTranslation + B2Settings::b2_linearSlop,
                         -B2Settings::b2_maxLinearCorrection, 0.0);
      linearError = m_lowerTranslation - translation;
      active = true;
    } else if (translation >= m_upperTranslation) {
      C2 = B2Math::clamp(translation - m_upperTranslation - B2Settings::b2_linearSlop, 0.0,
                         B2Settings::b2_maxLinearCorrection);
      linearError = translation - m_upperTranslation;
      active = true;
    }
  }

  m_perp.setV(rot(R1, m_localYAxis1.x, m_localYAxis1.y));
  m_s1 = cross(dr, m_perp);
  m_s2 = cross(r2, m_perp);
  const double C1 = m_perp.x * dX + m_perp.y * dY;
  linearError = B2Math::max(linearError, B2Math::abs(C1));

  B2Vec2 impulse;
  if (active) {
    m_K.col1.x = mA + mB + iA * m_s1 * m_s1 + iB * m_s2 * m_s2;
    m_K.col1.y = iA * m_s1 * m_a1 + iB * m_s2 * m_a2;
    m_K.col2.x = m_K.col1.y;
    m_K.col2.y = mA + mB + iA * m_a1 * m_a1 + iB * m_a2 * m_a2;
    m_K.solve(impulse, -C1, -C2);
  } else {
    const double k11 = mA + mB + iA * m_s1 * m_s1 + iB * m_s2 * m_s2;
    const double impulse1 = k11 != 0.0 ? -C1 / k11 : 0.0;
    // With y at zero the axis terms below vanish, so m_axis, m_a1 and m_a2 need no refresh when no
    // limit is active.
    impulse.set(impulse1, 0.0);
  }

  const double PX = impulse.x * m_perp.x + impulse.y * m_axis.x;
  const double PY = impulse.x * m_perp.y + impulse.y * m_axis.y;
  const double L1 = impulse.x * m_s1 + impulse.y * m_a1;
  const double L2 = impulse.x * m_s2 + impulse.y * m_a2;
  cA.x -= mA * PX;
  cA.y -= mA * PY;
  aA -= iA * L1;
  cB.x += mB * PX;
  cB.y += mB * PY;
  aB += iB * L2;
  bA->m_sweep.a = aA;
  bB->m_sweep.a = aB;
  // Brings the transforms in line with the changed sweeps, which the anchor getters rely on.
  bA->synchronizeTransform();
  bB->synchronizeTransform();

  return linearError <= B2Settings::b2_linearSlop;
}

}  // namespace box2D::dynamics::joints
