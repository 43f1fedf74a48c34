// The renderer drawing into a texture: quads or a display subtree into a render
// texture, and BitmapData::draw through one (the bitmap's pixels up, the quads
// drawn, the result back), sending only the area drawn where it can.
#include "platform/gl/Renderer.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/gl/GLTexture.h"
#include "platform/gl/RenderTexture.h"
#include "platform/gl/TexelCopy.h"

namespace platform::gl {

void Renderer::renderToTexture(RenderTexture& target, const std::vector<render::DrawQuad>& quads) {
  if (!target.valid()) return;
  flush();  // may be called while a frame is being drawn
  GLint prev = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
  Target saved = target_;
  bool savedMode = stageMode_;
  stageMode_ = false;
  target.setBottomUp(false);
  begin({target.framebuffer(), target.width(), target.height(), false});
  drawQuads(quads);
  stageMode_ = savedMode;
  if (saved.width > 0) {
    begin(saved);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prev));
    target_ = saved;
  }
}

void Renderer::renderToTexture(RenderTexture& target, const display::DisplayObject& source,
                               const render::DrawListOptions& options) {
  renderToTexture(target, render::buildDrawList(source, options));
}

namespace {
bool whole(double v) { return v == std::floor(v); }

// The target pixels the quads cover when each lands on whole pixels, placed by a
// whole-number shift and a whole-number enlargement of whole texels, sampled nearest
// and cut by a whole-pixel clip: such quads draw the same in a texture that holds
// only that area, shifted by whole pixels. False for any other quad.
bool wholePixelArea(const std::vector<render::DrawQuad>& quads, int width, int height, bitmap::PixelRect& area) {
  area = {};
  for (const auto& q : quads) {
    const auto& m = q.matrix;
    const auto& r = q.srcRect;
    if (!q.texture || q.shader || q.custom || q.group || !q.areaFilters.empty() || q.smooth) return false;
    if (m.b != 0 || m.c != 0 || m.a < 1 || m.d < 1 || !whole(m.a) || !whole(m.d) || !whole(m.tx) || !whole(m.ty))
      return false;
    if (!whole(r.x) || !whole(r.y) || !whole(r.width) || !whole(r.height)) return false;
    geom::Rectangle covered(m.tx, m.ty, m.a * r.width, m.d * r.height);
    if (q.clip) {
      if (!whole(q.clip->x) || !whole(q.clip->y) || !whole(q.clip->width) || !whole(q.clip->height)) return false;
      covered = covered.intersection(*q.clip);
    }
    area = bitmap::unite(area, bitmap::clipRect(covered, width, height));
  }
  return true;
}

}  // namespace

bool Renderer::drawIntoArea(bitmap::BitmapData& target, const std::vector<render::DrawQuad>& quads,
                            const bitmap::PixelRect& area) {
  if (area.empty()) return true;
  if (blendsTexelsOnly(quads) && copyTexels(quads.front(), target, area)) return true;
  RenderTexture rt(area.x1 - area.x0, area.y1 - area.y0);
  if (!rt.valid()) return false;
  bitmap::PixelRect drawn;
  uint32_t colour = 0;
  if (target.plainOutside(drawn, colour) && !bitmap::overlap(drawn, area)) rt.fill(colour);
  else rt.upload(target, area.x0, area.y0);
  std::vector<render::DrawQuad> shifted(quads);
  for (auto& q : shifted) {
    q.matrix.tx -= area.x0;
    q.matrix.ty -= area.y0;
    if (q.clip) {
      q.clip->x -= area.x0;
      q.clip->y -= area.y0;
    }
  }
  renderToTexture(rt, shifted);
  auto back = rt.readPixels();
  if (!back) return false;
  auto& dst = target.mutableData(area);
  const auto& src = back->data();
  const uint32_t fill = target.transparent() ? 0 : 0xFF000000u;
  const int w = area.x1 - area.x0;
  for (int y = area.y0; y < area.y1; ++y) {
    const uint32_t* in = src.data() + static_cast<size_t>(y - area.y0) * w;
    uint32_t* out = dst.data() + static_cast<size_t>(y) * target.width() + area.x0;
    for (int x = 0; x < w; ++x) out[x] = in[x] | fill;
  }
  return true;
}

bool Renderer::drawIntoBitmap(bitmap::BitmapData& target, const std::vector<render::DrawQuad>& quads) {
  if (!available() || !target.readable() || target.width() <= 0 || target.height() <= 0) return false;
  if (target.width() > maxTextureSize_ || target.height() > maxTextureSize_) return false;
  // Only the area drawn goes up and comes back; the pixels around it stay as they
  // are, as the CPU compositor leaves them.
  bitmap::PixelRect area;
  if (!target.keptOnGpu() && wholePixelArea(quads, target.width(), target.height(), area))
    return drawIntoArea(target, quads, area);
  RenderTexture rt(target.width(), target.height());
  if (!rt.valid()) return false;
  // A bitmap of one colour throughout (a fresh one) is cleared to it, not sent up.
  bitmap::PixelRect drawn;
  uint32_t colour = 0;
  if (target.plainOutside(drawn, colour) && drawn.empty()) rt.fill(colour);
  else rt.upload(target);
  renderToTexture(rt, quads);
  if (target.keptOnGpu() && target.transparent()) {
    // The texture becomes the bitmap's, current as it is: no read-back, no upload.
    target.movePixelsToGpu(rt.releaseToKeep());
    if (auto* t = dynamic_cast<GLTexture*>(target.gpu())) t->uploadedVersion = target.version();
    return true;
  }
  auto back = rt.readPixels();
  if (!back) return false;
  auto& dst = target.mutableData();
  const auto& src = back->data();
  bool opaque = !target.transparent();
  for (size_t i = 0; i < dst.size(); ++i) dst[i] = opaque ? (src[i] | 0xFF000000u) : src[i];
  return true;
}

}  // namespace platform::gl
