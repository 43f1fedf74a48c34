// What the ending scenes do to the view (scenes 194 to 200): the two curtain panels stop
// being drawn once the scene has begun, and the hero may not leave the view on the left.
#pragma once

#include "scripts/support/Support.h"

namespace scripts {

// Each live upper panel, then each live lower panel, no longer drawn (they still exist).
void hidePanels();

// A hero at screen x 4 or less is put back at screen x 4 (its scene x is the view's
// left edge plus 4); one further right is left alone.
void holdAtLeftEdge(Actor& hero);

}  // namespace scripts
