// The music channel and the level track of each scene.
#pragma once

#include <string>

#include "scripts/support/Ids.h"

namespace scripts {

// A level track: its sound and the game attribute that keeps its play position.
struct TrackRow {
  SoundId sound;
  const char* positionAttribute;
};
// The track that plays in the scene of that name (the first matching row).
TrackRow trackFor(const std::string& sceneName);

}  // namespace scripts
