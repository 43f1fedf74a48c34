#pragma once

#include <cstdint>

#include "box2D/common/math/B2Vec2.h"

namespace box2D::dynamics {

class B2ContactOwner;

// Everything a body needs at creation; the body copies it. friction,
// bounciness, mass and aMass are read by the actor code, not the physics.
class B2BodyDef {
 public:
  using B2Vec2 = common::math::B2Vec2;

  int32_t type = 0;  // static
  B2Vec2 position;
  double angle = 0.0;
  B2Vec2 linearVelocity;
  double angularVelocity = 0.0;
  double linearDamping = 0.0;
  double angularDamping = 0.0;
  bool allowSleep = true;
  bool awake = true;
  bool fixedRotation = false;
  bool bullet = false;
  bool active = true;
  B2ContactOwner* userData = nullptr;
  double inertiaScale = 1.0;
  int32_t groupID = 3;
  bool ignoreGravity = false;
  double friction = 0.0;
  double bounciness = 0.0;
  double mass = 0.0;
  double aMass = 0.0;
};

}  // namespace box2D::dynamics
