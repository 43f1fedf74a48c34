/*
 * Gathers the arithmetic the physics code is written in: products of vectors, matrices and
 * transforms, componentwise operations, and a few scalar and bit helpers. Transforms rotate first
 * and then translate, and mulXT undoes that by translating back before applying the transposed
 * rotation. A pooled result is a reference to shared storage, so a caller that needs it for long
 * must copy it.
 */
#pragma once

#include <cstdint>
#include <utility>

#include "box2D/common/math/B2Mat22.h"
#include "box2D/common/math/B2Transform.h"
#include "box2D/common/math/B2Vec2.h"

namespace box2D::common::math {

// Static scalar, vector, matrix and transform helpers. The *Pooled forms and
// mulXT return a vector lent by the temporary pool of B2Vec2 (valid until the
// pool comes round again); the plain forms return new values.
class B2Math {
 public:
  B2Math() = delete;

  // The smallest positive normal double, not the most negative value; -MAX_VALUE is that.
  static constexpr double MIN_VALUE = 2.2250738585072014e-308;
  static constexpr double MAX_VALUE = 1.7976931348623157e308;

  static const B2Vec2 b2Vec2_zero;
  static const B2Mat22 b2Mat22_identity;
  static const B2Transform b2Transform_identity;

  // NaN is the one value that differs from itself, so the first test rejects it.
  static bool isValid(double x) { return !(x != x) && x != -INFINITY && x != INFINITY; }
  static double dot(const B2Vec2& a, const B2Vec2& b) { return a.x * b.x + a.y * b.y; }
  static double crossVV(const B2Vec2& a, const B2Vec2& b) { return a.x * b.y - a.y * b.x; }

  // Turns the vector a quarter clockwise and scales it by s, while crossFV turns it
  // counter-clockwise: for (1, 0) and s = 2 they give (0, -2) and (0, 2).
  static B2Vec2 crossVF(const B2Vec2& a, double s) { return B2Vec2(s * a.y, -s * a.x); }
  static B2Vec2& crossVFPooled(const B2Vec2& a, double s) { return pooled(s * a.y, -s * a.x); }
  static B2Vec2 crossFV(double s, const B2Vec2& a) { return B2Vec2(-s * a.y, s * a.x); }
  static B2Vec2& crossFVPooled(double s, const B2Vec2& a) { return pooled(-s * a.y, s * a.x); }

  static B2Vec2 mulMV(const B2Mat22& A, const B2Vec2& v) {
    return B2Vec2(A.col1.x * v.x + A.col2.x * v.y, A.col1.y * v.x + A.col2.y * v.y);
  }
  static B2Vec2& mulMVPooled(const B2Mat22& A, const B2Vec2& v) {
    return pooled(A.col1.x * v.x + A.col2.x * v.y, A.col1.y * v.x + A.col2.y * v.y);
  }
  // Multiplies by the transpose of A, which for a rotation is its inverse.
  static B2Vec2 mulTMV(const B2Mat22& A, const B2Vec2& v) { return B2Vec2(dot(v, A.col1), dot(v, A.col2)); }
  static B2Vec2& mulTMVPooled(const B2Mat22& A, const B2Vec2& v) { return pooled(dot(v, A.col1), dot(v, A.col2)); }
  static B2Vec2 mulX(const B2Transform& T, const B2Vec2& v) {
    B2Vec2 r = mulMV(T.R, v);
    r.add(T.position);
    return r;
  }
  static B2Vec2& mulXPooled(const B2Transform& T, const B2Vec2& v) {
    B2Vec2& r = mulMVPooled(T.R, v);
    // Adds into the lent vector itself, so the whole operation takes one pool entry.
    r.add(T.position);
    return r;
  }
  // Inverse of mulX as long as T.R is a rotation. With position (1, 0) and a quarter turn, v = (1,
  // 2) becomes d = (0, 2) and then (2, 0).
  static B2Vec2& mulXT(const B2Transform& T, const B2Vec2& v) {
    B2Vec2& d = subtractVVPooled(v, T.position);
    // Held aside because the next line still needs the old d.x.
    double tX = d.x * T.R.col1.x + d.y * T.R.col1.y;
    d.y = d.x * T.R.col2.x + d.y * T.R.col2.y;
    d.x = tX;
    return d;
  }

  static B2Vec2 addVV(const B2Vec2& a, const B2Vec2& b) { return B2Vec2(a.x + b.x, a.y + b.y); }
  static B2Vec2 subtractVV(const B2Vec2& a, const B2Vec2& b) { return B2Vec2(a.x - b.x, a.y - b.y); }
  static B2Vec2& subtractVVPooled(const B2Vec2& a, const B2Vec2& b) { return pooled(a.x - b.x, a.y - b.y); }
  static double distance(const B2Vec2& a, const B2Vec2& b) {
    double cX = a.x - b.x;
    double cY = a.y - b.y;
    return std::sqrt(cX * cX + cY * cY);
  }
  static double distanceSquared(const B2Vec2& a, const B2Vec2& b) {
    double cX = a.x - b.x;
    double cY = a.y - b.y;
    return cX * cX + cY * cY;
  }
  static B2Vec2 mulFV(double s, const B2Vec2& a) { return B2Vec2(s * a.x, s * a.y); }

  static B2Mat22 addMM(const B2Mat22& A, const B2Mat22& B) {
    return B2Mat22::fromVV(addVV(A.col1, B.col1), addVV(A.col2, B.col2));
  }
  static B2Mat22 mulMM(const B2Mat22& A, const B2Mat22& B) {
    return B2Mat22::fromVV(mulMV(A, B.col1), mulMV(A, B.col2));
  }
  // Transpose of A times B: for two rotations, the rotation of B as seen from A's frame.
  static B2Mat22 mulTMM(const B2Mat22& A, const B2Mat22& B) {
    B2Vec2 c1(dot(A.col1, B.col1), dot(A.col2, B.col1));
    B2Vec2 c2(dot(A.col1, B.col2), dot(A.col2, B.col2));
    return B2Mat22::fromVV(c1, c2);
  }

  static double abs(double a) { return a > 0.0 ? a : -a; }
  static B2Vec2 absV(const B2Vec2& a) { return B2Vec2(abs(a.x), abs(a.y)); }
  static B2Mat22 absM(const B2Mat22& A) { return B2Mat22::fromVV(absV(A.col1), absV(A.col2)); }
  static double min(double a, double b) { return a < b ? a : b; }
  static B2Vec2 minV(const B2Vec2& a, const B2Vec2& b) { return B2Vec2(min(a.x, b.x), min(a.y, b.y)); }
  static double max(double a, double b) { return a > b ? a : b; }
  static B2Vec2 maxV(const B2Vec2& a, const B2Vec2& b) { return B2Vec2(max(a.x, b.x), max(a.y, b.y)); }
  // NaN fails both comparisons and comes back unchanged.
  static double clamp(double a, double low, double high) { return a < low ? low : (a > high ? high : a); }
  // The lower bound is applied last, so it wins should the bounds cross.
  static B2Vec2 clampV(const B2Vec2& a, const B2Vec2& low, const B2Vec2& high) { return maxV(low, minV(a, high)); }
  template <typename T>
  static void swap(T& a, T& b) {
    // Exchanges only the first elements of two indexable arguments, not the arguments themselves.
    std::swap(a[0], b[0]);
  }
  static double random();
  static double randomRange(double lo, double hi);

  // Copies the top set bit into all lower ones and adds 1, so the result is strictly greater than
  // a non-negative x: 5 becomes 7 and then 8, while 8 becomes 16. Zero gives 1, and a negative x
  // wraps round to 0.
  static int32_t nextPowerOfTwo(int32_t x) {
    uint32_t u = static_cast<uint32_t>(x);
    u |= (u >> 1);
    u |= (u >> 2);
    u |= (u >> 4);
    u |= (u >> 8);
    u |= (u >> 16);
    return static_cast<int32_t>(u + 1u);
  }
  static bool isPowerOfTwo(int32_t x) {
    uint32_t u = static_cast<uint32_t>(x);
    // Clearing the lowest set bit leaves nothing when only one was set: 8 & 7 is 0. The sign test
    // excludes zero and the lone top bit of the most negative value.
    return (u & (u - 1u)) == 0 && x > 0;
  }

 private:
  // The components arrive already computed, so the operands may themselves be lent vectors, even
  // one whose entry is reused here.
  static B2Vec2& pooled(double x, double y) {
    B2Vec2& v = B2Vec2::getFromPool();
    v.x = x;
    v.y = y;
    return v;
  }
};

}  // namespace box2D::common::math
