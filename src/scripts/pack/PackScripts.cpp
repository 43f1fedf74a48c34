// The classes of the behaviour pack.
#include "scripts/Scripts.h"
#include "scripts/pack/Behaviors_31.h"
#include "scripts/pack/Behaviors_32.h"

namespace scripts {

void registerPackScripts(runtime::Registry& registry) {
  registry.addAll<Design_692_692_PlayerControl, Design_698_698_PlayerNumber, Design_685_685_DieOverTime>();
  registry.addAll<Design_677_677_DayandNightCycle, Design_666_666_TimeCount, Design_672_672_SceneSoundtrack,
                  Design_669_669_SaveActors, Design_659_659_SlideCamera, Design_674_674_ChangeScenes,
                  Design_668_668_PositionbyTimeofDay, Design_665_665_SaveStatus, PackDemoSaving>();
}

}  // namespace scripts
