// The renderer's frame: its making and ending, the target drawing goes to, and the
// stage drawn onto the back buffer. Its other concerns have files of their own
// (Renderer<Concern>.cpp): programs, textures, batching, drawing into a texture and
// read-back; TexelCopy draws the plainest quads into a bitmap on the CPU.
#include "platform/gl/Renderer.h"

#include <epoxy/gl.h>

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

std::optional<uint32_t> Renderer::wholeTargetColour(const render::DrawQuad& q) const {
  if (!q.texture || q.group || q.custom || q.shader || q.colorMatrix || !q.areaFilters.empty()) return std::nullopt;
  if (q.blendMode != display::BlendMode::NORMAL && q.blendMode != display::BlendMode::LAYER) return std::nullopt;
  if (!q.colorTransform.isIdentity() || q.texture->width() != 1 || q.texture->height() != 1) return std::nullopt;
  if (!q.texture->readable() || q.matrix.b != 0 || q.matrix.c != 0) return std::nullopt;
  const uint32_t colour = q.texture->getPixel32(0, 0);
  if ((colour >> 24) != 0xFF) return std::nullopt;
  const Target t = currentTarget();
  geom::Rectangle covered = q.matrix.transformRect({0, 0, q.srcRect.width, q.srcRect.height});
  if (q.clip) covered = covered.intersection(*q.clip);
  if (covered.x > 0 || covered.y > 0 || covered.right() < t.width || covered.bottom() < t.height) return std::nullopt;
  return colour;
}

void Renderer::renderStage(const display::DisplayObject& stage, uint32_t background, int width, int height) {
  RenderStats before = stats_;
  settleDrawnTextures();
  backW_ = width;
  backH_ = height;
  begin(currentTarget());
  render::DrawListOptions opt;
  opt.applyRootTransform = true;
  // Nothing outside the target is drawn, so vector rasters stop at its edges.
  Target t = currentTarget();
  opt.clip = geom::Rectangle(0, 0, t.width, t.height);
  auto quads = render::buildDrawList(stage, opt);
  // Building the list may have drawn into pictures of its own: the target again.
  begin(currentTarget());
  opaqueStage_ = !cleared;
  if (!cleared) {
    // A first quad of one opaque colour over the whole target (a scene's backdrop) is
    // a clear of that colour: a pass of filling the target less.
    uint32_t colour = background;
    if (const auto backdrop = quads.empty() ? std::nullopt : wholeTargetColour(quads.front())) {
      colour = *backdrop;
      quads.erase(quads.begin());
    }
    clear(((colour >> 16) & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f, (colour & 0xFF) / 255.0f, 1.0f);
  }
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
