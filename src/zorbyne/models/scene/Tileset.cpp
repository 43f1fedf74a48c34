/*
 * Loads a tileset's sheet image and makes it drawable. loadGraphics fetches the sheet, lets each
 * tile load its own image, then builds a padded copy with one rectangle per tile; sheetMap links
 * tile ids to those rectangles for TileLayer::drawCell. convertPixels and getImageSourceForTile
 * must agree on the padded layout, so a change to one needs the same change in the other.
 * graphicsLoaded makes repeated loads and unloads do nothing.
 */
#include "zorbyne/models/scene/Tileset.h"

#include <algorithm>

#include "platform/assets/Assets.h"
#include "platform/bitmap/BitmapData.h"
#include "zorbyne/config/Config.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne::models::scene {

using platform::bitmap::BitmapData;
using platform::geom::Point;
using platform::geom::Rectangle;

Tileset::Tileset(std::int32_t ID, std::int32_t atlasID, std::string name, std::int32_t framesAcross,
                 std::int32_t framesDown, std::int32_t tileWidth, std::int32_t tileHeight, bool readableImages,
                 std::shared_ptr<std::vector<TileRef>> tiles)
    : Resource(ID, std::move(name), atlasID), framesAcross(framesAcross), framesDown(framesDown), tileWidth(tileWidth),
      tileHeight(tileHeight), tiles(tiles ? std::move(tiles) : std::make_shared<std::vector<TileRef>>()),
      readableImages(readableImages) {
  // framesAcross is a divisor in getImageSourceForTile, so it may not be zero.
  if (this->framesAcross < 1) {
    utils::Log::error("Tileset " + sID + " has " + std::to_string(framesAcross) + " tiles across; taken as 1");
    this->framesAcross = 1;
  }
}

std::int64_t Tileset::capacity(std::int32_t framesAcross, std::int32_t framesDown, std::int32_t records) {
  // Negative counts become 0 and the product is taken in 64 bits. A 16 by 8 sheet with 200 records
  // gives 200, the larger of 128 and 200.
  const std::int64_t frames = static_cast<std::int64_t>(std::max(framesAcross, 0)) * std::max(framesDown, 0);
  // Cache keys fit tile ids below one million.
  return std::min<std::int64_t>(std::max<std::int64_t>(frames, records), 1000000);
}

TileRef Tileset::tileAt(std::int32_t id) const {
  if (id < 0 || static_cast<std::size_t>(id) >= tiles->size()) return nullptr;
  return (*tiles)[static_cast<std::size_t>(id)];
}

void Tileset::loadGraphics() {
  if (graphicsLoaded) return;
  pixels = platform::Assets::getBitmapData(
      "assets/graphics/" + ActorEngine::imgBase() + "/tileset-" + std::to_string(ID) + ".png", false);
  for (auto& t : *tiles)
    if (t) t->loadGraphics();
  setupFLTileset();
  // Disposal has to follow setupFLTileset, which copies from these pixels.
  if (Config::disposeImages && !readableImages && pixels) pixels->dispose();
  // Set even if no sheet was found, so another attempt needs unloadGraphics first.
  graphicsLoaded = true;
}

void Tileset::unloadGraphics() {
  if (!graphicsLoaded) return;
  // The sheet may have been disposed already at the end of loading.
  if (pixels && pixels->readable()) pixels->dispose();
  pixels.reset();
  flTileset.reset();
  for (auto& t : *tiles)
    if (t) t->unloadGraphics();
  graphicsLoaded = false;
}

void Tileset::reloadGraphics(std::int32_t tileID) {
  // -1 reloads the whole set and marks every tile's cached source as stale; another id reloads
  // only that tile's own image and leaves the sheet alone.
  if (tileID == -1) {
    unloadGraphics();
    loadGraphics();
    for (auto& t : *tiles)
      if (t) t->updateSource = true;
  } else if (auto t = tileAt(tileID)) {
    t->unloadGraphics();
    t->loadGraphics();
  }
  ActorEngine::setTileUpdated();
}

void Tileset::setupFLTileset() {
  // Created before the check, so that sheetMap is empty and not stale when there is no sheet.
  sheetMap = std::make_shared<std::map<std::int32_t, std::int32_t>>();
  if (!pixels) return;
  flTileset = std::make_shared<platform::display::Tileset>(convertPixels(*pixels));
  for (auto& t : *tiles) {
    if (!t) continue;
    // The lookup goes by position in tiles, so each tile must sit at the index equal to its
    // tileID.
    const Rectangle r = getImageSourceForTile(t->tileID, tileWidth, tileHeight);
    (*sheetMap)[t->tileID] = flTileset->addRect(r);
  }
}

std::shared_ptr<BitmapData> Tileset::convertPixels(const BitmapData& image) const {
  const std::int32_t tw = static_cast<std::int32_t>(tileWidth * EngineStatics::SCALE);
  const std::int32_t th = static_cast<std::int32_t>(tileHeight * EngineStatics::SCALE);
  // Guards the divisions below; the scaled size can be cut to 0 even when the tile size is not.
  if (tw <= 0 || th <= 0) {
    utils::Log::error("Tileset " + sID + " has no tile size; its sheet is left unpadded");
    return std::make_shared<BitmapData>(std::max(1, image.width()), std::max(1, image.height()), true, 0);
  }
  const std::int32_t across = image.width() / tw;
  const std::int32_t down = image.height() / th;
  // Each tile gains a one-pixel border, which takes two more pixels per column and row. With
  // 32-pixel tiles, columns start at 1, 35 and 69.
  auto out = std::make_shared<BitmapData>(image.width() + 2 * across, image.height() + 2 * down, true, 0);
  for (std::int32_t r = 0; r < down; ++r)
    for (std::int32_t c = 0; c < across; ++c)
      out->copyPixels(image, Rectangle(c * tw, r * th, tw, th), Point(1 + c * (tw + 2), 1 + r * (th + 2)));
  for (std::int32_t r = 0; r < down; ++r) {
    for (std::int32_t c = 0; c < across; ++c) {
      const std::int32_t x0 = 1 + c * (tw + 2), y0 = 1 + r * (th + 2);
      for (std::int32_t i = 0; i < tw; ++i) {
        // Repeats the tile's edge pixels in its border, so that sampling slightly outside the tile
        // does not pick up a neighbour's colour.
        out->setPixel32(x0 + i, y0 - 1, out->getPixel32(x0 + i, y0));
        out->setPixel32(x0 + i, y0 + th, out->getPixel32(x0 + i, y0 + th - 1));
      }
      for (std::int32_t j = 0; j < th; ++j) {
        out->setPixel32(x0 - 1, y0 + j, out->getPixel32(x0, y0 + j));
        out->setPixel32(x0 + tw, y0 + j, out->getPixel32(x0 + tw - 1, y0 + j));
      }
    }
  }
  return out;
}

Rectangle Tileset::getImageSourceForTile(std::int32_t tileID, double tw, double th) {
  const double s = EngineStatics::SCALE;
  if (auto t = tileAt(tileID)) {
    const std::int32_t f = t->frameIndex;
    const std::int32_t row = static_cast<std::int32_t>(std::floor(static_cast<double>(f) / framesAcross));
    const std::int32_t col = f % framesAcross;
    // Skips the borders of earlier tiles plus the tile's own. With 4 across, frame 6 is row 1,
    // column 2; at 32 pixels and scale 1 that is x 64 + 4 + 1 = 69, y 32 + 2 + 1 = 35.
    temp.x = col * tw * s + col * 2 + 1;
    temp.y = row * th * s + row * 2 + 1;
  } else {
    temp.x = 0;
    temp.y = 0;
  }
  temp.width = tw * s;
  temp.height = th * s;
  return temp;
}

}  // namespace zorbyne::models::scene
