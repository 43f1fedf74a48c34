/*
 * Converts colours between packed 0xAARRGGBB integers and four separate channel values. The static
 * functions mask and shift packed integers and return a new one, leaving their argument alone. The
 * instance methods work on the double fields and cross to bytes and back through byteOf and
 * unitOf.
 */
#include "zorbyne/utils/ARGB.h"

namespace zorbyne::utils {

using namespace packed_detail;

int32_t ARGB::setARGBi(int32_t alpha, int32_t red, int32_t green, int32_t blue) {
  // Colour values are masked, so they wrap instead of saturating: a red of 300 becomes 44. Alpha
  // needs no mask because the shift by 24 pushes its higher bits out.
  return shl(alpha, 24) | shl(red & 255, 16) | shl(green & 255, 8) | (blue & 255);
}

int32_t ARGB::setARGBf(double alpha, double red, double green, double blue) {
  return shl(clampedByteOf(alpha), 24) | shl(clampedByteOf(red), 16) | shl(clampedByteOf(green), 8) |
         clampedByteOf(blue);
}

ARGB ARGB::toARGB(int32_t c) { return ARGB(getA(c) * kByteToUnit, unitOf(c >> 16), unitOf(c >> 8), unitOf(c)); }

int32_t ARGB::getRGB(int32_t c) { return c & 0xFFFFFF; }

int32_t ARGB::setRGB(int32_t c, int32_t red, int32_t green, int32_t blue) {
  return (c & bits(0xFF000000u)) | shl(red & 255, 16) | shl(green & 255, 8) | (blue & 255);
}

// The shift is done unsigned because a packed colour with alpha 128 or more is a negative int32_t.
// For 0xFF000000 a signed shift would give -1 instead of 255.
int32_t ARGB::getA(int32_t c) { return static_cast<int32_t>(static_cast<uint32_t>(c) >> 24); }
double ARGB::getAf(int32_t c) { return getA(c) * kByteToUnit; }
int32_t ARGB::getR(int32_t c) { return (c >> 16) & 255; }
double ARGB::getRf(int32_t c) { return getR(c) * kByteToUnit; }
int32_t ARGB::getG(int32_t c) { return (c >> 8) & 255; }
double ARGB::getGf(int32_t c) { return getG(c) * kByteToUnit; }
int32_t ARGB::getB(int32_t c) { return c & 255; }
double ARGB::getBf(int32_t c) { return getB(c) * kByteToUnit; }

int32_t ARGB::setA(int32_t c, int32_t value) { return (c & 0x00FFFFFF) | shl(value, 24); }
int32_t ARGB::setAf(int32_t c, double fraction) { return setA(c, clampedByteOf(fraction)); }

// Masking after the shift keeps an oversized value out of the alpha byte: a value of 256 sets red
// to 0 and changes nothing else.
int32_t ARGB::setR(int32_t c, int32_t value) { return (c & bits(0xFF00FFFFu)) | (shl(value, 16) & 0x00FF0000); }
int32_t ARGB::setRf(int32_t c, double fraction) { return setR(c, clampedByteOf(fraction)); }

int32_t ARGB::setG(int32_t c, int32_t value) { return (c & bits(0xFFFF00FFu)) | (shl(value, 8) & 0x0000FF00); }
int32_t ARGB::setGf(int32_t c, double fraction) { return setG(c, clampedByteOf(fraction)); }

int32_t ARGB::setB(int32_t c, int32_t value) { return (c & bits(0xFFFFFF00u)) | (value & 0xFF); }
int32_t ARGB::setBf(int32_t c, double fraction) { return setB(c, clampedByteOf(fraction)); }

void ARGB::set(double alpha, double red, double green, double blue) {
  a = alpha;
  r = red;
  g = green;
  b = blue;
}

void ARGB::lerp(const ARGB& target, double t, ARGB& result) const {
  // The start values are copied first so that result may be this same object. t is not limited to
  // 0 ... 1, so values beyond that range extrapolate.
  double a0 = a, r0 = r, g0 = g, b0 = b;
  result.a = (target.a - a0) * t + a0;
  result.r = (target.r - r0) * t + r0;
  result.g = (target.g - g0) * t + g0;
  result.b = (target.b - b0) * t + b0;
}

int32_t ARGB::getA8() const { return byteOf(a); }
int32_t ARGB::getR8() const { return byteOf(r); }
int32_t ARGB::getG8() const { return byteOf(g); }
int32_t ARGB::getB8() const { return byteOf(b); }

int32_t ARGB::get24() const { return shl(byteOf(r), 16) | shl(byteOf(g), 8) | byteOf(b); }

// Alpha keeps its value here; set32() replaces it as well.
void ARGB::set24(int32_t red, int32_t green, int32_t blue) {
  r = unitOf(red);
  g = unitOf(green);
  b = unitOf(blue);
}

int32_t ARGB::get32() const { return shl(byteOf(a), 24) | shl(byteOf(r), 16) | shl(byteOf(g), 8) | byteOf(b); }

void ARGB::set32(int32_t alpha, int32_t red, int32_t green, int32_t blue) {
  a = unitOf(alpha);
  r = unitOf(red);
  g = unitOf(green);
  b = unitOf(blue);
}

// Copies from this object into the argument, and returns the argument so that calls can be
// chained.
ARGB& ARGB::copy(ARGB& destination) const {
  destination.a = a;
  destination.r = r;
  destination.g = g;
  destination.b = b;
  return destination;
}

}  // namespace zorbyne::utils
