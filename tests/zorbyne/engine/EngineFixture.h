// A headless engine on the shipped configuration, with a hand-driven clock and
// services that write what they are asked to do into one list of events.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "runtime/Trace.h"
#include "zorbyne/Config.h"
#include "zorbyne/Engine.h"
#include "zorbyne/EngineClock.h"
#include "zorbyne/Universal.h"
#include "zorbyne/utils/Log.h"

namespace enginetest {

using Events = std::vector<std::string>;

class RecordingWorld : public zorbyne::EnginePhysicsWorld {
 public:
  explicit RecordingWorld(Events& ev) : ev_(ev) {}
  void step(double dt, std::int32_t vi, std::int32_t pi) override {
    ev_.push_back("physics.step " + std::to_string(dt).substr(0, 4) + " " + std::to_string(vi) +
                  " " + std::to_string(pi));
  }
  void clearForces() override { ev_.push_back("physics.clearForces"); }
  void drawDebugData() override { ev_.push_back("physics.debugDraw"); }

 private:
  Events& ev_;
};

class RecordingServices : public zorbyne::EngineServices {
 public:
  Events ev;
  bool missingScenes = false;  // no scene exists at all
  std::vector<std::int32_t> knownScenes;  // empty: every id exists
  std::string pressedKey, releasedKey;
  bool mPressed = false, mReleased = false, mDown = false;
  double mX = 0, mY = 0;
  bool recordTweens = true;
  std::shared_ptr<RecordingWorld> lastWorld;
  runtime::MapRef attributes = runtime::makeMap();

  void inputEnable() override { ev.push_back("input.enable"); }
  void inputDefine(const std::string& n, const std::vector<std::int32_t>& codes) override {
    ev.push_back("input.define " + n + " " + std::to_string(codes.at(0)));
  }
  void inputUpdate() override { ev.push_back("input.update"); }
  bool inputPressed(const std::string& n) override { return n == pressedKey; }
  bool inputReleased(const std::string& n) override { return n == releasedKey; }
  void loadInputConfig() override { ev.push_back("input.loadConfig"); }
  double mouseX() override { return mX; }
  double mouseY() override { return mY; }
  bool mouseDown() override { return mDown; }
  bool mousePressed() override { return mPressed; }
  bool mouseReleased() override { return mReleased; }
  void loadGameData() override { ev.push_back("data.load"); }
  runtime::MapRef initialGameAttributes() override { return attributes; }
  runtime::MapRef freshGameAttributes() override {
    return runtime::makeMap({{"Attempts", 0}, {"List", runtime::makeArray({1})}});
  }
  zorbyne::SceneRef buildScene(zorbyne::Engine& e, std::int32_t id) override {
    bool known = !missingScenes && (knownScenes.empty() ||
                                    std::find(knownScenes.begin(), knownScenes.end(), id) !=
                                        knownScenes.end());
    ev.push_back("scene.build " + std::to_string(id) + (known ? "" : " missing"));
    return known ? EngineServices::buildScene(e, id) : nullptr;
  }
  std::shared_ptr<zorbyne::EnginePhysicsWorld> createWorld(double, double) override {
    ev.push_back("world.create");
    lastWorld = std::make_shared<RecordingWorld>(ev);
    return lastWorld;
  }
  void animationUpdateAll(double) override { ev.push_back("animations"); }
  void tweensUpdate(std::int32_t ms) override {
    if (recordTweens) ev.push_back("tweens " + std::to_string(ms));
  }
  void visitStringCache() override { ev.push_back("draw.stringCache"); }
};

class RecordingExtension : public zorbyne::Extension {
 public:
  explicit RecordingExtension(Events& ev) : ev_(ev) {}
  void initialize() override { ev_.push_back("ext.initialize"); }
  void loadScene(zorbyne::EngineScene* s) override {
    ev_.push_back("ext.loadScene " + std::to_string(s->ID));
  }
  void preSceneUpdate() override { ev_.push_back("ext.preSceneUpdate"); }
  void cleanupScene() override { ev_.push_back("ext.cleanupScene"); }

 private:
  Events& ev_;
};

// A function value that records its name and arguments when called.
inline runtime::FunctionRef recorder(Events& ev, std::string name) {
  return runtime::makeFunction([&ev, name](const runtime::Args& a) {
    std::string s = name;
    for (const auto& v : a) s += " " + runtime::toText(v);
    ev.push_back(s);
    return runtime::Dynamic();
  });
}

class EngineTest : public ::testing::Test {
 protected:
  std::int64_t now = 1000;
  std::shared_ptr<RecordingServices> sv = std::make_shared<RecordingServices>();
  std::unique_ptr<zorbyne::HeadlessWindow> window;
  std::shared_ptr<platform::display::Sprite> current;
  std::shared_ptr<zorbyne::Universal> root;
  std::unique_ptr<zorbyne::Engine> engine;
  std::vector<std::string> logged;

  void SetUp() override {
    runtime::setTraceOutput(
        [this](const std::string& text, const runtime::CallSite& site) {
          logged.push_back(site.methodName + ": " + text);
        });
    zorbyne::utils::Log::level = 3;
    zorbyne::EngineClock::setSource([this] { return now; });
    zorbyne::EngineServices::install(sv);
    zorbyne::Config::clear();
    zorbyne::Config::load();
  }

  // Builds the window, the root and the engine as the start-up does.
  void start(bool fullScreen = true, std::vector<std::shared_ptr<zorbyne::Extension>> exts = {}) {
    zorbyne::Config::startInFullScreen = fullScreen;
    window = std::make_unique<zorbyne::HeadlessWindow>(1281, 720);
    zorbyne::Universal::initWindow(window.get());
    current = std::make_shared<platform::display::Sprite>();
    window->stage().addChild(current);
    root = std::make_shared<zorbyne::Universal>();
    current->addChild(root);
    engine = std::make_unique<zorbyne::Engine>(root, std::move(exts));
  }

  // One frame `ms` after the previous one.
  void frame(std::int64_t ms) {
    now += ms;
    window->stage().dispatchEnterFrame();
  }

  std::size_t count(const std::string& e) const {
    return static_cast<std::size_t>(std::count(sv->ev.begin(), sv->ev.end(), e));
  }

  void TearDown() override {
    if (zorbyne::Engine::engine) zorbyne::Engine::resetStatics();
    engine.reset();
    zorbyne::Engine::resetStatics();
    zorbyne::Engine::am = nullptr;
    zorbyne::Engine::inFocus = true;
    zorbyne::Universal::resetStatics();
    zorbyne::Universal::initWindow(nullptr);
    zorbyne::EngineServices::install(nullptr);
    zorbyne::EngineClock::setSource(nullptr);
    zorbyne::Config::clear();
    runtime::setTraceOutput(nullptr);
    zorbyne::utils::Log::level = 3;
  }
};

}  // namespace enginetest
