// Scene loading from the game data: the scene model, its atlases and its content.
#include <cmath>
#include <cstdio>

#include "platform/assets/Assets.h"
#include "zorbyne/Config.h"
#include "zorbyne/Data.h"
#include "zorbyne/Engine.h"
#include "zorbyne/EngineScenes.h"
#include "zorbyne/models/Atlas.h"
#include "zorbyne/models/EngineLink.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/background/Backgrounds.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/models/scene/layers/RegularLayer.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne {

using utils::Log;

bool Engine::loadGameDataFiles() {
  if (!platform::Assets::getBytes("assets/data/game.vrk")) return false;
  Data::get();
  models::GameModel::get()->loadScenes();
  return true;
}

void Engine::loadSceneFromData(std::int32_t sceneID) {
  auto* model = models::GameModel::get();
  std::shared_ptr<models::Scene> found;
  // An id of -1 goes straight to the initial scene, and an unknown id ends up there too.
  if (sceneID != -1) {
    auto it = model->scenes.find(sceneID);
    if (it != model->scenes.end()) found = it->second;
  }
  if (!found) {
    auto it = model->scenes.find(Config::initSceneID);
    if (it != model->scenes.end()) found = it->second;
  }
  if (!found) {
    std::string text = "Could not load scene: " + std::to_string(sceneID);
    Log::error(text);
    // Written to stderr when the log is silenced or set below errors, so the failure still shows.
    // The return leaves the previous scene's data as it was.
    if (traceSilenced || Log::level < runtime::LogLevel::Error) std::fprintf(stderr, "%s\n", text.c_str());
    unhookFrameHandler();
    return;
  }
  // Must come before the reads below, which take atlases, sizes and background from the loaded
  // model.
  found->load();

  // Atlases: keep the all-scene ones and the scene's own, then what scripts asked.
  std::map<std::int32_t, std::int32_t> keep;
  if (found->retainsAtlases) {
    keep = loadedAtlases;
  } else {
    for (auto& [id, v] : loadedAtlases) {
      auto a = model->atlases.find(id);
      if (a != model->atlases.end() && a->second->allScenes) keep[id] = id;
    }
    for (std::int32_t id : found->atlases) keep[id] = id;
  }
  for (auto& [id, v] : atlasesToLoad) keep[id] = id;
  // Unload requests are applied last and win. With 1 and 2 loaded, 1 not for all scenes, a scene
  // needing 2 and 3, and scripts loading 4 and unloading 3, keep is 2 and 4: 1 is unloaded, 4 is
  // loaded, 2 stays untouched.
  for (auto& [id, v] : atlasesToUnload) keep.erase(id);
  if (Data* data = Data::instance.get()) {
    for (auto it = loadedAtlases.begin(); it != loadedAtlases.end();) {
      if (!keep.count(it->first)) {
        data->unloadAtlas(it->first);
        it = loadedAtlases.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& [id, v] : keep) {
      if (!loadedAtlases.count(id)) {
        data->loadAtlas(id);
        loadedAtlases[id] = id;
      }
    }
  }
  // Script requests count for one scene load only.
  atlasesToLoad.clear();
  atlasesToUnload.clear();

  sceneWidth = found->sceneWidth;
  sceneHeight = found->sceneHeight;
  // A missing or negative tile size falls back to 16, so the engine-wide size is always positive.
  models::EngineLink::tileWidth = found->tileWidth > 0 ? found->tileWidth : 16;
  models::EngineLink::tileHeight = found->tileHeight > 0 ? found->tileHeight : 16;
  auto s = std::make_shared<EngineScene>();
  s->ID = found->ID;
  s->name = found->name;
  s->sceneWidth = found->sceneWidth;
  s->sceneHeight = found->sceneHeight;
  s->gravityX = found->gravityX;
  s->gravityY = found->gravityY;
  if (auto bg = std::dynamic_pointer_cast<models::background::ColorBackground>(found->colorBackground))
    s->colorBackground = bg->bgColor;
  // Set before the extensions and setColorBackground run, since both work on the current scene.
  scene = s;
  gravityX = found->gravityX;
  gravityY = found->gravityY;
  behaviors = EngineServices::get().makeBehaviors();
  for (std::size_t i = 0; i < extensions.size(); ++i) extensions[i]->loadScene(scene.get());
  world = nullptr;

  setColorBackground(s->colorBackground);

  content = std::make_shared<SceneContent>();
  content->hudLayer = nullptr;
  content->master = master;
  content->build(found, !NO_PHYSICS);
  if (master) {
    // The map yields its layers by ascending key, which fixes the order they are added to master.
    // Each is first detached from any earlier parent.
    for (auto& [order, l] : content->layersToDraw) {
      if (l->parent()) l->parent()->removeChild(l);
      master->addChild(l->shared_from_this());
    }
  }
}

void Engine::setColorBackground(std::int32_t color) {
  // The colour is kept in the scene even when there is no layer to paint.
  if (scene) scene->colorBackground = color;
  if (!colorLayer) return;
  auto& gr = colorLayer->graphics();
  gr.clear();
  gr.beginFill(static_cast<std::uint32_t>(color));
  // The rectangle covers the screen size at the time of the call, in scaled whole pixels; a later
  // size change needs another call.
  gr.drawRect(0, 0, std::trunc(screenWidth * SCALE), std::trunc(screenHeight * SCALE));
  gr.endFill();
}

}  // namespace zorbyne
