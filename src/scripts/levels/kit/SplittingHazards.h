// The splitting saws of type 937 (scenes 243, 245, 247, 249): mirrored and doubled at
// the start and told to split 1780 ms later; in the wide levels stopped once they roll
// past the hero.
#pragma once

#include <cstdint>

#include "scripts/levels/LevelToolkit.h"

namespace scripts {

inline constexpr std::int32_t SPLITTING_HAZARD = 937;

// Each live hazard scaled at once to (-2, 2), and 1780 ms later set spinning at
// -6.283185307179401 radians a second and sent "spawn_smaller" on all its behaviours
// (its own script answers with one smaller copy). The task holds the hazard and tests
// nothing.
void splitHazards();

// With the hero present: each live hazard whose centre is right of the hero's and
// that moves sideways plays the trap sound and stops sideways.
void stopHazardsRightOf(const ActorRef& hero);

}  // namespace scripts
