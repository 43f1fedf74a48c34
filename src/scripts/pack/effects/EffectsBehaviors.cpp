// The pack's visual effects: each registered here, in the area's one registration function.
#include "runtime/Registry.h"
#include "scripts/pack/PackScripts.h"
#include "scripts/pack/effects/ActorAura.h"
#include "scripts/pack/effects/ActorOutline.h"
#include "scripts/pack/effects/ActorParallax.h"
#include "scripts/pack/effects/AfterImage.h"
#include "scripts/pack/effects/AnimationFrameEvents.h"
#include "scripts/pack/effects/ColorSwap.h"
#include "scripts/pack/effects/LightSource.h"
#include "scripts/pack/effects/NewParticles.h"
#include "scripts/pack/effects/PackEffectsDemo.h"
#include "scripts/pack/effects/SwitchBackgrounds.h"
#include "scripts/pack/effects/TintScreen.h"

namespace scripts {

// Adds the eleven effect behaviors to the registry it is given, through a single addAll call that
// takes the classes as template arguments. Because the classes are named here as types, a new
// effect needs both its header in the include list above and its class name in this call.
void registerEffectsBehaviors(runtime::Registry& registry) {
  registry.addAll<Design_682_682_TintScreen, Design_661_661_LightSource, Design_686_686_SwitchBackgrounds,
                  Design_673_673_ActorParallax, Design_683_683_ColorSwap, Design_663_663_Particles,
                  Design_675_675_ActorAura, Design_680_680_AfterImage, Design_657_657_ActorOutline,
                  Design_678_678_AnimationFrameEvents, PackEffectsDemo>();
}

}  // namespace scripts
