/*
 * Interpolates a body's motion from centre c0 and angle a0 at time t0 to c and a at time 1.
 */
#include "box2D/common/math/B2Sweep.h"

#include "box2D/common/math/B2Math.h"

namespace box2D::common::math {

void B2Sweep::set(const B2Sweep& other) {
  localCenter.setV(other.localCenter);
  c0.setV(other.c0);
  c.setV(other.c);
  a0 = other.a0;
  a = other.a;
  t0 = other.t0;
}

B2Sweep B2Sweep::copy() const {
  B2Sweep s;
  s.set(*this);
  return s;
}

// Here alpha is a fraction of the remaining motion: 0 gives the start pose, 1 the end.
void B2Sweep::getTransform(B2Transform& xf, double alpha) const {
  xf.position.x = (1.0 - alpha) * c0.x + alpha * c.x;
  xf.position.y = (1.0 - alpha) * c0.y + alpha * c.y;
  double angle = (1.0 - alpha) * a0 + alpha * a;
  xf.R.set(angle);
  const B2Mat22& tMat = xf.R;
  // Moves from the centre of mass to the body's origin, using the rotation just set.
  xf.position.x -= (tMat.col1.x * localCenter.x + tMat.col2.x * localCenter.y);
  xf.position.y -= (tMat.col1.y * localCenter.x + tMat.col2.y * localCenter.y);
}

void B2Sweep::advance(double t) {
  if (t > t0 && 1.0 - t0 > B2Math::MIN_VALUE) {
    // From t0 = 0.5 to t = 0.75, alpha is 0.5.
    double alpha = (t - t0) / (1.0 - t0);
    c0.x = (1.0 - alpha) * c0.x + alpha * c.x;
    c0.y = (1.0 - alpha) * c0.y + alpha * c.y;
    a0 = (1.0 - alpha) * a0 + alpha * a;
    t0 = t;
  }
}

}  // namespace box2D::common::math
