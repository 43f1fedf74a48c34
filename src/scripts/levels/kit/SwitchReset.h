// Resetting the in-level switches (type 661) that a re-arm gives back to the player:
// the unpressed look "A" and `_Clicked` false on the behaviour "ActorEvents_661", in
// the order the level gives. The trigger zones of a re-arm are rearmTriggers (level
// toolkit); each level says which comes first.
//
//   resetSwitches(SwitchReset::ClickedFirst);                                   // every switch
//   resetSwitches(SwitchReset::LookFirst, [](Actor& s) { return s.getY() == 80; });
#pragma once

#include <cstdint>

#include "scripts/support/Support.h"

namespace scripts {

inline constexpr ActorTypeId SWITCH = 661;

// Which write a reset makes first.
enum class SwitchReset { ClickedFirst, LookFirst };

// One switch. A switch without the behaviour is one logged error; its look is still set.
void resetSwitch(Actor& sw, SwitchReset order);

// Each live switch in list order, or each that passes the test.
void resetSwitches(SwitchReset order);
template <class P>
void resetSwitches(SwitchReset order, P passes) {
  for (Actor& sw : liveActorsOfType(SWITCH))
    if (passes(sw)) resetSwitch(sw, order);
}

}  // namespace scripts
