/*
 * Checks, measures and ray-casts a box kept as its lower and upper corners.
 */
#include "box2D/collision/B2AABB.h"

#include "box2D/common/math/B2Math.h"

namespace box2D::collision {

using common::math::B2Math;

// A NaN bound fails the comparisons; a box of zero width or height passes.
bool B2AABB::isValid() const {
  double dX = upperBound.x - lowerBound.x;
  double dY = upperBound.y - lowerBound.y;
  bool valid = dX >= 0.0 && dY >= 0.0;
  valid = valid && lowerBound.isValid() && upperBound.isValid();
  return valid;
}

B2AABB::B2Vec2 B2AABB::getCenter() const {
  return B2Vec2((lowerBound.x + upperBound.x) * 0.5, (lowerBound.y + upperBound.y) * 0.5);
}

B2AABB::B2Vec2 B2AABB::getExtents() const {
  return B2Vec2((upperBound.x - lowerBound.x) * 0.5, (upperBound.y - lowerBound.y) * 0.5);
}

// Clips the line p1 + t * (p2 - p1) to the x bounds, then to the y bounds, keeping the latest
// entry in tmin and the earliest exit in tmax. The fraction is not limited to 0 to 1: it is
// negative when p1 lies inside the box. The normal may have been written even when the result is
// false.
bool B2AABB::rayCast(B2RayCastOutput& output, const B2RayCastInput& input) const {
  double tmin = -B2Math::MAX_VALUE;
  double tmax = B2Math::MAX_VALUE;
  double pX = input.p1.x;
  double pY = input.p1.y;
  double dX = input.p2.x - input.p1.x;
  double dY = input.p2.y - input.p1.y;
  double absDX = std::fabs(dX);
  double absDY = std::fabs(dY);

  // A ray along this axis's faces never crosses them, so it must start between them.
  if (absDX < B2Math::MIN_VALUE) {
    if (lowerBound.x > pX || pX > upperBound.x) return false;
  } else {
    double inv_d = 1.0 / dX;
    double t1 = (lowerBound.x - pX) * inv_d;
    double t2 = (upperBound.x - pX) * inv_d;
    double s = -1.0;
    // From x = 0 to 8 against bounds 2 and 4, t1 is 0.25 and t2 is 0.5, with normal -1. A ray
    // running the other way meets the upper bound first, hence the swap and +1.
    if (t1 > t2) {
      double t3 = t1;
      t1 = t2;
      t2 = t3;
      s = 1.0;
    }
    if (t1 > tmin) {
      output.normal.x = s;
      output.normal.y = 0.0;
      tmin = t1;
    }
    tmax = B2Math::min(tmax, t2);
    if (tmin > tmax) return false;
  }

  if (absDY < B2Math::MIN_VALUE) {
    if (lowerBound.y > pY || pY > upperBound.y) return false;
  } else {
    double inv_d = 1.0 / dY;
    double t1 = (lowerBound.y - pY) * inv_d;
    double t2 = (upperBound.y - pY) * inv_d;
    double s = -1.0;
    if (t1 > t2) {
      double t3 = t1;
      t1 = t2;
      t2 = t3;
      s = 1.0;
    }
    if (t1 > tmin) {
      output.normal.y = s;
      output.normal.x = 0.0;
      tmin = t1;
    }
    tmax = B2Math::min(tmax, t2);
    if (tmin > tmax) return false;
  }

  output.fraction = tmin;
  return true;
}

}  // namespace box2D::collision
