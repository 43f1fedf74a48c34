/*
 * Numeric helpers for scalars, rectangles, angles and packed colours come first and keep no state
 * between calls. The movers at the end work on an untyped object: they copy its x and y into a
 * local XY, let the same-named overload for a typed point do the arithmetic, and write both
 * numbers back. An object counts as usable if it is a runtime object or a map; a null and any
 * other kind raise different errors.
 */
#include "zorbyne/utils/Utils.h"

#include <algorithm>
#include <cmath>

#include "runtime/Convert.h"
#include "runtime/Errors.h"

namespace zorbyne::utils {

int32_t Utils::sign(double value) {
  if (value < 0) return -1;
  if (value > 0) return 1;
  return 0;
}

double Utils::approach(double value, double target, double amount) {
  // The min and max stop the step at the target: approach(9, 10, 3) gives min(10, 12) = 10. The
  // amount should not be negative, since that moves the value away from the target.
  if (value < target) return std::min(target, value + amount);
  return std::max(target, value - amount);
}

double Utils::lerp(double a, double b, double t) { return a + (b - a) * t; }

double Utils::clamp(double value, double min, double max) {
  // The bounds may come in either order. clamp(5, 10, 0) takes the second path and gives max(0,
  // min(5, 10)) = 5.
  if (min < max) return std::max(min, std::min(value, max));
  return std::max(max, std::min(value, min));
}

double Utils::scale(double value, double min, double max, double min2, double max2) {
  // The result is not limited to the target range: scale(15, 0, 10, 0, 100) gives 150. min and max
  // must differ, because their difference is the divisor.
  return min2 + (value - min) / (max - min) * (max2 - min2);
}

double Utils::scaleClamp(double value, double min, double max, double min2, double max2) {
  double s = scale(value, min, max, min2, max2);
  // A target range may run downward, so the limits are swapped when min2 is the larger.
  // scaleClamp(15, 0, 10, 100, 0) first gets -50 and then returns 0.
  if (min2 < max2) return std::max(min2, std::min(s, max2));
  return std::max(max2, std::min(s, min2));
}

double Utils::distance(double x1, double y1, double x2, double y2) {
  return std::sqrt(distanceSquared(x1, y1, x2, y2));
}

double Utils::distanceSquared(double x1, double y1, double x2, double y2) {
  double dx = x2 - x1, dy = y2 - y1;
  return dx * dx + dy * dy;
}

double Utils::distanceRects(double x1, double y1, double w1, double h1, double x2, double y2, double w2, double h2) {
  // Overlap on one axis leaves just the gap along the other axis. The tests are strict, so
  // touching edges do not count as overlap, yet the gap then works out as 0.
  if (x1 < x2 + w2 && x2 < x1 + w1) {
    if (y1 < y2 + h2 && y2 < y1 + h1) return 0;
    if (y1 > y2) return y1 - (y2 + h2);
    return y2 - (y1 + h1);
  }
  if (y1 < y2 + h2 && y2 < y1 + h1) {
    if (x1 > x2) return x1 - (x2 + w2);
    return x2 - (x1 + w1);
  }
  // With no overlap on either axis, the two facing corners decide. For a 10 by 10 box at (0, 0)
  // and a box at (13, 14), the last return measures (10, 10) to (13, 14), which is 5.
  if (x1 > x2) {
    if (y1 > y2) return distance(x1, y1, x2 + w2, y2 + h2);
    return distance(x1, y1 + h1, x2 + w2, y2);
  }
  if (y1 > y2) return distance(x1 + w1, y1, x2, y2 + h2);
  return distance(x1 + w1, y1 + h1, x2, y2);
}

double Utils::distanceRectPoint(double px, double py, double rx, double ry, double rw, double rh) {
  // Edges are inclusive here, so a point on the border is at distance 0.
  if (px >= rx && px <= rx + rw) {
    if (py >= ry && py <= ry + rh) return 0;
    if (py > ry + rh) return py - (ry + rh);
    return ry - py;
  }
  if (py >= ry && py <= ry + rh) {
    if (px > rx) return px - (rx + rw);
    return rx - px;
  }
  // The point now lies outside on both axes, so the nearest spot on the rectangle is a corner.
  double cx = px > rx ? rx + rw : rx;
  double cy = py > ry ? ry + rh : ry;
  return distance(px, py, cx, cy);
}

double Utils::angle(double x1, double y1, double x2, double y2) {
  double a = std::atan2(y2 - y1, x2 - x1) * DEG;
  // atan2 is negative for half of the turn; the shift brings those angles below 360, so -90
  // becomes 270. Two equal points give 0.
  if (a < 0) a += 360;
  return a;
}

int32_t Utils::getColorRGB(int32_t r, int32_t g, int32_t b) {
  // The channels are not masked, so each must be 0 to 255 or it spills into its neighbours. (255,
  // 128, 0) packs to 16744448.
  uint32_t v = (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
  return static_cast<int32_t>(v);
}

int32_t Utils::getRed(int32_t colour) { return (colour >> 16) & 255; }
int32_t Utils::getGreen(int32_t colour) { return (colour >> 8) & 255; }
int32_t Utils::getBlue(int32_t colour) { return colour & 255; }

// Adding 2^24 turns a negative 24-bit value into its unsigned form: -1 becomes 16777215.
// Non-negative colours pass unchanged.
int32_t Utils::convertColor(int32_t colour) { return colour < 0 ? colour + 16777216 : colour; }

int32_t Utils::colorLerp(int32_t fromColor, int32_t toColor, double t) {
  if (t <= 0) return fromColor;
  if (t >= 1) return toColor;
  uint32_t from = static_cast<uint32_t>(fromColor), to = static_cast<uint32_t>(toColor);
  uint32_t out = 0;
  // The four bytes blend separately, the top one included, so no carry crosses between channels.
  // The bytes are signed ints here because e - f may be negative: 200 to 100 at t = 0.25 gives
  // 175.
  for (int shift = 24; shift >= 0; shift -= 8) {
    int32_t f = static_cast<int32_t>((from >> shift) & 255u);
    int32_t e = static_cast<int32_t>((to >> shift) & 255u);
    int32_t c = runtime::truncToInt32(f + (e - f) * t);
    out |= (static_cast<uint32_t>(c) & 255u) << shift;
  }
  return static_cast<int32_t>(out);
}

}  // namespace zorbyne::utils

// ---- untyped movers: x and y read and written by name ----

namespace zorbyne::utils {

namespace {

using runtime::Dynamic;

struct XY {
  double x, y;
};

// Null is tested last but has its own error, so callers can tell a missing object from one of the
// wrong kind.
double readNumber(const Dynamic& o, const char* name) {
  if (o.isObject()) return runtime::toNumber(o.getObject()->getFieldByName(name));
  if (o.isMap()) return runtime::toNumber(o.getMap()->get(name));
  if (o.isNull()) throw runtime::NullObjectReference();
  throw runtime::InvalidCast();
}

XY readXY(const Dynamic& o) { return {readNumber(o, "x"), readNumber(o, "y")}; }

// Accepts the same kinds as readNumber and throws the same two errors for the rest.
void writeXY(const Dynamic& o, double x, double y) {
  if (o.isObject()) {
    o.getObject()->setFieldByName("x", x);
    o.getObject()->setFieldByName("y", y);
  } else if (o.isMap()) {
    o.getMap()->set("x", x);
    o.getMap()->set("y", y);
  } else if (o.isNull()) {
    throw runtime::NullObjectReference();
  } else {
    throw runtime::InvalidCast();
  }
}

}  // namespace

void Utils::angleXY(const Dynamic& object, double angleDeg, double length, double x, double y) {
  // The old position is not read; the result depends on the arguments alone. An unusable object is
  // therefore noticed only at the write.
  XY p{};
  angleXY(p, angleDeg, length, x, y);
  writeXY(object, p.x, p.y);
}

void Utils::rotateAround(const Dynamic& object, const Dynamic& anchor, double angleDeg, bool relative) {
  // Both points are read before the write, so an unreadable anchor throws while the object is
  // still unchanged.
  XY p = readXY(object), a = readXY(anchor);
  rotateAround(p, a, angleDeg, relative);
  writeXY(object, p.x, p.y);
}

void Utils::anchorTo(const Dynamic& object, const Dynamic& anchor, double dist) {
  XY p = readXY(object), a = readXY(anchor);
  anchorTo(p, a, dist);
  writeXY(object, p.x, p.y);
}

void Utils::stepTowards(const Dynamic& object, double x, double y, double dist) {
  XY p = readXY(object);
  stepTowards(p, x, y, dist);
  writeXY(object, p.x, p.y);
}

void Utils::clampInRect(const Dynamic& object, double x, double y, double width, double height, double padding) {
  // The clamping runs on the local copy, and the object receives just the final position.
  XY p = readXY(object);
  clampInRect(p, x, y, width, height, padding);
  writeXY(object, p.x, p.y);
}

}  // namespace zorbyne::utils
