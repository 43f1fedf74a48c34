// An engine on a real (offscreen or Xvfb) GL window: a 41 x 30 stage drawn at
// scale 2, so the drawing size and the window are 82 x 60 pixels. Scene 1 and
// scene 2 have known pictures, put in by an extension when they load.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/PNG.h"
#include "platform/display/Sprite.h"
#include "platform/gl/Renderer.h"
#include "runtime/Trace.h"
#include "support/screen/Pixels.h"
#include "zorbyne/config/Config.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/graphics/shaders/BasicShader.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/statics/EngineClock.h"
#include "zorbyne/utils/Log.h"
#include "zorbyne/utils/motion/TweenManager.h"
#include "zorbyne/window/Universal.h"
#include "zorbyne/window/UniversalPlatformWindow.h"

namespace effectstest {

using testsupport::channelDiff;

constexpr int kW = 82;
constexpr int kH = 60;

// Scene 1: navy 0x204080 with a red block (8, 8, 24 x 16), a green block
// (40, 8, 16 x 16), a white block (60, 30, 16 x 20), a grey 0x808080 block
// (8, 36, 24 x 16) and a yellow block (36, 40, 12 x 12).
// Scene 2: dark green 0x006020 with a magenta block (30, 20, 24 x 20).
class ScenePainter : public zorbyne::Extension {
 public:
  void loadScene(zorbyne::models::Scene* s) override {
    auto* e = zorbyne::Engine::engine;
    auto& bg = e->colorLayer->graphics();
    bg.clear();
    bg.beginFill(s->ID == 1 ? 0x204080 : 0x006020);
    bg.drawRect(0, 0, kW, kH);
    bg.endFill();
    auto content = std::make_shared<platform::display::Shape>();
    auto& g = content->graphics();
    auto block = [&g](std::uint32_t c, double x, double y, double w, double h) {
      g.beginFill(c);
      g.drawRect(x, y, w, h);
      g.endFill();
    };
    if (s->ID == 1) {
      block(0xFF0000, 8, 8, 24, 16);
      block(0x00FF00, 40, 8, 16, 16);
      block(0xFFFFFF, 60, 30, 16, 20);
      block(0x808080, 8, 36, 24, 16);
      block(0xFFFF00, 36, 40, 12, 12);
    } else {
      block(0xFF00FF, 30, 20, 24, 20);
    }
    e->master->addChild(content);
  }
};

class EffectsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (app) return;
    app = new platform::app::Application();
    platform::app::WindowAttributes a;
    a.width = kW;
    a.height = kH;
    a.title = "effects test";
    a.resizable = false;
    a.context.vsync = false;
    window = app->createWindow(a);
  }

  void SetUp() override {
    if (!window || !window->renderer()) GTEST_SKIP() << "no GL context";
    runtime::setTraceOutput([this](const std::string& text, const runtime::CallSite&) { logged.push_back(text); });
    zorbyne::utils::Log::level = 4;
    zorbyne::EngineClock::setSource([this] { return now; });
    zorbyne::Config::clear();
    zorbyne::Config::stageWidth = 41;
    zorbyne::Config::stageHeight = 30;
    zorbyne::Config::gameScale = 2;
    zorbyne::Config::scales = {zorbyne::graphics::Scale::_1X, zorbyne::graphics::Scale::_2X};
    zorbyne::Config::scaleMode = 0;
    zorbyne::Config::initSceneID = 1;
    zorbyne::Config::startInFullScreen = false;
    uwin = std::make_unique<zorbyne::UniversalPlatformWindow>(*window);
    zorbyne::Universal::initWindow(uwin.get());
    root = std::make_shared<zorbyne::Universal>();
    window->root()->addChild(root);
    engine = std::make_unique<zorbyne::Engine>(
        root, std::vector<std::shared_ptr<zorbyne::Extension>>{std::make_shared<ScenePainter>()});
    ASSERT_EQ(zorbyne::EngineStatics::SCALE, 2.0);
    ASSERT_EQ(zorbyne::EngineStatics::screenWidth, 41);
    frame(1);
  }

  void TearDown() override {
    if (!engine) return;
    zorbyne::graphics::shaders::ShaderLayer::clearShaders();
    zorbyne::utils::motion::TweenManager::resetStatics();
    if (root->parent()) root->parent()->removeChild(root);
    zorbyne::Engine::resetStatics();
    engine.reset();
    zorbyne::Universal::resetStatics();
    zorbyne::Universal::initWindow(nullptr);
    uwin.reset();
    zorbyne::EngineClock::setSource(nullptr);
    zorbyne::Config::clear();
    runtime::setTraceOutput(nullptr);
    zorbyne::utils::Log::level = 3;
  }

  // One frame `ms` after the previous one, then the window's picture of it.
  std::shared_ptr<platform::bitmap::BitmapData> frame(std::int64_t ms) {
    now += ms;
    window->stage()->dispatchEnterFrame();
    return window->captureFrame();
  }

  // The frame with the shader's chain enabled.
  std::shared_ptr<platform::bitmap::BitmapData> shade(
      const std::shared_ptr<zorbyne::graphics::shaders::BasicShader>& s) {
    s->enable();
    return frame(17);
  }

  bool loggedContaining(const std::string& part) const {
    for (const auto& l : logged)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  // Pictures side by side, compared with a golden image of the fixtures. A
  // missing or differing golden writes the actual picture next to the build
  // for inspection.
  void expectGolden(const std::vector<std::shared_ptr<platform::bitmap::BitmapData>>& shots, const std::string& name,
                    int tolerance = 2) {
    auto strip = std::make_shared<platform::bitmap::BitmapData>(kW * static_cast<int>(shots.size()), kH, true, 0);
    for (std::size_t i = 0; i < shots.size(); ++i) {
      ASSERT_TRUE(shots[i]);
      strip->copyPixels(*shots[i], shots[i]->rect(), {static_cast<double>(i * kW), 0});
    }
    const std::string golden = std::string(SKV_FIXTURES) + "/effects/" + name + ".png";
    auto expected = platform::bitmap::loadPNG(golden);
    std::filesystem::create_directories("effects-actual");
    if (!expected) {
      testsupport::savePicture(*strip, "effects-actual/" + name + ".png");
      ADD_FAILURE() << "no golden image " << golden;
      return;
    }
    ASSERT_EQ(expected->width(), strip->width());
    ASSERT_EQ(expected->height(), strip->height());
    int worst = 0, bad = 0;
    for (int y = 0; y < strip->height(); ++y)
      for (int x = 0; x < strip->width(); ++x) {
        int d = channelDiff(expected->getPixel32(x, y), strip->getPixel32(x, y));
        worst = std::max(worst, d);
        if (d > tolerance) ++bad;
      }
    if (bad) testsupport::savePicture(*strip, "effects-actual/" + name + ".png");
    EXPECT_EQ(bad, 0) << name << ": " << bad << " pixels differ, worst by " << worst;
  }

  static inline platform::app::Application* app = nullptr;
  static inline platform::app::Window* window = nullptr;
  std::int64_t now = 1000;
  std::unique_ptr<zorbyne::UniversalPlatformWindow> uwin;
  std::shared_ptr<zorbyne::Universal> root;
  std::unique_ptr<zorbyne::Engine> engine;
  std::vector<std::string> logged;
};

// Expects the pixel to be the colour within `tol` in every channel.
#define EXPECT_PIXEL(shot, x, y, argb, tol)                                             \
  EXPECT_LE(::effectstest::channelDiff((shot)->getPixel32((x), (y)), (argb)), (tol))    \
      << std::hex << "pixel (" << std::dec << (x) << ", " << (y) << ") is " << std::hex \
      << (shot)->getPixel32((x), (y)) << ", expected " << (argb)

}  // namespace effectstest
