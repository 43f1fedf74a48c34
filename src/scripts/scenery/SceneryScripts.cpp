// The classes of the scenery and decoration actors.
#include "scripts/Scripts.h"
#include "scripts/scenery/Decorations.h"
#include "scripts/scenery/RecolouredScenery.h"

namespace scripts {

void registerSceneryScripts(runtime::Registry& registry) {
  registry.addAll<ActorEvents_600, ActorEvents_645, ActorEvents_647, ActorEvents_649, ActorEvents_651, ActorEvents_653,
                  ActorEvents_655, ActorEvents_657, ActorEvents_877, ActorEvents_879>();
  registry.addAll<ActorEvents_609, ActorEvents_682, ActorEvents_824, ActorEvents_846, ActorEvents_859, ActorEvents_1080,
                  ActorEvents_1082, ActorEvents_865, ActorEvents_873>();
  registry.addAll<ActorEvents_623, ActorEvents_625, ActorEvents_627, ActorEvents_816, ActorEvents_818, ActorEvents_820,
                  ActorEvents_826, ActorEvents_828, ActorEvents_830>();
  registry.addAll<ActorEvents_592, ActorEvents_808, ActorEvents_810, ActorEvents_596, ActorEvents_700, ActorEvents_885,
                  ActorEvents_913, ActorEvents_779, ActorEvents_922, ActorEvents_777>();
  registry.addAll<ActorEvents_804, ActorEvents_806, ActorEvents_926, ActorEvents_924>();
  registry.addAll<ActorEvents_680, ActorEvents_718, ActorEvents_770, ActorEvents_774, ActorEvents_788, ActorEvents_822,
                  ActorEvents_891, ActorEvents_893, ActorEvents_895, ActorEvents_897, ActorEvents_899, ActorEvents_901,
                  ActorEvents_903, ActorEvents_905, ActorEvents_907, ActorEvents_928, ActorEvents_935, ActorEvents_955,
                  ActorEvents_970, ActorEvents_972, ActorEvents_983, ActorEvents_989, ActorEvents_1065,
                  ActorEvents_1071, ActorEvents_1084, ActorEvents_1086, ActorEvents_1088, ActorEvents_1098,
                  ActorEvents_1102, ActorEvents_1104, ActorEvents_1125>();
}

}  // namespace scripts
