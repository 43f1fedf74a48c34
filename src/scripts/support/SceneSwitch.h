// Scene switches of the game's scripts, to a scene of the game's data by id.
#pragma once

#include <cstdint>

#include "zorbyne/behavior/Script.h"

namespace scripts {

// Switches to the scene of that id with the two transitions (null for none).
void switchToScene(std::int32_t sceneID, const zorbyne::behavior::Script::TransitionPtr& leave,
                   const zorbyne::behavior::Script::TransitionPtr& enter);
// Both fades of `seconds` in one colour (0xRRGGBB).
void fadeToScene(std::int32_t sceneID, double seconds, std::int32_t colour);

}  // namespace scripts
