#pragma once

#include <cstdint>
#include <string>

#include "zorbyne/utils/RGB.h"

namespace zorbyne::utils {

// A colour with alpha, red, green and blue channels as fractions (0 none,
// 1 full), and static helpers on colours packed as 0xAARRGGBB. The colour
// matrix uses the same fields as channel values 0 ... 255.
class ARGB {
 public:
  static constexpr int32_t BLACK = static_cast<int32_t>(0xFF000000u);
  static constexpr int32_t WHITE = static_cast<int32_t>(0xFFFFFFFFu);
  static constexpr int32_t RED = static_cast<int32_t>(0xFFFF0000u);
  static constexpr int32_t GREEN = static_cast<int32_t>(0xFF00FF00u);
  static constexpr int32_t BLUE = static_cast<int32_t>(0xFF0000FFu);
  static constexpr int32_t CYAN = static_cast<int32_t>(0xFF00FFFFu);
  static constexpr int32_t MAGENTA = static_cast<int32_t>(0xFFFF00FFu);
  static constexpr int32_t YELLOW = static_cast<int32_t>(0xFFFFFF00u);

  static int32_t setARGBi(int32_t alpha, int32_t red, int32_t green, int32_t blue);
  static int32_t setARGBf(double alpha, double red, double green, double blue);
  static ARGB toARGB(int32_t c);
  static int32_t getRGB(int32_t c);
  static int32_t setRGB(int32_t c, int32_t red, int32_t green, int32_t blue);
  static int32_t getA(int32_t c);
  static double getAf(int32_t c);
  static int32_t getR(int32_t c);
  static double getRf(int32_t c);
  static int32_t getG(int32_t c);
  static double getGf(int32_t c);
  static int32_t getB(int32_t c);
  static double getBf(int32_t c);
  static int32_t setA(int32_t c, int32_t value);
  static int32_t setAf(int32_t c, double fraction);
  static int32_t setR(int32_t c, int32_t value);
  static int32_t setRf(int32_t c, double fraction);
  static int32_t setG(int32_t c, int32_t value);
  static int32_t setGf(int32_t c, double fraction);
  static int32_t setB(int32_t c, int32_t value);
  static int32_t setBf(int32_t c, double fraction);

  double a = 0;
  double r = 0;
  double g = 0;
  double b = 0;

  explicit ARGB(double a = 0, double r = 0, double g = 0, double b = 0) : a(a), r(r), g(g), b(b) {}

  void set(double alpha, double red, double green, double blue);
  // result = (target - this) * t + this, channel by channel. Note the argument
  // order differs from RGB::lerp.
  void lerp(const ARGB& target, double t, ARGB& result) const;
  int32_t getA8() const;
  int32_t getR8() const;
  int32_t getG8() const;
  int32_t getB8() const;
  int32_t get24() const;
  void set24(int32_t red, int32_t green, int32_t blue);
  int32_t get32() const;
  void set32(int32_t alpha, int32_t red, int32_t green, int32_t blue);
  ARGB& copy(ARGB& destination) const;

  std::string toString() const { return "ARGB"; }
};

}  // namespace zorbyne::utils
