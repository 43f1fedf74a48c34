// Punished presses (scenes 230, 231, 233, 234, 247): while a level forbids a control,
// each press of it leaves the 846 drop where the hero stands, a hidden actor of type
// 846, which kills the hero. Some levels let presses made while the game is paused
// go unpunished (scenes 232-234 return from their listener then).
//
//   void SceneEvents_233::_event_Updating(double) {
//     if (!behaviorEnabled() || enginePaused()) return;
//     punishPresses(_Hero, {{_CannotGoLeft, LEFT_PRESSES},
//                           {_CannotGoRight, RIGHT_PRESSES},
//                           {_CannotJump, JUMP_OR_SELECT_PRESSES}});
//   }
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "scripts/levels/LevelToolkit.h"

namespace scripts {

// The hidden death square a punished press leaves.
inline constexpr ActorTypeId DROP = 846;
// A direction's controls as the levels test them: player 0 first.
inline constexpr const char* LEFT_PRESSES[] = {P0_LEFT, P1_LEFT};
inline constexpr const char* RIGHT_PRESSES[] = {P0_RIGHT, P1_RIGHT};
inline constexpr const char* JUMP_PRESSES[] = {P0_JUMP, P1_JUMP};
inline constexpr const char* JUMP_OR_SELECT_PRESSES[] = {P0_JUMP, P1_JUMP, NAV_SELECT};

// Whether one of the controls went down in this step, asked in order up to the first
// that did.
bool pressedThisStep(std::span<const char* const> controls);
// Whether one of them came up in this step, asked the same way.
bool releasedThisStep(std::span<const char* const> controls);

// The 846 drop: with the hero present, an actor of type 846 at the hero's rounded
// top-left corner on the front layer, hidden at once and never touched again.
void drop846(const ActorRef& hero);

// A forbidden direction: while `banned`, a press of its controls is punished.
struct Ban {
  bool banned;
  std::span<const char* const> controls;
};
// Each ban in order: banned and pressed in this step, a drop. So one step can make
// a drop per ban.
void punishPresses(const ActorRef& hero, std::initializer_list<Ban> bans);

// Whether the game is paused (the engine's pause flag).
bool enginePaused();

}  // namespace scripts
