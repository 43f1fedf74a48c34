/*
 * Pins down the exact numeric behaviour of the scalar helpers, small matrices, transforms, sweeps,
 * settings and colours. The tests build their values locally and compare them with numbers worked
 * out by hand, allowing a small tolerance where sines, cosines or roots round. Matrices are given
 * by columns, and a transform rotates a point before it shifts it. Edge inputs such as NaN,
 * negative zero, singular matrices and reversed bounds are part of the contract, so a rewritten
 * helper must keep the same answers for them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "box2D/common/B2Color.h"
#include "box2D/common/B2Settings.h"
#include "box2D/common/math/B2Mat33.h"
#include "box2D/common/math/B2Math.h"
#include "box2D/common/math/B2Sweep.h"

using namespace box2D::common;
using namespace box2D::common::math;

TEST(Math, ScalarHelpers) {
  EXPECT_EQ(B2Math::clamp(5, 0, 3), 3.0);
  EXPECT_EQ(B2Math::clamp(-1, 0, 3), 0.0);
  EXPECT_EQ(B2Math::clamp(2, 0, 3), 2.0);
  // With reversed bounds the lower one is tested first: 5 is below 10 and gives 10, while 20
  // passes that test and is then cut to 0.
  EXPECT_EQ(B2Math::clamp(5, 10, 0), 10.0);
  EXPECT_EQ(B2Math::clamp(20, 10, 0), 0.0);

  // A comparison with NaN is false, so min and max fall through to their second argument; swapping
  // the operands would swap these results.
  EXPECT_EQ(B2Math::min(NAN, 1.0), 1.0);
  EXPECT_TRUE(std::isnan(B2Math::min(1.0, NAN)));
  EXPECT_EQ(B2Math::max(NAN, 1.0), 1.0);
  EXPECT_TRUE(std::isnan(B2Math::max(1.0, NAN)));

  // The sign of zero flips: -0.0 comes back positive and 0.0 comes back negative, as when a value
  // not greater than zero is negated.
  EXPECT_FALSE(std::signbit(B2Math::abs(-0.0)));
  EXPECT_TRUE(std::signbit(B2Math::abs(0.0)));

  EXPECT_FALSE(B2Math::isValid(NAN));
  EXPECT_FALSE(B2Math::isValid(INFINITY));
  EXPECT_FALSE(B2Math::isValid(-INFINITY));
  EXPECT_TRUE(B2Math::isValid(B2Math::MAX_VALUE));
  // MIN_VALUE is the smallest positive normal double, not the most negative number.
  EXPECT_EQ(B2Math::MIN_VALUE, std::numeric_limits<double>::min());
}

TEST(Math, PowersOfTwo) {
  struct Case {
    int32_t x, next;
  };
  // The result is strictly greater than the input, so 4 gives 8 and 8 gives 16. At 1 << 30 the
  // answer no longer fits and wraps to INT32_MIN; a negative input fills all bits, and adding one
  // gives 0.
  const Case cases[] = {{0, 1}, {1, 2}, {4, 8}, {5, 8}, {8, 16}, {1000, 1024}, {1 << 30, INT32_MIN}, {-7, 0}};
  for (const auto& c : cases) EXPECT_EQ(B2Math::nextPowerOfTwo(c.x), c.next) << c.x;
  EXPECT_FALSE(B2Math::isPowerOfTwo(0));
  EXPECT_TRUE(B2Math::isPowerOfTwo(1));
  EXPECT_FALSE(B2Math::isPowerOfTwo(6));
  // INT32_MIN has a single bit set, yet it is refused because it is not positive.
  EXPECT_FALSE(B2Math::isPowerOfTwo(INT32_MIN));
}

TEST(Math, TransformRoundTripAndMatrixProducts) {
  B2Transform t(B2Vec2(2.0, -1.0), B2Mat22::fromAngle(0.7));
  B2Vec2 v(0.3, 1.5);
  B2Vec2& w = B2Math::mulXPooled(t, v);
  B2Vec2& back = B2Math::mulXT(t, w);
  EXPECT_NEAR(back.x, 0.3, 1e-15);
  EXPECT_NEAR(back.y, 1.5, 1e-15);

  B2Mat22 a = B2Mat22::fromVV(B2Vec2(1, 2), B2Vec2(3, 4));
  B2Mat22 b = B2Mat22::fromVV(B2Vec2(5, 6), B2Vec2(7, 8));
  // A*B with A = [[1,3],[2,4]], B = [[5,7],[6,8]] (rows).
  B2Mat22 ab = B2Math::mulMM(a, b);
  // The first column is A times (5, 6): 5 * (1, 2) + 6 * (3, 4) = (23, 34).
  EXPECT_EQ(ab.col1.x, 23.0);
  EXPECT_EQ(ab.col1.y, 34.0);
  EXPECT_EQ(ab.col2.x, 31.0);
  EXPECT_EQ(ab.col2.y, 46.0);
  B2Mat22 atb = B2Math::mulTMM(a, b);
  // The transposed product takes dot products of columns: (1, 2) with (5, 6) is 17, and (3, 4)
  // with (5, 6) is 39.
  EXPECT_EQ(atb.col1.x, 17.0);
  EXPECT_EQ(atb.col1.y, 39.0);
  EXPECT_EQ(atb.col2.x, 23.0);
  EXPECT_EQ(atb.col2.y, 53.0);
  B2Vec2 cl = B2Math::clampV(B2Vec2(5, -5), B2Vec2(0, 0), B2Vec2(3, 3));
  EXPECT_EQ(cl.x, 3.0);
  EXPECT_EQ(cl.y, 0.0);

  for (int i = 0; i < 100; ++i) {
    double r = B2Math::random();
    EXPECT_GE(r, -1.0);
    EXPECT_LT(r, 1.0);
    double rr = B2Math::randomRange(2.0, 4.0);
    EXPECT_GE(rr, 2.0);
    EXPECT_LT(rr, 4.0);
  }
}

TEST(Mat22, NewMatrixInverseAndSolve) {
  // A new matrix has (0, 1) in both columns, so its determinant is 0 until it is set.
  B2Mat22 m;
  EXPECT_EQ(m.col1.x, 0.0);
  EXPECT_EQ(m.col1.y, 1.0);
  EXPECT_EQ(m.col2.x, 0.0);
  EXPECT_EQ(m.col2.y, 1.0);

  B2Mat22 out;
  // The y entries of out start at 1, so the zeros below show that a singular input still
  // overwrites the output.
  m.getInverse(out);  // singular
  EXPECT_EQ(out.col1.x, 0.0);
  EXPECT_EQ(out.col1.y, 0.0);
  EXPECT_EQ(out.col2.x, 0.0);
  EXPECT_EQ(out.col2.y, 0.0);

  B2Mat22 a = B2Mat22::fromVV(B2Vec2(2, 1), B2Vec2(1, 3));  // [[2,1],[1,3]], det 5
  // Source and target are the same object, so all four entries must be read before one is written.
  // The expected result is [[3,-1],[-1,2]] / 5.
  a.getInverse(a);
  EXPECT_DOUBLE_EQ(a.col1.x, 0.6);
  EXPECT_DOUBLE_EQ(a.col2.x, -0.2);
  EXPECT_DOUBLE_EQ(a.col1.y, -0.2);
  EXPECT_DOUBLE_EQ(a.col2.y, 0.4);

  B2Mat22 id;
  id.setIdentity();
  B2Vec2 x;
  id.solve(x, 3, 4);
  EXPECT_EQ(x.x, 3.0);
  EXPECT_EQ(x.y, 4.0);
  B2Mat22 zero;
  zero.setZero();
  zero.solve(x, 3, 4);
  EXPECT_EQ(x.x, 0.0);
  EXPECT_EQ(x.y, 0.0);

  B2Mat22 rot = B2Mat22::fromVV(B2Vec2(0, 1), B2Vec2(-1, 0));
  B2Vec2 p(1, 0);
  rot.multiplyVInPlace(p);
  EXPECT_EQ(p.x, 0.0);
  EXPECT_EQ(p.y, 1.0);
  // The old x is needed for the new y: from (0, 1), y is 1 * 0 + 0 * 1 = 0, but using the new x of
  // -1 would give -1.
  rot.multiplyVInPlace(p);
  EXPECT_EQ(p.x, -1.0);
  EXPECT_EQ(p.y, 0.0);

  B2Mat22 s1, s2;
  s1.set(2.5);
  s2.setAngle(2.5);
  EXPECT_EQ(s1.col1.x, s2.col1.x);
  EXPECT_EQ(s1.col1.y, s2.col1.y);
  EXPECT_EQ(s1.col2.x, s2.col2.x);
  EXPECT_EQ(s1.col2.y, s2.col2.y);
  EXPECT_NEAR(s1.getAngle(), 2.5, 1e-15);
  s1.set(4.0);
  // The angle is recovered in the range from -pi to pi, so 4.0 comes back as about -2.283.
  EXPECT_NEAR(s1.getAngle(), 4.0 - 2 * M_PI, 1e-14);
}

TEST(Mat33, Solve22AndSolve33) {
  // Rows [[2,0,0],[0,3,0],[1,0,4]]; b = (2, 3, 9) gives x = (1, 1, 2).
  B2Mat33 m(B2Vec3(2, 0, 1), B2Vec3(0, 3, 0), B2Vec3(0, 0, 4));
  B2Vec3 x;
  m.solve33(x, 2, 3, 9);
  EXPECT_DOUBLE_EQ(x.x, 1.0);
  EXPECT_DOUBLE_EQ(x.y, 1.0);
  EXPECT_DOUBLE_EQ(x.z, 2.0);

  // Upper-left block [[2,1],[1,3]], b = (3, 5): x = (0.8, 1.4).
  B2Mat33 n(B2Vec3(2, 1, 9), B2Vec3(1, 3, 9), B2Vec3(9, 9, 9));
  B2Vec2 y;
  // The 9s lie outside the 2x2 block and must not affect the answer.
  n.solve22(y, 3, 5);
  EXPECT_DOUBLE_EQ(y.x, 0.8);
  EXPECT_DOUBLE_EQ(y.y, 1.4);

  B2Mat33 id;
  EXPECT_EQ(id.col2.y, 0.0);
  id.solve33(x, 1, 2, 3);
  EXPECT_EQ(x.x, 0.0);  // singular: zero result
  id.setIdentity();
  id.solve33(x, 1, 2, 3);
  EXPECT_EQ(x.x, 1.0);
  EXPECT_EQ(x.y, 2.0);
  EXPECT_EQ(x.z, 3.0);
}

TEST(Transform, ConstructionCopiesAndMultiplyAllocates) {
  B2Transform t0;
  EXPECT_EQ(t0.position.x, 0.0);
  EXPECT_EQ(t0.R.col1.y, 1.0);  // a new matrix, not the identity

  B2Vec2 pos(1, 2);
  B2Mat22 r = B2Mat22::fromAngle(M_PI / 2);
  B2Transform t(pos, r);
  pos.x = 100;
  r.col1.x = 100;
  EXPECT_EQ(t.position.x, 1.0);
  EXPECT_NE(t.R.col1.x, 100.0);

  B2Vec2 v(1, 0);
  B2Vec2 w = t.multiply(v);
  EXPECT_EQ(v.x, 1.0);
  EXPECT_NEAR(w.x, 1.0, 1e-15);
  EXPECT_NEAR(w.y, 3.0, 1e-15);
  EXPECT_NEAR(t.getAngle(), M_PI / 2, 1e-15);
}

TEST(Sweep, AdvanceAndTransform) {
  B2Sweep s;
  s.c0.set(0, 0);
  s.c.set(4, 8);
  s.a0 = 0;
  s.a = 2;

  s.advance(0.0);
  EXPECT_EQ(s.t0, 0.0);
  // A target time at or before t0 leaves the sweep unchanged.
  s.advance(-1.0);
  EXPECT_EQ(s.c0.x, 0.0);

  B2Sweep half = s.copy();
  half.t0 = 0.5;
  // Alpha is the share of the remaining interval: (0.75 - 0.5) / (1 - 0.5) = 0.5, which puts c0
  // halfway to c.
  half.advance(0.75);  // alpha 0.5
  EXPECT_EQ(half.c0.x, 2.0);
  EXPECT_EQ(half.c0.y, 4.0);
  EXPECT_EQ(half.a0, 1.0);
  EXPECT_EQ(half.t0, 0.75);

  s.advance(1.0);
  EXPECT_EQ(s.c0.x, 4.0);
  EXPECT_EQ(s.c0.y, 8.0);
  EXPECT_EQ(s.a0, 2.0);
  EXPECT_EQ(s.t0, 1.0);
  // At t0 = 1 no interval remains to divide by, so the call changes nothing.
  s.advance(1.5);
  EXPECT_EQ(s.t0, 1.0);

  B2Sweep edge;
  // Here 1 - t0 is about 1.1e-16, still above MIN_VALUE, so the sweep advances. A guard using
  // machine epsilon would skip it.
  edge.t0 = std::nextafter(1.0, 0.0);
  edge.c.set(3, 3);
  edge.advance(1.0);
  EXPECT_EQ(edge.c0.x, 3.0);
  EXPECT_EQ(edge.t0, 1.0);

  B2Sweep g;
  g.localCenter.set(1, 0);
  g.c0.set(1, 1);
  g.c.set(3, 1);
  g.a0 = 0;
  g.a = M_PI;
  B2Transform xf;
  // The position is the centre minus the rotated local centre: (2, 1) - (0, 1) = (2, 0).
  g.getTransform(xf, 0.5);  // centre (2, 1), angle pi/2
  EXPECT_NEAR(xf.position.x, 2.0, 1e-15);
  EXPECT_NEAR(xf.position.y, 0.0, 1e-15);
  g.getTransform(xf, 0.0);
  EXPECT_EQ(xf.position.x, 0.0);
  EXPECT_EQ(xf.position.y, 1.0);

  B2Sweep src;
  src.c.set(5, 5);
  B2Sweep dst;
  dst.set(src);
  src.c.set(9, 9);
  EXPECT_EQ(dst.c.x, 5.0);
}

TEST(Settings, ConstantsMixingAndAssert) {
  EXPECT_EQ(B2Settings::b2_polygonRadius, 0.01);
  EXPECT_EQ(B2Settings::b2_toiSlop, 0.04);
  EXPECT_EQ(B2Settings::b2_angularSlop, 0.03490658503988659);
  EXPECT_EQ(B2Settings::b2_angularSleepTolerance, 0.03490658503988659);
  EXPECT_EQ(B2Settings::b2_maxAngularCorrection, 0.13962634015954636);
  EXPECT_EQ(B2Settings::b2_maxRotation, 1.5707963267948966);
  EXPECT_EQ(B2Settings::b2_maxRotationSquared, 2.4674011002723395);
  EXPECT_EQ(B2Settings::b2_maxTranslationSquared, 4.0);

  // Friction mixes as the square root of the product, so one frictionless side gives 0 and a
  // negative product gives NaN. Restitution takes the larger value.
  EXPECT_NEAR(B2Settings::b2MixFriction(0.2, 0.8), 0.4, 1e-15);
  EXPECT_EQ(B2Settings::b2MixFriction(0, 0.5), 0.0);
  EXPECT_TRUE(std::isnan(B2Settings::b2MixFriction(-1, 1)));
  EXPECT_EQ(B2Settings::b2MixRestitution(0.3, 0.7), 0.7);
  EXPECT_EQ(B2Settings::b2MixRestitution(0.7, 0.3), 0.7);

  EXPECT_NO_THROW(B2Settings::b2Assert(true));
  try {
    B2Settings::b2Assert(false);
    // Reached only if b2Assert returns instead of throwing.
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Assertion Failed");
  }
}

TEST(Color, ChannelsClampAndTruncate) {
  B2Color c(1, 0.5, 0);
  EXPECT_EQ(c._r, 255);
  // 0.5 * 255 is 127.5, and the fraction is dropped, not rounded.
  EXPECT_EQ(c._g, 127);
  EXPECT_EQ(c._b, 0);
  EXPECT_EQ(c.get_color(), 0xFF7F00);
  c.set(-3, 2, 1);
  EXPECT_EQ(c.get_color(), 0x00FFFF);
  EXPECT_EQ(c.set_r(0.999), 254.0);
  EXPECT_EQ(c.set_g(NAN), 0.0);
}
