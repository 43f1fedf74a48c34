// What the engine object needs of the subsystems around it: scenes, actors, layers,
// regions, tiles, transitions, shaders, timed tasks, listener lists, the physics
// world, input and the game data. Each is a small interface here; the owning
// subsystems implement them (or replace them) as they land, and tests fake them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "zorbyne/event/Event.h"
#include "zorbyne/event/EventMap.h"

namespace zorbyne {

class Engine;
class EngineActor;

// Listener lists and the control-name map of them, as scripts register into them.
using EngineEvent = event::Event;
using EventRef = event::EventRef;
class EngineEventMap : public event::EventMap_String_func_Bool_Bool_Void {
 public:
  EventRef get(const std::string& name) { return getEvent(name); }
  EventRef getOrCreate(const std::string& name) { return getOrCreateEvent(name); }
};

// One scene layer as the step and the drawing pass see it.
class EngineLayer {
 public:
  virtual ~EngineLayer() = default;
  virtual void updatePosition(double cameraX, double cameraY, double elapsed) = 0;
  // The vector surface in front of the layer's content.
  virtual platform::display::Graphics& overlayGraphics() = 0;
  virtual void drawTiles(std::int32_t x, std::int32_t y) = 0;
  bool cameraMoved = false;
  double scrollFactorX = 1;
  double scrollFactorY = 1;
};

// The HUD layer until the scene model's layer class takes over: a sprite with an
// overlay in front of its content; it never scrolls.
class EngineHudLayer : public platform::display::Sprite, public EngineLayer {
 public:
  EngineHudLayer();
  void updatePosition(double, double, double) override {}
  platform::display::Graphics& overlayGraphics() override { return overlay->graphics(); }
  void drawTiles(std::int32_t, std::int32_t) override {}

  std::int32_t ID = -1;
  std::string layerName = "__hud__";
  std::int32_t order = -1;
  std::shared_ptr<platform::display::Sprite> overlay;
};

// A display container that reloads its graphics when the asset scale changes.
class EngineScaleUpdateListener {
 public:
  virtual ~EngineScaleUpdateListener() = default;
  virtual void updateScale() = 0;
};

// The game object, as far as the engine's loop touches it.
class EngineActor {
 public:
  virtual ~EngineActor() = default;

  std::int32_t ID = 0;
  std::int32_t physicsMode = 0;  // 0 normal, 1 simple, 2 minimal
  bool dead = false, dying = false, recycled = false, paused = false;
  bool updateMatrix = false, resetOrigin = false, smoothMove = false;
  bool isHUD = false, alwaysSimulate = false, killLeaveScreen = false;
  bool isOnScreenCache = false, handlesCollisions = true;
  double drawX = 0, drawY = 0, realX = 0, realY = 0;
  double colX = 0, colY = 0, cacheWidth = 0, cacheHeight = 0;
  double realScaleX = 1, realScaleY = 1;
  EventRef whenDrawing;
  EngineLayer* layer = nullptr;

  virtual bool hasBody() const { return false; }
  virtual bool bodyActive() const { return false; }
  virtual void innerUpdate(double elapsed, bool hudCheck) = 0;
  virtual void updateDrawingMatrix() {}
  virtual void pause() { paused = true; }
  virtual void unpause() { paused = false; }
  // Called when the engine parks the actor in its pool or removes it for good.
  virtual void onRecycled() {}
  virtual void onRemoved() {}
};
using ActorRef = std::shared_ptr<EngineActor>;

class EngineRegion {
 public:
  virtual ~EngineRegion() = default;
  virtual void innerUpdate(double elapsed, bool hudCheck) = 0;
};

class EngineTile {
 public:
  virtual ~EngineTile() = default;
  virtual void update(double elapsed) = 0;
  bool updateSource = false;
};

class EngineTransition {
 public:
  virtual ~EngineTransition() = default;
  virtual void start() {}
  virtual bool isActive() const = 0;
  virtual bool isComplete() const = 0;
  virtual void update(double elapsed) = 0;
  virtual void draw(platform::display::Graphics* g) { (void)g; }
  virtual void deactivate() {}
  virtual void cleanup() {}
};
using TransitionRef = std::shared_ptr<EngineTransition>;

// A transition of no duration: complete from the start.
class InstantTransition : public EngineTransition {
 public:
  bool isActive() const override { return false; }
  bool isComplete() const override { return true; }
  void update(double) override {}
};

class EngineShader {
 public:
  virtual ~EngineShader() = default;
  virtual void capture() = 0;
  virtual void rebuild() {}
};

// A delayed or repeating call. The function receives the task.
class EngineTimedTask {
 public:
  EngineTimedTask(std::function<void(EngineTimedTask&)> toExecute, std::int32_t interval,
                  bool repeats, EngineActor* actor = nullptr)
      : toExecute(std::move(toExecute)), interval(interval), repeats(repeats), actor(actor),
        timer(interval) {}

  std::function<void(EngineTimedTask&)> toExecute;
  std::int32_t interval;
  bool repeats;
  EngineActor* actor;
  std::int32_t timer;
  bool done = false;

  void update(std::int32_t elapsed);
};
using TaskRef = std::shared_ptr<EngineTimedTask>;

// The physics world of a scene.
class EnginePhysicsWorld {
 public:
  virtual ~EnginePhysicsWorld() = default;
  // The activation box, rewritten every step, in physics units.
  double boundsLowerX = 0, boundsLowerY = 0, boundsUpperX = 0, boundsUpperY = 0;
  bool m_allowSleep = true;
  virtual void step(double timeStep, std::int32_t velocityIterations,
                    std::int32_t positionIterations) = 0;
  virtual void clearForces() = 0;
  virtual void drawDebugData() = 0;
};

class EngineDebugDraw {
 public:
  virtual ~EngineDebugDraw() = default;
  virtual void clearSprite() = 0;
  virtual void setDrawScale(double scale) = 0;
};

// The scene's behaviours, reached by the engine's scene messages.
class EngineBehaviors {
 public:
  virtual ~EngineBehaviors() = default;
  virtual runtime::Dynamic getAttribute(const std::string& behaviorName,
                                        const std::string& attributeName) = 0;
  virtual void setAttribute(const std::string& behaviorName, const std::string& attributeName,
                            const runtime::Dynamic& value) = 0;
  virtual runtime::Dynamic call2(const std::string& behaviorName, const std::string& message,
                                 const runtime::ArrayRef& args) = 0;
  virtual runtime::Dynamic call(const std::string& message, const runtime::ArrayRef& args) = 0;
  virtual void destroy() {}
};

// The scene model as the engine reads it.
struct EngineScene {
  std::int32_t ID = 0;
  std::string name;
  std::int32_t sceneWidth = 0;
  std::int32_t sceneHeight = 0;
  double gravityX = 0;
  double gravityY = 0;
  std::int32_t colorBackground = 0;
};
using SceneRef = std::shared_ptr<EngineScene>;

// The drawing object handed to drawing listeners.
class EngineDrawing : public runtime::Object {
  SKV_CLASS(EngineDrawing, runtime::Object, "com.zorbyne.EngineDrawing")

  platform::display::Graphics* graphics = nullptr;
  double scaleX = 1, scaleY = 1;
  virtual void resetGraphicsSettings() {}
  virtual void translateToActor(EngineActor&) {}
  virtual void translateToScreen() {}
  virtual void resetFont() {}
};

// The services of other subsystems that the engine calls. Every one does the
// least it can here; the owning subsystems install their own.
class EngineServices {
 public:
  virtual ~EngineServices() = default;
  static EngineServices& get();
  // Null restores the defaults.
  static void install(std::shared_ptr<EngineServices> services);

  // Input.
  virtual void inputEnable() {}
  virtual void inputDefine(const std::string& name, const std::vector<std::int32_t>& keyCodes) {
    (void)name, (void)keyCodes;
  }
  virtual void inputUpdate() {}
  virtual bool inputPressed(const std::string&) { return false; }
  virtual bool inputReleased(const std::string&) { return false; }
  virtual void loadInputConfig() {}
  virtual double mouseX() { return 0; }
  virtual double mouseY() { return 0; }
  virtual bool mouseDown() { return false; }
  virtual bool mousePressed() { return false; }
  virtual bool mouseReleased() { return false; }
  // Where the scripts see the last press and release.
  double mpx = 0, mpy = 0, mrx = 0, mry = 0;

  // Game data and model.
  virtual void loadGameData() {}
  virtual std::vector<std::int32_t> activeAtlases() { return {}; }
  // The game model's attribute map (shared values).
  virtual runtime::MapRef initialGameAttributes() { return runtime::makeMap(); }
  // The game data's attributes read afresh (new values).
  virtual runtime::MapRef freshGameAttributes() { return runtime::makeMap(); }
  virtual void reloadScaledResources() {}

  // Scenes: null when no scene has the id. The default knows one empty scene per id
  // of the stage's size.
  virtual SceneRef buildScene(Engine& engine, std::int32_t sceneID);
  virtual std::shared_ptr<EnginePhysicsWorld> createWorld(double gravityX, double gravityY);
  virtual std::shared_ptr<EngineBehaviors> makeBehaviors();

  // Drawing, sound, overlay.
  virtual std::shared_ptr<EngineDrawing> makeDrawing() { return std::make_shared<EngineDrawing>(); }
  virtual runtime::ObjectRef makeSoundChannel(std::int32_t channelNum);
  virtual platform::display::DisplayObjectPtr makeStats();
  virtual void glInitialize() {}
  virtual bool shadersSupported() { return true; }
  virtual void visitStringCache() {}
  virtual void animationUpdateAll(double elapsed) { (void)elapsed; }
  virtual void tweensUpdate(std::int32_t elapsed);
};

}  // namespace zorbyne
