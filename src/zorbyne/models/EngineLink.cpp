/*
 * Works out the asset folder word and the scaled pixel sizes from the engine's statics on each
 * call, so a change of scale shows at once, and puts the shared hooks back to their start values.
 */
#include "zorbyne/models/EngineLink.h"

#include "vrk/io/VrkReader.h"
#include "zorbyne/statics/EngineStatics.h"

namespace zorbyne::models {

std::string EngineLink::imgBase() {
  return EngineStatics::IMG_BASE.empty() ? std::string("1x") : EngineStatics::IMG_BASE;
}

std::int32_t EngineLink::scaledScreenWidth() {
  // The cast drops the fraction: 321 at a scale of 1.5 is 481.5, which gives 481.
  return static_cast<std::int32_t>(EngineStatics::screenWidth * EngineStatics::SCALE);
}
std::int32_t EngineLink::scaledScreenHeight() {
  return static_cast<std::int32_t>(EngineStatics::screenHeight * EngineStatics::SCALE);
}
std::int32_t EngineLink::scaledSceneWidth() {
  return static_cast<std::int32_t>(EngineStatics::sceneWidth * EngineStatics::SCALE);
}
std::int32_t EngineLink::scaledSceneHeight() {
  return static_cast<std::int32_t>(EngineStatics::sceneHeight * EngineStatics::SCALE);
}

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
