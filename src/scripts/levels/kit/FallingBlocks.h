// Falling blocks and bombs (scenes 149, 156, 157, 164): a block set falling ever faster,
// its y speed raised every half second.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "scripts/levels/LevelToolkit.h"

namespace scripts {

// The falling hazard of the bomb levels.
inline constexpr ActorTypeId FALLING_HAZARD = 863;

// The block's y speed set to `first` at once, then to each of `then` in turn, one task
// every 500 ms (500, 1000, ...), each holding the block.
void fallFaster(Actor& block, double first, std::initializer_list<double> then);

// The drop: fallFaster for every live falling hazard whose rounded x is less than the
// scene width (one at or past the right edge is left alone); f(block) runs after each
// block of the walk, dropped or not.
void dropBlocks(double first, std::initializer_list<double> then);
template <class F>
void dropBlocks(double first, std::initializer_list<double> then, F f) {
  for (Actor& block : liveActorsOfType(FALLING_HAZARD)) {
    if (block.getX() < Script::getSceneWidth()) fallFaster(block, first, then);
    f(block);
  }
}

}  // namespace scripts
