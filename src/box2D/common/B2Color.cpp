#include "box2D/common/B2Color.h"

#include "box2D/common/math/B2Math.h"

namespace box2D::common {

using math::B2Math;

int32_t B2Color::channel(double v) {
  // Truncation toward zero of a value in [0, 255]; NaN stores 0 rather than
  // an undefined conversion.
  double c = 255.0 * B2Math::clamp(v, 0.0, 1.0);
  if (c != c) return 0;
  return static_cast<int32_t>(c);
}

B2Color::B2Color(double rr, double gg, double bb) { set(rr, gg, bb); }

void B2Color::set(double rr, double gg, double bb) {
  _r = channel(rr);
  _g = channel(gg);
  _b = channel(bb);
}

double B2Color::set_r(double rr) {
  _r = channel(rr);
  return _r;
}

double B2Color::set_g(double gg) {
  _g = channel(gg);
  return _g;
}

double B2Color::set_b(double bb) {
  _b = channel(bb);
  return _b;
}

int32_t B2Color::get_color() const { return ((_r << 8) | _g) << 8 | _b; }

}  // namespace box2D::common
