// What the drawing classes read of the engine and its configuration. The scale
// and the configuration flags are the model's links (one value for both); the
// camera is the engine's own.
#pragma once

#include "zorbyne/models/EngineLink.h"

namespace zorbyne::graphics {

struct EngineLink {
  // Display pixels per scene unit.
  static inline double& SCALE = models::EngineLink::SCALE;
  // Configuration: image smoothing, and images that may lose their CPU pixels.
  static inline bool& antialias = models::EngineLink::antialias;
  static inline bool& disposeImages = models::EngineLink::disposeImages;
  // The camera's top-left in display pixels.
  static inline double& cameraX = Engine::cameraX;
  static inline double& cameraY = Engine::cameraY;

  static void reset() {
    SCALE = 1.0;
    cameraX = cameraY = 0;
    antialias = disposeImages = false;
  }
};

}  // namespace zorbyne::graphics
