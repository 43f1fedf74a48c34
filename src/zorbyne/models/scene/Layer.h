// The interactive layer: its tiles, a container for its actors, an overlay for free
// drawing and the images scripts attach. Follows the camera with parallax and notes
// when the visible window of tiles changed.
#pragma once

#include <memory>
#include <vector>

#include "zorbyne/models/scene/TileLayer.h"
#include "zorbyne/models/scene/layers/RegularLayer.h"

namespace zorbyne::models::scene {

class Layer : public layers::RegularLayer {
 public:
  std::shared_ptr<TileLayer> tiles;
  std::shared_ptr<platform::display::Sprite> actorContainer;
  std::shared_ptr<platform::display::Sprite> overlay;
  std::vector<platform::display::DisplayObjectPtr> attachedImages;
  bool cameraMoved = true;
  double cameraOldX = -1;
  double cameraOldY = -1;

  Layer(std::int32_t ID, std::string layerName, std::int32_t order, double scrollFactorX, double scrollFactorY,
        double opacity, platform::display::BlendMode blendMode, std::shared_ptr<TileLayer> tiles);

  void updatePosition(double x, double y, double elapsedTime) override;
  void clear();
  // The frame's tile redraw: when the camera moved a cell (or `force`), draws the
  // visible window and clears the flag.
  void drawTiles(double cameraX, double cameraY, bool force);
};
using LayerRef = std::shared_ptr<Layer>;

}  // namespace zorbyne::models::scene
