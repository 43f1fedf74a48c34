#pragma once

#include "box2D/common/math/B2Vec2.h"
#include "box2D/dynamics/joints/B2JointDef.h"

namespace box2D::dynamics::joints {

class B2DistanceJointDef : public B2JointDef {
 public:
  using B2Vec2 = common::math::B2Vec2;

  B2DistanceJointDef();
  // Anchors are world points; resets the spring settings to rigid.
  void initialize(B2Body* bA, B2Body* bB, const B2Vec2& anchorA, const B2Vec2& anchorB);

  B2Vec2 localAnchorA;
  B2Vec2 localAnchorB;
  double length = 1.0;
  double frequencyHz = 0.0;
  double dampingRatio = 0.0;
};

}  // namespace box2D::dynamics::joints
