// "Pack Demo Town": the sun made anew as the minutes pass, and the walk into the shop.
#include "scripts/pack/scenes/PackDemoTown.h"

#include <cmath>

#include "zorbyne/models/scene/Layer.h"

namespace scripts {

using namespace pack;

namespace {

constexpr const char* CYCLE = "Day and Night Cycle";
constexpr const char* CHANGE_SCENES = "Change Scenes";

}  // namespace

void PackDemoTown::init() { addListener(engineEvents().whenUpdated, handler("_event_Updated")); }

void PackDemoTown::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  _controls.nextStep();
  _Steps += 1;
  placeSun();
  if (!demoHandedOver()) walk();
}

// A sun made again where it stands places itself by the clock, 30 ms on, as the
// scene's own did when the scene began.
void PackDemoTown::placeSun() {
  if (!Script::sceneHasBehavior(CYCLE)) return;
  const double minute = std::floor(asNumber(Script::getValueForScene(CYCLE, "_DayProgress")));
  if (minute == _SunMinute) return;
  const bool first = _SunMinute < 0;
  _SunMinute = minute;
  Actor* sun = firstLiveActorNamed(textOf(_SunType));
  if (first || !sun) return;
  const Script::ActorType type = sun->getType();
  auto* layer = sun->getLayer();
  const double x = sun->getX(), y = sun->getY();
  recycleActor(sun);
  Script::createRecycledActorOnLayer(type, x, y, layer);
}

// Right until the walker is on the door, then a press every so often: a closed door
// opens (from the hour its requirement names), an open one lets the walker in.
void PackDemoTown::walk() {
  if (_Steps < _StaySteps) return;
  Actor* door = firstLiveActorNamed(textOf(_DoorType));
  if (!door || !firstLiveActorNamed(textOf(_WalkerType))) return;
  const bool onDoor = asBoolean(attributeOf(*door, CHANGE_SCENES, "_OnDoor"));
  _controls.hold(textOf(_RightControl), !onDoor);
  if (!onDoor || _Steps < _NextKnock) return;
  _controls.tap(textOf(_DoorControl));
  _NextKnock = _Steps + _KnockWait;
}

}  // namespace scripts
