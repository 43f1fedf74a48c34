/*
 * Looks up a scene's actors, groups and layers, moves actors between layers and carries them from
 * creation to removal. A new actor goes into the pool, placeNew puts it on the layer it asked for,
 * and addActor files it in its group and the live table. removeActor takes it out of all but the
 * pool, which cleanup empties. Layer changes go through moveActorToLayer, which keeps isHUD,
 * cachedLayer and the body's activation in step; bringForward and its fellows only choose the
 * target.
 */
#include "zorbyne/models/ActorEngine.h"

#include <cstdint>

#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2ContactListener.h"
#include "box2D/dynamics/B2World.h"
#include "vrk/io/VrkReader.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/actor/Group.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/models/scene/layers/RegularLayer.h"
#include "zorbyne/statics/EngineStatics.h"

namespace zorbyne::models {

ActorEngine::~ActorEngine() {
  // Only its own registration is cleared, so an engine installed in the meantime stays in place.
  if (engine == this) engine = nullptr;
}

actor::Group* ActorEngine::getGroup(std::int32_t id, Actor* owner) {
  // -1000 stands for the owner's own group; without an owner it is looked up like any other id.
  if (id == -1000 && owner) id = owner->groupID;
  auto it = groups.find(id);
  return it == groups.end() ? nullptr : it->second.get();
}

Actor* ActorEngine::getActor(std::int32_t id) {
  auto it = allActors.find(id);
  return it == allActors.end() ? nullptr : it->second;
}

bool ActorEngine::hasCollisionListeners(std::int32_t key) const {
  return whenCollidedEvents && whenCollidedEvents->hasFirst(key);
}

void ActorEngine::handleCollision(Actor&, const std::shared_ptr<actor::Collision>&) {}

event::EventRef ActorEngine::listFor(const std::shared_ptr<event::EventTable>& table, const runtime::Object* key) {
  if (!table || !key) return nullptr;
  return table->get(runtime::Dynamic(const_cast<runtime::Object*>(key)));
}

event::EventRef ActorEngine::listFor(const std::shared_ptr<event::EventTable>& table, std::int32_t key) {
  return table ? table->get(runtime::Dynamic(key)) : nullptr;
}

box2D::dynamics::B2ContactListener* ActorEngine::contactListener() {
  return world ? world->m_contactManager.m_contactListener : nullptr;
}

BehaviorsRef ActorEngine::makeBehaviors() { return nullptr; }

void ActorEngine::initBehaviors(behavior::BehaviorManager&, const runtime::MapRef&, Actor&) {}

scene::Layer* ActorEngine::getLayerById(std::int32_t id) {
  auto it = layers.find(id);
  return it == layers.end() ? nullptr : it->second;
}

// A null layer or the one the actor is already on changes nothing, so callers can pass a failed
// lookup straight in.
void ActorEngine::moveActorToLayer(Actor& a, scene::Layer* l) {
  if (!l || l == a.layer) return;
  if (!a.layer || a.layer->scrollFactorX != l->scrollFactorX || a.layer->scrollFactorY != l->scrollFactorY)
    a.updateMatrix = true;
  // From one screen layer to the other, the scene layer it came from stays its own.
  scene::Layer* sceneLayer = a.isHUD ? a.cachedLayer : a.layer;
  // Taking the actor off a screen layer clears isHUD and cachedLayer. That is why sceneLayer is
  // read before this and both fields are set again below.
  if (a.layer) removeActorFromLayer(a, a.layer);
  if (isScreenLayer(l)) {
    // The camera's activation rectangle must not put a screen-anchored body to sleep.
    if (a.hasLiveBody()) a.body->setAlwaysActive(true);
    a.isHUD = true;
    // Actor::unanchorFromScreen later sends the actor back to this layer.
    a.cachedLayer = sceneLayer;
  }
  // An actor not yet owned by the storage cannot join the display list.
  if (a.weak_from_this().expired()) return;
  if (l->actorContainer) l->actorContainer->addChild(a.shared_from_this());
  a.layer = l;
}

void ActorEngine::removeActorFromLayer(Actor& a, scene::Layer* l) {
  if (!l || l != a.layer) return;
  if (isScreenLayer(l)) {
    // Off the screen layer, the body goes back to the activation rule the actor itself asked for.
    if (a.hasLiveBody()) a.body->setAlwaysActive(a.alwaysSimulate);
    a.isHUD = false;
    a.cachedLayer = nullptr;
  }
  // The layer is forgotten only when the actor really was in this layer's container.
  if (l->actorContainer && a.parent() == l->actorContainer.get()) {
    l->actorContainer->removeChild(static_cast<platform::display::DisplayObject*>(&a));
    a.layer = nullptr;
  }
}

scene::layers::RegularLayer* ActorEngine::layerAtOrder(std::int32_t order) {
  for (auto& [id, l] : layers)
    if (l && l->order == order) return l;
  // Reached only when no layer in the map has the order, so a mapped layer wins over a sibling
  // with the same order.
  for (auto& [id, l] : layers) {
    auto* p = l ? l->parent() : nullptr;
    if (!p) continue;
    for (auto& child : p->children())
      if (auto* r = dynamic_cast<scene::layers::RegularLayer*>(child.get()); r && r->order == order) return r;
  }
  return nullptr;
}

// Screen layers are passed over. The comparison is strict and the map runs by id, so of two layers
// with equal order the lower id wins. Without any scene layer the result is null, and
// moveActorToLayer then does nothing.
scene::Layer* ActorEngine::topActorLayer() {
  scene::Layer* best = nullptr;
  for (auto& [id, l] : layers)
    if (l && !isScreenLayer(l) && (!best || l->order > best->order)) best = l;
  return best;
}

scene::Layer* ActorEngine::bottomActorLayer() {
  scene::Layer* best = nullptr;
  for (auto& [id, l] : layers)
    if (l && !isScreenLayer(l) && (!best || l->order < best->order)) best = l;
  return best;
}

namespace {

// Walks the draw orders from the actor's layer by `dir` while a layer exists there.
scene::Layer* nextActorLayer(ActorEngine& e, const Actor& a, std::int32_t dir) {
  if (a.isHUD || !a.layer) return nullptr;
  // The 64-bit counter can step past the int32 limits and end the loop instead of overflowing.
  // From order 2 going up, with a background at 3 and an actor layer at 4, the result is the layer
  // at 4; with nothing at 3 it is null.
  for (std::int64_t o = static_cast<std::int64_t>(a.layer->order) + dir; o >= INT32_MIN && o <= INT32_MAX; o += dir) {
    auto* l = e.layerAtOrder(static_cast<std::int32_t>(o));
    if (!l) return nullptr;
    if (auto* sl = dynamic_cast<scene::Layer*>(l)) return sl;
  }
  return nullptr;
}

}  // namespace

void ActorEngine::bringForward(Actor* a) {
  if (!a) return;
  if (auto* l = nextActorLayer(*this, *a, 1)) moveActorToLayer(*a, l);
}

void ActorEngine::sendBackward(Actor* a) {
  if (!a) return;
  if (auto* l = nextActorLayer(*this, *a, -1)) moveActorToLayer(*a, l);
}

void ActorEngine::bringToFront(Actor* a) {
  if (a && !a->isHUD) moveActorToLayer(*a, topActorLayer());
}

void ActorEngine::sendToBack(Actor* a) {
  if (a && !a->isHUD) moveActorToLayer(*a, bottomActorLayer());
}

void ActorEngine::placeNew(Actor* a) {
  if (!a || a->pendingLayerID == -1) return;
  std::int32_t id = a->pendingLayerID;
  // Cleared before the move, so the request is used once, even if the id turns out to name no
  // layer.
  a->pendingLayerID = -1;
  moveActorToLayer(*a, getLayerById(id));
}

void ActorEngine::addActor(Actor* a) {
  if (!a) return;
  // Regions and terrain join their group but cannot be found by id.
  if (!a->isRegion && !a->isTerrainRegion) allActors[a->ID] = a;
  if (auto* g = getGroup(a->groupID)) g->addChild(a);
}

void ActorEngine::removeActor(Actor* a) {
  if (!a) return;
  auto it = allActors.find(a->ID);
  // The entry goes only if it is this actor's, so another actor filed under the same id keeps its
  // place.
  if (it != allActors.end() && it->second == a) allActors.erase(it);
  if (a->layer) removeActorFromLayer(*a, a->layer);
  if (auto* g = getGroup(a->groupID)) g->removeChild(a);
  // Destroying comes last, because leaving a screen layer may still have to set the activation of
  // the body.
  a->destroy();
}

void ActorEngine::cleanup() {
  // Walks by index and rereads the size, so the loop holds even if destroying an actor adds to the
  // pool.
  for (std::size_t i = 0; i < pool.size(); ++i) pool[i]->destroy();
  allActors.clear();
  for (auto& [id, g] : groups) g->list.clear();
  if (Actor::lastCollided) Actor::lastCollided = nullptr;
  // The actors are freed only after the table, the groups and lastCollided have let go of them.
  pool.clear();
}

// cameraX is in scaled pixels, so it is divided first: a camera at 300 with SCALE 2 puts scene x
// 200 at screen x 50.
double ActorEngine::screenX(double sceneX) { return sceneX - EngineStatics::cameraX / EngineStatics::SCALE; }

std::string ActorEngine::imgBase() { return EngineStatics::imgBase(); }

std::int32_t ActorEngine::scaledScreenWidth() {
  return static_cast<std::int32_t>(EngineStatics::screenWidth * EngineStatics::SCALE);
}
std::int32_t ActorEngine::scaledScreenHeight() {
  return static_cast<std::int32_t>(EngineStatics::screenHeight * EngineStatics::SCALE);
}
std::int32_t ActorEngine::scaledSceneWidth() {
  return static_cast<std::int32_t>(EngineStatics::sceneWidth * EngineStatics::SCALE);
}
std::int32_t ActorEngine::scaledSceneHeight() {
  return static_cast<std::int32_t>(EngineStatics::sceneHeight * EngineStatics::SCALE);
}

// The registered engine is not part of this; it stays until it is destroyed or replaced.
void ActorEngine::resetStatics() {
  tileWidth = 16;
  tileHeight = 16;
  gameVrk.reset();
  sceneListVrk.reset();
  resources = nullptr;
  resourcesByName = nullptr;
  actorTypes = nullptr;
  soundFinished = nullptr;
  channels.clear();
  backgroundLayers = nullptr;
  tilesChanged = nullptr;
}

}  // namespace zorbyne::models
