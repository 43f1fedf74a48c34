#pragma once

#include "box2D/common/math/B2Mat22.h"

namespace box2D::collision {

// Oriented box record: orientation, centre and half-widths along its axes.
class B2OBB {
 public:
  common::math::B2Mat22 R;
  common::math::B2Vec2 center;
  common::math::B2Vec2 extents;
};

}  // namespace box2D::collision
