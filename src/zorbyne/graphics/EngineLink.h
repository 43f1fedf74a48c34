// What the drawing classes read of the engine and its configuration. Until the
// engine object owns these values they live here; the engine writes them when it
// sets up the screen (and may later turn them into references to its own statics).
#pragma once

namespace zorbyne::graphics {

struct EngineLink {
  // Display pixels per scene unit.
  static inline double SCALE = 1.0;
  // The camera's top-left in display pixels.
  static inline double cameraX = 0;
  static inline double cameraY = 0;
  // Configuration: image smoothing, and images that may lose their CPU pixels.
  static inline bool antialias = false;
  static inline bool disposeImages = false;

  static void reset() {
    SCALE = 1.0;
    cameraX = cameraY = 0;
    antialias = disposeImages = false;
  }
};

}  // namespace zorbyne::graphics
