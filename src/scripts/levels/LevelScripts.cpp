// The level scenes: each group file registers its own classes.
#include "scripts/levels/LevelScripts.h"

#include "scripts/Scripts.h"

namespace scripts {

// Runs the group functions in ascending order of their numbers, which skip 49, 125 and 205 to 207.
// A new group needs a declaration in LevelScripts.h and a call here, or this function leaves its
// classes out.
void registerLevelScripts(runtime::Registry& registry) {
  registerLevels14to30(registry);
  registerLevels31to36(registry);
  registerLevels37to48(registry);
  registerLevels50to65(registry);
  registerLevels66to81(registry);
  registerLevels82to87(registry);
  registerLevels88to92(registry);
  registerLevels93to98(registry);
  registerLevels99to124(registry);
  registerLevels126to141(registry);
  registerLevels142to153(registry);
  registerLevels154to167(registry);
  registerLevels168to179(registry);
  registerLevels180to191(registry);
  registerLevels192to204(registry);
  registerLevels208to225(registry);
}

}  // namespace scripts
