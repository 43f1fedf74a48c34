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
        rows(tileHeight > 0 && height > 0 ? height / tileHeight : 0),
        cells(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), false) {}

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
