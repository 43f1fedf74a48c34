/*
 * Replaces the hero handle with a new jetpack actor and sets the scene manager's flag.
 */
#include "scripts/levels/kit/JetpackSwap.h"

#include "scripts/levels/LevelToolkit.h"
#include "zorbyne/utils/Log.h"

namespace scripts {

void swapToJetpackHero(ActorRef& hero, double x, double y) {
  create(JETPACK_HERO, x, y, FRONT_LAYER);
  // Must follow create directly, before another actor becomes the last created.
  hero = lastCreated();
  tellJetpacking();
  recycleAll(HERO);
}

void tellJetpacking() {
  Script* manager = sceneBehaviorScript(SCENE_MANAGER);
  // Looked up first, so a missing field ends in a warning.
  if (!manager || !manager->getClass().findField("_Jetpacking")) {
    zorbyne::utils::Log::warn("Cannot write _Jetpacking of behavior Scene_Manager: the scene has no such field");
    return;
  }
  manager->setFieldByName("_Jetpacking", true);
}

}  // namespace scripts
