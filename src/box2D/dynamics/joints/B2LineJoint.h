#pragma once

#include <cstdint>

#include "box2D/common/math/B2Mat22.h"
#include "box2D/dynamics/joints/B2Joint.h"
#include "box2D/dynamics/joints/B2LineJointDef.h"

namespace box2D::dynamics::joints {

// Keeps body B's anchor on a line fixed in body A; B slides along it and
// turns freely, with an optional translation limit and linear motor.
class B2LineJoint : public B2Joint {
 public:
  using B2Mat22 = common::math::B2Mat22;

  explicit B2LineJoint(const B2LineJointDef& def);

  B2Vec2 getAnchorA() const override;
  B2Vec2 getAnchorB() const override;
  B2Vec2 getReactionForce(double inv_dt) const override;
  double getReactionTorque(double inv_dt) const override;
  double getJointTranslation() const;
  double getJointSpeed() const;
  bool isLimitEnabled() const { return m_enableLimit; }
  double getLowerLimit() const { return m_lowerTranslation; }
  double getUpperLimit() const { return m_upperTranslation; }
  bool isMotorEnabled() const { return m_enableMotor; }
  double getMotorSpeed() const { return m_motorSpeed; }
  double getMaxMotorForce() const { return m_maxMotorForce; }
  // The last step's accumulated motor impulse, not divided by the step.
  double getMotorForce() const { return m_motorImpulse; }
  // The setters wake both bodies.
  void enableLimit(bool flag);
  void setLimits(double lower, double upper);
  void enableMotor(bool flag);
  void setMotorSpeed(double speed);
  void setMaxMotorForce(double force);
  void initVelocityConstraints(const B2TimeStep& step) override;
  void solveVelocityConstraints(const B2TimeStep& step) override;
  bool solvePositionConstraints(double baumgarte) override;

  B2Vec2 m_localAnchor1;
  B2Vec2 m_localAnchor2;
  B2Vec2 m_localXAxis1;
  B2Vec2 m_localYAxis1;
  B2Vec2 m_axis;
  B2Vec2 m_perp;
  double m_s1 = 0.0;
  double m_s2 = 0.0;
  double m_a1 = 0.0;
  double m_a2 = 0.0;
  B2Mat22 m_K;
  B2Vec2 m_impulse;
  double m_motorMass = 0.0;
  double m_motorImpulse = 0.0;
  double m_lowerTranslation = 0.0;
  double m_upperTranslation = 0.0;
  double m_maxMotorForce = 0.0;
  double m_motorSpeed = 0.0;
  bool m_enableLimit = false;
  bool m_enableMotor = false;
  int32_t m_limitState = e_inactiveLimit;

 private:
  void wake();
};

}  // namespace box2D::dynamics::joints
