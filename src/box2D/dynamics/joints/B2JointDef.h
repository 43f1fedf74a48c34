#pragma once

#include <cstdint>

namespace box2D::dynamics {
class B2Body;
}

namespace box2D::dynamics::joints {

// Settings every joint is made from; each joint type derives its own.
class B2JointDef {
 public:
  static constexpr const char* CENTER = "center";

  B2JointDef() = default;
  virtual ~B2JointDef() = default;

  int32_t type = 0;
  void* userData = nullptr;
  B2Body* bodyA = nullptr;
  B2Body* bodyB = nullptr;
  bool collideConnected = false;
  // Carried from a scene's joint record to the engine; no joint reads them.
  int32_t ID = 0;
  int32_t actor1 = 0;
  int32_t actor2 = 0;
};

}  // namespace box2D::dynamics::joints
