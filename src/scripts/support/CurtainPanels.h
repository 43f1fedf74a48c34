// The two curtain panels that slide over the screen at scene changes.
#pragma once

#include <string>

#include "scripts/support/Ids.h"

namespace scripts {

// The upper and lower panels made on the front layer at (0, upperY) and (0, lowerY),
// each sent the custom event `event` ("open" or "close") as soon as it is made.
void curtains(const std::string& event, double upperY, double lowerY);
// The usual close before leaving a scene: the upper panel just above the scene, the
// lower one at its bottom edge.
void closePanels();

}  // namespace scripts
