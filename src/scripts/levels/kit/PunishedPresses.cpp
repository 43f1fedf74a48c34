/*
 * Checks a level's banned controls against this step's presses and makes a hidden drop for each
 * broken ban.
 */
#include "scripts/levels/kit/PunishedPresses.h"

namespace scripts {

bool pressedThisStep(std::span<const char* const> controls) {
  for (const char* control : controls)
    if (Script::isKeyPressed(control)) return true;
  return false;
}

bool releasedThisStep(std::span<const char* const> controls) {
  for (const char* control : controls)
    if (Script::isKeyReleased(control)) return true;
  return false;
}

void drop846(const ActorRef& hero) {
  // Without a hero there is no position to drop at.
  if (!isPresent(hero)) return;
  create(DROP, hero->getX(), hero->getY(), FRONT_LAYER);
  lastCreated()->disableActorDrawing();
}

void punishPresses(const ActorRef& hero, std::initializer_list<Ban> bans) {
  // Two controls of one ban pressed together still make one drop.
  for (const Ban& ban : bans)
    if (ban.banned && pressedThisStep(ban.controls)) drop846(hero);
}

// A null engine counts as not paused.
bool enginePaused() { return Script::engine && Script::engine->isPaused(); }

}  // namespace scripts
