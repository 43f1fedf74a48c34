/*
 * Does the in-place algebra of the affine transform: joining, scaling, rotating, inverting,
 * building boxes and bounding a mapped rectangle. Results that mix several old fields are worked
 * out in locals and stored together through setTo, so no half-updated field feeds a later term.
 */
#include "platform/geom/Matrix.h"

#include <algorithm>
#include <cmath>

namespace platform::geom {

void Matrix::concat(const Matrix& m) {
  double na = a * m.a + b * m.c;
  double nb = a * m.b + b * m.d;
  double nc = c * m.a + d * m.c;
  double nd = c * m.b + d * m.d;
  double ntx = tx * m.a + ty * m.c + m.tx;
  double nty = tx * m.b + ty * m.d + m.ty;
  setTo(na, nb, nc, nd, ntx, nty);
}

// Same result as concat with a pure scale matrix; the translation is scaled too, because the
// scaling happens after the existing transform.
void Matrix::scale(double sx, double sy) {
  a *= sx;
  b *= sy;
  c *= sx;
  d *= sy;
  tx *= sx;
  ty *= sy;
}

void Matrix::rotate(double radians) {
  double cs = std::cos(radians), sn = std::sin(radians);
  concat(Matrix(cs, sn, -sn, cs, 0, 0));
}

void Matrix::invert() {
  double det = a * d - b * c;
  if (det == 0) {
    // Degenerate: collapse to a translation that undoes the offset.
    setTo(0, 0, 0, 0, -tx, -ty);
    return;
  }
  double na = d / det, nb = -b / det, nc = -c / det, nd = a / det;
  // The old offset goes through the inverted linear part and is negated: a scale of 2 with tx 10
  // gives na 0.5 and ntx -5.
  double ntx = -(na * tx + nc * ty);
  double nty = -(nb * tx + nd * ty);
  setTo(na, nb, nc, nd, ntx, nty);
}

void Matrix::createBox(double sx, double sy, double rotation, double dx, double dy) {
  double cs = std::cos(rotation), sn = std::sin(rotation);
  setTo(sx * cs, sy * sn, -sx * sn, sy * cs, dx, dy);
}

void Matrix::createGradientBox(double width, double height, double rotation, double dx, double dy) {
  double sx = width / 1638.4, sy = height / 1638.4;
  double cs = std::cos(rotation), sn = std::sin(rotation);
  setTo(sx * cs, sy * sn, -sx * sn, sy * cs, dx + width / 2, dy + height / 2);
}

Rectangle Matrix::transformRect(const Rectangle& r) const {
  Point p[4] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}), transformPoint({r.x, r.bottom()}),
                transformPoint({r.right(), r.bottom()})};
  // Seeded from a real corner, since starting at zero would stretch the bounds to the origin.
  double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
  for (auto& q : p) {
    l = std::min(l, q.x);
    t = std::min(t, q.y);
    rr = std::max(rr, q.x);
    bb = std::max(bb, q.y);
  }
  return {l, t, rr - l, bb - t};
}

}  // namespace platform::geom
