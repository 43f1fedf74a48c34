/*
 * Places body-local geometry in the world, rotating first and then translating. B2Body derives it
 * from its sweep and hands it to its fixtures.
 */
#pragma once

#include "box2D/common/math/B2Mat22.h"

namespace box2D::common::math {

// Rigid transform: maps a local point p to R * p + position.
class B2Transform {
 public:
  B2Vec2 position;
  B2Mat22 R;

  B2Transform() = default;
  B2Transform(const B2Vec2& pos, const B2Mat22& r) {
    position.setV(pos);
    R.setM(r);
  }

  void initialize(const B2Vec2& pos, const B2Mat22& r) {
    position.setV(pos);
    R.setM(r);
  }
  void setIdentity() {
    position.setZero();
    R.setIdentity();
  }
  void set(const B2Transform& x) {
    position.setV(x.position);
    R.setM(x.R);
  }
  // col1 is the rotated x axis (cos, sin), so atan2 yields an angle within -pi to pi; full turns
  // are lost.
  double getAngle() const { return std::atan2(R.col1.y, R.col1.x); }
  B2Vec2 multiply(const B2Vec2& v) const {
    B2Vec2 r = R.multiplyV(v);
    r.add(position);
    return r;
  }
  void multiplyInPlace(B2Vec2& v) const {
    R.multiplyVInPlace(v);
    v.add(position);
  }
};

}  // namespace box2D::common::math
