// The classes of the player characters.
#include "scripts/Scripts.h"
#include "scripts/heroes/ActorEvents_590.h"

namespace scripts {

void registerHeroScripts(runtime::Registry& registry) { registry.addAll<ActorEvents_590>(); }

}  // namespace scripts
