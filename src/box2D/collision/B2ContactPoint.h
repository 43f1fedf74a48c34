#pragma once

#include "box2D/collision/B2ContactID.h"
#include "box2D/common/math/B2Vec2.h"

namespace box2D::collision {

namespace shapes {
class B2Shape;
}

// Plain record of one contact point with its shapes and material values.
class B2ContactPoint {
 public:
  const shapes::B2Shape* shape1 = nullptr;
  const shapes::B2Shape* shape2 = nullptr;
  common::math::B2Vec2 position;
  common::math::B2Vec2 velocity;
  common::math::B2Vec2 normal;
  double separation = 0.0;
  double friction = 0.0;
  double restitution = 0.0;
  B2ContactID id;
};

}  // namespace box2D::collision
