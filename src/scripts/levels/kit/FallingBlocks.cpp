/*
 * Sets a block's y speed at once and queues each later speed as its own delayed task.
 */
#include "scripts/levels/kit/FallingBlocks.h"

#include <vector>

namespace scripts {

void fallFaster(Actor& block, double first, std::initializer_list<double> then) {
  block.setYVelocity(first);
  double ms = 0;
  for (double speed : then) {
    ms += 500;
    // The speed is copied, but the block is held by reference and must still exist then.
    later(ms, [&block, speed] { block.setYVelocity(speed); });
  }
}

void dropBlocks(double first, std::initializer_list<double> then) {
  dropBlocks(first, then, [](Actor&) {});
}

}  // namespace scripts
