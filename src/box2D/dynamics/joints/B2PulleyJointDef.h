#pragma once

#include "box2D/common/math/B2Vec2.h"
#include "box2D/dynamics/joints/B2JointDef.h"

namespace box2D::dynamics::joints {

class B2PulleyJointDef : public B2JointDef {
 public:
  using B2Vec2 = common::math::B2Vec2;

  B2PulleyJointDef();
  // All four points are world points. A zero ratio leaves segment B
  // without a length limit from the rope.
  void initialize(B2Body* bA, B2Body* bB, const B2Vec2& gaA, const B2Vec2& gaB, const B2Vec2& anchorA,
                  const B2Vec2& anchorB, double r);

  B2Vec2 groundAnchorA{-1.0, 1.0};
  B2Vec2 groundAnchorB{1.0, 1.0};
  B2Vec2 localAnchorA{-1.0, 0.0};
  B2Vec2 localAnchorB{1.0, 0.0};
  double lengthA = 0.0;
  double maxLengthA = 0.0;
  double lengthB = 0.0;
  double maxLengthB = 0.0;
  double ratio = 1.0;
};

}  // namespace box2D::dynamics::joints
