// One tile of a tileset: its id, collision shape id, image index, frame timing and,
// for autotiles, the format and one variant tile per corner set.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Tilemap.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Object.h"
#include "zorbyne/models/scene/Autotile.h"

namespace platform::bitmap {
class BitmapData;
}

namespace zorbyne::models::scene {

class Tileset;

class Tile : public runtime::Object {
  SKV_CLASS_EXTERN(Tile, runtime::Object, "com.zorbyne.models.scene.Tile")

  using MergeSet = std::map<std::int32_t, std::int32_t>;

  std::int32_t tileID = 0;
  SKV_FIELD(tileID);
  std::int32_t collisionID = -1;
  SKV_FIELD(collisionID);
  std::string metadata;
  SKV_FIELD(metadata);
  std::int32_t frameIndex = 0;
  SKV_FIELD(frameIndex);
  Tileset* parent = nullptr;
  AutotileFormatRef autotileFormat;
  // Present for autotiles only.
  std::vector<std::shared_ptr<Tile>> autotiles;
  bool hasAutotiles = false;
  std::shared_ptr<MergeSet> autotileMergeSet;
  std::shared_ptr<platform::bitmap::BitmapData> pixels;
  std::vector<std::int32_t> durations;
  std::int32_t currFrame = 0;
  SKV_FIELD(currFrame);
  std::int32_t currTime = 0;
  SKV_FIELD(currTime);
  bool updateSource = false;
  SKV_FIELD(updateSource);
  std::shared_ptr<platform::display::Tileset> data;

  static inline platform::geom::Rectangle dummyRect{0, 0, 0, 0};

  Tile(std::int32_t tileID, std::int32_t collisionID, std::string metadata, std::int32_t frameIndex,
       std::vector<std::int32_t> durations, AutotileFormatRef autotileFormat,
       std::shared_ptr<MergeSet> autotileMergeSet, Tileset* parent);

  // One animation step; at most one frame per call, the surplus stays in currTime.
  void update(double elapsedTime);
  platform::geom::Rectangle getSource(double tileWidth, double tileHeight) const;
  void loadGraphics();
  void loadAnimationPixels(const std::shared_ptr<platform::bitmap::BitmapData>& image);
  void unloadGraphics();
  std::vector<std::shared_ptr<platform::bitmap::BitmapData>> createAutotileAnimations(
      const platform::bitmap::BitmapData& image, const AutotileFormat& format);
  static platform::geom::Rectangle& sourceRect(const platform::geom::Point& point, double xOffset);
  std::int32_t frameCount() const { return static_cast<std::int32_t>(durations.size()); }
};
using TileRef = std::shared_ptr<Tile>;

}  // namespace zorbyne::models::scene
