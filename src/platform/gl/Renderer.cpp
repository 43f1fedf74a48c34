// The renderer's frame: its making and ending, the target drawing goes to, and the
// stage drawn onto the back buffer. Its other concerns have files of their own
// (Renderer<Concern>.cpp): programs, textures, batching, drawing into a texture and
// read-back; TexelCopy draws the plainest quads into a bitmap on the CPU.
#include "platform/gl/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/FreedMemory.h"
#include "platform/gl/GLTexture.h"
#include "platform/gl/RenderTexture.h"
#include "platform/gl/RendererInternals.h"

namespace platform::gl {

using display::BlendMode;

namespace {

bool gAvailable = false;
Renderer* gCurrentRenderer = nullptr;

// Set when a frame let go of much memory (the compiler's, decoded pictures).
bool gReleasedMemory = false;

}  // namespace

void noteReleasedMemory() { gReleasedMemory = true; }

void returnReleasedMemory() {
  if (!gReleasedMemory) return;
  gReleasedMemory = false;
  returnFreedMemory();
}

bool Renderer::available() { return gAvailable; }

Renderer* Renderer::current() { return gAvailable ? gCurrentRenderer : nullptr; }

Renderer::Renderer() {
  if (!program(BlendMode::NORMAL, false, false)) return;
  glGenBuffers(1, &vbo_);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
  setContextAlive(true);
  gAvailable = true;
  gCurrentRenderer = this;
  render::setDrawBackend(
      [this](bitmap::BitmapData& t, const std::vector<render::DrawQuad>& q) { return drawIntoBitmap(t, q); });
  releaseCompilerIfUsed();
}

Renderer::~Renderer() {
  render::setDrawBackend(nullptr);
  gAvailable = false;
  if (gCurrentRenderer == this) gCurrentRenderer = nullptr;
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (dstTex_) glDeleteTextures(1, &dstTex_);
  for (auto& p : programs_)
    if (p && p->id) glDeleteProgram(p->id);
  setContextAlive(false);
}

void Renderer::begin(const Target& t) {
  target_ = t;
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glViewport(0, 0, t.width, t.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  ++targetVersion_;
  bindQuadBuffer();
  batch_.clear();
  batchTex_ = nullptr;
}

Renderer::Target Renderer::currentTarget() const {
  if (renderTo_ && renderTo_->valid()) return {renderTo_->framebuffer(), renderTo_->width(), renderTo_->height(), true};
  return {0, backW_, backH_, true};
}

void Renderer::setRenderToTexture(RenderTexture* texture) {
  renderTo_ = texture;
  // Drawn the way the back buffer is, so passes read it bottom-up.
  if (texture) texture->setBottomUp(true);
  flush();
  begin(currentTarget());
}

void Renderer::setRenderToBackBuffer() { setRenderToTexture(nullptr); }

void Renderer::clear(float r, float g, float b, float a) {
  glDisable(GL_SCISSOR_TEST);
  glClearColor(r, g, b, a);
  glClearDepth(1.0);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::setNormalBlendMode() {
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

std::unique_ptr<RenderTexture> Renderer::createRectangleTexture(int width, int height) {
  return std::make_unique<RenderTexture>(width, height);
}

std::optional<Renderer::SolidArea> Renderer::solidArea(const render::DrawQuad& q) const {
  if (!q.texture || q.group || q.custom || q.shader || q.colorMatrix || !q.areaFilters.empty()) return std::nullopt;
  if (q.blendMode != display::BlendMode::NORMAL && q.blendMode != display::BlendMode::LAYER) return std::nullopt;
  if (!q.colorTransform.isIdentity() || q.texture->width() != 1 || q.texture->height() != 1) return std::nullopt;
  if (!q.texture->readable() || q.matrix.b != 0 || q.matrix.c != 0) return std::nullopt;
  const uint32_t colour = q.texture->getPixel32(0, 0);
  if ((colour >> 24) != 0xFF) return std::nullopt;
  // Its edges within the target on whole pixels; past the target's they may be anywhere.
  const Target& t = target_;
  const geom::Rectangle covered = q.matrix.transformRect({0, 0, q.srcRect.width, q.srcRect.height});
  const double x0 = std::max(covered.x, 0.0), y0 = std::max(covered.y, 0.0);
  const double x1 = std::min(covered.right(), double(t.width)), y1 = std::min(covered.bottom(), double(t.height));
  if (x0 != std::floor(x0) || y0 != std::floor(y0) || x1 != std::floor(x1) || y1 != std::floor(y1)) return std::nullopt;
  bitmap::PixelRect pixels{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)};
  if (q.clip) pixels = bitmap::intersection(pixels, scissorPixels(*q.clip));
  return SolidArea{colour, pixels};
}

void Renderer::clearArea(const SolidArea& area) {
  if (area.pixels.empty()) return;
  flush();
  scissorTo(area.pixels);
  const uint32_t c = area.colour;
  glClearColor(((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  ++stats_.quads;
}

void Renderer::clearStage(std::vector<render::DrawQuad>& quads, uint32_t background, const bitmap::PixelRect& open) {
  const auto clearTo = [this](uint32_t c) {
    clear(((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f, 1.0f);
  };
  const auto backdrop = quads.empty() ? std::nullopt : solidArea(quads.front());
  if (!backdrop || backdrop->pixels.empty()) {
    clearTo(background);
    return;
  }
  // A first quad of one opaque colour (a scene's backdrop) is the clear itself, and
  // where it leaves the target's edges (a stage fitted to a screen of another shape)
  // the background is cleared in, but for what is painted over later: the whole
  // target is filled once, not twice.
  clearTo(backdrop->colour);
  quads.erase(quads.begin());
  const bitmap::PixelRect& in = backdrop->pixels;
  const int w = target_.width, h = target_.height;
  const bitmap::PixelRect around[] = {
      {0, 0, w, in.y0}, {0, in.y1, w, h}, {0, in.y0, in.x0, in.y1}, {in.x1, in.y0, w, in.y1}};
  for (const bitmap::PixelRect& border : around)
    clearArea({background | 0xFF000000u, bitmap::intersection(border, open)});
}

namespace {

// Cuts from `open` the edge that an area covers from side to side; whether it did.
bool cutEdge(bitmap::PixelRect& open, const bitmap::PixelRect& area) {
  if (!bitmap::overlap(open, area)) return false;
  const bitmap::PixelRect was = open;
  if (area.x0 <= open.x0 && area.x1 >= open.x1) {
    if (area.y0 <= open.y0) open.y0 = std::min(area.y1, open.y1);
    else if (area.y1 >= open.y1) open.y1 = std::max(area.y0, open.y0);
  } else if (area.y0 <= open.y0 && area.y1 >= open.y1) {
    if (area.x0 <= open.x0) open.x0 = std::min(area.x1, open.x1);
    else if (area.x1 >= open.x1) open.x1 = std::max(area.x0, open.x0);
  }
  return open != was;
}

}  // namespace

bitmap::PixelRect Renderer::cutHiddenEdges(std::vector<render::DrawQuad>& quads) const {
  const bitmap::PixelRect whole{0, 0, target_.width, target_.height};
  bitmap::PixelRect open = whole;
  std::vector<bitmap::PixelRect> covering;
  for (std::size_t i = quads.size(); i-- > 0;) {
    render::DrawQuad& q = quads[i];
    // It may move the target: what follows it may land elsewhere.
    if (q.custom) {
      open = whole;
      covering.clear();
      continue;
    }
    if (open != whole) {
      const geom::Rectangle left(open.x0, open.y0, open.x1 - open.x0, open.y1 - open.y0);
      q.clip = q.clip ? q.clip->intersection(left) : left;
    }
    if (const auto solid = solidArea(q); solid && !solid->pixels.empty()) {
      covering.push_back(solid->pixels);
      // An edge cut may let another area reach from side to side of what is left.
      for (bool cut = true; cut;) {
        cut = false;
        for (const auto& area : covering) cut = cutEdge(open, area) || cut;
      }
    }
  }
  std::erase_if(quads, [](const render::DrawQuad& q) { return !q.custom && q.clip && q.clip->isEmpty(); });
  return open;
}

void Renderer::renderStage(const display::DisplayObject& stage, uint32_t background, int width, int height, int top) {
  RenderStats before = stats_;
  settleDrawnTextures();
  backW_ = width;
  backH_ = height;
  begin(currentTarget());
  render::DrawListOptions opt;
  opt.applyRootTransform = true;
  opt.matrix.translate(0, -top);
  // Nothing outside the target is drawn, so vector rasters stop at its edges.
  Target t = currentTarget();
  opt.clip = geom::Rectangle(0, 0, t.width, t.height);
  auto quads = render::buildDrawList(stage, opt);
  // Building the list may have drawn into pictures of its own: the target again.
  begin(currentTarget());
  opaqueStage_ = !cleared;
  const bitmap::PixelRect open = cutHiddenEdges(quads);
  if (!cleared) clearStage(quads, background, open);
  cleared = false;
  stageMode_ = true;
  drawQuads(quads);
  stageMode_ = false;
  opaqueStage_ = false;
  last_ = {stats_.drawCalls - before.drawCalls, stats_.quads - before.quads,
           stats_.textureUploads - before.textureUploads, stats_.programLinks - before.programLinks};
  releaseCompilerIfUsed();
  returnReleasedMemory();
}

}  // namespace platform::gl
