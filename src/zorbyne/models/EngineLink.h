// What the game and scene model reaches of the engine and of the data object
// beyond the engine's statics: hooks and readers that the engine and the data
// object install, and the current scene's tile size. Tests set them directly.
// Nothing here owns the engine.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
  // The engine's report that a tile changed: every tile layer redraws.
  static inline std::function<void()> tilesChanged;

  static std::shared_ptr<Resource> resource(std::int32_t id) { return resources ? resources(id) : nullptr; }
  // The folder word used in asset paths: the engine's asset-scale word ("1x",
  // "1.5x", "2x", "3x", "4x"), empty before the screen is set up, which reads as "1x".
  static std::string imgBase();
  // Scaled pixel sizes: the engine's view and scene times SCALE, truncated.
  static std::int32_t scaledScreenWidth();
  static std::int32_t scaledScreenHeight();
  static std::int32_t scaledSceneWidth();
  static std::int32_t scaledSceneHeight();

  static void setTileUpdated() {
    if (tilesChanged) tilesChanged();
  }
  // Puts the links back to their start values (the engine's statics have their own
  // reset, Engine::resetStatics).
  static void resetStatics();
};

}  // namespace zorbyne::models
