// The pack's combat compatibility blocks: attributes only, for content that names them.
#pragma once

#include "scripts/pack/PackToolkit.h"

namespace scripts {

class Design_693_693_CompatibilityBlocksCombatPack : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_693_693_CompatibilityBlocksCombatPack)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _TargetActor, "Target Actor", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _StoredTriggers, "Stored Triggers", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _DamagerData, "Damager Data", nullptr);
};

}  // namespace scripts
