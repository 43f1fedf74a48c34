// The trigger zones: invisible actors that send their message to the scene the first
// time a player touches them, and stay spent until a level script re-arms them by
// writing `_Triggered`.
#pragma once

#include <string>

#include "scripts/objects/ObjectKit.h"

namespace scripts {

class TriggerZone : public ActorBase {
  GAME_ACTOR_FAMILY(TriggerZone)
  SKV_SCRIPT_ATTRIBUTE(bool, _Triggered, "Triggered", false);

  TriggerZone(ScriptActor* actor, const char* message) : ActorBase(actor), message_(message) {}

  void init() override;
  void _event_HitsPlayerGroup(Ref<Collision> event);
  SKV_METHOD(_event_HitsPlayerGroup);
  // The message this zone sends to the scene.
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

#define SKV_TRIGGER_ZONE(Id_, Message_)                            \
  class ActorEvents_##Id_ : public TriggerZone {                   \
    GAME_ACTOR_SCRIPT_OF(ActorEvents_##Id_, TriggerZone, Message_) \
  };
SKV_TRIGGER_ZONE(602, "trigger_1")
SKV_TRIGGER_ZONE(604, "trigger_2")
SKV_TRIGGER_ZONE(615, "trigger_3")
SKV_TRIGGER_ZONE(617, "trigger_4")
SKV_TRIGGER_ZONE(665, "trigger_5")
SKV_TRIGGER_ZONE(667, "trigger_6")
SKV_TRIGGER_ZONE(673, "trigger_7")
SKV_TRIGGER_ZONE(675, "trigger_8")
SKV_TRIGGER_ZONE(939, "trigger_9")
SKV_TRIGGER_ZONE(941, "trigger_10")
SKV_TRIGGER_ZONE(943, "trigger_11")
SKV_TRIGGER_ZONE(945, "trigger_12")
SKV_TRIGGER_ZONE(947, "trigger_13")
SKV_TRIGGER_ZONE(949, "trigger_14")
SKV_TRIGGER_ZONE(951, "trigger_15")
SKV_TRIGGER_ZONE(953, "trigger_16")
SKV_TRIGGER_ZONE(881, "trigger_keys_1")
SKV_TRIGGER_ZONE(883, "trigger_keys_2")
// Ours: the sender of the hero warp of scenes 99 and 100.
SKV_TRIGGER_ZONE(677, "warp")
#undef SKV_TRIGGER_ZONE

}  // namespace scripts
