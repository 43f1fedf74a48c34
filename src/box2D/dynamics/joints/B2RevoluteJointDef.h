#pragma once

#include "box2D/common/math/B2Vec2.h"
#include "box2D/dynamics/joints/B2JointDef.h"

namespace box2D::dynamics::joints {

class B2RevoluteJointDef : public B2JointDef {
 public:
  using B2Vec2 = common::math::B2Vec2;

  B2RevoluteJointDef();
  // The anchor is a world point; the reference angle is the bodies' current one.
  void initialize(B2Body* bA, B2Body* bB, const B2Vec2& anchor);

  B2Vec2 localAnchorA;
  B2Vec2 localAnchorB;
  double referenceAngle = 0.0;
  bool enableLimit = false;
  double lowerAngle = 0.0;
  double upperAngle = 0.0;
  bool enableMotor = false;
  double motorSpeed = 0.0;
  double maxMotorTorque = 0.0;
};

}  // namespace box2D::dynamics::joints
