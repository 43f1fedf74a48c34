/*
 * Stores which cells of a tiled area are solid and answers overlap queries by turning a pixel box
 * into a range of cells. The constructor fixes the cell counts and registers the pair tests that
 * Mask::collide looks up by class name. collideHitbox and collideMask each work out a box position
 * and pass it to scan, which reads cells through getTile. Both write to the shared Utils::rect, so
 * its earlier position does not survive a test.
 */
#include "zorbyne/models/collision/Grid.h"

#include <algorithm>

#include "runtime/Errors.h"
#include "zorbyne/models/collision/Pixelmask.h"
#include "zorbyne/utils/Log.h"
#include "zorbyne/utils/Utils.h"

namespace zorbyne::models::collision {

Grid::Grid(double width, double height, double tileWidth, double tileHeight, std::int32_t x, std::int32_t y)
    : Hitbox(CLASS_GRID, 1, 1, 0, 0, true, 0) {
  if (width == 0 || height == 0 || tileWidth == 0 || tileHeight == 0) throw runtime::Error(ILLEGAL);
  // Only whole cells count: a width of 100 with 32-pixel tiles gives 3 columns, and the last 4
  // pixels have no cell. Sizes of opposite sign give a negative count, which becomes 0.
  columns = truncInt(width / tileWidth);
  rows = truncInt(height / tileHeight);
  if (columns < 0) columns = 0;
  if (rows < 0) rows = 0;
  _tile = platform::geom::Rectangle(0, 0, tileWidth, tileHeight);
  _y = y;
  _height = truncInt(height);
  _x = x;
  _width = truncInt(width);
  usePositions = false;
  groupID = 1;
  _check[CLASS_MASK] = [this](Mask& o) { return collideMask(o); };
  _check[CLASS_HITBOX] = [this](Mask& o) { return collideHitbox(static_cast<Hitbox&>(o)); };
  _check[CLASS_PIXELMASK] = [this](Mask& o) { return collidePixelmask(static_cast<Pixelmask&>(o)); };
  // Rows start with no flags at all; setTile lengthens a row when a column in it is first written.
  data.assign(static_cast<std::size_t>(rows), {});
}

bool Grid::checkTile(std::int32_t column, std::int32_t row) const {
  return column >= 0 && column <= columns - 1 && row >= 0 && row <= rows - 1;
}

// A column past the stored end of its row is a cell that was never set and reads as empty, as does
// a cell outside the grid.
bool Grid::getTile(std::int32_t column, std::int32_t row) const {
  if (!checkTile(column, row)) return false;
  const auto& r = data[static_cast<std::size_t>(row)];
  return static_cast<std::size_t>(column) < r.size() && r[static_cast<std::size_t>(column)];
}

void Grid::setTile(std::int32_t column, std::int32_t row, bool solid) {
  if (!checkTile(column, row)) return;
  auto& r = data[static_cast<std::size_t>(row)];
  if (r.size() < static_cast<std::size_t>(column) + 1) r.resize(static_cast<std::size_t>(column) + 1, false);
  r[static_cast<std::size_t>(column)] = solid;
}

// Sums are taken in 64 bits so that row + height cannot overflow. Column -2 with width 5 clips to
// columns 0 to 2.
void Grid::setRect(std::int32_t column, std::int32_t row, std::int32_t width, std::int32_t height, bool solid) {
  if (width <= 0 || height <= 0) return;
  // Clipped to the grid first, so a huge rectangle costs no more than the grid.
  std::int64_t r0 = std::max<std::int64_t>(row, 0), r1 = std::min<std::int64_t>(std::int64_t(row) + height, rows);
  std::int64_t c0 = std::max<std::int64_t>(column, 0),
               c1 = std::min<std::int64_t>(std::int64_t(column) + width, columns);
  for (std::int64_t r = r0; r < r1; ++r)
    for (std::int64_t c = c0; c < c1; ++c) setTile(static_cast<std::int32_t>(c), static_cast<std::int32_t>(r), solid);
}

// The box covers pixels L to L + W - 1, so one that ends on a cell edge does not reach the next
// cell. With 16-pixel tiles, L = 30 and W = 10 test columns 1 (30 / 16) to 2 (39 / 16). Rows are
// walked first, so the hit reported is the leftmost one in the topmost row.
bool Grid::scan(double L, double T, double W, double H, std::int32_t& hitC, std::int32_t& hitR) const {
  double tw = _tile.width, th = _tile.height;
  // Cells far outside the grid read empty; clamping the range keeps a far-off box
  // from walking millions of empty cells.
  double fc = std::trunc(L / tw), lc = std::trunc((L + W - 1) / tw);
  double fr = std::trunc(T / th), lr = std::trunc((T + H - 1) / th);
  fc = std::max(fc, 0.0);
  fr = std::max(fr, 0.0);
  lc = std::min(lc, static_cast<double>(columns) - 1);
  lr = std::min(lr, static_cast<double>(rows) - 1);
  // The negated comparisons also reject NaN, before the casts to int below. A grid with no columns
  // or rows ends here too, since its last index is -1.
  if (!(fc <= lc) || !(fr <= lr)) return false;
  for (auto r = static_cast<std::int32_t>(fr); r <= static_cast<std::int32_t>(lr); ++r)
    for (auto c = static_cast<std::int32_t>(fc); c <= static_cast<std::int32_t>(lc); ++c)
      if (getTile(c, r)) {
        hitC = c;
        hitR = r;
        return true;
      }
  return false;
}

// The box is tested at its scene position, with no offset of the grid taken off. On a hit,
// lastBounds becomes the solid cell that was found, not the whole grid.
bool Grid::collideHitbox(Hitbox& other) {
  if (!other.parent) throw runtime::Error(NO_PARENT);
  auto& rect = *utils::Utils::rect;
  rect.x = other._x + other.parent->colX;
  rect.y = other._y + other.parent->colY;
  std::int32_t c = 0, r = 0;
  if (!scan(rect.x, rect.y, other._width, other._height, c, r)) return false;
  lastBounds.setTo(c * _tile.width, r * _tile.height, _tile.width, _tile.height);
  other.lastColID = groupID;
  return true;
}

// Uses the whole box of the other mask's owner, measured from this grid's owner. The cell found is
// dropped, so lastBounds keeps its earlier value.
bool Grid::collideMask(Mask& other) {
  if (!parent || !other.parent) throw runtime::Error(NO_PARENT);
  auto& rect = *utils::Utils::rect;
  rect.x = other.parent->colX - parent->colX;
  rect.y = other.parent->colY - parent->colY;
  std::int32_t c = 0, r = 0;
  return scan(rect.x, rect.y, other.parent->cacheWidth, other.parent->cacheHeight, c, r);
}

bool Grid::collidePixelmask(Pixelmask&) {
  utils::Log::warn(runtime::Dynamic(std::string(PIXELMASK_WARNING)));
  return false;
}

// Sorts the two components: axis (3, -2) gives point (-2, 3), with the minimum in x and the
// maximum in y.
void Grid::squareProjection(const platform::geom::Point& axis, platform::geom::Point& point) {
  point.x = std::min(axis.x, axis.y);
  point.y = std::max(axis.x, axis.y);
}

}  // namespace zorbyne::models::collision
