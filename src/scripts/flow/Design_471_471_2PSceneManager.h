// The scene behaviour "2P Scene_Manager" of the two-player versus levels and the
// winner scene: the race's set-up and countdown, the completion with the draw of the
// next versus level, the restart, the developer views, and the on-screen touch
// buttons of both players.
#pragma once

#include "scripts/flow/LevelSceneManager.h"

namespace scripts {

class Design_471_471_2PSceneManager : public LevelSceneManager {
  GAME_SCENE_SCRIPT_OF(Design_471_471_2PSceneManager, LevelSceneManager, {602, 604, 615, 617, 665, 667, 673, 675})
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _HeroP1, "Hero_P1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _HeroP2, "Hero_P2", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _P1Spawn, "P1_Spawn", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _P2Spawn, "P2_Spawn", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _BtnP1Left, "Btn_P1_Left", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _BtnP1Right, "Btn_P1_Right", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _BtnP1Jump, "Btn_P1_Jump", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _BtnP2Left, "Btn_P2_Left", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _BtnP2Right, "Btn_P2_Right", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _BtnP2Jump, "Btn_P2_Jump", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _RNG, "RNG", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _ScreenshakeLevel, "Screenshake_Level", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::Dynamic, _GoImage, "Go_Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::Dynamic, _GoImageInstance, "Go_Image_Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _LevelsAlreadyPlayed, "Levels_Already_Played", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _NextLevel, "Next_Level", 0);

  void init() override;

  void _customEvent_level_complete();
  SKV_METHOD(_customEvent_level_complete);
  void _customEvent_level_order();
  SKV_METHOD(_customEvent_level_order);

  void _event_Refresh(bool pressed, bool released);
  SKV_METHOD(_event_Refresh);
  void _event_Updating(double elapsed);
  SKV_METHOD(_event_Updating);

  // The touch buttons and the movement keys.
  void _event_TouchButtonControls(runtime::Dynamic event);
  SKV_METHOD(_event_TouchButtonControls);
  void _event_DragButtonControls(runtime::Dynamic event);
  SKV_METHOD(_event_DragButtonControls);
  void _event_ReleaseButtonControls(runtime::Dynamic event);
  SKV_METHOD(_event_ReleaseButtonControls);

 private:
  void createScoreMarkers(ActorTypeId type, const char* behaviorName, double x);
  void holdHeroes(bool held);
  void showPauseButton();
  void drawNextLevel();
  // The touch pass of one movement control of a player: press (or release) the
  // first of the two whose zone holds tx.
  void touchButtons(double tx, double ty, bool press, double movementLimit);
};

// The scene id of each versus level index; 0 for an index outside the table.
std::int32_t versusLevelScene(double index);

}  // namespace scripts
