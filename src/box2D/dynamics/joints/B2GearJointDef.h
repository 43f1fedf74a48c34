#pragma once

#include "box2D/dynamics/joints/B2JointDef.h"

namespace box2D::dynamics::joints {

class B2Joint;

class B2GearJointDef : public B2JointDef {
 public:
  B2GearJointDef();

  // Each a revolute or a prismatic joint.
  B2Joint* joint1 = nullptr;
  B2Joint* joint2 = nullptr;
  double ratio = 1.0;
};

}  // namespace box2D::dynamics::joints
