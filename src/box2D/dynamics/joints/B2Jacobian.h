/*
 * Stores the linear and angular weights of a constraint for both bodies and applies them to
 * velocities.
 */
#pragma once

#include "box2D/common/math/B2Vec2.h"

namespace box2D::dynamics::joints {

// One constraint row between two bodies.
class B2Jacobian {
 public:
  using B2Vec2 = common::math::B2Vec2;

  B2Vec2 linearA;
  double angularA = 0.0;
  B2Vec2 linearB;
  double angularB = 0.0;

  void setZero() {
    linearA.setZero();
    angularA = 0.0;
    linearB.setZero();
    angularB = 0.0;
  }
  void set(const B2Vec2& x1, double a1, const B2Vec2& x2, double a2) {
    linearA.setV(x1);
    angularA = a1;
    linearB.setV(x2);
    angularB = a2;
  }
  // Gives the rate of change of the constraint error. With angular weights -1 and -2, no linear
  // weights and spins of 1 and 0.5, the result is -2.
  double compute(const B2Vec2& x1, double a1, const B2Vec2& x2, double a2) const {
    return (linearA.x * x1.x + linearA.y * x1.y) + angularA * a1 + (linearB.x * x2.x + linearB.y * x2.y) +
           angularB * a2;
  }
};

}  // namespace box2D::dynamics::joints
