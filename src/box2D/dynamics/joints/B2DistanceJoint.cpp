/*
 * Solves a distance constraint between two anchors, rigidly or as a damped spring.
 * initVelocityConstraints must run first in a step: it computes the direction, effective mass and
 * spring terms that the other passes read. solveVelocityConstraints then adds impulses along that
 * direction and accumulates them in m_impulse, which seeds the next step and gives the reaction
 * force. solvePositionConstraints moves the bodies directly, and only in rigid mode.
 */
#include "box2D/dynamics/joints/B2DistanceJoint.h"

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

B2DistanceJointDef::B2DistanceJointDef() { type = 3; }

void B2DistanceJointDef::initialize(B2Body* bA, B2Body* bB, const B2Vec2& anchorA, const B2Vec2& anchorB) {
  detail::requireBodies(bA, bB);
  bodyA = bA;
  bodyB = bB;
  localAnchorA.setV(bodyA->getLocalPoint(anchorA));
  localAnchorB.setV(bodyB->getLocalPoint(anchorB));
  const double dX = anchorB.x - anchorA.x;
  const double dY = anchorB.y - anchorA.y;
  // The rest length is the present anchor distance, so the joint starts without error: anchors at
  // (0, 0) and (3, 4) give 5.
  length = std::sqrt(dX * dX + dY * dY);
  frequencyHz = 0.0;
  dampingRatio = 0.0;
}

B2DistanceJoint::B2DistanceJoint(const B2DistanceJointDef& def) : B2Joint(def) {
  m_localAnchor1.setV(def.localAnchorA);
  m_localAnchor2.setV(def.localAnchorB);
  m_length = def.length;
  m_frequencyHz = def.frequencyHz;
  m_dampingRatio = def.dampingRatio;
}

B2Joint::B2Vec2 B2DistanceJoint::getAnchorA() const { return m_bodyA->getWorldPoint(m_localAnchor1); }

B2Joint::B2Vec2 B2DistanceJoint::getAnchorB() const { return m_bodyB->getWorldPoint(m_localAnchor2); }

B2Joint::B2Vec2 B2DistanceJoint::getReactionForce(double inv_dt) const {
  // An impulse divided by the time step is a force, hence the factor inv_dt.
  return B2Vec2(inv_dt * m_impulse * m_u.x, inv_dt * m_impulse * m_u.y);
}

// The impulse acts along the line between the anchors, so the joint passes on no torque of its
// own.
double B2DistanceJoint::getReactionTorque(double) const { return 0.0; }

void B2DistanceJoint::initVelocityConstraints(const B2TimeStep& step) {
  B2Body* bA = m_bodyA;
  B2Body* bB = m_bodyB;
  const B2Vec2 r1 = arm(bA->m_xf.R, m_localAnchor1, bA->m_sweep.localCenter);
  const B2Vec2 r2 = arm(bB->m_xf.R, m_localAnchor2, bB->m_sweep.localCenter);
  // m_u runs from the first anchor to the second, each taken as centre of mass plus arm. A
  // positive impulse therefore pushes the bodies apart.
  m_u.x = bB->m_sweep.c.x + r2.x - bA->m_sweep.c.x - r1.x;
  m_u.y = bB->m_sweep.c.y + r2.y - bA->m_sweep.c.y - r1.y;
  const double length = m_u.length();
  // Below the slop the direction is unreliable and dividing could blow up, so a zero vector is
  // used and the velocity passes apply nothing.
  if (length > B2Settings::b2_linearSlop) m_u.multiply(1.0 / length);
  else m_u.setZero();
  const double cr1u = cross(r1, m_u);
  const double cr2u = cross(r2, m_u);
  const double invMass = bA->m_invMass + bA->m_invI * cr1u * cr1u + bB->m_invMass + bB->m_invI * cr2u * cr2u;
  // Two bodies that can't move give a zero sum. The mass then stays zero and no impulse results.
  m_mass = invMass != 0.0 ? 1.0 / invMass : 0.0;
  if (m_frequencyHz > 0.0) {
    const double C = length - m_length;
    const double omega = 2.0 * B2Settings::b2_pi * m_frequencyHz;
    // Damping and stiffness are scaled by the rigid mass, so this must come before m_mass is
    // softened below.
    const double d = 2.0 * m_mass * m_dampingRatio * omega;
    const double k = m_mass * omega * omega;
    const double gamma = step.dt * (d + step.dt * k);
    // With mass 1, omega 2, no damping and dt 0.5, k is 4 and gamma is 0.5 * (0.5 * 4) = 1, so
    // m_gamma is 1. A stretch C of 2 gives a bias of 4, and an invMass of 1 gives a softened mass
    // of 1 / 2. A zero dt leaves m_gamma and the bias at zero.
    m_gamma = gamma != 0.0 ? 1.0 / gamma : 0.0;
    m_bias = C * step.dt * k * m_gamma;
    m_mass = invMass + m_gamma != 0.0 ? 1.0 / (invMass + m_gamma) : 0.0;
  }
  if (step.warmStarting) {
    // The stored impulse belongs to the previous step's duration, so it is rescaled before being
    // applied as the first guess.
    m_impulse *= step.dtRatio;
    const double PX = m_impulse * m_u.x;
    const double PY = m_impulse * m_u.y;
    bA->m_linearVelocity.x -= bA->m_invMass * PX;
    bA->m_linearVelocity.y -= bA->m_invMass * PY;
    bA->m_angularVelocity -= bA->m_invI * (r1.x * PY - r1.y * PX);
    bB->m_linearVelocity.x += bB->m_invMass * PX;
    bB->m_linearVelocity.y += bB->m_invMass * PY;
    bB->m_angularVelocity += bB->m_invI * (r2.x * PY - r2.y * PX);
  } else {
    m_impulse = 0.0;
  }
}

void B2DistanceJoint::solveVelocityConstraints(const B2TimeStep&) {
  B2Body* bA = m_bodyA;
  B2Body* bB = m_bodyB;
  const B2Vec2 r1 = arm(bA->m_xf.R, m_localAnchor1, bA->m_sweep.localCenter);
  const B2Vec2 r2 = arm(bB->m_xf.R, m_localAnchor2, bB->m_sweep.localCenter);
  const double v1X = bA->m_linearVelocity.x - bA->m_angularVelocity * r1.y;
  const double v1Y = bA->m_linearVelocity.y + bA->m_angularVelocity * r1.x;
  const double v2X = bB->m_linearVelocity.x - bB->m_angularVelocity * r2.y;
  const double v2Y = bB->m_linearVelocity.y + bB->m_angularVelocity * r2.x;
  // Speed at which the anchors separate along m_u; negative when they approach.
  const double Cdot = m_u.x * (v2X - v1X) + m_u.y * (v2Y - v1Y);
  // The m_gamma term feeds back the total impulse so far, which lets a spring yield. In a joint
  // that has always been rigid, bias and gamma are zero and this just cancels Cdot.
  const double impulse = -m_mass * (Cdot + m_bias + m_gamma * m_impulse);
  m_impulse += impulse;
  const double PX = impulse * m_u.x;
  const double PY = impulse * m_u.y;
  bA->m_linearVelocity.x -= bA->m_invMass * PX;
  bA->m_linearVelocity.y -= bA->m_invMass * PY;
  bA->m_angularVelocity -= bA->m_invI * (r1.x * PY - r1.y * PX);
  bB->m_linearVelocity.x += bB->m_invMass * PX;
  bB->m_linearVelocity.y += bB->m_invMass * PY;
  bB->m_angularVelocity += bB->m_invI * (r2.x * PY - r2.y * PX);
}

bool B2DistanceJoint::solvePositionConstraints(double) {
  // A spring is meant to stretch, so its length error is handled by the bias in the velocity pass
  // alone.
  if (m_frequencyHz > 0.0) return true;
  B2Body* bA = m_bodyA;
  B2Body* bB = m_bodyB;
  const B2Vec2 r1 = arm(bA->m_xf.R, m_localAnchor1, bA->m_sweep.localCenter);
  const B2Vec2 r2 = arm(bB->m_xf.R, m_localAnchor2, bB->m_sweep.localCenter);
  double dX = bB->m_sweep.c.x + r2.x - bA->m_sweep.c.x - r1.x;
  double dY = bB->m_sweep.c.y + r2.y - bA->m_sweep.c.y - r1.y;
  const double length = std::sqrt(dX * dX + dY * dY);
  // Coinciding anchors give no direction to push along: no correction.
  if (length > 0.0) {
    dX /= length;
    dY /= length;
  } else {
    dX = 0.0;
    dY = 0.0;
    if (m_length > 0.0) reportOnce(1, "B2DistanceJoint: anchors coincide, no direction to restore the length");
  }
  double C = length - m_length;
  // Limits the correction of one pass so that a large error doesn't throw the bodies. The return
  // value tests this clamped error as it was before the move.
  C = B2Math::clamp(C, -B2Settings::b2_maxLinearCorrection, B2Settings::b2_maxLinearCorrection);
  // With two bodies of inverse mass 1 and no rotation, m_mass is 0.5. An error of 0.1, if within
  // the limit, gives -0.05, which moves each body 0.05 towards the other.
  const double impulse = -m_mass * C;
  m_u.set(dX, dY);
  const double PX = impulse * m_u.x;
  const double PY = impulse * m_u.y;
  bA->m_sweep.c.x -= bA->m_invMass * PX;
  bA->m_sweep.c.y -= bA->m_invMass * PY;
  bA->m_sweep.a -= bA->m_invI * (r1.x * PY - r1.y * PX);
  bB->m_sweep.c.x += bB->m_invMass * PX;
  bB->m_sweep.c.y += bB->m_invMass * PY;
  bB->m_sweep.a += bB->m_invI * (r2.x * PY - r2.y * PX);
  // The sweep was changed directly, so the transforms must follow before another pass reads m_xf.
  bA->synchronizeTransform();
  bB->synchronizeTransform();
  return B2Math::abs(C) < B2Settings::b2_linearSlop;
}

}  // namespace box2D::dynamics::joints
