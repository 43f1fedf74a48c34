#pragma once

#include "box2D/common/math/B2Transform.h"

namespace box2D::common::math {

// Motion of a body over one step: centre c0 -> c and angle a0 -> a, starting
// at fraction t0 of the step.
class B2Sweep {
 public:
  B2Vec2 localCenter;
  B2Vec2 c0;
  B2Vec2 c;
  double a0 = 0.0;
  double a = 0.0;
  double t0 = 0.0;

  void set(const B2Sweep& other);
  B2Sweep copy() const;
  void getTransform(B2Transform& xf, double alpha) const;
  void advance(double t);
};

}  // namespace box2D::common::math
