// The scene behaviour "Scene_Manager" of every one-player level: the level's set-up
// (world, colours, music, key counters, curtains, HUD), game over and the restart,
// the keys, music, colour-reset, skip and trap-display events, the in-level controls
// and the speedrun timer, and level completion with its chain of scenes, world
// unlocks, endings, speedrun bests and achievements.
//
// Other scripts find it by its display name and read or write its fields by name:
// `_LevelComplete`, `_TransitioningScenes`, `_GameStarted`, `_RewardedBreak`,
// `_Jetpacking`.
#pragma once

#include <string>

#include "scripts/flow/FlowTables.h"
#include "scripts/flow/LevelSceneManager.h"

namespace scripts {

class Design_236_236_SceneManager : public LevelSceneManager {
  GAME_SCENE_SCRIPT_OF(Design_236_236_SceneManager, LevelSceneManager,
                       {602, 604, 615, 617, 665, 667, 673, 675, 881, 883})
  SKV_SCRIPT_ATTRIBUTE(Text, _temp, "temp", "");
  SKV_SCRIPT_ATTRIBUTE(double, _tempnumber, "temp_number", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _RewardedBreak, "Rewarded_Break", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Jetpacking, "Jetpacking", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Clicked, "Clicked", false);
  SKV_SCRIPT_ATTRIBUTE(double, _ClickCounter, "Click_Counter", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _PopupAdShowing, "Popup_Ad_Showing", false);
  SKV_SCRIPT_ATTRIBUTE(double, _MouseX, "Mouse_X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _MouseY, "Mouse_Y", 0);

  void init() override;

  // Set-up's listeners.
  void _event_Drawing(runtime::Dynamic g, double x, double y);
  SKV_METHOD(_event_Drawing);
  void _event_Updating(double elapsed);
  SKV_METHOD(_event_Updating);
  void _event_TouchButtonControls(runtime::Dynamic event);
  SKV_METHOD(_event_TouchButtonControls);
  void _event_DragButtonControls(runtime::Dynamic event);
  SKV_METHOD(_event_DragButtonControls);
  void _event_ReleaseButtonControls(runtime::Dynamic event);
  SKV_METHOD(_event_ReleaseButtonControls);
  void _event_Refresh(bool pressed, bool released);
  SKV_METHOD(_event_Refresh);

  // Custom events.
  void _customEvent_game_over();
  SKV_METHOD(_customEvent_game_over);
  void _customEvent_level_complete();
  SKV_METHOD(_customEvent_level_complete);
  void _customEvent_keys_manager();
  SKV_METHOD(_customEvent_keys_manager);
  void _customEvent_switch_music();
  SKV_METHOD(_customEvent_switch_music);

 private:
  // Set-up (SceneManager.cpp).
  void createKeyCounters(const std::string& sceneName);
  void offerSkip();
  void showPauseToggle();
  void showLevelNumbers();
  void applyWorld(const std::string& sceneName);
  void startSpeedrunTimer(const std::string& sceneName);
  void registerListeners();
  void checkCursorIdle();
  void tickSpeedrunTimer();
  void startTrack();

  // In-level controls (SceneManagerControls.cpp).
  void cancelSpeedrun();
  void skipAgain();
  void countHiddenClick();
  void pressButton(const char* control, const ActorRef& button);
  void releaseButton(const char* control, const ActorRef& button);

  // Completion (LevelCompletion.cpp).
  void nextScene();
  void worldEnd(const flow::ChainWorld& world, const std::string& sceneName);
  void chainRow(const flow::ChainRow& row);
  void backToTheHub(const std::string& sceneName);
  void endingOfPart1();
  void endingOfPart2();
  void speedrunRecord(std::int32_t part);
  void switchInChain(std::int32_t sceneID);
  void nextLevelInChain(std::int32_t sceneID);

  // A skip was made in the last step.
  bool skipAgainNextStep_ = false;
};

}  // namespace scripts
