// The engine's view: camera moves (through the scene's camera while a scene is
// loaded), the zoom and the off-screen margins.
#include "zorbyne/engine/Engine.h"

#include <cmath>

#include "zorbyne/models/Actor.h"
#include "zorbyne/models/Background.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/scenecontent/SceneContent.h"
#include "zorbyne/utils/Log.h"
#include "zorbyne/window/Universal.h"

namespace zorbyne {

void Engine::moveCamera(double x, double y) {
  if (content) {
    content->moveCamera(x, y);
  } else {
    SceneContent::placeView(x, y);
  }
  // Runs after the move, since it reads the new cameraX and cameraY. Those are in scaled pixels:
  // with cameraX 300 and SCALE 2 the HUD layer goes to x -150.
  if (zoomMultiplier != 1 && isHUDZoomable && hudLayer) {
    hudLayer->x = -(cameraX / SCALE);
    hudLayer->y = -(cameraY / SCALE);
  }
}

void Engine::cameraFollow(models::Actor* actor) {
  if (!actor) return;
  // Aims at the actor's centre: colX 100 with cacheWidth 40 gives 120. The actor isn't remembered,
  // so following it takes a call for each move.
  moveCamera(actor->colX + actor->cacheWidth * 0.5, actor->colY + actor->cacheHeight * 0.5);
}

void Engine::setZoom(double zoom, bool changeScreenSize) {
  if (zoom <= 0) {
    utils::Log::warn(runtime::Dynamic(std::string("You cannot set Zoom less than or equal to 0")),
                     runtime::CallSite("com/zorbyne/Engine", 0, "com.zorbyne.Engine", "setZoom"));
    return;
  }
  if (zoom == zoomMultiplier) return;
  // Set ahead of the moveCamera call below, which tests it to place the HUD layer.
  zoomMultiplier = zoom;
  screenScaleX = zoom * unzoomedScaleX;
  screenScaleY = zoom * unzoomedScaleY;
  if (root) {
    root->scaleX = screenScaleX;
    root->scaleY = screenScaleY;
  }
  // Derived from the logical size, not the current one, so repeated zooms don't compound. Zoom 2
  // on a logical width of 481 gives 240, and a half of 120. The background and scrollRect below
  // read these results.
  if (changeScreenSize) {
    const double z = 1 / zoom;
    screenWidth = static_cast<std::int32_t>(z * Universal::logicalWidth);
    screenWidthHalf = static_cast<std::int32_t>(screenWidth * 0.5);
    screenHeight = static_cast<std::int32_t>(z * Universal::logicalHeight);
    screenHeightHalf = static_cast<std::int32_t>(screenHeight * 0.5);
  }
  // The scene's background is redrawn for the new screen size.
  if (scene) drawBackground(dynamic_cast<models::Background*>(scene->colorBackground.get()));
  if (root) root->scrollRect = platform::geom::Rectangle(0, 0, screenWidth * SCALE, screenHeight * SCALE);
  double cx = 0, cy = 0;
  if (content && content->camera) {
    cx = content->camera->realX;
    cy = content->camera->realY;
  }
  moveCamera(cx, cy);
  // The HUD layer is a child of root, so 1 / zoom cancels root's zoom: at zoom 2, a scale of 0.5.
  if (!isHUDZoomable && hudLayer) {
    hudLayer->scaleX = 1 / zoom;
    hudLayer->scaleY = 1 / zoom;
  }
  // A cover keeps to the screen whatever the zoom.
  if (coverLayer) {
    coverLayer->scaleX = 1 / zoom;
    coverLayer->scaleY = 1 / zoom;
  }
}

// Margins in unscaled units, read afresh in each update step by isOnScreen and placeActivationBox.
// With left 50 and the view at x 200, an actor whose right edge reaches 150 still counts as on
// screen.
void Engine::setOffscreenTolerance(std::int32_t top, std::int32_t left, std::int32_t bottom, std::int32_t right) {
  paddingTop = top;
  paddingLeft = left;
  paddingBottom = bottom;
  paddingRight = right;
}

}  // namespace zorbyne
