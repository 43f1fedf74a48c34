// The scene's raw tile stream: block lengths, then one run-length block per tile layer.
#include "zorbyne/models/Scene.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/scene/TileLayer.h"
#include "zorbyne/models/scene/Tileset.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne::models {

Scene::TileLayerMap Scene::readRawLayers(ByteStream* bytes, std::int32_t depth) {
  TileLayerMap out;
  if (!bytes || depth <= 0) return out;
  // Every length takes 4 bytes: a depth the stream cannot hold ends it early,
  // before anything is reserved for it.
  if (static_cast<std::uint64_t>(depth) * 4 > bytes->size() - bytes->position()) throw EndOfStream(EndOfStream::TEXT);
  std::vector<std::int32_t> lengths;
  lengths.reserve(static_cast<std::size_t>(depth));
  for (std::int32_t i = 0; i < depth; ++i) lengths.push_back(bytes->readInt());
  for (const std::int32_t length : lengths) {
    auto layer = readRawLayer(*bytes, length);
    // Two blocks with one layer id: the later one wins.
    out[layer->layerID] = layer;
  }
  return out;
}

std::int64_t Scene::rawLayerRuns(std::int32_t length) { return length > 8 ? (std::int64_t{length} - 8) / 8 : 0; }

std::shared_ptr<scene::TileLayer> Scene::readRawLayer(ByteStream& bytes, std::int32_t length) {
  if (!animatedTiles) animatedTiles = std::make_shared<std::vector<scene::TileRef>>();
  const std::int32_t cols = numCols(), rows = numRows();
  if ((tileWidth > 0 && sceneWidth / tileWidth > cols) || (tileHeight > 0 && sceneHeight / tileHeight > rows))
    utils::Log::error("Scene " + std::to_string(ID) + " is too large for a tile grid; cut to " + std::to_string(cols) +
                      " x " + std::to_string(rows) + " cells");
  const std::int32_t layerID = bytes.readInt();
  (void)bytes.readInt();
  auto layer = std::make_shared<scene::TileLayer>(layerID, this, cols, rows);
  const std::int64_t runs = rawLayerRuns(length);
  layer->grid = std::make_shared<scene::CollisionGrid>(sceneWidth, sceneHeight, tileWidth, tileHeight);
  std::int64_t row = 0, col = 0;
  std::unordered_map<std::int32_t, std::shared_ptr<scene::Tileset>> tilesets;
  std::unordered_set<const scene::Tile*> animated;
  for (const auto& t : *animatedTiles) animated.insert(t.get());
  for (std::int64_t r = 0; r < runs; ++r) {
    std::int32_t a = bytes.readShort();
    const std::int32_t s = bytes.readShort();
    const std::int32_t t = bytes.readShort();
    const std::int32_t n = bytes.readShort();
    std::shared_ptr<scene::Tileset> tileset;
    if (s != -1) {
      auto it = tilesets.find(s);
      if (it == tilesets.end())
        it = tilesets.emplace(s, std::dynamic_pointer_cast<scene::Tileset>(ActorEngine::resource(s))).first;
      tileset = it->second;
    }
    if (a < 0) a = -(a + 1);
    const scene::TileRef tile = tileset ? tileset->tileAt(t) : nullptr;
    for (std::int32_t k = 0; k < n; ++k) {
      if (row < rows && col < cols) {
        const auto rr = static_cast<std::int32_t>(row), cc = static_cast<std::int32_t>(col);
        if (tile) {
          layer->setTileAt(rr, cc, tile, false);
          layer->autotileData[static_cast<std::size_t>(rr)][static_cast<std::size_t>(cc)] = a;
          if (tile->collisionID >= 0) layer->grid->setTile(cc, rr, true);
          if (tile->durations.size() > 1 && animated.insert(tile.get()).second) animatedTiles->push_back(tile);
        } else {
          layer->setTileAt(rr, cc, nullptr, false);
        }
      }
      if (cols <= 0 || row >= rows) break;  // past the last cell: nothing more to place
      if (++col >= cols) {
        col = 0;
        ++row;
      }
    }
  }
  return layer;
}

}  // namespace zorbyne::models
