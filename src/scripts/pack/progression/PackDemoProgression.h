// The progression demo's own classes. "Pack Demo Progression" drives the scene: it
// teaches the hero a skill, uses it by its shortcut, drops what the defeated foe was
// awarded, brings the next foe, and raises the difficulty, which changes a statistic
// on screen; from the hand-over the shortcut is the user's, the difficulty stays as it
// is, and the foes still come.
// "Pack Demo Skill" is what the hero's skill does: it costs energy, which comes back a
// little at a time, has a cooldown and throws a fireball that damages the foe and
// credits the hero; at the hand-over the driver's throw goes, in flight or still to
// come from its press, so that only the user's own throws earn the user anything.
// "Pack Demo Health" holds an actor's health where the awards read it.
#pragma once

#include <memory>

#include "scripts/pack/PackToolkit.h"

namespace scripts {

class PackDemoProgression : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(PackDemoProgression)
  SKV_SCRIPT_ATTRIBUTE(Text, _HeroType, "Hero Type", "Pack Hero");
  SKV_SCRIPT_ATTRIBUTE(Text, _FoeType, "Foe Type", "Pack Foe");
  SKV_SCRIPT_ATTRIBUTE(Text, _LootType, "Loot Type", "Pack Loot");
  SKV_SCRIPT_ATTRIBUTE(Text, _Skill, "Skill", "Fireball");
  SKV_SCRIPT_ATTRIBUTE(Text, _SkillControl, "Skill Control", "Action1");
  SKV_SCRIPT_ATTRIBUTE(Text, _Loot, "Loot", "Gem");
  SKV_SCRIPT_ATTRIBUTE(Text, _HardMode, "Hard Mode", "Hard");
  SKV_SCRIPT_ATTRIBUTE(double, _SkillEvery, "Skill Every", 120);
  SKV_SCRIPT_ATTRIBUTE(double, _HardAt, "Hard At", 300);
  SKV_SCRIPT_ATTRIBUTE(double, _Step, "Step", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _FoeX, "Foe X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _FoeY, "Foe Y", 0);

  void init() override;
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
  void _customEvent_DemoHandedOver();
  SKV_METHOD(_customEvent_DemoHandedOver);

 private:
  void dropLoot(Actor& hero);

  pack::DemoControls _controls;
};

class PackDemoSkill : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(PackDemoSkill)
  SKV_SCRIPT_ATTRIBUTE(Text, _CostStatus, "Cost Status", "Energy");
  SKV_SCRIPT_ATTRIBUTE(double, _Cost, "Cost", 4);
  SKV_SCRIPT_ATTRIBUTE(double, _CooldownSteps, "Cooldown Steps", 60);
  SKV_SCRIPT_ATTRIBUTE(double, _Cooldown, "Cooldown", 0);
  SKV_SCRIPT_ATTRIBUTE(std::shared_ptr<zorbyne::models::actor::ActorType>, _ShotType, "Shot Type", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _ShotSpeed, "Shot Speed", 4);
  SKV_SCRIPT_ATTRIBUTE(Text, _TargetType, "Target Type", "Pack Foe");
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Shot, "Shot", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _Uses, "Uses", 0);
  // One of the energy spent comes back every so many steps, until all of it has.
  SKV_SCRIPT_ATTRIBUTE(double, _RegainEvery, "Regain Every", 30);
  SKV_SCRIPT_ATTRIBUTE(double, _Spent, "Spent", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _Steps, "Steps", 0);

  void init() override;
  void _customEvent_Fireball();
  SKV_METHOD(_customEvent_Fireball);
  // The driver's throw taken back: the shot in flight goes, and so does one that its
  // press has still to bring (the skill's use waits a moment after the press).
  void _customEvent_DemoHandedOver();
  SKV_METHOD(_customEvent_DemoHandedOver);
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);

 private:
  void say(const std::string& text);
  void hit(Actor& target);
  void regain();

  // The next use of the skill comes from the driver's press, made before the
  // hand-over: it throws nothing.
  bool _withdrawn = false;
};

class PackDemoHealth : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(PackDemoHealth)
  SKV_SCRIPT_ATTRIBUTE(double, _CurrentHealth, "Current Health", 1);
};

}  // namespace scripts
