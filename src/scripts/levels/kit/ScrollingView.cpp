/*
 * Moves the camera with the hero and pins actors by screen position; followOnX needs an engine to
 * exist.
 */
#include "scripts/levels/kit/ScrollingView.h"

#include "zorbyne/engine/Engine.h"

namespace scripts {

void followOnX(Actor& hero) { runtime::notNull(zorbyne::Engine::engine).moveCamera(hero.getX(), 0); }

void pinToScreen(ActorTypeId type, double x, double y) {
  for (Actor& a : liveActorsOfType(type)) {
    a.setScreenX(x);
    a.setScreenY(y);
  }
}

}  // namespace scripts
