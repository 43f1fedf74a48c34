#pragma once

// Small helpers shared by the joint solvers. They work on plain numbers so the
// solver passes allocate nothing.

#include "box2D/common/math/B2Mat22.h"
#include "box2D/common/math/B2Vec2.h"
#include "runtime/Errors.h"

namespace box2D::dynamics::joints::detail {

using common::math::B2Mat22;
using common::math::B2Vec2;

// R applied to (x, y).
inline B2Vec2 rot(const B2Mat22& R, double x, double y) {
  return B2Vec2(R.col1.x * x + R.col2.x * y, R.col1.y * x + R.col2.y * y);
}
// R applied to (p - c): the arm from a centre of mass to an anchor.
inline B2Vec2 arm(const B2Mat22& R, const B2Vec2& p, const B2Vec2& c) { return rot(R, p.x - c.x, p.y - c.y); }
inline double cross(const B2Vec2& a, const B2Vec2& b) { return a.x * b.y - a.y * b.x; }
inline double dot(const B2Vec2& a, const B2Vec2& b) { return a.x * b.x + a.y * b.y; }

// Definitions read both bodies at once; a missing one is a null reference.
inline void requireBodies(const void* a, const void* b) {
  if (!a || !b) throw runtime::NullObjectReference();
}

}  // namespace box2D::dynamics::joints::detail
