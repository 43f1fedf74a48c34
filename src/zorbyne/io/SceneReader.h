// Fills a scene model from its record file and its raw tile stream: the placed
// actors with their behaviour values, the layers, joints, regions, terrain and
// wireframes, and the scene's own atlases.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/geom/Point.h"
#include "zorbyne/models/Scene.h"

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
}  // namespace zorbyne::io::vrk

namespace zorbyne::io {

class SceneReader {
 public:
  explicit SceneReader(models::Scene& scene) : scene_(scene) {}

  // Reads assets/data/scene-<ID>.vrk and .scn through the platform's asset store.
  void load();
  // The same from bytes; a missing tile stream (null) gives no tile layers.
  void loadFrom(const std::vector<std::uint8_t>& vrkBytes, const std::vector<std::uint8_t>* scnBytes);
  // The resources the scene's file names for its load to build: the types of its
  // placed actors and the backgrounds of its layers, read without building anything;
  // empty when the file is missing or unreadable (its load says why).
  std::vector<std::int32_t> namedResources() const;

 private:
  using ActorMap = std::map<std::int32_t, std::shared_ptr<models::scene::ActorInstance>>;
  std::shared_ptr<ActorMap> readActors(::vrk::io::VrkList& list);
  std::shared_ptr<models::scene::ActorInstance> readActorInstance(vrk::VrkActorInstance& r);
  std::shared_ptr<models::Scene::LayerMap> readAllLayers(::vrk::io::VrkDynamicList& list,
                                                         const models::Scene::TileLayerMap& rawLayers);
  std::shared_ptr<models::Resource> readColorBackground(::vrk::core::VrkObject* record);
  std::shared_ptr<std::map<std::int32_t, models::scene::JointDef>> readJoints(::vrk::io::VrkDynamicList& list);
  std::shared_ptr<std::map<std::int32_t, std::shared_ptr<models::scene::RegionDef>>> readRegions(
      ::vrk::io::VrkList& list);
  std::shared_ptr<models::scene::RegionDef> readRegion(vrk::VrkRegion& r);
  std::shared_ptr<std::map<std::int32_t, std::shared_ptr<models::scene::TerrainDef>>> readTerrainRegions(
      ::vrk::io::VrkList& list);
  std::shared_ptr<models::scene::TerrainDef> readTerrainRegion(vrk::VrkTerrainRegion& r);
  std::shared_ptr<std::vector<models::scene::Wireframe>> readWireframes(::vrk::io::VrkList& list);
  std::vector<std::int32_t> readAtlases(::vrk::io::VrkIntList& list);
  // Convex pieces of a region's or terrain's outline, in the region's box.
  std::vector<models::scene::ShapeRef> decompose(const std::vector<platform::geom::Point>& points, bool terrain);
  void addPolygonRegion(const std::vector<platform::geom::Point>& piece);
  void addPolygonTerrain(const std::vector<platform::geom::Point>& piece);

  models::Scene& scene_;
  // The pieces of the outline being cut, and the size of its box.
  std::vector<models::scene::ShapeRef> shapeList;
  std::int32_t currW = 0;
  std::int32_t currH = 0;
};

}  // namespace zorbyne::io
