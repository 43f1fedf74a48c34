// Start values for the engine-wide statics that tests change, each put back by
// its owner's own reset: the engine's statics, the configuration and the model's
// links to the engine and the data object.
#pragma once

#include "zorbyne/Config.h"
#include "zorbyne/Engine.h"
#include "zorbyne/models/EngineLink.h"

namespace testsupport {

inline void resetEngineStatics() {
  zorbyne::Engine::resetStatics();
  zorbyne::Config::clear();
  zorbyne::models::EngineLink::resetStatics();
}

}  // namespace testsupport
