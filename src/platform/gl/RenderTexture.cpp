/*
 * Pairs a texture with a framebuffer so that a picture can be drawn offscreen and then handed on.
 * The renderer draws a group into one, may take it through readPixels and upload for filters that
 * run on the CPU, and ends with releaseAsBitmap. Row order is a flag on the texture, so it travels
 * with the texture when that is released. The framebuffer name stays here until the destructor or
 * releaseToKeep gives it up.
 */
#include "platform/gl/RenderTexture.h"

#include <epoxy/gl.h>

#include "platform/Trace.h"
#include "platform/gl/GLTexture.h"

namespace platform::gl {

RenderTexture::RenderTexture(int width, int height) : width_(width), height_(height) {
  generation_ = currentContextGeneration();
  // Without a size or a context both handles stay empty: valid() is false and texture() is 0.
  if (width <= 0 || height <= 0 || generation_ == 0) return;
  GLuint tex = 0;
  glGenTextures(1, &tex);
  tex_ = std::make_unique<GLTexture>(tex, width, height, true);
  glBindTexture(GL_TEXTURE_2D, tex);
  setNearestClamped();
  tex_->filter = GL_NEAREST;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  GLint prev = 0;
  // The renderer makes these in mid-frame and, if one is not valid, goes on to the next quad
  // without binding its target again, so the old binding must come back.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    trace(1, "Render texture framebuffer incomplete");
    glDeleteFramebuffers(1, &fbo_);
    // Zero is what valid() tests; the texture itself stays owned.
    fbo_ = 0;
  } else {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prev));
}

RenderTexture::~RenderTexture() {
  // Framebuffer names mean something only in their own context; after a change of context the same
  // number could name another framebuffer.
  if (fbo_ && generation_ != 0 && generation_ == currentContextGeneration()) glDeleteFramebuffers(1, &fbo_);
}

unsigned int RenderTexture::texture() const { return tex_ ? tex_->id : 0; }

bool RenderTexture::bottomUp() const { return tex_ && tex_->bottomUp; }

void RenderTexture::setBottomUp(bool b) {
  if (tex_) tex_->bottomUp = b;
}

void RenderTexture::clearStorage() {
  if (!tex_) return;
  glBindTexture(GL_TEXTURE_2D, tex_->id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
}

void RenderTexture::upload(const bitmap::BitmapData& bd, int x, int y) {
  if (!tex_ || !bd.readable() || x < 0 || y < 0 || x + width_ > bd.width() || y + height_ > bd.height()) return;
  std::vector<uint32_t> pm(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  const auto& src = bd.data();
  for (int row = 0; row < height_; ++row) {
    const uint32_t* in = src.data() + static_cast<size_t>(y + row) * static_cast<size_t>(bd.width()) + x;
    uint32_t* out = pm.data() + static_cast<size_t>(row) * static_cast<size_t>(width_);
    for (int i = 0; i < width_; ++i) out[i] = premultiplied(in[i]);
  }
  // The rows were written top first, whatever order was drawn before.
  tex_->bottomUp = false;
  glBindTexture(GL_TEXTURE_2D, tex_->id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_BGRA, GL_UNSIGNED_BYTE, pm.data());
}

void RenderTexture::fill(uint32_t argb) {
  if (!fbo_) return;
  const uint32_t a = argb >> 24;
  // Premultiplies in whole steps, rounding to nearest: 255 at alpha 128 gives (32640 + 127) / 255
  // = 128.
  const auto m = [a](uint32_t c) { return static_cast<float>((c * a + 127) / 255) / 255.0f; };
  GLint prev = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  // A clear obeys the scissor, which would leave texels outside it unfilled.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(m((argb >> 16) & 0xFF), m((argb >> 8) & 0xFF), m(argb & 0xFF), static_cast<float>(a) / 255.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prev));
}

std::shared_ptr<bitmap::BitmapData> RenderTexture::readPixels() const {
  if (!fbo_) return nullptr;
  GLint prev = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  auto bd = std::make_shared<bitmap::BitmapData>(width_, height_, true, 0);
  // Read straight into the picture and turned there: one copy, not two.
  uint32_t* px = bd->mutableData().data();
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width_, height_, GL_BGRA, GL_UNSIGNED_BYTE, px);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prev));
  straightenTexels(px, width_, height_, bottomUp(), true);
  return bd;
}

std::unique_ptr<GLTexture> RenderTexture::releaseTexture() { return std::move(tex_); }

std::unique_ptr<GLTexture> RenderTexture::releaseToKeep() {
  if (tex_) {
    tex_->awaitSettling(fbo_);
    // The framebuffer went along with the texture, so the destructor must not delete it.
    fbo_ = 0;
  }
  return std::move(tex_);
}

std::shared_ptr<bitmap::BitmapData> RenderTexture::releaseAsBitmap() {
  // Callers get a transparent picture of the same size, not null.
  if (!tex_) return std::make_shared<bitmap::BitmapData>(width_, height_, true, 0);
  return std::make_shared<bitmap::BitmapData>(width_, height_, std::move(tex_));
}

}  // namespace platform::gl
