// A headless engine on the shipped configuration, with a hand-driven clock and one
// list of events that listeners, tasks and extensions write into. Without game data
// files every scene id is an empty scene of the screen's size.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/display/Sprite.h"
#include "runtime/Trace.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/behavior/TimedTask.h"
#include "zorbyne/config/Config.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/loader/Data.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/scenecontent/SceneContent.h"
#include "zorbyne/statics/EngineClock.h"
#include "zorbyne/utils/Log.h"
#include "zorbyne/utils/motion/TweenManager.h"
#include "zorbyne/window/Universal.h"

namespace enginetest {

using Events = std::vector<std::string>;

class RecordingExtension : public zorbyne::Extension {
 public:
  explicit RecordingExtension(Events& ev) : ev_(ev) {}
  void initialize() override { ev_.push_back("ext.initialize"); }
  void loadScene(zorbyne::models::Scene* s) override { ev_.push_back("ext.loadScene " + std::to_string(s->ID)); }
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
  Events ev;
  std::unique_ptr<zorbyne::HeadlessWindow> window;
  std::shared_ptr<platform::display::Sprite> current;
  std::shared_ptr<zorbyne::Universal> root;
  std::unique_ptr<zorbyne::Engine> engine;
  std::vector<std::string> logged;

  void SetUp() override {
    runtime::setTraceOutput([this](const std::string& text, const runtime::CallSite& site) {
      logged.push_back(site.methodName + ": " + text);
    });
    zorbyne::utils::Log::level = 3;
    zorbyne::EngineClock::setSource([this] { return now; });
    zorbyne::Input::resetStatics();
    zorbyne::utils::motion::TweenManager::resetStatics();
    zorbyne::Config::clear();
    zorbyne::Config::load();
  }

  // Builds the window and the root as the start-up does.
  void makeRoot(bool fullScreen = true) {
    zorbyne::Config::startInFullScreen = fullScreen;
    window = std::make_unique<zorbyne::HeadlessWindow>(1281, 720);
    zorbyne::Universal::initWindow(window.get());
    current = std::make_shared<platform::display::Sprite>();
    window->stage().addChild(current);
    root = std::make_shared<zorbyne::Universal>();
    current->addChild(root);
  }

  // The window, the root and the engine, as the start-up makes them.
  void start(bool fullScreen = true, std::vector<std::shared_ptr<zorbyne::Extension>> exts = {}) {
    makeRoot(fullScreen);
    engine = std::make_unique<zorbyne::Engine>(root, std::move(exts));
  }

  // One frame `ms` after the previous one.
  void frame(std::int64_t ms) {
    now += ms;
    window->stage().dispatchEnterFrame();
  }

  std::size_t count(const std::string& e) const {
    return static_cast<std::size_t>(std::count(ev.begin(), ev.end(), e));
  }

  // An actor of the current scene: `mode` is its physics mode, the box 16 x 16
  // with its top-left at (x, y); its updates are recorded as "actor <id>".
  zorbyne::models::Actor* makeActor(std::int32_t id, std::int32_t mode, double x = 10, double y = 10) {
    zorbyne::models::ActorArgs args;
    args.x = x;
    args.y = y;
    args.width = 16;
    args.height = 16;
    args.physicsMode = mode;
    auto& c = *engine->content;
    auto* a = c.make<zorbyne::models::Actor>(&c, id, zorbyne::models::GameModel::ACTOR_ID, args);
    a->ID = id;
    c.allActors[id] = a;
    a->whenUpdated->add(recorder(ev, "actor " + std::to_string(id)));
    a->colX = x;
    a->colY = y;
    a->cacheWidth = a->cacheHeight = 16;
    return a;
  }

  zorbyne::TaskRef task(std::string name, std::int32_t interval, bool repeats,
                        zorbyne::behavior::ScriptActor* actor = nullptr) {
    return std::make_shared<zorbyne::behavior::TimedTask>(recorder(ev, name), interval, repeats, actor);
  }

  void TearDown() override {
    if (zorbyne::Engine::engine) zorbyne::Engine::resetStatics();
    engine.reset();
    zorbyne::Engine::resetStatics();
    zorbyne::EngineStatics::am = nullptr;
    zorbyne::EngineStatics::inFocus = true;
    zorbyne::Universal::resetStatics();
    zorbyne::Universal::initWindow(nullptr);
    zorbyne::EngineClock::setSource(nullptr);
    zorbyne::Input::resetStatics();
    zorbyne::utils::motion::TweenManager::resetStatics();
    zorbyne::Config::clear();
    runtime::setTraceOutput(nullptr);
    zorbyne::utils::Log::level = 3;
  }
};

#ifdef SKV_GAME_DIR
// The engine on the content set the build compiles into the asset folder.
class ShippedContentTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    zorbyne::Data::resetStatics();
    zorbyne::models::GameModel::resetStatics();
    platform::Assets::registerLibrary("default", platform::AssetLibrary::fromFolder(SKV_GAME_DIR));
  }
  void TearDown() override {
    EngineTest::TearDown();
    zorbyne::Data::resetStatics();
    zorbyne::models::GameModel::resetStatics();
    zorbyne::models::ActorEngine::resetStatics();
    platform::Assets::unloadLibrary("default");
  }
};
#endif

}  // namespace enginetest
