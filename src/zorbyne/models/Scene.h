// One scene of the game: listed with its id and name by the game model, filled by
// load() from its record file and its raw tile stream, emptied by unload().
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

namespace vrk::core {
class VrkObject;
}
namespace vrk::io {
class VrkList;
class VrkDynamicList;
class VrkIntList;
}  // namespace vrk::io
namespace zorbyne::io::vrk {
class VrkActorInstance;
class VrkRegion;
class VrkTerrainRegion;
class VrkScene;
}  // namespace zorbyne::io::vrk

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
  std::vector<scene::ShapeRef> shapeList;
  std::int32_t currW = 0;
  std::int32_t currH = 0;

  Scene(std::int32_t ID, std::string name) : ID(ID), name(std::move(name)) {}

  std::int32_t getID() const { return ID; }
  // Reads assets/data/scene-<ID>.vrk and .scn through the platform's asset store.
  void load();
  // The resources the scene's file names for its load to build: the types of its
  // placed actors and the backgrounds of its layers, read without building anything;
  // empty when the file is missing or unreadable (its load says why).
  std::vector<std::int32_t> namedResources() const;
  // The same from bytes; a missing tile stream (null) gives no tile layers.
  void loadFrom(const std::vector<std::uint8_t>& vrkBytes, const std::vector<std::uint8_t>* scnBytes);
  void unload();

  std::shared_ptr<std::map<std::int32_t, std::shared_ptr<scene::ActorInstance>>> readActors(::vrk::io::VrkList& list);
  std::shared_ptr<scene::ActorInstance> readActorInstance(io::vrk::VrkActorInstance& r);
  std::shared_ptr<LayerMap> readAllLayers(::vrk::io::VrkDynamicList& list, const TileLayerMap& rawLayers);
  std::shared_ptr<Resource> readColorBackground(::vrk::core::VrkObject* record);
  std::shared_ptr<std::map<std::int32_t, scene::JointDef>> readJoints(::vrk::io::VrkDynamicList& list);
  std::shared_ptr<std::map<std::int32_t, std::shared_ptr<scene::RegionDef>>> readRegions(::vrk::io::VrkList& list);
  std::shared_ptr<scene::RegionDef> readRegion(io::vrk::VrkRegion& r);
  std::shared_ptr<std::map<std::int32_t, std::shared_ptr<scene::TerrainDef>>> readTerrainRegions(
      ::vrk::io::VrkList& list);
  std::shared_ptr<scene::TerrainDef> readTerrainRegion(io::vrk::VrkTerrainRegion& r);
  std::shared_ptr<std::vector<scene::Wireframe>> readWireframes(::vrk::io::VrkList& list);
  std::vector<std::int32_t> readAtlases(::vrk::io::VrkIntList& list);
  TileLayerMap readRawLayers(ByteStream* bytes, std::int32_t depth);
  std::shared_ptr<scene::TileLayer> readRawLayer(ByteStream& bytes, std::int32_t length);
  void addPolygonRegion(const std::vector<platform::geom::Point>& piece);
  void addPolygonTerrain(const std::vector<platform::geom::Point>& piece);

  // Columns and rows of the scene's tile grid, 0 for a bad tile size.
  std::int32_t numCols() const;
  std::int32_t numRows() const;
  // The layers bottom to top. Orders that are not a permutation of 0..n-1 were
  // renumbered (and logged) when the layers were read.
  std::vector<std::shared_ptr<scene::layers::RegularLayer>> layerStack() const;

  static platform::display::BlendMode blendModeNamed(const std::string& name);

 private:
  void normalizeLayerOrders(const std::vector<std::shared_ptr<scene::layers::RegularLayer>>& inFileOrder);
  std::vector<scene::ShapeRef> decompose(const std::vector<platform::geom::Point>& points, bool terrain);
};

}  // namespace zorbyne::models
