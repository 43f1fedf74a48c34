// The idioms the level scene scripts share, used by name in every level.
#pragma once

#include <cstdint>

#include "scripts/support/Support.h"

namespace scripts {

// The hero's actor type; the flying hero of some levels is another.
inline constexpr std::int32_t HERO = 590;
// The channel every trap sound of the levels plays on unless a level names another.
inline constexpr std::int32_t TRAP_CHANNEL = 7;

// Hero lookup: `hero` becomes each live actor of the type in list order, so the last
// one wins; with none it keeps its value.
void findHero(ActorRef& hero, std::int32_t heroType = HERO);
// Play sound n: the sound on the trap channel.
void playTrapSound(std::int32_t soundId, std::int32_t channel = TRAP_CHANNEL);

}  // namespace scripts
