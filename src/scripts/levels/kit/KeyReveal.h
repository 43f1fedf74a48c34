// The key reveal of the levels of the game's second part: the key (type 1119) gets
// `_KeyIsVisible` true on its behaviour "ActorEvents_1119", so its own script makes it
// glint, and then slides out by a run of one-pixel steps whose length is the scene's
// tile width times a fixed number of tiles (scenes 128, 131, 137, 138, 140).
//
//   after(500, [] {
//     for (Actor& key : liveActorsOfType(PART_2_KEY)) revealAndSlideKey(key, LEFT, 37, 150);
//   });
#pragma once

#include <cstdint>

#include "scripts/levels/LevelToolkit.h"

namespace scripts {

// The key of the second part's levels.
inline constexpr ActorTypeId PART_2_KEY = 1119;

// The reveal of one key, then `tiles` × tile width (read now) steps in the step's
// direction at `rate` steps a second, as a glide. A key without the behaviour is one
// logged error; it still slides.
void revealAndSlideKey(Actor& key, Step step, std::int32_t tiles, double rate);

}  // namespace scripts
