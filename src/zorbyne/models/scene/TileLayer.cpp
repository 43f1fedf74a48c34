/*
 * Keeps a layer's tile grid and turns its visible part into platform tile maps. setTileAt stores a
 * tile and refreshes the autotile indexes around it; draw later empties the maps and refills them
 * cell by cell, reading those stored indexes instead of working them out again. Tiles are placed
 * at fixed scaled grid positions, and scrolling comes from moving the parent layer. The source
 * rectangle cache is static, so it is shared by all layers.
 */
#include "zorbyne/models/scene/TileLayer.h"

#include <algorithm>

#include "zorbyne/config/Config.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/scene/Tileset.h"
#include "zorbyne/statics/EngineStatics.h"

namespace zorbyne::models::scene {

using platform::geom::Point;

const std::vector<std::pair<std::int32_t, Point>>& TileLayer::autotileFlagPointMap() {
  static const std::vector<std::pair<std::int32_t, Point>> map = {
      {Autotile::CORNER_TL, Point(-1, -1)}, {Autotile::CORNER_TR, Point(1, -1)}, {Autotile::CORNER_BL, Point(-1, 1)},
      {Autotile::CORNER_BR, Point(1, 1)},   {Autotile::SIDE_T, Point(0, -1)},    {Autotile::SIDE_B, Point(0, 1)},
      {Autotile::SIDE_L, Point(-1, 0)},     {Autotile::SIDE_R, Point(1, 0)},
  };
  return map;
}

TileLayer::TileLayer(std::int32_t layerID, Scene* scene, std::int32_t numCols, std::int32_t numRows)
    : layerID(layerID), scene(scene), numRows(numRows), numCols(numCols) {
  // The members are clamped before clear sizes both grids from them; rows and autotileData must
  // keep the same dimensions, since cells are indexed in both after a single inside check.
  CollisionGrid::clampGrid(this->numCols, this->numRows);
  clear();
}

void TileLayer::clear() {
  // The maps are emptied here because draw returns early while noTiles is set and would leave old
  // tiles showing.
  for (auto& [ts, map] : tilemaps) map->removeTiles();
  noTiles = true;
  rows.assign(static_cast<std::size_t>(numRows), std::vector<TileRef>(static_cast<std::size_t>(numCols)));
  autotileData.assign(static_cast<std::size_t>(numRows),
                      std::vector<std::int32_t>(static_cast<std::size_t>(numCols), 0));
}

TileRef TileLayer::getTileAt(std::int32_t row, std::int32_t col) const {
  if (!inside(row, col)) return nullptr;
  return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void TileLayer::setTileAt(std::int32_t row, std::int32_t col, const TileRef& tile, bool updateAutotiles) {
  if (!inside(row, col)) return;
  if (noTiles && tile) noTiles = false;
  const TileRef old = getTileAt(row, col);
  // Refreshing is needed only if an autotile arrives or leaves; swapping plain tiles cannot change
  // a neighbour's index in this way unless one of them is an autotile.
  if (updateAutotiles) updateAutotiles = (old && old->hasAutotiles) || (tile && tile->hasAutotiles);
  rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = tile;
  autotileData[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = 0;
  // Runs after the cell is stored, as the neighbourhood is read from rows.
  if (updateAutotiles) updateAutotilesNear(row, col);
}

std::int32_t TileLayer::neighbourhoodAt(std::int32_t row, std::int32_t col, const Tile& t) const {
  std::int32_t value = 0;
  for (const auto& [bit, off] : autotileFlagPointMap()) {
    const std::int32_t c = col + static_cast<std::int32_t>(off.x);
    const std::int32_t r = row + static_cast<std::int32_t>(off.y);
    if (!inside(r, c)) continue;
    // A bit marks a neighbour that is a different tile object or empty. Cells beyond the grid set
    // no bit, so the scene edge acts like more of the same tile: alone in the top left cell, a
    // tile gets only the right, bottom and bottom right bits.
    if (getTileAt(r, c).get() != &t) value |= bit;
  }
  return value;
}

std::int32_t TileLayer::autotileIndexAt(std::int32_t row, std::int32_t col, const Tile& t) const {
  if (!t.autotileFormat) return 0;
  // animIndex needs an entry for every combination of the neighbour bits.
  return t.autotileFormat->animIndex[static_cast<std::size_t>(neighbourhoodAt(row, col, t))];
}

void TileLayer::updateAutotile(std::int32_t row, std::int32_t col) {
  if (!inside(row, col)) return;
  const TileRef t = getTileAt(row, col);
  if (!t || !t->hasAutotiles) return;
  autotileData[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = autotileIndexAt(row, col, *t);
}

void TileLayer::updateAutotilesNear(std::int32_t row, std::int32_t col) {
  // Diagonal cells are included because the corner bits depend on them; positions off the grid are
  // skipped by updateAutotile.
  for (std::int32_t r = row - 1; r <= row + 1; ++r)
    for (std::int32_t c = col - 1; c <= col + 1; ++c) updateAutotile(r, c);
}

std::shared_ptr<platform::display::Tilemap> TileLayer::getTilemap(
    const std::shared_ptr<platform::display::Tileset>& tileset) {
  for (auto& [ts, map] : tilemaps)
    if (ts == tileset.get()) return map;
  auto map = std::make_shared<platform::display::Tilemap>(
      static_cast<int>(EngineStatics::sceneWidth * EngineStatics::SCALE),
      static_cast<int>(EngineStatics::sceneHeight * EngineStatics::SCALE), tileset, Config::antialias);
  // Maps are stacked in the order their tilesets are first drawn.
  tilemaps.emplace_back(tileset.get(), map);
  addChild(map);
  return map;
}

void TileLayer::draw(std::int32_t x, std::int32_t y) {
  if (noTiles || !scene) return;
  for (auto& [ts, map] : tilemaps) map->removeTiles();
  const std::int32_t tw = scene->tileWidth, th = scene->tileHeight;
  if (tw <= 0 || th <= 0) return;
  const double s = EngineStatics::SCALE;
  // x and y are scaled pixels. At scale 2 with 32-unit tiles, x 200 gives column 3; a screen 640
  // wide adds 20 + 2, so columns 3 to 24 are drawn. The extra two cover tiles cut by the screen
  // edges, and the 64-bit sum cannot overflow before it is limited to the grid.
  const std::int32_t firstCol = static_cast<std::int32_t>(x / s / tw);
  const std::int32_t firstRow = static_cast<std::int32_t>(y / s / th);
  const std::int32_t endCol = std::min<std::int64_t>(
      numCols, static_cast<std::int64_t>(firstCol) + static_cast<std::int32_t>(EngineStatics::screenWidth / tw) + 2);
  const std::int32_t endRow = std::min<std::int64_t>(
      numRows, static_cast<std::int64_t>(firstRow) + static_cast<std::int32_t>(EngineStatics::screenHeight / th) + 2);
  for (std::int32_t row = firstRow; row < endRow; ++row)
    for (std::int32_t col = firstCol; col < endCol; ++col) drawCell(row, col);
}

void TileLayer::drawCell(std::int32_t row, std::int32_t col) {
  const std::int32_t tw = scene->tileWidth, th = scene->tileHeight;
  const double s = EngineStatics::SCALE;
  TileRef t = getTileAt(row, col);
  if (!t || !t->parent) return;
  // Tileset 3, tile 12 gives 3000012; tile ids must stay below the multiplier or keys of two
  // tilesets would collide.
  const std::int64_t key = static_cast<std::int64_t>(t->parent->ID) * TILESET_CACHE_MULTIPLIER + t->tileID;
  auto it = cacheSource.find(key);
  if (it == cacheSource.end() || t->updateSource) {
    t->updateSource = false;
    cacheSource[key] =
        (!t->pixels && !t->hasAutotiles) ? t->parent->getImageSourceForTile(t->tileID, tw, th) : t->getSource(tw, th);
  }
  // An animated autotile shows the frame of the autotile itself on its variant.
  std::int32_t frame = t->currFrame;
  if (t->hasAutotiles) {
    const std::int32_t k = autotileData[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    // An index without a variant leaves the cell undrawn.
    if (k < 0 || static_cast<std::size_t>(k) >= t->autotiles.size()) return;
    t = t->autotiles[static_cast<std::size_t>(k)];
    if (!t) return;
  }
  std::shared_ptr<platform::display::Tilemap> map;
  std::int32_t id = 0;
  // Without an image of its own the tile comes from the tileset's sheet. A variant whose image did
  // not load also lands here and shows the sheet picture of its shared tileID.
  if (!t->data) {
    const auto& ts = t->parent->flTileset;
    if (!ts) return;
    map = getTilemap(ts);
    if (t->parent->sheetMap) {
      auto sm = t->parent->sheetMap->find(t->tileID);
      if (sm != t->parent->sheetMap->end()) id = sm->second;
    }
  } else {
    map = getTilemap(t->data);
    id = frame < t->data->numRects() ? frame : 0;
  }
  map->addTile(std::make_shared<platform::display::Tile>(id, col * tw * s, row * th * s));
}

void TileLayer::updateScale() {
  for (auto& [ts, map] : tilemaps) {
    // Must match the size getTilemap gives new maps; tiles already placed keep their old positions
    // until the next draw.
    map->mapWidth = static_cast<int>(EngineStatics::sceneWidth * EngineStatics::SCALE);
    map->mapHeight = static_cast<int>(EngineStatics::sceneHeight * EngineStatics::SCALE);
  }
}

void TileLayer::mountGrid() {
  if (!grid) return;
  if (mountGridHook) mountGridHook(*this);
}

}  // namespace zorbyne::models::scene
