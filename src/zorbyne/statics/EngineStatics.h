// The engine's static variables: the scale, the physics units, the camera, the
// screen and scene sizes, the margins and the run flags. They live here, apart from
// the engine object, so that models, drawing and readers that need only these do
// not pull in the engine's whole header. Engine derives from this struct, so
// `Engine::SCALE` would name the same variable; the code names them one way,
// `EngineStatics::SCALE`, and the engine's by-name table reaches them under the
// engine's name. The engine object itself is reached as `Engine::engine`.
#pragma once

#include <cstdint>
#include <string>

namespace runtime {
class ClassInfo;
}
namespace box2D::dynamics {
class B2DebugDraw;
}
namespace platform::display {
class Stage;
}

namespace zorbyne {

class Engine;

// The start-up class as the engine reaches it: only by name.
using StartupClass = const runtime::ClassInfo*;

struct EngineStatics {
  // ---- constants (written only by name, put back by Engine::resetStatics) ----
  static inline std::int32_t STEP_SIZE = 10;
  static inline std::int32_t MS_PER_SEC = 1000;
  static inline const std::string INTERNAL_SHIFT = "iSHIFT";
  static inline const std::string INTERNAL_CTRL = "iCTRL";
  static inline const std::string INTERNAL_COMMAND = "iCOMMAND";

  // ---- statics ----
  static inline bool NO_PHYSICS = false;
  static inline bool DEBUG_DRAW = false;
  static inline std::string IMG_BASE;
  static inline double SCALE = 1.0;
  static inline Engine* engine = nullptr;
  static inline bool landscape = false;
  static inline bool limitCameraToScene = true;
  static inline double cameraX = 0, cameraY = 0;
  static inline double screenScaleX = 0, screenScaleY = 0;
  static inline double unzoomedScaleX = 0, unzoomedScaleY = 0;
  static inline std::int32_t screenOffsetX = 0, screenOffsetY = 0;
  static inline std::int32_t screenWidth = 0, screenHeight = 0;
  static inline std::int32_t sceneWidth = 0, sceneHeight = 0;
  static inline std::int32_t screenWidthHalf = 0, screenHeightHalf = 0;
  static inline bool paused = false;
  static inline bool started = false;
  static inline bool inFocus = true;
  static inline double physicsScale = 10.0;
  static inline bool preservePadding = false;
  static inline std::int32_t paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  static inline double elapsedTime = 0;
  static inline double timeScale = 1.0;
  static inline std::int32_t totalElapsedTime = 0;
  static inline box2D::dynamics::B2DebugDraw* debugDrawer = nullptr;
  static inline platform::display::Stage* stage = nullptr;
  // The start-up class, reached by name only.
  static inline StartupClass am = nullptr;
  // Set when the shipped start-up silences logging: errors that must not vanish
  // still reach standard error.
  static inline bool traceSilenced = false;

  // The folder word in asset paths: IMG_BASE, or "1x" before the screen is set up.
  static std::string imgBase() { return IMG_BASE.empty() ? std::string("1x") : IMG_BASE; }
  // Asks the start-up class to reload the game; nothing before there is one.
  static void askStartupToReloadGame();

  // ---- units: pixels to physics and back ----
  static double toPhysicalUnits(double value) { return value / physicsScale; }
  static double toPixelUnits(double value) { return physicsScale * value; }
};

}  // namespace zorbyne
