// What the game and scene model needs of the engine and of the data object, as plain
// statics and hooks. The engine fills them at start and on every screen change; tests
// set them directly. Nothing here owns the engine.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "zorbyne/Config.h"
#include "zorbyne/Engine.h"

namespace vrk::io {
class VrkReader;
}

namespace zorbyne::models {

class Resource;
class SoundChannel;

namespace scene::layers {
class BackgroundLayer;
}

struct EngineLink {
  // The engine's statics, shared: asset scale (loaded images are in scene pixels
  // times SCALE), the asset-scale folder word ("1x", "1.5x", "2x", "3x", "4x"; empty
  // before the screen is set up, which reads as "1x", see imgBase()), physics.
  static inline double& SCALE = Engine::SCALE;
  static inline std::string& IMG_BASE = Engine::IMG_BASE;
  static inline double& physicsScale = Engine::physicsScale;
  static inline bool& NO_PHYSICS = Engine::NO_PHYSICS;
  static inline bool& paused = Engine::paused;
  // Set when a tile changed or advanced its frame: every tile layer redraws. Mirrored
  // into the running engine's flag by setTileUpdated().
  static inline bool tileUpdated = false;
  // Configuration.
  static inline bool& pixelsnap = Config::pixelsnap;
  static inline bool& antialias = Config::antialias;
  static inline bool& disposeImages = Config::disposeImages;
  // The view and the current scene, in scene pixels.
  static inline std::int32_t& screenWidth = Engine::screenWidth;
  static inline std::int32_t& screenHeight = Engine::screenHeight;
  static inline std::int32_t& sceneWidth = Engine::sceneWidth;
  static inline std::int32_t& sceneHeight = Engine::sceneHeight;
  // Tile size of the current scene (scene pixels), for the layers' camera cells.
  static inline double tileWidth = 16;
  static inline double tileHeight = 16;

  // The data object's game and scene-list readers; released once read.
  static inline std::shared_ptr<vrk::io::VrkReader> gameVrk;
  static inline std::shared_ptr<vrk::io::VrkReader> sceneListVrk;
  // The data object's lazy resource map (builds on first use); null when absent.
  static inline std::function<std::shared_ptr<Resource>(std::int32_t)> resources;
  // The engine's end-of-sound report for a channel.
  static inline std::function<void(std::int32_t)> soundFinished;
  // The engine's 32 channels; stopInstances walks them.
  static inline std::vector<SoundChannel*> channels;
  // The engine's background layers, for image backgrounds that reload.
  static inline std::function<std::vector<scene::layers::BackgroundLayer*>()> backgroundLayers;

  static double toPhysicalUnits(double v) { return v / physicsScale; }
  static double toPixelUnits(double v) { return v * physicsScale; }
  static std::shared_ptr<Resource> resource(std::int32_t id) {
    return resources ? resources(id) : nullptr;
  }
  // The folder word used in asset paths.
  static std::string imgBase() { return IMG_BASE.empty() ? std::string("1x") : IMG_BASE; }
  // Scaled pixel sizes: view and scene times SCALE, truncated.
  static std::int32_t scaledScreenWidth() { return static_cast<std::int32_t>(screenWidth * SCALE); }
  static std::int32_t scaledScreenHeight() { return static_cast<std::int32_t>(screenHeight * SCALE); }
  static std::int32_t scaledSceneWidth() { return static_cast<std::int32_t>(sceneWidth * SCALE); }
  static std::int32_t scaledSceneHeight() { return static_cast<std::int32_t>(sceneHeight * SCALE); }

  static void setTileUpdated() {
    tileUpdated = true;
    if (Engine::engine) Engine::engine->tileUpdated = true;
  }
  // Puts the model's own links back and the shared engine statics it reads to their
  // start values.
  static void resetStatics();
};

}  // namespace zorbyne::models
