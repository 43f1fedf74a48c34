#pragma once

#include <cmath>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "box2D/collision/B2RayCastInput.h"
#include "box2D/collision/B2RayCastOutput.h"
#include "box2D/common/math/B2Vec2.h"

namespace box2D::collision {

// Axis-aligned bounding box. The corners belong to the box and are always
// written in place.
class B2AABB {
 public:
  using B2Vec2 = common::math::B2Vec2;

  bool isValid() const;
  B2Vec2 getCenter() const;
  B2Vec2 getExtents() const;
  bool contains(const B2AABB& aabb) const {
    return lowerBound.x <= aabb.lowerBound.x && lowerBound.y <= aabb.lowerBound.y &&
           aabb.upperBound.x <= upperBound.x && aabb.upperBound.y <= upperBound.y;
  }
  bool rayCast(B2RayCastOutput& output, const B2RayCastInput& input) const;
  // Apart when one box's lower bound is beyond the other's upper bound on an
  // axis; the x and y differences are taken side by side in a vector
  // register where there is one, without branches.
  bool testOverlap(const B2AABB& other) const {
#ifdef __SSE2__
    static_assert(sizeof(B2Vec2) == 2 * sizeof(double), "a point is two doubles, no padding");
    const __m128d lower = _mm_loadu_pd(&lowerBound.x);
    const __m128d upper = _mm_loadu_pd(&upperBound.x);
    const __m128d otherLower = _mm_loadu_pd(&other.lowerBound.x);
    const __m128d otherUpper = _mm_loadu_pd(&other.upperBound.x);
    const __m128d zero = _mm_setzero_pd();
    const __m128d apart =
        _mm_or_pd(_mm_cmpgt_pd(_mm_sub_pd(otherLower, upper), zero), _mm_cmpgt_pd(_mm_sub_pd(lower, otherUpper), zero));
    return _mm_movemask_pd(apart) == 0;
#else
    double d1X = other.lowerBound.x - upperBound.x;
    double d1Y = other.lowerBound.y - upperBound.y;
    double d2X = lowerBound.x - other.upperBound.x;
    double d2Y = lowerBound.y - other.upperBound.y;
    if (d1X > 0.0 || d1Y > 0.0) return false;
    if (d2X > 0.0 || d2Y > 0.0) return false;
    return true;
#endif
  }
  void combine(const B2AABB& aabb1, const B2AABB& aabb2) {
    // NaN in either input gives NaN.
    auto mn = [](double a, double b) { return (a != a || b != b) ? NAN : (a < b ? a : b); };
    auto mx = [](double a, double b) { return (a != a || b != b) ? NAN : (a > b ? a : b); };
    double lx = mn(aabb1.lowerBound.x, aabb2.lowerBound.x);
    double ly = mn(aabb1.lowerBound.y, aabb2.lowerBound.y);
    double ux = mx(aabb1.upperBound.x, aabb2.upperBound.x);
    double uy = mx(aabb1.upperBound.y, aabb2.upperBound.y);
    lowerBound.x = lx;
    lowerBound.y = ly;
    upperBound.x = ux;
    upperBound.y = uy;
  }
  void reset() {
    lowerBound.x = 0.0;
    lowerBound.y = 0.0;
    upperBound.x = 0.0;
    upperBound.y = 0.0;
  }
  void setTo(const B2AABB& other) {
    lowerBound.x = other.lowerBound.x;
    lowerBound.y = other.lowerBound.y;
    upperBound.x = other.upperBound.x;
    upperBound.y = other.upperBound.y;
  }

  B2Vec2 lowerBound;
  B2Vec2 upperBound;
};

}  // namespace box2D::collision
