// The stretch most level starts make: every live actor of a type
// grown to the scale (x, y) over 0.01 s with the linear easing, so that it stands at that
// size from the first step on. Levels that grow one piece by its place call `stretch`.
#pragma once

#include <initializer_list>

#include "scripts/support/Support.h"

namespace scripts {

inline void stretch(Actor& actor, double x, double y, double seconds = 0.01) { actor.growTo(x, y, seconds, linear()); }

inline void stretchAll(ActorTypeId type, double x, double y) {
  for (Actor& a : liveActorsOfType(type)) stretch(a, x, y);
}

// A level start's table of stretches, type by type in its order:
// stretchAll({{600, 2, 4}, {645, 3, 4}}).
struct TypeStretch {
  ActorTypeId type;
  double x, y;
};
inline void stretchAll(std::initializer_list<TypeStretch> stretches) {
  for (const TypeStretch& s : stretches) stretchAll(s.type, s.x, s.y);
}

}  // namespace scripts
