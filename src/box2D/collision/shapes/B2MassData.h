#pragma once

#include "box2D/common/math/B2Vec2.h"

namespace box2D::collision::shapes {

// Mass of a shape: its mass, its centre of mass (local frame) and its
// rotational inertia about the local origin.
class B2MassData {
 public:
  double mass = 0.0;
  common::math::B2Vec2 center;
  double I = 0.0;
};

}  // namespace box2D::collision::shapes
