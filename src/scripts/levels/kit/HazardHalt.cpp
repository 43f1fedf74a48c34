#include "scripts/levels/kit/HazardHalt.h"

#include "scripts/levels/LevelToolkit.h"

namespace scripts {

void haltHazardsPast(Actor& hero, std::int32_t hazardType) {
  for (Actor& hazard : liveActorsOfType(hazardType)) {
    if (hazard.getXCenter() > hero.getXCenter() && hazard.getXVelocity() != 0) {
      playTrapSound(TRAP_SOUND);
      hazard.setXVelocity(0);
    }
  }
}

}  // namespace scripts
