// The behaviour pack: each area registers its own classes.
#include "scripts/pack/PackScripts.h"

#include "scripts/Scripts.h"

namespace scripts {

void registerPackScripts(runtime::Registry& registry) {
  registerPlayerBehaviors(registry);
  registerTimeBehaviors(registry);
  registerSceneBehaviors(registry);
  registerSavingBehaviors(registry);
  registerDialogBehaviors(registry);
  registerEffectsBehaviors(registry);
  registerItemsBehaviors(registry);
  registerProgressionBehaviors(registry);
  registerEventsBehaviors(registry);
}

}  // namespace scripts
