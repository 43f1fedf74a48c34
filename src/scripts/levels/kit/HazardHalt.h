// The rolling hazards that stop once past the hero (scenes 203, 247, 249): each live
// splitting hazard whose centre is right of the hero's centre (strictly) and that still
// moves sideways is stopped, with the trap sound. One that stands still, or has not yet
// passed the hero, is left alone; its speed is read only once it has passed.
#pragma once

#include <cstdint>

#include "scripts/support/Support.h"

namespace scripts {

inline constexpr ActorTypeId SPLITTING_HAZARD = 937;

void haltHazardsPast(Actor& hero, ActorTypeId hazardType = SPLITTING_HAZARD);

}  // namespace scripts
