// "Go to Point": set-up, the single point and the path targets, following and
// stopping.
#include "scripts/pack/events/GotoPoint.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

// Sets up the behaviour's maps and listeners, and turns a single point or a path into the current
// target. `init` must come first, because the other methods rely on the maps it creates.
// `_customBlock_GoToPoint` and `_customBlock_SetPath` both store the target and the actor's
// starting centre, then end in `followPoint`, which switches following on; stopping undoes this
// and empties the path. The default trigger map pairs each movement word with itself.
MapRef Design_660_660_GotoPoint::defaultMovementTriggers() {
  MapRef m = newMap();
  for (const char* w : {"WalkRight", "WalkLeft", "Stop", "Run", "StopRun", "Jump", "StopJump", "DropDown"})
    m->set(w, Dynamic(w));
  return m;
}

void Design_660_660_GotoPoint::init() {
  _BehaviorSplitValues = newMap();
  // Each split is stored under its own full text, and `ranges` and `slowdowns` look it up by the
  // text's current value. A text changed later therefore needs an entry of its own.
  _BehaviorSplitValues->set(textOf(_XandYRanges), split(textOf(_XandYRanges), ","));
  _BehaviorSplitValues->set(textOf(_SlowdownRates), split(textOf(_SlowdownRates), ","));
  _CurrentPoint = newMap();
  _LastPoint = newMap();
  _UsedList = newList();
  _DummyMap = newMap();
  _DummyMap->set("Right", newList());
  _DummyMap->set("Left", newList());
  // This replaces the attribute's starting value. Later targets change it only when they give a
  // type other than null or "-".
  _MovementType = _FloatAfterPoints ? "1" : "Jump";
  Actor& a = self();
  // Listeners are added last, so the handlers find the maps and lists in place.
  addListener(a.whenUpdated, handler("_event_Updated"));
  addListener(a.whenDrawing, handler("_event_Drawing"));
  addListener(a.whenCollided, handler("_event_ActorAny"));
}

const std::array<double, 4>& Design_660_660_GotoPoint::ranges() {
  return rangeNumbers_.of(listOf(entryOf(_BehaviorSplitValues, textOf(_XandYRanges))));
}

const std::array<double, 2>& Design_660_660_GotoPoint::slowdowns() {
  return slowdownNumbers_.of(listOf(entryOf(_BehaviorSplitValues, textOf(_SlowdownRates))));
}

void Design_660_660_GotoPoint::followPoint() {
  // Clearing the reached flag and both tick counts makes each target start afresh, even when the
  // previous one was already reached.
  _Follow = true;
  _PointReached = false;
  _GetDistance = false;
  _PointReachedTicks = 0;
  _TakeDistanceTicks = 0;
}

void Design_660_660_GotoPoint::_customBlock_GoToPoint(double x, double y, const Text& movementType) {
  _XPoint = x;
  _YPoint = y;
  _GetDistance = false;
  if (!movementType.isNull() && movementType != "-") _MovementType = movementType;
  _InitialX = self().getXCenter();
  _InitialY = self().getYCenter();
  if (_UsedList) _UsedList->clear();
  _UsedList = newList();
  followPoint();
}

// A path that holds the point being approached is joined at the point before it.
void Design_660_660_GotoPoint::_customBlock_SetPath(const ArrayRef& path, const Text& movementType) {
  if (path) {
    // A negative index is raised to 0 first, since it would turn into a huge number as an unsigned
    // size.
    const Dynamic approached =
        elementAt(_UsedList, static_cast<std::size_t>(whole(_PointIndex) < 0 ? 0 : whole(_PointIndex)));
    if (sizeOf(_UsedList) > 0 && listContains(path, approached)) {
      std::size_t at = 0;
      while (at < path->size() && !runtime::equals((*path)[at], approached)) ++at;
      // Approaching B with a new path P, Q, B, R gives `at` 2 and `s` 1, so the kept path is Q, B,
      // R. When B comes first, `s` stays 0 rather than wrapping below zero.
      const std::size_t s = at == 0 ? 0 : at - 1;
      _NewPathStartingPointIndex = static_cast<double>(s);
      _UsedList->clear();
      for (std::size_t i = s; i < path->size(); ++i) _UsedList->push_back((*path)[i]);
    } else {
      // The list is copied so that later clearing does not empty the caller's list.
      _UsedList = copyList(path);
    }
  }
  // An empty path leaves before the target and the follow state change. A null path keeps the
  // current list and restarts it from its first point.
  if (sizeOf(_UsedList) == 0) return;
  _GetDistance = false;
  _PointIndex = 0;
  _CurrentPoint = mapOf(elementAt(_UsedList, 0));
  _LastPoint = mapOf(elementAt(_UsedList, _UsedList->size() - 1));
  _XPoint = asNumber(entryOf(_CurrentPoint, "x"));
  _YPoint = asNumber(entryOf(_CurrentPoint, "y"));
  if (!movementType.isNull() && movementType != "-") _MovementType = movementType;
  // Comes after the argument so that a point's own "move" takes precedence over it.
  if (hasKey(_CurrentPoint, "move")) _MovementType = textOf(_CurrentPoint->get("move"));
  _InitialX = self().getXCenter();
  _InitialY = self().getYCenter();
  followPoint();
}

void Design_660_660_GotoPoint::_customEvent_FollowPoint() { followPoint(); }

// The path's own point maps are emptied: they are the caller's.
void Design_660_660_GotoPoint::_customEvent_StopFollowPoint() {
  _Follow = false;
  _PointReachedTicks = 0;
  if (_CurrentPoint) _CurrentPoint->clear();
  if (_LastPoint) _LastPoint->clear();
  if (_UsedList) _UsedList->clear();
  _GetDistance = false;
  _UseCancelTimer = false;
  _CancelTicks = 0;
  Actor& a = self();
  a.shout(customEvent("Stop"), nullptr);
  if (_IsDucking) a.say("Duck", customEvent("StopDuck"), nullptr);
  if (_FloatAfterPoints) {
    // The rates are factors on the current speed: "0.5,1" halves x and leaves y alone.
    a.setXVelocity(a.getXVelocity() * slowdowns()[0]);
    a.setYVelocity(a.getYVelocity() * slowdowns()[1]);
  }
}

void Design_660_660_GotoPoint::_customEvent_CancelTimer() {
  // A time of 0 or less never arms the timer, and neither does not-a-number. Each accepted call
  // restarts the count.
  if (!(_CancelTime > 0)) return;
  _UseCancelTimer = true;
  _CancelTicks = 0;
}

}  // namespace scripts
