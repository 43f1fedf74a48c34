#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/geom/Rectangle.h"
#include "platform/gl/GLContext.h"
#include "platform/render/DrawList.h"

namespace platform::gl {

class GLTexture;
class RenderTexture;
class Shader;
struct SharedShaderProgram;

struct RenderStats {
  int drawCalls = 0;
  int quads = 0;
  int textureUploads = 0;
  int programLinks = 0;  // shader programs linked
};

// Draws quads with OpenGL (2.1 / ES 2 style). Quads that share a texture,
// sampling and clip and use the normal blend mode go out in one draw call;
// the other blend modes read a copy of the destination in the shader.
class Renderer {
 public:
  // Needs a current GL context.
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  static bool available();  // a context is current and the programs built
  // The renderer of the window's context; null without one.
  static Renderer* current();

  // The whole stage onto the current default framebuffer of size w x h; or onto the
  // current render texture, the rows from `top` on of the stage as it shows on a taller
  // target (a band of it, StageBands).
  void renderStage(const display::DisplayObject& stage, uint32_t background, int width, int height, int top = 0);
  // Quads into a render texture (top row first), without clearing it.
  void renderToTexture(RenderTexture& target, const std::vector<render::DrawQuad>& quads);
  // A display subtree into a render texture, as BitmapData::draw would.
  void renderToTexture(RenderTexture& target, const display::DisplayObject& source,
                       const render::DrawListOptions& options);
  // BitmapData::draw through a texture: upload, draw, read back.
  bool drawIntoBitmap(bitmap::BitmapData& target, const std::vector<render::DrawQuad>& quads);
  // Straight ARGB copy of the default framebuffer (top row first).
  std::shared_ptr<bitmap::BitmapData> readScreen(int width, int height) const;
  // Rows [top, top + count) of a framebuffer drawn as the back buffer is (rows from the
  // bottom: the default one, 0, or a render texture's), of the given size, into `out`,
  // top row first, straight ARGB: every copy of a picture is read back through this.
  void readRows(unsigned framebuffer, int width, int height, int top, int count, uint32_t* out) const;
  // That copy as a PNG, read and encoded a band of rows at a time, so that the
  // picture is never held whole; empty for a screen without pixels.
  std::vector<uint8_t> screenPNG(int width, int height) const;

  // Makes sure the bitmap's texture exists and is current; returns it.
  unsigned int textureFor(const bitmap::BitmapData& bd);
  // Uploads now and, when asked, drops the CPU pixels (the bitmap can still
  // be drawn but no longer read).
  void uploadTexture(bitmap::BitmapData& bd, bool disposeSoftware);
  // A size x size bitmap that lives only on the GPU (not readable).
  std::shared_ptr<bitmap::BitmapData> createTextureBitmap(int size);
  // Empties a bitmap's GPU texture (storage specified again without pixels).
  void clearTexture(bitmap::BitmapData& bd);
  int maxTextureSize() const { return maxTextureSize_; }

  // Where drawing goes, as a 3D context sets it: the back buffer (default) or
  // a render texture. The choice holds until changed, across frames.
  void setRenderToTexture(RenderTexture* texture);
  void setRenderToBackBuffer();
  // Clears the current target (colour, depth and stencil).
  void clear(float r = 0, float g = 0, float b = 0, float a = 1);
  // Set by code that cleared the target this frame; the stage is then drawn
  // without clearing it again.
  bool cleared = false;
  // Selects the normal blend mode (other modes are chosen per quad).
  void setNormalBlendMode();
  GLContext& gl() { return gl_; }
  std::unique_ptr<RenderTexture> createRectangleTexture(int width, int height);
  int backBufferWidth() const { return backW_; }
  int backBufferHeight() const { return backH_; }

  const RenderStats& lastFrameStats() const { return last_; }
  const RenderStats& stats() const { return stats_; }
  void resetStats() { stats_ = {}; }

 private:
  struct Target {
    unsigned int fbo;
    int width;
    int height;
    bool flipY;  // the default framebuffer counts rows from the bottom
  };
  void begin(const Target& t);
  void drawQuads(const std::vector<render::DrawQuad>& quads);
  // One textured quad: into the batch, or drawn on its own.
  void drawQuad(const render::DrawQuad& q);
  void drawQuadWhole(const render::DrawQuad& q);
  // The part of a quad drawn normally from a texture that is clear outside an area:
  // that area's texels alone (none when the quad shows none of it); nothing when all
  // of the quad is to be drawn.
  std::optional<render::DrawQuad> croppedToContent(const render::DrawQuad& q);
  void flush();
  void drawSpecial(const render::DrawQuad& q);
  void drawShaderQuad(const render::DrawQuad& q);
  void bindQuadBuffer();
  bool batchable(const render::DrawQuad& q) const;
  void pushQuad(const render::DrawQuad& q, std::vector<float>& out) const;
  void setScissor(const std::optional<geom::Rectangle>& clip);
  // The pixels of the target whose centres the clip holds: what its scissor lets through.
  bitmap::PixelRect scissorPixels(const geom::Rectangle& clip) const;
  void scissorTo(const bitmap::PixelRect& pixels);
  void bindTexture(unsigned int unit, const bitmap::BitmapData& bd, bool smooth, bool* straight);
  unsigned int programFor(Shader& s);
  std::map<std::pair<std::string, std::string>, std::weak_ptr<SharedShaderProgram>> shaderPrograms_;
  // drawIntoBitmap for quads that cover only `area` of the target, drawn in a
  // texture of that area's size.
  bool drawIntoArea(bitmap::BitmapData& target, const std::vector<render::DrawQuad>& quads,
                    const bitmap::PixelRect& area);
  // Of `area` of a bitmap redrawn plainly, only what differs from the pixels the
  // texture shows (a menu painted anew each frame mostly paints what it showed), told
  // by a copy of them kept from the second such upload on; into the bound texture.
  void uploadChanged(const bitmap::BitmapData& bd, GLTexture& t, const bitmap::PixelRect& area);
  // The bitmap's pixels inside `area`, premultiplied, into the bound texture.
  void uploadArea(const bitmap::BitmapData& bd, const bitmap::PixelRect& area);

  struct Program;
  // The program of a variant, built on first use; null when it does not build.
  Program* program(display::BlendMode mode, bool straight, bool colorMatrix);
  // That program made current, with the target's projection.
  Program* useProgram(display::BlendMode mode, bool straight, bool colorMatrix);
  // Per blend mode (the normal ones share one), texel form and colour matrix.
  std::array<std::unique_ptr<Program>, 15 * 4> programs_;
  uint64_t targetVersion_ = 0;
  Target currentTarget() const;
  Target target_{0, 0, 0, true};
  RenderTexture* renderTo_ = nullptr;
  bool stageMode_ = false;
  // Whether every pixel of the stage's target is opaque: cleared so by the stage's own
  // start, and drawn on since only by modes that keep an opaque pixel opaque (all but
  // erase and alpha; a shader's quad is blended over as the normal mode is), and by
  // no object drawing itself.
  bool opaqueStage_ = false;
  // Multiply over an opaque target, whose alpha makes the mode's S × (1 − Da) term 0:
  // S × D + D × (1 − Sa) is what GL's blending does with DST_COLOR and
  // ONE_MINUS_SRC_ALPHA, so no copy of the destination is read.
  bool multipliesByBlending(const render::DrawQuad& q) const;
  // A quad that paints one opaque colour over whole target pixels (a one-texel picture
  // stretched over them, drawn plainly): its colour and those of its pixels that it
  // draws on, within the target and its clip. It sets them to that colour, as a clear
  // of them does without the shading and blending of every pixel; none for any other
  // quad.
  struct SolidArea {
    uint32_t colour;
    bitmap::PixelRect pixels;
  };
  std::optional<SolidArea> solidArea(const render::DrawQuad& q) const;
  // Sets the area's pixels to its colour, in drawing order.
  void clearArea(const SolidArea& area);
  // The stage's target cleared to the background at the start of a frame, with the
  // quads that the clear draws taken from the front; only `open` of it where the
  // backdrop leaves the edges.
  void clearStage(std::vector<render::DrawQuad>& quads, uint32_t background, const bitmap::PixelRect& open);
  // What opaque solid areas paint over at the target's edges (a letterbox's bars) is
  // not drawn before them: the quads' clips are cut to the rest, and those left with
  // nothing go. The rest of the target at the start, which is all of it where nothing
  // covers an edge.
  bitmap::PixelRect cutHiddenEdges(std::vector<render::DrawQuad>& quads) const;
  int backW_ = 0, backH_ = 0;
  GLContext gl_;
  unsigned int vbo_ = 0;
  unsigned int dstTex_ = 0;
  int dstW_ = 0, dstH_ = 0;
  int maxTextureSize_ = 0;
  std::vector<float> batch_;
  std::vector<uint32_t> upload_;
  const bitmap::BitmapData* batchTex_ = nullptr;
  bool batchSmooth_ = false;
  std::optional<geom::Rectangle> batchClip_;
  RenderStats stats_;
  RenderStats last_;
};

}  // namespace platform::gl
