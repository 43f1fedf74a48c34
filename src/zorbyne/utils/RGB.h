#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace zorbyne::utils {

namespace packed_detail {

// The double nearest 1/255; a multiplication by it differs from a division by
// 255 in the last bit for a few byte values, and stored colours depend on that.
inline constexpr double kByteToUnit = 0.00392156862745098;

// Cut toward zero into a 32-bit integer. Out-of-range values saturate and NaN
// gives 0, so no conversion is ever undefined.
inline int32_t truncToInt32(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// Fraction to byte: half away from zero, no clamping (1.2 gives 306).
inline int32_t byteOf(double x) {
  double y = x * 255;
  if (y > 0) return truncToInt32(y + 0.5);
  if (y < 0) return truncToInt32(y - 0.5);
  return 0;
}

// Fraction to byte, clamped to 0 ... 255 first; NaN ends as 0.
inline int32_t clampedByteOf(double x) {
  double v = x < 0 ? 0.0 : (std::isnan(x) ? x : (x < 1 ? x : 1.0));
  return byteOf(v);
}

inline double unitOf(int32_t n) { return (n & 255) * kByteToUnit; }

// Shifts and ORs on packed colours wrap on 32 bits.
inline int32_t shl(int32_t v, int s) { return static_cast<int32_t>(static_cast<uint32_t>(v) << s); }
inline int32_t bits(uint32_t v) { return static_cast<int32_t>(v); }

}  // namespace packed_detail

// A colour with red, green and blue channels as fractions (0 none, 1 full),
// and static helpers on colours packed as 0xRRGGBB.
class RGB {
 public:
  static constexpr int32_t BLACK = 0x000000;
  static constexpr int32_t WHITE = 0xFFFFFF;
  static constexpr int32_t RED = 0xFF0000;
  static constexpr int32_t GREEN = 0x00FF00;
  static constexpr int32_t BLUE = 0x0000FF;
  static constexpr int32_t CYAN = 0x00FFFF;
  static constexpr int32_t MAGENTA = 0xFF00FF;
  static constexpr int32_t YELLOW = 0xFFFF00;

  static int32_t setRGBi(int32_t red, int32_t green, int32_t blue);
  static int32_t setRGBf(double red, double green, double blue);
  static int32_t getR(int32_t c);
  static double getRf(int32_t c);
  static int32_t getG(int32_t c);
  static double getGf(int32_t c);
  static int32_t getB(int32_t c);
  static double getBf(int32_t c);
  static int32_t setR(int32_t c, int32_t value);
  static int32_t setRf(int32_t c, double fraction);
  static int32_t setG(int32_t c, int32_t value);
  static int32_t setGf(int32_t c, double fraction);
  static int32_t setB(int32_t c, int32_t value);
  static int32_t setBf(int32_t c, double fraction);

  double r = 0;
  double g = 0;
  double b = 0;

  explicit RGB(double r = 0, double g = 0, double b = 0) : r(r), g(g), b(b) {}

  void set(double red, double green, double blue);
  // result = (target - this) * t + this, channel by channel.
  void lerp(const RGB& target, RGB& result, double t) const;
  int32_t getR8() const;
  int32_t getG8() const;
  int32_t getB8() const;
  // Bytes are not masked: a channel outside 0 ... 1 spills into the next one up.
  int32_t get24() const;
  void set24(int32_t red, int32_t green, int32_t blue);
  RGB& copy(RGB& destination) const;

  std::string toString() const { return "RGB"; }
};

}  // namespace zorbyne::utils
