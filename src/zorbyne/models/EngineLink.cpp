#include "zorbyne/models/EngineLink.h"

#include "vrk/io/VrkReader.h"
#include "zorbyne/Engine.h"

namespace zorbyne::models {

std::string EngineLink::imgBase() { return Engine::IMG_BASE.empty() ? std::string("1x") : Engine::IMG_BASE; }

std::int32_t EngineLink::scaledScreenWidth() { return static_cast<std::int32_t>(Engine::screenWidth * Engine::SCALE); }
std::int32_t EngineLink::scaledScreenHeight() {
  return static_cast<std::int32_t>(Engine::screenHeight * Engine::SCALE);
}
std::int32_t EngineLink::scaledSceneWidth() { return static_cast<std::int32_t>(Engine::sceneWidth * Engine::SCALE); }
std::int32_t EngineLink::scaledSceneHeight() { return static_cast<std::int32_t>(Engine::sceneHeight * Engine::SCALE); }

void EngineLink::resetStatics() {
  tileWidth = 16;
  tileHeight = 16;
  gameVrk.reset();
  sceneListVrk.reset();
  resources = nullptr;
  soundFinished = nullptr;
  channels.clear();
  backgroundLayers = nullptr;
  tilesChanged = nullptr;
}

}  // namespace zorbyne::models
