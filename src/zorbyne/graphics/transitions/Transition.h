// The base of the scene transitions: a plain object that the engine starts,
// steps once per update step, draws once per frame and cleans up. Concrete
// transitions put their overlays on the engine's transition layer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/bitmap/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "runtime/Object.h"
#include "runtime/Registry.h"

namespace zorbyne::graphics::transitions {

class Transition : public runtime::Object {
  SKV_CLASS_EXTERN(Transition, runtime::Object, "com.zorbyne.graphics.transitions.Transition")

  static inline const std::string IN = "in";
  SKV_STATIC(IN);
  static inline const std::string OUT = "out";
  SKV_STATIC(OUT);
  static inline const std::string THROUGH = "through";
  SKV_STATIC(THROUGH);

  double duration = 0;
  SKV_FIELD(duration);
  // Empty where a transition has no direction.
  std::string direction;
  SKV_FIELD(direction);
  bool active = false;
  SKV_FIELD(active);
  bool complete = false;
  SKV_FIELD(complete);

  SKV_CONSTRUCTOR(double)
  explicit Transition(double duration);

  // Called between the last frame of the old scene and the start, where the frame
  // has time to spare: takes ahead what start() needs of the old scene.
  virtual void prepare() {}
  virtual void start() {}
  virtual void cleanup() {}
  virtual void update(double elapsed) { (void)elapsed; }
  virtual void draw(platform::display::Graphics* g) { (void)g; }

  void reset() { complete = false; }
  SKV_METHOD(reset);
  void stop() { complete = true; }
  SKV_METHOD(stop);
  void deactivate() { active = false; }
  bool isActive() const { return active; }
  bool isComplete() const { return complete; }
  double getDuration() const { return duration; }
  SKV_METHOD(getDuration);

  // The drawing size: the screen size times the drawing scale.
  static double drawWidth();
  static double drawHeight();
  // int(duration x 1000), truncated toward zero.
  std::int32_t durationMs() const;
  // A new transparent bitmap of int(W) x int(H), filled opaque white.
  static std::shared_ptr<platform::bitmap::BitmapData> screenBitmap();
  // The scene's background and then its layers drawn into the bitmap, no clearing.
  static void drawScene(platform::bitmap::BitmapData& into);
  // Adds or removes an overlay on the engine's transition layer.
  static void addOverlay(const platform::display::DisplayObjectPtr& overlay);
  static void removeOverlay(const platform::display::DisplayObjectPtr& overlay);
};

using TransitionPtr = std::shared_ptr<Transition>;

// Registers every transition class by name.
void registerTransitionClasses(runtime::Registry& registry);

}  // namespace zorbyne::graphics::transitions
