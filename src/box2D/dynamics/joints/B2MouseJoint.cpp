/*
 * Pulls one point of body B towards a target by treating a damped spring as a softened velocity
 * constraint. The constructor fixes which point is held, and setTarget moves only the goal. In
 * each step the init pass turns frequency and damping into m_gamma and m_beta, stores the offset
 * and inverse mass, and must precede the velocity pass that uses them.
 */
#include "box2D/dynamics/joints/B2MouseJoint.h"

#include "box2D/common/B2Settings.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/joints/JointMath.h"

namespace box2D::dynamics::joints {

using common::B2Settings;
using detail::arm;

B2MouseJointDef::B2MouseJointDef() { type = 5; }

B2MouseJoint::B2MouseJoint(const B2MouseJointDef& def) : B2Joint(def) {
  m_target.setV(def.target);
  const double tX = m_target.x - m_bodyB->m_xf.position.x;
  const double tY = m_target.y - m_bodyB->m_xf.position.y;
  const B2Mat22& R = m_bodyB->m_xf.R;
  // Multiplies by the transposed rotation to get the held point in B's frame. For a body at (1, 0)
  // turned a quarter counter-clockwise, target (1, 2) gives the local point (2, 0).
  m_localAnchor.x = tX * R.col1.x + tY * R.col1.y;
  m_localAnchor.y = tX * R.col2.x + tY * R.col2.y;
  m_maxForce = def.maxForce;
  m_frequencyHz = def.frequencyHz;
  m_dampingRatio = def.dampingRatio;
}

// The pull changes at the next init pass, which computes the offset m_C again.
void B2MouseJoint::setTarget(const B2Vec2& target) {
  if (!m_bodyB->isAwake()) m_bodyB->setAwake(true);
  m_target.setV(target);
}

B2Joint::B2Vec2 B2MouseJoint::getAnchorA() const { return m_target; }

B2Joint::B2Vec2 B2MouseJoint::getAnchorB() const { return m_bodyB->getWorldPoint(m_localAnchor); }

B2Joint::B2Vec2 B2MouseJoint::getReactionForce(double inv_dt) const {
  return B2Vec2(inv_dt * m_impulse.x, inv_dt * m_impulse.y);
}

double B2MouseJoint::getReactionTorque(double) const { return 0.0; }

void B2MouseJoint::initVelocityConstraints(const B2TimeStep& step) {
  B2Body* b = m_bodyB;
  const double mass = b->getMass();
  const double omega = 2.0 * B2Settings::b2_pi * m_frequencyHz;
  const double d = 2.0 * mass * m_dampingRatio * omega;
  const double k = mass * omega * omega;
  const double g = step.dt * (d + step.dt * k);
  // With mass 1, omega 10, damping ratio 0.5 and a step of 0.1, d is 10, k is 100 and g is 2, so
  // gamma is 0.5 and beta is 5. A zero g, as with zero frequency, leaves both at zero.
  m_gamma = g != 0.0 ? 1.0 / g : 0.0;
  m_beta = step.dt * k * m_gamma;

  const B2Vec2 r = arm(b->m_xf.R, m_localAnchor, b->m_sweep.localCenter);
  const double invMass = b->m_invMass;
  const double invI = b->m_invI;
  K1.col1.x = invMass;
  K1.col2.x = 0.0;
  K1.col1.y = 0.0;
  K1.col2.y = invMass;
  K2.col1.x = invI * r.y * r.y;
  K2.col2.x = -invI * r.x * r.y;
  K2.col1.y = -invI * r.x * r.y;
  K2.col2.y = invI * r.x * r.x;
  K.setM(K1);
  K.addM(K2);
  // The added softness lets the point lag behind instead of being forced to the target in one
  // step.
  K.col1.x += m_gamma;
  K.col2.y += m_gamma;
  K.getInverse(m_mass);

  m_C.x = b->m_sweep.c.x + r.x - m_target.x;
  m_C.y = b->m_sweep.c.y + r.y - m_target.y;

  // Takes 2% off the spin at each init pass, whatever the step length: 10 becomes 9.8.
  b->m_angularVelocity *= 0.98;

  m_impulse.x *= step.dtRatio;
  m_impulse.y *= step.dtRatio;
  b->m_linearVelocity.x += invMass * m_impulse.x;
  b->m_linearVelocity.y += invMass * m_impulse.y;
  b->m_angularVelocity += invI * (r.x * m_impulse.y - r.y * m_impulse.x);
}

void B2MouseJoint::solveVelocityConstraints(const B2TimeStep& step) {
  B2Body* b = m_bodyB;
  const B2Vec2 r = arm(b->m_xf.R, m_localAnchor, b->m_sweep.localCenter);
  const double CdotX = b->m_linearVelocity.x - b->m_angularVelocity * r.y;
  const double CdotY = b->m_linearVelocity.y + b->m_angularVelocity * r.x;
  const double tX = CdotX + m_beta * m_C.x + m_gamma * m_impulse.x;
  const double tY = CdotY + m_beta * m_C.y + m_gamma * m_impulse.y;
  double impulseX = -(m_mass.col1.x * tX + m_mass.col2.x * tY);
  double impulseY = -(m_mass.col1.y * tX + m_mass.col2.y * tY);
  const double oldX = m_impulse.x;
  const double oldY = m_impulse.y;
  m_impulse.x += impulseX;
  m_impulse.y += impulseY;
  const double maxImpulse = step.dt * m_maxForce;
  // Shortens the total impulse but keeps its direction: with a cap of 5, (6, 8) becomes (3, 4).
  // The length cannot be zero inside this branch.
  if (m_impulse.lengthSquared() > maxImpulse * maxImpulse) m_impulse.multiply(maxImpulse / m_impulse.length());
  impulseX = m_impulse.x - oldX;
  impulseY = m_impulse.y - oldY;
  b->m_linearVelocity.x += b->m_invMass * impulseX;
  b->m_linearVelocity.y += b->m_invMass * impulseY;
  b->m_angularVelocity += b->m_invI * (r.x * impulseY - r.y * impulseX);
}

// No position work is needed, as m_beta already feeds the offset into the velocity pass.
bool B2MouseJoint::solvePositionConstraints(double) { return true; }

}  // namespace box2D::dynamics::joints
