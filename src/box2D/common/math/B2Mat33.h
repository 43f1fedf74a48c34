/*
 * Provides a 3x3 matrix with solvers for the full system and for its upper-left 2x2 part, so one
 * stored matrix can serve a three-axis or a two-axis constraint. Both solvers work directly from
 * the entries, without forming an inverse, and leave the matrix unchanged.
 */
#pragma once

#include "box2D/common/math/B2Vec2.h"

namespace box2D::common::math {

// 3x3 matrix stored by columns, the effective mass of three-axis joints.
class B2Mat33 {
 public:
  B2Vec3 col1;
  B2Vec3 col2;
  B2Vec3 col3;

  B2Mat33() = default;
  B2Mat33(const B2Vec3& c1, const B2Vec3& c2, const B2Vec3& c3) { setVVV(c1, c2, c3); }

  void setVVV(const B2Vec3& c1, const B2Vec3& c2, const B2Vec3& c3) {
    col1.setV(c1);
    col2.setV(c2);
    col3.setV(c3);
  }
  B2Mat33 copy() const { return B2Mat33(col1, col2, col3); }
  void setM(const B2Mat33& m) {
    col1.setV(m.col1);
    col2.setV(m.col2);
    col3.setV(m.col3);
  }
  void addM(const B2Mat33& m) {
    col1.x += m.col1.x;
    col1.y += m.col1.y;
    col1.z += m.col1.z;
    col2.x += m.col2.x;
    col2.y += m.col2.y;
    col2.z += m.col2.z;
    col3.x += m.col3.x;
    col3.y += m.col3.y;
    col3.z += m.col3.z;
  }
  void setIdentity() {
    col1.set(1.0, 0.0, 0.0);
    col2.set(0.0, 1.0, 0.0);
    col3.set(0.0, 0.0, 1.0);
  }
  void setZero() {
    col1.setZero();
    col2.setZero();
    col3.setZero();
  }

  // Ignores col3 and the z entries. The right-hand side comes in by value, so out may be the
  // vector it was read from. A singular 2x2 part gives zero.
  B2Vec2& solve22(B2Vec2& out, double bX, double bY) const {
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

  // Cramer's rule; a singular system gives zero.
  B2Vec3& solve33(B2Vec3& out, double bX, double bY, double bZ) const {
    // Named by row, then column: a21 is the second row of col1.
    double a11 = col1.x, a21 = col1.y, a31 = col1.z;
    double a12 = col2.x, a22 = col2.y, a32 = col2.z;
    double a13 = col3.x, a23 = col3.y, a33 = col3.z;
    // Expanded down the first column; the same three cofactors return in out.x, where b takes that
    // column's place.
    double det = a11 * (a22 * a33 - a32 * a23) + a21 * (a32 * a13 - a12 * a33) + a31 * (a12 * a23 - a22 * a13);
    if (det != 0.0) det = 1.0 / det;
    // For the diagonal 1, 2, 4 and b = (1, 2, 4), det is 1/8 and each component becomes 8/8 = 1.
    out.x = det * (bX * (a22 * a33 - a32 * a23) + bY * (a32 * a13 - a12 * a33) + bZ * (a12 * a23 - a22 * a13));
    out.y = det * (a11 * (bY * a33 - bZ * a23) + a21 * (bZ * a13 - bX * a33) + a31 * (bX * a23 - bY * a13));
    out.z = det * (a11 * (a22 * bZ - a32 * bY) + a21 * (a32 * bX - a12 * bZ) + a31 * (a12 * bY - a22 * bX));
    return out;
  }
};

}  // namespace box2D::common::math
