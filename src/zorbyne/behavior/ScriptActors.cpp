// The static block calls of Script for actors, actor types, groups and regions, and
// the scene model's questions: the current scene, scene ids by name, atlases.
#include "box2D/collision/shapes/B2CircleShape.h"
#include "box2D/collision/shapes/B2PolygonShape.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2World.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/behavior/ScriptContent.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/Atlas.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/models/Region.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/actor/ActorType.h"
#include "zorbyne/models/actor/Group.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne::behavior {

using models::Actor;
using models::Region;

namespace {

bool inRegionTable(SceneContent* c, const Region* region) {
  if (!c || !region) return false;
  for (const auto& [id, r] : c->regions)
    if (r == region) return true;
  return false;
}

}  // namespace

// ---- actors and actor types ----

Actor* Script::createActor(const ActorType& type, double x, double y, std::int32_t layerID) {
  SceneContent* c = content::scene();
  Actor* a = c ? c->createActorOfType(type, x, y, layerID) : nullptr;
  lastCreatedActor = a;
  return a;
}

models::scene::Layer* Script::getLayerByOrder(std::int32_t order) {
  SceneContent* c = content::scene();
  switch (order) {
    case FRONT:
      return c ? c->topLayer : nullptr;
    case MIDDLE:
      return c ? c->middleLayer : nullptr;
    case BACK:
      return c ? c->bottomLayer : nullptr;
    default:
      utils::Log::error("Layer order identifier \"" + std::to_string(order) +
                        "\" is not FRONT, MIDDLE, or BACK -- assuming top layer");
      return c ? c->topLayer : nullptr;
  }
}

Actor* Script::createRecycledActor(const ActorType& type, double x, double y, std::int32_t layerOrder) {
  models::scene::Layer* layer = getLayerByOrder(layerOrder);
  SceneContent* c = content::scene();
  Actor* a = c ? c->getRecycledActorOfTypeOnLayer(type, x, y, layer ? layer->ID : -1) : nullptr;
  if (a && Engine::paused) {
    a->updateDrawingMatrix(true);
    a->pause();
  }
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
  (void)type, (void)x, (void)y, (void)layerID;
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

std::vector<Actor*> Script::getActorsOfType(const ActorType& type) {
  if (!type) {
    utils::Log::error(std::string("Error: getActorsOfType was passed a null type") +
                      " (Run in Debug mode to see the call stack.)");
    return {};
  }
  SceneContent* c = content::scene();
  std::vector<Actor*>* list = c ? c->getActorsOfType(type.get()) : nullptr;
  return list ? *list : std::vector<Actor*>{};
}

models::actor::Group* Script::getActorGroup(std::int32_t groupID) {
  SceneContent* c = content::scene();
  return c ? c->getGroup(groupID) : nullptr;
}

models::actor::Group* Script::getGroupByName(const std::string& name) {
  SceneContent* c = content::scene();
  if (!c) return nullptr;
  for (const auto& [id, g] : c->groups)
    if (g && g->name == name) return g.get();
  return nullptr;
}

void Script::makeActorNotPassThroughTerrain(Actor* actor) {
  if (!Engine::NO_PHYSICS) {
    box2D::dynamics::B2World::m_continuousPhysics = true;
    if (actor && actor->physicsMode == Actor::NORMAL_PHYSICS && actor->body) actor->body->setBullet(true);
  } else if (actor && actor->physicsMode == Actor::SIMPLE_PHYSICS) {
    actor->continuousCollision = true;
  }
}

void Script::makeActorPassThroughTerrain(Actor* actor) {
  if (!actor) return;
  if (Engine::NO_PHYSICS) {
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

namespace {

// A new region of the scene, placed as the scene's own regions are.
Region* addRegion(SceneContent& c, double x, double y,
                  const std::shared_ptr<box2D::collision::shapes::B2Shape>& shape, double width, double height) {
  std::vector<std::shared_ptr<box2D::collision::shapes::B2Shape>> shapes;
  if (!Engine::NO_PHYSICS) shapes.push_back(shape);
  auto* r = c.make<Region>(&c, x, y, shapes, platform::geom::Rectangle(0, 0, width, height));
  if (!Engine::NO_PHYSICS) r->setXY(x + r->regionWidth * 0.5, y + r->regionHeight * 0.5);
  r->ID = Region::UNSET_ID;
  c.addRegion(r);
  return r;
}

}  // namespace

Region* Script::createBoxRegion(double x, double y, double width, double height) {
  SceneContent* c = content::scene();
  if (!c) return lastCreatedRegion = nullptr;
  auto box = std::make_shared<box2D::collision::shapes::B2PolygonShape>();
  box->setAsBox(Engine::toPhysicalUnits(width / 2), Engine::toPhysicalUnits(height / 2));
  return lastCreatedRegion = addRegion(*c, x, y, box, width, height);
}

Region* Script::createCircularRegion(double x, double y, double radius) {
  SceneContent* c = content::scene();
  if (!c) return lastCreatedRegion = nullptr;
  auto circle = std::make_shared<box2D::collision::shapes::B2CircleShape>();
  circle->m_radius = Engine::toPhysicalUnits(radius);
  return lastCreatedRegion = addRegion(*c, x, y, circle, radius * 2, radius * 2);
}

void Script::removeRegion(std::int32_t id) {
  SceneContent* c = content::scene();
  if (!c) return;
  auto it = c->regions.find(id);
  if (it == c->regions.end()) return;
  Region* r = it->second;
  c->regions.erase(it);
  if (r) c->removeActor(r);
}

Region* Script::getLastCreatedRegion() { return lastCreatedRegion; }

Region* Script::getRegion(std::int32_t id) {
  SceneContent* c = content::scene();
  if (!c) return nullptr;
  auto it = c->regions.find(id);
  return it == c->regions.end() ? nullptr : it->second;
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
  if (!inRegionTable(content::scene(), region)) {
    utils::Log::error("Region does not exist.");
    return false;
  }
  return region->containsActor(actor);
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
