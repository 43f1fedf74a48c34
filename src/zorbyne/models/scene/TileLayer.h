// The tile grid of one scene layer: cells holding tiles, per-cell autotile data and
// the collision grid. Draws only the visible window, one tile map per platform tileset.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/display/Tilemap.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "zorbyne/models/scene/CollisionGrid.h"
#include "zorbyne/models/scene/Tile.h"

namespace zorbyne::models {
class Scene;
}

namespace zorbyne::models::scene {

class TileLayer : public platform::display::Sprite {
 public:
  static constexpr std::int64_t TILESET_CACHE_MULTIPLIER = 1000000;
  static inline std::unordered_map<std::int64_t, platform::geom::Rectangle> cacheSource;
  // Neighbour bit -> (column offset, row offset).
  static const std::vector<std::pair<std::int32_t, platform::geom::Point>>& autotileFlagPointMap();
  // The engine's terrain actor for a grid; set by the actors' side.
  static inline std::function<void(TileLayer&)> mountGridHook;

  std::int32_t layerID;
  std::vector<std::vector<TileRef>> rows;
  std::vector<std::vector<std::int32_t>> autotileData;
  std::shared_ptr<CollisionGrid> grid;
  Scene* scene;
  std::int32_t numRows;
  std::int32_t numCols;
  std::vector<std::pair<const platform::display::Tileset*, std::shared_ptr<platform::display::Tilemap>>> tilemaps;
  bool noTiles = true;

  // Negative sizes are bad data and give an empty grid.
  TileLayer(std::int32_t layerID, Scene* scene, std::int32_t numCols, std::int32_t numRows);

  void clear();
  TileRef getTileAt(std::int32_t row, std::int32_t col) const;
  void setTileAt(std::int32_t row, std::int32_t col, const TileRef& tile, bool updateAutotiles = true);
  void updateAutotile(std::int32_t row, std::int32_t col);
  void updateAutotilesNear(std::int32_t row, std::int32_t col);
  // The corner-set index of the neighbourhood of tile t at (row, col).
  std::int32_t autotileIndexAt(std::int32_t row, std::int32_t col, const Tile& t) const;
  std::int32_t neighbourhoodAt(std::int32_t row, std::int32_t col, const Tile& t) const;
  std::shared_ptr<platform::display::Tilemap> getTilemap(const std::shared_ptr<platform::display::Tileset>& tileset);
  void draw(std::int32_t x, std::int32_t y);
  void setPosition(double, double) {}
  void updateScale();
  void mountGrid();
  static void resetStatics() { cacheSource.clear(); }

  bool inside(std::int32_t row, std::int32_t col) const {
    return row >= 0 && col >= 0 && row < numRows && col < numCols;
  }

 private:
  void drawCell(std::int32_t row, std::int32_t col);
};
using TileLayerRef = std::shared_ptr<TileLayer>;

}  // namespace zorbyne::models::scene
