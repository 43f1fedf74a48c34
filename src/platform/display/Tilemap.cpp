/*
 * Keeps the ordered tile lists behind tile maps and groups, and the sheet rectangles that tile ids
 * index. A tile entering or leaving a list has its parent_ set in the same method, and a tile
 * added elsewhere is first taken out of its old container, so it sits in one list at a time. Each
 * change to a list made here ends in tilesChanged, once the list is consistent again.
 */
#include "platform/display/Tilemap.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/bitmap/BitmapData.h"

namespace platform::display {

Tileset::Tileset(std::shared_ptr<bitmap::BitmapData> bd, std::vector<geom::Rectangle> rects)
    : bitmapData(std::move(bd)) {
  for (const auto& r : rects) addRect(r);
}

// A rectangle reaching past the sheet keeps only its part on the sheet; one wholly
// outside becomes empty and draws nothing.
int Tileset::addRect(const geom::Rectangle& r) {
  // On a 100 by 100 sheet, (90, 0, 20, 20) is kept as (90, 0, 10, 20). An empty result is stored
  // too, so ids keep matching the order of the calls. With no sheet the rectangle is kept as
  // given.
  rects_.push_back(bitmapData ? r.intersection(bitmapData->rect()) : r);
  return static_cast<int>(rects_.size()) - 1;
}

bool Tileset::hasRect(const geom::Rectangle& r) const { return getRectID(r) >= 0; }

std::optional<geom::Rectangle> Tileset::getRect(int id) const {
  if (id < 0 || id >= numRects()) return std::nullopt;
  return rects_[static_cast<size_t>(id)];
}

// Compares with the rectangles as stored, after any cut to the sheet; of equal ones the lowest
// index wins.
int Tileset::getRectID(const geom::Rectangle& r) const {
  for (size_t i = 0; i < rects_.size(); ++i)
    if (rects_[i] == r) return static_cast<int>(i);
  return -1;
}

// The copy has its own list of rectangles under the same ids but shares the image.
std::shared_ptr<Tileset> Tileset::clone() const { return std::make_shared<Tileset>(bitmapData, rects_); }

ITileContainer::~ITileContainer() {
  // Tiles may outlive the container through other shared pointers, so their raw back pointers are
  // cleared before they dangle.
  for (auto& t : tiles_) t->parent_ = nullptr;
}

std::shared_ptr<Tile> ITileContainer::addTile(const std::shared_ptr<Tile>& tile) {
  int n = numTiles();
  // A tile already here only moves, and the last valid slot is one less: with 3 tiles it goes to
  // index 2, as setTileIndex ignores 3.
  if (tile && tile->parent_ == this) n -= 1;
  return addTileAt(tile, n);
}

std::shared_ptr<Tile> ITileContainer::addTileAt(const std::shared_ptr<Tile>& tile, int index) {
  if (!tile) return nullptr;
  if (tile->parent_ == this) {
    // Within the same container this is a move, and an index out of range is ignored rather than
    // thrown.
    setTileIndex(tile.get(), index);
    return tile;
  }
  // An index equal to the count appends. Checked before the tile leaves its old parent, so a throw
  // leaves it where it was.
  if (index < 0 || index > numTiles()) throw std::out_of_range("The supplied index is out of bounds.");
  // The argument may refer to an element of the old parent's own list, which the removal erases;
  // this copy keeps the tile alive and the pointer valid.
  std::shared_ptr<Tile> keep = tile;
  if (keep->parent_) keep->parent_->removeTile(keep.get());
  tiles_.insert(tiles_.begin() + index, keep);
  keep->parent_ = this;
  tilesChanged();
  return keep;
}

// Searches nested groups depth first; the container itself does not count.
bool ITileContainer::contains(const Tile* tile) const {
  for (auto& t : tiles_) {
    if (t.get() == tile) return true;
    if (auto* c = t->asContainer(); c && c->contains(tile)) return true;
  }
  return false;
}

std::shared_ptr<Tile> ITileContainer::getTileAt(int index) const {
  if (index < 0 || index >= numTiles()) return nullptr;
  return tiles_[static_cast<size_t>(index)];
}

int ITileContainer::getTileIndex(const Tile* tile) const {
  for (size_t i = 0; i < tiles_.size(); ++i)
    if (tiles_[i].get() == tile) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<Tile> ITileContainer::removeTile(const Tile* tile) {
  int i = getTileIndex(tile);
  if (i < 0) return nullptr;
  return removeTileAt(i);
}

std::shared_ptr<Tile> ITileContainer::removeTileAt(int index) {
  if (index < 0 || index >= numTiles()) return nullptr;
  // Held before the erase, so that the tile still exists when its parent is cleared and it is
  // handed back.
  std::shared_ptr<Tile> t = tiles_[static_cast<size_t>(index)];
  tiles_.erase(tiles_.begin() + index);
  t->parent_ = nullptr;
  tilesChanged();
  return t;
}

void ITileContainer::removeTiles(int beginIndex, int endIndex) {
  endIndex = std::min(endIndex, numTiles() - 1);
  // Both ends are included. Going backwards keeps the indices still to come valid: 1 to 2 of A B C
  // D removes C, then B. An empty list gives an end of -1 and no steps.
  for (int i = endIndex; i >= std::max(0, beginIndex); --i) removeTileAt(i);
}

void ITileContainer::setTileIndex(const Tile* tile, int index) {
  int cur = getTileIndex(tile);
  if (cur < 0 || index < 0 || index >= numTiles()) return;
  auto keep = tiles_[static_cast<size_t>(cur)];
  tiles_.erase(tiles_.begin() + cur);
  // The index is the final position, counted after the erase: moving A to 2 in A B C D gives B C A
  // D.
  tiles_.insert(tiles_.begin() + index, keep);
  tilesChanged();
}

void ITileContainer::swapTilesAt(int a, int b) {
  if (a < 0 || b < 0 || a >= numTiles() || b >= numTiles()) return;
  std::swap(tiles_[static_cast<size_t>(a)], tiles_[static_cast<size_t>(b)]);
  tilesChanged();
}

Tile::Tile(int id_, double x_, double y_, double sx, double sy, double rot, double ox, double oy)
    : id(id_), x(x_), y(y_), scaleX(sx), scaleY(sy), rotation(rot), originX(ox), originY(oy) {}

geom::Matrix Tile::getMatrix() const {
  // The origin goes to (0, 0) first, so scale and rotation turn about it and it lands on (x, y).
  // With origin (8, 8), scale 2 and position (100, 100), the tile's corner lands at (84, 84).
  geom::Matrix m(1, 0, 0, 1, -originX, -originY);
  m.scale(scaleX, scaleY);
  // The field is in degrees, the matrix takes radians.
  if (rotation != 0) m.rotate(rotation * 3.141592653589793 / 180.0);
  m.translate(x, y);
  return m;
}

Tilemap::Tilemap(int width, int height, std::shared_ptr<Tileset> ts, bool smooth)
    : tileset(std::move(ts)), smoothing(smooth), mapWidth(width), mapHeight(height) {}

// The declared size, whatever tiles the map holds or wherever they lie.
geom::Rectangle Tilemap::contentBounds(bool) const {
  return {0, 0, static_cast<double>(mapWidth), static_cast<double>(mapHeight)};
}

}  // namespace platform::display
