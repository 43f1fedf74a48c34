// The effects demo's driver: the runner's walk, the camera on it, and the effects
// switched on a timetable counted in update steps.
#include "scripts/pack/effects/PackEffectsDemo.h"

#include "runtime/Convert.h"
#include "zorbyne/Engine.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

void PackEffectsDemo::init() { addListener(engineEvents().whenUpdated, handler("_event_Updated")); }

void PackEffectsDemo::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  _Step += 1;
  for (Actor& runner : liveActorsOfType(ActorTypeId::of(runtime::truncToInt32(_RunnerType)))) {
    walk(runner);
    timetable(runner);
    return;
  }
}

// To and fro between the two ends, the walk animation facing the way it goes.
void PackEffectsDemo::walk(Actor& runner) {
  const bool right = runner.getAnimation() != "Walk_Left";
  double x = runner.getX(false) + (right ? _Speed : -_Speed);
  if (right && x >= _Right) runner.setAnimation("Walk_Left");
  if (!right && x <= _Left) runner.setAnimation("Walk_Right");
  if (runner.getAnimation() != "Walk_Left" && runner.getAnimation() != "Walk_Right") runner.setAnimation("Walk_Right");
  runner.setX(x);
  gameEngine().moveCamera(runner.getXCenter(), runner.getYCenter());
}

void PackEffectsDemo::timetable(Actor& runner) {
  const auto at = static_cast<std::int64_t>(_Step);
  if (at == 30)
    saySceneBlock("Tint Screen", "TintFullScreen",
                  runtime::makeArray({Dynamic(0x202050), Dynamic(60.0), Dynamic("Multiply"), Dynamic("0"), Dynamic(0.0),
                                      Dynamic(1.5)}));
  if (at == 80 || at == 400) sayBlock(runner, "Color Swap", "SwapColorMode", runtime::makeArray({Dynamic("Blue")}));
  if (at == 250) sayBlock(runner, "Color Swap", "SwapColorMode", runtime::makeArray({Dynamic("Normal")}));
  if (at == 120)
    sayBlock(runner, "Actor Outline", "SetActorOutline", runtime::makeArray({Dynamic(2.0), Dynamic(0xFFFF00)}));
}

}  // namespace scripts
