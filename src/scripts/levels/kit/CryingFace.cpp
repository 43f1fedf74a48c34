/*
 * Runs a level where init finds the hero and schedules the cries, while each update holds the hero
 * at the left edge and clears the panels.
 */
#include "scripts/levels/kit/CryingFace.h"

#include "scripts/levels/LevelToolkit.h"
#include "scripts/levels/kit/ViewEdge.h"

namespace scripts {

void shoutCry(Actor& face) { face.shout("_customEvent_cry", nullptr); }

void sayCry(Actor& face) { face.say("ActorEvents_832", "_customEvent_cry", nullptr); }

void CryingFaceLevel::init() {
  findHero(_Hero);
  if (criesFromStart_) {
    for (Actor& face : liveActorsOfType(BOSS_FACE)) {
      // Cries come at 200 ms, then 2000 and 4000 ms, so the first gap is 1800 ms.
      after(200, [&face] { shoutCry(face); });
      every(2000, [&face] { shoutCry(face); });
    }
  }
  after(100, [] { hidePanels(); });
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void CryingFaceLevel::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  if (isPresent(_Hero)) holdAtLeftEdge(*_Hero);
  // Only full alpha is reset: 1 becomes 0, but 0.5 stays.
  for (Actor& panel : liveActorsOfType(UPPER_PANEL))
    if (panel.alpha * 100 == 100) panel.alpha = 0;
  for (Actor& panel : liveActorsOfType(LOWER_PANEL))
    if (panel.alpha * 100 == 100) panel.alpha = 0;
}

void CryingFaceLevel::_customEvent_trigger_1() {
  for (Actor& face : liveActorsOfType(BOSS_FACE)) {
    sayCry(face);
    // Each trigger adds another repeating task per face, beside those from init.
    every(2000, [&face] { sayCry(face); });
  }
}

}  // namespace scripts
