// The pack's "Drop Item": when its actor's health runs out, a drop table is rolled
// once; each entry that wins creates item actors, placed, launched and given the
// entry's pick-up effects.
#pragma once

#include <string>

#include "scripts/pack/PackToolkit.h"

namespace scripts {

// The fields hold both the settings and the working state of a run. A run is reached through
// timers: the update schedules it, it schedules the creation for each winner, and that schedules
// the single copies.
class Design_695_695_DropItem : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_695_695_DropItem)
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _Drops, "Drops", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _GlobalDropListName, "Global Drop List Name", "");
  // Keyed by the entry's position. For the key "0", "Level,Global,Greater,10" blocks the first
  // entry while the game attribute Level is 9 and lets it through at 10.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _ConditionalDropMap, "Conditional Drop Map", nullptr);
  // When true, a new number is rolled after each entry that was tried; when false, one number
  // serves the whole run.
  SKV_SCRIPT_ATTRIBUTE(bool, _IndividualChances, "Individual Chances", true);
  SKV_SCRIPT_ATTRIBUTE(Text, _GlobalDropModifier, "Global Drop Modifier", "GlobalDropModifier");
  SKV_SCRIPT_ATTRIBUTE(double, _UsedGlobalModifier, "Used Global Modifier", 0);
  // In seconds, from the defeat to the roll: 1.5 becomes a timer of 1500 ms.
  SKV_SCRIPT_ATTRIBUTE(double, _Wait, "Wait", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _EnableDrop, "Enable Drop", true);
  SKV_SCRIPT_ATTRIBUTE(bool, _Debug, "Debug", false);
  SKV_SCRIPT_ATTRIBUTE(double, _CurrentHealth, "Current Health", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _ZPosition, "Z Position", 0);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _AttackingActor, "Attacking Actor", nullptr);
  // Nothing in this class sets it back, so the update schedules one run at most.
  SKV_SCRIPT_ATTRIBUTE(bool, _Done, "Done", false);
  SKV_SCRIPT_ATTRIBUTE(double, _GeneratedNumber, "Generated Number", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _ModifierValue, "Modifier Value", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _RetrievedValue, "Retrieved Value", "");
  SKV_SCRIPT_ATTRIBUTE(double, _CurrentWait, "Current Wait", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _ConditionalDropIndex, "Conditional Drop Index", 0);
  // The drop indexes already won; emptied at the start of each run.
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _UsedIndexes, "Used Indexes", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _DummyList, "Dummy List", nullptr);

  void init() override;
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
  void _event_ActorAny(Ref<Collision> event);
  SKV_METHOD(_event_ActorAny);
  void _customEvent_Drop();
  SKV_METHOD(_customEvent_Drop);
  void _customEvent_Get();
  SKV_METHOD(_customEvent_Get);
  void _customEvent_EnableDrop() { _EnableDrop = true; }
  SKV_METHOD(_customEvent_EnableDrop);
  // Only holds back the scheduling in the update: a run already scheduled still takes place. If
  // the actor is defeated while this is off, enabling it later starts the drop then.
  void _customEvent_DisableDrop() { _EnableDrop = false; }
  SKV_METHOD(_customEvent_DisableDrop);

 private:
  void importGlobalDrops();
  void takeGlobalModifier();
  bool blockedByCondition();
  void tryEntry(const runtime::ArrayRef& e);
  double attackerBonus(const runtime::ArrayRef& e);
  void createDrops(const runtime::ArrayRef& e);
  void createOne(const runtime::ArrayRef& e);
  void trace(const std::string& line, const char* method);
};

}  // namespace scripts
