/*
 * Holds the settings of a friction joint, with anchors stored in each body's local space.
 */
#pragma once

#include "box2D/common/math/B2Vec2.h"
#include "box2D/dynamics/joints/B2JointDef.h"

namespace box2D::dynamics::joints {

class B2FrictionJointDef : public B2JointDef {
 public:
  using B2Vec2 = common::math::B2Vec2;

  B2FrictionJointDef();
  // The anchor is a world point.
  void initialize(B2Body* bA, B2Body* bB, const B2Vec2& anchor);

  B2Vec2 localAnchorA;
  B2Vec2 localAnchorB;
  // Both limits start at zero, which allows no friction impulse.
  double maxForce = 0.0;
  double maxTorque = 0.0;
};

}  // namespace box2D::dynamics::joints
