// The change from the walking hero to the jetpack hero (scene 193): a jetpack hero made
// at (x, y) on the front layer becomes the level's hero, the scene manager is told that
// the jetpack is in use (its `_Jetpacking`, written by name: while it is false the
// manager turns each jump press into a tap), and every live walking hero is recycled.
// Nothing turns it back.
#pragma once

#include "scripts/support/Support.h"

namespace scripts {

void swapToJetpackHero(ActorRef& hero, double x, double y);

// `_Jetpacking` of the scene behaviour "Scene_Manager" set true; a scene without one is
// logged as a warning and the level goes on.
void tellJetpacking();

}  // namespace scripts
