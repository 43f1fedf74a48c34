#pragma once

#include <cstdint>

#include "box2D/common/math/B2Mat22.h"
#include "box2D/common/math/B2Mat33.h"
#include "box2D/dynamics/joints/B2Joint.h"
#include "box2D/dynamics/joints/B2RevoluteJointDef.h"

namespace box2D::dynamics::joints {

// Pins two anchors together so the bodies only turn about the shared point,
// with an optional angle limit and an optional motor.
class B2RevoluteJoint : public B2Joint {
 public:
  using B2Mat22 = common::math::B2Mat22;
  using B2Mat33 = common::math::B2Mat33;
  using B2Vec3 = common::math::B2Vec3;

  // Shared scratch of the position passes.
  static B2Vec2 tImpulse;

  explicit B2RevoluteJoint(const B2RevoluteJointDef& def);

  B2Vec2 getAnchorA() const override;
  B2Vec2 getAnchorB() const override;
  B2Vec2 getReactionForce(double inv_dt) const override;
  double getReactionTorque(double inv_dt) const override;
  double getJointAngle() const;
  double getJointSpeed() const;
  bool isLimitEnabled() const { return m_enableLimit; }
  void enableLimit(bool flag) { m_enableLimit = flag; }
  double getLowerLimit() const { return m_lowerAngle; }
  double getUpperLimit() const { return m_upperAngle; }
  void setLimits(double lower, double upper) {
    m_lowerAngle = lower;
    m_upperAngle = upper;
  }
  // Wakes both bodies.
  bool isMotorEnabled() const;
  void enableMotor(bool flag) { m_enableMotor = flag; }
  // Wakes both bodies.
  void setMotorSpeed(double speed);
  double getMotorSpeed() const { return m_motorSpeed; }
  void setMaxMotorTorque(double torque) { m_maxMotorTorque = torque; }
  // The configured maximum, not the applied torque.
  double getMotorTorque() const { return m_maxMotorTorque; }
  void initVelocityConstraints(const B2TimeStep& step) override;
  void solveVelocityConstraints(const B2TimeStep& step) override;
  bool solvePositionConstraints(double baumgarte) override;

  B2Mat22 K;
  B2Mat22 K1;
  B2Mat22 K2;
  B2Mat22 K3;
  B2Vec3 impulse3;
  B2Vec2 impulse2;
  B2Vec2 reduced;
  B2Vec2 m_localAnchor1;
  B2Vec2 m_localAnchor2;
  B2Vec3 m_impulse;
  double m_motorImpulse = 0.0;
  B2Mat33 m_mass;
  double m_motorMass = 0.0;
  bool m_enableMotor = false;
  double m_maxMotorTorque = 0.0;
  double m_motorSpeed = 0.0;
  bool m_enableLimit = false;
  double m_referenceAngle = 0.0;
  double m_lowerAngle = 0.0;
  double m_upperAngle = 0.0;
  int32_t m_limitState = e_inactiveLimit;
};

}  // namespace box2D::dynamics::joints
