// "Slide Camera": the camera's centre slid to a point along a named easing, and
// auto-scroll paths of such slides with pauses and loops.
#include "scripts/pack/scenes/SlideCamera.h"

#include <cmath>
#include <map>

#include "runtime/Convert.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/utils/motion/Easing.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::utils::motion::Easing;
using zorbyne::utils::motion::EasingFunction;

namespace {

constexpr const char* PROGRESS = "_MovementProgress";
constexpr const char* LOOP = "Loop";

// The curve of an easing name; the three "Bounce" names take the elastic curves.
// Null for a name the table lacks.
const EasingFunction* easingNamed(const Text& name) {
  if (name.isNull()) return Easing::linear;
  static const std::map<std::string, const EasingFunction*> curves{
      {"None", Easing::linear},
      {"", Easing::linear},
      {"Normal In", Easing::quadIn},
      {"Normal Out", Easing::quadOut},
      {"Normal In/Out", Easing::quadInOut},
      {"Strong In", Easing::expoIn},
      {"Strong Out", Easing::expoOut},
      {"Strong In/Out", Easing::expoInOut},
      {"Back In", Easing::backIn},
      {"Back Out", Easing::backOut},
      {"Back In/Out", Easing::backInOut},
      {"Bounce In", Easing::elasticIn},
      {"Bounce Out", Easing::elasticOut},
      {"Bounce In/Out", Easing::elasticInOut},
  };
  auto it = curves.find(name.str());
  return it == curves.end() ? nullptr : it->second;
}

}  // namespace

runtime::MapRef Design_659_659_SlideCamera::defaultPoints() {
  return runtime::makeMap({{"PathA", "166,276,None,1,2|490,270,Strong In/Out,0.5,1|490,96,Bounce Out,2,4|Loop"}});
}

void Design_659_659_SlideCamera::init() {
  _BehaviorSplitValues = newMap();
  if (_AutoScrollPoints)
    for (const std::string& name : _AutoScrollPoints->keys())
      _BehaviorSplitValues->set(name, split(textOf(_AutoScrollPoints->get(name)), "|"));
  addListener(engineEvents().whenUpdated, handler("_event_Updated"));
  addListener(engineEvents().whenDrawing, handler("_event_Drawing"));
}

// A path given as a list of point texts is taken as it is; one given as a text is
// read in its split form, as the default is written.
ArrayRef Design_659_659_SlideCamera::pathPoints(const std::string& name) {
  if (!hasKey(_AutoScrollPoints, name)) return nullptr;
  const Dynamic path = _AutoScrollPoints->get(name);
  if (ArrayRef list = listOf(path)) return list;
  return splitCached(_BehaviorSplitValues, name, textOf(path), "|");
}

ArrayRef Design_659_659_SlideCamera::pointFields(const std::string& path, double index, const Dynamic& point) {
  return splitCached(_BehaviorSplitValues, path + runtime::formatNumber(std::trunc(index)), textOf(point), ",");
}

// ---- messages ----

void Design_659_659_SlideCamera::_customBlock_SlideCamera(double x, double y, double time, const Text& easing) {
  _Moving = true;
  _CameraX = Script::getScreenXCenter();
  _CameraY = Script::getScreenYCenter();
  _TargetX = x;
  _TargetY = y;
  _MovementProgress = 0;
  _MovementTicks = time;
  // An unknown name starts no tween: the camera holds still for the slide's time.
  if (const EasingFunction* curve = easingNamed(easing)) tweenNumber(PROGRESS, 100, Dynamic(time), curve);
}

void Design_659_659_SlideCamera::_customBlock_SetAutoScroll(const Text& path) {
  _AutoScrollMode = textOf(path);
  _CurrentPoint = 0;
  _GetPoint = false;
  _AutoScrollOn = true;
}

void Design_659_659_SlideCamera::_customEvent_PauseAutoScroll() { _AutoScrollOn = _Moving = _GetPoint = false; }

// Following starts again from the point where the pause left it.
void Design_659_659_SlideCamera::_customEvent_ResumeAutoScroll() { _AutoScrollOn = true; }

void Design_659_659_SlideCamera::_customEvent_StopSlide() {
  _Moving = false;
  abortTweenNumber(PROGRESS);
}

// ---- the update step ----

void Design_659_659_SlideCamera::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  followPath();
  moveSlide();
}

void Design_659_659_SlideCamera::followPath() {
  if (!_AutoScrollOn) return;
  const std::string name = textOf(_AutoScrollMode);
  ArrayRef points = pathPoints(name);
  if (!points || !(static_cast<double>(points->size()) > _CurrentPoint)) return;
  if (!_GetPoint) {
    const Dynamic point = elementAtNumber(points, std::trunc(_CurrentPoint));
    if (textOf(point) == LOOP) {
      _CurrentPoint = 0;
    } else {
      _GetPoint = true;
      ArrayRef f = pointFields(name, _CurrentPoint, point);
      _customBlock_SlideCamera(pieceNumber(f, 0), pieceNumber(f, 1), pieceNumber(f, 3), Text::fromDynamic(piece(f, 2)));
      _WaitTicks = pieceNumber(f, 3) + pieceNumber(f, 4);
    }
  }
  if (_WaitTicks > 0) {
    _WaitTicks -= STEP_SECONDS;
    if (_WaitTicks <= 0) {
      _WaitTicks = 0;
      _CurrentPoint += 1;
      _GetPoint = false;
      if (_CurrentPoint >= static_cast<double>(points->size())) {
        _AutoScrollMode = "";
        _CurrentPoint = 0;
      }
    }
  }
}

void Design_659_659_SlideCamera::moveSlide() {
  if (!_Moving) return;
  gameEngine().moveCamera(_CameraX + (_TargetX - _CameraX) * _MovementProgress / 100,
                          _CameraY + (_TargetY - _CameraY) * _MovementProgress / 100);
  _MovementTicks -= STEP_SECONDS;
  if (_MovementTicks <= 0) {
    _MovementTicks = 0;
    _Moving = false;
  }
}

// ---- the path drawn over the scene ----

void Design_659_659_SlideCamera::_event_Drawing(GRef g, double, double) {
  if (!behaviorEnabled() || !_Debug) return;
  g->translateToScreen();
  g->strokeColor = _DebugColor;
  g->strokeSize = 1;
  if (!_AutoScrollOn) return;
  const std::string name = textOf(_AutoScrollMode);
  ArrayRef points = pathPoints(name);
  const double sx = Script::getScreenX(), sy = Script::getScreenY();
  ArrayRef previous;
  for (std::size_t i = 0; i < sizeOf(points); ++i) {
    const Dynamic point = elementAt(points, i);
    if (textOf(point) == LOOP) {
      previous = nullptr;
      continue;
    }
    ArrayRef f = pointFields(name, static_cast<double>(i), point);
    if (previous)
      g->drawLine(pieceNumber(previous, 0) - sx, pieceNumber(previous, 1) - sy, pieceNumber(f, 0) - sx,
                  pieceNumber(f, 1) - sy);
    previous = f;
  }
}

}  // namespace scripts
