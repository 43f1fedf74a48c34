// The compiled content set for benchmarks: the game model read once from the asset
// folder (SKV_GAME_DIR, or the working folder), and scenes built from it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/assets/Assets.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/io/GameReader.h"
#include "zorbyne/io/SceneReader.h"
#include "zorbyne/loader/Data.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/scenecontent/SceneContent.h"
#include "zorbyne/utils/Log.h"

namespace benchcontent {

inline std::string gameDir() {
  const char* dir = std::getenv("SKV_GAME_DIR");
  return dir ? dir : ".";
}

inline zorbyne::models::GameModel* openGame() {
  static zorbyne::models::GameModel* model = [] {
    platform::Assets::registerLibrary("default", platform::AssetLibrary::fromFolder(gameDir()));
    zorbyne::utils::Log::level = 1;
    zorbyne::EngineStatics::SCALE = 1;
    zorbyne::EngineStatics::screenWidth = 427;
    zorbyne::EngineStatics::screenHeight = 240;
    zorbyne::Data::get();
    auto* m = zorbyne::io::GameReader::get();
    zorbyne::io::GameReader::loadScenes(*m);
    return m;
  }();
  return model;
}

// A scene's content with physics, as a scene load builds it.
inline std::unique_ptr<zorbyne::SceneContent> load(std::int32_t id) {
  auto scene = openGame()->scenes.at(id);
  zorbyne::io::SceneReader(*scene).load();
  auto c = std::make_unique<zorbyne::SceneContent>();
  c->build(scene, true);
  return c;
}

}  // namespace benchcontent
