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
  // The letterbox: 1708 x 960 at the smaller factor, 1920 / 1708 (1080 / 960 is
  // 1.125), so 1079.16 rows high, centred with 0.42 rows of bar above and below.
  const double f = 1920.0 / 1708;
  EXPECT_EQ(root->scaleX, f);
  EXPECT_EQ(root->scaleY, f);
  EXPECT_NEAR(root->x, 0, 1e-9);
  EXPECT_NEAR(root->y, (1080 - 960 * f) * 0.5, 1e-9);
  EXPECT_NEAR(root->y, 0.4215, 1e-4);
  EXPECT_FALSE(root->maskLayer->graphics().empty());
  EXPECT_EQ(window->stage().displayState(), platform::display::StageDisplayState::FULL_SCREEN_INTERACTIVE);
  EXPECT_EQ(EngineStatics::screenScaleY, f);
  EXPECT_EQ(EngineStatics::stage, &window->stage());
  EXPECT_EQ(window->stage().align, "TL");
  EXPECT_EQ(window->stage().scaleMode, "noScale");
}

// At every shape the whole stage shows and nothing past it: bars of the stage colour
// fill the rest of the screen, above and below or at the sides.
TEST_F(Scaling, LetterboxAtTheShapesOfDisplays) {
  struct Case {
    unsigned w, h;
    double scale;    // the asset scale the display takes
    double f, x, y;  // the root's scale and place
  };
  const Case cases[] = {
      // 16:10 and 4:3 at 2x (854 x 480): the width fits, bars above and below.
      {1280, 800, 2, 1280.0 / 854, 0, (800 - 480 * (1280.0 / 854)) * 0.5},
      {1024, 768, 2, 1024.0 / 854, 0, (768 - 480 * (1024.0 / 854)) * 0.5},
      // 21:9 and 32:9 at 4x (1708 x 960): the height fits, 1921.5 columns wide.
      {2560, 1080, 4, 1.125, (2560 - 1921.5) * 0.5, 0},
      {3840, 1080, 4, 1.125, (3840 - 1921.5) * 0.5, 0},
  };
  for (const auto& c : cases) {
    show(true, c.w, c.h);
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    EXPECT_EQ(EngineStatics::SCALE, c.scale);
    EXPECT_DOUBLE_EQ(root->scaleX, c.f);
    EXPECT_DOUBLE_EQ(root->scaleY, c.f);
    EXPECT_NEAR(root->x, c.x, 1e-9);
    EXPECT_NEAR(root->y, c.y, 1e-9);
    EXPECT_EQ(Universal::logicalWidth, 427);
    EXPECT_EQ(Universal::logicalHeight, 240);
    // The bars reach the screen's edges, in the root's own pixels.
    const auto bars = root->maskLayer->graphics().getBounds(false);
    EXPECT_NEAR(bars.x, -c.x / c.f, 1e-6);
    EXPECT_NEAR(bars.y, -c.y / c.f, 1e-6);
    EXPECT_NEAR(bars.width, c.w / c.f, 1e-6);
    EXPECT_NEAR(bars.height, c.h / c.f, 1e-6);
  }
  // 4:3's bars are 96.2 rows each, 21:9's 319.25 columns.
  EXPECT_NEAR(cases[1].y, 96.2248, 1e-4);
}

// A window as large as the game scale makes it, unless the screen's work area has no
// room for that: then the largest of the whole steps that fits.
TEST_F(Scaling, WindowedOnAScreenTooSmallTakesTheLargestStepThatFits) {
  struct Case {
    unsigned w, h;
    int windowW, windowH;
  };
  const Case cases[] = {
      {1920, 1080, 1281, 720}, {1366, 768, 1281, 720},  // room for 3 x
      {1280, 800, 854, 480},   {1024, 768, 854, 480},   // 1281 columns do not fit: 2 x
      {800, 600, 640, 360},                             // 1.5 x, 640.5 cut to 640
  };
  for (const auto& c : cases) {
    show(false, c.w, c.h);
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    ASSERT_FALSE(window->resizes.empty());
    EXPECT_EQ(window->resizes.back(), (std::pair<int, int>(c.windowW, c.windowH)));
    EXPECT_EQ(Universal::logicalWidth, 427);
    EXPECT_EQ(Universal::logicalHeight, 240);
    // The stage fills the window: no bars.
    EXPECT_NEAR(root->x, 0, 1e-9);
    EXPECT_NEAR(root->y, 0, 1e-9);
    EXPECT_TRUE(root->maskLayer->graphics().empty());
  }
  // On 800 x 600 the assets are the 1.5x ones, shown as they are.
  EXPECT_EQ(EngineStatics::SCALE, 1.5);
  EXPECT_EQ(root->scaleX, 1);
}

TEST_F(Scaling, WindowItsPlayerResizedKeepsItsSizeWithBars) {
  show(false, 1920, 1080);
  window->resize(1280, 800);  // as a window manager does
  const std::size_t asked = window->resizes.size();
  root->fitToWindow();
  EXPECT_EQ(window->resizes.size(), asked);  // nothing asked of the window
  const double f = 1280.0 / 1708;
  EXPECT_EQ(Universal::windowWidth, 1280);
  EXPECT_EQ(Universal::windowHeight, 800);
  EXPECT_DOUBLE_EQ(root->scaleX, f);
  EXPECT_DOUBLE_EQ(root->scaleY, f);
  EXPECT_NEAR(root->y, (800 - 960 * f) * 0.5, 1e-9);
  EXPECT_EQ(Universal::logicalHeight, 240);
  const auto bars = root->maskLayer->graphics().getBounds(false);
  EXPECT_NEAR(bars.y, -root->y / f, 1e-6);
  EXPECT_NEAR(bars.height, 800 / f, 1e-6);
}

TEST_F(Scaling, WideningModeOn1920x1200ShowsMoreRows) {
  Config::scaleMode = 5;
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
