#include "zorbyne/models/EngineLink.h"

#include "vrk/io/VrkReader.h"

namespace zorbyne::models {

void EngineLink::resetStatics() {
  SCALE = 1.0;
  IMG_BASE.clear();
  physicsScale = 10.0;
  NO_PHYSICS = false;
  paused = false;
  tileUpdated = false;
  pixelsnap = false;
  antialias = false;
  disposeImages = false;
  screenWidth = 0;
  screenHeight = 0;
  sceneWidth = 0;
  sceneHeight = 0;
  tileWidth = 16;
  tileHeight = 16;
  gameVrk.reset();
  sceneListVrk.reset();
  resources = nullptr;
  soundFinished = nullptr;
  channels.clear();
  backgroundLayers = nullptr;
}

}  // namespace zorbyne::models
