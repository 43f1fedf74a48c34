// The splitting saws of type 937 (scenes 243, 245, 247, 249): mirrored and doubled at
// the start and told to split 1780 ms later; in the wide levels stopped once they roll
// past the hero (kit/HazardHalt.h).
#pragma once

#include <cstdint>

#include "scripts/levels/LevelToolkit.h"
#include "scripts/levels/kit/HazardHalt.h"

namespace scripts {

// Each live hazard scaled at once to (-2, 2), and 1780 ms later set spinning at
// -6.283185307179401 radians a second and sent "spawn_smaller" on all its behaviours
// (its own script answers with one smaller copy). The task holds the hazard and tests
// nothing.
void splitHazards();

}  // namespace scripts
