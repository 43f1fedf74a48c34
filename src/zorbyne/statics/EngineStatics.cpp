/*
 * Calls the start-up class's reloadGame by name once am is set.
 */
#include "zorbyne/statics/EngineStatics.h"

#include "runtime/Object.h"

namespace zorbyne {

void EngineStatics::askStartupToReloadGame() {
  if (am) am->callStatic("reloadGame", {});
}

}  // namespace zorbyne
