// The view: the camera actor's point is the middle of the screen.
#include "zorbyne/Engine.h"
#include "zorbyne/EngineScenes.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/scene/Layer.h"

namespace zorbyne {

void Engine::moveCamera(double x, double y) {
  double cx = x, cy = y;
  if (content && content->camera) {
    content->camera->setLocation(x, y);
    cx = content->camera->realX;
    cy = content->camera->realY;
  }
  cx -= screenWidthHalf;
  cy -= screenHeightHalf;
  if (limitCameraToScene) {
    // Cap first, then floor: a scene smaller than the screen stays at 0.
    if (cx > sceneWidth - screenWidth) cx = sceneWidth - screenWidth;
    if (cx < 0) cx = 0;
    if (cy > sceneHeight - screenHeight) cy = sceneHeight - screenHeight;
    if (cy < 0) cy = 0;
  }
  cameraX = cx * SCALE;
  cameraY = cy * SCALE;
  models::ActorEngine::cameraX = cameraX;
  models::ActorEngine::cameraY = cameraY;
  if (zoomMultiplier != 1 && isHUDZoomable && hudLayer) {
    hudLayer->x = -(cameraX / SCALE);
    hudLayer->y = -(cameraY / SCALE);
  }
}

void Engine::cameraFollow(models::Actor* actor) {
  if (!actor) return;
  moveCamera(actor->colX + actor->cacheWidth * 0.5, actor->colY + actor->cacheHeight * 0.5);
}

}  // namespace zorbyne
