#pragma once

#include "box2D/common/math/B2Vec2.h"

namespace box2D::collision {

// Hit of a ray cast; one record may be reused for a series of casts.
class B2RayCastOutput {
 public:
  common::math::B2Vec2 normal;
  double fraction = 0.0;
};

}  // namespace box2D::collision
