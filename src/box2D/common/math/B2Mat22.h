/*
 * Provides the 2x2 matrix used for rotations and for small linear systems. Vectors are treated as
 * columns, so a product is col1 * x + col2 * y, and a rotation by an angle keeps (cos, sin) in
 * col1 and (-sin, cos) in col2. Results go into new values, into the matrix itself or into an
 * object the caller passes.
 */
#pragma once

#include "box2D/common/math/B2Vec2.h"

namespace box2D::common::math {

// 2x2 matrix stored by columns. A new matrix holds (0, 1) in both columns,
// not the identity; callers set it before reading.
class B2Mat22 {
 public:
  B2Vec2 col1{0.0, 1.0};
  B2Vec2 col2{0.0, 1.0};

  B2Mat22() = default;

  static B2Mat22 fromAngle(double angle) {
    B2Mat22 m;
    m.set(angle);
    return m;
  }
  static B2Mat22 fromVV(const B2Vec2& c1, const B2Vec2& c2) {
    B2Mat22 m;
    m.setVV(c1, c2);
    return m;
  }

  void set(double angle) {
    double c = std::cos(angle);
    double s = std::sin(angle);
    col1.x = c;
    col2.x = -s;
    col1.y = s;
    col2.y = c;
  }
  void setVV(const B2Vec2& c1, const B2Vec2& c2) {
    col1.setV(c1);
    col2.setV(c2);
  }
  B2Mat22 copy() const {
    B2Mat22 m;
    m.setM(*this);
    return m;
  }
  void setM(const B2Mat22& m) {
    col1.setV(m.col1);
    col2.setV(m.col2);
  }
  void addM(const B2Mat22& m) {
    col1.x += m.col1.x;
    col1.y += m.col1.y;
    col2.x += m.col2.x;
    col2.y += m.col2.y;
  }
  B2Vec2 multiplyV(const B2Vec2& v) const { return B2Vec2(col1.x * v.x + col2.x * v.y, col1.y * v.x + col2.y * v.y); }
  void multiplyVInPlace(B2Vec2& v) const {
    // The new y is worked out first because the next line overwrites v.x, which it still needs.
    double ny = col1.y * v.x + col2.y * v.y;
    v.x = col1.x * v.x + col2.x * v.y;
    v.y = ny;
  }
  void setIdentity() {
    col1.x = 1.0;
    col2.x = 0.0;
    col1.y = 0.0;
    col2.y = 1.0;
  }
  void setZero() {
    col1.x = 0.0;
    col2.x = 0.0;
    col1.y = 0.0;
    col2.y = 0.0;
  }
  // Gives the same matrix as set().
  void setAngle(double angle) {
    col1.x = std::cos(angle);
    col1.y = std::sin(angle);
    col2.x = -col1.y;
    col2.y = col1.x;
  }
  // Reads the first column only, so the result is meaningful for a rotation; it lies in [-pi, pi].
  double getAngle() const { return std::atan2(col1.y, col1.x); }

  // Works when out is this matrix: the entries are read first.
  B2Mat22& getInverse(B2Mat22& out) const {
    double a = col1.x;
    double b = col2.x;
    double c = col1.y;
    double d = col2.y;
    double det = a * d - b * c;
    // A determinant of exactly zero is left as it is, so a singular matrix yields zeros instead of
    // a division by zero.
    if (det != 0.0) det = 1.0 / det;
    out.col1.x = det * d;
    out.col2.x = -det * b;
    out.col1.y = -det * c;
    out.col2.y = det * a;
    return out;
  }

  // Solves matrix * out = (bX, bY) by Cramer's rule, with zero for a singular matrix. Columns (2,
  // 0) and (0, 4) with b = (2, 4) give det = 1/8 and out = (1, 1).
  B2Vec2& solve(B2Vec2& out, double bX, double bY) const {
    double a11 = col1.x;
    double a12 = col2.x;
    double a21 = col1.y;
    double a22 = col2.y;
    double det = a11 * a22 - a12 * a21;
    if (det != 0.0) det = 1.0 / det;
    out.x = det * (a22 * bX - a12 * bY);
    out.y = det * (a11 * bY - a21 * bX);
    return out;
  }

  void abs() {
    col1.abs();
    col2.abs();
  }
};

}  // namespace box2D::common::math
