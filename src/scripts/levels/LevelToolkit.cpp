#include "scripts/levels/LevelToolkit.h"

namespace scripts {

void findHero(ActorRef& hero, std::int32_t heroType) {
  for (Actor& h : liveActorsOfType(heroType)) hero = h;
}

void playTrapSound(std::int32_t soundId, std::int32_t channel) { playOnChannel(soundId, channel); }

}  // namespace scripts
