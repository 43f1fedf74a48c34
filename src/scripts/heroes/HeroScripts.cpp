// The classes of the player characters.
#include "scripts/Scripts.h"
#include "scripts/heroes/ActorEvents_590.h"
#include "scripts/heroes/Cameras.h"
#include "scripts/heroes/HeroEffects.h"
#include "scripts/heroes/HeroVariants.h"
#include "scripts/heroes/Jetpack.h"
#include "scripts/heroes/JumpAndRunMovement.h"
#include "scripts/heroes/PlatformRiding.h"
#include "scripts/heroes/SmallBehaviours.h"
#include "scripts/heroes/TwoPlayerHeroes.h"

namespace scripts {

void registerHeroScripts(runtime::Registry& registry) {
  registry
      .addAll<Design_277_277_JumpandRunMovementmodified, Design_470_470_2PJumpandRunMovementmodified,
              Design_309_309_RidePlatforms, Design_257_257_zTileJumpthroughManager, Design_615_615_SmoothCameraModified,
              Design_741_741_RotateAroundActorModified, Design_614_614_CameraFollow,
              Design_573_573_FaceDirectionofMotion, Design_626_626_SplosionSmokeManager, Design_244_244_zHeroManager,
              Design_702_702_CannotExitScreen, Design_416_416_FakeTileManager, Design_381_381_BackandForthHorizontally,
              ActorEvents_590, ActorEvents_669, ActorEvents_663, ActorEvents_694, ActorEvents_692,
              Design_613_613_HeroJetpackManager, ActorEvents_911, ActorEvents_800, ActorEvents_802, ActorEvents_714,
              ActorEvents_812, ActorEvents_814, ActorEvents_716, ActorEvents_739, ActorEvents_562, ActorEvents_1127>();
}

}  // namespace scripts
