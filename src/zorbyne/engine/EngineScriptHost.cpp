// The engine as the block calls reach it: its own scene, display and physics, and
// the live content of the scene, which between scenes answers as no engine would.
#include "zorbyne/engine/Engine.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/models/scene/Placements.h"
#include "zorbyne/scenecontent/SceneContent.h"
#include "zorbyne/window/Universal.h"

namespace zorbyne {

using models::Actor;
using models::actor::ActorType;

// ---- scenes ----

void Engine::goToScene(std::int32_t sceneID, const TransitionPtr& leave, const TransitionPtr& enter) {
  // Returns before the scene changes: switchScene starts the leave transition and notes the id,
  // and enterScene does the replacing. A request made while either transition is active is
  // dropped. Null transitions are allowed, as switchScene makes its own in their place.
  switchScene(sceneID, leave, enter);
}
// Once game data is loaded, an unknown id does nothing: for a missing scene 7, findScene falls
// back to the initial scene, whose ID is not 7, and prepareScene stops there.
void Engine::prepareNextScene(std::int32_t sceneID) { prepareScene(sceneID); }
models::Scene* Engine::playingScene() { return scene.get(); }
bool Engine::inTransition() { return isTransitioning(); }
// Takes effect at the next loadScene, which adds the load queue to the atlases to keep and then
// erases the unload queue from them. Keeping {1, 2} with 3 queued to load and 1 to unload ends as
// {2, 3}; an id in both queues ends unloaded.
void Engine::queueAtlas(std::int32_t atlasID, bool load) {
  (load ? atlasesToLoad : atlasesToUnload)[atlasID] = atlasID;
}
// loadDeferredActors makes these in the order queued, after the next scene's content is built, and
// leaves the last one as Script::lastCreatedActor.
void Engine::createInNextScene(const std::shared_ptr<models::scene::DeferredActor>& actor) {
  actorsToCreateInNextScene.push_back(actor);
}

// ---- display ----

std::shared_ptr<platform::display::DisplayObject> Engine::displayRoot() { return root; }
std::shared_ptr<platform::display::Sprite> Engine::displayMaster() { return master; }
std::shared_ptr<platform::display::Shape> Engine::displayColorLayer() { return colorLayer; }
models::scene::Layer* Engine::displayHUD() { return hudLayer.get(); }
platform::display::Sprite* Engine::displayTransitionLayer() { return transitionLayer.get(); }
models::scene::Layer* Engine::displayCoverLayer() { return coverLayer.get(); }
graphics::G* Engine::drawing() { return g.get(); }
void Engine::fillColorBackground(std::int32_t color) { setColorBackground(color); }

// ---- physics, camera, screen ----

box2D::dynamics::B2World* Engine::physicsWorld() { return world; }
void Engine::changeGravity(double x, double y) { setGravity(x, y); }
// Taken from the content once it is built and nulled by cleanup(), so a script must ask again
// after a scene switch instead of keeping the pointer.
Actor* Engine::cameraActor() { return camera; }
void Engine::shake(double intensity, double seconds) { shakeScreen(intensity, seconds); }
void Engine::stopShake() { stopShakingScreen(); }
void Engine::flipFullScreen() { setFullScreen(!isFullScreen); }

// ---- the scene's content ----

models::ActorEngine* Engine::sceneContent() { return content.get(); }
// loadScene sets the scene field before it makes the content, so while extensions get loadScene
// this is still null although playingScene() already answers.
std::shared_ptr<models::Scene> Engine::contentScene() { return content ? content->scene : nullptr; }

Actor* Engine::createActorOf(const std::shared_ptr<ActorType>& type, double x, double y, std::int32_t layerID) {
  return content ? content->createActorOfType(type, x, y, layerID) : nullptr;
}
Actor* Engine::recycledActorOf(const std::shared_ptr<ActorType>& type, double x, double y, std::int32_t layerOrder) {
  return content ? content->getRecycledActorOfType(type, x, y, layerOrder) : nullptr;
}
Actor* Engine::recycledActorOnLayer(const std::shared_ptr<ActorType>& type, double x, double y, std::int32_t layerID) {
  return content ? content->getRecycledActorOfTypeOnLayer(type, x, y, layerID) : nullptr;
}
void Engine::recycle(Actor* actor) {
  if (content) content->recycleActor(actor);
}
void Engine::removeForGood(Actor* actor) {
  if (content) content->removeActorForGood(actor);
}
// Null without a scene, where getActorsOfType gives an empty list.
std::vector<Actor*>* Engine::actorsOfType(const ActorType* type) {
  return content ? content->getActorsOfType(type) : nullptr;
}
models::actor::Group* Engine::groupNamed(const std::string& name) {
  return content ? content->getGroupByName(name) : nullptr;
}

models::scene::Layer* Engine::layerOfOrder(std::int32_t code) {
  return content ? content->getLayerByOrder(code) : nullptr;
}
std::int32_t Engine::nextLayerID() { return content ? content->getNextLayerID() : 0; }
void Engine::addLayer(const std::shared_ptr<models::scene::layers::RegularLayer>& layer, std::int32_t order) {
  if (content) content->insertLayer(layer, order);
}
// Points at the content's own vector, not a copy: changes made through it change the running
// scene, and it must not be kept past cleanup(), which lets go of the content. The same holds for
// the maps from dynamicTiles and sceneRegions.
std::vector<models::scene::Layer*>* Engine::interactiveLayers() {
  return content ? &content->interactiveLayers : nullptr;
}
std::map<std::string, Actor*>* Engine::dynamicTiles() { return content ? &content->dynamicTiles : nullptr; }

models::Region* Engine::addBoxRegion(double x, double y, double width, double height) {
  return content ? content->createBoxRegion(x, y, width, height) : nullptr;
}
models::Region* Engine::addCircularRegion(double x, double y, double radius) {
  return content ? content->createCircularRegion(x, y, radius) : nullptr;
}
void Engine::dropRegion(std::int32_t id) {
  if (content) content->removeRegion(id);
}
std::map<std::int32_t, models::Region*>* Engine::sceneRegions() { return content ? &content->regions : nullptr; }
bool Engine::regionHolds(Actor* actor, models::Region* region) {
  return content ? content->isInRegion(actor, region) : false;
}

}  // namespace zorbyne
