/*
 * Declares a velocity-only joint whose accumulated impulses persist between steps, bounded by a
 * maximum force and torque.
 */
#pragma once

#include "box2D/common/math/B2Mat22.h"
#include "box2D/dynamics/joints/B2FrictionJointDef.h"
#include "box2D/dynamics/joints/B2Joint.h"

namespace box2D::dynamics::joints {

// Slows the relative motion of two bodies at a shared anchor with bounded
// linear and angular friction; it holds no position.
class B2FrictionJoint : public B2Joint {
 public:
  using B2Mat22 = common::math::B2Mat22;

  explicit B2FrictionJoint(const B2FrictionJointDef& def);

  B2Vec2 getAnchorA() const override;
  B2Vec2 getAnchorB() const override;
  B2Vec2 getReactionForce(double inv_dt) const override;
  double getReactionTorque(double inv_dt) const override;
  // The new limit is read at the next velocity pass; negative values are not rejected.
  void setMaxForce(double force) { m_maxForce = force; }
  double getMaxForce() const { return m_maxForce; }
  void setMaxTorque(double torque) { m_maxTorque = torque; }
  double getMaxTorque() const { return m_maxTorque; }
  void initVelocityConstraints(const B2TimeStep& step) override;
  void solveVelocityConstraints(const B2TimeStep& step) override;
  bool solvePositionConstraints(double baumgarte) override;

  B2Vec2 m_localAnchorA;
  B2Vec2 m_localAnchorB;
  // Inverse of the two-by-two matrix that relates an anchor impulse to relative velocity, rebuilt
  // each step.
  B2Mat22 m_linearMass;
  double m_angularMass = 0.0;
  // Accumulated over the iterations, with length at most dt * m_maxForce after a velocity pass.
  B2Vec2 m_linearImpulse;
  double m_angularImpulse = 0.0;
  double m_maxForce = 0.0;
  double m_maxTorque = 0.0;
};

}  // namespace box2D::dynamics::joints
