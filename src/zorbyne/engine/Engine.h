// The engine object: exactly one runs the game. It owns the display tree under the
// root, the game attributes and the sound channels for the whole run, and the
// current scene's tables and listener lists; it turns frame events into fixed
// 10 ms update steps and draws once per frame.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/EventDispatcher.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "runtime/Trace.h"
#include "zorbyne/behavior/ScriptHost.h"
#include "zorbyne/engine/Extension.h"
#include "zorbyne/event/Event.h"
#include "zorbyne/event/EventMap.h"
#include "zorbyne/graphics/DrawnActor.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/window/UniversalWindow.h"

namespace box2D::common::math {
class B2Vec2;
}
namespace box2D::dynamics {
class B2World;
class B2DebugDraw;
class B2DebugGraphics;
}  // namespace box2D::dynamics

namespace zorbyne {

class Universal;
class SceneContent;
namespace behavior {
class BehaviorManager;
class TimedTask;
}  // namespace behavior
namespace graphics {
class G;
namespace transitions {
class Transition;
}
namespace shaders {
class PostProcess;
}
}  // namespace graphics
namespace models {
class Actor;
class Background;
class Region;
class Scene;
class SoundChannel;
class Terrain;
namespace actor {
class ActorType;
class Group;
}  // namespace actor
namespace scene {
class Layer;
class DeferredActor;
namespace layers {
class RegularLayer;
}
}  // namespace scene
}  // namespace models

// The engine's names for the listener lists scripts register into.
using EngineEvent = event::Event;
using EventRef = event::EventRef;

using TransitionRef = std::shared_ptr<graphics::transitions::Transition>;
using SceneRef = std::shared_ptr<models::Scene>;
using TaskRef = std::shared_ptr<behavior::TimedTask>;

// The static variables are EngineStatics' (zorbyne/statics/EngineStatics.h), named
// `EngineStatics::SCALE` and the like; the by-name table lists them as the engine's.
class Engine : public behavior::ScriptHost, public EngineStatics {
  SKV_CLASS_EXTERN(Engine, behavior::ScriptHost, "com.zorbyne.Engine")
  // Every field and static variable by name, in declaration order, reaching each
  // where it lives: on this object, in the scene content or in the script host
  // (EngineByName.cpp). Methods and static functions are declared beside them.
  SKV_DETAIL_MEMBER(declareByName(b));
  void listFieldNames(std::vector<std::string>& out) const override;

  // ---- instance fields: the run ----
  double zoomMultiplier = 1.0;
  bool isHUDZoomable = false;
  // The scene's physics world (owned by the scene content); null with NO_PHYSICS.
  box2D::dynamics::B2World* world = nullptr;
  double physicalWidth = 0, physicalHeight = 0;
  TransitionRef leave, enter;
  std::int32_t sceneToEnter = 0;
  std::int32_t shakeTimer = 0;
  double shakeIntensity = 0;
  bool isShaking = false;
  SceneRef scene;
  models::Actor* camera = nullptr;
  bool sceneInitialized = false;
  std::vector<std::shared_ptr<models::SoundChannel>> channels;
  std::shared_ptr<std::vector<TaskRef>> tasks;
  std::shared_ptr<Universal> root;
  std::shared_ptr<platform::display::Shape> colorLayer;
  std::shared_ptr<platform::display::Sprite> master;
  std::shared_ptr<models::scene::Layer> hudLayer;
  std::shared_ptr<platform::display::Sprite> transitionLayer;
  // Actors that cover the screen for a scene change (coverScreen): the transition
  // layer's first child, so in front of everything the scene draws (its layers, the
  // HUD and the scene's own drawing) and behind the transitions.
  std::shared_ptr<models::scene::Layer> coverLayer;
  std::shared_ptr<platform::display::Sprite> debugLayer;
  std::shared_ptr<graphics::G> g;
  std::vector<std::shared_ptr<Extension>> extensions;
  std::vector<std::shared_ptr<models::scene::DeferredActor>> actorsToCreateInNextScene;
  bool tileUpdated = false;
  std::map<std::int32_t, std::int32_t> loadedAtlases, atlasesToLoad, atlasesToUnload;
  // The actors of the scene load, waiting for their scripts; null once started.
  std::shared_ptr<std::vector<models::Actor*>> actorsToCreate;
  runtime::MapRef gameAttributes;
  runtime::MapRef savableAttributes;
  std::shared_ptr<behavior::BehaviorManager> behaviors;
  double lastTime = 0;
  double acc = 0;
  double mx = 0, my = 0;
  std::shared_ptr<std::vector<models::Actor*>> disableCollisionList;
  bool keyPollOccurred = false;
  std::shared_ptr<platform::display::Sprite> shaderLayer;
  std::shared_ptr<std::vector<std::shared_ptr<graphics::shaders::PostProcess>>> shaders;
  bool isFullScreen = false;
  bool ignoreResize = false;
  platform::display::DisplayObjectPtr stats;
  // The live content of the scene: actors, layers, regions, groups, joints and the
  // world (null between clean-up and load).
  std::shared_ptr<SceneContent> content;
  // Reads the game data when the asset store has it; false runs empty scenes.
  bool loadGameDataFiles();
  // Centres the view on a scene point, inside the scene when limitCameraToScene.
  void moveCamera(double x, double y);
  SKV_METHOD(moveCamera);
  void cameraFollow(models::Actor* actor);
  // Fills the colour layer behind the scene (0xRRGGBB).
  void setColorBackground(std::int32_t color);
  // Paints a background into the colour layer at the screen size.
  void drawBackground(models::Background* background);

  // ---- behaviours ----
  // Turns stored uses into behaviours of the manager, merged with the templates of
  // the game data; `initialize` starts their scripts.
  static void initBehaviors(behavior::BehaviorManager& manager, const runtime::MapRef& behaviorValues,
                            const runtime::Dynamic& parent, Engine* game, bool initialize);
  void initActorScripts();
  SKV_METHOD(initActorScripts);

  // ---- the script host ----
  behavior::BehaviorManager* sceneBehaviors() override { return behaviors.get(); }
  void addTask(const std::shared_ptr<behavior::TimedTask>& task) override;
  void setPausedFlag(bool value) override { paused = value; }
  void setTimeScale(double scale) override { timeScale = scale; }
  std::int32_t getStepSize() override { return STEP_SIZE; }
  double getAssetScale() override { return SCALE; }
  runtime::MapRef getGameAttributes() override { return gameAttributes; }
  runtime::MapRef getSavableAttributes() override { return savableAttributes; }
  runtime::Dynamic getActor(std::int32_t id) override;
  runtime::Dynamic getRegion(std::int32_t id) override;
  runtime::Dynamic getGroup(std::int32_t id) override;
  runtime::Dynamic getResource(std::int32_t id) override;
  runtime::Dynamic getScene(std::int32_t id) override;
  // What the block calls reach of the engine and of the scene's content
  // (EngineScriptHost.cpp).
  void goToScene(std::int32_t sceneID, const TransitionPtr& leave, const TransitionPtr& enter) override;
  void prepareNextScene(std::int32_t sceneID) override;
  models::Scene* playingScene() override;
  bool inTransition() override;
  void queueAtlas(std::int32_t atlasID, bool load) override;
  void createInNextScene(const std::shared_ptr<models::scene::DeferredActor>& actor) override;
  std::shared_ptr<platform::display::DisplayObject> displayRoot() override;
  std::shared_ptr<platform::display::Sprite> displayMaster() override;
  std::shared_ptr<platform::display::Shape> displayColorLayer() override;
  models::scene::Layer* displayHUD() override;
  platform::display::Sprite* displayTransitionLayer() override;
  models::scene::Layer* displayCoverLayer() override;
  graphics::G* drawing() override;
  void fillColorBackground(std::int32_t color) override;
  box2D::dynamics::B2World* physicsWorld() override;
  void changeGravity(double x, double y) override;
  models::Actor* cameraActor() override;
  void shake(double intensity, double seconds) override;
  void stopShake() override;
  void flipFullScreen() override;
  models::ActorEngine* sceneContent() override;
  std::shared_ptr<models::Scene> contentScene() override;
  models::Actor* createActorOf(const std::shared_ptr<models::actor::ActorType>& type, double x, double y,
                               std::int32_t layerID) override;
  models::Actor* recycledActorOf(const std::shared_ptr<models::actor::ActorType>& type, double x, double y,
                                 std::int32_t layerOrder) override;
  models::Actor* recycledActorOnLayer(const std::shared_ptr<models::actor::ActorType>& type, double x, double y,
                                      std::int32_t layerID) override;
  void recycle(models::Actor* actor) override;
  void removeForGood(models::Actor* actor) override;
  std::vector<models::Actor*>* actorsOfType(const models::actor::ActorType* type) override;
  models::actor::Group* groupNamed(const std::string& name) override;
  models::scene::Layer* layerOfOrder(std::int32_t code) override;
  std::int32_t nextLayerID() override;
  void addLayer(const std::shared_ptr<models::scene::layers::RegularLayer>& layer, std::int32_t order) override;
  std::vector<models::scene::Layer*>* interactiveLayers() override;
  std::map<std::string, models::Actor*>* dynamicTiles() override;
  models::Region* addBoxRegion(double x, double y, double width, double height) override;
  models::Region* addCircularRegion(double x, double y, double radius) override;
  void dropRegion(std::int32_t id) override;
  std::map<std::int32_t, models::Region*>* sceneRegions() override;
  bool regionHolds(models::Actor* actor, models::Region* region) override;

  // ---- shaders, full screen, sound ----
  void addShader(const std::shared_ptr<graphics::shaders::PostProcess>& pass);
  void clearShaders();
  SKV_METHOD(clearShaders);
  void resetShaders();
  SKV_METHOD(resetShaders);
  void toggleShadersForHUD();
  SKV_METHOD(toggleShadersForHUD);
  void toggleFullScreen() { setFullScreen(!isFullScreen); }
  SKV_METHOD(toggleFullScreen);
  bool isInFullScreen();
  SKV_METHOD(isInFullScreen);
  // A sound ended on channel n: the sound's listeners, then the channel's.
  void soundFinished(std::int32_t channelNum);
  SKV_METHOD(soundFinished);

  // ---- construction ----
  SKV_CONSTRUCTOR_EXTERN
  Engine(std::shared_ptr<Universal> root, std::vector<std::shared_ptr<Extension>> extensions);
  // The engine created empty by name: the fields at their initial values, nothing
  // hooked, no scene begun, and not the game's engine.
  explicit Engine(runtime::Unconstructed);
  ~Engine() override;
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The unit conversions are EngineStatics'; by name they are the engine's.
  SKV_STATIC(toPhysicalUnits);
  SKV_STATIC(toPixelUnits);
  // In place: the same vector comes back, changed. A null vector raises the null
  // access error.
  static box2D::common::math::B2Vec2* vToPhysicalUnits(box2D::common::math::B2Vec2* v);
  static box2D::common::math::B2Vec2* vToPixelUnits(box2D::common::math::B2Vec2* v);
  double getPhysicalWidth() { return physicalWidth; }
  SKV_METHOD(getPhysicalWidth);
  double getPhysicalHeight() { return physicalHeight; }
  SKV_METHOD(getPhysicalHeight);

  // ---- beginning, scenes ----
  void begin(std::int32_t initSceneID);
  SKV_METHOD(begin);
  // Makes the scene's tables and loads it; falls back to the initial scene.
  void loadScene(std::int32_t sceneID);
  SKV_METHOD(loadScene);
  // Starts a switch: ignored while a transition runs. Null transitions are instant.
  void switchScene(std::int32_t sceneID, TransitionRef leave = nullptr, TransitionRef enter = nullptr);
  void enterScene();
  SKV_METHOD(enterScene);
  // A frame has been shown: a switch the next frame makes lets its enter transition
  // take what it needs of the old scene now.
  void onFrameShown();
  // The scene a script knows comes next: its images decode from now on, and in a
  // window its records are read in a shown frame's spare time, so that entering it
  // does not read them.
  void prepareScene(std::int32_t sceneID);
  void cleanup();
  SKV_METHOD(cleanup);

  // ---- game attributes and scene messages ----
  runtime::Dynamic getGameAttribute(const std::string& name) override;
  SKV_METHOD(getGameAttribute);
  void setGameAttribute(const std::string& name, const runtime::Dynamic& value) override;
  SKV_METHOD(setGameAttribute);
  void restoreGameAttributes();
  SKV_METHOD(restoreGameAttributes);
  runtime::Dynamic getValue(const std::string& behaviorName, const std::string& attributeName);
  SKV_METHOD(getValue);
  void setValue(const std::string& behaviorName, const std::string& attributeName, const runtime::Dynamic& value);
  SKV_METHOD(setValue);
  runtime::Dynamic say(const std::string& behaviorName, const std::string& msg, const runtime::ArrayRef& args);
  SKV_METHOD(say);
  runtime::Dynamic shout(const std::string& msg, const runtime::ArrayRef& args);
  SKV_METHOD(shout);

  // ---- reloading ----
  void reloadScreen();
  SKV_METHOD(reloadScreen);
  // The screen reload for a windowed window that its player resized: the stage is
  // fitted to the window as it now is, which keeps its size.
  void fitScreenToWindow();
  static void reloadGame();
  SKV_STATIC(reloadGame);
  static void addReloadListener(runtime::FunctionRef listener);
  SKV_STATIC(addReloadListener);
  static void resetStatics();
  SKV_STATIC(resetStatics);
  static void reloadTracingConfig();
  SKV_STATIC(reloadTracingConfig);
  void setStatsVisible(bool visible);
  SKV_METHOD(setStatsVisible);

  // ---- frame loop, step, drawing ----
  void onUpdate();
  SKV_METHOD(onUpdate);
  void postUpdate(double currentTime);
  SKV_METHOD(postUpdate);
  void update(double elapsed);
  SKV_METHOD(update);
  void draw();
  SKV_METHOD(draw);
  // Calls each listener inside its own guard; `method` names the caller in the log,
  // `event` the list in a failure's line (the method when none is given).
  static void invokeListeners(EngineEvent* list, const runtime::Args& args, const char* method,
                              const char* event = nullptr);
  // Whether the actor counts as on screen for this step.
  static bool isOnScreen(const models::Actor& a);

  // ---- actors ----
  void removeActor(models::Actor* actor);
  void recycleActor(models::Actor* actor);

  // ---- pause, focus, window ----
  void pause() override;
  SKV_METHOD(pause);
  void unpause() override;
  SKV_METHOD(unpause);
  bool isPaused() override { return paused; }
  SKV_METHOD(isPaused);
  bool isTransitioning();
  SKV_METHOD(isTransitioning);
  bool isTransitioningOut();
  SKV_METHOD(isTransitioningOut);
  void onFocus();
  SKV_METHOD(onFocus);
  void onFocusLost();
  SKV_METHOD(onFocusLost);
  void focusChanged(bool lost);
  SKV_METHOD(focusChanged);
  void onKeyDown(std::int32_t keyCode);
  SKV_METHOD(onKeyDown);
  void onWindowFullScreen();
  SKV_METHOD(onWindowFullScreen);
  void onWindowMaximize();
  SKV_METHOD(onWindowMaximize);
  void onWindowRestore();
  SKV_METHOD(onWindowRestore);
  void onWindowResize();
  SKV_METHOD(onWindowResize);
  // Switches the window in or out of full screen and reloads the screen set-up.
  void setFullScreen(bool value);
  SKV_METHOD(setFullScreen);

  // ---- timed tasks, shake, sleeping ----
  void removeTask(const TaskRef& task);
  void shakeScreen(double intensity, double duration);
  SKV_METHOD(shakeScreen);
  void stopShakingScreen();
  SKV_METHOD(stopShakingScreen);
  void enableGlobalSleeping();
  SKV_METHOD(enableGlobalSleeping);
  void disableGlobalSleeping();
  SKV_METHOD(disableGlobalSleeping);

  // The random source of the shake, uniform in [0, 1); replaceable for tests.
  static std::function<double()> random;
  // Whether the frame handler is hooked (a failed scene load unhooks it).
  bool frameHandlerActive() const { return enterFrameId_ != 0; }

  // ---- scene operations ----
  // Forwarded to the scene's content; without a loaded scene they find nothing.
  models::scene::layers::RegularLayer* getLayer(std::int32_t kind, const std::string& reference);
  models::scene::layers::RegularLayer* getLayerById(std::int32_t id, bool warn = true);
  models::scene::layers::RegularLayer* getLayerByName(const std::string& name, bool warn = true);
  models::scene::Layer* getLayerByOrder(std::int32_t code);
  std::int32_t getTopLayer();
  std::int32_t getMiddleLayer();
  std::int32_t getBottomLayer();
  std::int32_t getNumberOfLayers();
  std::int32_t getOrderOfLayer(models::scene::layers::RegularLayer* layer);
  std::int32_t getNextLayerID();
  void insertLayer(const std::shared_ptr<models::scene::layers::RegularLayer>& layer, std::int32_t position);
  void removeLayer(models::scene::layers::RegularLayer* layer);
  void moveLayerToOrder(models::scene::layers::RegularLayer* layer, std::int32_t position);
  void refreshLayers();
  void bringToFront(models::Actor* a);
  void sendToBack(models::Actor* a);
  void bringForward(models::Actor* a);
  void sendBackward(models::Actor* a);
  void setLayerScrollFactor(models::scene::layers::RegularLayer* layer, double x,
                            std::optional<double> y = std::nullopt);
  void setScrollFactor(std::int32_t id, double x, std::optional<double> y = std::nullopt);
  std::vector<models::Actor*>* getActorsOfType(const models::actor::ActorType* type);
  std::int32_t getNumberOfActorsWithinLayer(models::scene::layers::RegularLayer* layer);
  void moveActorToLayer(models::Actor* a, models::scene::Layer* layer);
  void removeActorFromLayer(models::Actor* a, models::scene::Layer* layer);
  models::Actor* getRecycledActorOfType(const std::shared_ptr<models::actor::ActorType>& type, double x, double y,
                                        std::int32_t layerConstant);
  models::Actor* getRecycledActorOfTypeOnLayer(const std::shared_ptr<models::actor::ActorType>& type, double x,
                                               double y, std::int32_t layerID);
  std::vector<models::Actor*>* getRecycledActorsOfType(const models::actor::ActorType* type);
  void optimizePool();
  void setZoom(double zoom, bool changeScreenSize = true);
  void setOffscreenTolerance(std::int32_t top, std::int32_t left, std::int32_t bottom, std::int32_t right);
  models::Region* createBoxRegion(double x, double y, double w, double h);
  models::Region* createCircularRegion(double x, double y, double r);
  void addRegion(models::Region* region);
  void removeRegion(std::int32_t id);
  std::int32_t nextRegionID();
  bool isInRegion(models::Actor* a, models::Region* region);
  models::Terrain* createBoxTerrainRegion(double x, double y, double w, double h, std::int32_t groupID = 1);
  models::Terrain* createCircularTerrainRegion(double x, double y, double r, std::int32_t groupID = 1);
  void addTerrainRegion(models::Terrain* t);
  void removeTerrainRegion(std::int32_t id);
  models::Terrain* getTerrainRegion(std::int32_t id);
  std::int32_t nextTerrainRegionID();
  models::actor::Group* getGroupByName(const std::string& name);
  // The scene's group of that id; -1000 with an actor means the actor's own group
  // (its body's in normal physics). Null without a scene or such a group.
  models::actor::Group* getGroup(std::int32_t id, models::Actor* actor);
  std::int32_t nextJointID();
  // The scene's gravity, for every physics mode: the scene content's, which the
  // simple-collision actors read, and the physics world's vector. The next scene
  // starts with its own.
  void setGravity(double x, double y);

 private:
  static void declareByName(runtime::detail::Builder<Engine>& b);

  // ---- the frame and the update step, in the order they run ----
  void runSteps();
  void actorPass();
  void placeActivationBox();
  void dispatchMouse();
  void walkTasks();
  void pollKeys();
  void stepPhysics();
  void updateRegions(double elapsed);
  void updateActors(double elapsed);
  void updateAnimatedTiles(double elapsed);
  void advanceTransition(double elapsed);
  void scrollLayers(double elapsed);
  void advanceShake();

  // The screen set-up again (or, keeping the window's size, fitted to it) and what
  // follows it.
  void redoScreen(bool keepWindowSize);
  void unhookFrameHandler();
  // Removes every stage and window handler and stops being the engine.
  void unhookAll();
  void resetSceneFields();
  void dropSceneFields();
  void initPhysics();
  // The scene of that id from the game model, or an empty one of the screen's size
  // when the game has no data files; null when there is none.
  SceneRef findScene(std::int32_t sceneID);
  void loadDeferredActors();
  void installModelHooks();
  // The hooks the config, the input and the drawing call up through
  // (engine/EngineHooks.cpp); in place before the engine begins.
  static void installFloorHooks();
  static void resetFloorHooks();
  void decodeImagesAhead(const SceneRef& next);

  std::unique_ptr<box2D::dynamics::B2DebugDraw> debugDraw_;
  std::unique_ptr<box2D::dynamics::B2DebugGraphics> debugSurface_;

  platform::display::ListenerId enterFrameId_ = 0, deactivateId_ = 0, activateId_ = 0, resizeId_ = 0;
  WindowSignal::Id restoreId_ = 0, maximizeId_ = 0, fullscreenId_ = 0, frameShownId_ = 0;
  // The scene whose images are being decoded ahead, until it has loaded.
  static constexpr std::int32_t kNoScene = INT32_MIN;
  std::int32_t decodingAheadFor_ = kNoScene;
  // The scene to read ahead, and the one whose records were read ahead, until it loads.
  std::int32_t sceneToRead_ = kNoScene;
  std::int32_t sceneReadAhead_ = kNoScene;
  void readSceneAhead();
};

}  // namespace zorbyne
