/*
 * Writes one jetpack field by fixing the behaviour name passed to setBehaviorField.
 */
#include "scripts/levels/kit/Jetpack.h"

namespace scripts {

bool setJetpackField(const ActorRef& hero, const std::string& field, const runtime::Dynamic& value) {
  return setBehaviorField(hero, JETPACK_MANAGER, field, value);
}

}  // namespace scripts
