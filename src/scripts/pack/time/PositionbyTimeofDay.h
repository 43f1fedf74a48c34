// The pack's "Position by Time of Day": an actor placed by the time of the day and night cycle.
#pragma once

#include <string>

#include "scripts/pack/PackToolkit.h"

namespace scripts {

class Design_668_668_PositionbyTimeofDay : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_668_668_PositionbyTimeofDay)
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _PositionMap, "Position Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _DayProgress, "Day Progress", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _Index, "Index", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _BehaviorstoDisable, "Behaviors to Disable", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _DayNumber, "Day Number", 0);

  void init() override;

 private:
  void place();
  void placeAt(const std::string& value, double start, double end);
};

}  // namespace scripts
