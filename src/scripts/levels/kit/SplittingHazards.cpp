/*
 * Mirrors and doubles each hazard, then spins it and shouts.
 */
#include "scripts/levels/kit/SplittingHazards.h"

namespace scripts {

void splitHazards() {
  for (Actor& hazard : liveActorsOfType(SPLITTING_HAZARD)) {
    hazard.growTo(-2, 2, 0.01, linear());
    // Held by reference, so the hazard must still exist 1780 ms later.
    later(1780, [&hazard] {
      hazard.setAngularVelocity(-6.283185307179401);
      hazard.shout("_customEvent_" + std::string("spawn_smaller"), nullptr);
    });
  }
}

}  // namespace scripts
