// The gate that opens on a count of coins (scene 193): a watcher every 500 ms (a scene
// task from now on, the first one 500 ms later) that, the first time the level's
// `_CoinsPickedUp` is exactly `needed`, sets `_FinalGateOpened` and runs `open`. A count
// that is not exactly `needed` when it looks (one more, one less) leaves the gate shut;
// once open it does nothing more. The coins are counted into the level by the jetpack
// hero's own behaviour in the scene "y_Boss".
#pragma once

#include <utility>

#include "scripts/support/Support.h"

namespace scripts {

template <class S, class F>
TaskRef watchCoinGate(S& s, double needed, F open) {
  return s.every(500, [&s, needed, open = std::move(open)]() mutable {
    if (s._CoinsPickedUp != needed || s._FinalGateOpened) return;
    s._FinalGateOpened = true;
    open();
  });
}

}  // namespace scripts
