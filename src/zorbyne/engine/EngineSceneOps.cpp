// The engine's scene operations as scripts call them: each one forwards to the
// loaded scene's content and finds nothing while no scene is loaded.
#include "zorbyne/engine/Engine.h"

#include "box2D/dynamics/B2World.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/Region.h"
#include "zorbyne/models/Terrain.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/scenecontent/SceneContent.h"

namespace zorbyne {

using models::Actor;
using models::scene::Layer;
using models::scene::layers::RegularLayer;

// The answer is a plain pointer that holds no share in the layer; null also stands for no loaded
// scene. During a switch, the content is dropped before extensions get cleanupScene and made after
// they get loadScene, so from both hooks this and the other content lookups give their no-scene
// answer.
RegularLayer* Engine::getLayer(std::int32_t kind, const std::string& reference) {
  return content ? content->getLayer(kind, reference) : nullptr;
}
RegularLayer* Engine::getLayerById(std::int32_t id, bool warn) {
  return content ? content->getLayerById(id, warn) : nullptr;
}
RegularLayer* Engine::getLayerByName(const std::string& name, bool warn) {
  return content ? content->getLayerByName(name, warn) : nullptr;
}
Layer* Engine::getLayerByOrder(std::int32_t code) { return content ? content->getLayerByOrder(code) : nullptr; }
// A missing scene gives -1 for these order queries but 0 for getNumberOfLayers(), so a loop up to
// that count needs no test of its own.
std::int32_t Engine::getTopLayer() { return content ? content->getTopLayer() : -1; }
std::int32_t Engine::getMiddleLayer() { return content ? content->getMiddleLayer() : -1; }
std::int32_t Engine::getBottomLayer() { return content ? content->getBottomLayer() : -1; }
std::int32_t Engine::getNumberOfLayers() { return content ? content->getNumberOfLayers() : 0; }
// Reads the order from the layer itself, so it works without content; a null layer gives -1.
std::int32_t Engine::getOrderOfLayer(RegularLayer* layer) { return layer ? layer->order : -1; }
// With no content this is 0 on every call, so ids taken then are not distinct from one another.
std::int32_t Engine::getNextLayerID() { return content ? content->getNextLayerID() : 0; }
void Engine::insertLayer(const std::shared_ptr<RegularLayer>& layer, std::int32_t position) {
  if (content) content->insertLayer(layer, position);
}
void Engine::removeLayer(RegularLayer* layer) {
  if (content) content->removeLayer(layer);
}
void Engine::moveLayerToOrder(RegularLayer* layer, std::int32_t position) {
  if (content) content->moveLayerToOrder(layer, position);
}
void Engine::refreshLayers() {
  if (content) content->refreshLayers();
}
void Engine::bringToFront(Actor* a) {
  if (content) content->bringToFront(a);
}
void Engine::sendToBack(Actor* a) {
  if (content) content->sendToBack(a);
}
void Engine::bringForward(Actor* a) {
  if (content) content->bringForward(a);
}
void Engine::sendBackward(Actor* a) {
  if (content) content->sendBackward(a);
}
// An absent y travels on as absent instead of being filled in here, so the content can tell it
// from an explicit 0.
void Engine::setLayerScrollFactor(RegularLayer* layer, double x, std::optional<double> y) {
  if (content) content->setLayerScrollFactor(layer, x, y);
}
void Engine::setScrollFactor(std::int32_t id, double x, std::optional<double> y) {
  if (content) content->setScrollFactor(id, x, y);
}
// With no scene the caller gets an empty list rather than null and can loop over it untested. That
// list is one static object shared by all such calls; clearing it on entry discards whatever an
// earlier caller put in, so it must not be used to keep actors.
std::vector<Actor*>* Engine::getActorsOfType(const models::actor::ActorType* type) {
  static std::vector<Actor*> none;
  none.clear();
  return content ? content->getActorsOfType(type) : &none;
}
std::int32_t Engine::getNumberOfActorsWithinLayer(RegularLayer* layer) {
  return content ? content->getNumberOfActorsWithinLayer(layer) : 0;
}
// The content call takes the dereferenced actor, so a null one has to stop here.
void Engine::moveActorToLayer(Actor* a, Layer* layer) {
  if (content && a) content->moveActorToLayer(*a, layer);
}
void Engine::removeActorFromLayer(Actor* a, Layer* layer) {
  if (content && a) content->removeActorFromLayer(*a, layer);
}
Actor* Engine::getRecycledActorOfType(const std::shared_ptr<models::actor::ActorType>& type, double x, double y,
                                      std::int32_t layerConstant) {
  return content ? content->getRecycledActorOfType(type, x, y, layerConstant) : nullptr;
}
Actor* Engine::getRecycledActorOfTypeOnLayer(const std::shared_ptr<models::actor::ActorType>& type, double x, double y,
                                             std::int32_t layerID) {
  return content ? content->getRecycledActorOfTypeOnLayer(type, x, y, layerID) : nullptr;
}
// Null without a scene, unlike getActorsOfType, so a caller must test the result before looping.
std::vector<Actor*>* Engine::getRecycledActorsOfType(const models::actor::ActorType* type) {
  return content ? content->getRecycledActorsOfType(type) : nullptr;
}
void Engine::optimizePool() {
  if (content) content->optimizePool();
}
models::Region* Engine::createBoxRegion(double x, double y, double w, double h) {
  return content ? content->createBoxRegion(x, y, w, h) : nullptr;
}
models::Region* Engine::createCircularRegion(double x, double y, double r) {
  return content ? content->createCircularRegion(x, y, r) : nullptr;
}
void Engine::addRegion(models::Region* region) {
  if (content) content->addRegion(region);
}
void Engine::removeRegion(std::int32_t id) {
  if (content) content->removeRegion(id);
}
std::int32_t Engine::nextRegionID() { return content ? content->nextRegionID() : 0; }
// False can mean that no scene is loaded as well as that the actor is outside; the caller cannot
// tell the two apart from this answer.
bool Engine::isInRegion(Actor* a, models::Region* region) { return content ? content->isInRegion(a, region) : false; }
models::Terrain* Engine::createBoxTerrainRegion(double x, double y, double w, double h, std::int32_t groupID) {
  return content ? content->createBoxTerrainRegion(x, y, w, h, groupID) : nullptr;
}
models::Terrain* Engine::createCircularTerrainRegion(double x, double y, double r, std::int32_t groupID) {
  return content ? content->createCircularTerrainRegion(x, y, r, groupID) : nullptr;
}
void Engine::addTerrainRegion(models::Terrain* t) {
  if (content) content->addTerrainRegion(t);
}
void Engine::removeTerrainRegion(std::int32_t id) {
  if (content) content->removeTerrainRegion(id);
}
models::Terrain* Engine::getTerrainRegion(std::int32_t id) { return content ? content->getTerrainRegion(id) : nullptr; }
std::int32_t Engine::nextTerrainRegionID() { return content ? content->nextTerrainRegionID() : 0; }
models::actor::Group* Engine::getGroupByName(const std::string& name) {
  return content ? content->getGroupByName(name) : nullptr;
}
std::int32_t Engine::nextJointID() { return content ? content->nextJointID() : 0; }

models::actor::Group* Engine::getGroup(std::int32_t id, Actor* actor) {
  return content ? content->getGroup(id, actor) : nullptr;
}

// Gravity is kept on the content and in the physics world, and both are set together so that they
// agree. The world has its own test because loadScene can ask for content without physics and
// itself allows for a null world. The first test also matters during cleanup(), which nulls
// content before world: an extension calling this from cleanupScene does not reach the old world.
// A value set with no scene is dropped, not saved for the next one.
void Engine::setGravity(double x, double y) {
  if (!content) return;
  content->gravityX = x;
  content->gravityY = y;
  if (world) world->setGravity(box2D::common::math::B2Vec2(x, y));
}

}  // namespace zorbyne
