/*
 * Makes the upper and lower panels and sends each its event under the custom event prefix: "close"
 * goes out as "_customEvent_close".
 */
#include "scripts/support/CurtainPanels.h"

#include "scripts/support/Support.h"

namespace scripts {

void curtains(const std::string& event, double upperY, double lowerY) {
  create(UPPER_PANEL, 0, upperY, Script::FRONT).shout("_customEvent_" + event, nullptr);
  create(LOWER_PANEL, 0, lowerY, Script::FRONT).shout("_customEvent_" + event, nullptr);
}

void closePanels() { curtains("close", -136, Script::getSceneHeight()); }

}  // namespace scripts
