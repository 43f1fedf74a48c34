// The pack's "Item Pick Up": a collectable that, when touched or told, runs its
// pick-up effects for the toucher, fades out and goes; a unique one is remembered in
// a game attribute and does not come back.
#pragma once

#include <memory>
#include <string>

#include "scripts/pack/PackToolkit.h"
#include "zorbyne/models/Sound.h"

namespace scripts {

class Design_694_694_ItemPickUp : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_694_694_ItemPickUp)
  using SoundRef = std::shared_ptr<zorbyne::models::Sound>;
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _PickUpEffects, "Pick Up Effects", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _PickUponCollision, "Pick Up on Collision", true);
  SKV_SCRIPT_ATTRIBUTE(double, _PickUpDelay, "Pick Up Delay", 0.1);
  SKV_SCRIPT_ATTRIBUTE(bool, _PickUpEnabled, "Pick Up Enabled", false);
  SKV_SCRIPT_ATTRIBUTE(SoundRef, _CollectSound, "Collect Sound", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _SoundChannel, "Sound Channel", "-");
  SKV_SCRIPT_ATTRIBUTE(double, _FadeandKillTime, "Fade and Kill Time", 0.5);
  SKV_SCRIPT_ATTRIBUTE(bool, _KillItem, "Kill Item", true);
  SKV_SCRIPT_ATTRIBUTE(Text, _ItemsGlobalValueName, "Items Global Value Name", "CollectedItems,[Auto]");
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedName, "Used Name", "");
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _CollidedActor, "Collided Actor", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Done, "Done", false);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _ZCollisionsList, "Z Collisions List", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);

  void init() override;
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
  void _event_ActorAny(Ref<Collision> event);
  SKV_METHOD(_event_ActorAny);
  void _customEvent_ItemPickUp();
  SKV_METHOD(_customEvent_ItemPickUp);
  void _customEvent_SaveUniqueItem();
  SKV_METHOD(_customEvent_SaveUniqueItem);

 private:
  runtime::ArrayRef globalValue();
  bool isUnique();
  void runEffect(const runtime::ArrayRef& p);
  // The effects by kind, each with the field order of its kind.
  void addItem(const runtime::ArrayRef& p);
  void modifyMoney(const runtime::ArrayRef& p);
  void createActor(const runtime::ArrayRef& p);
  void trigger(const runtime::ArrayRef& p);
  void setValue(const runtime::ArrayRef& p);
  void particles(const runtime::ArrayRef& p);
  void modifyTimer(const runtime::ArrayRef& p);
  void colorSwap(const runtime::ArrayRef& p);
  void modifyExperience(const runtime::ArrayRef& p);
  void applyModifier(const runtime::ArrayRef& p);
  void teachSkill(const runtime::ArrayRef& p);
  void setEquipment(const runtime::ArrayRef& p);
  // A message to a behaviour of the collided actor; skipped when there is none.
  void toCollided(const std::string& behavior, const char* block, const runtime::ArrayRef& args);
};

}  // namespace scripts
