// The shipped content set opened through the data object and the game model, with
// captured log lines and every static put back after each test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "runtime/Trace.h"
#include "support/state/EngineStatics.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/io/GameReader.h"
#include "zorbyne/io/SceneReader.h"
#include "zorbyne/loader/Data.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/actor/ActorType.h"
#include "zorbyne/models/actor/Collision.h"
#include "zorbyne/models/actor/Group.h"
#include "zorbyne/models/scene/TileLayer.h"
#include "zorbyne/scenecontent/SceneContent.h"
#include "zorbyne/utils/Log.h"

namespace scenetest {

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::resetEngineStatics();
    zorbyne::models::GameModel::resetStatics();
    zorbyne::Data::resetStatics();
    zorbyne::EngineStatics::SCALE = 1;
    zorbyne::EngineStatics::screenWidth = 427;
    zorbyne::EngineStatics::screenHeight = 240;
    platform::Assets::registerLibrary("default", platform::AssetLibrary::fromFolder(SKV_GAME_DIR));
    zorbyne::utils::Log::level = 5;
    runtime::setTraceOutput([this](const std::string& text, const runtime::CallSite&) { logs.push_back(text); });
  }
  void TearDown() override {
    content.reset();
    runtime::setTraceOutput(nullptr);
    zorbyne::utils::Log::level = 3;
    zorbyne::Data::resetStatics();
    zorbyne::models::GameModel::resetStatics();
    testsupport::resetEngineStatics();
    platform::Assets::unloadLibrary("default");
  }
  std::size_t countLogged(const std::string& part) const {
    std::size_t n = 0;
    for (const auto& l : logs)
      if (l.find(part) != std::string::npos) ++n;
    return n;
  }
  zorbyne::models::GameModel* openGame() {
    zorbyne::Data::get();
    auto* model = zorbyne::io::GameReader::get();
    zorbyne::io::GameReader::loadScenes(*model);
    return model;
  }
  // Loads the scene into a new content object.
  zorbyne::SceneContent& loadScene(std::int32_t id, bool physics = true) {
    auto* model = zorbyne::models::GameModel::instance ? zorbyne::models::GameModel::instance.get() : openGame();
    auto scene = model->scenes.at(id);
    zorbyne::io::SceneReader(*scene).load();
    content = std::make_unique<zorbyne::SceneContent>();
    content->build(scene, physics);
    return *content;
  }
  // The hero's type: a body in normal physics, whatever other types the content adds.
  std::shared_ptr<zorbyne::models::actor::ActorType> anyActorType() {
    for (const auto& t : zorbyne::Data::get()->getAllActorTypes())
      if (t && t->ID == 590) return t;
    return nullptr;
  }

  std::unique_ptr<zorbyne::SceneContent> content;
  std::vector<std::string> logs;
};

// A listener that counts its calls; for collision lists it can also note each
// record's other actor.
inline runtime::Dynamic counter(int& n, std::vector<zorbyne::models::Actor*>* others = nullptr) {
  return runtime::Dynamic(runtime::makeFunction([&n, others](const runtime::Args& a) {
    ++n;
    if (others) {
      auto* c = dynamic_cast<zorbyne::models::actor::Collision*>(a.at(0).getObject());
      others->push_back(c ? c->otherActor : nullptr);
    }
    return runtime::Dynamic();
  }));
}

}  // namespace scenetest
