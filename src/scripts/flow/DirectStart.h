// A run that starts in another scene than the start-up one (the command line's
// --scene) skips the start-up scene, where the saved progress is loaded. This engine
// extension loads it before the first scene begins, so that the first death or level
// completion saves the player's progress rather than the starting values over it.
#pragma once

#include "zorbyne/engine/Extension.h"

namespace scripts::flow {

class DirectStart : public zorbyne::Extension {
 public:
  void initialize() override;
};

}  // namespace scripts::flow
