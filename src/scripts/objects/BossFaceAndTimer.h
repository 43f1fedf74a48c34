// The boss face, which cries and laughs on the scenes' messages, and the holder of a
// level's time values.
#pragma once

#include "scripts/objects/ObjectKit.h"

namespace scripts {

class ActorEvents_832 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_832)

  void init() override;
  void _customEvent_cry();
  SKV_METHOD(_customEvent_cry);
  void _customEvent_laugh();
  SKV_METHOD(_customEvent_laugh);
};

// Holds its three values for content and other scripts; does nothing itself.
class ActorEvents_541 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_541)
  SKV_SCRIPT_ATTRIBUTE(double, _Time, "Time", 0.0);
  SKV_SCRIPT_ATTRIBUTE(bool, _TimeTick, "Time_Tick", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _TimeStart, "Time_Start", false);
};

}  // namespace scripts
