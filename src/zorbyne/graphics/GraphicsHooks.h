// What the drawing asks of the engine: the layers that show the scene and the one
// transitions lay their overlays on, and the engine's chain of full-screen shaders
// with the layer its passes sit on. The engine fills them (engine/EngineHooks.cpp);
// unset, the drawing runs as it does without an engine.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace platform::display {
class DisplayObject;
class Sprite;
}  // namespace platform::display

namespace zorbyne::graphics {

namespace shaders {
class PostProcess;
}

struct GraphicsHooks {
  using ShaderChain = std::shared_ptr<std::vector<std::shared_ptr<shaders::PostProcess>>>;

  // The engine's active chain, to read and to replace; null without an engine.
  static inline std::function<ShaderChain*()> shaderChain;
  // The engine's shader layer; null without one.
  static inline std::function<platform::display::Sprite*()> shaderLayer;
  // The layer transitions put their overlays on; null without one.
  static inline std::function<platform::display::Sprite*()> transitionLayer;
  // The layers that show the scene, bottom first; none without an engine.
  static inline std::function<std::vector<const platform::display::DisplayObject*>()> sceneLayers;

  static void reset() {
    shaderChain = nullptr;
    shaderLayer = nullptr;
    transitionLayer = nullptr;
    sceneLayers = nullptr;
  }
};

}  // namespace zorbyne::graphics
