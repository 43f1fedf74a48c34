/*
 * Resets switches by clearing the clicked flag and restoring the look, in the chosen order.
 */
#include "scripts/levels/kit/SwitchReset.h"

namespace scripts {

namespace {

void unclick(Actor& sw) { setBehaviorField(sw, "ActorEvents_661", "_Clicked", false); }

}  // namespace

void resetSwitch(Actor& sw, SwitchReset order) {
  if (order == SwitchReset::ClickedFirst) {
    unclick(sw);
    sw.setAnimation("A");
  } else {
    sw.setAnimation("A");
    unclick(sw);
  }
}

void resetSwitches(SwitchReset order) {
  // A test that passes every switch reuses the template's walk.
  resetSwitches(order, [](Actor&) { return true; });
}

}  // namespace scripts
