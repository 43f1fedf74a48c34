// One scene of the game: listed with its id and name by the game model, filled by
// io::SceneReader from its record file and its raw tile stream, emptied by unload().
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/bitmap/BlendMode.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "zorbyne/models/scene/Placements.h"
#include "zorbyne/models/scene/Tile.h"

namespace zorbyne::models {

class Resource;
namespace scene {
class TileLayer;
namespace layers {
class RegularLayer;
}
}  // namespace scene

// A big-endian byte cursor that never reads past its end.
class ByteStream {
 public:
  explicit ByteStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  std::int32_t readInt();
  std::int16_t readShort();
  std::size_t position() const { return pos_; }
  std::size_t size() const { return bytes_.size(); }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

class EndOfStream : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  // The byte reader's fixed text.
  static constexpr const char* TEXT = "End of stream";
};

class Scene : public runtime::Object {
  SKV_CLASS_EXTERN(Scene, runtime::Object, "com.zorbyne.models.Scene")

  using LayerMap = std::map<std::int32_t, std::shared_ptr<scene::layers::RegularLayer>>;
  using TileLayerMap = std::map<std::int32_t, std::shared_ptr<scene::TileLayer>>;
  // A tile grid above this many cells is bad data: its rows are cut down.
  static constexpr std::int64_t MAX_TILE_CELLS = 4096LL * 4096LL;  // as CollisionGrid::MAX_CELLS

  std::int32_t ID = 0;
  SKV_FIELD(ID);
  std::string name;
  SKV_FIELD(name);
  std::int32_t sceneWidth = 0;
  SKV_FIELD(sceneWidth);
  std::int32_t sceneHeight = 0;
  SKV_FIELD(sceneHeight);
  std::int32_t tileWidth = 0;
  SKV_FIELD(tileWidth);
  std::int32_t tileHeight = 0;
  SKV_FIELD(tileHeight);
  double gravityX = 0;
  SKV_FIELD(gravityX);
  double gravityY = 0;
  SKV_FIELD(gravityY);
  std::int32_t eventID = 0;
  SKV_FIELD(eventID);
  std::shared_ptr<Resource> colorBackground;
  std::shared_ptr<LayerMap> layers;
  std::shared_ptr<std::map<std::int32_t, std::shared_ptr<scene::ActorInstance>>> actors;
  runtime::MapRef behaviorValues;
  std::vector<std::int32_t> atlases;
  bool retainsAtlases = false;
  SKV_FIELD(retainsAtlases);
  std::shared_ptr<std::vector<scene::Wireframe>> wireframes;
  std::shared_ptr<std::map<std::int32_t, scene::JointDef>> joints;
  std::shared_ptr<std::map<std::int32_t, std::shared_ptr<scene::RegionDef>>> regions;
  std::shared_ptr<std::map<std::int32_t, std::shared_ptr<scene::TerrainDef>>> terrainRegions;
  std::shared_ptr<std::vector<scene::TileRef>> animatedTiles;

  Scene(std::int32_t ID, std::string name) : ID(ID), name(std::move(name)) {}

  std::int32_t getID() const { return ID; }
  // The reading is io::SceneReader's; these are the model's own.
  void unload();

  // The .scn stream's tile layers by layer id: `depth` lengths, then a block of each.
  TileLayerMap readRawLayers(ByteStream* bytes, std::int32_t depth);
  std::shared_ptr<scene::TileLayer> readRawLayer(ByteStream& bytes, std::int32_t length);
  // The runs of 8 bytes readRawLayer reads of a block given `length` bytes, after its
  // layer id and a reserved word: the whole ones the rest holds, none for less.
  static std::int64_t rawLayerRuns(std::int32_t length);

  // Columns and rows of the scene's tile grid, 0 for a bad tile size.
  std::int32_t numCols() const;
  std::int32_t numRows() const;
  // The layers bottom to top. Orders that are not a permutation of 0..n-1 were
  // renumbered (and logged) when the layers were read.
  std::vector<std::shared_ptr<scene::layers::RegularLayer>> layerStack() const;

  static platform::display::BlendMode blendModeNamed(const std::string& name);
  // Renumbers the layers (given in file order) by order, then file position, when
  // their orders are not 0..n-1 each once; logs that it did.
  void normalizeLayerOrders(const std::vector<std::shared_ptr<scene::layers::RegularLayer>>& inFileOrder);
};

}  // namespace zorbyne::models
