// Regions, terrain regions, the tile layers' terrain actors and group lookup.
#include "zorbyne/scenecontent/SceneContent.h"

#include <algorithm>

#include "box2D/collision/shapes/B2CircleShape.h"
#include "box2D/collision/shapes/B2PolygonShape.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/models/Region.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/Terrain.h"
#include "zorbyne/models/actor/Group.h"
#include "zorbyne/models/collision/Grid.h"
#include "zorbyne/models/scene/CollisionGrid.h"
#include "zorbyne/models/scene/Placements.h"
#include "zorbyne/models/scene/TileLayer.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne {

using box2D::collision::shapes::B2CircleShape;
using box2D::collision::shapes::B2PolygonShape;
using models::GameModel;
using models::Region;
using models::Terrain;
using ShapeRef = std::shared_ptr<box2D::collision::shapes::B2Shape>;

namespace {
// Highest id plus one, never below 0; gaps under the highest are not reused.
template <typename Map>
std::int32_t nextIdOf(const Map& table) {
  // Starting at -1 makes an empty table yield 0, while a table holding IDs 0 and 5 yields 6. The
  // ID is read from the object rather than from the key, and null entries are skipped.
  std::int32_t highest = -1;
  for (auto& [key, v] : table)
    if (v) highest = std::max(highest, v->ID);
  return highest + 1;
}

// Takes the full size in pixels. setAsBox wants half extents in physics units, hence the division
// by the scale and the 0.5: at a scale of 10, a width of 40 becomes a half width of 2.
ShapeRef boxShape(double w, double h) {
  auto box = std::make_shared<B2PolygonShape>();
  box->setAsBox(w / EngineStatics::physicsScale * 0.5, h / EngineStatics::physicsScale * 0.5);
  return box;
}

ShapeRef circleShape(double r) { return std::make_shared<B2CircleShape>(r / EngineStatics::physicsScale); }
}  // namespace

// ---- regions ----

void SceneContent::addRegion(Region* r) {
  if (!r) return;
  // An ID of -1 means "not assigned yet" and must be settled before the region is stored, because
  // the ID is the key. A region that brings its own ID replaces the entry already under it.
  if (r->ID == -1) r->ID = nextRegionID();
  regions[r->ID] = r;
  // Without physics the region also becomes a child of the REGION_ID group; removeRegion() undoes
  // this under the same condition.
  if (!physics)
    if (auto* g = getGroup(GameModel::REGION_ID)) g->addChild(r);
}

std::int32_t SceneContent::nextRegionID() const { return nextIdOf(regions); }

// With offset set, x and y name the top-left corner and the region is moved by half its size. A
// region 40 wide and 20 high asked for at (100, 50) ends up at (120, 60). The size is read from
// the finished region, so the shift can only follow construction.
Region* SceneContent::createRegion(double x, double y, const ShapeRef& shape, bool offset) {
  auto* r = make<Region>(this, x, y, std::vector<ShapeRef>{shape}, std::nullopt);
  if (offset) r->setXY(x + r->regionWidth * 0.5, y + r->regionHeight * 0.5);
  addRegion(r);
  return r;
}

Region* SceneContent::createBoxRegion(double x, double y, double w, double h) {
  // Without physics the region gets no shapes, only a rectangle of w by h pixels, and its position
  // is passed on without the half-size shift.
  if (!physics) {
    auto* r = make<Region>(this, x, y, std::vector<ShapeRef>{}, platform::geom::Rectangle(0, 0, w, h));
    addRegion(r);
    return r;
  }
  return createRegion(x, y, boxShape(w, h), true);
}

Region* SceneContent::createCircularRegion(double x, double y, double r) {
  if (!physics) {
    // The circle is approximated by its bounding square here, with a side of 2 * r.
    auto* region = make<Region>(this, x, y, std::vector<ShapeRef>{}, platform::geom::Rectangle(0, 0, 2 * r, 2 * r));
    addRegion(region);
    return region;
  }
  return createRegion(x, y, circleShape(r), true);
}

void SceneContent::removeRegion(std::int32_t id) {
  // The pointer is held locally because the table entry is erased before destroy() and
  // removeChild() use it. An unknown ID is ignored.
  Region* r = getRegion(id);
  if (!r) return;
  regions.erase(r->ID);
  r->destroy();
  if (!physics)
    if (auto* g = getGroup(GameModel::REGION_ID)) g->removeChild(r);
}

Region* SceneContent::getRegion(std::int32_t id) const {
  auto it = regions.find(id);
  return it == regions.end() ? nullptr : it->second;
}

bool SceneContent::isInRegion(Actor* a, Region* region) {
  if (region) {
    // Finding the ID is not enough: the entry must be this very object. A region that was taken
    // out of the table, or whose ID now belongs to another region, is logged as an error and
    // counts as "not inside".
    auto it = regions.find(region->ID);
    if (it != regions.end() && it->second == region) return region->containsActor(a);
  }
  utils::Log::error(runtime::Dynamic(std::string("Region does not exist.")),
                    runtime::CallSite("com/zorbyne/Engine", 0, "com.zorbyne.Engine", "isInRegion"));
  return false;
}

// ---- terrain regions ----

void SceneContent::loadTerrainRegions() {
  // The table is emptied before the checks, so without physics, a scene or definitions it ends up
  // empty instead of keeping the previous scene's terrains.
  terrainRegions.clear();
  if (!physics || !scene || !scene->terrainRegions) return;
  for (auto& [key, def] : *scene->terrainRegions) {
    if (!def || def->shapes.empty()) continue;
    auto* t = make<Terrain>(this, def->x, def->y, def->shapes, def->groupID, def->fillColor);
    t->name = def->name;
    // The definition's position is in physics units.
    t->setX(def->x * EngineStatics::physicsScale + t->regionWidth * 0.5);
    // The half size moves the position from the corner to the middle: a y of 5 at a scale of 10
    // with a regionHeight of 40 gives 5 * 10 + 20 = 70.
    t->setY(def->y * EngineStatics::physicsScale + t->regionHeight * 0.5);
    // A definition with ID -1 gets the highest ID entered so far plus one; other definitions keep
    // their own.
    t->ID = def->ID == -1 ? nextTerrainRegionID() : def->ID;
    terrainRegions[t->ID] = t;
  }
}

// Unlike addRegion(), this touches only the table and no group.
void SceneContent::addTerrainRegion(Terrain* t) {
  if (!t) return;
  if (t->ID == -1) t->ID = nextTerrainRegionID();
  terrainRegions[t->ID] = t;
}

std::int32_t SceneContent::nextTerrainRegionID() const { return nextIdOf(terrainRegions); }

Terrain* SceneContent::createTerrainRegion(double x, double y, const ShapeRef& shape, bool offset,
                                           std::int32_t groupID) {
  // Without a shape nothing is built or registered, so callers must be ready for null.
  if (!shape) return nullptr;
  auto* t = make<Terrain>(this, x, y, std::vector<ShapeRef>{shape}, groupID);
  if (offset) t->setXY(x + t->regionWidth * 0.5, y + t->regionHeight * 0.5);
  addTerrainRegion(t);
  return t;
}

Terrain* SceneContent::createBoxTerrainRegion(double x, double y, double w, double h, std::int32_t groupID) {
  return createTerrainRegion(x, y, boxShape(w, h), true, groupID);
}

Terrain* SceneContent::createCircularTerrainRegion(double x, double y, double r, std::int32_t groupID) {
  return createTerrainRegion(x, y, circleShape(r), true, groupID);
}

void SceneContent::removeTerrainRegion(std::int32_t id) {
  auto it = terrainRegions.find(id);
  if (it == terrainRegions.end()) return;
  Terrain* t = it->second;
  // Erased before destroy() runs, so a lookup made during destruction no longer finds the terrain.
  terrainRegions.erase(it);
  if (t) t->destroy();
}

Terrain* SceneContent::getTerrainRegion(std::int32_t id) const {
  auto it = terrainRegions.find(id);
  return it == terrainRegions.end() ? nullptr : it->second;
}

// ---- groups ----

models::actor::Group* SceneContent::getGroup(std::int32_t id, Actor* owner) {
  // INHERIT_ID stands for the owner's own group. Without an owner it is looked up like an ordinary
  // ID. The returned pointer stays owned by the groups table.
  if (id == GameModel::INHERIT_ID && owner) id = owner->getGroupID();
  auto it = groups.find(id);
  return it == groups.end() ? nullptr : it->second.get();
}

models::actor::Group* SceneContent::getGroupByName(const std::string& name) {
  for (auto& [id, g] : groups)
    if (g && g->name == name) return g.get();
  // An unknown name falls back to the ACTOR_ID group, so a non-null result does not prove that the
  // name exists.
  return getGroup(GameModel::ACTOR_ID);
}

// ---- tile collision ----

Actor* SceneContent::mountTileGrid(models::scene::TileLayer& tiles) {
  // Turns a tile layer's collision cells into one invisible, stationary actor whose shape is a
  // mask of the solid tiles. A layer without a usable grid gives null.
  if (!tiles.grid) return nullptr;
  const auto& cg = *tiles.grid;
  // A grid without size is bad data: nothing to collide with.
  if (cg.width <= 0 || cg.height <= 0 || cg.tileWidth <= 0 || cg.tileHeight <= 0) return nullptr;
  auto grid = std::make_shared<models::collision::Grid>(cg.width, cg.height, cg.tileWidth, cg.tileHeight);
  for (std::int32_t r = 0; r < cg.rows; ++r)
    for (std::int32_t c = 0; c < cg.columns; ++c)
      if (cg.getTile(c, r)) grid->setTile(c, r, true);
  models::ActorArgs args;
  args.layerID = -1;
  args.width = cg.width;
  args.height = cg.height;
  args.behaviorValues = runtime::makeMap();
  args.isStationary = true;
  args.shape = models::ActorShape::ofMask(grid);
  // The actor scales automatically only when physics is off.
  args.autoScale = EngineStatics::NO_PHYSICS;
  auto* a = make<Actor>(this, Actor::TILE_ACTOR_ID, GameModel::TERRAIN_ID, args);
  a->name = "Terrain";
  a->typeID = -1;
  a->visible = false;
  a->ignoreGravity = true;
  if (auto* g = getGroup(GameModel::TERRAIN_ID, a)) g->addChild(a);
  return a;
}

void SceneContent::updateRegions(double elapsed) {
  // The IDs are copied first so that innerUpdate() may add or remove regions without invalidating
  // the loop. Looking each ID up again skips regions removed meanwhile; IDs added during the pass
  // wait for the next call.
  std::vector<std::int32_t> ids;
  ids.reserve(regions.size());
  for (const auto& [id, r] : regions) ids.push_back(id);
  for (std::int32_t id : ids) {
    auto it = regions.find(id);
    if (it != regions.end() && it->second) it->second->innerUpdate(elapsed, true);
  }
}

}  // namespace zorbyne
