// The start-up scene: it starts the store, applies the full-screen setting, loads the
// saved progress (checking it and applying its full-screen choice and master volume),
// fills the language default, maps the first gamepad by its model, re-sends the
// achievements the progress records, and goes on to the first level on a first start
// or to the hub on any later one. A run that starts in another scene takes the part of
// it that the progress needs before that scene begins (startElsewhere).
#pragma once

#include "scripts/support/Support.h"

#ifndef SKV_STORE_APP_ID
// The store's application id, a build setting.
#define SKV_STORE_APP_ID 0
#endif

namespace scripts {

class SceneEvents_61 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_61)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _GameStarted, "Game_Started", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _GameOver, "Game_Over", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _LevelComplete, "Level_Complete", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _ReadyToTransition, "Ready_To_Transition", false);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _ConnectedControllers, "Connected_Controllers", nullptr);

  void init() override;
  void _customEvent_steam_achievements();
  SKV_METHOD(_customEvent_steam_achievements);
  void _event_Updating(double elapsed);
  SKV_METHOD(_event_Updating);

  // For a run that starts in another scene (the command line's --scene), before it
  // begins: the level order, the saved progress with what it sets, the language
  // default and the music positions, as a start through this scene leaves them.
  static void startElsewhere();

 private:
  static void prepareLevelOrder();
  void load();
  void onLoaded();
  // The loaded progress checked, and its full-screen choice and master volume applied.
  static void applyProgress();
  static void languageDefault();
  static void resetMusic();
  void chooseScene();
  // The first level on a first start, else the hub.
  std::int32_t nextScene() const;
  // The gamepad mapping, in three timed steps.
  void detectGamepads();
  void chooseGamepadModel();
  void mapGamepad(char layout);
};

}  // namespace scripts
