/*
 * Moves a scene layer against the camera, scaled by its scroll factors, and redraws its tiles only
 * on demand. updatePosition compares the camera's position in tile units with the stored one and
 * raises cameraMoved; drawTiles acts on that flag and lowers it, so the position must be updated
 * first for a move to show in the same frame. clear empties the layer but keeps its containers for
 * reuse.
 */
#include "zorbyne/models/scene/Layer.h"

#include <cmath>

#include "zorbyne/config/Config.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/statics/EngineStatics.h"

namespace zorbyne::models::scene {

namespace {
void removeAllChildren(platform::display::DisplayObjectContainer& c) {
  while (c.numChildren() > 0) {
    auto child = c.getChildAt(c.numChildren() - 1);
    if (auto* sub = dynamic_cast<platform::display::DisplayObjectContainer*>(child.get())) removeAllChildren(*sub);
    c.removeChild(child);
  }
}
}  // namespace

Layer::Layer(std::int32_t ID, std::string layerName, std::int32_t order, double scrollFactorX, double scrollFactorY,
             double opacity, platform::display::BlendMode blendMode, std::shared_ptr<TileLayer> tilesIn)
    : RegularLayer(ID, std::move(layerName), order, scrollFactorX, scrollFactorY, opacity, blendMode),
      tiles(std::move(tilesIn)) {
  if (tiles) {
    // The layerName argument was moved into the base class, so the names are built from the
    // member.
    tiles->name = this->layerName + " - TileLayer";
    tiles->blendMode = blendMode;
  }
  actorContainer = std::make_shared<platform::display::Sprite>();
  actorContainer->name = this->layerName + " - ActorLayer";
  overlay = std::make_shared<platform::display::Sprite>();
  overlay->name = this->layerName + " - Overlay";
  // Later children draw over earlier ones: tiles at the bottom, then actors, then the overlay.
  if (tiles) addChild(tiles);
  addChild(actorContainer);
  addChild(overlay);
}

void Layer::updatePosition(double x, double y, double) {
  const double sx = scrollFactorX, sy = scrollFactorY;
  const double tw = ActorEngine::tileWidth * EngineStatics::SCALE;
  const double th = ActorEngine::tileHeight * EngineStatics::SCALE;
  double px, py, cx, cy, ox, oy;
  if (Config::pixelsnap) {
    px = std::trunc(x * sx);
    py = std::trunc(y * sy);
    // Rounds half up before scaling: x 10.6 at factor 0.5 becomes 11, then 5.5, cut to a layer
    // offset of -5.
    const double rx = std::trunc(std::floor(x + 0.5));
    const double ry = std::trunc(std::floor(y + 0.5));
    this->x = -std::trunc(rx * sx);
    this->y = -std::trunc(ry * sy);
    cx = tw != 0 ? std::trunc(px / tw) : 0;
    cy = th != 0 ? std::trunc(py / th) : 0;
    ox = rx;
    oy = ry;
  } else {
    px = x * sx;
    py = y * sy;
    this->x = -x * sx;
    this->y = -y * sy;
    // The fraction is kept here, so a move inside one cell also counts: with 32-pixel tiles, 40 to
    // 50 goes from 1.25 to 1.5625, where the snapped branch sees cell 1 both times.
    cx = tw != 0 ? px / tw : 0;
    cy = th != 0 ? py / th : 0;
    ox = x;
    oy = y;
  }
  if (tiles) tiles->setPosition(px, py);
  overlay->x = ox;
  overlay->y = oy;
  // A move stays pending over several updates until drawTiles clears it.
  cameraMoved = cameraMoved || cx != cameraOldX || cy != cameraOldY;
  cameraOldX = cx;
  cameraOldY = cy;
}

void Layer::clear() {
  for (auto& img : attachedImages) removeChild(img.get());
  attachedImages.clear();
  removeAllChildren(*actorContainer);
  overlay->graphics().clear();
  if (tiles) tiles->clear();
}

void Layer::drawTiles(double cameraX, double cameraY, bool force) {
  if (!(cameraMoved || force)) return;
  if (tiles)
    tiles->draw(static_cast<std::int32_t>(scrollFactorX * cameraX), static_cast<std::int32_t>(scrollFactorY * cameraY));
  cameraMoved = false;
}

}  // namespace zorbyne::models::scene
