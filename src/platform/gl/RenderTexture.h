#pragma once
#include <cstdint>
#include <memory>

#include "platform/bitmap/BitmapData.h"

namespace platform::gl {

class GLTexture;

// A texture with its framebuffer, for drawing into. Its content is
// premultiplied colour; rows run from the top of the picture.
class RenderTexture {
 public:
  RenderTexture(int width, int height);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  unsigned int texture() const;
  unsigned int framebuffer() const { return fbo_; }
  bool valid() const { return fbo_ != 0; }
  // Whether the rows run from the bottom (drawn as a GL render target, the
  // way full-screen passes read it) or from the top (drawn for a bitmap).
  bool bottomUp() const;
  void setBottomUp(bool b);
  // Drops the content (storage specified again without pixels).
  void clearStorage();
  // Straight ARGB copy of the content.
  std::shared_ptr<bitmap::BitmapData> readPixels() const;
  // Writes a bitmap's pixels into the texture (premultiplied on the way): those
  // from (x, y) on, as many as the texture holds.
  void upload(const bitmap::BitmapData& bd, int x = 0, int y = 0);
  // Sets every texel to one straight ARGB colour (premultiplied, as upload would).
  void fill(uint32_t argb);
  // The texture, which then belongs to the caller; this keeps only its framebuffer.
  std::unique_ptr<GLTexture> releaseTexture();
  // The texture with its framebuffer, to be kept and sampled: it is settled
  // before the next frame (see settleDrawnTextures).
  std::unique_ptr<GLTexture> releaseToKeep();
  // A bitmap that draws this texture (texture only, not readable). The
  // texture then belongs to the bitmap.
  std::shared_ptr<bitmap::BitmapData> releaseAsBitmap();

 private:
  int width_;
  int height_;
  unsigned int fbo_ = 0;
  uint64_t generation_ = 0;  // the GL context the framebuffer belongs to
  std::unique_ptr<GLTexture> tex_;
};

}  // namespace platform::gl
