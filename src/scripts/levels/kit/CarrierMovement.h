// Carrier movement (scenes 142, 148, 150, 151, 153): the hero stops moving by itself and
// rides an invisible carrier that the controls move 16 pixels at a time.
//
//   void SceneEvents_148::init() {
//     for (Actor& hero : liveActorsOfType(HERO)) {
//       _Hero = hero;
//       boardCarrier(hero);                          // no gravity; carrier at 1010 ms
//     }
//     addListener(engineEvents().whenUpdated, handler("_event_Updating"));
//   }
//   void SceneEvents_148::_event_Updating(double) {
//     if (!behaviorEnabled()) return;
//     pinToCarrier(_Hero);                           // movement off, hero on the carrier
//     carrierKeyMoves(_Shifting, CARRIER_MOVES);     // right, left, up: one per step
//   }
#pragma once

#include <cstdint>
#include <span>

#include "scripts/levels/LevelToolkit.h"

namespace scripts {

// A key move: the control tested (or, when it is not held, `orElse`, if any) and the
// carrier's one-pixel step.
struct KeyMove {
  const char* control;
  const char* orElse;
  Step step;
};
// Right, left, up on the arrow keys alone (scene 142) or on either player's set.
inline constexpr KeyMove ARROW_CARRIER_MOVES[] = {
    {P1_RIGHT, nullptr, RIGHT}, {P1_LEFT, nullptr, LEFT}, {P1_JUMP, nullptr, UP}};
inline constexpr KeyMove CARRIER_MOVES[] = {
    {P1_RIGHT, P0_RIGHT, RIGHT}, {P1_LEFT, P0_LEFT, LEFT}, {P1_JUMP, P0_JUMP, UP}};

// Inside the hero lookup: the hero ignores gravity, and 1010 ms later its movement is
// switched off and a hidden carrier without friction or gravity is made where it stands.
void boardCarrier(Actor& hero);

// With the hero present: its movement switched off if it is on, then the hero put on
// each live carrier in list order (x, then y; the last one wins).
void pinToCarrier(const ActorRef& hero);

// The key moves in order, each while `shifting` is false (and the level's own lock
// `blocked` is not set): the lock set, the move sound, a task 350 ms later that clears
// the lock, and 16 one-pixel steps at 100 a second for each live carrier. A move locks
// the rest, so at most one starts per step; with no carrier yet it still sounds and locks.
void carrierKeyMoves(bool& shifting, std::span<const KeyMove> moves, bool blocked = false);

}  // namespace scripts
