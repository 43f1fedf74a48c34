// The pack's time behaviours: each registered here, in the area's one registration function.
#include "runtime/Registry.h"
#include "scripts/pack/PackScripts.h"
#include "scripts/pack/time/DayandNightCycle.h"
#include "scripts/pack/time/PositionbyTimeofDay.h"
#include "scripts/pack/time/TimeCount.h"

namespace scripts {

void registerTimeBehaviors(runtime::Registry& registry) {
  registry.addAll<Design_677_677_DayandNightCycle, Design_666_666_TimeCount, Design_668_668_PositionbyTimeofDay>();
}

}  // namespace scripts
