#pragma once

namespace box2D::dynamics {
class B2Body;
}

namespace box2D::dynamics::joints {

class B2Joint;

// One node of a body's doubly linked joint list.
class B2JointEdge {
 public:
  B2Body* other = nullptr;
  B2Joint* joint = nullptr;
  B2JointEdge* prev = nullptr;
  B2JointEdge* next = nullptr;
};

}  // namespace box2D::dynamics::joints
