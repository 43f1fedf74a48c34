#include <gtest/gtest.h>

#include "box2D/collision/B2TimeOfImpact.h"
#include "box2D/collision/shapes/B2CircleShape.h"
#include "box2D/collision/shapes/B2PolygonShape.h"
#include "box2D/common/B2Settings.h"

using namespace box2D::collision;
using namespace box2D::collision::shapes;
using box2D::common::B2AssertionError;
using box2D::common::B2Settings;
using box2D::common::math::B2Sweep;
using box2D::common::math::B2Transform;

namespace {
void still(B2Sweep& s, double x, double y) {
  s.c0.set(x, y);
  s.c.set(x, y);
}
}  // namespace

TEST(TimeOfImpact, FastBoxAgainstThinWall) {
  // A unit box (half 0.5) crosses from x = -5 to x = 5 in one step; the wall
  // is 0.1 thick at x = 0. Both skins are 0.005, so the target separation of
  // the cores is max(0.01 - 0.005, 0.75 * 0.01) = 0.0075. The gap between the
  // box's right face and the wall's left face is 4.45 - 10 t.
  B2PolygonShape box, wall;
  box.setAsBox(0.5, 0.5);
  wall.setAsBox(0.05, 2.0);
  B2TOIInput in;
  in.proxyA.set(box);
  in.proxyB.set(wall);
  in.sweepA->c0.set(-5, 0);
  in.sweepA->c.set(5, 0);
  still(*in.sweepB, 0, 0);
  in.tolerance = B2Settings::b2_linearSlop;

  int32_t calls = B2TimeOfImpact::b2_toiCalls;
  double t = B2TimeOfImpact::timeOfImpact(in);
  const double expected = (4.45 - 0.0075) / 10.0;
  EXPECT_NEAR(t, expected, 0.025 * 0.005 / 10.0);
  EXPECT_LT(t, 0.4445);  // the box is stopped before it reaches the wall
  EXPECT_EQ(B2TimeOfImpact::b2_toiCalls, calls + 1);

  // The separation along the final axis lies within 0.000125 of the target.
  B2Transform xa, xb;
  in.sweepA->getTransform(xa, t);
  in.sweepB->getTransform(xb, t);
  EXPECT_NEAR(B2TimeOfImpact::s_fcn.evaluate(xa, xb), 0.0075, 0.000125);
}

TEST(TimeOfImpact, OverlapAtStartOrNoContactGiveOne) {
  B2PolygonShape box;
  box.setAsBox(0.5, 0.5);
  B2TOIInput in;
  in.proxyA.set(box);
  in.proxyB.set(box);
  in.tolerance = 0.005;

  in.sweepA->c0.set(0, 0);
  in.sweepA->c.set(5, 0);
  still(*in.sweepB, 0.5, 0);  // overlapping at the start
  EXPECT_EQ(B2TimeOfImpact::timeOfImpact(in), 1.0);

  in.sweepA->c0.set(-10, 0);
  in.sweepA->c.set(-5, 0);  // still 4 apart at the end
  EXPECT_EQ(B2TimeOfImpact::timeOfImpact(in), 1.0);
}

TEST(TimeOfImpact, CirclesMeetAtTheTarget) {
  // Radii 0.5 each: separation of the centres 10 - 20 t; target max(1 - 0.005, 0.75).
  B2CircleShape c(0.5);
  B2TOIInput in;
  in.proxyA.set(c);
  in.proxyB.set(c);
  in.sweepA->c0.set(0, 0);
  in.sweepA->c.set(10, 0);
  in.sweepB->c0.set(10, 0);
  in.sweepB->c.set(0, 0);
  in.tolerance = 0.005;
  double t = B2TimeOfImpact::timeOfImpact(in);
  EXPECT_EQ(B2TimeOfImpact::s_fcn.m_type, B2SeparationFunction::e_points);
  EXPECT_NEAR(t, (10.0 - 0.995) / 20.0, 0.000125 / 20.0);
}

TEST(TimeOfImpact, AssertsOnMismatchedSweeps) {
  B2CircleShape c(0.5);
  B2TOIInput in;
  in.proxyA.set(c);
  in.proxyB.set(c);
  in.sweepA->t0 = 0.5;
  EXPECT_THROW(B2TimeOfImpact::timeOfImpact(in), B2AssertionError);
  in.sweepB->t0 = 1.0;
  in.sweepA->t0 = 1.0;
  EXPECT_THROW(B2TimeOfImpact::timeOfImpact(in), B2AssertionError);

  B2SeparationFunction f;
  B2Transform t;
  t.setIdentity();
  EXPECT_THROW(f.evaluate(t, t), B2AssertionError);
}

TEST(SeparationFunction, FaceTypesPointTheAxisAtTheOtherShape) {
  B2PolygonShape box;
  box.setAsBox(1, 1);
  B2CircleShape c(0.1);
  B2DistanceProxy pb, pc;
  pb.set(box);
  pc.set(c);
  B2Transform tb, tc;
  tb.setIdentity();
  tc.setIdentity();
  tc.position.set(0, 3);

  // Two vertices on the box (its top edge, vertices 2 and 3), one on the circle.
  B2SimplexCache cache;
  cache.count = 2;
  cache.indexA = {2, 3};
  cache.indexB = {0, 0};
  B2SeparationFunction f;
  f.initialize(cache, pb, tb, pc, tc);
  EXPECT_EQ(f.m_type, B2SeparationFunction::e_faceA);
  EXPECT_NEAR(f.m_axis.y, 1.0, 1e-15);
  EXPECT_EQ(f.m_localPoint.y, 1.0);
  EXPECT_NEAR(f.evaluate(tb, tc), 2.0, 1e-15);

  // The same with the circle first takes the second shape's edge.
  cache.indexA = {0, 0};
  cache.indexB = {3, 2};
  f.initialize(cache, pc, tc, pb, tb);
  EXPECT_EQ(f.m_type, B2SeparationFunction::e_faceB);
  EXPECT_NEAR(f.m_axis.y, 1.0, 1e-15);  // flipped towards the circle
  EXPECT_NEAR(f.evaluate(tc, tb), 2.0, 1e-15);

  cache.count = 3;
  EXPECT_THROW(f.initialize(cache, pb, tb, pc, tc), B2AssertionError);
}
