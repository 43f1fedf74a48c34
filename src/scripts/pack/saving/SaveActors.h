// The pack's "Save Actors": actors remembered per scene and made again on the next visit.
//
// What it reads back from game attributes can come from a saved game, which a player
// can edit: it checks the kind and range of what it restores and logs and skips a bad
// value (see PackToolkit.h, "saved data").
#pragma once

#include <string>

#include "scripts/pack/PackToolkit.h"

namespace scripts {

class Design_669_669_SaveActors : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(Design_669_669_SaveActors)
  SKV_SCRIPT_ATTRIBUTE(Text, _SaveSceneGlobalValueName, "Save Scene Global Value Name", "SaveScene");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _ActorValuesMap, "Actor Values Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _SavedActorsMap, "Saved Actors Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Loaded, "Loaded", false);

  void init() override;

  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
  void _customEvent_LoadActors();
  SKV_METHOD(_customEvent_LoadActors);
  void _customEvent_ClearScene();
  SKV_METHOD(_customEvent_ClearScene);
  void _customBlock_SaveActor(ActorRef actor, runtime::MapRef values);
  SKV_METHOD(_customBlock_SaveActor);
  void _customBlock_EraseActor(ActorRef actor);
  SKV_METHOD(_customBlock_EraseActor);

 private:
  runtime::MapRef savedScenes();
  bool readyFor(const char* what);
  void loadRecord(const runtime::Dynamic& record);
};

}  // namespace scripts
