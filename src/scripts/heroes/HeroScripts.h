// Registration of the player characters: each group file registers the classes it implements,
// and registerHeroScripts (Scripts.h) calls these functions.
#pragma once

namespace runtime {
class Registry;
}

namespace scripts {

void registerJumpAndRunMovement(runtime::Registry& registry);
void registerPlatformRiding(runtime::Registry& registry);
void registerCameras(runtime::Registry& registry);
void registerSmallBehaviours(runtime::Registry& registry);
void registerActorEvents590(runtime::Registry& registry);
void registerHeroVariants(runtime::Registry& registry);
void registerJetpack(runtime::Registry& registry);
void registerTwoPlayerHeroes(runtime::Registry& registry);
void registerHeroEffects(runtime::Registry& registry);

}  // namespace scripts
