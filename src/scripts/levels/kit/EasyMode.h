// The easy mode of the levels that carry the flag `_TimeForEasyMode` (attribute
// "Time_For_Easy_Mode"; scenes 108, 109, 110, 113, 116, 121, 122, 123 and 124): a
// script field, not a game attribute, that a scene task turns true 30 s after `init`
// and nothing turns back. What it changes is each level's own: it stops a re-arm, or
// picks which of two periodic steps acts.
//
//   void SceneEvents_109::init() {
//     spawn();
//     everyUnlessEasyMode(*this, 1350, [this] { spawn(); });
//     everyInEasyMode(*this, 1600, [this] { spawn(); });
//     startEasyModeClock(*this);
//   }
//   afterUnlessEasyMode(*this, 3000, [] { rearmTriggers(602); });   // a re-arm
//
// Every step here is a scene task of the script (`after`, `every`) holding the script,
// so it reads the flag when it runs, not when it was made.
#pragma once

#include <utility>

#include "scripts/support/Support.h"

namespace scripts {

// How long after `init` easy mode begins.
inline constexpr double EASY_MODE_AFTER = 30000;

// The easy-mode step, scheduled where the level's `init` makes it: after 30000 ms the
// flag turns true, then `then()` runs (the levels that do more at that moment).
template <class S, class F>
TaskRef startEasyModeClock(S& s, F then) {
  return s.after(EASY_MODE_AFTER, [&s, then = std::move(then)]() mutable {
    s._TimeForEasyMode = true;
    then();
  });
}
template <class S>
TaskRef startEasyModeClock(S& s) {
  return startEasyModeClock(s, [] {});
}

// Every `ms` (a periodic scene task from now on): f() while easy mode is off.
template <class S, class F>
TaskRef everyUnlessEasyMode(S& s, double ms, F f) {
  return s.every(ms, [&s, f = std::move(f)]() mutable {
    if (!s._TimeForEasyMode) f();
  });
}
// Every `ms`: f() once easy mode is on.
template <class S, class F>
TaskRef everyInEasyMode(S& s, double ms, F f) {
  return s.every(ms, [&s, f = std::move(f)]() mutable {
    if (s._TimeForEasyMode) f();
  });
}
// After `ms`: f() unless easy mode is on by then.
template <class S, class F>
TaskRef afterUnlessEasyMode(S& s, double ms, F f) {
  return s.after(ms, [&s, f = std::move(f)]() mutable {
    if (!s._TimeForEasyMode) f();
  });
}

}  // namespace scripts
