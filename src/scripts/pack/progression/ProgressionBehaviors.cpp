// The pack's character progression and combat behaviours: each registered here, in the
// area's one registration function.
#include "runtime/Registry.h"
#include "scripts/pack/PackScripts.h"
#include "scripts/pack/progression/AwardswhenDefeated.h"
#include "scripts/pack/progression/CharacterStatus.h"
#include "scripts/pack/progression/CombatStatistics.h"
#include "scripts/pack/progression/CompatibilityBlocksCombatPack.h"
#include "scripts/pack/progression/DifficultyMode.h"
#include "scripts/pack/progression/Experience.h"
#include "scripts/pack/progression/PackDemoProgression.h"
#include "scripts/pack/progression/UseSkill.h"

namespace scripts {

// Registers ten behaviour types with the registry in a single addAll call, so the list of template
// arguments is the whole of the area's set. A behaviour added to the area needs its type in that
// list and its header included above, because the types are fixed at compile time.
void registerProgressionBehaviors(runtime::Registry& registry) {
  registry.addAll<Design_687_687_CombatStatistics, Design_690_690_CharacterStatus, Design_697_697_Experience,
                  Design_688_688_UseSkill, Design_696_696_AwardswhenDefeated, Design_689_689_DifficultyMode,
                  Design_693_693_CompatibilityBlocksCombatPack, PackDemoProgression, PackDemoSkill, PackDemoHealth>();
}

}  // namespace scripts
