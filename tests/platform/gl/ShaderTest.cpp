/*
 * Draws small bitmaps through custom fragment shaders and compares pixels read back from a
 * captured frame. A test fills the fixture window's stage, hangs a shader on its bitmaps and calls
 * captureFrame; compile errors and link counts are read after that call, since the frame is what
 * puts the shaders to use. Sample points sit well inside the scaled texels, so edges do not affect
 * the results.
 */
#include <gtest/gtest.h>

#include "GLFixture.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/gl/Shader.h"

using namespace platform;
using namespace platform::display;
using bitmap::BitmapData;

namespace {
// A colour matrix applied as a row vector to straight colour.
const char* kMatrixFragment = R"(#ifdef GL_ES
precision mediump float;
#endif
varying float openfl_Alphav;
varying vec2 openfl_TextureCoordv;
uniform sampler2D openfl_Texture;
uniform mat4 uMultipliers;
uniform vec4 uOffsets;
void main() {
  vec4 c = texture2D(openfl_Texture, openfl_TextureCoordv);
  if (c.a == 0.0) {
    gl_FragColor = vec4(0.0);
  } else {
    c = vec4(c.rgb / c.a, c.a);
    c = uOffsets + c * uMultipliers;
    gl_FragColor = vec4(c.rgb * c.a * openfl_Alphav, c.a * openfl_Alphav);
  }
}
)";
}  // namespace

TEST_F(GLTest, ShaderDrawsWithNamedParameters) {
  auto stage = window->stage();
  stage->color = 0x204060;
  // One opaque red texel and one fully transparent one. Scaled by 8, they cover x from 0 to 8 and
  // from 8 to 16.
  auto tex = std::make_shared<BitmapData>(2, 1, true, 0xFFFF0000);
  tex->setPixel32(1, 0, 0x00000000);
  auto negative = std::make_shared<gl::Shader>(kMatrixFragment);
  // Together with the offsets this gives 1 - c for the colours and keeps alpha: red (1, 0, 0)
  // becomes (0, 1, 1).
  negative->setFloat("uMultipliers", {-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1});
  negative->setFloat("uOffsets", {1, 1, 1, 0});
  auto bm = std::make_shared<Bitmap>(tex);
  bm->scaleX = bm->scaleY = 8;
  bm->shader = negative;
  stage->addChild(bm);
  auto half = std::make_shared<Bitmap>(tex);
  half->scaleX = half->scaleY = 8;
  half->y = 16;
  half->alpha = 0.5;
  half->shader = negative;
  stage->addChild(half);
  auto shot = window->captureFrame();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(negative->compileError.empty()) << negative->compileError;
  EXPECT_EQ(shot->getPixel32(4, 4), 0xFF00FFFFu);   // red turns cyan
  // A zero alpha takes the shader's early branch, which keeps it from dividing by zero.
  EXPECT_EQ(shot->getPixel32(12, 4), 0xFF204060u);  // transparent stays transparent
  // Cyan at half over the background: 32 / 2 = 16, 127.5 + 32 = 159.5, 127.5 + 48 = 175.5.
  EXPECT_LE(channelDiff(shot->getPixel32(4, 20), 0xFF10A0B0u), 1);
  stage->color = 0;
}

TEST_F(GLTest, BrokenShaderReportsAndDrawsNothing) {
  auto stage = window->stage();
  // Constructing the shader reports nothing to the test; the error is looked for after the frame.
  auto bad = std::make_shared<gl::Shader>("void main() { nonsense }");
  auto bm = std::make_shared<Bitmap>(std::make_shared<BitmapData>(4, 4, true, 0xFFFFFFFF));
  bm->shader = bad;
  stage->addChild(bm);
  auto shot = window->captureFrame();
  ASSERT_TRUE(shot);
  EXPECT_FALSE(bad->compileError.empty());
  // The white bitmap covers this pixel, so black shows that it was not drawn with a default shader
  // instead.
  EXPECT_EQ(shot->getPixel32(1, 1), 0xFF000000u);
}

// Shaders of the same sources are linked once between them, and each draws with its
// own values as with a program of its own: a value it never gave is zero whatever
// another gave, and one it gave and then emptied holds.
TEST_F(GLTest, ShadersOfTheSameSourcesShareAProgramAndKeepTheirOwnValues) {
  auto stage = window->stage();
  auto tex = std::make_shared<BitmapData>(1, 1, true, 0xFFFF0000);
  auto negative = std::make_shared<gl::Shader>(kMatrixFragment);
  negative->setFloat("uMultipliers", {-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1});
  negative->setFloat("uOffsets", {1, 1, 1, 0});
  // Red stays red only while the offsets are zero. Offsets left over from negative would give (2,
  // 1, 1), which shows as white.
  auto same = std::make_shared<gl::Shader>(kMatrixFragment);  // no offsets given
  same->setFloat("uMultipliers", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  auto emptied = std::make_shared<gl::Shader>(kMatrixFragment);
  emptied->setFloat("uMultipliers", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  // Red plus this offset is (1, 1, 0), yellow.
  emptied->setFloat("uOffsets", {0, 1, 0, 0});
  // The first shader comes back last, so its values have to be set again after two others used the
  // program.
  const std::shared_ptr<gl::Shader> shaders[] = {negative, same, emptied, negative};
  for (int i = 0; i < 4; ++i) {
    auto bm = std::make_shared<Bitmap>(tex);
    bm->scaleX = bm->scaleY = 8;
    bm->x = 8 * i;
    bm->shader = shaders[i];
    stage->addChild(bm);
  }
  const uint32_t want[] = {0xFF00FFFF, 0xFFFF0000, 0xFFFFFF00, 0xFF00FFFF};
  for (int frame = 0; frame < 2; ++frame) {
    auto shot = window->captureFrame();
    ASSERT_TRUE(shot);
    // Three shaders and four quads need one link in the first frame and none in the second.
    EXPECT_EQ(window->renderer()->lastFrameStats().programLinks, frame == 0 ? 1 : 0) << "frame " << frame;
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(shot->getPixel32(8 * i + 4, 4), want[i]) << "frame " << frame << " quad " << i;
    // The second frame still expects yellow, so an empty list must not reset the offsets to zero.
    emptied->setFloat("uOffsets", {});
  }
}
