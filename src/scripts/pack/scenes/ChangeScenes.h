// The pack's "Change Scenes": doors and edges that change scenes (ChangeScenes.cpp) and the
// switch with its transition and the place to arrive at (ChangeScenesSwitch.cpp).
//
// What it reads back from game attributes can come from a saved game, which a player
// can edit: it checks the kind and range of what it restores and logs and skips a bad
// value (see PackToolkit.h, "saved data").
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "scripts/pack/PackToolkit.h"
#include "zorbyne/models/Region.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/Sound.h"

namespace scripts {

using SceneRef = std::shared_ptr<zorbyne::models::Scene>;

class Design_674_674_ChangeScenes : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_674_674_ChangeScenes)
  SKV_SCRIPT_ATTRIBUTE(Text, _ChangeSceneKey, "Change Scene Key", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _TouchingDoor, "Touching Door", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _OnDoor, "On Door", false);
  SKV_SCRIPT_ATTRIBUTE(SceneRef, _NextScene, "Next Scene", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _ControllableActor, "Controllable Actor", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _AutoEnter, "Auto-Enter", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _UseRegion, "Use Region", false);
  SKV_SCRIPT_ATTRIBUTE(Ref<zorbyne::models::Region>, _TransferRegion, "Transfer Region", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _HideSprite, "Hide Sprite", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _CreateActorinNextScene, "Create Actor in Next Scene", true);
  SKV_SCRIPT_ATTRIBUTE(Text, _State, "State", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _OpenAnimation, "Open Animation", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _CloseAnimation, "Close Animation", "");
  SKV_SCRIPT_ATTRIBUTE(SoundRef, _OpenSound, "Open Sound", nullptr);
  SKV_SCRIPT_ATTRIBUTE(SoundRef, _CloseSound, "Close Sound", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Switching, "Switching", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _StateGlobalValue, "State Global Value", "Door,0");
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _Requirements, "Requirements", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _CompletedRequirements, "Completed Requirements", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _StopActor, "Stop Actor", false);
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _TransitionColor, "Transition Color", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _NextSceneCoordinates, "Next Scene Coordinates", "0,0");
  SKV_SCRIPT_ATTRIBUTE(Text, _SoundChannel, "Sound Channel", "-");
  SKV_SCRIPT_ATTRIBUTE(SoundRef, _FailedSound, "Failed Sound", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _RelativeCoordinates, "Relative Coordinates", true);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _TransitionEvents, "Transition Events", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Ref<Group>, _PlayerGroup, "Player Group", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _TransitionTimes, "Transition Times", "0.2,0.2");
  SKV_SCRIPT_ATTRIBUTE(Text, _TransitionType, "Transition Type", "");
  SKV_SCRIPT_ATTRIBUTE(double, _UsedFadeOutTime, "Used Fade Out Time", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _ControllableActorX, "Controllable Actor X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _ControllableActorY, "Controllable Actor Y", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _ConditionalSceneChange, "Conditional Scene Change", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _CompletedConditions, "Completed Conditions", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _ComparisonValue, "Comparison Value", "");
  SKV_SCRIPT_ATTRIBUTE(double, _NumberofRequirements, "Number of Requirements", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::Dynamic, _RequirementValue, "Requirement Value", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _ZCollisionsList, "Z Collisions List", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _BottomDistance, "Bottom Distance", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _UseYCenter, "Use Y Center", false);

  void init() override;

  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
  void _event_ActorAny(Ref<Collision> event);
  SKV_METHOD(_event_ActorAny);
  void _customEvent_Close() { setState(false); }
  SKV_METHOD(_customEvent_Close);
  void _customEvent_Open();
  SKV_METHOD(_customEvent_Open);
  void _customEvent_ChangeScene();
  SKV_METHOD(_customEvent_ChangeScene);
  void _customEvent_ConditionalScene();
  SKV_METHOD(_customEvent_ConditionalScene);
  void _customEvent_ActorNextScene();
  SKV_METHOD(_customEvent_ActorNextScene);

  // Completed Requirements: how many requirement entries the controllable actor and
  // the values meet now.
  void checkRequirements();
  // Whether an "Equal" requirement holds for the value against its operand text.
  static bool requirementEquals(const runtime::Dynamic& value, const std::string& operand);

 private:
  // Set-up and triggering (ChangeScenes.cpp).
  void cacheSettings();
  void readStoredState();
  void showLastFrame(const Text& animation);
  void enter();
  void scanRegion();
  void recordPosition();
  bool isPlayer(Actor* actor);
  runtime::ArrayRef partsOf(const runtime::Dynamic& entry, const char* separator);
  bool requirementHolds(const runtime::ArrayRef& p);
  void playSound(const SoundRef& sound);
  void setState(bool open);
  void storeState();
  // The change and the arrival (ChangeScenesSwitch.cpp).
  void runTransitionEvent(const runtime::ArrayRef& p);
  void switchScenes();
  bool conditionHolds(const std::string& condition);
  void chooseDestination(const runtime::ArrayRef& entryParts);
  double bottomDistanceOf(Actor& a);
};

}  // namespace scripts
