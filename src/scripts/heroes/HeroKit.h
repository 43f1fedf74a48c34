// What the hero scripts share: the ids they name, the debris bursts of their deaths,
// and the burst of effect pieces they appear from.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "scripts/support/Ids.h"
#include "scripts/support/Support.h"

namespace scripts::herokit {

inline constexpr ActorTypeId HERO_DEBRIS = 592;
inline constexpr ActorTypeId SMALL_DEBRIS = 596;

// Directions in degrees, both bounds included.
struct Directions {
  std::int32_t low, high;
};
// The enemy rows of the bursts: hit on the hero's right side, pieces fly up and left;
// on its left side, up and right; anywhere else, anywhere upward.
Directions awayFromHit(const Collision& event);

// `count` pieces of `type` made one after another at (x, y) on the front layer: the
// k-th gets the animation k mod 4 when `animate`, then the velocity of a direction
// drawn from `to` and a speed drawn from [slowest, fastest]; with a z-index given,
// each piece is put there first.
void burst(ActorTypeId type, std::int32_t count, double x, double y, Directions to, std::int32_t slowest,
           std::int32_t fastest, bool animate, const std::int32_t* zIndex = nullptr);
// The eight animated debris pieces 592 of a hero's death, at speeds 30 to 40.
void debrisBurst(double x, double y, Directions to, const std::int32_t* zIndex = nullptr);
// The five small pieces 596 that some heroes add, without animation.
void smallDebrisBurst(double x, double y, Directions to, std::int32_t slowest, std::int32_t fastest);

// The start gate of the heroes that wait for the player (the flyer 692, the jetpack
// hero's manager): with the behaviour enabled, once the pieces have gathered
// (`_BodyPrecursorFinished`), any key or gamepad button starts the hero (`_Started`),
// and so does a mouse press low on the screen (below y 180).
template <class Hero>
void startOnInput(Hero& hero) {
  if (hero.behaviorEnabled() && hero._BodyPrecursorFinished && !hero._Started) hero._Started = true;
}
template <class Hero>
void startOnLowClick(Hero& hero) {
  if (Script::getMouseY() > 180) startOnInput(hero);
}

// Eight pieces of `type` appearing around the script's actor: two at each of the
// moments 0, 10, 20 and 30 ms after now, with the animations "0" to "3", each at the
// actor's centre (read when the piece is made) plus up to 40 pixels on each axis.
// `made` is called with each piece after its animation is set.
void appearanceBurst(ActorBase& script, ActorTypeId type, const std::function<void(Actor&)>& made = nullptr);

}  // namespace scripts::herokit
