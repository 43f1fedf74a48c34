// Headless screenshots of the game root fitting a 40 x 20 stage onto a 96 x 64
// full screen in each scale mode, checked at pixels worked out by hand and
// against a reviewed golden picture of all six.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/app/Application.h"
#include "platform/bitmap/PNG.h"
#include "platform/display/Sprite.h"
#include "support/screen/GLWindowTest.h"
#include "support/screen/Pixels.h"
#include "zorbyne/config/Config.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/window/Universal.h"
#include "zorbyne/window/UniversalPlatformWindow.h"

using platform::bitmap::BitmapData;
using platform::display::Sprite;
using platform::display::StageDisplayState;
using zorbyne::Config;
using zorbyne::EngineStatics;
using zorbyne::ScaleMode;
using zorbyne::Universal;
using Scale = zorbyne::graphics::Scale;

namespace {

constexpr std::uint32_t kBar = 0xFF404040;    // the stage colour, which the bars take
constexpr std::uint32_t kWorld = 0xFF206020;  // scene content beyond the stage
constexpr std::uint32_t kStage = 0xFF3050C0;
constexpr std::uint32_t kRed = 0xFFFF0000;     // top-left marker
constexpr std::uint32_t kYellow = 0xFFFFFF00;  // bottom-right marker
constexpr std::uint32_t kWhite = 0xFFFFFFFF;   // centre marker

// The display is the test window itself: full screen is 96 x 64 and switching
// to it leaves the window as it is.
class ScaleModeShot : public GLWindowTest<96, 64> {
 protected:
  void SetUp() override {
    GLWindowTest::SetUp();
    if (IsSkipped()) return;
    auto stage = window->stage();
    stage->color = kBar & 0xFFFFFF;
    savedRequest_ = stage->onDisplayStateRequest;
    stage->fullScreenWidth = 96;
    stage->fullScreenHeight = 64;
    stage->onDisplayStateRequest = [s = stage.get()](StageDisplayState st) { s->setDisplayStateFromWindow(st); };
    port_ = std::make_unique<zorbyne::UniversalPlatformWindow>(*window);
    Universal::initWindow(port_.get());
    Config::stageWidth = 40;
    Config::stageHeight = 20;
    Config::gameScale = 2;
    Config::scales = {Scale::_1X, Scale::_2X};
    Config::forceHiResAssets = false;
    Config::startInFullScreen = true;
  }
  void TearDown() override {
    if (!window || !window->renderer()) return;
    auto stage = window->stage();
    while (stage->numChildren() > 0) stage->removeChildAt(0);
    stage->setDisplayStateFromWindow(StageDisplayState::NORMAL);
    stage->onDisplayStateRequest = savedRequest_;
    stage->color = 0;
    Universal::initWindow(nullptr);
    port_.reset();
    Universal::resetStatics();
    Config::scaleMode = 0;
    Config::stageWidth = Config::stageHeight = 0;
    Config::gameScale = 0;
    Config::scales.clear();
    Config::startInFullScreen = false;
    EngineStatics::SCALE = 1;
    EngineStatics::IMG_BASE = "";
    EngineStatics::screenScaleX = EngineStatics::screenScaleY = 1;
    EngineStatics::stage = nullptr;
  }

  // The start-up's tree: the platform root, the game root under it, the game's
  // picture in asset pixels (80 x 40 at asset scale 2) and the bars on top.
  std::shared_ptr<Universal> show(std::int32_t mode) {
    Config::scaleMode = mode;
    auto stage = window->stage();
    while (stage->numChildren() > 0) stage->removeChildAt(0);
    auto root1 = std::make_shared<Sprite>();
    root1->name = "root1";
    stage->addChild(root1);
    auto root = std::make_shared<Universal>();
    auto picture = std::make_shared<Sprite>();
    auto& gr = picture->graphics();
    auto fill = [&gr](std::uint32_t c, double x, double y, double w, double h) {
      gr.beginFill(c & 0xFFFFFF, 1);
      gr.drawRect(x, y, w, h);
      gr.endFill();
    };
    fill(kWorld, -40, -40, 160, 120);
    fill(kStage, 0, 0, 80, 40);
    fill(kRed, 0, 0, 20, 20);
    fill(kYellow, 60, 20, 20, 20);
    fill(kWhite, 36, 16, 8, 8);
    root->addChild(picture);
    root1->addChild(root);  // on the stage now: the screen is set up
    root->addChild(root->maskLayer);
    return root;
  }

  std::function<void(StageDisplayState)> savedRequest_;
  std::unique_ptr<zorbyne::UniversalPlatformWindow> port_;
};

struct Probe {
  int x, y;
  std::uint32_t colour;
};

struct ModeCase {
  std::int32_t mode;
  double scaleX, scaleY, x, y;
  double logicalWidth, logicalHeight;
  std::vector<Probe> probes;
};

}  // namespace

TEST_F(ScaleModeShot, EachModeFitsTheStage) {
  // Display 96 x 64, stage 40 x 20: the desired scale is 2 (3 would need 120 x 60),
  // so the picture is 80 x 40 and fx = 96 / 80 = 1.2, fy = 64 / 40 = 1.6.
  // A marker at asset (ax, ay) lands at (x + scaleX * ax, y + scaleY * ay).
  const double fx = 96.0 / 80, fy = 64.0 / 40;
  const double sy5 = (64.0 / 2) / 26;  // 26.67 logical rows truncated to 26
  const ModeCase cases[] = {
      // Unscaled (desired 2 = asset scale 2), centred at (8, 12), bars all round.
      {ScaleMode::NO_SCALING,
       1,
       1,
       8,
       12,
       40,
       20,
       {{4, 4, kBar},
        {4, 32, kBar},
        {92, 40, kBar},
        {48, 60, kBar},
        {10, 14, kRed},
        {27, 31, kRed},
        {29, 14, kStage},
        {70, 50, kYellow},
        {87, 51, kYellow},
        {48, 32, kWhite},
        {40, 20, kStage}}},
      // Unscaled at the top-left; the logical size grows to 48 x 32 and shows the world.
      {ScaleMode::FULLSCREEN,
       1,
       1,
       0,
       0,
       48,
       32,
       {{2, 2, kRed},
        {19, 19, kRed},
        {21, 10, kStage},
        {70, 30, kYellow},
        {79, 39, kYellow},
        {40, 20, kWhite},
        {85, 20, kWorld},
        {40, 45, kWorld},
        {90, 60, kWorld}}},
      // Each way on its own: red 0..24 x 0..32, yellow 72..96 x 32..64.
      {ScaleMode::STRETCH_TO_FIT,
       fx,
       fy,
       0,
       0,
       40,
       20,
       {{12, 16, kRed},
        {23, 31, kRed},
        {25, 16, kStage},
        {12, 33, kStage},
        {84, 48, kYellow},
        {73, 33, kYellow},
        {71, 48, kStage},
        {48, 32, kWhite},
        {95, 63, kYellow}}},
      // 1.2 both ways, 96 x 48 centred at y 8, bars of 8 rows above and below.
      {ScaleMode::SCALE_TO_FIT_LETTERBOX,
       fx,
       fx,
       0,
       (64 - fx * 40) * 0.5,
       40,
       20,
       {{12, 4, kBar},
        {12, 10, kRed},
        {12, 31, kRed},
        {12, 33, kStage},
        {84, 44, kYellow},
        {84, 55, kYellow},
        {84, 58, kBar},
        {48, 32, kWhite},
        {60, 20, kStage}}},
      // 1.6 both ways, 128 x 64 centred at x -16: half of each marker is cut off.
      {ScaleMode::SCALE_TO_FIT_FILL,
       fy,
       fy,
       (96 - fy * 80) * 0.5,
       0,
       40,
       20,
       {{8, 16, kRed},
        {15, 31, kRed},
        {17, 16, kStage},
        {8, 33, kStage},
        {88, 48, kYellow},
        {79, 48, kStage},
        {48, 32, kWhite},
        {0, 0, kRed},
        {95, 63, kYellow}}},
      // 1.2 at the top-left; 26 logical rows (52 asset rows) fill the height, the
      // world shows below the stage from display row 49.2.
      {ScaleMode::SCALE_TO_FIT_FULLSCREEN,
       fx,
       sy5,
       0,
       0,
       40,
       26,
       {{12, 12, kRed},
        {25, 12, kStage},
        {12, 26, kStage},
        {84, 40, kYellow},
        {84, 52, kWorld},
        {48, 24, kWhite},
        {40, 60, kWorld},
        {95, 48, kYellow}}},
  };

  BitmapData mosaic(96 * 3, 64 * 2, true, 0);
  int panel = 0;
  for (const ModeCase& c : cases) {
    const std::string name = ScaleMode::toString(c.mode);
    auto root = show(c.mode);
    EXPECT_EQ(EngineStatics::SCALE, 2.0) << name;
    EXPECT_EQ(EngineStatics::IMG_BASE, "2x") << name;
    EXPECT_DOUBLE_EQ(root->scaleX, c.scaleX) << name;
    EXPECT_DOUBLE_EQ(root->scaleY, c.scaleY) << name;
    EXPECT_NEAR(root->x, c.x, 1e-9) << name;
    EXPECT_NEAR(root->y, c.y, 1e-9) << name;
    EXPECT_EQ(Universal::logicalWidth, c.logicalWidth) << name;
    EXPECT_EQ(Universal::logicalHeight, c.logicalHeight) << name;

    auto shot = window->captureFrame();
    ASSERT_TRUE(shot) << name;
    ASSERT_EQ(shot->width(), 96);
    ASSERT_EQ(shot->height(), 64);
    for (const Probe& p : c.probes)
      EXPECT_EQ(shot->getPixel32(p.x, p.y), p.colour) << name << " at " << p.x << ", " << p.y;
    mosaic.copyPixels(*shot, shot->rect(), {double(panel % 3 * 96), double(panel / 3 * 64)});
    ++panel;
  }

  std::string golden = std::string(SKV_FIXTURES) + "/graphics/scale_modes_golden.png";
  EXPECT_TRUE(testsupport::matchesGolden(mosaic, golden));
}
