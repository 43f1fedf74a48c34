/*
 * Hides the panels and clamps the hero on the left: screen x 2 becomes 4, 5 stays.
 */
#include "scripts/levels/kit/ViewEdge.h"

namespace scripts {

void hidePanels() {
  for (Actor& panel : liveActorsOfType(UPPER_PANEL)) panel.disableActorDrawing();
  for (Actor& panel : liveActorsOfType(LOWER_PANEL)) panel.disableActorDrawing();
}

void holdAtLeftEdge(Actor& hero) {
  if (hero.getScreenX() <= 4) hero.setScreenX(4);
}

}  // namespace scripts
