/*
 * Stops moving hazards right of the hero; the zero speed keeps the next call from sounding the
 * trap again.
 */
#include "scripts/levels/kit/HazardHalt.h"

#include "scripts/levels/LevelToolkit.h"

namespace scripts {

void haltHazardsPast(Actor& hero, ActorTypeId hazardType) {
  for (Actor& hazard : liveActorsOfType(hazardType)) {
    if (hazard.getXCenter() > hero.getXCenter() && hazard.getXVelocity() != 0) {
      playTrapSound();
      hazard.setXVelocity(0);
    }
  }
}

}  // namespace scripts
