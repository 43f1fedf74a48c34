/*
 * Lets the controls drive a hidden carrier instead of the hero. boardCarrier creates it,
 * carrierKeyMoves glides it, and pinToCarrier copies its position to the hero, so the pinning has
 * to be repeated as the carrier moves.
 */
#include "scripts/levels/kit/CarrierMovement.h"

namespace scripts {

void boardCarrier(Actor& hero) {
  hero.setIgnoreGravity(true);
  later(1010, [&hero] {
    disableMovement(hero);
    create(CARRIER, hero.getX(), hero.getY(), FRONT_LAYER);
    lastCreated()->disableActorDrawing();
    lastCreated()->setFriction(0);
    lastCreated()->setIgnoreGravity(true);
  });
}

void pinToCarrier(const ActorRef& hero) {
  if (isPresent(hero) && hero->isBehaviorEnabled(MOVEMENT)) hero->disableBehavior(MOVEMENT);
  if (!isPresent(hero)) return;
  for (Actor& carrier : liveActorsOfType(CARRIER)) {
    hero->setX(carrier.getX());
    hero->setY(carrier.getY());
  }
}

void carrierKeyMoves(bool& shifting, std::span<const KeyMove> moves, bool blocked) {
  for (const KeyMove& move : moves) {
    const bool held = Script::isKeyDown(move.control) || (move.orElse && Script::isKeyDown(move.orElse));
    if (!held || shifting || blocked) continue;
    shifting = true;
    playTrapSound(STEP_SOUND);
    // Sixteen steps at 100 a second take about 160 ms, so the lock outlasts the glide and a held
    // key cannot overlap two.
    later(350, [&shifting] { shifting = false; });
    for (Actor& carrier : liveActorsOfType(CARRIER)) glide(carrier, move.step, 16, 100);
  }
}

}  // namespace scripts
