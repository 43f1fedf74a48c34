// The scene's display layers: lookup, order, the front/middle/back layers, scroll
// factors and the per-step scrolling; and the actors' moves between layers.
#include "zorbyne/scenecontent/SceneContent.h"

#include <algorithm>
#include <cstdlib>

#include "box2D/dynamics/B2Body.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/models/scene/TileLayer.h"
#include "zorbyne/models/scene/layers/BackgroundLayer.h"
#include "zorbyne/models/scene/layers/RegularLayer.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne {

using models::scene::Layer;
using models::scene::layers::BackgroundLayer;
using models::scene::layers::RegularLayer;

namespace {
void logError(const std::string& text, const char* method) {
  utils::Log::error(runtime::Dynamic(text), runtime::CallSite("com/zorbyne/Engine", 0, "com.zorbyne.Engine", method));
}
}  // namespace

// Fills every layer table from the scene model. The tables are emptied first because they hold
// bare pointers, and entries of an earlier scene must not survive into this one.
void SceneContent::initLayers() {
  layers.clear();
  allLayers.clear();
  layersToDraw.clear();
  layersByName.clear();
  interactiveLayers.clear();
  backgroundLayers.clear();
  bottomLayer = middleLayer = topLayer = nullptr;
  // The engine's master may already hold what extensions drew for the scene.
  if (!master) master = std::make_shared<platform::display::Sprite>();
  if (!scene->layers) scene->layers = std::make_shared<models::Scene::LayerMap>();
  // A scene without layers still needs one to put actors on, so it gets a default layer with id 0.
  // The fallback of 32 also keeps the division below from meeting a zero tile size; a 640 by 480
  // scene then has 20 by 15 tiles.
  if (scene->layers->empty()) {
    const std::int32_t tw = scene->tileWidth > 0 ? scene->tileWidth : 32;
    const std::int32_t th = scene->tileHeight > 0 ? scene->tileHeight : 32;
    auto tiles =
        std::make_shared<models::scene::TileLayer>(0, scene.get(), scene->sceneWidth / tw, scene->sceneHeight / th);
    (*scene->layers)[0] =
        std::make_shared<Layer>(0, "default", 0, 1.0, 1.0, 1.0, platform::display::BlendMode::NORMAL, tiles);
  }
  // Sorts the layers by their stored order. Orders have to be distinct, since a map keeps one
  // layer for each key.
  std::map<std::int32_t, RegularLayer*> byOrder;
  for (auto& [id, l] : *scene->layers) byOrder[l->order] = l.get();
  // Data order 0 is drawn last, on top: add back to front.
  for (auto it = byOrder.rbegin(); it != byOrder.rend(); ++it) {
    RegularLayer* l = it->second;
    // The master shares ownership of the layer, while the tables here keep bare pointers.
    master->addChild(l->shared_from_this());
    allLayers[l->ID] = l;
    layersByName[l->layerName] = l;
    if (auto* sl = dynamic_cast<Layer*>(l)) {
      interactiveLayers.push_back(sl);
      layers[sl->ID] = sl;
    } else if (auto* bl = dynamic_cast<BackgroundLayer*>(l)) {
      backgroundLayers.push_back(bl);
      bl->load();
    }
  }
  // Replaces the stored orders by display indices. With an empty master, stored orders 0, 1 and 2
  // end up as 2, 1 and 0.
  refreshLayers();
  // Grids are mounted in a second pass, when each layer is in the tables and has its final index.
  for (Layer* sl : interactiveLayers)
    if (sl->tiles) sl->tiles->mountGrid();
}

// ---- lookup ----

RegularLayer* SceneContent::getLayer(std::int32_t kind, const std::string& reference) {
  if (kind == 0) {
    // Text with no leading integer reads as 0.
    const std::int32_t id = static_cast<std::int32_t>(std::strtol(reference.c_str(), nullptr, 10));
    return getLayerById(id, true);
  }
  return getLayerByName(reference, true);
}

RegularLayer* SceneContent::getLayerById(std::int32_t id, bool warn) {
  // -1 means no layer and gives null without logging, even with `warn` set. The top, middle and
  // bottom getters return it when there is no such layer, so their results can be passed straight
  // in.
  if (id == -1) return nullptr;
  auto it = allLayers.find(id);
  if (it != allLayers.end()) return it->second;
  if (!warn) return nullptr;
  logError("Layer ID \"" + std::to_string(id) + "\" does not exist -- assuming top layer", "getLayerById");
  return topLayer;
}

// Gives null for a background layer, which cannot hold actors; an unknown id still falls back to
// the top layer.
Layer* SceneContent::getLayerById(std::int32_t id) { return dynamic_cast<Layer*>(getLayerById(id, true)); }

RegularLayer* SceneContent::getLayerByName(const std::string& name, bool warn) {
  auto it = layersByName.find(name);
  // Names are not forced to be unique: the layer filed last under a name is the one found.
  if (it != layersByName.end() && it->second) return it->second;
  if (!warn) return nullptr;
  logError("Layer name \"" + name + "\" does not exist -- assuming top layer", "getLayerByName");
  return topLayer;
}

Layer* SceneContent::getLayerByOrder(std::int32_t code) {
  switch (code) {
    case 0: return topLayer;
    case 1: return middleLayer;
    case 2: return bottomLayer;
    default:
      logError(
          "Layer order identifier \"" + std::to_string(code) + "\" is not FRONT, MIDDLE, or BACK -- assuming top layer",
          "getLayerByOrder");
      return topLayer;
  }
}

std::int32_t SceneContent::getTopLayer() const { return topLayer ? topLayer->ID : -1; }
std::int32_t SceneContent::getMiddleLayer() const { return middleLayer ? middleLayer->ID : -1; }
std::int32_t SceneContent::getBottomLayer() const { return bottomLayer ? bottomLayer->ID : -1; }

// Counts the master's children, so anything else drawn into the master is included.
std::int32_t SceneContent::getNumberOfLayers() const { return master ? master->numChildren() : 0; }

std::int32_t SceneContent::getOrderOfLayer(const RegularLayer* layer) const { return layer ? layer->order : -1; }

// Background layers count too, as they share the id space. With ids 0, 1 and 5 the result is 6;
// once layer 5 is removed it is 2, so a removed layer's id can come back.
std::int32_t SceneContent::getNextLayerID() const {
  std::int32_t highest = -1;
  for (auto& [id, l] : allLayers)
    if (l) highest = std::max(highest, l->ID);
  return highest + 1;
}

// ---- inserting, removing, reordering ----

void SceneContent::insertLayer(const std::shared_ptr<RegularLayer>& layer, std::int32_t position) {
  if (!layer) return;
  if (!master) master = std::make_shared<platform::display::Sprite>();
  // A position equal to the child count is allowed and appends on top: with 3 children, 7 becomes
  // 3 and -2 becomes 0.
  position = std::clamp(position, 0, master->numChildren());
  master->addChildAt(layer, position);
  if (auto* bl = dynamic_cast<BackgroundLayer*>(layer.get())) {
    backgroundLayers.push_back(bl);
  } else if (auto* sl = dynamic_cast<Layer*>(layer.get())) {
    // Appended regardless of position: this list is not in drawing order after an insert.
    // refreshLayers uses only its size and takes the order from the master.
    interactiveLayers.push_back(sl);
    layers[sl->ID] = sl;
  }
  allLayers[layer->ID] = layer.get();
  layersByName[layer->layerName] = layer.get();
  // Every layer above the new one has moved up by one, so all orders are read again.
  refreshLayers();
}

void SceneContent::removeLayer(RegularLayer* layer) {
  if (!layer) return;
  // Holds the layer alive while the master lets go of it; the retired list then takes over.
  auto self = std::static_pointer_cast<RegularLayer>(layer->shared_from_this());
  if (master && layer->parent() == master.get()) master->removeChild(layer);
  // Its actors stay in its container and keep pointing at it.
  retiredLayers.push_back(self);
  if (auto* bl = dynamic_cast<BackgroundLayer*>(layer)) {
    backgroundLayers.erase(std::remove(backgroundLayers.begin(), backgroundLayers.end(), bl), backgroundLayers.end());
  } else if (auto* sl = dynamic_cast<Layer*>(layer)) {
    interactiveLayers.erase(std::remove(interactiveLayers.begin(), interactiveLayers.end(), sl),
                            interactiveLayers.end());
    auto it = layers.find(sl->ID);
    if (it != layers.end() && it->second == sl) layers.erase(it);
  }
  // The id, and the name below, may have been taken over by a layer inserted later. Only entries
  // that still point at this layer are erased.
  auto byId = allLayers.find(layer->ID);
  if (byId != allLayers.end() && byId->second == layer) allLayers.erase(byId);
  auto byName = layersByName.find(layer->layerName);
  if (byName != layersByName.end() && byName->second == layer) layersByName.erase(byName);
  refreshLayers();
}

void SceneContent::moveLayerToOrder(RegularLayer* layer, std::int32_t position) {
  if (!layer || !master || layer->parent() != master.get()) return;
  std::int32_t p = position < 0 ? 0 : position;
  // The layer is already a child, so the last valid index is one less than the count, unlike on
  // insertion.
  if (p > master->numChildren() - 1) p = master->numChildren() - 1;
  // Relies on `order` being the index written by the last refresh.
  if (p == layer->order) return;
  master->setChildIndex(layer->shared_from_this(), p);
  refreshLayers();
}

// Rebuilds everything derived from the master's child order: each layer's `order`, the index table
// and the bottom, middle and top layers. Any change to the master's layers or to interactiveLayers
// has to be followed by this call.
void SceneContent::refreshLayers() {
  const std::int32_t n = master ? master->numChildren() : 0;
  // Positions past the end would still name a removed layer.
  layersToDraw.clear();
  if (n < 1) {
    bottomLayer = middleLayer = topLayer = nullptr;
    return;
  }
  bool bottomFound = false, middleFound = false;
  std::size_t count = 0;
  // Counts interactive layers only. Three give index 1, four give index 2, and a single one is
  // bottom, middle and top at once.
  const std::size_t middle = interactiveLayers.size() / 2;
  for (std::int32_t i = 0; i < n; ++i) {
    auto* l = dynamic_cast<RegularLayer*>(master->getChildAt(i).get());
    // A child that is no layer still uses up an index, so layersToDraw can have gaps.
    if (!l) continue;
    layersToDraw[i] = l;
    l->order = i;
    auto* sl = dynamic_cast<Layer*>(l);
    if (!sl) continue;
    if (!bottomFound) {
      bottomLayer = sl;
      bottomFound = true;
    }
    if (!middleFound && middle == count) {
      middleLayer = sl;
      middleFound = true;
    }
    ++count;
    // Overwritten on each pass, so the last interactive layer, drawn on top, remains.
    topLayer = sl;
  }
}

// ---- actors between layers ----

RegularLayer* SceneContent::layerAtOrder(std::int32_t order) {
  auto it = layersToDraw.find(order);
  return it == layersToDraw.end() ? nullptr : it->second;
}

void SceneContent::bringToFront(Actor* a) {
  // HUD actors are left alone here and in the other three moves, as they do not sit on a scene
  // layer.
  if (a && !a->isHUD) moveActorToLayer(*a, topLayer);
}

void SceneContent::sendToBack(Actor* a) {
  if (a && !a->isHUD) moveActorToLayer(*a, bottomLayer);
}

void SceneContent::bringForward(Actor* a) {
  if (!a || a->isHUD || !a->layer) return;
  // Climbs past background layers to the next one that can hold actors: with a background at 1, an
  // actor on 0 goes to 2. The walk ends at the first index without a layer, so an actor on the
  // highest layer stays where it is.
  for (std::int32_t p = a->layer->order + 1;; ++p) {
    auto it = layersToDraw.find(p);
    if (it == layersToDraw.end()) return;
    if (auto* sl = dynamic_cast<Layer*>(it->second)) {
      moveActorToLayer(*a, sl);
      return;
    }
  }
}

void SceneContent::sendBackward(Actor* a) {
  if (!a || a->isHUD || !a->layer) return;
  // The same walk downwards; index -1 is never in the table, which ends it at the bottom.
  for (std::int32_t p = a->layer->order - 1;; --p) {
    auto it = layersToDraw.find(p);
    if (it == layersToDraw.end()) return;
    if (auto* sl = dynamic_cast<Layer*>(it->second)) {
      moveActorToLayer(*a, sl);
      return;
    }
  }
}

// Null and background layers give 0, as does a layer that has no actor container.
std::int32_t SceneContent::getNumberOfActorsWithinLayer(const RegularLayer* layer) const {
  auto* sl = dynamic_cast<const Layer*>(layer);
  return sl && sl->actorContainer ? sl->actorContainer->numChildren() : 0;
}

// ---- scrolling ----

void SceneContent::setLayerScrollFactor(RegularLayer* layer, double x, std::optional<double> y) {
  if (!layer) return;
  layer->scrollFactorX = x;
  // Leaving y out scrolls both axes alike: 0.5 alone sets 0.5 and 0.5.
  layer->scrollFactorY = y ? *y : x;
}

void SceneContent::setScrollFactor(std::int32_t id, double x, std::optional<double> y) {
  // An unknown id falls back to the top layer, so that layer's factors change; -1 changes nothing.
  setLayerScrollFactor(getLayerById(id, true), x, y);
}

// Reads the camera statics as they stand, so the camera has to be placed earlier in the step or
// the layers trail it. Removed layers are no longer in the table and stay put.
void SceneContent::scrollLayers(double elapsed) {
  for (auto& [id, l] : allLayers)
    if (l) l->updatePosition(EngineStatics::cameraX, EngineStatics::cameraY, elapsed);
}

}  // namespace zorbyne
