// "Pack Demo Saving": the pack's demo scenes' save and load keys. A save asks the
// scene and the players to store what they keep, then saves the game attributes
// with the scene to come back to; a load goes to that scene and loads the game there,
// before the scene's other behaviours start. The demo saves under a name of its own,
// never over the player's saved game: a demo started by itself holds the game's first
// values, not the player's.
#pragma once

#include <string>

#include "scripts/pack/PackToolkit.h"

namespace scripts {

class PackDemoSaving : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(PackDemoSaving)
  SKV_SCRIPT_ATTRIBUTE(Text, _SaveControl, "Save Control", "2");
  SKV_SCRIPT_ATTRIBUTE(Text, _LoadControl, "Load Control", "3");
  SKV_SCRIPT_ATTRIBUTE(Text, _SceneValueName, "Scene Value Name", "Pack_Scene");
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _Scenes, "Scenes", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _SceneEvents, "Scene Events", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _ActorEvents, "Actor Events", nullptr);

  void init() override;

  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
  void _customEvent_SaveGame();
  SKV_METHOD(_customEvent_SaveGame);
  void _customEvent_LoadGame();
  SKV_METHOD(_customEvent_LoadGame);

  // The demo's saved game, and the game attribute that marks a load on its way to
  // the saved scene (never saved itself).
  static constexpr const char* DEMO_SAVE = "packDemoSave";
  static constexpr const char* LOADING = "Pack_Loading";
};

}  // namespace scripts
