// The player characters: each group file registers its own classes.
#include "scripts/heroes/HeroScripts.h"

#include "scripts/Scripts.h"

namespace scripts {

void registerHeroScripts(runtime::Registry& registry) {
  registerJumpAndRunMovement(registry);
  registerPlatformRiding(registry);
  registerCameras(registry);
  registerSmallBehaviours(registry);
  registerActorEvents590(registry);
  registerHeroVariants(registry);
  registerJetpack(registry);
  registerTwoPlayerHeroes(registry);
  registerHeroEffects(registry);
}

}  // namespace scripts
