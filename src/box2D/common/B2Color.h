#pragma once

#include <cstdint>

namespace box2D::common {

// RGB colour of the physics debug drawing, stored as three 0..255 channels.
class B2Color {
 public:
  B2Color(double rr, double gg, double bb);

  void set(double rr, double gg, double bb);
  double set_r(double rr);
  double set_g(double gg);
  double set_b(double bb);
  int32_t get_color() const;

  int32_t _r = 0;
  int32_t _g = 0;
  int32_t _b = 0;

 private:
  static int32_t channel(double v);
};

}  // namespace box2D::common
