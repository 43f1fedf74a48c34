/*
 * Carries a game engine from start-up through scene changes to shutdown. The constructor takes
 * over the root display object, hooks stage and window events and calls begin, which sets up
 * layers, attributes, sound channels and the first scene. A scene change has two steps:
 * switchScene records the target and starts the leaving transition, then enterScene tears the old
 * scene down and loads the new one. Platform work goes through EngineServices. Screen, camera and
 * timing values are static, so they outlive an engine until resetStatics puts them back.
 */
#include "zorbyne/Engine.h"

#include <cmath>
#include <cstdio>
#include <random>

#include "platform/display/DisplayTree.h"
#include "platform/display/Event.h"
#include "runtime/Convert.h"
#include "zorbyne/Config.h"
#include "zorbyne/EngineClock.h"
#include "zorbyne/EngineScenes.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/Universal.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne {

using runtime::Dynamic;
using utils::Log;
namespace pd = platform::display;

// The generator is seeded once, on the first call, and yields values in the half-open range [0,
// 1). As a std::function it can be replaced, for instance by a fixed sequence.
std::function<double()> Engine::random = [] {
  static std::mt19937_64 gen{std::random_device{}()};
  return std::uniform_real_distribution<double>(0.0, 1.0)(gen);
};

// ---- construction ----

Engine::Engine(std::shared_ptr<Universal> rootObject,
               std::vector<std::shared_ptr<Extension>> exts) {
  isFullScreen = false;
  ignoreResize = false;
  keyPollOccurred = false;
  sceneInitialized = false;
  isHUDZoomable = false;
  zoomMultiplier = 1.0;
  extensions = std::move(exts);

  // Without a window the type stays empty, so that case takes the warning branch too.
  UniversalWindow* win = Universal::window;
  std::string type = win ? win->renderContextType() : std::string();
  if (type == "opengl" || type == "opengles" || type == "webgl") {
    EngineServices::get().glInitialize();
  } else {
    Log::warn("WARNING: Unexpectedly running without a GL context.",
              runtime::CallSite("com/zorbyne/Engine", 772, "com.zorbyne.Engine", "new"));
  }

  // Made before begin runs, which adds it to the root. Without shader support it stays null and
  // begin leaves it out.
  if (EngineServices::get().shadersSupported()) {
    shaderLayer = std::make_shared<pd::Sprite>();
    shaderLayer->name = "Shader Layer";
  }

  rootObject->mouseChildren = false;
  rootObject->mouseEnabled = false;
  // The setting can only switch debug drawing on; when it is false, an earlier DEBUG_DRAW value
  // stays.
  if (Config::debugDraw) DEBUG_DRAW = true;
  // Set before begin, so extensions and scene building can already find the engine through the
  // static.
  engine = this;
  root = rootObject;
  isFullScreen = Config::startInFullScreen;

  screenScaleX = unzoomedScaleX = root->scaleX;
  screenScaleY = unzoomedScaleY = root->scaleY;
  screenOffsetX = runtime::truncToInt32(root->x);
  screenOffsetY = runtime::truncToInt32(root->y);
  NO_PHYSICS = Config::physicsMode == 1;

  // A stage that is already set is kept. If there is none, no frame updates are hooked at all.
  if (!stage) stage = root->stage();
  if (stage) {
    // The listeners capture a bare this, so their ids are kept and unhookAll must remove them
    // before the engine is destroyed.
    enterFrameId_ = stage->addEventListener(pd::Event::ENTER_FRAME, [this](pd::Event&) { onUpdate(); });
    deactivateId_ = stage->addEventListener(pd::Event::DEACTIVATE, [this](pd::Event&) { onFocusLost(); });
    activateId_ = stage->addEventListener(pd::Event::ACTIVATE, [this](pd::Event&) { onFocus(); });
    resizeId_ = stage->addEventListener(pd::Event::RESIZE, [this](pd::Event&) { onWindowResize(); });
  }
  if (win) {
    restoreId_ = win->onRestore.add([this] { onWindowRestore(); });
    maximizeId_ = win->onMaximize.add([this] { onWindowMaximize(); });
    fullscreenId_ = win->onFullscreen.add([this] { onWindowFullScreen(); });
    if (isFullScreen && !win->fullscreenFlag()) win->setFullscreenFlag(true);
  }

  // An exception leaving a constructor means the destructor won't run, so the hooks made above
  // have to be undone here.
  try {
    begin(Config::initSceneID);
  } catch (...) {
    // A failed start leaves no engine behind: nothing may still call into it.
    unhookAll();
    throw;
  }
}

// Can be called repeatedly: ids are zeroed after removal, and a zero id is skipped. Failed start,
// resetStatics and the destructor all rely on that.
void Engine::unhookAll() {
  if (stage) {
    if (enterFrameId_) stage->removeEventListener(pd::Event::ENTER_FRAME, enterFrameId_);
    if (deactivateId_) stage->removeEventListener(pd::Event::DEACTIVATE, deactivateId_);
    if (activateId_) stage->removeEventListener(pd::Event::ACTIVATE, activateId_);
    if (resizeId_) stage->removeEventListener(pd::Event::RESIZE, resizeId_);
  }
  enterFrameId_ = deactivateId_ = activateId_ = resizeId_ = 0;
  if (UniversalWindow* win = Universal::window) {
    if (restoreId_) win->onRestore.remove(restoreId_);
    if (maximizeId_) win->onMaximize.remove(maximizeId_);
    if (fullscreenId_) win->onFullscreen.remove(fullscreenId_);
  }
  restoreId_ = maximizeId_ = fullscreenId_ = 0;
  // The static is cleared only while it still points here, so destroying an old engine does not
  // detach a newer one.
  if (engine == this) engine = nullptr;
}

Engine::~Engine() { unhookAll(); }

// ---- beginning ----

void Engine::begin(std::int32_t initSceneID) {
  EngineServices& sv = EngineServices::get();
  loadedAtlases.clear();
  atlasesToLoad.clear();
  atlasesToUnload.clear();

  sv.inputEnable();
  sv.inputDefine(INTERNAL_SHIFT, {16});
  sv.inputDefine(INTERNAL_CTRL, {17});
  sv.inputDefine(INTERNAL_COMMAND, {15});

  landscape = Config::landscape;
  const double w = Universal::logicalWidth;
  const double h = Universal::logicalHeight;
  screenWidth = runtime::truncToInt32(w);
  screenHeight = runtime::truncToInt32(h);
  screenWidthHalf = runtime::truncToInt32(w * 0.5);
  screenHeightHalf = runtime::truncToInt32(h * 0.5);

  sv.loadGameData();
  loadGameDataFiles();
  // Asked for after the game data has been loaded, and stored with the atlas id as both key and
  // value.
  for (std::int32_t id : sv.activeAtlases()) atlasesToLoad[id] = id;

  g = sv.makeDrawing();
  started = true;

  shakeIntensity = 0.01;
  tileUpdated = false;
  shakeTimer = 0;
  isShaking = false;
  leave = nullptr;
  enter = nullptr;
  cameraX = cameraY = 0;
  acc = 0;
  lastTime = static_cast<double>(EngineClock::now());

  sceneWidth = runtime::truncToInt32(w);
  sceneHeight = runtime::truncToInt32(h);

  // Layers are stacked in the order they are added: colour at the bottom, then master, HUD,
  // transition, debug and shader layers. Moving an addChild call changes what covers what.
  colorLayer = std::make_shared<pd::Shape>();
  colorLayer->name = "Color Layer";
  root->addChild(colorLayer);
  master = std::make_shared<pd::Sprite>();
  master->name = "Master";
  root->addChild(master);
  hudLayer = std::make_shared<EngineHudLayer>();
  hudLayer->name = "HUD Layer";
  root->addChild(hudLayer);
  transitionLayer = std::make_shared<pd::Sprite>();
  transitionLayer->name = "Transition Layer";
  root->addChild(transitionLayer);
  debugLayer = std::make_shared<pd::Sprite>();
  debugLayer->name = "Debug Layer";
  root->addChild(debugLayer);
  if (shaderLayer) root->addChild(shaderLayer);
  // The mask belongs to the root, so one that already exists is reused. It is added last to lie
  // above the other layers.
  if (!root->maskLayer) {
    root->maskLayer = std::make_shared<pd::Shape>();
    root->maskLayer->name = "Mask Layer";
  }
  root->addChild(root->maskLayer);

  actorsToCreateInNextScene.clear();
  gameAttributes = runtime::makeMap();
  savableAttributes = runtime::makeMap();
  setStatsVisible(Config::showConsole);

  // A shallow copy: list and map values stay shared with the game model.
  if (runtime::MapRef initial = sv.initialGameAttributes()) {
    for (const auto& [k, v] : initial->entries()) gameAttributes->set(k, v);
  }

  channels.clear();
  // Channel n sits at index n, from 0 to 31.
  for (std::int32_t n = 0; n < 32; ++n) channels.push_back(sv.makeSoundChannel(n));

  // Extensions are initialized before the first loadScene, which may already call their own
  // loadScene.
  for (std::size_t i = 0; i < extensions.size(); ++i) extensions[i]->initialize();

  sceneToEnter = initSceneID;
  loadScene(initSceneID);
  sceneInitialized = true;
}

// ---- scenes: the least the loop needs until scene loading lands ----

void Engine::resetSceneFields() {
  // Gives the scene fresh containers in place of those cleanup set to null. It must run before
  // anything registers in them, which is why loadScene calls it first.
  tasks = std::make_shared<std::vector<TaskRef>>();
  regions = std::make_shared<std::map<std::int32_t, std::shared_ptr<EngineRegion>>>();
  allActors = std::make_shared<std::map<std::int32_t, ActorRef>>();
  layers = std::make_shared<std::map<std::int32_t, std::shared_ptr<EngineLayer>>>();
  interactiveLayers = std::make_shared<std::vector<std::shared_ptr<EngineLayer>>>();
  animatedTiles = std::make_shared<std::vector<std::shared_ptr<EngineTile>>>();
  collisionPairs = std::make_shared<std::map<std::int32_t, bool>>();
  disableCollisionList = std::make_shared<std::vector<ActorRef>>();
  whenKeyPressedEvents = std::make_shared<EngineEventMap>();
  // New event objects keep listeners of the last scene from carrying over. The list names the same
  // events as the one in cleanup, so an event added to one belongs in the other.
  for (EventRef* e : {&whenAnyKeyPressed, &whenAnyKeyReleased, &whenAnyGamepadPressed,
                      &whenAnyGamepadReleased, &whenUpdated, &whenDrawing, &whenMousePressed,
                      &whenMouseReleased, &whenMouseMoved, &whenMouseDragged, &whenPaused,
                      &whenScreenSizeChanged, &whenGameScaleChanged, &whenSwiped,
                      &whenMTStarted, &whenMTDragged, &whenMTEnded, &whenFocusChanged}) {
    *e = std::make_shared<EngineEvent>();
  }
  // Full-screen listeners belong to the engine, not to a scene.
  if (!whenFullscreenChanged) whenFullscreenChanged = std::make_shared<EngineEvent>();
}

// Loads a scene by one of two routes: with a GameModel instance, loadSceneFromData takes over and
// the rest is skipped; otherwise EngineServices builds the scene.
void Engine::loadScene(std::int32_t sceneID) {
  EngineServices& sv = EngineServices::get();
  resetSceneFields();
  nextID = 0;
  if (!preservePadding) paddingLeft = paddingRight = paddingTop = paddingBottom = 0;

  if (models::GameModel::instance) {
    loadSceneFromData(sceneID);
    return;
  }
  // An id of -1 skips the first attempt. Both that and an id that yields no scene fall back to the
  // configured initial scene.
  SceneRef s = sceneID == -1 ? nullptr : sv.buildScene(*this, sceneID);
  if (!s) s = sv.buildScene(*this, Config::initSceneID);
  if (!s) {
    std::string text = "Could not load scene: " + std::to_string(sceneID);
    Log::error(text);
    // The shipped start-up silences the log; a game that stops must still say why.
    if (traceSilenced || Log::level < runtime::LogLevel::Error)
      std::fprintf(stderr, "%s\n", text.c_str());
    // Only the frame updates stop; the other stage and window listeners stay hooked until
    // unhookAll.
    unhookFrameHandler();
    return;
  }
  scene = s;
  sceneWidth = s->sceneWidth;
  sceneHeight = s->sceneHeight;
  gravityX = s->gravityX;
  gravityY = s->gravityY;
  behaviors = sv.makeBehaviors();
  for (std::size_t i = 0; i < extensions.size(); ++i) extensions[i]->loadScene(scene.get());
  // Created after the extensions have loaded the scene, so they can't count on a world there. With
  // NO_PHYSICS it stays null for the whole scene.
  world = NO_PHYSICS ? nullptr : sv.createWorld(gravityX, gravityY);
}

// Only prepares the change; the old scene stays until enterScene runs. A request made while either
// transition is active is dropped, not queued.
void Engine::switchScene(std::int32_t sceneID, TransitionRef leaveT, TransitionRef enterT) {
  if (enter && enter->isActive()) return;
  if (leave && leave->isActive()) return;
  Log::info("Switching to scene " + std::to_string(sceneID));
  // Null transitions become instant ones, so both pointers are set from here on.
  leave = leaveT ? std::move(leaveT) : std::make_shared<InstantTransition>();
  enter = enterT ? std::move(enterT) : std::make_shared<InstantTransition>();
  if (!leave->isComplete()) leave->start();
  sceneToEnter = sceneID;
}

// Swaps the scenes. sceneInitialized is false while the scene fields are null or half built, and
// turns true again only after loadScene returns.
void Engine::enterScene() {
  if (enter && !enter->isComplete()) enter->start();
  if (leave) leave->cleanup();
  leave = nullptr;
  sceneInitialized = false;
  cleanup();
  loadScene(sceneToEnter);
  sceneInitialized = true;
}

void Engine::cleanup() {
  if (content) content->cleanup();
  content = nullptr;
  if (master) master->removeChildren();
  if (behaviors) behaviors->destroy();
  camera = nullptr;
  if (allActors) {
    // The local reference keeps the map alive even if a callback replaces allActors. Actors are
    // told first, while the scene, its layers and its regions still exist.
    auto actors = allActors;
    for (auto& [id, a] : *actors) a->onRemoved();
  }
  allActors = nullptr;
  scene = nullptr;
  tasks = nullptr;
  regions = nullptr;
  layers = nullptr;
  interactiveLayers = nullptr;
  animatedTiles = nullptr;
  collisionPairs = nullptr;
  disableCollisionList = nullptr;
  whenKeyPressedEvents = nullptr;
  for (EventRef* e : {&whenAnyKeyPressed, &whenAnyKeyReleased, &whenAnyGamepadPressed,
                      &whenAnyGamepadReleased, &whenUpdated, &whenDrawing, &whenMousePressed,
                      &whenMouseReleased, &whenMouseMoved, &whenMouseDragged, &whenPaused,
                      &whenScreenSizeChanged, &whenGameScaleChanged, &whenSwiped, &whenMTStarted,
                      &whenMTDragged, &whenMTEnded, &whenFocusChanged}) {
    *e = nullptr;
  }
  // Extensions clean up after the engine has let go of its scene fields, but before the world is
  // released.
  for (std::size_t i = 0; i < extensions.size(); ++i) extensions[i]->cleanupScene();
  EngineServices::get().inputUpdate();
  world = nullptr;
}

void Engine::unhookFrameHandler() {
  if (stage && enterFrameId_) stage->removeEventListener(pd::Event::ENTER_FRAME, enterFrameId_);
  // Zeroing the id keeps unhookAll from removing the same listener twice.
  enterFrameId_ = 0;
}

// ---- game attributes and scene messages ----

Dynamic Engine::getGameAttribute(const std::string& name) { return gameAttributes->get(name); }

void Engine::setGameAttribute(const std::string& name, const Dynamic& value) {
  gameAttributes->set(name, value);
}

void Engine::restoreGameAttributes() {
  // Fetched before the clear, so the old values survive if this call throws. The map object itself
  // is kept, so other holders of it see the restored values.
  runtime::MapRef fresh = EngineServices::get().freshGameAttributes();
  gameAttributes->clear();
  if (fresh) {
    for (const auto& [k, v] : fresh->entries()) gameAttributes->set(k, v);
  }
}

// This and the three methods below need behaviors to be set, which loadScene does, so they can't
// be used before a scene is loaded.
Dynamic Engine::getValue(const std::string& b, const std::string& a) {
  return behaviors->getAttribute(b, a);
}

void Engine::setValue(const std::string& b, const std::string& a, const Dynamic& v) {
  behaviors->setAttribute(b, a, v);
}

Dynamic Engine::say(const std::string& b, const std::string& msg, const runtime::ArrayRef& args) {
  return behaviors->call2(b, msg, args);
}

Dynamic Engine::shout(const std::string& msg, const runtime::ArrayRef& args) {
  return behaviors->call(msg, args);
}

// ---- reloading ----

void Engine::reloadScreen() {
  // Saved before initScreen runs, because the comparisons further down decide which resources,
  // scales and listeners need an update.
  const std::string oldBase = IMG_BASE;
  const double oldScale = SCALE;
  const std::int32_t oldW = screenWidth;
  const std::int32_t oldH = screenHeight;

  root->initScreen(isFullScreen);
  screenWidth = runtime::truncToInt32(Universal::logicalWidth);
  screenWidthHalf = runtime::truncToInt32(screenWidth * 0.5);
  screenHeight = runtime::truncToInt32(Universal::logicalHeight);
  screenHeightHalf = runtime::truncToInt32(screenHeight * 0.5);

  if (colorLayer) {
    // The background repaints at the new size; the scene's own background drawing
    // replaces this plain fill when it lands.
    auto& gr = colorLayer->graphics();
    // Without the clear, each reload would draw another rectangle over the last.
    gr.clear();
    gr.beginFill(static_cast<std::uint32_t>(scene ? scene->colorBackground : 0));
    // Logical size times scale: 640 by 480 at a SCALE of 1.5 fills 960 by 720.
    gr.drawRect(0, 0, std::trunc(screenWidth * SCALE), std::trunc(screenHeight * SCALE));
    gr.endFill();
  }

  const bool sizeChanged = screenWidth != oldW || screenHeight != oldH;
  const bool scaleChanged = !(SCALE == oldScale);
  // Comes before the scale listeners below, so they run with the reloaded resources in place. A
  // scale change that keeps IMG_BASE reloads nothing.
  if (IMG_BASE != oldBase) EngineServices::get().reloadScaledResources();
  if (scaleChanged) {
    if (debugDrawer) debugDrawer->setDrawScale(SCALE * 10);
    if (g) {
      g->scaleY = SCALE;
      g->scaleX = SCALE;
    }
    pd::applyToAllChildren(*root, [](pd::DisplayObject& o) {
      if (!dynamic_cast<pd::DisplayObjectContainer*>(&o)) return;
      if (auto* l = dynamic_cast<EngineScaleUpdateListener*>(&o)) l->updateScale();
    });
    if (allActors) {
      // Actors are only flagged here, not recomputed; dead and recycled ones are passed over.
      for (auto& [id, a] : *allActors)
        if (!a->dead && !a->recycled) a->updateMatrix = true;
    }
    if (g) g->resetFont();
  }

  screenScaleX = unzoomedScaleX = root->scaleX;
  screenScaleY = unzoomedScaleY = root->scaleY;
  screenOffsetX = runtime::truncToInt32(root->x);
  screenOffsetY = runtime::truncToInt32(root->y);
  if (stats && stage) {
    // Keeps the display at the right edge: a stage 800 wide and stats 120 wide give x = 680.
    stats->x = stage->stageWidth() - stats->getWidth();
    stats->y = 0;
  }
  if (shaders) {
    for (std::size_t i = 0; i < shaders->size(); ++i) (*shaders)[i]->rebuild();
  }
  // Listeners run last so they see the new sizes, offsets and shaders. One reload can fire both
  // events, scale first.
  if (scaleChanged) invokeListeners(whenGameScaleChanged.get(), {}, "reloadScreen");
  if (sizeChanged) invokeListeners(whenScreenSizeChanged.get(), {}, "reloadScreen");
}

void Engine::reloadGame() {
  if (am) am->callStatic("reloadGame", {});
}

void Engine::addReloadListener(runtime::FunctionRef listener) {
  if (!am) return;
  Dynamic list = am->getStatic("reloadListeners");
  // Appended only when the static holds an array; otherwise the listener is not kept.
  if (list.isArray()) list.getArray()->push_back(Dynamic(std::move(listener)));
}

void Engine::reloadTracingConfig() {
  // Looks the function up first, so a missing one is passed over quietly.
  if (am && am->findStatic("reloadTracingConfig")) am->callStatic("reloadTracingConfig", {});
}

void Engine::resetStatics() {
  // The live engine must be unhooked before stage is cleared below, since unhookAll needs the
  // stage to remove its listeners. The object itself is not destroyed, and its destructor later
  // finds the ids already zero.
  if (Engine* e = engine) {
    if (e->stats && e->stats->parent()) e->stats->parent()->removeChild(e->stats);
    e->unhookAll();
  }
  NO_PHYSICS = false;
  DEBUG_DRAW = false;
  IMG_BASE = "";
  SCALE = 1.0;
  engine = nullptr;
  landscape = false;
  cameraX = cameraY = 0;
  screenScaleX = screenScaleY = unzoomedScaleX = unzoomedScaleY = 0;
  screenOffsetX = screenOffsetY = screenWidth = screenHeight = 0;
  sceneWidth = sceneHeight = screenWidthHalf = screenHeightHalf = 0;
  paused = false;
  started = false;
  physicsScale = 10.0;
  preservePadding = false;
  paddingLeft = paddingRight = paddingTop = paddingBottom = 0;
  stage = nullptr;
  STEP_SIZE = 10;
  MS_PER_SEC = 1000;
  elapsedTime = 0;
  timeScale = 1.0;
  totalElapsedTime = 0;
  debugDrawer = nullptr;
}

void Engine::setStatsVisible(bool visible) {
  // The stats pointer doubles as the visible state, so asking for the current state changes
  // nothing and a second display is never made.
  if (visible == (stats != nullptr)) return;
  if (!visible) {
    if (stats->parent()) stats->parent()->removeChild(stats);
    stats = nullptr;
    return;
  }
  stats = EngineServices::get().makeStats();
  // Without a stage the display is created but not attached to anything.
  if (stage) {
    stage->addChild(stats);
    stats->x = stage->stageWidth() - stats->getWidth();
  }
  stats->y = 0;
}

}  // namespace zorbyne
