// The tile collision mask: a grid of solid or empty cells laid over the scene.
#pragma once

#include <vector>

#include "zorbyne/models/collision/Hitbox.h"

namespace zorbyne::models::collision {

class Pixelmask;

// Takes part in collisions through the class-name table of Mask. A plain Hitbox has no entry for a
// grid, so Hitbox against Grid falls back to the grid's own entry and ends in Grid::collideHitbox.
// Two grids have no entry for each other and never collide.
class Grid : public Hitbox {
 public:
  static constexpr const char* ILLEGAL = "Illegal Grid, sizes cannot be 0.";
  static constexpr const char* PIXELMASK_WARNING =
      "Pixelmasks will not work in targets other than flash due to hittest not being implemented in openfl.";

  bool usePositions = false;
  std::int32_t columns = 0;
  std::int32_t rows = 0;
  // Indexed as data[row][column]. Inner rows may be shorter than columns, so read through getTile,
  // which checks the length.
  std::vector<std::vector<bool>> data;
  // Only the width and height matter to the cell maths; they may be fractional, and scan divides
  // by the exact values while get_tileWidth and get_tileHeight truncate.
  platform::geom::Rectangle _tile;

  Grid(double width, double height, double tileWidth, double tileHeight, std::int32_t x = 0, std::int32_t y = 0);

  std::int32_t get_tileWidth() const { return truncInt(_tile.width); }
  std::int32_t get_tileHeight() const { return truncInt(_tile.height); }

  bool checkTile(std::int32_t column, std::int32_t row) const;
  bool getTile(std::int32_t column = 0, std::int32_t row = 0) const;
  void setTile(std::int32_t column = 0, std::int32_t row = 0, bool solid = true);
  void clearTile(std::int32_t column = 0, std::int32_t row = 0) { setTile(column, row, false); }
  // The position and size are in cells, not pixels; a width or height of 0 or less changes
  // nothing.
  void setRect(std::int32_t column = 0, std::int32_t row = 0, std::int32_t width = 1, std::int32_t height = 1,
               bool solid = true);
  void clearRect(std::int32_t column = 0, std::int32_t row = 0, std::int32_t width = 1, std::int32_t height = 1) {
    setRect(column, row, width, height, false);
  }

  bool collideMask(Mask& other) override;
  bool collideHitbox(Hitbox& other) override;
  // Not an override: it is reached through the CLASS_PIXELMASK entry that the constructor adds to
  // _check.
  bool collidePixelmask(Pixelmask& other);
  static void squareProjection(const platform::geom::Point& axis, platform::geom::Point& point);

 private:
  // First solid cell under the box (grid coordinates); false when none.
  bool scan(double L, double T, double W, double H, std::int32_t& hitC, std::int32_t& hitR) const;
};

}  // namespace zorbyne::models::collision
