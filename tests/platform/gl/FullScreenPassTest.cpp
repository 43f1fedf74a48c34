/*
 * Draws a stage into a texture, then inverts that texture onto the back buffer from inside the
 * frame. The test arms the pass with capture, and captureFrame draws the red square into the
 * texture before the RENDER_OPENGL listener runs render, which switches targets and draws the
 * quad. The render count shows when the pass took part, and pixels near the top left show whether
 * the picture stayed upright.
 */
#include <gtest/gtest.h>

#include "GLFixture.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/display/RenderEvent.h"
#include "platform/display/Sprite.h"
#include "platform/gl/GLContext.h"
#include "platform/gl/RenderTexture.h"

using namespace platform;
using namespace platform::display;
using GL = platform::gl::GLContext;

namespace {

// Positions are already in clip space, -1 to 1, so no matrix is applied.
const char* kVertex = R"(
#ifdef GL_ES
	precision mediump float;
#endif

attribute vec4 aVertex;

attribute vec2 aTexCoord;
varying vec2 vTexCoord;

void main() {
	vTexCoord = aTexCoord;
	gl_Position = vec4(aVertex.x, aVertex.y, 0.0, 1.0);
})";

const char* kInvert = R"(#ifdef GL_ES
precision mediump float;
#endif
varying vec2 vTexCoord;
uniform sampler2D uImage0;
uniform vec2 uResolution;
void main() {
  gl_FragColor = vec4(1.0 - texture2D(uImage0, vTexCoord).rgb, 1.0);
}
)";

// A full-screen pass made only of raw GL calls: the frame is captured into
// its texture, then drawn inverted onto the back buffer.
class InvertPass : public DisplayObject {
 public:
  // The texture is as large as the 64 x 64 test window, so one texel falls on one screen pixel.
  explicit InvertPass(gl::Renderer& r) : texture(r.createRectangleTexture(64, 64)) {
    GL& g = r.gl();
    program = g.createProgram();
    for (auto [src, type] : {std::pair{kVertex, GL::VERTEX_SHADER}, std::pair{kInvert, GL::FRAGMENT_SHADER}}) {
      unsigned s = g.createShader(type);
      g.shaderSource(s, src);
      g.compileShader(s);
      EXPECT_EQ(g.getShaderParameter(s, GL::COMPILE_STATUS), 1) << g.getShaderInfoLog(s);
      g.attachShader(program, s);
      // GL only marks an attached shader for deletion, so the program can still link with it.
      g.deleteShader(s);
    }
    g.linkProgram(program);
    EXPECT_EQ(g.getProgramParameter(program, GL::LINK_STATUS), 1) << g.getProgramInfoLog(program);
    buffer = g.createBuffer();
    g.bindBuffer(GL::ARRAY_BUFFER, buffer);
    // Two triangles, each vertex x, y, u, v. The bottom edge, y = -1, takes v = 0, GL's bottom
    // texture row, which keeps the picture upright.
    g.bufferData(GL::ARRAY_BUFFER, {-1, -1, 0, 0, 1, -1, 1, 0, -1, 1, 0, 1, 1, -1, 1, 0, 1, 1, 1, 1, -1, 1, 0, 1},
                 GL::STATIC_DRAW);
    g.bindBuffer(GL::ARRAY_BUFFER, 0);
    addEventListener(gl::RenderEvent::RENDER_OPENGL,
                     [this](Event& e) { render(*static_cast<gl::RenderEvent&>(e).renderer); });
  }
  ~InvertPass() override = default;

  // Call this before the frame is drawn: what the stage draws then lands in the texture until
  // render switches to the back buffer.
  void capture(gl::Renderer& r) {
    r.setRenderToTexture(texture.get());
    r.clear(0, 0, 0, 1);
    r.cleared = true;
  }

  void render(gl::Renderer& r) {
    ++renders;
    GL& g = r.gl();
    r.setNormalBlendMode();
    // Leave the texture as a target before sampling it; reading a texture while drawing into it is
    // undefined in GL.
    r.setRenderToBackBuffer();
    r.clear();
    g.useProgram(program);
    int v = g.getAttribLocation(program, "aVertex"), t = g.getAttribLocation(program, "aTexCoord");
    g.enableVertexAttribArray(v);
    g.enableVertexAttribArray(t);
    g.activeTexture(GL::TEXTURE0);
    g.bindTexture(GL::TEXTURE_2D, texture->texture());
    g.bindBuffer(GL::ARRAY_BUFFER, buffer);
    // A vertex is four 4-byte floats: stride 16, with the texture coordinates 8 bytes in.
    g.vertexAttribPointer(v, 2, GL::FLOAT, false, 16, 0);
    g.vertexAttribPointer(t, 2, GL::FLOAT, false, 16, 8);
    g.uniform1i(g.getUniformLocation(program, "uImage0"), 0);
    g.uniform2f(g.getUniformLocation(program, "uResolution"), 64, 64);
    g.uniform1f(g.getUniformLocation(program, "uMissing"), 1);  // -1: ignored
    g.drawArrays(GL::TRIANGLES, 0, 6);
    g.bindBuffer(GL::ARRAY_BUFFER, 0);
    g.bindTexture(GL::TEXTURE_2D, 0);
    g.disableVertexAttribArray(v);
    g.disableVertexAttribArray(t);
  }

  std::unique_ptr<gl::RenderTexture> texture;
  unsigned program = 0;
  unsigned buffer = 0;
  int renders = 0;
};

}  // namespace

TEST_F(GLTest, FullScreenPassReadsTheCapturedFrameUpright) {
  auto stage = window->stage();
  auto red = std::make_shared<Shape>();
  red->graphics().beginFill(0xFF0000);
  red->graphics().drawRect(0, 0, 16, 16);
  stage->addChild(red);
  auto pass = std::make_shared<InvertPass>(*window->renderer());
  stage->addChild(pass);
  pass->capture(*window->renderer());
  auto shot = window->captureFrame();
  ASSERT_TRUE(shot);
  EXPECT_EQ(pass->renders, 1);
  // Upside down, the square would fill rows 48 to 63 and this pixel would be white.
  EXPECT_EQ(shot->getPixel32(2, 2), 0xFF00FFFFu);    // red, inverted, still at the top left
  EXPECT_EQ(shot->getPixel32(40, 40), 0xFFFFFFFFu);  // black background, inverted
  EXPECT_EQ(shot->getPixel32(2, 40), 0xFFFFFFFFu);
  // The captured frame itself reads upright too.
  auto frame = pass->texture->readPixels();
  EXPECT_EQ(frame->getPixel32(2, 2), 0xFFFF0000u);
  EXPECT_EQ(frame->getPixel32(2, 40), 0xFF000000u);

  // A picture of the stage leaves the pass out (it only joins the frame).
  platform::bitmap::BitmapData snap(64, 64, true, 0xFFFFFFFF);
  snap.draw(stage.get());
  EXPECT_EQ(pass->renders, 1);
  EXPECT_EQ(snap.getPixel32(2, 2), 0xFFFF0000u);

  // Hidden, the pass is not drawn and the frame goes to the screen as is.
  pass->visible = false;
  // capture is not called again, and the last render left the back buffer as the target.
  auto plain = window->captureFrame();
  EXPECT_EQ(pass->renders, 1);
  EXPECT_EQ(plain->getPixel32(2, 2), 0xFFFF0000u);
}
