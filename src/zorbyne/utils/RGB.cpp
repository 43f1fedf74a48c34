/*
 * Converts between packed 0xRRGGBB integers and fractional channels. The static functions work on
 * packed values alone, while the others read or write an object's r, g and b. Range handling
 * differs by route: integer inputs keep their low byte, setRGBf and the setRf family clamp, and
 * getR8 and get24 round without clamping.
 */
#include "zorbyne/utils/RGB.h"

namespace zorbyne::utils {

using namespace packed_detail;

// The mask wraps rather than clamps: 256 becomes 0 and -1 becomes 255.
int32_t RGB::setRGBi(int32_t red, int32_t green, int32_t blue) {
  return shl(red & 255, 16) | shl(green & 255, 8) | (blue & 255);
}

int32_t RGB::setRGBf(double red, double green, double blue) {
  return shl(clampedByteOf(red), 16) | shl(clampedByteOf(green), 8) | clampedByteOf(blue);
}

// For a negative c the shift copies the sign bit downwards; the mask removes those copies.
int32_t RGB::getR(int32_t c) { return (c >> 16) & 255; }
double RGB::getRf(int32_t c) { return getR(c) * kByteToUnit; }
int32_t RGB::getG(int32_t c) { return (c >> 8) & 255; }
double RGB::getGf(int32_t c) { return getG(c) * kByteToUnit; }
int32_t RGB::getB(int32_t c) { return c & 255; }
double RGB::getBf(int32_t c) { return getB(c) * kByteToUnit; }

// Bits 24 to 31 of c survive, so a packed alpha is kept.
int32_t RGB::setR(int32_t c, int32_t value) { return (c & bits(0xFF00FFFFu)) | (shl(value, 16) & 0x00FF0000); }
int32_t RGB::setRf(int32_t c, double fraction) { return setR(c, clampedByteOf(fraction)); }

int32_t RGB::setG(int32_t c, int32_t value) { return (c & bits(0xFFFF00FFu)) | (shl(value, 8) & 0x0000FF00); }
int32_t RGB::setGf(int32_t c, double fraction) { return setG(c, clampedByteOf(fraction)); }

int32_t RGB::setB(int32_t c, int32_t value) { return (c & bits(0xFFFFFF00u)) | (value & 0xFF); }
int32_t RGB::setBf(int32_t c, double fraction) { return setB(c, clampedByteOf(fraction)); }

void RGB::set(double red, double green, double blue) {
  r = red;
  g = green;
  b = blue;
}

// t is not limited: 0.2 towards 0.6 at t = 2 gives 1.0.
void RGB::lerp(const RGB& target, RGB& result, double t) const {
  // Read own channels first: result may be this object or the target.
  double r0 = r, g0 = g, b0 = b;
  result.r = (target.r - r0) * t + r0;
  result.g = (target.g - g0) * t + g0;
  result.b = (target.b - b0) * t + b0;
}

int32_t RGB::getR8() const { return byteOf(r); }
int32_t RGB::getG8() const { return byteOf(g); }
int32_t RGB::getB8() const { return byteOf(b); }

// A green of 1.2 rounds to 306, or 0x132, whose top bit is ORed into red.
int32_t RGB::get24() const { return shl(byteOf(r), 16) | shl(byteOf(g), 8) | byteOf(b); }

void RGB::set24(int32_t red, int32_t green, int32_t blue) {
  r = unitOf(red);
  g = unitOf(green);
  b = unitOf(blue);
}

RGB& RGB::copy(RGB& destination) const {
  destination.r = r;
  destination.g = g;
  destination.b = b;
  return destination;
}

}  // namespace zorbyne::utils
