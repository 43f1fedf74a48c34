/*
 * Settings for a spring pull on body B; maxForce starts at zero, which permits no pull until
 * raised.
 */
#pragma once

#include "box2D/common/math/B2Vec2.h"
#include "box2D/dynamics/joints/B2JointDef.h"

namespace box2D::dynamics::joints {

class B2MouseJointDef : public B2JointDef {
 public:
  using B2Vec2 = common::math::B2Vec2;

  B2MouseJointDef();

  B2Vec2 target;
  double maxForce = 0.0;
  double frequencyHz = 5.0;
  double dampingRatio = 0.7;
};

}  // namespace box2D::dynamics::joints
