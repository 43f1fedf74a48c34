// "Actor Parallax": the origins and camera ranges fixed at set-up from the placed
// centre and the scene's and screen's sizes, and the centre placed on the line.
#include "scripts/pack/effects/ActorParallax.h"

namespace scripts {

using namespace pack;

double Design_673_673_ActorParallax::rate(std::size_t axis) const {
  return pieceNumber(listOf(entryOf(_BehaviorSplitValues, "ParallaxRate")), axis);
}

void Design_673_673_ActorParallax::init() {
  _BehaviorSplitValues = runtime::makeMap({{"ParallaxRate", runtime::Dynamic(split(textOf(_ParallaxRate), ","))}});
  Actor& a = self();
  a.makeAlwaysSimulate(true);
  const double W = Script::getScreenWidth(), H = Script::getScreenHeight();
  const double SW = Script::getSceneWidth(), SH = Script::getSceneHeight();
  const double cx = a.getXCenter(), cy = a.getYCenter();
  // The camera centre's positions within a screen of the actor that it can reach.
  _OriginX = SW >= W ? cx - rate(0) : cx;
  _CameraMaxX = cx + W;
  if (_CameraMaxX > SW - 0.5 * W) _CameraMaxX = SW - 0.5 * W;
  _CameraMinX = cx - W;
  if (0.5 * W > _CameraMinX) _CameraMinX = 0.5 * W;
  _OriginY = SH >= H ? cy - rate(1) : cy;
  _CameraMaxY = cy + H;
  if (_CameraMaxY > SH - 0.5 * H) _CameraMaxY = SH - 0.5 * H;
  _CameraMinY = cy - H;
  if (0.5 * H > _CameraMinY) _CameraMinY = 0.5 * H;
  _customEvent_UpdatePosition();
  addListener(a.whenUpdated, handler("_event_Updating"));
}

// Not clamped: beyond its range the actor goes on at the same rate. A range that is
// empty or reversed (an actor half a screen or more outside the scene) leaves that
// axis alone rather than divide by it.
void Design_673_673_ActorParallax::_customEvent_UpdatePosition() {
  Actor& a = self();
  const double camX = Script::getScreenXCenter(), camY = Script::getScreenYCenter();
  if (Script::getSceneWidth() > Script::getScreenWidth() && _CameraMaxX > _CameraMinX)
    a.setXCenter(_OriginX + (rate(0) + rate(0)) * (camX - _CameraMinX) / (_CameraMaxX - _CameraMinX));
  if (Script::getSceneHeight() > Script::getScreenHeight() && _CameraMaxY > _CameraMinY)
    a.setYCenter(_OriginY + (rate(1) + rate(1)) * (camY - _CameraMinY) / (_CameraMaxY - _CameraMinY));
}

void Design_673_673_ActorParallax::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  const double camX = Script::getScreenXCenter(), camY = Script::getScreenYCenter();
  if (camX != _OldCameraX || camY != _OldCameraY) _customEvent_UpdatePosition();
  _OldCameraX = camX;
  _OldCameraY = camY;
}

}  // namespace scripts
