// The static block calls of Script for actors, actor types, groups and regions, and
// the scene model's questions: the current scene, scene ids by name, atlases.
#include "zorbyne/behavior/Script.h"

#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2World.h"
#include "zorbyne/behavior/ScriptContent.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/Atlas.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/models/Region.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/actor/ActorType.h"
#include "zorbyne/models/actor/Group.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/models/scene/Placements.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne::behavior {

using models::Actor;
using models::Region;

// ---- actors and actor types ----

Actor* Script::createActor(const ActorType& type, double x, double y, std::int32_t layerID) {
  // Without an engine the result is null, and that null is stored too, so lastCreatedActor never
  // keeps an actor from an earlier call.
  Actor* a = engine ? engine->createActorOf(type, x, y, layerID) : nullptr;
  lastCreatedActor = a;
  return a;
}

// Asks the engine only while there is a scene. Otherwise the result is null for every order, and
// an order outside the three constants is logged first.
models::scene::Layer* Script::getLayerByOrder(std::int32_t order) {
  if (content::scene()) return engine->layerOfOrder(order);
  if (order != FRONT && order != MIDDLE && order != BACK) {
    utils::Log::error("Layer order identifier \"" + std::to_string(order) +
                      "\" is not FRONT, MIDDLE, or BACK -- assuming top layer");
  }
  return nullptr;
}

Actor* Script::createRecycledActor(const ActorType& type, double x, double y, std::int32_t layerOrder) {
  const bool inScene = content::scene();
  // Called only for its error message; the returned layer is dropped. Without a scene the actor
  // below is null whatever the order was.
  if (!inScene) getLayerByOrder(layerOrder);
  Actor* a = inScene ? engine->recycledActorOf(type, x, y, layerOrder) : nullptr;
  lastCreatedActor = a;
  return a;
}

Actor* Script::createRecycledActorOnLayer(const ActorType& type, double x, double y, Layer* layer) {
  // A null layer is passed on as ID -1 rather than dereferenced.
  Actor* a = engine ? engine->recycledActorOnLayer(type, x, y, layer ? layer->ID : -1) : nullptr;
  lastCreatedActor = a;
  return a;
}

void Script::createActorInNextScene(const ActorType& type, double x, double y, std::int32_t layerID) {
  // Nothing is returned and lastCreatedActor stays as it was, since the actor is only described
  // here by a DeferredActor.
  if (engine) engine->createInNextScene(std::make_shared<models::scene::DeferredActor>(type, x, y, layerID));
}

void Script::recycleActor(Actor* actor) {
  if (engine) engine->recycle(actor);
}

Actor* Script::getActor(std::int32_t id) {
  models::ActorEngine* c = content::scene();
  return c ? c->getActor(id) : nullptr;
}

Script::ActorType Script::getActorType(std::int32_t resourceID) {
  return content::resourceOf<models::actor::ActorType>(resourceID);
}

Script::ActorType Script::getActorTypeByName(const std::string& name) {
  return content::resourceNamed<models::actor::ActorType>(name);
}

std::vector<Script::ActorType> Script::getAllActorTypes() {
  auto& allTypes = models::ActorEngine::actorTypes;
  return allTypes ? allTypes() : std::vector<ActorType>{};
}

const std::vector<Actor*>& Script::getActorsOfType(const ActorType& type) {
  // The function returns a reference, so the empty answer needs storage that outlives the call; a
  // local vector would dangle.
  static const std::vector<Actor*> none;
  if (!type) {
    utils::Log::error(std::string("Error: getActorsOfType was passed a null type") +
                      " (Run in Debug mode to see the call stack.)");
    return none;
  }
  std::vector<Actor*>* list = engine ? engine->actorsOfType(type.get()) : nullptr;
  // The caller gets the engine's own vector, not a copy, so later changes to that list show
  // through the reference and can invalidate iterators.
  return list ? *list : none;
}

models::actor::Group* Script::getActorGroup(std::int32_t groupID) {
  models::ActorEngine* c = content::scene();
  return c ? c->getGroup(groupID) : nullptr;
}

models::actor::Group* Script::getGroupByName(const std::string& name) {
  return engine ? engine->groupNamed(name) : nullptr;
}

void Script::makeActorNotPassThroughTerrain(Actor* actor) {
  if (!EngineStatics::NO_PHYSICS) {
    // The switch is a static of the world and is set before the actor is checked, so even a null
    // actor turns it on.
    box2D::dynamics::B2World::m_continuousPhysics = true;
    if (actor && actor->physicsMode == Actor::NORMAL_PHYSICS && actor->body) actor->body->setBullet(true);
  } else if (actor && actor->physicsMode == Actor::SIMPLE_PHYSICS) {
    actor->continuousCollision = true;
  }
}

void Script::makeActorPassThroughTerrain(Actor* actor) {
  if (!actor) return;
  if (EngineStatics::NO_PHYSICS) {
    if (actor->physicsMode == Actor::SIMPLE_PHYSICS) actor->continuousCollision = false;
    return;
  }
  if (actor->physicsMode != Actor::NORMAL_PHYSICS) return;
  // This must come before the scan below: if the actor is in allActors and still a bullet, the
  // scan would find it and the switch would stay on.
  if (actor->body) actor->body->setBullet(false);
  // The world switch stays on while any live body is still a bullet.
  if (models::ActorEngine* c = content::scene()) {
    for (const auto& [id, a] : c->allActors)
      if (a && a->body && a->body->isBullet()) return;
  }
  // With bullets A and B in the scene, the call for A returns from the loop because B is still
  // one; the call for B finds none and gets here. Without a scene there is no scan, so the switch
  // goes off at once.
  box2D::dynamics::B2World::m_continuousPhysics = false;
}

// ---- regions ----

Region* Script::createBoxRegion(double x, double y, double width, double height) {
  return lastCreatedRegion = engine ? engine->addBoxRegion(x, y, width, height) : nullptr;
}

Region* Script::createCircularRegion(double x, double y, double radius) {
  return lastCreatedRegion = engine ? engine->addCircularRegion(x, y, radius) : nullptr;
}

void Script::removeRegion(std::int32_t id) {
  if (engine) engine->dropRegion(id);
}

Region* Script::getLastCreatedRegion() { return lastCreatedRegion; }

Region* Script::getRegion(std::int32_t id) {
  const auto* regions = engine ? engine->sceneRegions() : nullptr;
  if (!regions) return nullptr;
  auto it = regions->find(id);
  return it == regions->end() ? nullptr : it->second;
}

std::vector<Region*> Script::getAllRegions() {
  std::vector<Region*> out;
  if (const auto* regions = engine ? engine->sceneRegions() : nullptr) {
    // Null entries are skipped, so callers can use each returned pointer without a check.
    for (const auto& [id, r] : *regions)
      if (r) out.push_back(r);
  }
  return out;
}

std::vector<Actor*> Script::getActorsInRegion(Region* region) {
  std::vector<Actor*> out;
  if (!region) return out;
  // An id that getActor cannot resolve is kept as null, so the result has one entry per contained
  // id and callers must check each.
  for (const auto& [key, id] : region->getContainedActors()) out.push_back(getActor(id));
  return out;
}

bool Script::isInRegion(Actor* actor, Region* region) {
  if (content::scene()) return engine->regionHolds(actor, region);
  utils::Log::error("Region does not exist.");
  return false;
}

// ---- the scene model and atlases ----

std::shared_ptr<models::Scene> Script::getScene() { return engine ? engine->contentScene() : nullptr; }

// Returns the ID of the first scene in map order with this exact name, or -1 when there is no
// model or no match.
std::int32_t Script::getIDForScene(const std::string& name) {
  auto* model = models::GameModel::instance.get();
  if (!model) return -1;
  for (const auto& [id, s] : model->scenes)
    if (s && s->name == name) return s->ID;
  return -1;
}

bool Script::atlasIsLoaded(std::int32_t atlasID) {
  auto* model = models::GameModel::instance.get();
  if (!model) return false;
  auto it = model->atlases.find(atlasID);
  // True takes an entry for the id, a non-null atlas in it and its active flag; a known but
  // inactive atlas gives false.
  return it != model->atlases.end() && it->second && it->second->active;
}

}  // namespace zorbyne::behavior
