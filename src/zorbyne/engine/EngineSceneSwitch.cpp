// Scene switching: the transitions that start a switch, entering the next scene,
// the clean-up of the old one, and the load of the new one: the scene model, its
// atlases, the physics world, the content, the actors queued for it and the
// behaviours of the scene and its actors.
#include "zorbyne/engine/Engine.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "box2D/collision/B2AABB.h"
#include "box2D/dynamics/B2DebugDraw.h"
#include "box2D/dynamics/B2World.h"
#include "platform/assets/Assets.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/Event.h"
#include "zorbyne/behavior/Attribute.h"
#include "zorbyne/behavior/Behavior.h"
#include "zorbyne/behavior/BehaviorManager.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/config/Config.h"
#include "zorbyne/graphics/PhysicsDebugGraphics.h"
#include "zorbyne/graphics/transitions/Transition.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/io/GameReader.h"
#include "zorbyne/io/SceneReader.h"
#include "zorbyne/loader/Data.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/Atlas.h"
#include "zorbyne/models/Background.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/actor/ActorType.h"
#include "zorbyne/models/background/Backgrounds.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/models/scene/Placements.h"
#include "zorbyne/models/scene/layers/RegularLayer.h"
#include "zorbyne/scenecontent/SceneContent.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne {

using runtime::Dynamic;
using utils::Log;
namespace pd = platform::display;

namespace {

// The scene content as the engine runs it: actors get their behaviours from the
// engine's behaviour set-up, and the keyed listener tables are the ones the scripts
// fill through the engine.
class EngineSceneContent : public SceneContent {
 public:
  explicit EngineSceneContent(Engine* game) : game_(game) {
    whenCollidedEvents = game->whenCollidedEvents;
    whenTypeGroupCreatedEvents = game->whenTypeGroupCreatedEvents;
    whenTypeGroupKilledEvents = game->whenTypeGroupKilledEvents;
    whenTypeGroupPositionStateChangedEvents = game->whenTypeGroupPositionStateChangedEvents;
  }
  void initBehaviors(behavior::BehaviorManager& manager, const runtime::MapRef& values, models::Actor& owner) override {
    // The actor is still being made: it is named without owning it.
    Engine::initBehaviors(manager, values, Dynamic(static_cast<runtime::Object*>(&owner)), game_, false);
  }
  double zoomMultiplier() const override { return game_->zoomMultiplier; }
  bool isHUDZoomable() const override { return game_->isHUDZoomable; }

 private:
  Engine* game_;
};

}  // namespace

// ---- scene switching ----

void Engine::switchScene(std::int32_t sceneID, TransitionRef leaveT, TransitionRef enterT) {
  if (enter && enter->isActive()) return;
  if (leave && leave->isActive()) return;
  Log::info("Switching to scene " + std::to_string(sceneID));
  using graphics::transitions::Transition;
  if (leaveT) {
    // A transition that ran before runs again.
    if (leaveT->isComplete()) leaveT->reset();
    if (leaveT->getDuration() == 0) leaveT = std::make_shared<Transition>(0);
  } else {
    leaveT = std::make_shared<Transition>(0);
  }
  if (!enterT || enterT->getDuration() == 0) enterT = std::make_shared<Transition>(1);
  leave = std::move(leaveT);
  enter = std::move(enterT);
  if (!leave->isComplete()) leave->start();
  sceneToEnter = sceneID;
  if (Data::instance) decodeImagesAhead(findScene(sceneID));
}

// The next scene's images decode on worker threads while this one runs on (its leave
// transition, or at least the rest of this frame) and while the next one loads.
void Engine::decodeImagesAhead(const SceneRef& next) {
  Data* data = Data::instance.get();
  if (!data || !next || next->ID == decodingAheadFor_) return;
  decodingAheadFor_ = next->ID;
  data->decodeImagesAhead(io::SceneReader(*next).namedResources());
}

void Engine::enterScene() {
  if (enter && !enter->isComplete()) {
    enter->start();
    if (leave) leave->cleanup();
  }
  leave = nullptr;
  sceneInitialized = false;
  cleanup();
  loadScene(sceneToEnter);
  sceneInitialized = true;
}

// The old scene stays as the shown frame drew it until the next frame enters the new
// one, so its picture is the same taken now, while the frame's time is spare.
void Engine::onFrameShown() {
  if (leave && leave->isComplete() && enter && !enter->isComplete()) enter->prepare();
  readSceneAhead();
}

void Engine::prepareScene(std::int32_t sceneID) {
  SceneRef next = findScene(sceneID);
  if (!next || next->ID != sceneID) return;
  if (Data::instance) decodeImagesAhead(next);
  sceneToRead_ = sceneID;
}

// The running scene's own records are in use: it is read again when entered.
void Engine::readSceneAhead() {
  const std::int32_t id = std::exchange(sceneToRead_, kNoScene);
  if (id == kNoScene || !models::GameModel::instance || (scene && scene->ID == id)) return;
  SceneRef next = findScene(id);
  if (!next || next->ID != id) return;
  try {
    io::SceneReader(*next).load();
    sceneReadAhead_ = id;
  } catch (const std::exception&) {
    // Entering the scene reads it again and reports what is wrong.
  }
}

void Engine::cleanup() {
  if (debugDrawer && debugDrawer->getSprite()) debugDrawer->getSprite()->clear();
  if (content) {
    for (auto* l : content->interactiveLayers)
      if (l) l->clear();
  }
  if (hudLayer) hudLayer->clear();
  if (coverLayer) coverLayer->clear();
  if (master) pd::removeAllChildren(*master);
  if (behaviors) behaviors->destroy();
  camera = nullptr;
  // Joints, bodies, pooled and live actors, the scene model's content and the world.
  if (content) content->cleanup();
  content = nullptr;
  dropSceneFields();
  for (std::size_t i = 0; i < extensions.size(); ++i) extensions[i]->cleanupScene();
  behavior::Script::lastCreatedActor = nullptr;
  behavior::Script::lastCreatedJoint = nullptr;
  behavior::Script::lastCreatedRegion = nullptr;
  behavior::Script::lastCreatedTerrainRegion = nullptr;
  Input::update();
  // A text entry menu of the scene that ends no longer takes the typed text.
  Input::setTextInput(false);
  world = nullptr;
  // Nothing of the scene can call its scripts any more.
  releaseRetired();
}

void Engine::resetSceneFields() {
  tasks = std::make_shared<std::vector<TaskRef>>();
  disableCollisionList = std::make_shared<std::vector<models::Actor*>>();
  makeListenerLists();
}

void Engine::dropSceneFields() {
  tasks = nullptr;
  scene = nullptr;
  disableCollisionList = nullptr;
  for (event::EventRef* list :
       {&whenUpdated, &whenDrawing, &whenAnyKeyPressed, &whenAnyKeyReleased, &whenAnyGamepadPressed,
        &whenAnyGamepadReleased, &whenMousePressed, &whenMouseReleased, &whenMouseMoved, &whenMouseDragged, &whenPaused,
        &whenFullscreenChanged, &whenScreenSizeChanged, &whenGameScaleChanged, &whenSwiped, &whenMTStarted,
        &whenMTDragged, &whenMTEnded, &whenFocusChanged}) {
    *list = nullptr;
  }
  whenKeyPressedEvents = nullptr;
  whenTypeGroupCreatedEvents = nullptr;
  whenTypeGroupKilledEvents = nullptr;
  whenTypeGroupPositionStateChangedEvents = nullptr;
  whenCollidedEvents = nullptr;
  whenSoundEndedEvents = nullptr;
  whenChannelEndedEvents = nullptr;
}

void Engine::unhookFrameHandler() {
  if (stage && enterFrameId_) stage->removeEventListener(pd::Event::ENTER_FRAME, enterFrameId_);
  enterFrameId_ = 0;
}

// ---- scene loading ----

bool Engine::loadGameDataFiles() {
  if (!Data::find()) return false;
  io::GameReader::loadScenes(*io::GameReader::get());
  return true;
}

SceneRef Engine::findScene(std::int32_t sceneID) {
  auto* model = models::GameModel::instance.get();
  if (!model) {
    // A game without data files runs empty scenes of the screen's size.
    const std::int32_t id = sceneID == -1 ? Config::initSceneID : sceneID;
    auto s = std::make_shared<models::Scene>(id, "Scene " + std::to_string(id));
    s->sceneWidth = screenWidth;
    s->sceneHeight = screenHeight;
    return s;
  }
  if (sceneID != -1) {
    auto it = model->scenes.find(sceneID);
    if (it != model->scenes.end()) return it->second;
  }
  auto it = model->scenes.find(Config::initSceneID);
  return it != model->scenes.end() ? it->second : nullptr;
}

void Engine::loadScene(std::int32_t sceneID) {
  tasks = std::make_shared<std::vector<TaskRef>>();
  if (!preservePadding) paddingLeft = paddingRight = paddingTop = paddingBottom = 0;

  SceneRef found = findScene(sceneID);
  if (!found) {
    std::string text = "Could not load scene: " + std::to_string(sceneID);
    Log::error(text);
    // The shipped start-up silences the log; a game that stops must still say why.
    if (traceSilenced || Log::level < runtime::LogLevel::Error) std::fprintf(stderr, "%s\n", text.c_str());
    unhookFrameHandler();
    return;
  }
  auto* model = models::GameModel::instance.get();
  // The scene's pictures count from here against what a scene's may hold together.
  platform::Assets::beginScenePictures();
  if (model) {
    decodeImagesAhead(found);
    // Read ahead while another scene ran, so unchanged since.
    if (found->ID != sceneReadAhead_) io::SceneReader(*found).load();
  }
  sceneReadAhead_ = kNoScene;

  // Atlases: keep the all-scene ones and the scene's own, then what scripts asked.
  std::map<std::int32_t, std::int32_t> keep;
  if (found->retainsAtlases) {
    keep = loadedAtlases;
  } else {
    for (auto& [id, v] : loadedAtlases) {
      auto a = model ? model->atlases.find(id) : decltype(model->atlases)::iterator();
      if (model && a != model->atlases.end() && a->second->allScenes) keep[id] = id;
    }
    for (std::int32_t id : found->atlases) keep[id] = id;
  }
  for (auto& [id, v] : atlasesToLoad) keep[id] = id;
  for (auto& [id, v] : atlasesToUnload) keep.erase(id);
  if (Data* data = Data::instance.get()) {
    for (auto it = loadedAtlases.begin(); it != loadedAtlases.end();) {
      if (!keep.count(it->first)) {
        data->unloadAtlas(it->first);
        it = loadedAtlases.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& [id, v] : keep) {
      if (!loadedAtlases.count(id)) {
        data->loadAtlas(id);
        loadedAtlases[id] = id;
      }
    }
  }
  atlasesToLoad.clear();
  atlasesToUnload.clear();

  scene = found;
  sceneWidth = found->sceneWidth;
  sceneHeight = found->sceneHeight;
  models::ActorEngine::tileWidth = found->tileWidth > 0 ? found->tileWidth : 16;
  models::ActorEngine::tileHeight = found->tileHeight > 0 ? found->tileHeight : 16;
  behaviors = std::make_shared<behavior::BehaviorManager>();
  resetSceneFields();
  for (std::size_t i = 0; i < extensions.size(); ++i) extensions[i]->loadScene(scene.get());

  drawBackground(dynamic_cast<models::Background*>(found->colorBackground.get()));
  auto c = std::make_shared<EngineSceneContent>(this);
  content = c;
  c->hudLayer = hudLayer.get();
  c->coverLayer = coverLayer.get();
  c->master = master;
  c->taskList = [this] { return tasks.get(); };
  c->build(found, !NO_PHYSICS);
  world = c->world;
  camera = c->camera;
  if (world) initPhysics();
  if (master) {
    for (auto& [order, l] : c->layersToDraw) {
      if (l->parent()) l->parent()->removeChild(l);
      master->addChild(l->shared_from_this());
    }
  }
  actorsToCreate = std::make_shared<std::vector<models::Actor*>>(c->actorsToCreate.begin(), c->actorsToCreate.end());
  loadDeferredActors();

  initBehaviors(*behaviors, found->behaviorValues, Dynamic(static_cast<runtime::Object*>(this)), this, true);
  initActorScripts();
  // What the scene did not take was for actors it did not make.
  platform::Assets::dropDecodedAhead();
  decodingAheadFor_ = kNoScene;
}

void Engine::initPhysics() {
  namespace b2 = box2D::dynamics;
  b2::B2World::m_warmStarting = true;
  b2::B2World::m_continuousPhysics = false;
  world->m_allowSleep = false;
  box2D::collision::B2AABB box;
  box.lowerBound.set(0, 0);
  box.upperBound.set(screenWidth / physicsScale, screenHeight / physicsScale);
  world->setScreenBounds(box);
  debugSurface_ = std::make_unique<graphics::PhysicsDebugGraphics>(debugLayer->graphics());
  debugDraw_ = std::make_unique<b2::B2DebugDraw>();
  debugDraw_->setSprite(debugSurface_.get());
  debugDraw_->setLineThickness(3);
  debugDraw_->setDrawScale(SCALE * 10);
  debugDraw_->setFillAlpha(0);
  debugDraw_->setFlags(b2::B2DebugDraw::e_shapeBit | b2::B2DebugDraw::e_jointBit);
  world->setDebugDraw(debugDraw_.get());
  debugDrawer = debugDraw_.get();
}

void Engine::loadDeferredActors() {
  auto queued = std::move(actorsToCreateInNextScene);
  actorsToCreateInNextScene.clear();
  if (!content) return;
  for (auto& d : queued) {
    if (!d) continue;
    auto type = std::dynamic_pointer_cast<models::actor::ActorType>(d->type);
    models::Actor* a = content->createActorOfType(type, d->x, d->y, d->layer);
    behavior::Script::lastCreatedActor = a;
  }
}

// ---- behaviours ----

void Engine::initBehaviors(behavior::BehaviorManager& manager, const runtime::MapRef& behaviorValues,
                           const Dynamic& parent, Engine* game, bool initialize) {
  if (!behaviorValues) return;
  for (const auto& [key, value] : behaviorValues->entries()) {
    if (!value.isObject()) continue;
    auto use = std::dynamic_pointer_cast<behavior::BehaviorInstance>(value.getObjectRef());
    if (!use || !use->enabled) continue;
    std::shared_ptr<behavior::Behavior> tmpl;
    if (Data* data = Data::get(); data && data->behaviors) tmpl = data->behaviors->get(use->behaviorID);
    if (!tmpl) {
      Log::error("Non-Existent Behavior ID (Init): " + std::to_string(use->behaviorID));
      continue;
    }
    auto attributes = runtime::makeMap();
    auto copyOf = [](const behavior::Attribute& t, const Dynamic& v) {
      return Dynamic(
          std::make_shared<behavior::Attribute>(t.ID, t.fieldName, t.fullName, v, t.type, Dynamic(), t.hidden));
    };
    auto templateAttribute = [&](const std::string& k) -> std::shared_ptr<behavior::Attribute> {
      if (!tmpl->attributes || !tmpl->attributes->exists(k)) return nullptr;
      Dynamic a = tmpl->attributes->get(k);
      return a.isObject() ? std::dynamic_pointer_cast<behavior::Attribute>(a.getObjectRef()) : nullptr;
    };
    if (tmpl->isEvent && tmpl->attributes) {
      for (const auto& [k, a] : tmpl->attributes->entries()) {
        auto t = templateAttribute(k);
        if (!t) continue;
        if (t->type == "list") attributes->set(k, copyOf(*t, Dynamic(runtime::makeArray())));
        else if (t->type == "map") attributes->set(k, copyOf(*t, Dynamic(runtime::makeMap())));
      }
    }
    if (use->values) {
      for (const auto& [k, v] : use->values->entries()) {
        if (auto t = templateAttribute(k)) attributes->set(k, copyOf(*t, v));
      }
    }
    manager.add(std::make_shared<behavior::Behavior>(parent, game, tmpl->ID, tmpl->name, tmpl->classname, true, false,
                                                     attributes, tmpl->type, tmpl->isEvent));
  }
  if (initialize) manager.initScripts();
}

void Engine::initActorScripts() {
  auto list = std::move(actorsToCreate);
  actorsToCreate = nullptr;
  if (!list) return;
  for (models::Actor* a : *list)
    if (a) a->initScripts();
}

}  // namespace zorbyne
