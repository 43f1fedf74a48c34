/*
 * Builds and tears down the object that runs the game, and answers the scripts' lookups on it.
 * Construction hooks the stage and window events, then begin lays out the display layers, copies
 * the game attributes, makes the sound channels and loads the first scene. State is split between
 * the instance and statics such as engine, stage and SCALE; unhookAll needs stage and engine still
 * set, so resetStatics calls it before clearing them. redoScreen repeats the screen set-up,
 * compares the new size and scale with the old, and refreshes what depends on them.
 */
#include "zorbyne/engine/Engine.h"

#include <cmath>
#include <cstdio>
#include <random>

#include "box2D/common/math/B2Vec2.h"
#include "box2D/dynamics/B2DebugDraw.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/Event.h"
#include "runtime/Convert.h"
#include "vrk/io/VrkReader.h"
#include "zorbyne/behavior/BehaviorManager.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/behavior/TimedTask.h"
#include "zorbyne/config/Config.h"
#include "zorbyne/engine/EngineScaleUpdateListener.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/graphics/GLUtil.h"
#include "zorbyne/graphics/shaders/PostProcess.h"
#include "zorbyne/graphics/transitions/Transition.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/io/GameReader.h"
#include "zorbyne/io/vrk/Records.h"
#include "zorbyne/loader/Data.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/Atlas.h"
#include "zorbyne/models/Background.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/models/Region.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/SoundChannel.h"
#include "zorbyne/models/actor/Group.h"
#include "zorbyne/models/actor/Sprite.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/models/scene/Placements.h"
#include "zorbyne/models/scene/layers/BackgroundLayer.h"
#include "zorbyne/scenecontent/SceneContent.h"
#include "zorbyne/statics/EngineClock.h"
#include "zorbyne/utils/Log.h"
#include "zorbyne/window/Universal.h"

namespace zorbyne {

SKV_CLASS_DEFINE(Engine)
SKV_CONSTRUCTOR_DEFINE(Engine, std::shared_ptr<Universal>, std::vector<std::shared_ptr<Extension>>)
SKV_CLASS_DEFINE(Extension)

using runtime::Dynamic;
using utils::Log;
namespace pd = platform::display;

// The generator is seeded on the first call and kept between calls, so later numbers continue one
// sequence.
std::function<double()> Engine::random = [] {
  static std::mt19937_64 gen{std::random_device{}()};
  return std::uniform_real_distribution<double>(0.0, 1.0)(gen);
};

// ---- construction ----

Engine::Engine(std::shared_ptr<Universal> rootObject, std::vector<std::shared_ptr<Extension>> exts) {
  isFullScreen = false;
  ignoreResize = false;
  keyPollOccurred = false;
  sceneInitialized = false;
  isHUDZoomable = false;
  zoomMultiplier = 1.0;
  extensions = std::move(exts);

  // Without a window the type stays empty, which takes the warning branch below: start-up goes on,
  // but GLUtil is not initialized here.
  UniversalWindow* win = Universal::window;
  std::string type = win ? win->renderContextType() : std::string();
  if (type == "opengl" || type == "opengles" || type == "webgl") {
    graphics::GLUtil::initialize();
  } else {
    Log::warn("WARNING: Unexpectedly running without a GL context.",
              runtime::CallSite("com/zorbyne/Engine", 772, "com.zorbyne.Engine", "new"));
  }

  // Where post-processing is unsupported shaderLayer stays null, and begin tests for that before
  // adding it to the root.
  if (graphics::shaders::PostProcess::get_isSupported()) {
    shaderLayer = std::make_shared<pd::Sprite>();
    shaderLayer->name = "Shader Layer";
  }

  // A root is all the engine needs: created by name without one, it fails here.
  runtime::notNull(rootObject.get());
  rootObject->mouseChildren = false;
  rootObject->mouseEnabled = false;
  // The setting can only switch the flag on here: a DEBUG_DRAW that is already true stays true
  // when the config says false.
  if (Config::debugDraw) DEBUG_DRAW = true;
  // Both pointers are set before begin runs, so code reached from the first scene's load finds
  // this engine. unhookAll clears each one only if it still points here.
  engine = this;
  behavior::Script::engine = this;
  installFloorHooks();
  root = rootObject;
  isFullScreen = Config::fullScreenAtStart();

  screenScaleX = unzoomedScaleX = root->scaleX;
  screenScaleY = unzoomedScaleY = root->scaleY;
  screenOffsetX = runtime::truncToInt32(root->x);
  screenOffsetY = runtime::truncToInt32(root->y);
  // Mode 1 is SIMPLE_PHYSICS in the config text. MINIMAL_PHYSICS, read as 2, and the default 0
  // both leave NO_PHYSICS false.
  NO_PHYSICS = Config::physicsMode == 1;

  // A stage set beforehand is kept; otherwise the root's is taken. With neither, no frame event is
  // hooked, yet the constructor still goes on to begin.
  if (!stage) stage = root->stage();
  if (stage) {
    // Each handler captures this, so it must be removed before the object goes. unhookAll does so
    // by the ids stored here, where zero stands for not hooked.
    enterFrameId_ = stage->addEventListener(pd::Event::ENTER_FRAME, [this](pd::Event&) { onUpdate(); });
    deactivateId_ = stage->addEventListener(pd::Event::DEACTIVATE, [this](pd::Event&) { onFocusLost(); });
    activateId_ = stage->addEventListener(pd::Event::ACTIVATE, [this](pd::Event&) { onFocus(); });
    resizeId_ = stage->addEventListener(pd::Event::RESIZE, [this](pd::Event&) { onWindowResize(); });
  }
  if (win) {
    restoreId_ = win->onRestore.add([this] { onWindowRestore(); });
    maximizeId_ = win->onMaximize.add([this] { onWindowMaximize(); });
    fullscreenId_ = win->onFullscreen.add([this] { onWindowFullScreen(); });
    frameShownId_ = win->onFrameShown.add([this] { onFrameShown(); });
    if (isFullScreen && !win->fullscreenFlag()) win->setFullscreenFlag(true);
  }

  // C++ runs no destructor for an object whose constructor throws, so the unhooking that ~Engine
  // would do is called by hand before the exception goes on.
  try {
    begin(Config::initSceneID);
  } catch (...) {
    // A failed start leaves no engine behind: nothing may still call into it.
    unhookAll();
    throw;
  }
}

// The destructor still runs for such an object. Its ids are zero and engine does not point to it,
// so unhookAll leaves the running engine's handlers and hooks alone.
Engine::Engine(runtime::Unconstructed) {}

void Engine::unhookAll() {
  if (stage) {
    if (enterFrameId_) stage->removeEventListener(pd::Event::ENTER_FRAME, enterFrameId_);
    if (deactivateId_) stage->removeEventListener(pd::Event::DEACTIVATE, deactivateId_);
    if (activateId_) stage->removeEventListener(pd::Event::ACTIVATE, activateId_);
    if (resizeId_) stage->removeEventListener(pd::Event::RESIZE, resizeId_);
  }
  // Zeroed ids let unhookAll run twice on one engine, as when resetStatics comes before the
  // destructor. frameHandlerActive also takes its answer from enterFrameId_.
  enterFrameId_ = deactivateId_ = activateId_ = resizeId_ = 0;
  if (UniversalWindow* win = Universal::window) {
    if (restoreId_) win->onRestore.remove(restoreId_);
    if (maximizeId_) win->onMaximize.remove(maximizeId_);
    if (fullscreenId_) win->onFullscreen.remove(fullscreenId_);
    if (frameShownId_) win->onFrameShown.remove(frameShownId_);
  }
  restoreId_ = maximizeId_ = fullscreenId_ = frameShownId_ = 0;
  if (behavior::Script::engine == this) behavior::Script::engine = nullptr;
  // The model hooks are static and capture the engine that installed them. Once another engine has
  // taken over they are that engine's, so they are cleared only while this one is current.
  if (engine == this) {
    engine = nullptr;
    models::ActorEngine::soundFinished = nullptr;
    models::ActorEngine::channels.clear();
    models::ActorEngine::backgroundLayers = nullptr;
    models::ActorEngine::tilesChanged = nullptr;
    models::actor::Sprite::refreshActors = nullptr;
  }
}

// Divides both parts by physicsScale: at a scale of 10, (320, 50) becomes (32, 5), and
// vToPixelUnits turns it back. Only the first access needs the null check, since it raises before
// the second is reached.
box2D::common::math::B2Vec2* Engine::vToPhysicalUnits(box2D::common::math::B2Vec2* v) {
  runtime::notNull(v).x /= physicsScale;
  v->y /= physicsScale;
  return v;
}

box2D::common::math::B2Vec2* Engine::vToPixelUnits(box2D::common::math::B2Vec2* v) {
  runtime::notNull(v).x *= physicsScale;
  v->y *= physicsScale;
  return v;
}

Engine::~Engine() {
  unhookAll();
  // The scene goes before the objects its actors point into.
  content = nullptr;
  releaseRetired();
  // debugDrawer is a plain static pointer to an object this engine owns, so it would dangle once
  // debugDraw_ is destroyed. A drawer belonging to another engine is left in place.
  if (debugDrawer && debugDrawer == debugDraw_.get()) debugDrawer = nullptr;
}

// Call this after channels is filled: ActorEngine gets plain pointers to the channels, not shares
// in them. The callbacks outlive a scene, so those that need content test it at each call.
void Engine::installModelHooks() {
  models::ActorEngine::soundFinished = [this](std::int32_t n) { soundFinished(n); };
  models::ActorEngine::channels.clear();
  for (auto& c : channels) models::ActorEngine::channels.push_back(c.get());
  models::actor::Sprite::refreshActors = [this](models::actor::Sprite& sprite, std::int32_t animID) {
    if (!content) return;
    // Actors are matched by the address of their sprite, and the loop has no early exit, so each
    // actor found with that sprite reloads the animation.
    for (auto& [id, a] : content->allActors)
      if (a && a->sprite.get() == &sprite) a->reloadAnimationGraphics(animID);
  };
  models::ActorEngine::tilesChanged = [this] { tileUpdated = true; };
  models::ActorEngine::backgroundLayers = [this] {
    std::vector<models::scene::layers::BackgroundLayer*> out;
    if (!content) return out;
    for (auto& [order, l] : content->layersToDraw)
      if (auto* b = dynamic_cast<models::scene::layers::BackgroundLayer*>(l)) out.push_back(b);
    return out;
  };
}

// ---- beginning ----

void Engine::begin(std::int32_t initSceneID) {
  loadedAtlases.clear();
  atlasesToLoad.clear();
  atlasesToUnload.clear();

  Input::enable();
  Input::define(INTERNAL_SHIFT, {16});
  Input::define(INTERNAL_CTRL, {17});
  Input::define(INTERNAL_COMMAND, {15});

  landscape = Config::landscape;
  const double w = Universal::logicalWidth;
  const double h = Universal::logicalHeight;
  // Fractions are cut off towards zero: a logical width of 853.5 gives a screenWidth of 853 and a
  // half of 426.
  screenWidth = runtime::truncToInt32(w);
  screenHeight = runtime::truncToInt32(h);
  screenWidthHalf = runtime::truncToInt32(w * 0.5);
  screenHeightHalf = runtime::truncToInt32(h * 0.5);

  if (loadGameDataFiles()) {
    // The map serves as a set, with each atlas ID stored under itself. Inactive atlases are not
    // queued here.
    for (auto& [id, atlas] : models::GameModel::instance->atlases)
      if (atlas && atlas->active) atlasesToLoad[atlas->ID] = atlas->ID;
  }

  g = std::make_shared<graphics::G>();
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

  // Later children are drawn in front, so the order of the addChild calls is the layering: colour,
  // master, HUD, transitions, debug, shader and mask. Moving a call changes what covers what.
  colorLayer = std::make_shared<pd::Shape>();
  colorLayer->name = "Color Layer";
  root->addChild(colorLayer);
  master = std::make_shared<pd::Sprite>();
  master->name = "Master";
  root->addChild(master);
  hudLayer = std::make_shared<models::scene::Layer>(-1, "__hud__", -1, 0, 0, 1.0, pd::BlendMode::NORMAL, nullptr);
  hudLayer->name = "HUD Layer";
  root->addChild(hudLayer);
  transitionLayer = std::make_shared<pd::Sprite>();
  transitionLayer->name = "Transition Layer";
  root->addChild(transitionLayer);
  coverLayer = std::make_shared<models::scene::Layer>(-2, "__cover__", -2, 0, 0, 1.0, pd::BlendMode::NORMAL, nullptr);
  coverLayer->name = "Cover Layer";
  transitionLayer->addChild(coverLayer);
  debugLayer = std::make_shared<pd::Sprite>();
  debugLayer->name = "Debug Layer";
  root->addChild(debugLayer);
  if (shaderLayer) root->addChild(shaderLayer);
  // The root may already carry a mask layer, which is then used again. It is added last so that it
  // lies over the other layers.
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
  if (auto* model = models::GameModel::instance.get(); model && model->gameAttributes) {
    for (const auto& [k, v] : model->gameAttributes->entries()) gameAttributes->set(k, v);
  }

  // Channels must exist before installModelHooks copies their addresses. Refilling this list later
  // without calling it again would leave ActorEngine with the old ones.
  channels.clear();
  for (std::int32_t n = 0; n < models::SoundChannel::COUNT; ++n)
    channels.push_back(std::make_shared<models::SoundChannel>(this, n));
  installModelHooks();

  // Extensions start once attributes, layers and channels are ready but before a scene is loaded.
  // The size is read again on each turn, so an extension appended during the loop is initialized
  // too.
  for (std::size_t i = 0; i < extensions.size(); ++i) extensions[i]->initialize();

  sceneToEnter = initSceneID;
  loadScene(initSceneID);
  // Reached only when loadScene returns normally; if it throws, the flag stays false and the
  // constructor unhooks the engine.
  sceneInitialized = true;
}

// ---- game attributes and scene messages ----

Dynamic Engine::getGameAttribute(const std::string& name) { return gameAttributes->get(name); }

void Engine::setGameAttribute(const std::string& name, const Dynamic& value) { gameAttributes->set(name, value); }

// The new values are read before the old are cleared, so a read that throws leaves the attributes
// as they were. If the read yields no game record, the map ends up empty.
void Engine::restoreGameAttributes() {
  runtime::MapRef fresh;
  // The game data is read again instead of being copied from the model, because the model shares
  // its list and map values with the running game, which may have changed them in place.
  if (auto reader = Data::get()->readGameVrk()) {
    ::vrk::io::VrkValue rootValue = reader->getRoot();
    if (auto* game = rootValue.as<io::vrk::VrkGame>()) fresh = io::GameReader::readGameAttributes(*game);
  }
  // The same map is emptied and refilled, not replaced, because getGameAttributes hands it out and
  // its holders must see the restored values. Attributes added during play disappear.
  gameAttributes->clear();
  if (fresh) {
    for (const auto& [k, v] : fresh->entries()) gameAttributes->set(k, v);
  }
}

Dynamic Engine::getValue(const std::string& b, const std::string& a) {
  // Without a behaviour manager this raises a null reference error, as do setValue, say and shout.
  // The lookups by id further down return an empty value instead.
  if (!behaviors) throw runtime::NullObjectReference();
  return behaviors->getAttribute(b, a);
}

void Engine::setValue(const std::string& b, const std::string& a, const Dynamic& v) {
  if (!behaviors) throw runtime::NullObjectReference();
  behaviors->setAttribute(b, a, v);
}

Dynamic Engine::say(const std::string& b, const std::string& msg, const runtime::ArrayRef& args) {
  if (!behaviors) throw runtime::NullObjectReference();
  return behaviors->call2(b, msg, args);
}

// Takes no behaviour name and hands the message to the manager as a whole, where say addresses one
// behaviour by name.
Dynamic Engine::shout(const std::string& msg, const runtime::ArrayRef& args) {
  if (!behaviors) throw runtime::NullObjectReference();
  return behaviors->call(msg, args);
}

// ---- the script host ----

Dynamic Engine::getActor(std::int32_t id) {
  if (!content) return {};
  models::Actor* a = content->getActor(id);
  if (!a) return {};
  // The value shares ownership of the actor through shared_from_this, so a script that keeps it
  // does not end up with a dangling pointer when the scene lets the actor go.
  return Dynamic(std::static_pointer_cast<models::Actor>(a->shared_from_this()));
}

Dynamic Engine::getRegion(std::int32_t id) {
  if (!content) return {};
  // find is used because operator[] would insert a null region for an unknown id. An id stored
  // with a null pointer is treated as unknown too.
  auto it = content->regions.find(id);
  if (it == content->regions.end() || !it->second) return {};
  return Dynamic(std::static_pointer_cast<models::Actor>(it->second->shared_from_this()));
}

Dynamic Engine::getGroup(std::int32_t id) {
  if (!content) return {};
  auto it = content->groups.find(id);
  if (it == content->groups.end() || !it->second) return {};
  return Dynamic(std::static_pointer_cast<runtime::Object>(it->second));
}

Dynamic Engine::getResource(std::int32_t id) {
  auto r = models::ActorEngine::resource(id);
  return r ? Dynamic(std::static_pointer_cast<runtime::Object>(r)) : Dynamic();
}

Dynamic Engine::getScene(std::int32_t id) {
  auto* model = models::GameModel::instance.get();
  if (!model) return {};
  auto it = model->scenes.find(id);
  return it == model->scenes.end() ? Dynamic() : Dynamic(std::static_pointer_cast<runtime::Object>(it->second));
}

// ---- reloading ----

void Engine::reloadScreen() { redoScreen(false); }

void Engine::fitScreenToWindow() {
  if (isFullScreen || !stage) return;
  // Only a size the stage is not fitted to yet.
  if (stage->stageWidth() == Universal::windowWidth && stage->stageHeight() == Universal::windowHeight) return;
  redoScreen(true);
}

void Engine::redoScreen(bool keepWindowSize) {
  // The old values are taken before the set-up runs, because the comparisons below decide which
  // refreshes are needed. Image base, scale and size are compared separately, since one can change
  // without the others.
  const std::string oldBase = IMG_BASE;
  const double oldScale = SCALE;
  const std::int32_t oldW = screenWidth;
  const std::int32_t oldH = screenHeight;

  {
    // The window's resize the set-up asks for is the engine's own, not the player's.
    struct Own {
      // was takes the flag's value before it is set to true below, and the destructor puts it back
      // at the end of the block, also when the set-up throws. A flag that was already true
      // therefore stays true.
      bool& flag;
      const bool was = flag;
      ~Own() { flag = was; }
    } own{ignoreResize};
    ignoreResize = true;
    if (keepWindowSize) root->fitToWindow();
    else root->initScreen(isFullScreen);
  }
  screenWidth = runtime::truncToInt32(Universal::logicalWidth);
  screenWidthHalf = runtime::truncToInt32(screenWidth * 0.5);
  screenHeight = runtime::truncToInt32(Universal::logicalHeight);
  screenHeightHalf = runtime::truncToInt32(screenHeight * 0.5);

  // The background repaints at the new size.
  if (scene) drawBackground(dynamic_cast<models::Background*>(scene->colorBackground.get()));

  const bool sizeChanged = screenWidth != oldW || screenHeight != oldH;
  // The tiles in view are drawn again for the new screen.
  if (sizeChanged) tileUpdated = true;
  const bool scaleChanged = !(SCALE == oldScale);
  // Scaled resources are reloaded only when the image base changes, and before updateScale runs
  // below, so that listeners work with the new ones.
  if (IMG_BASE != oldBase && Data::instance) Data::instance->reloadScaledResources();
  if (scaleChanged) {
    if (debugDrawer) debugDrawer->setDrawScale(SCALE * 10);
    if (g) {
      g->scaleY = SCALE;
      g->scaleX = SCALE;
    }
    // Only containers are asked to update: an EngineScaleUpdateListener that is not a
    // DisplayObjectContainer is passed over.
    pd::applyToAllChildren(*root, [](pd::DisplayObject& o) {
      if (!dynamic_cast<pd::DisplayObjectContainer*>(&o)) return;
      if (auto* l = dynamic_cast<EngineScaleUpdateListener*>(&o)) l->updateScale();
    });
    if (content) {
      // Dead and recycled actors are skipped; the others are marked so that their matrix is worked
      // out again at the new scale.
      for (auto& [id, a] : content->allActors)
        if (a && !a->dead && !a->recycled) a->updateMatrix = true;
    }
    if (g) g->resetFont();
  }

  screenScaleX = unzoomedScaleX = root->scaleX;
  screenScaleY = unzoomedScaleY = root->scaleY;
  screenOffsetX = runtime::truncToInt32(root->x);
  screenOffsetY = runtime::truncToInt32(root->y);
  if (stats && stage) {
    // Keeps the panel against the right edge: 70 wide on a stage of 800, it goes to x 730.
    stats->x = stage->stageWidth() - stats->getWidth();
    stats->y = 0;
  }
  if (shaders) {
    for (std::size_t i = 0; i < shaders->size(); ++i) (*shaders)[i]->rebuild();
  }
  // Listeners are called last, when sizes, offsets, resources and shaders are already up to date,
  // so what they read is the new state. A change of both scale and size calls both lists, scale
  // first.
  if (scaleChanged) invokeListeners(whenGameScaleChanged.get(), {}, "reloadScreen");
  if (sizeChanged) invokeListeners(whenScreenSizeChanged.get(), {}, "reloadScreen");
}

void Engine::reloadGame() { askStartupToReloadGame(); }

void Engine::addReloadListener(runtime::FunctionRef listener) {
  if (!am) return;
  // Without am, or when this static holds no array, the listener is dropped and no error is
  // raised.
  Dynamic list = am->getStatic("reloadListeners");
  if (list.isArray()) list.getArray()->push_back(Dynamic(std::move(listener)));
}

void Engine::reloadTracingConfig() {
  // The static is looked up before the call, so an am that lacks it is passed over quietly.
  if (am && am->findStatic("reloadTracingConfig")) am->callStatic("reloadTracingConfig", {});
}

void Engine::resetStatics() {
  if (Engine* e = engine) {
    // The stats panel is a child of the stage, not of the root, so it has to be taken off
    // separately.
    if (e->stats && e->stats->parent()) e->stats->parent()->removeChild(e->stats);
    // Must come before stage and engine are set to null below: unhookAll removes its listeners
    // through stage and clears the model hooks only while engine is this object. The engine object
    // itself is not destroyed here.
    e->unhookAll();
  }
  resetFloorHooks();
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
  // A non-null stats is what counts as visible, so asking for the present state again does nothing
  // and no second panel is made.
  if (visible == (stats != nullptr)) return;
  if (!visible) {
    if (stats->parent()) stats->parent()->removeChild(stats);
    stats = nullptr;
    return;
  }
  // A plain panel: the frame-rate overlay of the platform kit has no stand-in here.
  auto panel = std::make_shared<pd::Sprite>();
  panel->name = "Stats";
  panel->graphics().beginFill(0x000033, 0.8);
  panel->graphics().drawRect(0, 0, 70, 48);
  panel->graphics().endFill();
  stats = panel;
  // The panel goes on the stage, outside the root's scaling and offset. Without a stage it is
  // still made, but stays unattached, which is why its parent is tested before removal.
  if (stage) {
    stage->addChild(stats);
    stats->x = stage->stageWidth() - stats->getWidth();
  }
  stats->y = 0;
}

}  // namespace zorbyne
