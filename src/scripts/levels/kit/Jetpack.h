// The jetpack hero's behaviour (hero 911, scenes 186 and 188-191 and later ranges),
// written by name from the levels.
#pragma once

#include <string>

#include "scripts/support/Support.h"

namespace scripts {

inline constexpr const char* JETPACK_MANAGER = "Hero_Jetpack_Manager";

// A field of the hero's "Hero_Jetpack_Manager" ("_MaximumRunningSpeed",
// "_MaxUpwardSpeed", "_MaxFallingSpeed" numbers), looked up afresh by name. A missing
// hero, behaviour or field is one logged error; nothing is written and the level goes
// on. Returns whether it wrote.
bool setJetpackField(const ActorRef& hero, const std::string& field, const runtime::Dynamic& value);

}  // namespace scripts
