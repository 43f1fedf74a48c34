// A tileset resource: the sheet of equally sized tile images and its tiles. Loaded
// graphics are a padded copy of the sheet (each tile with a one-pixel border of its
// own edge pixels) cut into one rectangle per tile.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/display/Tilemap.h"
#include "platform/geom/Rectangle.h"
#include "zorbyne/models/scene/Tile.h"
#include "zorbyne/resources/Resource.h"

namespace platform::bitmap {
class BitmapData;
}

namespace zorbyne::models::scene {

class Tileset : public Resource {
  SKV_CLASS(Tileset, Resource, "com.zorbyne.models.scene.Tileset")

  std::int32_t framesAcross = 1;
  SKV_FIELD(framesAcross);
  std::int32_t framesDown = 0;
  SKV_FIELD(framesDown);
  std::int32_t tileWidth = 0;
  SKV_FIELD(tileWidth);
  std::int32_t tileHeight = 0;
  SKV_FIELD(tileHeight);
  // Indexed by tile id; entries may be null. Shared with the reader while it fills it.
  std::shared_ptr<std::vector<TileRef>> tiles;
  bool readableImages = false;
  SKV_FIELD(readableImages);
  std::shared_ptr<platform::bitmap::BitmapData> pixels;
  bool graphicsLoaded = false;
  SKV_FIELD(graphicsLoaded);
  std::shared_ptr<platform::display::Tileset> flTileset;
  std::shared_ptr<std::map<std::int32_t, std::int32_t>> sheetMap;

  static inline platform::geom::Rectangle temp{0, 0, 0, 0};

  // A framesAcross below 1 cannot address a sheet: it is logged and taken as 1.
  Tileset(std::int32_t ID, std::int32_t atlasID, std::string name, std::int32_t framesAcross, std::int32_t framesDown,
          std::int32_t tileWidth, std::int32_t tileHeight, bool readableImages,
          std::shared_ptr<std::vector<TileRef>> tiles);

  void loadGraphics() override;
  void unloadGraphics() override;
  void reloadGraphics(std::int32_t tileID) override;
  void setupFLTileset();
  std::shared_ptr<platform::bitmap::BitmapData> convertPixels(const platform::bitmap::BitmapData& image) const;
  platform::geom::Rectangle getImageSourceForTile(std::int32_t tileID, double tileWidth, double tileHeight);
  TileRef tileAt(std::int32_t id) const;
  // How many tile ids this tileset can hold: its sheet's frames, or its records.
  static std::int64_t capacity(std::int32_t framesAcross, std::int32_t framesDown, std::int32_t records);
};
using TilesetRef = std::shared_ptr<Tileset>;

}  // namespace zorbyne::models::scene
