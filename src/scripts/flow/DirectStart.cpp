/*
 * Passes the engine's start-up call on to SceneEvents_61::startElsewhere.
 */
#include "scripts/flow/DirectStart.h"

#include "scripts/flow/SceneEvents_61.h"

namespace scripts::flow {

void DirectStart::initialize() { SceneEvents_61::startElsewhere(); }

}  // namespace scripts::flow
