/*
 * Checks the texture helpers against a real 32 x 32 GL window and, in one plain test, with no GL
 * set up. The fixture clears the helpers' static state around each test, so initialize() has to
 * run first wherever GL is needed. Pictures are then uploaded with or without their CPU pixels,
 * and one is read back from the window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/gl/Renderer.h"
#include "runtime/Trace.h"
#include "support/screen/GLWindowTest.h"
#include "zorbyne/graphics/GLUtil.h"
#include "zorbyne/utils/Log.h"

using platform::bitmap::BitmapData;
using zorbyne::graphics::GLUtil;
using zorbyne::utils::Log;

namespace {

class GLUtilTest : public GLWindowTest<32, 32> {
 protected:
  void SetUp() override {
    GLWindowTest::SetUp();
    // A skip raised in the base SetUp returns from that function alone, so it has to be checked
    // for here.
    if (IsSkipped()) return;
    GLUtil::resetStatics();
  }
  void TearDown() override { GLUtil::resetStatics(); }
};

}  // namespace

TEST_F(GLUtilTest, InitializeLogsTheLimitOnce) {
  std::vector<std::string> texts;
  runtime::setTraceOutput([&](const std::string& t, const runtime::CallSite&) { texts.push_back(t); });
  auto saved = Log::level;
  Log::level = 4;
  GLUtil::initialize();
  auto* gl = GLUtil::gl;
  GLUtil::initialize();
  Log::level = saved;
  // The callback holds a reference to the local texts, so it must be gone before the test returns.
  runtime::setTraceOutput(nullptr);
  ASSERT_NE(gl, nullptr);
  EXPECT_EQ(GLUtil::gl, gl);
  EXPECT_EQ(GLUtil::renderer, window->renderer());
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "GL value of MAX_TEXTURE_SIZE: " + std::to_string(window->renderer()->maxTextureSize()));
  EXPECT_GT(window->renderer()->maxTextureSize(), 0);
}

TEST_F(GLUtilTest, UploadedPicturesStayDrawable) {
  GLUtil::initialize();
  auto kept = std::make_shared<BitmapData>(4, 4, true, 0xFF00FF00);
  GLUtil::uploadTexture(*kept, false);
  EXPECT_TRUE(kept->readable());
  auto gpuOnly = std::make_shared<BitmapData>(4, 4, true, 0xFFFF0000);
  GLUtil::uploadTexture(*gpuOnly, true);
  EXPECT_FALSE(gpuOnly->readable());
  // The CPU pixels are gone, so red in the captured frame must come from the uploaded texture.
  auto bm = std::make_shared<platform::display::Bitmap>(gpuOnly);
  window->stage()->addChild(bm);
  auto shot = window->captureFrame();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->getPixel32(1, 1), 0xFFFF0000u);

  auto tex = GLUtil::createNewTexture(64);
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->width(), 64);
  EXPECT_EQ(tex->height(), 64);
  EXPECT_FALSE(tex->readable());
  EXPECT_NE(tex->gpu(), nullptr);
  GLUtil::clearTexture(*tex);
  EXPECT_NE(tex->gpu(), nullptr);
}

TEST(GLUtilWithoutGL, KeepsPicturesOnTheCpu) {
  GLUtil::resetStatics();
  BitmapData b(2, 2, true, 0xFFFFFFFF);
  // Asking to drop the CPU pixels has no effect here, since there is no uploaded copy to replace
  // them.
  GLUtil::uploadTexture(b, true);
  EXPECT_TRUE(b.readable());
  EXPECT_EQ(GLUtil::createNewTexture(8), nullptr);
  GLUtil::disposeSoftwareBuffer(b);
  EXPECT_FALSE(b.readable());
}
