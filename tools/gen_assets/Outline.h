#pragma once
// Collision outlines of the solid cells of a tile map: one closed loop of corner
// points per boundary, with straight runs merged into single sides.
#include <vector>

namespace gen {

struct Corner {
  int x = 0;  // in cells
  int y = 0;
  bool operator==(const Corner&) const = default;
};

// What of a cell is solid: nothing, all of it, or the half below a diagonal that
// rises to the right (SlopeUp, "/") or falls to the right (SlopeDown, "\").
enum class Cell { Empty, Solid, SlopeUp, SlopeDown };

// `cells` is row-major, rows x cols. Each loop runs clockwise on screen (y down)
// around solid parts and counter-clockwise around holes; cells outside the map
// count as empty. Loops come in the order of their first cell, row by row.
std::vector<std::vector<Corner>> outlineLoops(const std::vector<Cell>& cells, int rows, int cols);
// The same for a map of whole cells, `solid` true for Solid.
std::vector<std::vector<Corner>> outlineLoops(const std::vector<bool>& solid, int rows, int cols);

}  // namespace gen
