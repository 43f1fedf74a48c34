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
#include "zorbyne/utils/Log.h"

namespace zorbyne::behavior {

using models::Actor;
using models::Region;

// ---- actors and actor types ----

Actor* Script::createActor(const ActorType& type, double x, double y, std::int32_t layerID) {
  SceneContent* c = content::scene();
  Actor* a = c ? c->createActorOfType(type, x, y, layerID) : nullptr;
  lastCreatedActor = a;
  return a;
}

models::scene::Layer* Script::getLayerByOrder(std::int32_t order) {
  if (SceneContent* c = content::scene()) return c->getLayerByOrder(order);
  if (order != FRONT && order != MIDDLE && order != BACK) {
    utils::Log::error("Layer order identifier \"" + std::to_string(order) +
                      "\" is not FRONT, MIDDLE, or BACK -- assuming top layer");
  }
  return nullptr;
}

Actor* Script::createRecycledActor(const ActorType& type, double x, double y, std::int32_t layerOrder) {
  SceneContent* c = content::scene();
  if (!c) getLayerByOrder(layerOrder);
  Actor* a = c ? c->getRecycledActorOfType(type, x, y, layerOrder) : nullptr;
  lastCreatedActor = a;
  return a;
}

Actor* Script::createRecycledActorOnLayer(const ActorType& type, double x, double y, Layer* layer) {
  SceneContent* c = content::scene();
  Actor* a = c ? c->getRecycledActorOfTypeOnLayer(type, x, y, layer ? layer->ID : -1) : nullptr;
  lastCreatedActor = a;
  return a;
}

void Script::createActorInNextScene(const ActorType& type, double x, double y, std::int32_t layerID) {
  if (Engine::engine) {
    Engine::engine->actorsToCreateInNextScene.push_back(
        std::make_shared<models::scene::DeferredActor>(type, x, y, layerID));
  }
}

void Script::recycleActor(Actor* actor) {
  if (SceneContent* c = content::scene()) c->recycleActor(actor);
}

Actor* Script::getActor(std::int32_t id) {
  SceneContent* c = content::scene();
  return c ? c->getActor(id) : nullptr;
}

Script::ActorType Script::getActorType(std::int32_t resourceID) {
  return content::resourceOf<models::actor::ActorType>(resourceID);
}

Script::ActorType Script::getActorTypeByName(const std::string& name) {
  return content::resourceNamed<models::actor::ActorType>(name);
}

std::vector<Script::ActorType> Script::getAllActorTypes() {
  Data* data = Data::instance.get();
  return data ? data->getAllActorTypes() : std::vector<ActorType>{};
}

const std::vector<Actor*>& Script::getActorsOfType(const ActorType& type) {
  static const std::vector<Actor*> none;
  if (!type) {
    utils::Log::error(std::string("Error: getActorsOfType was passed a null type") +
                      " (Run in Debug mode to see the call stack.)");
    return none;
  }
  SceneContent* c = content::scene();
  std::vector<Actor*>* list = c ? c->getActorsOfType(type.get()) : nullptr;
  return list ? *list : none;
}

models::actor::Group* Script::getActorGroup(std::int32_t groupID) {
  SceneContent* c = content::scene();
  return c ? c->getGroup(groupID) : nullptr;
}

models::actor::Group* Script::getGroupByName(const std::string& name) {
  SceneContent* c = content::scene();
  return c ? c->getGroupByName(name) : nullptr;
}

void Script::makeActorNotPassThroughTerrain(Actor* actor) {
  if (!EngineStatics::NO_PHYSICS) {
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
  if (actor->body) actor->body->setBullet(false);
  // The world switch stays on while any live body is still a bullet.
  if (SceneContent* c = content::scene()) {
    for (const auto& [id, a] : c->allActors)
      if (a && a->body && a->body->isBullet()) return;
  }
  box2D::dynamics::B2World::m_continuousPhysics = false;
}

// ---- regions ----

Region* Script::createBoxRegion(double x, double y, double width, double height) {
  SceneContent* c = content::scene();
  return lastCreatedRegion = c ? c->createBoxRegion(x, y, width, height) : nullptr;
}

Region* Script::createCircularRegion(double x, double y, double radius) {
  SceneContent* c = content::scene();
  return lastCreatedRegion = c ? c->createCircularRegion(x, y, radius) : nullptr;
}

void Script::removeRegion(std::int32_t id) {
  if (SceneContent* c = content::scene()) c->removeRegion(id);
}

Region* Script::getLastCreatedRegion() { return lastCreatedRegion; }

Region* Script::getRegion(std::int32_t id) {
  SceneContent* c = content::scene();
  return c ? c->getRegion(id) : nullptr;
}

std::vector<Region*> Script::getAllRegions() {
  std::vector<Region*> out;
  if (SceneContent* c = content::scene()) {
    for (const auto& [id, r] : c->regions)
      if (r) out.push_back(r);
  }
  return out;
}

std::vector<Actor*> Script::getActorsInRegion(Region* region) {
  std::vector<Actor*> out;
  if (!region) return out;
  for (const auto& [key, id] : region->getContainedActors()) out.push_back(getActor(id));
  return out;
}

bool Script::isInRegion(Actor* actor, Region* region) {
  if (SceneContent* c = content::scene()) return c->isInRegion(actor, region);
  utils::Log::error("Region does not exist.");
  return false;
}

// ---- the scene model and atlases ----

std::shared_ptr<models::Scene> Script::getScene() {
  SceneContent* c = content::scene();
  return c ? c->scene : nullptr;
}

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
  return it != model->atlases.end() && it->second && it->second->active;
}

}  // namespace zorbyne::behavior
