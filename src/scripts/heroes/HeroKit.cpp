/*
 * Makes the bursts of pieces around a hero. The two debris functions are settings for burst, which
 * makes its pieces at once and gives each a random direction and speed; appearanceBurst spreads
 * its pieces over timers instead. Directions are in degrees, with -90 pointing up.
 */
#include "scripts/heroes/HeroKit.h"

namespace scripts::herokit {

Directions awayFromHit(const Collision& event) {
  // A hit from the right throws the pieces up and left, and wins if both sides are set. A hit from
  // neither side uses the whole upper half.
  if (event.thisFromRight) return {-180, -90};
  if (event.thisFromLeft) return {-90, 0};
  return {-180, 0};
}

void burst(ActorTypeId type, std::int32_t count, double x, double y, Directions to, std::int32_t slowest,
           std::int32_t fastest, bool animate, const std::int32_t* zIndex) {
  for (std::int32_t k = 0; k < count; ++k) {
    Actor& piece = create(type, x, y, Script::FRONT);
    if (zIndex) piece.setZIndex(*zIndex);
    if (animate) piece.setAnimation(std::to_string(k % 4));
    const std::int32_t direction = Script::randomInt(to.low, to.high);
    const std::int32_t speed = Script::randomInt(slowest, fastest);
    piece.setVelocity(direction, speed);
  }
}

void debrisBurst(double x, double y, Directions to, const std::int32_t* zIndex) {
  burst(HERO_DEBRIS, 8, x, y, to, 30, 40, true, zIndex);
}

void smallDebrisBurst(double x, double y, Directions to, std::int32_t slowest, std::int32_t fastest) {
  burst(SMALL_DEBRIS, 5, x, y, to, slowest, fastest, false);
}

void appearanceBurst(ActorBase& script, ActorTypeId type, const std::function<void(Actor&)>& made) {
  // Pieces k and k + 4 share delay and animation: 1 and 5 both come at 10 ms showing "1".
  const std::int32_t delays[] = {0, 10, 20, 30, 0, 10, 20, 30};
  for (std::int32_t k = 0; k < 8; ++k) {
    const std::string animation = std::to_string(k % 4);
    // The timers fire after this call has returned, so made and animation are copied, while script
    // is held by reference and must still exist then. The hero's position is also read only then.
    script.after(delays[k], [&script, type, animation, made] {
      Actor& self = script.self();
      const double x = self.getXCenter() + Script::randomInt(-40, 40);
      const double y = self.getYCenter() + Script::randomInt(-40, 40);
      create(type, x, y, Script::FRONT);
      Actor& piece = *lastCreated();
      piece.setAnimation(animation);
      if (made) made(piece);
    });
  }
}

}  // namespace scripts::herokit
