// Headless screenshots of the drawing object, bitmap-font text, image instances
// and a frame animation, checked at pixels worked out by hand and against a
// reviewed golden picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TestFonts.h"
#include "platform/app/Application.h"
#include "platform/bitmap/PNG.h"
#include "platform/display/Filters.h"
#include "platform/display/Sprite.h"
#include "platform/gl/Renderer.h"
#include "support/screen/GLWindowTest.h"
#include "support/screen/Pixels.h"
#include "support/state/EngineStatics.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/graphics/BitmapAnimation.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/graphics/GLUtil.h"
#include "zorbyne/utils/Log.h"

using platform::bitmap::BitmapData;
using platform::display::Sprite;
using testsupport::channelDiff;
using zorbyne::graphics::AnimationModel;
using zorbyne::graphics::BitmapAnimation;
using zorbyne::graphics::BitmapWrapper;
using zorbyne::graphics::G;
using zorbyne::graphics::GLUtil;
using FontResource = zorbyne::models::Font;

namespace {

class SceneShot : public GLWindowTest<96, 64> {
 protected:
  void SetUp() override {
    GLWindowTest::SetUp();
    if (IsSkipped()) return;
    auto stage = window->stage();
    stage->color = 0x102030;
    testsupport::resetEngineStatics();
    G::clearStringCache();
  }
  void TearDown() override {
    testsupport::resetEngineStatics();
    G::clearStringCache();
    if (window) window->stage()->color = 0;
  }
};

std::shared_ptr<FontResource> cjkFont() {
  auto f = std::make_shared<FontResource>(1, 0, "cjk", false);
  f->font = testfonts::makeFont(
      {{U'你', 3, 4, 0, 1, 4, 0xFFFF0000}, {U'好', 3, 4, 0, 1, 4, 0xFF00FF00}, {U'こ', 3, 4, 0, 1, 4, 0xFF0000FF}},
      "1,0", 5);
  f->fontScale = 2;
  return f;
}

std::shared_ptr<FontResource> latinFont() {
  auto f = std::make_shared<FontResource>(2, 0, "latin", false);
  f->font = testfonts::makeFont({{U'H', 3, 4, 0, 0, 4, 0xFFFFFFFF}, {U'i', 1, 4, 0, 0, 2, 0xFFFFFFFF}}, "1,0", 4);
  return f;
}

// 4 x 2: left half red, right half blue.
std::shared_ptr<BitmapData> picture() {
  auto p = std::make_shared<BitmapData>(4, 2, true, 0xFFFF0000);
  p->fillRect({2, 0, 2, 2}, 0xFF0000FF);
  return p;
}

}  // namespace

TEST_F(SceneShot, DrawingTextImagesAndAnimation) {
  auto stage = window->stage();
  zorbyne::EngineStatics::SCALE = 2;
  GLUtil::initialize();
  EXPECT_NE(GLUtil::renderer, nullptr);

  // Shapes through the drawing object at scale 2.
  auto canvas = std::make_shared<Sprite>();
  stage->addChild(canvas);
  G g(cjkFont());
  g.graphics = &canvas->graphics();
  g.fillColor = 0xFFCC00;
  g.fillRect(1, 1, 6, 4);  // (2, 2) to (14, 10)
  g.strokeSize = 1;        // 2 pixels
  g.strokeColor = 0xFFFFFF;
  g.drawLine(0, 14, 20, 14);  // y 27 to 29
  g.strokeColor = 0xFF0000;
  g.drawRect(1, 8, 8, 4);  // outline of (2, 16, 16, 8)
  g.strokeSize = 0;
  g.fillColor = 0x00AA00;
  g.fillCircle(30, 6, 4);  // centre (60, 12), radius 8
  g.fillColor = 0x00FFFF;
  g.beginFillPolygon();
  g.addPointToPolygon(36, 2);
  g.addPointToPolygon(46, 2);
  g.addPointToPolygon(41, 10);
  g.endDrawingPolygon();
  // A picture turned a quarter with its top-left at (4, 50): it covers x 2..4, y 50..54.
  g.drawImage(picture(), 2, 25, 3.141592653589793 / 2);

  // Text in two fonts: the CJK font at scale 2, the Latin one at half alpha.
  g.drawString("你好こ", 0, 17);  // at (0, 34)
  g.setFont(latinFont());
  g.alpha = 0.5;
  g.drawString("Hi", 20, 17);  // at (40, 34)
  g.alpha = 1;

  // Image instances: turned a quarter and doubled, faded, and tinted by a
  // channel-rotating colour matrix (red <- blue, green <- red, blue <- green).
  auto turned = std::make_shared<BitmapWrapper>(nullptr, picture());
  turned->rotation = 90;
  turned->scaleX = turned->scaleY = 2;
  turned->set_imgX(30);
  turned->set_imgY(20);  // (60, 40)
  stage->addChild(turned);
  auto faded = std::make_shared<BitmapWrapper>(nullptr, picture());
  faded->alpha = 0.5;
  faded->set_imgX(34);
  faded->set_imgY(20);  // (68, 40)
  stage->addChild(faded);
  auto tinted = std::make_shared<BitmapWrapper>(nullptr, picture());
  tinted->set_imgX(40);
  tinted->set_imgY(20);  // (80, 40)
  tinted->set_filtersWrapper({std::make_shared<platform::display::ColorMatrixFilter>(
      std::vector<double>{0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0})});
  stage->addChild(tinted);

  // A frame animation of 100 ms frames: white, magenta, yellow, centred on (90, 58).
  auto model = std::make_shared<AnimationModel>();
  for (uint32_t c : {0xFFFFFFFFu, 0xFFFF00FFu, 0xFFFFFF00u})
    model->frames.push_back(std::make_shared<BitmapData>(4, 4, true, c));
  *model->durations = {100, 100, 100};
  model->frameWidth = model->frameHeight = 4;
  model->looping = true;
  auto holder = std::make_shared<Sprite>();
  holder->x = 90;
  holder->y = 58;
  auto anim = std::make_shared<BitmapAnimation>(model);
  holder->addChild(anim);
  stage->addChild(holder);
  for (int i = 0; i < 10; ++i) anim->update(10);
  auto before = window->captureFrame();
  ASSERT_TRUE(before);
  EXPECT_EQ(before->getPixel32(88, 56), 0xFFFFFFFFu);  // 100 ms is not more than 100
  anim->update(10);
  auto shot = window->captureFrame();
  ASSERT_TRUE(shot);

  EXPECT_EQ(shot->getPixel32(88, 56), 0xFFFF00FFu);  // the 11th step shows frame 1
  EXPECT_EQ(shot->getPixel32(85, 56), 0xFF102030u);  // the frame spans x 86..90
  EXPECT_EQ(shot->getPixel32(0, 0), 0xFF102030u);
  // Shapes.
  EXPECT_EQ(shot->getPixel32(8, 6), 0xFFFFCC00u);
  EXPECT_EQ(shot->getPixel32(14, 6), 0xFF102030u);
  EXPECT_EQ(shot->getPixel32(20, 27), 0xFFFFFFFFu);
  EXPECT_EQ(shot->getPixel32(20, 28), 0xFFFFFFFFu);
  EXPECT_EQ(shot->getPixel32(20, 30), 0xFF102030u);
  EXPECT_EQ(shot->getPixel32(10, 15), 0xFFFF0000u);
  EXPECT_EQ(shot->getPixel32(10, 16), 0xFFFF0000u);
  EXPECT_EQ(shot->getPixel32(10, 20), 0xFF102030u);  // an outline only
  EXPECT_EQ(shot->getPixel32(60, 12), 0xFF00AA00u);
  EXPECT_EQ(shot->getPixel32(60, 2), 0xFF102030u);
  EXPECT_EQ(shot->getPixel32(82, 8), 0xFF00FFFFu);
  // The turned picture drawn by the drawing object.
  EXPECT_EQ(shot->getPixel32(3, 51), 0xFFFF0000u);
  EXPECT_EQ(shot->getPixel32(3, 53), 0xFF0000FFu);
  EXPECT_EQ(shot->getPixel32(5, 51), 0xFF102030u);
  // Text: 你 red at x 0..6, 好 green at 10..16, こ blue at 20..26, rows 36..44.
  EXPECT_EQ(shot->getPixel32(2, 38), 0xFFFF0000u);
  EXPECT_EQ(shot->getPixel32(12, 38), 0xFF00FF00u);
  EXPECT_EQ(shot->getPixel32(22, 43), 0xFF0000FFu);
  EXPECT_EQ(shot->getPixel32(7, 38), 0xFF102030u);
  EXPECT_EQ(shot->getPixel32(2, 35), 0xFF102030u);
  // Half-white H over the background: 135.5, 143.5, 151.5.
  EXPECT_LE(channelDiff(shot->getPixel32(41, 35), 0xFF889098u), 2);
  EXPECT_EQ(shot->getPixel32(43, 35), 0xFF102030u);
  // Image instances: the turned one maps (u, v) to (60 - 2v, 40 + 2u).
  EXPECT_EQ(shot->getPixel32(59, 41), 0xFFFF0000u);
  EXPECT_EQ(shot->getPixel32(57, 47), 0xFF0000FFu);
  EXPECT_EQ(shot->getPixel32(61, 41), 0xFF102030u);
  // Faded red at half: 135.5, 16, 24.
  EXPECT_LE(channelDiff(shot->getPixel32(69, 41), 0xFF881018u), 1);
  // Tinted: red becomes green, blue becomes red.
  EXPECT_EQ(shot->getPixel32(81, 41), 0xFF00FF00u);
  EXPECT_EQ(shot->getPixel32(83, 41), 0xFFFF0000u);

  std::string golden = std::string(SKV_FIXTURES) + "/graphics/scene_golden.png";
  EXPECT_TRUE(testsupport::matchesGolden(*shot, golden));
  GLUtil::resetStatics();
}
