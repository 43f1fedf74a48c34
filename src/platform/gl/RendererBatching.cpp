// The renderer's quads into draw calls: those that share a texture, sampling and
// clip and blend normally go out in one call; the others are drawn on their own,
// reading a copy of the destination for their blend mode; groups are drawn into a
// texture of their own first.
#include "platform/gl/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/gl/GLTexture.h"
#include "platform/gl/RenderTexture.h"
#include "platform/gl/RendererInternals.h"

namespace platform::gl {

using display::BlendMode;

namespace {

// A group of one plain textured quad whose picture lands on whole target pixels
// looks the same as that quad drawn straight with the group's blend mode, colour
// and bounds, without a picture of its own (a full-screen tint drawn with the
// multiply mode is one of these).
std::optional<render::DrawQuad> drawnStraight(const render::DrawQuad& g) {
  if (g.group->size() != 1 || !g.areaFilters.empty() || g.shader) return std::nullopt;
  const auto& m = g.matrix;
  const auto& r = g.srcRect;
  if (r.x != 0 || r.y != 0 || r.width != std::floor(r.width) || r.height != std::floor(r.height)) return std::nullopt;
  if (m.a != 1 || m.b != 0 || m.c != 0 || m.d != 1 || m.tx != std::floor(m.tx) || m.ty != std::floor(m.ty))
    return std::nullopt;
  const render::DrawQuad& c = g.group->front();
  if (!c.texture || c.group || c.custom || c.shader || c.colorMatrix || !c.areaFilters.empty()) return std::nullopt;
  if (c.blendMode != BlendMode::NORMAL && c.blendMode != BlendMode::LAYER) return std::nullopt;
  // One of the two colour changes must be none, so they need not be merged.
  const bool childKeepsColour = c.colorTransform.isIdentity();
  if (!childKeepsColour && (!g.colorTransform.isIdentity() || g.colorMatrix)) return std::nullopt;
  render::DrawQuad q = c;
  q.matrix.translate(m.tx, m.ty);
  geom::Rectangle bounds(m.tx, m.ty, r.width, r.height);
  if (c.clip) bounds = bounds.intersection({c.clip->x + m.tx, c.clip->y + m.ty, c.clip->width, c.clip->height});
  if (g.clip) bounds = bounds.intersection(*g.clip);
  q.clip = bounds;
  q.blendMode = g.blendMode;
  if (childKeepsColour) {
    q.colorTransform = g.colorTransform;
    q.colorMatrix = g.colorMatrix;
  }
  return q;
}

}  // namespace

void Renderer::bindQuadBuffer() {
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  for (GLuint i = 0; i < 4; ++i) glEnableVertexAttribArray(i);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
}

bool Renderer::batchable(const render::DrawQuad& q) const {
  return q.blendMode == BlendMode::NORMAL || q.blendMode == BlendMode::LAYER || q.blendMode == BlendMode::SHADER
             ? !q.colorMatrix && !q.shader
             : false;
}

void Renderer::pushQuad(const render::DrawQuad& q, std::vector<float>& out) const {
  double w = q.srcRect.width, h = q.srcRect.height;
  double tw = q.texture->width(), th = q.texture->height();
  if (auto* t = dynamic_cast<GLTexture*>(q.texture->gpu())) {
    tw = t->width;
    th = t->height;
  }
  // Sampled nearest, a pixel whose sample falls exactly on the line between two texels
  // (every third row and column of a picture enlarged 1.5 times) takes the texel after
  // the line, as the CPU compositor does; unnudged, the rounding of the interpolated
  // coordinates takes either one, and the quad's two triangles may not take the same.
  const double nudge = q.smooth ? 0 : 1.0 / 64;
  const double x0 = q.srcRect.x + nudge, y0 = q.srcRect.y + nudge;
  double u0 = x0 / tw, v0 = y0 / th, u1 = (x0 + w) / tw, v1 = (y0 + h) / th;
  if (auto* t = dynamic_cast<GLTexture*>(q.texture->gpu()); t && t->bottomUp) {
    v0 = 1.0 - v0;
    v1 = 1.0 - v1;
  }
  const auto& m = q.matrix;
  const auto& ct = q.colorTransform;
  float mul[4] = {static_cast<float>(ct.redMultiplier), static_cast<float>(ct.greenMultiplier),
                  static_cast<float>(ct.blueMultiplier), static_cast<float>(ct.alphaMultiplier)};
  float off[4] = {static_cast<float>(ct.redOffset / 255.0), static_cast<float>(ct.greenOffset / 255.0),
                  static_cast<float>(ct.blueOffset / 255.0), static_cast<float>(ct.alphaOffset / 255.0)};
  auto vert = [&](double x, double y, double u, double v) {
    out.push_back(static_cast<float>(m.a * x + m.c * y + m.tx));
    out.push_back(static_cast<float>(m.b * x + m.d * y + m.ty));
    out.push_back(static_cast<float>(u));
    out.push_back(static_cast<float>(v));
    out.insert(out.end(), mul, mul + 4);
    out.insert(out.end(), off, off + 4);
  };
  vert(0, 0, u0, v0);
  vert(w, 0, u1, v0);
  vert(0, h, u0, v1);
  vert(w, 0, u1, v0);
  vert(w, h, u1, v1);
  vert(0, h, u0, v1);
}

bitmap::PixelRect Renderer::scissorPixels(const geom::Rectangle& clip) const {
  // Cut to the target, so that a clip far outside it comes to no pixels.
  const auto edge = [](double v, int least, int most) {
    return static_cast<int>(std::clamp(std::ceil(v - 0.5), double(least), double(most)));
  };
  const int x0 = edge(clip.x, 0, target_.width), y0 = edge(clip.y, 0, target_.height);
  return {x0, y0, edge(clip.right(), x0, target_.width), edge(clip.bottom(), y0, target_.height)};
}

void Renderer::scissorTo(const bitmap::PixelRect& p) {
  const int w = p.x1 - p.x0, h = p.y1 - p.y0;
  glEnable(GL_SCISSOR_TEST);
  glScissor(p.x0, target_.flipY ? target_.height - p.y0 - h : p.y0, w, h);
}

void Renderer::setScissor(const std::optional<geom::Rectangle>& clip) {
  if (clip) scissorTo(scissorPixels(*clip));
  else glDisable(GL_SCISSOR_TEST);
}

void Renderer::flush() {
  if (batch_.empty() || !batchTex_) {
    batch_.clear();
    return;
  }
  bool straight = true;
  bindTexture(0, *batchTex_, batchSmooth_, &straight);
  if (!useProgram(BlendMode::NORMAL, straight, false)) {
    batch_.clear();
    batchTex_ = nullptr;
    return;
  }
  setScissor(batchClip_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(float)), batch_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size() / kFloatsPerVertex));
  ++stats_.drawCalls;
  batch_.clear();
  batchTex_ = nullptr;
}

bool Renderer::multipliesByBlending(const render::DrawQuad& q) const {
  return q.blendMode == BlendMode::MULTIPLY && stageMode_ && opaqueStage_;
}

void Renderer::drawSpecial(const render::DrawQuad& q) {
  if (stageMode_ && (q.blendMode == BlendMode::ERASE || q.blendMode == BlendMode::ALPHA)) opaqueStage_ = false;
  if (q.shader) {
    drawShaderQuad(q);
    return;
  }
  // Destination bounds of the quad, in framebuffer pixels.
  geom::Rectangle area = q.matrix.transformRect({0, 0, q.srcRect.width, q.srcRect.height});
  area = area.intersection({0, 0, static_cast<double>(target_.width), static_cast<double>(target_.height)});
  if (q.clip) area = area.intersection(*q.clip);
  if (area.isEmpty()) return;
  int x0 = static_cast<int>(std::floor(area.x)), x1 = static_cast<int>(std::ceil(area.right()));
  int y0 = static_cast<int>(std::floor(area.y)), y1 = static_cast<int>(std::ceil(area.bottom()));
  int w = x1 - x0, h = y1 - y0;
  int fy = target_.flipY ? target_.height - y1 : y0;
  const bool blending = multipliesByBlending(q);
  bool needsDst = !blending && programMode(q.blendMode) != static_cast<int>(BlendMode::NORMAL);
  bool straight = true;
  bindTexture(0, *q.texture, q.smooth, &straight);
  bool useMatrix = q.colorMatrix.has_value();
  Program* p = useProgram(blending ? BlendMode::NORMAL : q.blendMode, straight, useMatrix);
  if (!p) return;
  if (needsDst) {
    if (!dstTex_ || w > dstW_ || h > dstH_) {
      if (!dstTex_) glGenTextures(1, &dstTex_);
      dstW_ = std::max(w, dstW_);
      dstH_ = std::max(h, dstH_);
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, dstTex_);
      setNearestClamped();
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, dstW_, dstH_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, dstTex_);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x0, fy, w, h);
    glUniform4f(p->dstRect, static_cast<float>(x0), static_cast<float>(fy), static_cast<float>(dstW_),
                static_cast<float>(dstH_));
  }
  if (useMatrix) {
    const render::ColorMatrix& M = *q.colorMatrix;
    float cols[16];
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) cols[c * 4 + r] = static_cast<float>(M[r * 5 + c]);
    glUniformMatrix4fv(p->matrix, 1, GL_FALSE, cols);
    glUniform4f(p->matrixOffset, static_cast<float>(M[4] / 255.0), static_cast<float>(M[9] / 255.0),
                static_cast<float>(M[14] / 255.0), static_cast<float>(M[19] / 255.0));
  }
  if (needsDst) glDisable(GL_BLEND);
  if (blending) glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  setScissor(q.clip);
  std::vector<float> verts;
  pushQuad(q, verts);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(float)), verts.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  ++stats_.drawCalls;
  if (needsDst) glEnable(GL_BLEND);
  if (blending) glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
}

void Renderer::drawQuads(const std::vector<render::DrawQuad>& quads) {
  for (auto& q : quads) {
    if (q.custom) {
      // Self-drawing objects take part in the stage's frame only; they may
      // move the frame's target, which would upset a drawing into a bitmap.
      if (!stageMode_) continue;
      flush();
      opaqueStage_ = false;
      q.custom->renderOpenGL(*this);
      // The object may have changed any GL state and moved the target, which
      // then holds for what follows.
      begin(currentTarget());
      continue;
    }
    if (q.group) {
      if (auto straight = drawnStraight(q)) {
        drawQuad(*straight);
        continue;
      }
      flush();
      RenderTexture rt(static_cast<int>(q.srcRect.width), static_cast<int>(q.srcRect.height));
      if (!rt.valid()) continue;
      renderToTexture(rt, *q.group);
      if (!q.areaFilters.empty()) {
        // Neighbourhood filters run on the CPU copy of the picture.
        auto pixels = rt.readPixels();
        for (auto& f : q.areaFilters) f->applyToBitmap(*pixels);
        rt.upload(*pixels);
      }
      auto picture = rt.releaseAsBitmap();
      render::DrawQuad c = q;
      c.group.reset();
      c.texture = picture.get();
      c.keep = picture;
      ++stats_.quads;
      drawSpecial(c);
      continue;
    }
    drawQuad(q);
  }
  flush();
}

std::optional<render::DrawQuad> Renderer::croppedToContent(const render::DrawQuad& q) {
  if (q.blendMode != BlendMode::NORMAL && q.blendMode != BlendMode::LAYER) return std::nullopt;
  if (q.shader || q.colorMatrix || q.colorTransform.alphaOffset > 0) return std::nullopt;
  textureFor(*q.texture);
  const auto* t = dynamic_cast<const GLTexture*>(q.texture->gpu());
  if (!t || !t->plain || (t->plainColour >> 24) != 0) return std::nullopt;
  // A smoothed texel reaches into its neighbours' fragments: one texel to spare.
  const double margin = q.smooth ? 1 : 0;
  const bitmap::PixelRect& a = t->plainArea;
  const geom::Rectangle content(a.x0 - margin, a.y0 - margin, a.x1 - a.x0 + 2 * margin, a.y1 - a.y0 + 2 * margin);
  const geom::Rectangle kept = q.srcRect.intersection(content);
  if (kept.width >= q.srcRect.width && kept.height >= q.srcRect.height) return std::nullopt;
  render::DrawQuad c = q;
  if (kept.isEmpty()) {
    c.srcRect = {};
    return c;
  }
  // The kept texels stay where they were drawn: quad space moves by their offset.
  const double dx = kept.x - q.srcRect.x, dy = kept.y - q.srcRect.y;
  c.matrix.tx += q.matrix.a * dx + q.matrix.c * dy;
  c.matrix.ty += q.matrix.b * dx + q.matrix.d * dy;
  c.srcRect = kept;
  return c;
}

void Renderer::drawQuad(const render::DrawQuad& q) {
  if (!q.texture) return;
  if (!q.texture->readable() && !q.texture->gpu()) return;
  // One opaque colour over whole pixels (bars, a backdrop) sets them: a clear of them.
  if (const auto solid = solidArea(q)) {
    clearArea(*solid);
    return;
  }
  // A picture drawn normally changes nothing where it is clear: of one that is clear
  // outside what was drawn on it (a screen-sized overlay of a few texts), only that
  // part is drawn.
  if (auto cropped = croppedToContent(q)) {
    if (cropped->srcRect.isEmpty()) return;
    drawQuadWhole(*cropped);
    return;
  }
  drawQuadWhole(q);
}

void Renderer::drawQuadWhole(const render::DrawQuad& q) {
  ++stats_.quads;
  if (!batchable(q)) {
    flush();
    drawSpecial(q);
    return;
  }
  bool same = batchTex_ == q.texture && batchSmooth_ == q.smooth && batchClip_.has_value() == q.clip.has_value() &&
              (!q.clip || *batchClip_ == *q.clip);
  if (!same) {
    flush();
    // Upload now so the quad's texture size is known for its coordinates.
    textureFor(*q.texture);
    batchTex_ = q.texture;
    batchSmooth_ = q.smooth;
    batchClip_ = q.clip;
  }
  pushQuad(q, batch_);
}

}  // namespace platform::gl
