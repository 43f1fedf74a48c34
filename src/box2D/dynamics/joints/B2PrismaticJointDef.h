#pragma once

#include "box2D/common/math/B2Vec2.h"
#include "box2D/dynamics/joints/B2JointDef.h"

namespace box2D::dynamics::joints {

class B2PrismaticJointDef : public B2JointDef {
 public:
  using B2Vec2 = common::math::B2Vec2;

  B2PrismaticJointDef();
  // A world anchor and a world axis; the axis is kept as given (unit length expected).
  void initialize(B2Body* bA, B2Body* bB, const B2Vec2& anchor, const B2Vec2& axis);

  B2Vec2 localAnchorA;
  B2Vec2 localAnchorB;
  B2Vec2 localAxisA{1.0, 0.0};
  double referenceAngle = 0.0;
  bool enableLimit = false;
  double lowerTranslation = 0.0;
  double upperTranslation = 0.0;
  bool enableMotor = false;
  double maxMotorForce = 0.0;
  double motorSpeed = 0.0;
};

}  // namespace box2D::dynamics::joints
