// The delayed start of the rhythm levels (scenes 182, 184, 185, 187): `_Started` is
// set 1000 ms after the start, and a cycle runs every 1200 ms (first at 1200 ms) whose
// beat acts only while `_Started` holds. Both are scene tasks, made from `init`:
//
//   startDelayedCycle(*this, [this] {
//     rhythmCue();
//     moveKeyed(609, {{{}, 96, DOWN, 16, 100}});
//   });
#pragma once

#include "scripts/support/Support.h"

namespace scripts {

template <class S, class F>
void startDelayedCycle(S& s, F beat) {
  s.after(1000, [&s] { s._Started = true; });
  s.every(1200, [&s, beat]() mutable {
    if (s._Started) beat();
  });
}

// The beat's cue: the trap sound on channel 7 and a light shake of 0.2 s.
void rhythmCue();

}  // namespace scripts
