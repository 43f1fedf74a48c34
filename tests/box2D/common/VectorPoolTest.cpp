/*
 * Checks the shared vector pool and the vector operations built around it. getFromPool lends
 * zeroed vectors by reference and moves a static index forward, while freePool only rewinds that
 * index and keeps the vectors. A lent reference is therefore good only until the index comes round
 * to its slot again. Because the pool outlives each test, the pool tests rewind it before they
 * count slots or compare addresses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "box2D/common/math/B2Math.h"
#include "box2D/common/math/B2Vec2.h"

using namespace box2D::common::math;

TEST(VectorPool, LendsAtMost501VectorsThenWrapsToTheFirst) {
  B2Vec2::freePool();
  std::set<const B2Vec2*> seen;
  B2Vec2* first = nullptr;
  for (int i = 0; i < 501; ++i) {
    B2Vec2& v = B2Vec2::getFromPool();
    if (i == 0) first = &v;
    v.set(5.0, 7.0);
    seen.insert(&v);
  }
  // A set of addresses drops duplicates, so 501 entries prove that no slot was lent twice before
  // the wrap.
  EXPECT_EQ(seen.size(), 501u);
  EXPECT_EQ(B2Vec2::pool.size(), 501u);
  EXPECT_EQ(B2Vec2::pooli, 501);

  B2Vec2& again = B2Vec2::getFromPool();
  EXPECT_EQ(&again, first);
  EXPECT_EQ(again.x, 0.0);
  EXPECT_EQ(again.y, 0.0);
  EXPECT_EQ(B2Vec2::pool.size(), 501u);
  // The index stood at 501, went back to 0 for this loan and then moved on to 1.
  EXPECT_EQ(B2Vec2::pooli, 1);
}

TEST(VectorPool, RewindLendsIndexZeroAgainZeroed) {
  B2Vec2::freePool();
  B2Vec2& a = B2Vec2::getFromPool();
  a.set(5.0, 7.0);
  size_t size = B2Vec2::pool.size();
  B2Vec2::freePool();
  B2Vec2& b = B2Vec2::getFromPool();
  // The rewind makes a and b the same vector, so the 5 and 7 written through a are gone once b is
  // lent.
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(b.x, 0.0);
  EXPECT_EQ(b.y, 0.0);
  EXPECT_EQ(B2Vec2::pool.size(), size);
}

TEST(VectorPool, PooledHelpersReturnThePoolsNextVector) {
  B2Vec2::freePool();
  B2Mat22 m = B2Mat22::fromVV(B2Vec2(0.0, 1.0), B2Vec2(-1.0, 0.0));
  B2Vec2& r = B2Math::mulMVPooled(m, B2Vec2(1.0, 0.0));
  EXPECT_EQ(&r, &B2Vec2::pool[0]);
  EXPECT_EQ(r.x, 0.0);
  EXPECT_EQ(r.y, 1.0);

  B2Vec2 plain1 = B2Math::mulMV(m, B2Vec2(1.0, 0.0));
  EXPECT_EQ(B2Vec2::pooli, 1);  // the plain form does not touch the pool
  EXPECT_EQ(plain1.y, 1.0);

  B2Vec2 src(3.0, -4.0);
  B2Vec2& c = src.copyPooled();
  // Index 1 follows from the earlier calls: mulMVPooled took slot 0 and mulMV took none.
  EXPECT_EQ(&c, &B2Vec2::pool[1]);
  EXPECT_EQ(c.x, 3.0);
  EXPECT_EQ(c.y, -4.0);
  B2Vec2 plain = src.copy();
  EXPECT_NE(&plain, &src);
  EXPECT_EQ(plain.x, 3.0);
}

TEST(Vec2, NormalizeReturnsLengthAndLeavesTinyVectorsAlone) {
  B2Vec2 v(3.0, 4.0);
  EXPECT_EQ(v.normalize(), 5.0);
  EXPECT_DOUBLE_EQ(v.x, 0.6);
  EXPECT_DOUBLE_EQ(v.y, 0.8);

  B2Vec2 z(0.0, 0.0);
  EXPECT_EQ(z.normalize(), 0.0);
  EXPECT_EQ(z.x, 0.0);
  EXPECT_EQ(z.y, 0.0);

  B2Vec2 tiny(1e-310, 0.0);
  // The square of 1e-310 underflows to zero, so the length counts as 0 and the vector is left as
  // it was instead of being divided by it.
  EXPECT_EQ(tiny.normalize(), 0.0);
  EXPECT_EQ(tiny.x, 1e-310);
}

TEST(Vec2, WindingAndCrossConventions) {
  struct Case {
    B2Vec2 a, b, c;
    double expected;
  };
  const Case cases[] = {
      {{0, 0}, {1, 0}, {1, 1}, 1.0},
      {{0, 0}, {1, 0}, {1, -1}, -1.0},
      {{0, 0}, {1, 1}, {2, 2}, 0.0},
      {{0, 0}, {2, 0}, {2, 3}, 6.0},  // twice the triangle's area
  };
  for (const auto& k : cases) {
    // Local copies are passed so that the checks after the call can show winding did not write to
    // its arguments.
    B2Vec2 b = k.b, c = k.c;
    EXPECT_EQ(k.a.winding(b, c), k.expected);
    EXPECT_EQ(b.x, k.b.x);
    EXPECT_EQ(c.y, k.c.y);
  }
  EXPECT_EQ(B2Vec2(1, 0).perpDot(B2Vec2(0, 1)), 1.0);
  EXPECT_EQ(B2Vec2(0, 1).perpDot(B2Vec2(1, 0)), -1.0);

  B2Vec2 v(1, 0);
  // Vector cross scalar gives (s * y, -s * x), and scalar cross vector gives the opposite, so the
  // two forms cannot be swapped.
  v.crossVF(2.0);
  EXPECT_EQ(v.x, 0.0);
  EXPECT_EQ(v.y, -2.0);
  B2Vec2 w(1, 0);
  w.crossFV(2.0);
  EXPECT_EQ(w.x, 0.0);
  EXPECT_EQ(w.y, 2.0);
  B2Vec2 mv = B2Math::crossVF(B2Vec2(1, 0), 2.0);
  EXPECT_EQ(mv.y, -2.0);
  B2Vec2 mf = B2Math::crossFV(2.0, B2Vec2(1, 0));
  EXPECT_EQ(mf.y, 2.0);
  EXPECT_EQ(B2Math::crossVV(B2Vec2(1, 0), B2Vec2(0, 1)), 1.0);
}

TEST(Vec2, InPlaceOperations) {
  B2Vec2 a(-0.0, -3.0);
  a.abs();
  // Unlike B2Math::abs, the member leaves negative zero alone, since -0.0 is not less than 0.
  EXPECT_TRUE(std::signbit(a.x));
  EXPECT_EQ(a.y, 3.0);

  B2Vec2 s(9, 9);
  s.set();
  EXPECT_EQ(s.x, 0.0);
  EXPECT_EQ(s.y, 0.0);
  s.set(4);
  EXPECT_EQ(s.x, 4.0);
  EXPECT_EQ(s.y, 0.0);

  B2Vec2 m(1, 5);
  m.minV(B2Vec2(2, 3));
  EXPECT_EQ(m.x, 1.0);
  EXPECT_EQ(m.y, 3.0);
  m.maxV(B2Vec2(2, 0));
  EXPECT_EQ(m.x, 2.0);
  EXPECT_EQ(m.y, 3.0);

  B2Mat22 rot = B2Mat22::fromVV(B2Vec2(0, 1), B2Vec2(-1, 0));
  B2Vec2 p(1, 0);
  p.mulM(rot);
  EXPECT_EQ(p.x, 0.0);
  EXPECT_EQ(p.y, 1.0);
  // The transpose undoes the rotation. The new y needs the old x: -1 * 0 + 0 * 1 = 0, whereas the
  // new x of 1 would give -1.
  p.mulTM(rot);
  EXPECT_EQ(p.x, 1.0);
  EXPECT_EQ(p.y, 0.0);

  EXPECT_FALSE(B2Vec2(NAN, 0).isValid());
  EXPECT_FALSE(B2Vec2(0, INFINITY).isValid());
  EXPECT_TRUE(B2Vec2(0, 1).isValid());

  EXPECT_EQ(B2Vec2(1, 2.5).toString(), "(1, 2.5)");
  EXPECT_EQ(B2Vec2(-3, 0).toString(), "(-3, 0)");

  B2Vec3 v3(1, 2, 3);
  v3.add(B2Vec3(1, 1, 1));
  v3.multiply(2);
  v3.subtract(B2Vec3(1, 1, 1));
  // The calls apply in order, so x goes 1, 2, 4, 3.
  EXPECT_EQ(v3.x, 3.0);
  EXPECT_EQ(v3.y, 5.0);
  EXPECT_EQ(v3.z, 7.0);
}
