/*
 * Checks the axis-aligned box: overlap, containment, union, validity, centre and half-size, and
 * casting a segment against it, plus the defaults of the ray input record. Two tests push a table
 * of cases through one call, while the others state each expectation singly. The tests share no
 * state beyond the helper that builds a box from its four bounds. Bounds are closed, so boxes that
 * share an edge or a corner overlap.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "box2D/collision/B2AABB.h"
#include "box2D/collision/B2Collision.h"
#include "box2D/common/math/B2Math.h"

using namespace box2D::collision;
using box2D::common::math::B2Math;
using box2D::common::math::B2Vec2;

namespace {
B2AABB box(double lx, double ly, double ux, double uy) {
  B2AABB b;
  b.lowerBound.set(lx, ly);
  b.upperBound.set(ux, uy);
  return b;
}
}  // namespace

TEST(AABB, OverlapContainsCombine) {
  B2AABB unit = box(0, 0, 1, 1);
  EXPECT_TRUE(unit.testOverlap(box(1, 0, 2, 1)));  // touching
  EXPECT_FALSE(unit.testOverlap(box(1.5, 0, 2, 1)));
  EXPECT_FALSE(unit.testOverlap(box(0, -2, 1, -0.5)));
  EXPECT_TRUE(B2Collision::testOverlap(unit, box(1, 1, 2, 2)));  // corner only
  EXPECT_TRUE(unit.testOverlap(box(NAN, 0, 2, 1)));              // NaN never separates

  EXPECT_TRUE(unit.contains(unit));
  EXPECT_FALSE(unit.contains(box(0, 0, 1.5, 1)));

  B2AABB c;
  c.combine(unit, box(2, -1, 3, 0));
  EXPECT_EQ(c.lowerBound.x, 0.0);
  EXPECT_EQ(c.lowerBound.y, -1.0);
  EXPECT_EQ(c.upperBound.x, 3.0);
  EXPECT_EQ(c.upperBound.y, 1.0);
  // The target is also the first operand, so the union must come out right although it overwrites
  // its own input: x starts at min(0, -1) = -1 and y ends at max(1, 5) = 5.
  B2AABB self = unit;
  self.combine(self, box(-1, 0, 0, 5));
  EXPECT_EQ(self.lowerBound.x, -1.0);
  EXPECT_EQ(self.upperBound.y, 5.0);

  // Validity fails for a lower bound above the upper one and for a bound that is not a number.
  EXPECT_FALSE(box(1, 0, 0, 1).isValid());
  EXPECT_FALSE(box(0, 0, NAN, 1).isValid());
  EXPECT_TRUE(unit.isValid());

  B2AABB g = box(0, 0, 2, 4);
  B2Vec2 center = g.getCenter();
  // Extents are half the size: a 2 by 4 box gives (1, 2).
  B2Vec2 ext = g.getExtents();
  EXPECT_EQ(center.x, 1.0);
  EXPECT_EQ(center.y, 2.0);
  EXPECT_EQ(ext.x, 1.0);
  EXPECT_EQ(ext.y, 2.0);
}

TEST(AABB, OverlapTable) {
  const double nan = std::nan("");
  const double inf = std::numeric_limits<double>::infinity();
  const B2AABB unit = box(0, 0, 1, 1);
  struct Case {
    B2AABB other;
    bool overlap;
  };
  // Apart or touching on each side and corner, inside, around, with signed
  // zeros, tiny gaps, infinite bounds and non-numbers, which never separate.
  const Case cases[] = {
      {box(2, 0, 3, 1), false},         {box(1, 0, 2, 1), true},           {box(-1, 0, 0, 1), true},
      {box(0, 1, 1, 2), true},          {box(0, -1, 1, 0), true},          {box(1, 1, 2, 2), true},
      {box(-1, -1, -0.0, -0.0), true},  {box(0.25, 0.25, 0.5, 0.5), true}, {box(-5, -5, 5, 5), true},
      {box(1.0000001, 0, 2, 1), false}, {box(0, -2, 1, -1e-300), false},   {box(-inf, -inf, inf, inf), true},
      {box(2, 2, inf, inf), false},     {box(-2, 0, -1, 1), false},        {box(0, 3, 1, 4), false},
      {box(nan, 0, 1, 1), true},        {box(0, nan, 1, 1), true},         {box(0, 0, nan, 1), true},
      {box(0, 0, 1, nan), true},        {box(2, nan, 3, 1), false},        {box(nan, nan, nan, nan), true},
  };
  for (const Case& k : cases) {
    const B2AABB& o = k.other;
    EXPECT_EQ(unit.testOverlap(o), k.overlap)
        << o.lowerBound.x << " " << o.lowerBound.y << " " << o.upperBound.x << " " << o.upperBound.y;
    // Asked again with the roles swapped, because the answer must not depend on which box is the
    // receiver, even with NaN bounds.
    EXPECT_EQ(o.testOverlap(unit), k.overlap)
        << o.lowerBound.x << " " << o.lowerBound.y << " " << o.upperBound.x << " " << o.upperBound.y;
  }
}

TEST(AABB, RayCastSlabTable) {
  struct Case {
    B2Vec2 p1, p2;
    bool hit;
    double fraction;
    B2Vec2 normal;
  };
  // The fraction is where the segment enters the last slab. From x = -1 to 2 the box starts after
  // 1 of 3 units, so 1/3. A start inside at x = 0.5 gives (0 - 0.5) / 1.5 = -1/3 and still counts
  // as a hit. The diagonal misses because it is in the y slab until fraction 0 but in the x slab
  // only from 0.5.
  const Case cases[] = {
      {{-1, 0.5}, {2, 0.5}, true, 1.0 / 3.0, {-1, 0}},
      {{2, 0.5}, {-1, 0.5}, true, 1.0 / 3.0, {1, 0}},
      {{0.5, 0.5}, {2, 0.5}, true, -1.0 / 3.0, {-1, 0}},
      {{-1, 2}, {2, 2}, false, 0, {0, 0}},
      {{-1, 1}, {1, 3}, false, 0, {0, 0}},
      {{0.5, -2}, {0.5, 2}, true, 0.5, {0, -1}},
  };
  B2AABB unit = box(0, 0, 1, 1);
  for (const auto& c : cases) {
    B2RayCastOutput out;
    B2RayCastInput in(c.p1, c.p2);
    ASSERT_EQ(unit.rayCast(out, in), c.hit);
    if (!c.hit) continue;
    EXPECT_NEAR(out.fraction, c.fraction, 1e-15);
    EXPECT_EQ(out.normal.x, c.normal.x);
    EXPECT_EQ(out.normal.y, c.normal.y);
  }

  B2RayCastOutput out;
  // A marker value, to show below that the cast leaves the normal unwritten.
  out.normal.set(7, 7);
  // With no direction the point is merely tested against both slabs, and the fraction keeps its
  // starting value.
  B2RayCastInput still(B2Vec2(0.5, 0.5), B2Vec2(0.5, 0.5));
  EXPECT_TRUE(unit.rayCast(out, still));
  EXPECT_EQ(out.fraction, -B2Math::MAX_VALUE);
  EXPECT_EQ(out.normal.x, 7.0);  // neither slab raised the entry
}

TEST(RayCastRecords, DefaultsAndCopies) {
  B2RayCastInput def;
  EXPECT_EQ(def.p1.x, 0.0);
  EXPECT_EQ(def.p2.y, 0.0);
  EXPECT_EQ(def.maxFraction, 1.0);
  B2Vec2 a(1, 2);
  B2RayCastInput in(&a);
  // The record holds its own copy, so changing the source vector afterwards must not show in it.
  a.x = 9;
  EXPECT_EQ(in.p1.x, 1.0);
  EXPECT_EQ(in.p2.x, 0.0);
}
