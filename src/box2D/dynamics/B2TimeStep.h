#pragma once

#include <cstdint>

namespace box2D::dynamics {

// Time step handed by the world to islands, the contact solver, joints and
// controllers.
class B2TimeStep {
 public:
  // Copies everything but dtRatio.
  void set(const B2TimeStep& step) {
    dt = step.dt;
    inv_dt = step.inv_dt;
    positionIterations = step.positionIterations;
    velocityIterations = step.velocityIterations;
    warmStarting = step.warmStarting;
  }

  double dt = 0.0;
  double inv_dt = 0.0;
  double dtRatio = 0.0;
  int32_t velocityIterations = 0;
  int32_t positionIterations = 0;
  bool warmStarting = false;
};

}  // namespace box2D::dynamics
