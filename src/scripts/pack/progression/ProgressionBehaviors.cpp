// The pack's character progression and combat behaviours: each registered here, in the
// area's one registration function.
#include "runtime/Registry.h"
#include "scripts/pack/PackScripts.h"
#include "scripts/pack/progression/CharacterStatus.h"
#include "scripts/pack/progression/CombatStatistics.h"
#include "scripts/pack/progression/Experience.h"

namespace scripts {

void registerProgressionBehaviors(runtime::Registry& registry) {
  registry.addAll<Design_687_687_CombatStatistics, Design_690_690_CharacterStatus, Design_697_697_Experience>();
}

}  // namespace scripts
