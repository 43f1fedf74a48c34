#include "platform/gl/TexelCopy.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/bitmap/Pixel.h"
#include "platform/gl/GLTexture.h"

namespace platform::gl {

using display::BlendMode;

namespace {

// A straight pixel as it comes back from a texel: premultiplied by its alpha on the
// way up, read back and divided again, for every alpha and channel.
struct TexelTrip {
  std::vector<uint8_t> channel = std::vector<uint8_t>(256 * 256);
  TexelTrip() {
    for (uint32_t a = 1; a < 256; ++a)
      for (uint32_t c = 0; c < 256; ++c)
        channel[a * 256 + c] = bitmap::pixel::r(unpremultiplied(premultiplied(a << 24 | c << 16)));
  }
  uint32_t operator()(uint32_t v) const { return channelsByAlpha(channel.data(), v); }
};

// What the GPU's normal blend of straight texel s over straight pixel d comes back
// as, where it takes no arithmetic of the blend: onto a transparent pixel, the texel
// as it comes back; an opaque texel replaces the pixel; a transparent one leaves the
// pixel as it comes back. False for a translucent texel over a pixel that shows.
bool plainBlend(const TexelTrip& trip, uint32_t s, uint32_t d, uint32_t& out) {
  const uint32_t sa = s >> 24;
  if ((d >> 24) == 0 || sa == 255) {
    out = trip(s);
    return true;
  }
  if (sa != 0) return false;
  out = trip(d);
  return true;
}

}  // namespace

bool blendsTexelsOnly(const std::vector<render::DrawQuad>& quads) {
  if (quads.size() != 1) return false;
  const auto& q = quads.front();
  const auto& r = q.srcRect;
  return q.blendMode == BlendMode::NORMAL && !q.colorMatrix && q.colorTransform.isIdentity() && q.matrix.a == 1 &&
         q.matrix.d == 1 && q.texture->readable() && !q.texture->pixelsReleased() && r.x >= 0 && r.y >= 0 &&
         r.right() <= q.texture->width() && r.bottom() <= q.texture->height();
}

bool copyTexels(const render::DrawQuad& q, bitmap::BitmapData& target, const bitmap::PixelRect& area) {
  static const TexelTrip trip;
  const auto& src = q.texture->data();
  const int sx = static_cast<int>(q.srcRect.x - q.matrix.tx), sy = static_cast<int>(q.srcRect.y - q.matrix.ty);
  const auto sw = static_cast<size_t>(q.texture->width()), tw = static_cast<size_t>(target.width());
  const int w = area.x1 - area.x0;
  const auto row = [&](auto* pixels, int y) {
    return std::pair{src.data() + static_cast<size_t>(y + sy) * sw + (area.x0 + sx),
                     pixels + static_cast<size_t>(y) * tw + area.x0};
  };
  // No translucent texel over a pixel that shows, tested without a branch per pixel.
  for (int y = area.y0; y < area.y1; ++y) {
    const auto [in, at] = row(target.data().data(), y);
    uint32_t blends = 0;
    for (int x = 0; x < w; ++x) blends |= static_cast<uint32_t>(at[x] >= 0x01000000u) & ((in[x] >> 24) - 1u < 254u);
    if (blends) return false;
  }
  auto& dst = target.mutableData(area);
  // A texel onto a transparent pixel comes back as the last one did while texels
  // repeat, as they do along a window's fill.
  uint32_t lastIn = 0, lastOut = 0;
  for (int y = area.y0; y < area.y1; ++y) {
    const auto [in, at] = row(dst.data(), y);
    for (int x = 0; x < w; ++x) {
      if (at[x] == 0 && in[x] == lastIn) {
        at[x] = lastOut;
        continue;
      }
      plainBlend(trip, in[x], at[x], at[x]);
      if ((in[x] >> 24) != 0) lastIn = in[x], lastOut = at[x];
    }
  }
  return true;
}

}  // namespace platform::gl
