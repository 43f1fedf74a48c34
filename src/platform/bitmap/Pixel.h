#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/bitmap/BlendMode.h"
#include "platform/geom/ColorTransform.h"

namespace platform::bitmap::pixel {

inline uint32_t a(uint32_t p) { return p >> 24; }
inline uint32_t r(uint32_t p) { return (p >> 16) & 0xFF; }
inline uint32_t g(uint32_t p) { return (p >> 8) & 0xFF; }
inline uint32_t b(uint32_t p) { return p & 0xFF; }
inline uint32_t pack(uint32_t A, uint32_t R, uint32_t G, uint32_t B) { return (A << 24) | (R << 16) | (G << 8) | B; }
inline uint32_t to8(double v) { return static_cast<uint32_t>(std::clamp(std::floor(v + 0.5), 0.0, 255.0)); }

// Premultiplied colour, each channel in 0..1.
struct RGBA {
  double r = 0, g = 0, b = 0, a = 0;
};

inline RGBA premultiply(uint32_t argb) {
  double A = a(argb) / 255.0;
  return {r(argb) / 255.0 * A, g(argb) / 255.0 * A, b(argb) / 255.0 * A, A};
}

inline uint32_t unpremultiply(const RGBA& c) {
  uint32_t A = to8(c.a * 255.0);
  if (A == 0) return 0;
  double ia = 1.0 / c.a;
  return pack(A, to8(c.r * ia * 255.0), to8(c.g * ia * 255.0), to8(c.b * ia * 255.0));
}

// Straight source over straight destination. An opaque source is itself and a clear
// one leaves the destination (nothing where that is clear too), as the arithmetic
// below gives them.
inline uint32_t sourceOver(uint32_t s, uint32_t d) {
  if (a(s) == 255) return s;
  if (a(s) == 0) return a(d) == 0 ? 0 : d;
  double sa = a(s) / 255.0, da = a(d) / 255.0;
  double oa = sa + da * (1 - sa);
  if (oa <= 0) return 0;
  auto ch = [&](uint32_t sc, uint32_t dc) { return to8((sc * sa + dc * da * (1 - sa)) / oa); };
  return pack(to8(oa * 255.0), ch(r(s), r(d)), ch(g(s), g(d)), ch(b(s), b(d)));
}

// Colour transform on straight colour.
inline uint32_t transform(uint32_t p, const geom::ColorTransform& ct) {
  return pack(to8(a(p) * ct.alphaMultiplier + ct.alphaOffset), to8(r(p) * ct.redMultiplier + ct.redOffset),
              to8(g(p) * ct.greenMultiplier + ct.greenOffset), to8(b(p) * ct.blueMultiplier + ct.blueOffset));
}

// Same in floating point: straight in, premultiplied out, no rounding.
inline RGBA transformToPremultiplied(double R, double G, double B, double A, const geom::ColorTransform& ct) {
  double na = std::clamp((A * 255.0 * ct.alphaMultiplier + ct.alphaOffset) / 255.0, 0.0, 1.0);
  double nr = std::clamp((R * 255.0 * ct.redMultiplier + ct.redOffset) / 255.0, 0.0, 1.0);
  double ng = std::clamp((G * 255.0 * ct.greenMultiplier + ct.greenOffset) / 255.0, 0.0, 1.0);
  double nb = std::clamp((B * 255.0 * ct.blueMultiplier + ct.blueOffset) / 255.0, 0.0, 1.0);
  return {nr * na, ng * na, nb * na, na};
}

// One premultiplied channel of a blend; S, D are the channel values and Sa, Da
// the alphas.
double blendChannel(display::BlendMode mode, double S, double Sa, double D, double Da);
// Blends a premultiplied source onto a premultiplied destination.
RGBA blend(display::BlendMode mode, const RGBA& s, const RGBA& d);

}  // namespace platform::bitmap::pixel
