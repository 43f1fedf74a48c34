// Field run (scenes 144, 145, 157): a pixel run whose tasks hold the script rather than
// the actor. Each task reads the actor field when it runs and moves the actor it finds
// there by one pixel; an empty field moves nothing.
#pragma once

#include <cstdint>

#include "scripts/levels/LevelToolkit.h"

namespace scripts {

// `field` is a field of the script, which outlives the scene's tasks.
inline void fieldRun(ActorRef& field, Step step, std::int32_t count, double rate) {
  series(count, rate, [&field, step] {
    if (field) nudge(*field, step.axis, step.by);
  });
}

}  // namespace scripts
