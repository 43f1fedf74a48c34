#pragma once

#include "box2D/common/math/B2Vec2.h"

namespace box2D::collision {

// Segment of a ray cast: hits are sought along p1 + t * (p2 - p1) for
// t up to maxFraction.
class B2RayCastInput {
 public:
  using B2Vec2 = common::math::B2Vec2;

  B2Vec2 p1;
  B2Vec2 p2;
  double maxFraction = 1.0;

  B2RayCastInput() = default;
  B2RayCastInput(const B2Vec2* p1_, const B2Vec2* p2_ = nullptr, double maxFraction_ = 1.0)
      : maxFraction(maxFraction_) {
    if (p1_) p1.setV(*p1_);
    if (p2_) p2.setV(*p2_);
  }
  B2RayCastInput(const B2Vec2& p1_, const B2Vec2& p2_, double maxFraction_ = 1.0)
      : p1(p1_), p2(p2_), maxFraction(maxFraction_) {}
};

}  // namespace box2D::collision
