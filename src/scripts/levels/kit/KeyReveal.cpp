/*
 * Marks a key visible, then glides it; 37 tiles of 16 pixels make 592 steps.
 */
#include "scripts/levels/kit/KeyReveal.h"

namespace scripts {

void revealAndSlideKey(Actor& key, Step step, std::int32_t tiles, double rate) {
  setBehaviorField(key, "ActorEvents_1119", "_KeyIsVisible", true);
  glide(key, step, Script::getTileWidth() * tiles, rate);
}

}  // namespace scripts
