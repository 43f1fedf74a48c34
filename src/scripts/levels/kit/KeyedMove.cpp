/*
 * Starts a glide for each key an actor matches; no match ends the search, so several can start.
 */
#include "scripts/levels/kit/KeyedMove.h"

namespace scripts {

void moveKeyed(ActorTypeId type, std::initializer_list<KeyedMove> keys) {
  for (Actor& a : liveActorsOfType(type))
    for (const KeyedMove& k : keys)
      if ((!k.x || a.getX() == *k.x) && (!k.y || a.getY() == *k.y)) glide(a, k.step, k.count, k.rate);
}

}  // namespace scripts
