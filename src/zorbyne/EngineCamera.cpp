// The view: the camera actor's point is the middle of the screen. Every drawing,
// scrolling and on-screen test reads the camera statics written here.
#include <cmath>

#include "zorbyne/Engine.h"
#include "zorbyne/SceneContent.h"
#include "zorbyne/Universal.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/Background.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne {

namespace {
// Top-left of the view for a centre point, inside the scene when limited.
void placeView(double centreX, double centreY) {
  // A centre point becomes a corner by taking off half the view. With a 480-wide screen and a
  // 1000-wide scene, centre 900 gives 660, which the limit cuts to 520; centre 100 gives -140,
  // which becomes 0.
  double cx = centreX - Engine::screenWidthHalf;
  double cy = centreY - Engine::screenHeightHalf;
  if (Engine::limitCameraToScene) {
    // Cap first, then floor: a scene smaller than the screen stays at 0.
    if (cx > Engine::sceneWidth - Engine::screenWidth) cx = Engine::sceneWidth - Engine::screenWidth;
    if (cx < 0) cx = 0;
    if (cy > Engine::sceneHeight - Engine::screenHeight) cy = Engine::sceneHeight - Engine::screenHeight;
    if (cy < 0) cy = 0;
  }
  // The statics hold scaled pixels, so readers that need scene units, such as isOnScreen, divide
  // by SCALE again.
  Engine::cameraX = cx * Engine::SCALE;
  Engine::cameraY = cy * Engine::SCALE;
}
}  // namespace

void SceneContent::moveCamera(double x, double y) {
  double cx = x, cy = y;
  // The view is placed from the position the camera actor reports after the move, not from the
  // requested point. Without a camera actor the requested point is used directly.
  if (camera) {
    camera->setLocation(x, y);
    cx = camera->realX;
    cy = camera->realY;
  }
  placeView(cx, cy);
}

void SceneContent::cameraFollow(Actor* a) {
  if (!a) return;
  moveCamera(a->colX + a->cacheWidth * 0.5, a->colY + a->cacheHeight * 0.5);
}

void Engine::moveCamera(double x, double y) {
  if (content) {
    content->moveCamera(x, y);
  } else {
    placeView(x, y);
  }
  // A zoomable HUD layer is shifted against the camera, in unscaled units, so this must run after
  // placeView has written the new position.
  if (zoomMultiplier != 1 && isHUDZoomable && hudLayer) {
    hudLayer->x = -(cameraX / SCALE);
    hudLayer->y = -(cameraY / SCALE);
  }
}

void Engine::cameraFollow(models::Actor* actor) {
  if (!actor) return;
  moveCamera(actor->colX + actor->cacheWidth * 0.5, actor->colY + actor->cacheHeight * 0.5);
}

void Engine::setZoom(double zoom, bool changeScreenSize) {
  if (zoom <= 0) {
    utils::Log::warn(runtime::Dynamic(std::string("You cannot set Zoom less than or equal to 0")),
                     runtime::CallSite("com/zorbyne/Engine", 0, "com.zorbyne.Engine", "setZoom"));
    return;
  }
  // An unchanged zoom returns here, so changeScreenSize has no effect unless the zoom value itself
  // changes.
  if (zoom == zoomMultiplier) return;
  zoomMultiplier = zoom;
  screenScaleX = zoom * unzoomedScaleX;
  screenScaleY = zoom * unzoomedScaleY;
  if (root) {
    root->scaleX = screenScaleX;
    root->scaleY = screenScaleY;
  }
  if (changeScreenSize) {
    // Zooming in shows less of the scene: zoom 2 on a logical width of 640 gives a screenWidth of
    // 320 and a half of 160. Fractions are cut off.
    const double z = 1 / zoom;
    screenWidth = static_cast<std::int32_t>(z * Universal::logicalWidth);
    screenWidthHalf = static_cast<std::int32_t>(screenWidth * 0.5);
    screenHeight = static_cast<std::int32_t>(z * Universal::logicalHeight);
    screenHeightHalf = static_cast<std::int32_t>(screenHeight * 0.5);
  }
  // The scene's background is redrawn for the new screen size.
  if (scene) drawBackground(dynamic_cast<models::Background*>(scene->colorBackground.get()));
  if (root)
    root->scrollRect = platform::geom::Rectangle(0, 0, screenWidth * SCALE, screenHeight * SCALE);
  // The half sizes may have changed, so the view is placed again around the camera actor's point,
  // or around 0,0 when there is no camera.
  double cx = 0, cy = 0;
  if (content && content->camera) {
    cx = content->camera->realX;
    cy = content->camera->realY;
  }
  moveCamera(cx, cy);
  // The inverse cancels the zoom factor that went into the root scale: at zoom 2 the layer gets
  // 0.5.
  if (!isHUDZoomable && hudLayer) {
    hudLayer->scaleX = 1 / zoom;
    hudLayer->scaleY = 1 / zoom;
  }
}

// These margins widen both the on-screen test and the physics world bounds, in unscaled pixels.
// Mind the argument order: top, left, bottom, right.
void Engine::setOffscreenTolerance(std::int32_t top, std::int32_t left, std::int32_t bottom, std::int32_t right) {
  paddingTop = top;
  paddingLeft = left;
  paddingBottom = bottom;
  paddingRight = right;
}

}  // namespace zorbyne
