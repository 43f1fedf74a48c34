// The static block calls of Script for tiles (queries, placing and removing with
// their collision kept in step, tiles hit in collisions), layers (visibility,
// opacity, blend, scroll) and backgrounds, and the drawing target.
#include "zorbyne/behavior/Script.h"

#include <cmath>
#include <map>

#include "box2D/collision/shapes/B2PolygonShape.h"
#include "platform/display/Sprite.h"
#include "runtime/Convert.h"
#include "zorbyne/behavior/ScriptContent.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/actor/Collision.h"
#include "zorbyne/models/actor/Group.h"
#include "zorbyne/models/background/Backgrounds.h"
#include "zorbyne/models/collision/Grid.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/models/scene/TileLayer.h"
#include "zorbyne/models/scene/Tileset.h"
#include "zorbyne/models/scene/layers/BackgroundLayer.h"
#include "zorbyne/statics/EngineStatics.h"

namespace zorbyne::behavior {

using models::Actor;
using models::scene::Layer;
using models::scene::Tile;
using models::scene::TileLayer;
using models::scene::layers::BackgroundLayer;
using RegularLayer = models::scene::layers::RegularLayer;

namespace {

TileLayer* tilesOf(RegularLayer* layer) {
  // A null pointer or a layer of another kind, such as a background, makes the cast give null, so
  // callers may pass either. A Layer without tiles gives null too.
  auto* l = dynamic_cast<Layer*>(layer);
  return l ? l->tiles.get() : nullptr;
}

// The scene model the live content was built from; null without content.
std::shared_ptr<models::Scene> contentScene() { return Script::engine ? Script::engine->contentScene() : nullptr; }

// Zero stands for no content, so whoever divides by this has to test for it first.
double tileW() {
  auto scene = contentScene();
  return scene ? scene->tileWidth : 0;
}

double tileH() {
  auto scene = contentScene();
  return scene ? scene->tileHeight : 0;
}

// The content's tile and actor layers; null without content.
std::vector<models::scene::Layer*>* interactiveLayers() {
  return Script::engine ? Script::engine->interactiveLayers() : nullptr;
}

// Builds the key of the engine's dynamic tile map from the tile's corner in pixels and its layer:
// 64, 32 and layer 3 give "ID-64-32-3". Fractions are cut off. createDynamicTile and removeTileAt
// must pass the same coordinates, or the tile's actor is not found again.
std::string tileKey(double x, double y, std::int32_t layerID) {
  auto whole = [](double v) { return std::to_string(static_cast<long long>(std::trunc(v))); };
  return "ID-" + whole(x) + "-" + whole(y) + "-" + std::to_string(layerID);
}

// Each tile layer's grid is mounted as one terrain mask, and all of them collide as
// terrain: every mask takes the cell as solid when any layer has it solid.
void syncGridMasks(std::int32_t col, std::int32_t row) {
  models::ActorEngine* c = content::scene();
  std::vector<models::scene::Layer*>* layers = interactiveLayers();
  if (!c || !layers) return;
  // Call this only after the changed layer's own grid is up to date, as the answer is read from
  // the grids. If two layers are solid at a cell and one is cleared, `solid` stays true and the
  // masks keep blocking there.
  bool solid = false;
  for (models::scene::Layer* l : *layers)
    if (l && l->tiles && l->tiles->grid && l->tiles->grid->getTile(col, row)) solid = true;
  auto* terrain = c->getGroup(models::GameModel::TERRAIN_ID);
  if (!terrain) return;
  // The terrain group can hold other actors as well, so the id, the destroyed flag and the mask's
  // type are all tested before a cell is written.
  for (Actor* a : terrain->list)
    if (a && a->ID == Actor::TILE_ACTOR_ID && !a->destroyed)
      if (auto* grid = dynamic_cast<models::collision::Grid*>(a->_mask.get())) grid->setTile(col, row, solid);
}

bool collidedWithTile(const models::actor::Collision* event) {
  return event && (event->thisCollidedWithTile || event->otherCollidedWithTile);
}

// The cell of a contact: the point in pixels, moved off a border into the tile on
// the far side of the normal.
bool collisionCell(models::actor::Collision* event, models::actor::CollisionPoint* point, std::int32_t& col,
                   std::int32_t& row) {
  if (!collidedWithTile(event) || !point) return false;
  const double tw = tileW(), th = tileH();
  if (tw <= 0 || th <= 0) return false;
  // Adding 0.5 before the floor rounds to the nearest pixel, so a contact at 63.98 counts as 64
  // and is recognised as lying on a border below.
  auto px = static_cast<long long>(std::floor(EngineStatics::toPixelUnits(point->x) + 0.5));
  auto py = static_cast<long long>(std::floor(EngineStatics::toPixelUnits(point->y) + 0.5));
  // Only the sign of the normal is used later. A component under half a pixel after conversion
  // rounds to 0 and moves nothing.
  auto nx = static_cast<long long>(std::floor(EngineStatics::toPixelUnits(point->normalX) + 0.5));
  auto ny = static_cast<long long>(std::floor(EngineStatics::toPixelUnits(point->normalY) + 0.5));
  // Turning the normal round when the tile is this side of the event lets the border test below
  // serve both cases.
  if (event->thisCollidedWithTile) {
    nx = -nx;
    ny = -ny;
  }
  // With 32-pixel tiles, a point at 64 and a negative normal becomes 63, which is column 1 instead
  // of 2. A positive normal needs no step, since 64 already falls in column 2. The size test above
  // also keeps the remainder from dividing by zero.
  if (nx < 0 && px % static_cast<long long>(tw) == 0) --px;
  if (ny < 0 && py % static_cast<long long>(th) == 0) --py;
  col = Script::getTilePosition(runtime::Dynamic(0), static_cast<double>(px));
  row = Script::getTilePosition(runtime::Dynamic(1), static_cast<double>(py));
  return true;
}

}  // namespace

// ---- tile queries ----

Script::TilePtr Script::getTileAt(std::int32_t row, std::int32_t col, Layer* layer) {
  // The tile queries below go through here, so a null layer or one without tiles reads as an empty
  // cell. Row comes before column here, while the collision grids take the column first; mind this
  // when passing both on.
  TileLayer* tiles = tilesOf(layer);
  return tiles ? tiles->getTileAt(row, col) : nullptr;
}

bool Script::tileExistsAt(std::int32_t row, std::int32_t col, Layer* layer) {
  return getTileAt(row, col, layer) != nullptr;
}

std::int32_t Script::getTileIDAt(std::int32_t row, std::int32_t col, Layer* layer) {
  TilePtr t = getTileAt(row, col, layer);
  // -1 means that there is no tile, or no layer to look in.
  return t ? t->tileID : -1;
}

std::int32_t Script::getTileColIDAt(std::int32_t row, std::int32_t col, Layer* layer) {
  TilePtr t = getTileAt(row, col, layer);
  // -1 has two meanings here: no tile at all, or a tile without a collision shape. tileCollisionAt
  // relies on both counting as not solid.
  return t ? t->collisionID : -1;
}

std::string Script::getTileDataAt(std::int32_t row, std::int32_t col, Layer* layer) {
  TilePtr t = getTileAt(row, col, layer);
  return t ? t->metadata : "";
}

std::int32_t Script::getTilesetIDAt(std::int32_t row, std::int32_t col, Layer* layer) {
  TilePtr t = getTileAt(row, col, layer);
  return t && t->parent ? t->parent->ID : -1;
}

bool Script::tileCollisionAt(std::int32_t row, std::int32_t col, Layer* layer) {
  // With a layer, only that one is asked. A null layer means all tile and actor layers, and the
  // first with a colliding tile settles it.
  if (layer) return getTileColIDAt(row, col, layer) != -1;
  std::vector<models::scene::Layer*>* layers = interactiveLayers();
  if (!layers) return false;
  for (models::scene::Layer* l : *layers)
    if (getTileColIDAt(row, col, l) != -1) return true;
  return false;
}

models::scene::TileLayer* Script::getTileLayerAt(Layer* layer) { return tilesOf(layer); }

std::int32_t Script::getTilesetIDByName(const std::string& name) {
  auto set = content::resourceNamed<models::scene::Tileset>(name);
  return set ? set->ID : -1;
}

std::int32_t Script::getTileWidth() { return static_cast<std::int32_t>(tileW()); }
std::int32_t Script::getTileHeight() { return static_cast<std::int32_t>(tileH()); }

std::int32_t Script::getTilePosition(const runtime::Dynamic& axis, double pixels) {
  // Axis 0 asks for the column; any other value, null included, asks for the row and divides by
  // the tile height.
  const bool column = !axis.isNull() && runtime::toInt(axis) == 0;
  const double size = column ? tileW() : tileH();
  if (size <= 0) return -1;
  // Floor, not truncation, keeps cells left of or above the origin apart from cell 0: with
  // 32-pixel tiles, 95 gives 2 and -1 gives -1. The -1 returned without a tile size therefore
  // looks the same as that cell.
  return runtime::truncToInt32(std::floor(pixels / size));
}

// ---- tiles from collisions ----

Script::TilePtr Script::getTileForCollision(models::actor::Collision* event, models::actor::CollisionPoint* point) {
  std::int32_t col = 0, row = 0;
  if (!collisionCell(event, point, col, row)) return nullptr;
  std::vector<models::scene::Layer*>* layers = interactiveLayers();
  if (!layers) return nullptr;
  // The contact does not say which layer it hit, so the layers are searched in list order, and the
  // first tile with a collision shape at the cell wins. Tiles without one are passed over even if
  // they lie in an earlier layer.
  for (models::scene::Layer* l : *layers) {
    TilePtr t = getTileAt(row, col, l);
    if (t && t->collisionID != -1) return t;
  }
  return nullptr;
}

std::string Script::getTileDataForCollision(models::actor::Collision* event, models::actor::CollisionPoint* point) {
  TilePtr t = getTileForCollision(event, point);
  return t ? t->metadata : "";
}

std::int32_t Script::getTilePositionForCollision(const runtime::Dynamic& axis, models::actor::Collision* event,
                                                 models::actor::CollisionPoint* point) {
  std::int32_t col = 0, row = 0;
  // -1 tells that the event involves no tile, that there is no point, or that no tile size is
  // known.
  if (!collisionCell(event, point, col, row)) return -1;
  return !axis.isNull() && runtime::toInt(axis) == 0 ? col : row;
}

// ---- changing tiles ----

void Script::setTileAt(std::int32_t row, std::int32_t col, Layer* layer, std::int32_t tilesetID,
                       std::int32_t tileIndex) {
  // In the signatures of these members `Layer` is Script's own, wider type, so the cast is needed
  // to reach the tiles; backgrounds and null end here.
  auto* l = dynamic_cast<models::scene::Layer*>(layer);
  if (!l || !l->tiles) return;
  // The old tile goes first, together with its collision. Otherwise its terrain actor would stay
  // behind while the new one took over its key in the dynamic tile map.
  removeTileAt(row, col, l);
  auto set = content::resourceOf<models::scene::Tileset>(tilesetID);
  // An unknown tileset leaves `tile` null, and the call then just empties the cell.
  TilePtr tile = set ? set->tileAt(tileIndex) : nullptr;
  l->tiles->setTileAt(row, col, tile);
  if (tile) {
    auto scene = contentScene();
    // Only a tile with durations and at least two frames is animated. One tile object can stand in
    // many cells, so the list, made on first need, takes it once.
    if (scene && !tile->durations.empty() && tile->frameCount() >= 2) {
      auto& animated = scene->animatedTiles;
      if (!animated) animated = std::make_shared<std::vector<TilePtr>>();
      if (std::find(animated->begin(), animated->end(), tile) == animated->end()) animated->push_back(tile);
    }
    if (tile->collisionID != -1) {
      const double tw = tileW(), th = tileH();
      auto* model = models::GameModel::instance.get();
      // Without a model, `found` is only a placeholder iterator; it must not be compared or read
      // before `model` has been tested, as the condition below does.
      auto found = model ? model->shapes.find(tile->collisionID) : decltype(model->shapes.end()){};
      // Collision is kept in one of two ways: with physics each solid tile gets its own terrain
      // actor, without it the cell is marked in the grids. removeTileAt has to undo the same one.
      if (!EngineStatics::NO_PHYSICS) {
        if (model && found != model->shapes.end() && found->second) {
          // The model's shapes are in pixels of a 32-pixel tile; bodies take
          // physics units.
          const auto& source = *found->second;
          std::vector<box2D::common::math::B2Vec2> points;
          for (std::int32_t i = 0; i < source.m_vertexCount; ++i) {
            // Scales from 32 pixels to the scene's tile size, then converts: with 64-pixel tiles,
            // a vertex at x 16 lands at 16 * 64 / 32 = 32 pixels before it becomes physics units.
            points.emplace_back(EngineStatics::toPhysicalUnits(source.m_vertices[i].x * tw / 32),
                                EngineStatics::toPhysicalUnits(source.m_vertices[i].y * th / 32));
          }
          // The scaled points go into a new shape, because the one in the model is shared by all
          // tiles with this collision id and must keep its 32-pixel size.
          auto copy = std::make_shared<box2D::collision::shapes::B2PolygonShape>();
          copy->setAsArray(points, static_cast<std::int32_t>(points.size()));
          // The corner in pixels, such as 96, 64 for column 3 and row 2 of 32-pixel tiles, also
          // forms the map key, so it has to match the product in removeTileAt.
          createDynamicTile(copy, col * tw, row * th, l->ID, tw, th);
        }
      } else if (l->tiles->grid) {
        // The layer's own grid is marked before the masks, since syncGridMasks reads it.
        l->tiles->grid->setTile(col, row, true);
        syncGridMasks(col, row);
      }
    }
  }
  models::ActorEngine::setTileUpdated();
}

void Script::removeTileAt(std::int32_t row, std::int32_t col, Layer* layer) {
  auto* l = dynamic_cast<models::scene::Layer*>(layer);
  if (!l || !l->tiles) return;
  TilePtr tile = l->tiles->getTileAt(row, col);
  // An empty cell has no collision to undo, so nothing is touched and no update is flagged.
  if (!tile) return;
  if (tile->collisionID != -1) {
    if (EngineStatics::NO_PHYSICS) {
      // Cleared before the sync, or the masks would still find this layer solid. The cell may stay
      // solid in them because of another layer.
      if (l->tiles->grid) l->tiles->grid->setTile(col, row, false);
      syncGridMasks(col, row);
    } else {
      if (auto* tiles = engine ? engine->dynamicTiles() : nullptr) {
        auto it = tiles->find(tileKey(col * tileW(), row * tileH(), l->ID));
        if (it != tiles->end()) {
          Actor* a = it->second;
          // The entry leaves the map before the actor is removed, so the map never points to an
          // actor that is gone.
          tiles->erase(it);
          engine->removeForGood(a);
        }
      }
    }
  }
  l->tiles->setTileAt(row, col, nullptr);
  models::ActorEngine::setTileUpdated();
}

// Makes the terrain actor that stands for one solid tile. Position and size are in pixels, the
// shape already in physics units. The actor is entered in the engine's map under its corner and
// layer, which is how removeTileAt finds it. A second call with the same corner and layer would
// replace that entry, so the cell has to be cleared first. Returns null without content.
Actor* Script::createDynamicTile(const std::shared_ptr<box2D::collision::shapes::B2PolygonShape>& shape, double x,
                                 double y, std::int32_t layerID, double width, double height) {
  models::ActorEngine* c = content::scene();
  auto* tiles = engine ? engine->dynamicTiles() : nullptr;
  if (!c || !tiles) return nullptr;
  models::ActorArgs args;
  args.x = x;
  args.y = y;
  args.layerID = layerID;
  args.width = width;
  args.height = height;
  args.isStationary = true;
  args.shape = models::ActorShape::of(shape);
  // The shape arrives already scaled to the tile size, so it must not be scaled again.
  args.autoScale = false;
  args.ignoreGravity = false;
  Actor* a = c->make<Actor>(c, Actor::TILE_ACTOR_ID, models::GameModel::TERRAIN_ID, args);
  a->name = "Terrain";
  // The actor only carries the collision; the picture of the tile belongs to the layer.
  a->visible = false;
  if (auto* g = c->getGroup(models::GameModel::TERRAIN_ID)) g->addChild(a);
  (*tiles)[tileKey(x, y, layerID)] = a;
  return a;
}

// ---- layers and backgrounds ----

models::scene::Layer* Script::addTileLayer(const std::string& name, std::int32_t order) {
  auto scene = contentScene();
  if (!scene) return nullptr;
  const std::int32_t tw = scene->tileWidth, th = scene->tileHeight;
  if (tw <= 0 || th <= 0) return nullptr;
  // Whole tiles only: a scene 650 pixels wide with 32-pixel tiles gets 20 columns, and the last 10
  // pixels have none.
  const std::int32_t cols = scene->sceneWidth / tw, rows = scene->sceneHeight / th;
  // A content scene can only come from an engine, so `engine` needs no test of its own here. The
  // one id serves both the tile layer and the layer around it.
  const std::int32_t id = engine->nextLayerID();
  auto tiles = std::make_shared<TileLayer>(id, scene.get(), cols, rows);
  tiles->name = name;
  tiles->grid = std::make_shared<models::scene::CollisionGrid>(scene->sceneWidth, scene->sceneHeight, tw, th);
  auto layer =
      std::make_shared<models::scene::Layer>(id, name, order, 1, 1, 1, platform::display::BlendMode::NORMAL, tiles);
  engine->addLayer(layer, order);
  tiles->mountGrid();
  // The local shared pointer ends here, so the caller's plain pointer is good only as long as the
  // engine keeps the layer.
  return layer.get();
}

Script::Layer* Script::addBackground(const std::string& backgroundName, const std::string& layerName,
                                     std::int32_t order) {
  if (!content::scene()) return nullptr;
  auto bg = content::resourceByName(backgroundName);
  // An unknown background name still yields a layer, with background id -1, which changeBackground
  // can fill later.
  auto layer = std::make_shared<BackgroundLayer>(engine->nextLayerID(), layerName, order, 0, 0, 1,
                                                 platform::display::BlendMode::NORMAL, bg ? bg->ID : -1, false);
  layer->load();
  engine->addLayer(layer, order);
  return layer.get();
}

void Script::changeBackground(Layer* layer, const std::string& backgroundName) {
  auto* bl = dynamic_cast<BackgroundLayer*>(layer);
  auto bg = content::resourceNamed<models::background::ImageBackground>(backgroundName);
  // Both the layer's kind and the name have to fit; otherwise the present background stays.
  if (bl && bg) bl->reload(bg->ID);
}

void Script::setColorBackground(std::int32_t color, std::int32_t color2) {
  auto colorLayer = engine ? engine->displayColorLayer() : nullptr;
  if (!colorLayer) return;
  // Cleared before the colours are looked at, so a transparent first colour leaves the layer
  // empty, whatever the second one is.
  colorLayer->graphics().clear();
  if (color == models::background::ColorBackground::TRANSPARENT) return;
  // A transparent second colour means one plain colour instead of a gradient.
  if (color2 == models::background::ColorBackground::TRANSPARENT) {
    engine->fillColorBackground(color);
    return;
  }
  models::background::GradientBackground gradient(color, color2);
  gradient.draw(colorLayer->graphics(), 0, 0, runtime::truncToInt32(EngineStatics::screenWidth * EngineStatics::SCALE),
                runtime::truncToInt32(EngineStatics::screenHeight * EngineStatics::SCALE));
}

namespace {

// The id of the front, middle or back actor layer; -1 without one.
std::int32_t actorLayerID(std::int32_t order) {
  Layer* l = Script::engine ? Script::engine->layerOfOrder(order) : nullptr;
  return l ? l->ID : -1;
}

}  // namespace

std::int32_t Script::getTopLayer() { return actorLayerID(FRONT); }
std::int32_t Script::getMiddleLayer() { return actorLayerID(MIDDLE); }
std::int32_t Script::getBottomLayer() { return actorLayerID(BACK); }

void Script::showTileLayer(Layer* layer) {
  if (layer) layer->alpha = 1;
}

void Script::hideTileLayer(Layer* layer) {
  if (layer) layer->alpha = 0;
}

// Reports a percentage, 25 for an alpha of 0.25, whereas fadeTileLayerTo takes its target as the
// alpha itself.
double Script::getTileLayerOpacity(Layer* layer) { return layer ? layer->alpha * 100 : 0; }

void Script::fadeTileLayerTo(Layer* layer, double alpha, double seconds, const utils::motion::EasingFunction* easing) {
  if (!layer) return;
  // The tween is made on the first fade and used again for later ones, so the update callback is
  // attached just once.
  if (!layer->alphaTween) {
    layer->alphaTween = std::make_shared<utils::motion::TweenFloat>();
    // The layer may go with its scene while the tween still runs.
    std::weak_ptr<platform::display::DisplayObject> owner = layer->weak_from_this();
    // The layer owns the tween and the tween owns the callback, so a plain pointer is enough; a
    // shared one would make the tween keep itself alive.
    utils::motion::TweenFloat* tween = layer->alphaTween.get();
    layer->alphaTween->doOnUpdate(utils::motion::callback([owner, tween] {
      if (auto held = owner.lock()) held->alpha = tween->value;
    }));
  }
  // Starting from the present alpha lets a fade begun in the middle of another go on without a
  // jump. Seconds become whole milliseconds, 1.5 as 1500.
  layer->alphaTween->tween(layer->alpha, alpha, easing, runtime::truncToInt32(seconds * 1000));
}

void Script::setBlendModeForLayer(Layer* layer, platform::display::BlendMode mode) {
  if (!layer) return;
  layer->blendMode = mode;
  // The tile layer has a blend mode of its own and must be given the same one as its layer.
  if (TileLayer* tiles = tilesOf(layer)) tiles->blendMode = mode;
}

void Script::setScrollFactorForLayer(Layer* layer, double x, double y) {
  // Backgrounds take the factors through their own setter, other layers through plain fields. With
  // null both casts fail and nothing happens.
  if (auto* bl = dynamic_cast<BackgroundLayer*>(layer)) {
    bl->setScrollFactor(x, y);
  } else if (auto* l = dynamic_cast<models::scene::Layer*>(layer)) {
    l->scrollFactorX = x;
    l->scrollFactorY = y;
  }
}

void Script::setScrollSpeedForBackground(Layer* layer, double x, double y) {
  // Null means every background. A layer that is not a background changes nothing, and must not
  // fall through to the loop below.
  if (layer) {
    if (auto* bl = dynamic_cast<BackgroundLayer*>(layer)) bl->setScrollSpeed(x, y);
    return;
  }
  // The engine's background layers, in draw order; none without a scene.
  if (!models::ActorEngine::backgroundLayers) return;
  for (BackgroundLayer* bl : models::ActorEngine::backgroundLayers()) bl->setScrollSpeed(x, y);
}

void Script::setDrawingLayer(Layer* layer) {
  auto* l = dynamic_cast<models::scene::Layer*>(layer);
  graphics::G* g = engine ? engine->drawing() : nullptr;
  // Without an overlay or a drawing object the former target stays in use. The target is a plain
  // pointer into the overlay, so it must not be used after the layer is gone.
  if (l && l->overlay && g) g->graphics = &l->overlay->graphics();
}

void Script::setDrawingLayerToActorLayer(Actor* actor) {
  if (actor) setDrawingLayer(actor->layer);
}

void Script::setDrawingLayerToSceneLayer() {
  graphics::G* g = engine ? engine->drawing() : nullptr;
  platform::display::Sprite* layer = engine ? engine->displayTransitionLayer() : nullptr;
  // Later drawing goes to the engine's transition layer until another target is set.
  if (g && layer) g->graphics = &layer->graphics();
}

}  // namespace zorbyne::behavior
