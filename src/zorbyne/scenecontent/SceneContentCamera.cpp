// The scene's camera: the camera actor's point is the middle of the screen, and
// the view's top-left goes into the engine's camera statics, which every drawing,
// scrolling and on-screen test reads.
#include "zorbyne/scenecontent/SceneContent.h"

#include "zorbyne/models/Actor.h"
#include "zorbyne/statics/EngineStatics.h"

namespace zorbyne {

void SceneContent::placeView(double centreX, double centreY) {
  double cx = centreX - EngineStatics::screenWidthHalf;
  double cy = centreY - EngineStatics::screenHeightHalf;
  if (EngineStatics::limitCameraToScene) {
    // Cap first, then floor: a scene smaller than the screen stays at 0.
    if (cx > EngineStatics::sceneWidth - EngineStatics::screenWidth)
      cx = EngineStatics::sceneWidth - EngineStatics::screenWidth;
    if (cx < 0) cx = 0;
    if (cy > EngineStatics::sceneHeight - EngineStatics::screenHeight)
      cy = EngineStatics::sceneHeight - EngineStatics::screenHeight;
    if (cy < 0) cy = 0;
  }
  EngineStatics::cameraX = cx * EngineStatics::SCALE;
  EngineStatics::cameraY = cy * EngineStatics::SCALE;
}

void SceneContent::moveCamera(double x, double y) {
  double cx = x, cy = y;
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

}  // namespace zorbyne
