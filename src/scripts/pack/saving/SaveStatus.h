// The pack's "Save Status": chosen values of an actor kept in a record under its save key.
//
// What it reads back from game attributes can come from a saved game, which a player
// can edit: it checks the kind and range of what it restores and logs and skips a bad
// value (see PackToolkit.h, "saved data").
#pragma once

#include <string>

#include "scripts/pack/PackToolkit.h"

namespace scripts {

class Design_665_665_SaveStatus : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_665_665_SaveStatus)
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _DummyMap, "Dummy Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _ValuestoSave, "Values to Save", defaultValues());
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Initialized, "Initialized", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _TransitionSave, "Transition Save", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Loaded, "Loaded", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _SceneSave, "Scene Save", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _SaveStatusGlobalValueName, "Save Status Global Value Name", "SaveStatus");
  // Actors with the default key share one record; "[Scene]" gives each its own.
  SKV_SCRIPT_ATTRIBUTE(Text, _SaveKey, "Save Key", "0");

  static runtime::MapRef defaultValues();

  void init() override;

  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
  void _event_ActorCreated();
  SKV_METHOD(_event_ActorCreated);
  void _event_EntersScreen(bool enteredScreen, bool exitedScreen, bool enteredScene, bool exitedScene);
  SKV_METHOD(_event_EntersScreen);
  void _customEvent_StoreData();
  SKV_METHOD(_customEvent_StoreData);
  void _customEvent_SaveStoredData();
  SKV_METHOD(_customEvent_SaveStoredData);
  void _customEvent_Save();
  SKV_METHOD(_customEvent_Save);
  void _customEvent_Load();
  SKV_METHOD(_customEvent_Load);
  void _customEvent_ClearSelf();
  SKV_METHOD(_customEvent_ClearSelf);
  void _customBlock_SetSavedValue(const Text& name, const Text& key, const Text& value);
  SKV_METHOD(_customBlock_SetSavedValue);
  runtime::Dynamic _customBlock_GetSavedValue(const Text& name, const Text& key);
  SKV_METHOD(_customBlock_GetSavedValue);

 private:
  // The store for writing: made again when missing or when it holds no map.
  runtime::MapRef storeForWriting();
  // The record under the key, when the store holds a map there.
  runtime::MapRef recordOf(const std::string& key);
  runtime::ArrayRef ruleOf(const std::string& name);
  void restore(const std::string& name, const runtime::ArrayRef& rule, const runtime::Dynamic& value);
  void sendToSaveActors(const char* block, bool withValues);
};

}  // namespace scripts
