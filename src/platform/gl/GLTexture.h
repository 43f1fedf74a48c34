#pragma once
#include <cstdint>
#include <vector>

#include "platform/bitmap/BitmapData.h"

namespace platform::gl {

// The GPU copy of a bitmap. Textures made by render-to-texture hold
// premultiplied colour; uploaded ones hold the bitmap's straight colour.
class GLTexture : public bitmap::GpuResource {
 public:
  GLTexture(unsigned int id, int width, int height, bool premultiplied);
  ~GLTexture() override;
  // Read through a framebuffer of its own, in the context it was made in.
  bool readBack(std::vector<uint32_t>& out, int width, int height) const override;
  unsigned int id;
  int width;
  int height;
  bool premultiplied;
  bool bottomUp = false;  // rows stored from the bottom of the picture, as GL targets count them
  uint64_t uploadedVersion = 0;
  // At that version every texel outside `plainArea` was `plainColour`.
  bool plain = false;
  uint32_t plainColour = 0;
  bitmap::PixelRect plainArea;
  // The straight pixels it shows, kept for a bitmap redrawn plainly (empty otherwise).
  std::vector<uint32_t> shown;
  int filter = 0;  // last GL filter set on it
  uint64_t contextGeneration;
  // The framebuffer it was drawn into through, while it waits to be settled.
  unsigned int framebuffer = 0;
  // Keeps that framebuffer until settleDrawnTextures makes this a plain texture.
  void awaitSettling(unsigned int fbo);
};

// Each draw that samples a texture once drawn into through a framebuffer makes
// the software rasteriser finish all that was queued before it, mid-frame: a
// texture drawn into and kept is copied into a plain one between frames, when
// what it was drawn from is done (the copy holds the same texels).
void settleDrawnTextures();

// A straight ARGB pixel premultiplied as textures hold it, and a premultiplied
// texel made straight again as bitmap::pixel::unpremultiply does.
inline uint32_t premultiplied(uint32_t argb) {
  const uint32_t a = argb >> 24;
  const auto m = [a](uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (m((argb >> 16) & 0xFF) << 16) | (m((argb >> 8) & 0xFF) << 8) | m(argb & 0xFF);
}
uint32_t unpremultiplied(uint32_t texel);
// A pixel whose colour channels go through `table`'s row for its alpha (256 rows of
// 256); an opaque pixel stays as it is (premultiplied and straight are one there)
// and a clear one is 0.
inline uint32_t channelsByAlpha(const uint8_t* table, uint32_t v) {
  const uint32_t a = v >> 24;
  if (a == 255) return v;
  if (a == 0) return 0;
  const uint8_t* row = table + a * 256;
  return (a << 24) | (uint32_t(row[(v >> 16) & 0xFF]) << 16) | (uint32_t(row[(v >> 8) & 0xFF]) << 8) | row[v & 0xFF];
}

// Texels as a framebuffer read gives them (B, G, R, A bytes; rows from the bottom
// when `bottomUp`) turned, in place, into straight ARGB pixels, top row first.
void straightenTexels(uint32_t* texels, int width, int height, bool bottomUp, bool premultiplied);

// Sets the bound 2D texture to nearest sampling, clamped at its edges: pixel art
// is drawn texel for texel.
void setNearestClamped();

// Bumped whenever a GL context goes away, so textures of a dead context are
// not deleted through a later one.
uint64_t currentContextGeneration();
void setContextAlive(bool alive);

}  // namespace platform::gl
