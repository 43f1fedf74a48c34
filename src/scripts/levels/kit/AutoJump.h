// Auto-jump (scenes 159-162): the hero jumps by itself while the level's `_CanJump` holds,
// and the jump is tuned on its movement behaviour once the level has started.
//
//   void SceneEvents_159::init() {
//     for (Actor& hero : liveActorsOfType(HERO)) {
//       _Hero = hero;
//       tuneJumpAfter(500, hero, {{"_JumpingForce", 80}});   // the jump-force task
//     }
//     startAutoJump(_CanJump, 100);                            // the jump-start task
//   }
#pragma once

#include <initializer_list>
#include <utility>

#include "scripts/levels/LevelToolkit.h"

namespace scripts {

// A task after `ms` holding the hero: each field of its movement behaviour written in
// order, the behaviour looked up afresh for each (a hero without it: logged, skipped).
void tuneJumpAfter(double ms, Actor& hero, std::initializer_list<std::pair<const char*, double>> fields);

// The jump-start task, 500 ms after the call: `canJump` set, then the auto-jump task
// every `interval` ms until the scene ends (its first run one interval later).
void startAutoJump(bool& canJump, double interval);

// One run of the auto-jump task: while `canJump`, "P1jump" pressed and released, then
// "P0jump" pressed and released.
void autoJump(bool canJump);

}  // namespace scripts
