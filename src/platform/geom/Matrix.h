#pragma once
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform::geom {

// 2D affine transform; maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Matrix() = default;
  Matrix(double a_, double b_, double c_, double d_, double tx_, double ty_)
      : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}

  Matrix clone() const { return *this; }
  void setTo(double na, double nb, double nc, double nd, double ntx, double nty) {
    a = na;
    b = nb;
    c = nc;
    d = nd;
    tx = ntx;
    ty = nty;
  }
  void identity() { *this = Matrix(); }
  bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
  bool equals(const Matrix& m) const {
    return a == m.a && b == m.b && c == m.c && d == m.d && tx == m.tx && ty == m.ty;
  }
  bool operator==(const Matrix& m) const { return equals(m); }

  // this = this followed by m.
  void concat(const Matrix& m);
  void translate(double dx, double dy) {
    tx += dx;
    ty += dy;
  }
  void scale(double sx, double sy);
  void rotate(double radians);
  // A singular matrix collapses to (0, 0, 0, 0, -tx, -ty).
  void invert();
  void createBox(double sx, double sy, double rotation = 0, double dx = 0, double dy = 0);
  void createGradientBox(double width, double height, double rotation = 0, double dx = 0, double dy = 0);

  Point transformPoint(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
  // Axis-aligned bounds of a transformed rectangle.
  Rectangle transformRect(const Rectangle& r) const;
};

// m1 then m2.
inline Matrix multiply(const Matrix& m1, const Matrix& m2) {
  Matrix r = m1;
  r.concat(m2);
  return r;
}

}  // namespace platform::geom
