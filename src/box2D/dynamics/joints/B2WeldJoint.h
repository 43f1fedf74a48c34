#pragma once

#include "box2D/common/math/B2Mat33.h"
#include "box2D/dynamics/joints/B2Joint.h"
#include "box2D/dynamics/joints/B2WeldJointDef.h"

namespace box2D::dynamics::joints {

// Glues two bodies: one anchor on the other and a fixed relative angle,
// solved together as one 3x3 block.
class B2WeldJoint : public B2Joint {
 public:
  using B2Mat33 = common::math::B2Mat33;
  using B2Vec3 = common::math::B2Vec3;

  explicit B2WeldJoint(const B2WeldJointDef& def);

  B2Vec2 getAnchorA() const override;
  B2Vec2 getAnchorB() const override;
  B2Vec2 getReactionForce(double inv_dt) const override;
  double getReactionTorque(double inv_dt) const override;
  void initVelocityConstraints(const B2TimeStep& step) override;
  void solveVelocityConstraints(const B2TimeStep& step) override;
  bool solvePositionConstraints(double baumgarte) override;

  B2Vec2 m_localAnchorA;
  B2Vec2 m_localAnchorB;
  double m_referenceAngle = 0.0;
  B2Vec3 m_impulse;
  B2Mat33 m_mass;

 private:
  void fillMass(const B2Vec2& rA, const B2Vec2& rB);
};

}  // namespace box2D::dynamics::joints
