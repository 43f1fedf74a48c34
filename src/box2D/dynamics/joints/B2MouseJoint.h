#pragma once

#include "box2D/common/math/B2Mat22.h"
#include "box2D/dynamics/joints/B2Joint.h"
#include "box2D/dynamics/joints/B2MouseJointDef.h"

namespace box2D::dynamics::joints {

// Pulls a point of body B towards a world target with a bounded soft spring.
// Body A only takes part in the bookkeeping.
class B2MouseJoint : public B2Joint {
 public:
  using B2Mat22 = common::math::B2Mat22;

  explicit B2MouseJoint(const B2MouseJointDef& def);

  // The stored target itself: writing through it moves the target.
  B2Vec2& getTarget() { return m_target; }
  // Wakes body B when it sleeps, then takes the target's value.
  void setTarget(const B2Vec2& target);
  double getMaxForce() const { return m_maxForce; }
  void setMaxForce(double force) { m_maxForce = force; }
  double getFrequency() const { return m_frequencyHz; }
  void setFrequency(double hz) { m_frequencyHz = hz; }
  double getDampingRatio() const { return m_dampingRatio; }
  void setDampingRatio(double ratio) { m_dampingRatio = ratio; }

  B2Vec2 getAnchorA() const override;
  B2Vec2 getAnchorB() const override;
  B2Vec2 getReactionForce(double inv_dt) const override;
  double getReactionTorque(double inv_dt) const override;
  void initVelocityConstraints(const B2TimeStep& step) override;
  void solveVelocityConstraints(const B2TimeStep& step) override;
  bool solvePositionConstraints(double baumgarte) override;

  B2Mat22 K;
  B2Mat22 K1;
  B2Mat22 K2;
  B2Vec2 m_localAnchor;
  B2Vec2 m_target;
  B2Vec2 m_impulse;
  B2Mat22 m_mass;
  B2Vec2 m_C;
  double m_maxForce = 0.0;
  double m_frequencyHz = 0.0;
  double m_dampingRatio = 0.0;
  double m_beta = 0.0;
  double m_gamma = 0.0;
};

}  // namespace box2D::dynamics::joints
