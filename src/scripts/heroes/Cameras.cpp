/*
 * Moves the view after an actor in two ways, and moves an actor around another one. Each script
 * prepares its state in init and then works from its actor's update event. The camera scripts keep
 * a camera position of their own, bring it closer to the target each step and hand it to the
 * engine. The orbit keeps an angle and a radius and derives the actor's place from them.
 */
#include "scripts/heroes/Cameras.h"

#include <cmath>

#include "runtime/Registry.h"
#include "scripts/heroes/HeroScripts.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/graphics/G.h"

namespace scripts {

namespace {

void centreCameraOn(double x, double y) { runtime::notNull(zorbyne::Engine::engine).moveCamera(x, y); }

constexpr double PI = 3.141592653589793;
constexpr double DEG_TO_RAD = 0.01745329251994278;
constexpr double RAD_TO_DEG = 57.29577951308402;

}  // namespace

// ---- smooth camera ----

void Design_615_615_SmoothCameraModified::init() {
  _auxX = getSceneWidth() * 0.5;
  _auxY = self().getYCenter();
  // One is added so that a Delay of 0 divides by 1 and snaps at once; the default 15 divides by
  // 16.
  _Delay = _Delay + 1;
  addListener(self().whenUpdated, handler("_event_Updated"));
}

void Design_615_615_SmoothCameraModified::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  _auxX = _auxX + (getSceneWidth() * 0.5 - _auxX) / _Delay;
  // Each step closes a fixed share of the gap: with a divisor of 16, a gap of 160 pixels shrinks
  // by 10 and the remaining 150 by 9.375.
  _auxY = _auxY + (self().getYCenter() - _auxY) / _Delay;
  centreCameraOn(_auxX, _auxY);
}

// ---- orbit ----

void Design_741_741_RotateAroundActorModified::init() {
  _StepSeconds = getStepSize() / 1000.0;
  _customEvent_Initialize();
  addListener(self().whenUpdated, handler("_event_Updated"));
  addListener(self().whenDrawing, handler("_event_Drawing"));
}

void Design_741_741_RotateAroundActorModified::measure() {
  _DistanceX = self().getXCenter() - _OriginActor->getXCenter();
  _DistanceY = self().getYCenter() - _OriginActor->getYCenter();
}

void Design_741_741_RotateAroundActorModified::_customEvent_Initialize() {
  // Without an origin the stored radius and angle are kept. An origin set later needs this call
  // again, since with a fixed radius the update does not measure.
  if (!isPresent(_OriginActor)) return;
  measure();
  _Distance = std::sqrt(_DistanceX * _DistanceX + _DistanceY * _DistanceY);
  _Direction = std::atan2(_DistanceY, _DistanceX);
}

void Design_741_741_RotateAroundActorModified::_event_Updated(double) {
  if (!behaviorEnabled() || !isPresent(_OriginActor)) return;
  Actor& actor = self();
  if (!_FixedRadius) {
    measure();
    _NewDistance = std::sqrt(_DistanceX * _DistanceX + _DistanceY * _DistanceY);
    // The circle is refitted only after a clear change: with radius 100 and threshold 10, a
    // measured 108 keeps 100, while 111 becomes the radius and the actor's present angle is taken
    // over.
    if (std::fabs(_NewDistance - _Distance) > _DistanceThreshold) {
      _Distance = _NewDistance;
      _Direction = std::atan2(_DistanceY, _DistanceX);
    }
  }
  // Speed is in degrees a second: 10 with a step of 0.01 s turns the actor by 0.1 degree.
  _Direction = _Direction + _StepSeconds * _Speed * DEG_TO_RAD;
  // Keeps the angle from 0 up to 2 PI for either sign of Speed: for -0.1 the floor is -1, which
  // gives about 6.183.
  _Direction = _Direction - 2 * PI * std::floor(_Direction / (2 * PI));
  // The circle gives the actor's centre, while setX and setY place its corner, hence the half
  // sizes.
  actor.setX(_OriginActor->getXCenter() + std::cos(_Direction) * _Distance - actor.getWidth() * 0.5);
  actor.setY(_OriginActor->getYCenter() + std::sin(_Direction) * _Distance - actor.getHeight() * 0.5);
  // Facing is in degrees and the direction in radians. With Facing 90, an actor straight below its
  // origin gets angle 0.
  if (_PointAway) actor.setAngle((_Direction * RAD_TO_DEG - _Facing) * DEG_TO_RAD);
}

void Design_741_741_RotateAroundActorModified::_event_Drawing(runtime::Dynamic graphics, double, double) {
  if (!behaviorEnabled()) return;
  const char* const DEBUGGER = "Game Debugger";
  // The presence test comes first, so the debugger's values are read only from a scene that has
  // the behaviour.
  if (!sceneHasBehavior(DEBUGGER) || !asBoolean(getValueForScene(DEBUGGER, "_Enabled")) || !isPresent(_OriginActor))
    return;
  auto& g = runtime::notNull(runtime::castObject<zorbyne::graphics::G>(graphics));
  g.strokeColor = runtime::toInt(getValueForScene(DEBUGGER, "_CustomColor"));
  g.strokeSize = runtime::toInt(getValueForScene(DEBUGGER, "_StrokeThickness"));
  g.translateToScreen();
  g.drawCircle(_OriginActor->getXCenter(), _OriginActor->getYCenter(), _Distance);
  g.drawLine(_OriginActor->getXCenter(), _OriginActor->getYCenter(), self().getXCenter(), self().getYCenter());
}

// ---- camera follow ----

void Design_614_614_CameraFollow::init() {
  _intendedCameraX = self().getXCenter();
  // Starting on the target keeps the camera from sweeping in from 0, 0 when a Scroll Speed is set.
  _currentCameraX = _intendedCameraX;
  _intendedCameraY = self().getYCenter();
  _currentCameraY = _intendedCameraY;
  addListener(self().whenUpdated, handler("_event_Updated"));
}

namespace {

// One axis: snap when the speed is 0 or the target is within a step, else one step.
double follow(double current, double target, double speed) {
  if (current == target) return current;
  if (std::fabs(speed) == 0) return target;
  // With speed 4 and target 17, 10 becomes 14; 14 is within a step of 17, so the next call returns
  // 17 without overshooting.
  if (current < target - speed) return current + std::fabs(speed);
  if (current > target + speed) return current - std::fabs(speed);
  return target;
}

}  // namespace

void Design_614_614_CameraFollow::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  _intendedCameraX = self().getXCenter();
  _intendedCameraY = self().getYCenter();
  _currentCameraX = follow(_currentCameraX, _intendedCameraX, _ScrollSpeed);
  _currentCameraY = follow(_currentCameraY, _intendedCameraY, _ScrollSpeed);
  centreCameraOn(_currentCameraX, _currentCameraY);
}

void registerCameras(runtime::Registry& registry) {
  registry.addAll<Design_615_615_SmoothCameraModified, Design_741_741_RotateAroundActorModified,
                  Design_614_614_CameraFollow>();
}

}  // namespace scripts
