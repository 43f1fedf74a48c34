// Fitting the 427 x 240 stage onto windows and screens: asset scale, root scale,
// logical size and letterbox bars.
#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace enginetest {

using zorbyne::Config;
using zorbyne::EngineStatics;
using zorbyne::Universal;

class Scaling : public EngineTest {
 protected:
  // A root added to the stage of a window on a display of the given size.
  void show(bool fullScreen, unsigned dw, unsigned dh) {
    Config::startInFullScreen = fullScreen;
    window = std::make_unique<zorbyne::HeadlessWindow>(1281, 720, dw, dh);
    Universal::initWindow(window.get());
    root = std::make_shared<Universal>();
    window->stage().addChild(root);
  }
};

TEST_F(Scaling, DesiredScale) {
  Universal u;
  struct Case {
    double w, h, expected;
  };
  for (auto c : {Case{1920, 1080, 4}, Case{1366, 768, 3}, Case{1281, 720, 3}, Case{1280, 720, 2}, Case{641, 360, 1.5},
                 Case{640, 360, 1}, Case{1708, 959, 3}}) {
    EXPECT_EQ(u.getDesiredScale(c.w, c.h, 427, 240), c.expected) << c.w << " x " << c.h;
  }
}

TEST_F(Scaling, ShippedFullScreenOn1920x1080) {
  show(true, 1920, 1080);
  EXPECT_EQ(EngineStatics::SCALE, 4.0);
  EXPECT_EQ(EngineStatics::IMG_BASE, "4x");
  EXPECT_EQ(Universal::logicalWidth, 427);
  EXPECT_EQ(Universal::logicalHeight, 240);
  EXPECT_EQ(root->scaleX, 1920.0 / 4 / 427);
  EXPECT_EQ(root->scaleY, 1.125);
  EXPECT_EQ(root->x, 0);  // mode 5 does not centre
  EXPECT_EQ(root->y, 0);
  EXPECT_TRUE(root->maskLayer->graphics().empty());
  EXPECT_EQ(window->stage().displayState(), platform::display::StageDisplayState::FULL_SCREEN_INTERACTIVE);
  EXPECT_EQ(EngineStatics::screenScaleY, 1.125);
  EXPECT_EQ(EngineStatics::stage, &window->stage());
  EXPECT_EQ(window->stage().align, "TL");
  EXPECT_EQ(window->stage().scaleMode, "noScale");
}

TEST_F(Scaling, ShippedFullScreenOn1920x1200ShowsMoreRows) {
  show(true, 1920, 1200);
  EXPECT_EQ(Universal::logicalWidth, 427);
  EXPECT_EQ(Universal::logicalHeight, 266);
  EXPECT_EQ(root->scaleX, 1920.0 / 4 / 427);
  EXPECT_EQ(root->scaleY, 1200.0 / 4 / 266);
}

TEST_F(Scaling, ThreeXIsNotShipped) {
  show(true, 1366, 768);
  EXPECT_EQ(EngineStatics::SCALE, 2.0);
  EXPECT_EQ(EngineStatics::IMG_BASE, "2x");
}

TEST_F(Scaling, WindowedUsesHiResAssetsScaledDown) {
  show(false, 1920, 1080);
  ASSERT_FALSE(window->resizes.empty());
  EXPECT_EQ(window->resizes.back(), (std::pair<int, int>(1281, 720)));
  EXPECT_EQ(EngineStatics::IMG_BASE, "4x");
  EXPECT_EQ(root->scaleX, 0.75);
  EXPECT_EQ(root->scaleY, 0.75);
  EXPECT_EQ(Universal::logicalWidth, 427);
  EXPECT_EQ(Universal::logicalHeight, 240);
  EXPECT_EQ(Universal::windowWidth, 1281);
}

TEST_F(Scaling, WindowTheSizeOfTheStageIsLeftAlone) {
  Config::forceHiResAssets = false;
  Config::gameScale = 1;
  show(false, 1920, 1080);
  EXPECT_EQ(EngineStatics::SCALE, 1.0);
  EXPECT_EQ(root->scaleX, 1.0);
  EXPECT_EQ(root->x, 0);
  EXPECT_EQ(window->resizes.back(), (std::pair<int, int>(427, 240)));
}

TEST_F(Scaling, LetterboxInFullScreen) {
  Config::scaleMode = 3;
  show(true, 1920, 1200);
  const double f = 1920.0 / 1708.0;
  EXPECT_EQ(root->scaleX, f);
  EXPECT_EQ(root->scaleY, f);
  EXPECT_EQ(root->x, (1920 - f * 1708) * 0.5);  // zero up to rounding
  EXPECT_EQ(root->y, (1200 - f * 960) * 0.5);
  EXPECT_EQ(Universal::logicalHeight, 240);
  // Bars above and below the 1708 x 960 stage, in the root's own coordinates.
  auto bars = root->maskLayer->graphics().getBounds(false);
  const double T = root->y / f;
  EXPECT_DOUBLE_EQ(bars.y, -T);
  EXPECT_DOUBLE_EQ(bars.y + bars.height, 960 + T);
  EXPECT_DOUBLE_EQ(bars.width, 1920 / f);
}

TEST_F(Scaling, OtherModes) {
  struct Case {
    int mode;
    double sx, sy, x, y;
  };
  // Full screen on 1920 x 1200, asset scale 4: fx = 1920/1708, fy = 1200/960.
  const double fx = 1920.0 / 1708, fy = 1200.0 / 960;
  const Case cases[] = {
      {0, 1.0, 1.0, (1920 - 1708) * 0.5, (1200 - 960) * 0.5},  // desired 4 = SCALE
      {2, fx, fy, (1920 - fx * 1708) * 0.5, (1200 - fy * 960) * 0.5},
      {4, fy, fy, (1920 - fy * 1708) * 0.5, (1200 - fy * 960) * 0.5},
  };
  for (const auto& c : cases) {
    Config::scaleMode = c.mode;
    show(true, 1920, 1200);
    EXPECT_EQ(root->scaleX, c.sx) << c.mode;
    EXPECT_EQ(root->scaleY, c.sy) << c.mode;
    EXPECT_DOUBLE_EQ(root->x, c.x) << c.mode;
    EXPECT_DOUBLE_EQ(root->y, c.y) << c.mode;
    EXPECT_EQ(root->maskLayer->graphics().empty(), c.mode != 0) << c.mode;
  }
  // Mode 1 on a 2x display: the root scales by desired / SCALE and the logical size widens.
  Config::scaleMode = 1;
  Config::forceHiResAssets = false;
  show(true, 1000, 500);
  EXPECT_EQ(EngineStatics::SCALE, 2.0);
  EXPECT_EQ(root->scaleX, 1.0);
  EXPECT_EQ(Universal::logicalWidth, 500);
  EXPECT_EQ(Universal::logicalHeight, 250);
}

}  // namespace enginetest
