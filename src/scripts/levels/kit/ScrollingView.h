// The view of the levels that scroll sideways (scenes 193, 203, 247, 249): the camera
// follows the hero's x at the top of the scene, and the interface actors placed in the
// scene are pinned to their spots of the screen in every step.
//
//   void SceneEvents_203::_event_Updating(double) {
//     if (!behaviorEnabled()) return;
//     if (isPresent(_Hero)) {
//       followOnX(*_Hero);                    // camera on (the hero's x, 0)
//       haltHazardsPast(*_Hero);              // kit/HazardHalt.h
//     }
//     pinToScreen(PAUSE_TOGGLE, 12, 12);     // each live 1067 at screen (12, 12)
//   }
#pragma once

#include <cstdint>

#include "scripts/support/Support.h"

namespace scripts {

// The view centred on the hero's rounded x at y 0; the engine keeps it inside the scene,
// so it stays at the scene's top and stops at its sides.
void followOnX(Actor& hero);

// Each live actor of the type set at screen x, then at screen y: the camera's corner is
// added (nothing for an actor of the HUD), so it stands there whatever the view does.
// Placed before a camera move of the same step, it follows the view one step late.
void pinToScreen(ActorTypeId type, double x, double y);

}  // namespace scripts
