/*
 * Blends premultiplied colours in floating point. blend picks the result's alpha for the mode,
 * then runs blendChannel on red, green and blue and limits each to that alpha. Modes with no
 * formula or alpha rule of their own fall back to plain source-over.
 */
#include "platform/bitmap/Pixel.h"

namespace platform::bitmap::pixel {

using display::BlendMode;

double blendChannel(BlendMode mode, double S, double Sa, double D, double Da) {
  switch (mode) {
    case BlendMode::ADD: return std::min(1.0, S + D);
    case BlendMode::SUBTRACT: return std::max(0.0, D - S);
    case BlendMode::MULTIPLY: return S * D + S * (1 - Da) + D * (1 - Sa);
    case BlendMode::SCREEN: return S + D - S * D;
    case BlendMode::LIGHTEN: return std::max(S * Da, D * Sa) + S * (1 - Da) + D * (1 - Sa);
    case BlendMode::DARKEN: return std::min(S * Da, D * Sa) + S * (1 - Da) + D * (1 - Sa);
    case BlendMode::DIFFERENCE: return S + D - 2 * std::min(S * Da, D * Sa);
    // OVERLAY picks its branch by the destination, HARDLIGHT by the source: with both opaque, S
    // 0.75 and D 0.25 give 0.375 here and 0.625 there.
    case BlendMode::OVERLAY:
      return S * (1 - Da) + D * (1 - Sa) + (2 * D <= Da ? 2 * S * D : Sa * Da - 2 * (Da - D) * (Sa - S));
    case BlendMode::HARDLIGHT:
      return S * (1 - Da) + D * (1 - Sa) + (2 * S <= Sa ? 2 * S * D : Sa * Da - 2 * (Da - D) * (Sa - S));
    case BlendMode::INVERT: return (Da - D) * Sa + D * (1 - Sa);
    case BlendMode::ALPHA: return D * Sa;
    case BlendMode::ERASE: return D * (1 - Sa);
    case BlendMode::NORMAL:
    case BlendMode::LAYER:
    case BlendMode::SHADER: break;
  }
  return S + D * (1 - Sa);
}

RGBA blend(BlendMode mode, const RGBA& s, const RGBA& d) {
  double A;
  switch (mode) {
    case BlendMode::ADD: A = std::min(1.0, s.a + d.a); break;
    case BlendMode::INVERT: A = d.a; break;
    case BlendMode::ALPHA: A = d.a * s.a; break;
    case BlendMode::ERASE: A = d.a * (1 - s.a); break;
    default: A = s.a + d.a * (1 - s.a); break;
  }
  // A premultiplied channel must not exceed its alpha, or dividing by alpha later would give more
  // than 1.
  auto ch = [&](double S, double D) { return std::clamp(blendChannel(mode, S, s.a, D, d.a), 0.0, A); };
  return {ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), A};
}

}  // namespace platform::bitmap::pixel
