// The solid cells of a tile layer, in the shape the simple-collision grid mask takes:
// the scene size, the cell size, and one flag per cell. The grid mask of the actors'
// collision classes is built from it.
#pragma once

#include <cstdint>
#include <vector>

namespace zorbyne::models::scene {

class CollisionGrid {
 public:
  std::int32_t width, height, tileWidth, tileHeight, columns, rows;
  std::vector<bool> cells;

  CollisionGrid(std::int32_t width, std::int32_t height, std::int32_t tileWidth, std::int32_t tileHeight)
      : width(width), height(height), tileWidth(tileWidth), tileHeight(tileHeight),
        columns(tileWidth > 0 && width > 0 ? width / tileWidth : 0),
        rows(tileHeight > 0 && height > 0 ? height / tileHeight : 0), cells() {
    // Bad sizes must not ask for more cells than a tile layer may hold.
    clampGrid(columns, rows);
    cells.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), false);
  }
  // A tile grid holds at most MAX_COLUMNS columns and MAX_CELLS cells; rows beyond
  // that are cut off.
  static constexpr std::int32_t MAX_COLUMNS = 65536;
  static constexpr std::int64_t MAX_CELLS = 4096LL * 4096LL;
  static void clampGrid(std::int32_t& columns, std::int32_t& rows) {
    if (columns < 0) columns = 0;
    if (rows < 0) rows = 0;
    if (columns > MAX_COLUMNS) columns = MAX_COLUMNS;
    if (columns > 0 && static_cast<std::int64_t>(columns) * rows > MAX_CELLS)
      rows = static_cast<std::int32_t>(MAX_CELLS / columns);
  }

  bool inside(std::int32_t column, std::int32_t row) const {
    return column >= 0 && row >= 0 && column < columns && row < rows;
  }
  void setTile(std::int32_t column, std::int32_t row, bool solid) {
    if (inside(column, row)) cells[static_cast<std::size_t>(row) * columns + column] = solid;
  }
  bool getTile(std::int32_t column, std::int32_t row) const {
    return inside(column, row) && cells[static_cast<std::size_t>(row) * columns + column];
  }
};

}  // namespace zorbyne::models::scene
