// The effects demo's driver: the runner's walk, the camera on it, and the effects
// switched on a timetable counted in update steps.
#include "scripts/pack/effects/PackEffectsDemo.h"

#include <algorithm>
#include <cmath>

#include "runtime/Convert.h"
#include "zorbyne/engine/Engine.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {
// The step of each period at which the runner turns blue.
constexpr std::int64_t BLUE_AT = 80;
}  // namespace

void PackEffectsDemo::init() { addListener(engineEvents().whenUpdated, handler("_event_Updated")); }

void PackEffectsDemo::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  _Step += 1;
  for (Actor& runner : liveActorsOfType(ActorTypeId::of(runtime::truncToInt32(_RunnerType)))) {
    walk(runner, demoHandedOver() ? userWay() : driverWay(runner));
    timetable(runner);
    return;
  }
}

// On the way it faces, turning at either end.
int PackEffectsDemo::driverWay(const Actor& runner) const {
  const bool right = runner.getAnimation() != "Walk_Left" && runner.getAnimation() != "Idle_Left";
  const double x = runner.getX(false);
  if (right) return x + _Speed >= _Right ? -1 : 1;
  return x - _Speed <= _Left ? 1 : -1;
}

int PackEffectsDemo::userWay() const {
  const bool right = isKeyDown(textOf(_RightControl)), left = isKeyDown(textOf(_LeftControl));
  return right == left ? 0 : right ? 1 : -1;
}

// A step the way given, kept between the two ends, the walk animation facing it (the
// idle one facing the last way while the runner stands).
void PackEffectsDemo::walk(Actor& runner, int way) {
  const bool facedLeft = runner.getAnimation() == "Walk_Left" || runner.getAnimation() == "Idle_Left";
  const std::string animation = way > 0 ? "Walk_Right" : way < 0 ? "Walk_Left" : facedLeft ? "Idle_Left" : "Idle_Right";
  if (runner.getAnimation() != animation) runner.setAnimation(animation);
  runner.setX(std::clamp(runner.getX(false) + way * _Speed, _Left, _Right));
  gameEngine().moveCamera(runner.getXCenter(), runner.getYCenter());
}

void PackEffectsDemo::timetable(Actor& runner) {
  const auto at = static_cast<std::int64_t>(_Step);
  if (at == 30)
    saySceneBlock("Tint Screen", "TintFullScreen",
                  runtime::makeArray({Dynamic(0x202050), Dynamic(60.0), Dynamic("Multiply"), Dynamic("0"), Dynamic(0.0),
                                      Dynamic(1.5)}));
  if (at == 120)
    sayBlock(runner, "Actor Outline", "SetActorOutline", runtime::makeArray({Dynamic(2.0), Dynamic(0xFFFF00)}));
  // The colours swap to blue and back once a period, half of it blue.
  const auto period = std::max<std::int64_t>(1, static_cast<std::int64_t>(_Period));
  const auto inPeriod = at % period;
  if (inPeriod == BLUE_AT) sayBlock(runner, "Color Swap", "SwapColorMode", runtime::makeArray({Dynamic("Blue")}));
  if (inPeriod == BLUE_AT + period / 2)
    sayBlock(runner, "Color Swap", "SwapColorMode", runtime::makeArray({Dynamic("Normal")}));
}

}  // namespace scripts
