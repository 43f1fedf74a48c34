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

// `solid` is row-major, rows x cols. Each loop runs clockwise on screen (y down)
// around solid cells and counter-clockwise around holes; cells outside the map
// count as empty. Loops come in the order of their first cell, row by row.
std::vector<std::vector<Corner>> outlineLoops(const std::vector<bool>& solid, int rows, int cols);

}  // namespace gen
