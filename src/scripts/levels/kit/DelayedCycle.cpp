/*
 * Gives a level's beat its sound and brief screen shake.
 */
#include "scripts/levels/kit/DelayedCycle.h"

#include "scripts/levels/LevelToolkit.h"

namespace scripts {

void rhythmCue() {
  playTrapSound();
  Script::startShakingScreen(0.0025, 0.2);
}

}  // namespace scripts
