// The pack's "Awards when Defeated": on an actor that can be defeated, the awards of
// its list handed out once per defeat, by chance: experience and money to its
// attackers, items to its own inventory.
#pragma once

#include <string>

#include "scripts/pack/PackToolkit.h"

namespace scripts {

class Design_696_696_AwardswhenDefeated : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_696_696_AwardswhenDefeated)
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _UsedIndexes, "Used Indexes", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _AttackingActor, "Attacking Actor", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _ExperienceModifier, "Experience Modifier", "");
  SKV_SCRIPT_ATTRIBUTE(double, _GeneratedNumber, "Generated Number", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _CurrentHealth, "Current Health", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _GlobalAwardsListName, "Global Awards List Name", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _HandledAwards, "Handled Awards", false);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _ListofAttackingActors, "List of Attacking Actors", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _IFF, "IFF", "");
  SKV_SCRIPT_ATTRIBUTE(double, _ModifierValue, "Modifier Value", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _AwardsList, "Awards List", defaultAwards());

  static runtime::ArrayRef defaultAwards();

  void init() override;

  void _customEvent_Get();
  SKV_METHOD(_customEvent_Get);
  void _customEvent_ResetAwards();
  SKV_METHOD(_customEvent_ResetAwards);
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
  void _event_ActorAny(Ref<Collision> event);
  SKV_METHOD(_event_ActorAny);

 private:
  void keepContainers();
  void award(const runtime::ArrayRef& entry);
  void awardExperience(const runtime::ArrayRef& entry);
  static bool healthy(Actor& actor);
};

}  // namespace scripts
