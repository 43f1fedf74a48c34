// The pack's "New Game": on the first step of a fresh game it marks the game as
// created, has "Set Controls" set the controls up and gives the listed game
// attributes their starting values; it sets the scene's off-screen tolerance; and on
// its event NewGame it resets the game attributes, sets the "Always" values again and
// moves to the first scene with the chosen transition.
#pragma once

#include <cstdint>
#include <memory>

#include "scripts/pack/PackToolkit.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/Sound.h"

namespace scripts {

class Design_700_700_NewGame : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(Design_700_700_NewGame)
  using SoundRef = std::shared_ptr<zorbyne::models::Sound>;
  using SceneRef = std::shared_ptr<zorbyne::models::Scene>;
  using ActorTypeRef = zorbyne::behavior::Script::ActorType;

  SKV_SCRIPT_ATTRIBUTE(SceneRef, _InitialScene, "Initial Scene", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _GlobalValues, "Global Values", defaultValues());
  SKV_SCRIPT_ATTRIBUTE(double, _WaitTime, "Wait Time", 0);
  SKV_SCRIPT_ATTRIBUTE(SoundRef, _NewGameSound, "New Game Sound", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _CreateActor, "Create Actor", false);
  SKV_SCRIPT_ATTRIBUTE(ActorTypeRef, _ActorTypetoCreate, "Actor Type to Create", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _SpawnPoints, "Spawn Points", "0,0");
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _TransitionColor, "Transition Color", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _SoundChannel, "Sound Channel", "-");
  SKV_SCRIPT_ATTRIBUTE(Text, _FadeTimes, "Fade Times", "0.5,0.5");
  SKV_SCRIPT_ATTRIBUTE(Text, _TransitionType, "Transition Type", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _OffscreenBounds, "Offscreen Bounds", "20,20,20,20");
  SKV_SCRIPT_ATTRIBUTE(bool, _ChangeScenes, "Change Scenes", true);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedFileName, "Used File Name", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _TextDatabaseFileName, "Text Database File Name", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _DummyMap, "Dummy Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _TextDatabase, "Text Database", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _TexttoDraw, "Text to Draw", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _NewGameSet, "New Game Set", false);

  static runtime::ArrayRef defaultValues();

  void init() override;
  SKV_CUSTOM_EVENT(NewGame);
  SKV_CUSTOM_EVENT(TextFromFile);
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);

 private:
  void firstRun();
  // Sets the game attribute of one entry of Global Values.
  void setGlobalValue(const runtime::Dynamic& entry);
  void changeScene();
};

}  // namespace scripts
