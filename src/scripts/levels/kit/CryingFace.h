// The crying-face levels (scenes 194 to 198), one design built five times: the level
// keeps the hero in the view on the left, hides the two curtain panels and keeps them
// transparent, and makes the boss face (832) cry every 2 s from `trigger_1` on and, in
// the levels that cry from the start, from 200 ms after the start too. Each level is a
// class of this family that says whether it cries from the start:
//
//   class SceneEvents_195 : public CryingFaceLevel {
//     GAME_SCENE_SCRIPT_OF(SceneEvents_195, CryingFaceLevel, true)
//   };
#pragma once

#include <cstdint>

#include "scripts/support/Support.h"

namespace scripts {

inline constexpr ActorTypeId BOSS_FACE = 832;

class CryingFaceLevel : public SceneBase {
  GAME_SCENE_FAMILY(CryingFaceLevel)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  explicit CryingFaceLevel(bool criesFromStart) : criesFromStart_(criesFromStart) {}

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  void init() override;

 private:
  bool criesFromStart_;
};

// "cry" shouted to every behaviour of the face / said to its script "ActorEvents_832".
void shoutCry(Actor& face);
void sayCry(Actor& face);

}  // namespace scripts
