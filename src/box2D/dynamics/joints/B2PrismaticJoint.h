#pragma once

#include <cstdint>

#include "box2D/common/math/B2Mat33.h"
#include "box2D/dynamics/joints/B2Joint.h"
#include "box2D/dynamics/joints/B2PrismaticJointDef.h"

namespace box2D::dynamics::joints {

// Lets body B slide along an axis fixed in body A, at a fixed relative angle,
// with an optional translation limit and an optional linear motor.
class B2PrismaticJoint : public B2Joint {
 public:
  using B2Mat33 = common::math::B2Mat33;
  using B2Vec3 = common::math::B2Vec3;

  explicit B2PrismaticJoint(const B2PrismaticJointDef& def);

  B2Vec2 getAnchorA() const override;
  B2Vec2 getAnchorB() const override;
  B2Vec2 getReactionForce(double inv_dt) const override;
  double getReactionTorque(double inv_dt) const override;
  double getJointTranslation() const;
  double getJointSpeed() const;
  bool isLimitEnabled() const { return m_enableLimit; }
  // The setters wake both bodies.
  void enableLimit(bool flag);
  double getLowerLimit() const { return m_lowerTranslation; }
  double getUpperLimit() const { return m_upperTranslation; }
  void setLimits(double lower, double upper);
  bool isMotorEnabled() const { return m_enableMotor; }
  void enableMotor(bool flag);
  void setMotorSpeed(double speed);
  double getMotorSpeed() const { return m_motorSpeed; }
  void setMaxMotorForce(double force);
  // The last step's accumulated motor impulse, not divided by the step.
  double getMotorForce() const { return m_motorImpulse; }
  void initVelocityConstraints(const B2TimeStep& step) override;
  void solveVelocityConstraints(const B2TimeStep& step) override;
  bool solvePositionConstraints(double baumgarte) override;

  B2Vec2 m_localAnchor1;
  B2Vec2 m_localAnchor2;
  B2Vec2 m_localXAxis1;
  B2Vec2 m_localYAxis1;
  double m_refAngle = 0.0;
  B2Vec2 m_axis;
  B2Vec2 m_perp;
  double m_s1 = 0.0;
  double m_s2 = 0.0;
  double m_a1 = 0.0;
  double m_a2 = 0.0;
  B2Mat33 m_K;
  B2Vec3 m_impulse;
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
  void fillK();
  void wake();
};

}  // namespace box2D::dynamics::joints
