// The behaviour pack: each group file registers its own classes.
#include "scripts/pack/PackScripts.h"

#include "scripts/Scripts.h"

namespace scripts {

void registerPackScripts(runtime::Registry& registry) {
  registerBehaviors31(registry);
  registerBehaviors32(registry);
  registerPackDemoSaving(registry);
}

}  // namespace scripts
