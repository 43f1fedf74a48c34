#include "zorbyne/models/Scene.h"

#include <algorithm>

#include "zorbyne/graphics/BlendModes.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/models/scene/TileLayer.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne::models {

SKV_CLASS_DEFINE(Scene)

using scene::layers::RegularLayer;

std::int32_t ByteStream::readInt() {
  if (bytes_.size() - pos_ < 4 || pos_ > bytes_.size()) throw EndOfStream(EndOfStream::TEXT);
  const std::uint32_t v = (std::uint32_t{bytes_[pos_]} << 24) | (std::uint32_t{bytes_[pos_ + 1]} << 16) |
                          (std::uint32_t{bytes_[pos_ + 2]} << 8) | std::uint32_t{bytes_[pos_ + 3]};
  pos_ += 4;
  return static_cast<std::int32_t>(v);
}

std::int16_t ByteStream::readShort() {
  if (bytes_.size() - pos_ < 2 || pos_ > bytes_.size()) throw EndOfStream(EndOfStream::TEXT);
  const std::uint16_t v = static_cast<std::uint16_t>((bytes_[pos_] << 8) | bytes_[pos_ + 1]);
  pos_ += 2;
  return static_cast<std::int16_t>(v);
}

void Scene::unload() {
  colorBackground.reset();
  actors.reset();
  behaviorValues.reset();
  layers.reset();
  wireframes.reset();
  joints.reset();
  regions.reset();
  terrainRegions.reset();
  animatedTiles.reset();
}

std::int32_t Scene::numCols() const {
  std::int32_t cols = tileWidth > 0 && sceneWidth > 0 ? sceneWidth / tileWidth : 0;
  std::int32_t rows = tileHeight > 0 && sceneHeight > 0 ? sceneHeight / tileHeight : 0;
  scene::CollisionGrid::clampGrid(cols, rows);
  return cols;
}

std::int32_t Scene::numRows() const {
  std::int32_t cols = tileWidth > 0 && sceneWidth > 0 ? sceneWidth / tileWidth : 0;
  std::int32_t rows = tileHeight > 0 && sceneHeight > 0 ? sceneHeight / tileHeight : 0;
  scene::CollisionGrid::clampGrid(cols, rows);
  return rows;
}

// ---- layers

// A name with no blend mode ("layer", "shader", anything unknown) draws normally.
platform::display::BlendMode Scene::blendModeNamed(const std::string& name) {
  return graphics::BlendModes::get(name).value_or(platform::display::BlendMode::NORMAL);
}

void Scene::normalizeLayerOrders(const std::vector<std::shared_ptr<RegularLayer>>& inFileOrder) {
  const std::size_t n = inFileOrder.size();
  std::vector<bool> seen(n, false);
  bool ok = true;
  for (const auto& l : inFileOrder) {
    if (l->order < 0 || static_cast<std::size_t>(l->order) >= n || seen[static_cast<std::size_t>(l->order)]) {
      ok = false;
      break;
    }
    seen[static_cast<std::size_t>(l->order)] = true;
  }
  if (ok) return;
  utils::Log::error("Scene " + std::to_string(ID) + ": layer orders are not 0 to " +
                    std::to_string(n == 0 ? 0 : n - 1) + " each once; renumbered by order, then file position");
  std::vector<std::shared_ptr<RegularLayer>> sorted = inFileOrder;
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a->order < b->order; });
  for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i]->order = static_cast<std::int32_t>(i);
}

std::vector<std::shared_ptr<RegularLayer>> Scene::layerStack() const {
  std::vector<std::shared_ptr<RegularLayer>> out;
  if (!layers) return out;
  for (const auto& [id, l] : *layers) out.push_back(l);
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->order < b->order; });
  return out;
}

}  // namespace zorbyne::models
