/*
 * Models a map of tiles cut from a sheet, as a tree: a map holds tiles, and a tile may itself be a
 * group holding more. Containers own their tiles through shared pointers, while a tile points back
 * to its container with a plain pointer that the container maintains. A tile finds its picture by
 * an id into a tileset, its own or the map's, unless it carries a rectangle itself. List order is
 * changed through the container's methods, which then call tilesChanged.
 */
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/bitmap/BlendMode.h"
#include "platform/display/DisplayObject.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

namespace platform::bitmap {
class BitmapData;
}

namespace platform::display {

// A sheet image and the rectangles cut from it; a tile names a rectangle by index.
class Tileset {
 public:
  explicit Tileset(std::shared_ptr<bitmap::BitmapData> bitmapData, std::vector<geom::Rectangle> rects = {});
  // Replacing the image does not cut the stored rectangles again; they keep the limits of the
  // sheet they were added under.
  std::shared_ptr<bitmap::BitmapData> bitmapData;
  // Cuts the rectangle to the sheet (empty when wholly outside); returns its index.
  int addRect(const geom::Rectangle& r);
  bool hasRect(const geom::Rectangle& r) const;
  // Nothing for an id out of range, so callers must test the result before using it.
  std::optional<geom::Rectangle> getRect(int id) const;
  int getRectID(const geom::Rectangle& r) const;  // -1 when absent
  int numRects() const { return static_cast<int>(rects_.size()); }
  std::shared_ptr<Tileset> clone() const;

 private:
  std::vector<geom::Rectangle> rects_;
};

class Tile;
class TileContainer;

// Anything that holds tiles: a tile map or a tile group.
class ITileContainer {
 public:
  virtual ~ITileContainer();
  int numTiles() const { return static_cast<int>(tiles_.size()); }
  std::shared_ptr<Tile> addTile(const std::shared_ptr<Tile>& tile);
  std::shared_ptr<Tile> addTileAt(const std::shared_ptr<Tile>& tile, int index);
  bool contains(const Tile* tile) const;
  std::shared_ptr<Tile> getTileAt(int index) const;
  int getTileIndex(const Tile* tile) const;
  std::shared_ptr<Tile> removeTile(const Tile* tile);
  std::shared_ptr<Tile> removeTileAt(int index);
  // The end index is included and is cut to the last tile, so the defaults empty the container.
  void removeTiles(int beginIndex = 0, int endIndex = 0x7FFFFFFF);
  void setTileIndex(const Tile* tile, int index);
  void swapTilesAt(int a, int b);
  // The live list, not a copy: adding or removing tiles while iterating over it invalidates the
  // iterators.
  const std::vector<std::shared_ptr<Tile>>& tiles() const { return tiles_; }
  // Called after tiles are added, removed or reordered, once per tile in removeTiles. Writing a
  // tile's own fields, such as x or alpha, does not call it.
  virtual void tilesChanged() {}

 protected:
  std::vector<std::shared_ptr<Tile>> tiles_;
};

class Tile {
 public:
  explicit Tile(int id = 0, double x = 0, double y = 0, double scaleX = 1, double scaleY = 1, double rotation = 0,
                double originX = 0, double originY = 0);
  virtual ~Tile() = default;

  int id;
  double x, y, scaleX, scaleY, rotation, originX, originY;
  double alpha = 1;
  bool visible = true;
  BlendMode blendMode = BlendMode::NORMAL;
  geom::ColorTransform colorTransform;
  std::shared_ptr<Tileset> tileset;     // overrides the map's tileset when set
  std::optional<geom::Rectangle> rect;  // overrides the id when set

  ITileContainer* parent() const { return parent_; }
  // Origin, scale, rotation, translation.
  geom::Matrix getMatrix() const;
  // Lets code holding a plain tile reach its children without a cast; contains uses it to descend.
  virtual TileContainer* asContainer() { return nullptr; }

 private:
  friend class ITileContainer;
  // Does not own the container. Only ITileContainer, the friend, writes it: set on adding, cleared
  // on removal and when the container is destroyed.
  ITileContainer* parent_ = nullptr;
};

// Being both a tile and a container lets groups nest. Its parent is the container it sits in,
// while tiles_ holds its own children.
class TileContainer : public Tile, public ITileContainer {
 public:
  using Tile::Tile;
  TileContainer* asContainer() override { return this; }
};

class Tilemap : public DisplayObject, public ITileContainer {
 public:
  Tilemap(int width, int height, std::shared_ptr<Tileset> tileset = nullptr, bool smoothing = true);
  // May be null, which is the default.
  std::shared_ptr<Tileset> tileset;
  bool smoothing;
  bool tileAlphaEnabled = true;
  bool tileBlendModeEnabled = true;
  bool tileColorTransformEnabled = true;
  int mapWidth;
  int mapHeight;
  geom::Rectangle contentBounds(bool includeStrokes) const override;
};

}  // namespace platform::display
