// The stored routes of a level without those that prove nothing the others do not: a
// route is left out where, without it, the level's proof under each seed the checker
// plays it under is the same (LevelProof::digest), so the checker's verdict on the
// level is the same with fewer replays. The longest routes are tried first.
#pragma once

#include <cstdint>
#include <vector>

#include "support/levelcheck/Baseline.h"
#include "support/levelcheck/Routes.h"

namespace levelcheck {

std::vector<Witness> withoutRedundant(std::int32_t scene, const std::vector<Witness>& routes, const Baseline& baseline);

}  // namespace levelcheck
